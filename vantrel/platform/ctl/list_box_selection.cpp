// A list box's items, selection, caret and scroll position, and the geometry that maps items to
// rows: one place decides where an item is, for painting, hit testing, scrolling and keys.

#include <algorithm>
#include <cstring>

#include <vantrel/platform/ctl/list_box_control.h>

namespace vantrel::ctl {

using namespace win;

// ---------------------------------------------------------------------------------------------
// Geometry

int TListBoxControl::FullyVisible() const
{
    RECT client;
    GetClientRect(FHwnd, &client);
    return std::max(1, static_cast<int>(client.Bottom) / FItemHeight);
}

int TListBoxControl::MaxTop() const { return std::max(0, FItems.Count() - FullyVisible()); }

RECT TListBoxControl::ItemRect(int index) const
{
    RECT client;
    GetClientRect(FHwnd, &client);
    const LONG top = static_cast<LONG>(index - FTop) * FItemHeight;
    return {0, top, client.Right, top + FItemHeight};
}

int TListBoxControl::ItemFromPoint(POINT pt, bool& outside) const
{
    RECT client;
    GetClientRect(FHwnd, &client);
    outside = pt.X < client.Left || pt.X >= client.Right || pt.Y < client.Top || pt.Y >= client.Bottom;
    const int row = pt.Y < 0 ? 0 : static_cast<int>(pt.Y) / FItemHeight;
    return std::clamp(FTop + row, 0, std::max(0, FItems.Count() - 1));
}

// ---------------------------------------------------------------------------------------------
// Items

bool TListBoxControl::HasStrings() const { return !OwnerDraw() || (FStyle & LBS_HASSTRINGS); }

bool TListBoxControl::OwnerDraw() const { return (FStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }

LRESULT TListBoxControl::AddString(LPARAM lParam, int index, bool sorted)
{
    if (index < -1 || index > FItems.Count()) return LB_ERR;
    TListBoxItem item;
    if (HasStrings()) {
        if (const auto* text = reinterpret_cast<const char*>(lParam)) item.Text = text;
    } else {
        item.Data = static_cast<std::uintptr_t>(lParam);  // owner-drawn items without strings are their data
    }
    if (sorted && HasStrings()) index = FItems.SortedPosition(item.Text);
    const int at = FItems.Insert(index, std::move(item));
    if (FSelected >= at) {
        ++FSelected;
        FCaret = FSelected;
    }
    UpdateScrollBar();
    InvalidateAll();
    return at;
}

LRESULT TListBoxControl::DeleteString(int index)
{
    if (!FItems.Valid(index)) return LB_ERR;
    FItems.Delete(index);
    if (FSelected == index)
        FSelected = -1;
    else if (FSelected > index)
        --FSelected;
    if (FCaret > index || FCaret >= FItems.Count()) FCaret = std::max(0, FCaret - 1);
    UpdateScrollBar();
    SetTop(FTop);
    InvalidateAll();
    return FItems.Count();
}

void TListBoxControl::ResetContent()
{
    FItems.Clear();
    FSelected = -1;
    FCaret = 0;
    FTop = 0;
    UpdateScrollBar();
    InvalidateAll();
}

LRESULT TListBoxControl::GetText(int index, char* buffer) const
{
    if (!FItems.Valid(index) || !buffer) return LB_ERR;
    if (!HasStrings()) {
        std::memcpy(buffer, &FItems[index].Data, sizeof(std::uintptr_t));
        return sizeof(std::uintptr_t);
    }
    const std::string& text = FItems[index].Text;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT TListBoxControl::GetTextLen(int index) const
{
    if (!FItems.Valid(index)) return LB_ERR;
    return HasStrings() ? static_cast<LRESULT>(FItems[index].Text.size()) : sizeof(std::uintptr_t);
}

LRESULT TListBoxControl::FindString(int start, LPARAM lParam, bool exact) const
{
    int found = -1;
    if (HasStrings()) {
        const auto* text = reinterpret_cast<const char*>(lParam);
        found = FItems.Find(start, text ? text : "", exact);
    } else {
        found = FItems.FindData(start, static_cast<std::uintptr_t>(lParam));
    }
    return found >= 0 ? found : LB_ERR;
}

// ---------------------------------------------------------------------------------------------
// Selection, caret and scrolling

void TListBoxControl::Select(int index, bool notify)
{
    const int old = FSelected;
    if (index != old) {
        InvalidateItem(old);
        FSelected = index;
        InvalidateItem(index);
    }
    if (index >= 0) {
        SetCaret(index);
        EnsureVisible(index);
    }
    if (notify && index != old && (FStyle & LBS_NOTIFY)) Notify(LBN_SELCHANGE);
}

void TListBoxControl::SetCaret(int index)
{
    if (index == FCaret) return;
    if (FFocused) InvalidateItem(FCaret);
    FCaret = index;
    if (FFocused) InvalidateItem(FCaret);
}

void TListBoxControl::SetTop(int top)
{
    top = std::clamp(top, 0, MaxTop());
    if (top == FTop) return;
    FTop = top;
    UpdateScrollBar();
    InvalidateAll();
}

void TListBoxControl::EnsureVisible(int index)
{
    if (index < FTop)
        SetTop(index);
    else if (index >= FTop + FullyVisible())
        SetTop(index - FullyVisible() + 1);
}

void TListBoxControl::Scroll(WPARAM request)
{
    const int page = std::max(1, FullyVisible() - 1);
    switch (LOWORD(static_cast<DWORD>(request))) {
    case SB_LINEUP: SetTop(FTop - 1); break;
    case SB_LINEDOWN: SetTop(FTop + 1); break;
    case SB_PAGEUP: SetTop(FTop - page); break;
    case SB_PAGEDOWN: SetTop(FTop + page); break;
    case SB_TOP: SetTop(0); break;
    case SB_BOTTOM: SetTop(MaxTop()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info;
        info.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(FHwnd, SB_VERT, &info)) SetTop(info.nTrackPos);
        break;
    }
    default: break;
    }
}

void TListBoxControl::Notify(UINT code)
{
    if (!IsWindow(FOwner)) return;
    SendMessageA(FOwner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(FHwnd)), static_cast<WORD>(code)),
                 reinterpret_cast<LPARAM>(FHwnd));
}

}  // namespace vantrel::ctl
