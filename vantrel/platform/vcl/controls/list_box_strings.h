#pragma once
// TListBoxStrings: the Items of a list box. While the window holds the items (between
// WindowCreated and WindowDestroying) every call becomes an LB_ message to it; otherwise the
// items, their texts and item data, are kept here, in the order the window would keep them.
// Item data is what the window stores per item; the list box decides what it means
// (GetItemObject / SetItemObject).

#include <cstdint>

#include <vantrel/platform/ctl/list_box_items.h>
#include <vantrel/platform/vcl/strings.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

class TCustomListBox;

class TListBoxStrings : public TStrings {
public:
    explicit TListBoxStrings(TCustomListBox& ListBox) : FListBox(ListBox) {}

    // Add puts the item where a sorted list box keeps it; Insert where it is told.
    int Add(const String& S) override;
    void Insert(int Index, const String& S) override;
    void Delete(int Index) override;
    void Clear() override;
    void Put(int Index, const String& S) override;
    void PutObject(int Index, TObject* AObject) override;

    // The window's item data of item Index (EStringListError for an index outside the list).
    std::uintptr_t Data(int Index) const;
    void SetData(int Index, std::uintptr_t Value);

    // The window was created: it takes the items kept here.
    void WindowCreated();
    // The window is going: the items come back here.
    void WindowDestroying();
    bool InWindow() const { return FInWindow; }
    // Sorts the items kept here as a sorted list box orders them (stable); Index follows
    // the item it named.
    void SortKept(int& Index);

protected:
    String Get(int Index) const override;
    int GetCount() const override;
    TObject* GetObject(int Index) const override;
    // Redrawing waits while the list is being updated.
    void SetUpdateState(bool Updating) override;

private:
    void CheckIndex(int Index) const;
    int InsertItem(int Index, const String& S, bool Sorted);
    // Takes the item out without telling the list box (the selection follows as in the window).
    void RemoveItem(int Index);
    win::LRESULT Send(win::UINT Msg, win::WPARAM WParam, win::LPARAM LParam) const;

    TCustomListBox& FListBox;
    ctl::TListBoxItems FKept;
    bool FInWindow = false;
};

}  // namespace vantrel::vcl
