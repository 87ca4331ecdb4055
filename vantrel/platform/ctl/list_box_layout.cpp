// A list box's font and item height, the height that snaps to whole items, the vertical scroll
// bar and invalidation.

#include <algorithm>

#include <vantrel/platform/ctl/list_box_control.h>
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

void TListBoxControl::SetFont(HFONT font, bool redraw)
{
    FFont = font;
    if (!OwnerDraw()) {
        MeasureItems();
        SnapHeight();
        UpdateScrollBar();
        SetTop(FTop);
    }
    if (redraw) InvalidateAll();
}

void TListBoxControl::MeasureItems()
{
    int height = FontHeight(FHwnd, FFont);
    if (OwnerDraw() && IsWindow(FOwner)) {
        // A fixed-height owner-drawn list asks its owner once, offering the font's height.
        RECT client;
        GetClientRect(FHwnd, &client);
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_LISTBOX;
        measure.CtlID = static_cast<UINT>(GetDlgCtrlID(FHwnd));
        measure.itemWidth = static_cast<UINT>(client.Right);
        measure.itemHeight = static_cast<UINT>(height);
        SendMessageA(FOwner, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
        height = static_cast<int>(measure.itemHeight);
    }
    FItemHeight = std::clamp(height, 1, 255);
}

void TListBoxControl::SnapHeight()
{
    // Unless asked otherwise, the window shrinks so that no item shows only in part.
    if ((FStyle & LBS_NOINTEGRALHEIGHT) || FSnapping) return;
    RECT client;
    GetClientRect(FHwnd, &client);
    const int rest = static_cast<int>(client.Bottom) % FItemHeight;
    if (rest == 0 || client.Bottom <= FItemHeight) return;
    RECT window;
    GetWindowRect(FHwnd, &window);
    FSnapping = true;
    SetWindowPos(FHwnd, nullptr, 0, 0, window.Width(), window.Height() - rest,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FSnapping = false;
}

void TListBoxControl::UpdateScrollBar()
{
    if (!FHasVScroll || !FRedraw) return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | ((FStyle & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
    info.nMin = 0;
    info.nMax = std::max(0, FItems.Count() - 1);
    info.nPage = static_cast<UINT>(FullyVisible());
    info.nPos = FTop;
    SetScrollInfo(FHwnd, SB_VERT, &info, TRUE);
}

void TListBoxControl::InvalidateItem(int index)
{
    if (!FRedraw || index < 0) return;
    const RECT r = ItemRect(index);
    InvalidateRect(FHwnd, &r, FALSE);
}

void TListBoxControl::InvalidateAll()
{
    if (FRedraw) InvalidateRect(FHwnd, nullptr, FALSE);
}

}  // namespace vantrel::ctl
