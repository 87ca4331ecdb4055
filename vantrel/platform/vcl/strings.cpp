#include <vantrel/platform/vcl/strings.h>

#include <algorithm>
#include <numeric>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

namespace {

bool IsBlankOrControl(unsigned char C) { return C >= 1 && C <= ' '; }

bool NeedsQuotes(const String& S)
{
    if (S.empty()) return true;
    for (char Ch : S) {
        const auto C = static_cast<unsigned char>(Ch);
        if (IsBlankOrControl(C) || C == ',' || C == '"') return true;
    }
    return false;
}

String DoubleQuoted(const String& S)
{
    String Out = "\"";
    for (char C : S) {
        if (C == '"') Out += '"';
        Out += C;
    }
    Out += '"';
    return Out;
}

// The form file stores a list's items as a list of strings.
bool WriteStrings(TStrings& List, TFormValue& Out)
{
    if (List.Count() == 0) return false;
    std::vector<TFormValue> Items;
    Items.reserve(static_cast<std::size_t>(List.Count()));
    for (int I = 0; I < List.Count(); ++I) Items.push_back(TFormValue::FromString(List.Strings(I)));
    Out = TFormValue::FromList(std::move(Items));
    return true;
}

void ReadStrings(TStrings& List, const TFormValue& In)
{
    const auto& Items = In.AsList();
    for (const TFormValue& Item : Items) Item.AsString();
    TStringsUpdate Update(List);
    List.Clear();
    for (const TFormValue& Item : Items) List.Add(Item.AsString());
}

}  // namespace

// ---- TStrings ----

TClass TStrings::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TStrings, TPersistent>("TStrings").Custom("Strings", &WriteStrings, &ReadStrings);
    return &Info;
}

TClass TStrings::ClassType() const { return StaticClass(); }

void TStrings::Put(int Index, const String& S)
{
    TObject* Obj = GetObject(Index);
    Delete(Index);
    InsertObject(Index, S, Obj);
}

void TStrings::PutObject(int, TObject*) {}

TObject* TStrings::GetObject(int) const { return nullptr; }

int TStrings::Add(const String& S)
{
    const int Result = GetCount();
    Insert(Result, S);
    return Result;
}

int TStrings::AddObject(const String& S, TObject* AObject)
{
    const int Result = Add(S);
    PutObject(Result, AObject);
    return Result;
}

void TStrings::AddStrings(const TStrings* Strings)
{
    TStringsUpdate Update(*this);
    for (int I = 0; I < Strings->Count(); ++I) AddObject(Strings->Strings(I), Strings->Objects(I));
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject)
{
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::Exchange(int Index1, int Index2)
{
    TStringsUpdate Update(*this);
    const String S1 = Strings(Index1);
    TObject* O1 = Objects(Index1);
    Put(Index1, Strings(Index2));
    PutObject(Index1, Objects(Index2));
    Put(Index2, S1);
    PutObject(Index2, O1);
}

void TStrings::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex) return;
    TStringsUpdate Update(*this);
    const String S = Strings(CurIndex);
    TObject* Obj = Objects(CurIndex);
    Delete(CurIndex);
    InsertObject(NewIndex, S, Obj);
}

int TStrings::IndexOf(const String& S) const
{
    for (int I = 0; I < GetCount(); ++I)
        if (CompareStrings(Get(I), S) == 0) return I;
    return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const
{
    for (int I = 0; I < GetCount(); ++I)
        if (GetObject(I) == AObject) return I;
    return -1;
}

bool TStrings::Equals(const TStrings* Strings) const
{
    if (Strings->Count() != Count()) return false;
    for (int I = 0; I < Count(); ++I)
        if (Get(I) != Strings->Get(I)) return false;
    return true;
}

void TStrings::Assign(TPersistent* Source)
{
    if (auto* Other = dynamic_cast<TStrings*>(Source)) {
        if (Other == this) return;
        TStringsUpdate Update(*this);
        Clear();
        AddStrings(Other);
        return;
    }
    TPersistent::Assign(Source);
}

void TStrings::BeginUpdate()
{
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(const String& S1, const String& S2) const { return CompareText(S1, S2); }

void TStrings::Error(const String& Msg) const { throw EStringListError(Msg); }

void TStrings::IndexError(int Index) const { Error("List index out of bounds (" + IntToStr(Index) + ")"); }

String TStrings::Text() const
{
    String Result;
    for (int I = 0; I < GetCount(); ++I) {
        Result += Get(I);
        Result += "\r\n";
    }
    return Result;
}

void TStrings::SetText(const String& Value)
{
    TStringsUpdate Update(*this);
    Clear();
    std::size_t P = 0;
    while (P < Value.size()) {
        const std::size_t Start = P;
        while (P < Value.size() && Value[P] != '\r' && Value[P] != '\n') ++P;
        Add(Value.substr(Start, P - Start));
        if (P < Value.size() && Value[P] == '\r') ++P;
        if (P < Value.size() && Value[P] == '\n') ++P;
    }
}

String TStrings::CommaText() const
{
    String Result;
    for (int I = 0; I < GetCount(); ++I) {
        if (I > 0) Result += ',';
        const String S = Get(I);
        Result += NeedsQuotes(S) ? DoubleQuoted(S) : S;
    }
    return Result;
}

void TStrings::SetCommaText(const String& Value)
{
    TStringsUpdate Update(*this);
    Clear();
    const std::size_t N = Value.size();
    auto At = [&Value](std::size_t I) { return static_cast<unsigned char>(Value[I]); };
    std::size_t P = 0;
    while (P < N && IsBlankOrControl(At(P))) ++P;
    while (P < N) {
        String Item;
        if (At(P) == '"') {
            ++P;
            while (P < N) {
                if (At(P) == '"') {
                    if (P + 1 < N && At(P + 1) == '"') {
                        Item += '"';
                        P += 2;
                        continue;
                    }
                    ++P;
                    break;
                }
                Item += Value[P++];
            }
        } else {
            const std::size_t Start = P;
            while (P < N && !IsBlankOrControl(At(P)) && At(P) != ',') ++P;
            Item = Value.substr(Start, P - Start);
        }
        Add(Item);
        while (P < N && IsBlankOrControl(At(P))) ++P;
        if (P < N && At(P) == ',') {
            ++P;
            while (P < N && IsBlankOrControl(At(P))) ++P;
        }
    }
}

// ---- TStringList ----

TStringList::~TStringList()
{
    // Nobody hears of the list's end through its events.
    OnChange = nullptr;
    OnChanging = nullptr;
}

TClass TStringList::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TStringList, TStrings>("TStringList");
    return &Info;
}

TClass TStringList::ClassType() const { return StaticClass(); }

void TStringList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= GetCount()) IndexError(Index);
}

String TStringList::Get(int Index) const
{
    CheckIndex(Index);
    return FList[static_cast<std::size_t>(Index)].FString;
}

TObject* TStringList::GetObject(int Index) const
{
    CheckIndex(Index);
    return FList[static_cast<std::size_t>(Index)].FObject;
}

int TStringList::Add(const String& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const String& S, TObject* AObject)
{
    int Result = GetCount();
    if (FSorted && Find(S, Result)) {
        switch (FDuplicates) {
        case dupIgnore: return Result;
        case dupError: Error("String list does not allow duplicates");
        case dupAccept: break;
        }
    }
    InsertItem(Result, S, AObject);
    return Result;
}

void TStringList::Insert(int Index, const String& S)
{
    if (FSorted) Error("Operation not allowed on sorted string list");
    if (Index < 0 || Index > GetCount()) IndexError(Index);
    InsertItem(Index, S, nullptr);
}

void TStringList::InsertItem(int Index, const String& S, TObject* AObject)
{
    Changing();
    FList.insert(FList.begin() + Index, TStringItem{S, AObject});
    Changed();
}

void TStringList::Delete(int Index)
{
    CheckIndex(Index);
    Changing();
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStringList::Clear()
{
    if (FList.empty()) return;
    Changing();
    FList.clear();
    Changed();
}

void TStringList::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    std::swap(FList[static_cast<std::size_t>(Index1)], FList[static_cast<std::size_t>(Index2)]);
    Changed();
}

void TStringList::Put(int Index, const String& S)
{
    if (FSorted) Error("Operation not allowed on sorted string list");
    CheckIndex(Index);
    Changing();
    FList[static_cast<std::size_t>(Index)].FString = S;
    Changed();
}

void TStringList::PutObject(int Index, TObject* AObject)
{
    CheckIndex(Index);
    Changing();
    FList[static_cast<std::size_t>(Index)].FObject = AObject;
    Changed();
}

int TStringList::IndexOf(const String& S) const
{
    if (!FSorted) return TStrings::IndexOf(S);
    int Result = 0;
    return Find(S, Result) ? Result : -1;
}

bool TStringList::Find(const String& S, int& Index) const
{
    bool Result = false;
    int L = 0;
    int H = GetCount() - 1;
    while (L <= H) {
        const int I = (L + H) / 2;
        const int C = CompareStrings(FList[static_cast<std::size_t>(I)].FString, S);
        if (C < 0) {
            L = I + 1;
        } else {
            H = I - 1;
            if (C == 0) {
                Result = true;
                if (FDuplicates != dupAccept) L = I;
            }
        }
    }
    Index = L;
    return Result;
}

void TStringList::Sort()
{
    if (FSorted) return;
    SortItems([](const TStringList& List, int A, int B) { return List.CompareStrings(List.Get(A), List.Get(B)); });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare)
{
    if (FSorted) return;
    SortItems(Compare);
}

void TStringList::SortItems(const TStringListSortCompare& Compare)
{
    if (FList.size() < 2) return;
    Changing();
    std::vector<int> Order(FList.size());
    std::iota(Order.begin(), Order.end(), 0);
    std::stable_sort(Order.begin(), Order.end(), [this, &Compare](int A, int B) { return Compare(*this, A, B) < 0; });
    std::vector<TStringItem> Sorted;
    Sorted.reserve(FList.size());
    for (int I : Order) Sorted.push_back(std::move(FList[static_cast<std::size_t>(I)]));
    FList = std::move(Sorted);
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (FSorted == Value) return;
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value) return;
    FCaseSensitive = Value;
    // A sorted list stays in the order its comparison now defines.
    if (FSorted)
        SortItems([](const TStringList& List, int A, int B) { return List.CompareStrings(List.Get(A), List.Get(B)); });
}

int TStringList::CompareStrings(const String& S1, const String& S2) const
{
    return FCaseSensitive ? CompareStr(S1, S2) : CompareText(S1, S2);
}

void TStringList::SetUpdateState(bool Updating)
{
    if (Updating)
        Changing();
    else
        Changed();
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

}  // namespace vantrel::vcl
