#pragma once
// String lists: TStrings, the abstract list of strings each with an optional object, and
// TStringList, the list that holds its own items (optionally sorted, with a duplicate
// policy, case-insensitive by default).
//
// Text() ends every line with CR LF; SetText splits at CR LF, LF or CR. CommaText quotes an
// item that is empty or holds a blank, a control character, a comma or a double quote.
// In a form file a list is written as its "Strings" property: Lines.Strings = ('a' 'b').

#include <functional>
#include <vector>

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/object.h>
#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

class TStrings : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override;

    int Count() const { return GetCount(); }
    // Both raise EStringListError for an index outside the list.
    String Strings(int Index) const { return Get(Index); }
    String operator[](int Index) const { return Get(Index); }
    TObject* Objects(int Index) const { return GetObject(Index); }
    virtual void Put(int Index, const String& S);
    virtual void PutObject(int Index, TObject* AObject);

    virtual int Add(const String& S);
    virtual int AddObject(const String& S, TObject* AObject);
    void Append(const String& S) { Add(S); }
    void AddStrings(const TStrings* Strings);
    virtual void Insert(int Index, const String& S) = 0;
    void InsertObject(int Index, const String& S, TObject* AObject);
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);

    // The first index of S (ignoring case unless the list says otherwise); -1 if absent.
    virtual int IndexOf(const String& S) const;
    int IndexOfObject(const TObject* AObject) const;
    bool Equals(const TStrings* Strings) const;

    void Assign(TPersistent* Source) override;

    // Changes made between the two calls are announced once, at the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    String Text() const;
    virtual void SetText(const String& Value);
    String CommaText() const;
    void SetCommaText(const String& Value);

protected:
    virtual String Get(int Index) const = 0;
    virtual int GetCount() const = 0;
    virtual TObject* GetObject(int Index) const;
    virtual void SetUpdateState(bool Updating);
    virtual int CompareStrings(const String& S1, const String& S2) const;
    int UpdateCount() const { return FUpdateCount; }
    [[noreturn]] void Error(const String& Msg) const;
    [[noreturn]] void IndexError(int Index) const;

private:
    int FUpdateCount = 0;
};

// Holds a list in BeginUpdate for the lifetime of the guard.
class TStringsUpdate {
public:
    explicit TStringsUpdate(TStrings& List) : FList(List) { FList.BeginUpdate(); }
    ~TStringsUpdate() { FList.EndUpdate(); }
    TStringsUpdate(const TStringsUpdate&) = delete;
    TStringsUpdate& operator=(const TStringsUpdate&) = delete;

private:
    TStrings& FList;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
// Negative, zero or positive as the item at Index1 sorts before, with or after Index2.
using TStringListSortCompare = std::function<int(const TStringList& List, int Index1, int Index2)>;

class TStringList : public TStrings {
public:
    TStringList() = default;
    ~TStringList() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    int Add(const String& S) override;
    int AddObject(const String& S, TObject* AObject) override;
    void Insert(int Index, const String& S) override;
    void Delete(int Index) override;
    void Clear() override;
    void Exchange(int Index1, int Index2) override;
    void Put(int Index, const String& S) override;
    void PutObject(int Index, TObject* AObject) override;
    int IndexOf(const String& S) const override;

    // Binary search of a sorted list: true when S is present; Index is where it is or
    // would go.
    bool Find(const String& S, int& Index) const;
    virtual void Sort();
    void CustomSort(const TStringListSortCompare& Compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    String Get(int Index) const override;
    int GetCount() const override { return static_cast<int>(FList.size()); }
    TObject* GetObject(int Index) const override;
    void SetUpdateState(bool Updating) override;
    int CompareStrings(const String& S1, const String& S2) const override;
    virtual void Changed();
    virtual void Changing();
    virtual void InsertItem(int Index, const String& S, TObject* AObject);

private:
    struct TStringItem {
        String FString;
        TObject* FObject = nullptr;
    };

    void CheckIndex(int Index) const;
    void SortItems(const TStringListSortCompare& Compare);

    std::vector<TStringItem> FList;
    bool FSorted = false;
    TDuplicates FDuplicates = dupIgnore;
    bool FCaseSensitive = false;
};

}  // namespace vantrel::vcl
