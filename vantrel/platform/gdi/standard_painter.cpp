/*
 * Carries out the window manager's default painting with ordinary drawing calls. PaintNonClient
 * draws the frame layers from the outside in and then the scroll bars, on a window DC with the
 * client area clipped out. The other methods erase the background, validate without drawing,
 * invert the caret and translate between pixel sets and region handles. The painter holds no state
 * of its own, so a single static instance serves every window.
 */
#include <vantrel/platform/gdi/standard_painter.h>

#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/edges.h>
#include <vantrel/platform/gdi/object_table.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/regions.h>
#include <vantrel/platform/gdi/window_access.h>
#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/messages.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::gdi {

namespace {

HBRUSH SysBrush(int index) { return GetSysColorBrush(index); }

// Draws one bar from a finished layout: the arrows first, then the track and thumb, or the bare
// track when there is no thumb.
void PaintScrollBar(HDC dc, const win::TScrollBarLayout& bar)
{
    const UINT first = bar.Vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT;
    const UINT second = bar.Vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT;
    // Takes the rectangle by value because DrawFrameControl wants a mutable pointer and the layout
    // is const.
    auto arrow = [dc](RECT r, UINT kind, bool enabled, bool pressed) {
        if (r.Right <= r.Left || r.Bottom <= r.Top) return;
        DrawFrameControl(dc, &r, DFC_SCROLL,
                         kind | (enabled ? 0 : DFCS_INACTIVE) | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0));
    };
    // An arrow looks active only if both the bar and that arrow are enabled.
    arrow(bar.LineUp, first, bar.Enabled && bar.LineUpEnabled, bar.Pressed == win::sbpLineUp);
    arrow(bar.LineDown, second, bar.Enabled && bar.LineDownEnabled, bar.Pressed == win::sbpLineDown);
    HBRUSH dither = TGdiObjectTable::Instance().DitherBrush();
    auto track = [dc, dither](const RECT& r, bool pressed) {
        if (r.Right <= r.Left || r.Bottom <= r.Top) return;
        FillRect(dc, &r, dither);
        // The half of the track being pressed is shown by inverting the dither just painted, so
        // the fill has to come first.
        if (pressed) InvertRect(dc, &r);
    };
    // A thumb with no width or no height counts as absent.
    const bool hasThumb = bar.Thumb.Right > bar.Thumb.Left && bar.Thumb.Bottom > bar.Thumb.Top;
    if (hasThumb) {
        track(bar.PageUp, bar.Pressed == win::sbpPageUp);
        track(bar.PageDown, bar.Pressed == win::sbpPageDown);
        RECT thumb = bar.Thumb;
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    } else {
        // No thumb: the whole space between the arrows is track.
        RECT r = bar.Bar;
        // Only the edges along the bar's length move. With the upper arrow ending at 16 and the
        // lower one starting at 84, the track runs from 16 to 84; if the arrows leave no gap, the
        // lambda's empty test skips it.
        if (bar.Vertical) {
            r.Top = bar.LineUp.Bottom;
            r.Bottom = bar.LineDown.Top;
        } else {
            r.Left = bar.LineUp.Right;
            r.Right = bar.LineDown.Left;
        }
        track(r, false);
    }
}

}  // namespace

void TStandardPainter::PaintNonClient(win::HWND hwnd, win::WPARAM region)
{
    HDC dc = GetDCEx(hwnd, win::HandleFromValue<HRGN>(region), DCX_WINDOW | DCX_INTERSECTRGN);
    if (!dc) return;
    const win::TRect client = win::ClientRectInWindow(hwnd);
    // Must come before any drawing: it keeps the frame, edges and bars below from touching client
    // pixels.
    ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
    const win::TRect windowRect = wm::WindowRectOnScreen(hwnd);
    // The window DC has its origin at the window's corner, so only the size of the screen
    // rectangle is used.
    RECT r{0, 0, win::RectWidth(windowRect), win::RectHeight(windowRect)};
    const DWORD style = wm::Style(hwnd), exStyle = wm::ExStyle(hwnd);
    // Each layer shrinks r for the next, so the order of these tests is the order of the rings
    // from outside to inside. In a 100x50 window the border leaves (1, 1, 99, 49), and BF_ADJUST
    // makes DrawEdge shrink r likewise.
    if (style & win::WS_BORDER) {
        FrameRect(dc, &r, SysBrush(win::COLOR_WINDOWFRAME));
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    if ((style & (win::WS_THICKFRAME | win::WS_DLGFRAME)) || (exStyle & win::WS_EX_DLGMODALFRAME))
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    if (exStyle & win::WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (exStyle & win::WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    // Either bar may report the corner box, so it is remembered here and filled once after both
    // bars are drawn.
    RECT sizeBox{};
    for (int bar : {win::SB_VERT, win::SB_HORZ}) {
        win::TScrollBarLayout layout;
        if (!win::GetScrollBarLayout(hwnd, bar, layout) || !layout.Visible) continue;
        PaintScrollBar(dc, layout);
        if (layout.SizeBox.Right > layout.SizeBox.Left) sizeBox = layout.SizeBox;
    }
    if (sizeBox.Right > sizeBox.Left && sizeBox.Bottom > sizeBox.Top)
        FillRect(dc, &sizeBox, SysBrush(win::COLOR_BTNFACE));
    // The only return after GetDCEx succeeds is past this line; a new early exit would have to
    // release the DC as well.
    ReleaseDC(hwnd, dc);
}

// Returns 1 only when the background was really filled. A window class without a brush gives 0,
// which tells the caller that it is still not erased.
win::LRESULT TStandardPainter::EraseBackground(win::HWND hwnd, win::HDC dc)
{
    HBRUSH brush = wm::ClassBackground(hwnd);
    if (!brush) return 0;
    RECT client;
    if (!win::GetClientRect(hwnd, &client)) return 0;
    return FillRect(dc, &client, brush) ? 1 : 0;
}

// A BeginPaint and EndPaint pair clears the pending update region even with nothing drawn between
// them; otherwise the window would keep being asked to paint. EndPaint runs only if BeginPaint
// succeeded.
void TStandardPainter::ValidatePaint(win::HWND hwnd)
{
    PAINTSTRUCT ps;
    if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
}

// The handle owns an entry in the object table, so each one made here needs a matching
// DeleteRegionHandle.
win::HRGN TStandardPainter::CreateRegionHandle(const win::TRectSet& screenRegion)
{
    return CreateRegionFromSet(screenRegion);
}

void TStandardPainter::DeleteRegionHandle(win::HRGN region) { DeleteObject(region); }

bool TStandardPainter::ResolveRegionHandle(win::HRGN region, win::TRectSet& out) { return RegionPixels(region, out); }

// Inverting the same pixels twice restores them, so one call both shows and hides the caret.
// Hiding needs the same rectangle, with those pixels not redrawn in between.
void TStandardPainter::InvertCaret(win::HWND hwnd, const win::TRect& clientRect)
{
    TWindowDCGuard dc(hwnd, TWindowDCGuard::aClient);
    if (!dc) return;
    InvertRect(dc.DC(), &clientRect);
}

void InstallStandardPainter()
{
    // Static because the window manager is given its address and uses it after this returns.
    // Installing again passes the same pointer.
    static TStandardPainter painter;
    win::SetDefaultPainter(&painter);
}

}  // namespace vantrel::gdi
