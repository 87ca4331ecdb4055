/*
 * Sends each Items call to one of two stores: LB_ messages while FInWindow is set, the FKept list
 * otherwise. WindowCreated and WindowDestroying move texts and item data across and flip the flag,
 * so they have to bracket the time the window holds the items. Without a window nothing else
 * tracks the selection, so edits here also adjust the list box's FSavedIndex. Adding, inserting
 * and replacing an item meet in InsertItem; deleting and replacing share RemoveItem.
 */
#include <vantrel/platform/vcl/controls/list_box_strings.h>

#include <vantrel/platform/vcl/controls/list_box.h>
#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl {

using namespace win;

namespace {

// The window takes an item's text up to its first NUL; items kept while there is no window are
// cut the same way, so a list reads the same whether or not its window exists yet.
String AsWindowKeepsIt(const String& S) { return S.substr(0, S.find('\0')); }

}  // namespace

LRESULT TListBoxStrings::Send(UINT Msg, WPARAM WParam, LPARAM LParam) const
{
    return FListBox.Perform(Msg, WParam, LParam);
}

void TListBoxStrings::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= GetCount()) IndexError(Index);
}

int TListBoxStrings::GetCount() const
{
    if (!FInWindow) return FKept.Count();
    return static_cast<int>(Send(LB_GETCOUNT, 0, 0));
}

String TListBoxStrings::Get(int Index) const
{
    CheckIndex(Index);
    if (!FInWindow) return FKept[Index].Text;
    // The length leaves out the closing NUL that LB_GETTEXT also writes, hence the extra
    // character: "abc" gives 3, a buffer of 4, and a final resize to the 3 copied. An error is
    // negative and reads as an empty string.
    const LRESULT length = Send(LB_GETTEXTLEN, static_cast<WPARAM>(Index), 0);
    if (length <= 0) return String();
    String text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied = Send(LB_GETTEXT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

std::uintptr_t TListBoxStrings::Data(int Index) const
{
    CheckIndex(Index);
    if (!FInWindow) return FKept[Index].Data;
    return static_cast<std::uintptr_t>(Send(LB_GETITEMDATA, static_cast<WPARAM>(Index), 0));
}

void TListBoxStrings::SetData(int Index, std::uintptr_t Value)
{
    CheckIndex(Index);
    if (!FInWindow)
        FKept[Index].Data = Value;
    else
        Send(LB_SETITEMDATA, static_cast<WPARAM>(Index), static_cast<LPARAM>(Value));
}

TObject* TListBoxStrings::GetObject(int Index) const
{
    CheckIndex(Index);
    return FListBox.GetItemObject(Index);
}

void TListBoxStrings::PutObject(int Index, TObject* AObject)
{
    CheckIndex(Index);
    FListBox.SetItemObject(Index, AObject);
}

// Returns where the item really landed. When Sorted is true Index is ignored, so callers must use
// the result for any further work on the item.
int TListBoxStrings::InsertItem(int Index, const String& S, bool Sorted)
{
    if (!FInWindow) {
        ctl::TListBoxItem item;
        item.Text = AsWindowKeepsIt(S);
        const int position = Sorted ? FKept.SortedPosition(item.Text) : Index;
        const int at = FKept.Insert(position, std::move(item));
        // The selection stays on its item, as the window keeps it.
        if (FListBox.FSavedIndex >= at) ++FListBox.FSavedIndex;
        return at;
    }
    const LRESULT at = Sorted ? Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(S.c_str()))
                              : Send(LB_INSERTSTRING, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(S.c_str()));
    // Both window errors, LB_ERR and LB_ERRSPACE, are negative.
    if (at < 0) throw EOutOfResources("Cannot add the item to the list box");
    return static_cast<int>(at);
}

// The count serves as the append position for an unsorted list.
int TListBoxStrings::Add(const String& S) { return InsertItem(GetCount(), S, FListBox.Sorted()); }

void TListBoxStrings::Insert(int Index, const String& S)
{
    // Index may equal the count, which appends; the other methods reject that value.
    if (Index < 0 || Index > GetCount()) IndexError(Index);
    InsertItem(Index, S, false);
}

void TListBoxStrings::Delete(int Index)
{
    CheckIndex(Index);
    // Runs while the item is still in place, so an override can still read its data.
    FListBox.ItemDeleting(Index);
    RemoveItem(Index);
}

void TListBoxStrings::RemoveItem(int Index)
{
    if (FInWindow) {
        Send(LB_DELETESTRING, static_cast<WPARAM>(Index), 0);
        return;
    }
    FKept.Delete(Index);
    // With item 3 selected, deleting item 1 makes the selection 2, and deleting item 3 makes it
    // -1.
    int& selected = FListBox.FSavedIndex;
    if (selected == Index)
        selected = -1;
    else if (selected > Index)
        --selected;
}

void TListBoxStrings::Clear()
{
    FListBox.ItemDeleting(-1);
    if (!FInWindow) {
        FKept.Clear();
        FListBox.FSavedIndex = -1;
        FListBox.FSavedTop = 0;
    } else
        Send(LB_RESETCONTENT, 0, 0);
}

// An unsorted list kept here can change the text in place, which leaves data and selection alone.
// A list box window has no message for changing an item's text, and in a sorted list the new text
// may belong elsewhere, so those cases remove and reinsert. ItemDeleting is not called, because
// the item's data lives on.
void TListBoxStrings::Put(int Index, const String& S)
{
    CheckIndex(Index);
    if (!FInWindow && !FListBox.Sorted()) {
        FKept[Index].Text = AsWindowKeepsIt(S);
        return;
    }
    // The item goes and comes back with the new text, keeping its data and the selection.
    const std::uintptr_t data = Data(Index);
    // Data and selection are both read before RemoveItem, which loses them.
    const bool wasSelected = FListBox.ItemIndex() == Index;
    RemoveItem(Index);
    const int at = InsertItem(Index, S, FListBox.Sorted());
    SetData(at, data);
    if (wasSelected) FListBox.SetItemIndex(at);
}

void TListBoxStrings::SetUpdateState(bool Updating)
{
    if (!FInWindow) return;
    // Turning redraw back on does not repaint what changed meanwhile, so the end of an update
    // invalidates the control.
    Send(WM_SETREDRAW, Updating ? 0 : 1, 0);
    if (!Updating) FListBox.Invalidate();
}

void TListBoxStrings::WindowCreated()
{
    FInWindow = true;
    ctl::TListBoxItems items;
    std::swap(items, FKept);
    for (int i = 0; i < items.Count(); ++i) {
        // Kept in the window's order, so each item goes to the end.
        const LRESULT at = Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i].Text.c_str()));
        if (at >= 0) Send(LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(items[i].Data));
    }
}

// FInWindow stays set until the loop is done, since GetCount, Get and Data would otherwise read
// FKept instead of the window. A repeated call returns at once and leaves the items already taken
// back untouched.
void TListBoxStrings::WindowDestroying()
{
    if (!FInWindow) return;
    ctl::TListBoxItems items;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        ctl::TListBoxItem item;
        item.Text = Get(i);
        item.Data = Data(i);
        items.Insert(-1, std::move(item));
    }
    FKept = std::move(items);
    FInWindow = false;
}

// Meant for the time without a window: once the window has the items FKept is empty, and Index
// would come back as -1. Each item is inserted into a second, sorted list while moved follows the
// chosen one. For "c", "a", "b" and Index 0, moved goes 0, 1, 2 as the later items land at or
// before it. An Index of -1 stays -1.
void TListBoxStrings::SortKept(int& Index)
{
    ctl::TListBoxItems sorted;
    int moved = -1;
    for (int i = 0; i < FKept.Count(); ++i) {
        const int at = sorted.SortedPosition(FKept[i].Text);
        sorted.Insert(at, FKept[i]);
        if (i == Index)
            moved = at;
        else if (moved >= 0 && at <= moved)
            ++moved;
    }
    FKept = std::move(sorted);
    Index = moved;
}

}  // namespace vantrel::vcl
