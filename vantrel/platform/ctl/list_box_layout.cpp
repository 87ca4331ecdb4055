// A list box's font and item height, the height that snaps to whole items, the vertical scroll
// bar and invalidation.

#include <algorithm>

#include <vantrel/platform/ctl/list_box_window.h>
#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/win/owner_draw.h>

namespace vantrel::ctl {

using namespace win;

namespace {

// Falls back to 16 when there is no DC or no usable metrics, so callers get a positive height. A
// null font is measured as the system font, the one Paint selects in that case.
int FontHeight(HWND hwnd, HFONT font)
{
    gdi::TWindowDCGuard dc(hwnd, gdi::TWindowDCGuard::aClient);
    if (!dc) return 16;
    gdi::TSelectObjectGuard select(dc.DC(), font ? font : gdi::GetStockObject(gdi::SYSTEM_FONT));
    gdi::TEXTMETRICA metrics;
    if (!gdi::GetTextMetricsA(dc.DC(), &metrics) || metrics.tmHeight <= 0) return 16;
    return static_cast<int>(metrics.tmHeight);
}

}  // namespace

void TListBox::SetFont(HFONT font, bool redraw)
{
    FFont = font;
    // An owner-drawn list keeps its height, as the owner chose it and is not asked again for a new
    // font.
    if (!OwnerDraw()) {
        MeasureItems();
        SnapHeight();
        UpdateScrollBar();
        SetTop(FTop);
    }
    if (redraw) InvalidateAll();
}

void TListBox::MeasureItems()
{
    int height = FontHeight(FHandle, FFont);
    if (OwnerDraw() && IsWindow(FOwner)) {
        // A fixed-height owner-drawn list asks its owner once, offering the font's height.
        RECT client;
        GetClientRect(FHandle, &client);
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_LISTBOX;
        measure.CtlID = static_cast<UINT>(GetDlgCtrlID(FHandle));
        measure.itemWidth = static_cast<UINT>(client.Right);
        measure.itemHeight = static_cast<UINT>(height);
        // The owner answers by changing itemHeight in place; if it leaves the field alone, the
        // font's height stands.
        SendMessageA(FOwner, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
        height = static_cast<int>(measure.itemHeight);
    }
    // At least 1, because SnapHeight takes a remainder by this value.
    FItemHeight = std::clamp(height, 1, 255);
}

void TListBox::SnapHeight()
{
    // Unless asked otherwise, the window shrinks so that no item shows only in part.
    if ((FStyle & LBS_NOINTEGRALHEIGHT) || FSnapping) return;
    RECT client;
    GetClientRect(FHandle, &client);
    // With a client height of 100 and rows of 16 the rest is 4, so the window loses 4 and shows
    // exactly 6 rows. A client area no taller than one row is left alone.
    const int rest = static_cast<int>(client.Bottom) % FItemHeight;
    if (rest == 0 || client.Bottom <= FItemHeight) return;
    RECT window;
    GetWindowRect(FHandle, &window);
    // SetWindowPos sends WM_SIZE before it returns, which leads back into this method; the flag
    // stops that nested call.
    FSnapping = true;
    SetWindowPos(FHandle, nullptr, 0, 0, window.Width(), window.Height() - rest,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FSnapping = false;
}

void TListBox::UpdateScrollBar()
{
    if (!FHasVScroll || !FRedraw) return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | ((FStyle & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
    info.nMin = 0;
    // The range holds item indices, so 10 items give 0 to 9; with a page of 4 the bar's last
    // position is 6.
    info.nMax = std::max(0, FItems.Count() - 1);
    info.nPage = static_cast<UINT>(FullyVisible());
    info.nPos = FTop;
    SetScrollInfo(FHandle, SB_VERT, &info, TRUE);
}

void TListBox::InvalidateItem(int index)
{
    // A negative index means there is no item to repaint, so callers need not test for it.
    if (!FRedraw || index < 0) return;
    const RECT r = ItemRect(index);
    InvalidateRect(FHandle, &r, FALSE);
}

void TListBox::InvalidateAll()
{
    if (FRedraw) InvalidateRect(FHandle, nullptr, FALSE);
}

}  // namespace vantrel::ctl
