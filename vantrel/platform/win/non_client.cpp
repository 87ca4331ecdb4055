// Standard non-client geometry: the default WM_NCCALCSIZE computation and WM_NCHITTEST codes.
//
// Frame widths: WS_THICKFRAME 4, WS_DLGFRAME (and so WS_CAPTION) or WS_EX_DLGMODALFRAME 3,
// WS_BORDER alone 1; then WS_EX_CLIENTEDGE 2 and WS_EX_STATICEDGE 1 inside it; a WS_CAPTION bar of
// SM_CYCAPTION; finally the vertical bar at the right (at the left with WS_EX_LEFTSCROLLBAR) and
// the horizontal bar at the bottom.

#include <algorithm>

#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

namespace {

int FrameWidth(DWORD style, DWORD exStyle)
{
    if (style & WS_THICKFRAME) return 4;
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return 3;
    if (style & WS_BORDER) return 1;
    return 0;
}

int EdgeWidth(DWORD exStyle)
{
    int e = 0;
    if (exStyle & WS_EX_CLIENTEDGE) e += 2;
    if (exStyle & WS_EX_STATICEDGE) e += 1;
    return e;
}

void Inset(TRect& r, int dl, int dt, int dr, int db)
{
    // Callers may send WM_NCCALCSIZE with any rectangle.
    r = {CoordAdd(r.Left, dl), CoordAdd(r.Top, dt), CoordSub(r.Right, dr), CoordSub(r.Bottom, db)};
    // The client rectangle never turns inside out.
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
}

// The window rectangle without its frame, edges and caption: where client and bars live.
TRect InnerRect(DWORD style, DWORD exStyle, const TRect& windowRect)
{
    TRect r = windowRect;
    const int f = FrameWidth(style, exStyle);
    Inset(r, f, f, f, f);
    if ((style & WS_CAPTION) == WS_CAPTION) Inset(r, 0, GetSystemMetrics(SM_CYCAPTION), 0, 0);
    const int e = EdgeWidth(exStyle);
    Inset(r, e, e, e, e);
    return r;
}

}  // namespace

TRect DefaultClientRect(const TWindow& w, const TRect& windowRect)
{
    TRect r = InnerRect(w.Style, w.ExStyle, windowRect);
    if (w.Style & WS_VSCROLL) {
        const int bar = GetSystemMetrics(SM_CXVSCROLL);
        if (w.ExStyle & WS_EX_LEFTSCROLLBAR)
            Inset(r, bar, 0, 0, 0);
        else
            Inset(r, 0, 0, bar, 0);
    }
    if (w.Style & WS_HSCROLL) Inset(r, 0, 0, 0, GetSystemMetrics(SM_CYHSCROLL));
    return r;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL /*menu*/, DWORD exStyle)
{
    if (rect == nullptr) return FALSE;
    const int side = FrameWidth(style, exStyle) + EdgeWidth(exStyle);
    const int caption = (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
    *rect = {CoordSub(rect->Left, side), CoordSub(rect->Top, CoordAdd(side, caption)), CoordAdd(rect->Right, side),
             CoordAdd(rect->Bottom, side)};
    return TRUE;
}

void ScrollBarRect(const TWindow& w, int bar, TRect& out)
{
    out = {};
    // Bars sit against the client area, whatever the window's WM_NCCALCSIZE made of it.
    const TRect whole{0, 0, w.Rect.Width(), w.Rect.Height()};
    const TRect& c = w.Client;
    if (bar == SB_VERT && (w.Style & WS_VSCROLL)) {
        const int cx = GetSystemMetrics(SM_CXVSCROLL);
        out = (w.ExStyle & WS_EX_LEFTSCROLLBAR) ? IntersectRects({c.Left - cx, c.Top, c.Left, c.Bottom}, whole)
                                                : IntersectRects({c.Right, c.Top, c.Right + cx, c.Bottom}, whole);
    }
    if (bar == SB_HORZ && (w.Style & WS_HSCROLL))
        out = IntersectRects({c.Left, c.Bottom, c.Right, c.Bottom + GetSystemMetrics(SM_CYHSCROLL)}, whole);
}

LRESULT DefaultHitTest(HWND hwnd, TPoint screenPt)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return HTNOWHERE;
    const TPoint o = m.WindowOrigin(hwnd);
    const TPoint p = CoordOffset(screenPt, -std::int64_t{o.X}, -std::int64_t{o.Y});
    const TRect whole{0, 0, w->Rect.Width(), w->Rect.Height()};
    if (!PtIn(whole, p)) return HTNOWHERE;
    if (PtIn(w->Client, p)) return HTCLIENT;
    TRect v, h;
    ScrollBarRect(*w, SB_VERT, v);
    ScrollBarRect(*w, SB_HORZ, h);
    if (PtIn(v, p)) return HTVSCROLL;
    if (PtIn(h, p)) return HTHSCROLL;
    if (!IsRectEmpty(v) && !IsRectEmpty(h) && PtIn({v.Left, h.Top, v.Right, h.Bottom}, p))
        return (w->Style & WS_THICKFRAME) ? HTBOTTOMRIGHT : HTNOWHERE;
    const int f = FrameWidth(w->Style, w->ExStyle);
    if (f > 0 && !PtIn({f, f, whole.Right - f, whole.Bottom - f}, p)) {
        if (!(w->Style & WS_THICKFRAME)) return HTBORDER;
        const int corner = GetSystemMetrics(SM_CYCAPTION);
        const bool left = p.X < f, right = p.X >= whole.Right - f, top = p.Y < f, bottom = p.Y >= whole.Bottom - f;
        const bool nearLeft = p.X < corner, nearRight = p.X >= whole.Right - corner;
        const bool nearTop = p.Y < corner, nearBottom = p.Y >= whole.Bottom - corner;
        if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
        if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
        if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
        if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        return HTBOTTOM;
    }
    if ((w->Style & WS_CAPTION) == WS_CAPTION && p.Y < f + GetSystemMetrics(SM_CYCAPTION)) return HTCAPTION;
    const TRect inner = InnerRect(w->Style, w->ExStyle, whole);
    if (!PtIn(inner, p)) return HTBORDER;
    // Inside the frame but outside the client: space a WM_NCCALCSIZE handler took for itself.
    return HTNOWHERE;
}

}  // namespace vantrel::win
