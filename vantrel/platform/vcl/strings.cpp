// String lists.
//   - helpers: quoting for comma text, streaming a list in form files
//   - TStrings: the abstract list (text, comma text, update count, assignment)
//   - TStringList: the stored list (insertion, sorting, case, change events)

#include <vantrel/platform/vcl/strings.h>

#include <algorithm>
#include <numeric>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

namespace {

// Bytes 1 to 32. Zero is not among them, so it counts as an ordinary character in comma text.
bool IsBlankOrControl(unsigned char C) { return C >= 1 && C <= ' '; }

bool NeedsQuotes(const String& S)
{
    // An empty item must be written as "", or a list holding one empty string would look the same
    // as an empty list.
    if (S.empty()) return true;
    for (char ch : S) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsBlankOrControl(c) || c == ',' || c == '"') return true;
    }
    return false;
}

// Inner quotes are doubled: a"b becomes "a""b", which SetCommaText turns back into a"b.
String DoubleQuoted(const String& S)
{
    String out = "\"";
    for (char c : S) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// The form file stores a list's items as a list of strings.
bool WriteStrings(TStrings& List, TFormValue& Out)
{
    // An empty list returns false and leaves Out alone. Objects attached to the items are not part
    // of the value.
    if (List.Count() == 0) return false;
    std::vector<TFormValue> items;
    items.reserve(static_cast<std::size_t>(List.Count()));
    for (int i = 0; i < List.Count(); ++i) items.push_back(TFormValue::FromString(List.Strings(i)));
    Out = TFormValue::FromList(std::move(items));
    return true;
}

void ReadStrings(TStrings& List, const TFormValue& In)
{
    const auto& items = In.AsList();
    // Checks all items before the list is cleared. AsString raises an error for an item that is
    // not a string, and the list then still has its old content.
    for (const TFormValue& item : items) item.AsString();
    TStringsUpdate update(List);
    List.Clear();
    for (const TFormValue& item : items) List.Add(item.AsString());
}

}  // namespace

// ---- TStrings ----

TClass TStrings::StaticClass()
{
    static const TClassInfo info =
        TClassBuilder<TStrings, TPersistent>("TStrings").Custom("Strings", &WriteStrings, &ReadStrings);
    return &info;
}

TClass TStrings::ClassType() const { return StaticClass(); }

// Replaces by deleting and inserting, for lists that do not override it. The object has to be
// fetched before Delete removes the item it belongs to.
void TStrings::Put(int Index, const String& S)
{
    TObject* obj = GetObject(Index);
    Delete(Index);
    InsertObject(Index, S, obj);
}

// Lists that keep no objects can leave this and GetObject as they are: a stored object is silently
// dropped and reads back as nullptr.
void TStrings::PutObject(int, TObject*) {}

TObject* TStrings::GetObject(int) const { return nullptr; }

int TStrings::Add(const String& S)
{
    const int result = GetCount();
    Insert(result, S);
    return result;
}

// The object goes to the index Add returned, which need not be the end of the list if a descendant
// chooses the place itself.
int TStrings::AddObject(const String& S, TObject* AObject)
{
    const int result = Add(S);
    PutObject(result, AObject);
    return result;
}

void TStrings::AddStrings(const TStrings* Strings)
{
    TStringsUpdate update(*this);
    for (int i = 0; i < Strings->Count(); ++i) AddObject(Strings->Strings(i), Strings->Objects(i));
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject)
{
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::Exchange(int Index1, int Index2)
{
    TStringsUpdate update(*this);
    // The first item is saved because the next Put overwrites it.
    const String s1 = Strings(Index1);
    TObject* o1 = Objects(Index1);
    Put(Index1, Strings(Index2));
    PutObject(Index1, Objects(Index2));
    Put(Index2, s1);
    PutObject(Index2, o1);
}

// NewIndex counts in the list after the item is taken out: moving 0 to 2 in A, B, C, D leaves B,
// C, D and then gives B, C, A, D.
void TStrings::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex) return;
    TStringsUpdate update(*this);
    const String s = Strings(CurIndex);
    TObject* obj = Objects(CurIndex);
    Delete(CurIndex);
    InsertObject(NewIndex, s, obj);
}

// Uses the list's own comparison, which ignores case unless overridden. Equals below compares the
// exact strings instead and does not look at objects.
int TStrings::IndexOf(const String& S) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (CompareStrings(Get(i), S) == 0) return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetObject(i) == AObject) return i;
    return -1;
}

bool TStrings::Equals(const TStrings* Strings) const
{
    if (Strings->Count() != Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != Strings->Get(i)) return false;
    return true;
}

void TStrings::Assign(TPersistent* Source)
{
    if (auto* other = dynamic_cast<TStrings*>(Source)) {
        // Assigning a list to itself must stop here, since Clear would empty the source before it
        // is copied.
        if (other == this) return;
        TStringsUpdate update(*this);
        Clear();
        AddStrings(other);
        return;
    }
    TPersistent::Assign(Source);
}

void TStrings::BeginUpdate()
{
    // The state is announced while the count is still 0, because TStringList fires OnChanging only
    // at 0. EndUpdate mirrors this by counting down first, so OnChange fires once when the
    // outermost update ends.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate does nothing, so the count cannot go below 0.
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(const String& S1, const String& S2) const { return CompareText(S1, S2); }

void TStrings::Error(const String& Msg) const { throw EStringListError(Msg); }

void TStrings::IndexError(int Index) const { Error("List index out of bounds (" + IntToStr(Index) + ")"); }

// Every item ends with a line break, the last one too. SetText adds no empty item for that final
// break, so items without line breaks of their own survive the round trip.
String TStrings::Text() const
{
    String result;
    for (int i = 0; i < GetCount(); ++i) {
        result += Get(i);
        result += "\r\n";
    }
    return result;
}

void TStrings::SetText(const String& Value)
{
    TStringsUpdate update(*this);
    Clear();
    std::size_t p = 0;
    while (p < Value.size()) {
        const std::size_t start = p;
        while (p < Value.size() && Value[p] != '\r' && Value[p] != '\n') ++p;
        Add(Value.substr(start, p - start));
        // CR, LF and CR LF each count as one break. The text a, CR LF, CR LF, b gives the three
        // items a, an empty one and b.
        if (p < Value.size() && Value[p] == '\r') ++p;
        if (p < Value.size() && Value[p] == '\n') ++p;
    }
}

String TStrings::CommaText() const
{
    String result;
    for (int i = 0; i < GetCount(); ++i) {
        if (i > 0) result += ',';
        const String s = Get(i);
        result += NeedsQuotes(s) ? DoubleQuoted(s) : s;
    }
    return result;
}

// Blanks separate items just as commas do, so a b,c gives three items while "a b",c gives two. Two
// commas in a row enclose an empty item.
void TStrings::SetCommaText(const String& Value)
{
    TStringsUpdate update(*this);
    Clear();
    const std::size_t n = Value.size();
    auto at = [&Value](std::size_t I) { return static_cast<unsigned char>(Value[I]); };
    std::size_t p = 0;
    while (p < n && IsBlankOrControl(at(p))) ++p;
    while (p < n) {
        String item;
        if (at(p) == '"') {
            ++p;
            while (p < n) {
                if (at(p) == '"') {
                    // A doubled quote stands for one quote inside the item; a single one ends it.
                    // If the closing quote is missing, the item runs to the end of the text.
                    if (p + 1 < n && at(p + 1) == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += Value[p++];
            }
        } else {
            const std::size_t start = p;
            while (p < n && !IsBlankOrControl(at(p)) && at(p) != ',') ++p;
            item = Value.substr(start, p - start);
        }
        Add(item);
        while (p < n && IsBlankOrControl(at(p))) ++p;
        // At most one comma is taken per item. An empty unquoted item arises only at a comma,
        // which is consumed here, so each pass moves forward.
        if (p < n && at(p) == ',') {
            ++p;
            while (p < n && IsBlankOrControl(at(p))) ++p;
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
    static const TClassInfo info = TClassBuilder<TStringList, TStrings>("TStringList");
    return &info;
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
    int result = GetCount();
    // An unsorted list appends and skips the search. In a sorted one Find sets the index to the
    // insertion place even when it finds nothing.
    if (FSorted && Find(S, result)) {
        switch (FDuplicates) {
        // The new object is discarded too, and no event fires; the caller gets the index of the
        // item already there.
        case dupIgnore: return result;
        case dupError: Error("String list does not allow duplicates");
        case dupAccept: break;
        }
    }
    InsertItem(result, S, AObject);
    return result;
}

void TStringList::Insert(int Index, const String& S)
{
    if (FSorted) Error("Operation not allowed on sorted string list");
    // An index equal to the count is allowed and appends.
    if (Index < 0 || Index > GetCount()) IndexError(Index);
    InsertItem(Index, S, nullptr);
}

// Does no checks of its own: the caller must pass an index from 0 to the count and, in a sorted
// list, the place that keeps the order.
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
    // Drops the item's object pointer without freeing the object.
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStringList::Clear()
{
    // Clearing an empty list is no change, so neither event fires.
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
    // String and object move together, with one pair of events.
    std::swap(FList[static_cast<std::size_t>(Index1)], FList[static_cast<std::size_t>(Index2)]);
    Changed();
}

void TStringList::Put(int Index, const String& S)
{
    // A new text at a fixed index could break the order that Find relies on. PutObject has no such
    // check because objects take no part in the order.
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
    int result = 0;
    return Find(S, result) ? result : -1;
}

// Binary search, valid only while the list is in CompareStrings order. Index is the match or,
// without one, the place to insert: looking for bb in a, b, c gives false and 2.
bool TStringList::Find(const String& S, int& Index) const
{
    bool result = false;
    int l = 0;
    int h = GetCount() - 1;
    while (l <= h) {
        const int i = (l + h) / 2;
        const int c = CompareStrings(FList[static_cast<std::size_t>(i)].FString, S);
        if (c < 0) {
            l = i + 1;
        } else {
            h = i - 1;
            if (c == 0) {
                result = true;
                // Without duplicates the first hit ends the loop. With dupAccept the search goes
                // on to the left, so in b, b, b, c it hits index 1, then 0, and returns the first
                // of the equal items.
                if (FDuplicates != dupAccept) l = i;
            }
        }
    }
    Index = l;
    return result;
}

void TStringList::Sort()
{
    if (FSorted) return;
    SortItems([](const TStringList& List, int A, int B) { return List.CompareStrings(List.Get(A), List.Get(B)); });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare)
{
    // A sorted list must stay in CompareStrings order, so a custom order is ignored.
    if (FSorted) return;
    SortItems(Compare);
}

void TStringList::SortItems(const TStringListSortCompare& Compare)
{
    if (FList.size() < 2) return;
    Changing();
    // Sorts indexes, not items, because Compare reads the list by index and needs it unchanged
    // until the sort is done. For c, a, b the order becomes 1, 2, 0. Equal items keep their
    // relative order.
    std::vector<int> order(FList.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this, &Compare](int A, int B) { return Compare(*this, A, B) < 0; });
    std::vector<TStringItem> sorted;
    sorted.reserve(FList.size());
    for (int i : order) sorted.push_back(std::move(FList[static_cast<std::size_t>(i)]));
    FList = std::move(sorted);
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (FSorted == Value) return;
    // Sorts before the flag is set, since Sort returns at once on a list marked as sorted.
    // Switching the flag off leaves the items in their order.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value) return;
    // The flag changes first because CompareStrings reads it during the sort below, which calls
    // SortItems directly as Sort would do nothing here.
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
    // Silent inside an update; SetUpdateState calls this again when the count is back at 0.
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

}  // namespace vantrel::vcl
