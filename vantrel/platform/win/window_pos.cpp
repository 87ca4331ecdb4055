// Window geometry: SetWindowPos and everything built on it (MoveWindow, ShowWindow), rectangles,
// coordinate mapping and hit testing.
//
// Index: geometry helpers, cover regions, SetWindowPos, MoveWindow / ShowWindow, rectangle and
// point queries, WindowFromPoint.

#include <algorithm>

#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

TRect OffsetRectBy(const TRect& r, LONG dx, LONG dy) { return CoordOffset(r, dx, dy); }

// The right and bottom edges lie outside: a rectangle from 0 to 10 holds x = 9 but not x = 10, so
// adjoining rectangles don't both claim a point and an empty one holds none.
bool PtIn(const TRect& r, TPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

namespace {

// The screen position of w's window (or client) origin. Each level is looked up once and its
// sum clamped, so however deep the tree the sums stay in range.
TPoint OriginOf(TWindowManager& M, const TWindow& w, bool Client)
{
    TPoint o{w.Rect.Left, w.Rect.Top};
    if (w.Parent && w.Parent != M.Table.Desktop) {
        const TWindow* parent = M.Find(w.Parent);
        // A child's Rect counts from its parent's client area, so the parent is asked for its
        // client origin whatever Client says here. With a top-level window at (100, 50) whose
        // client starts at (4, 20), a child at (5, 5) comes out at (109, 75).
        const TPoint p = parent != nullptr ? OriginOf(M, *parent, true) : TPoint{};
        o = CoordOffset(o, p.X, p.Y);
    }
    return Client ? CoordOffset(o, w.Client.Left, w.Client.Top) : o;
}

}  // namespace

// An unknown handle gives (0, 0), which is also a valid origin; callers that must tell the two
// apart look the handle up first.
TPoint TWindowManager::WindowOrigin(HWND hwnd)
{
    const TWindow* w = Find(hwnd);
    return w != nullptr ? OriginOf(*this, *w, false) : TPoint{};
}

TPoint TWindowManager::ClientOrigin(HWND hwnd)
{
    const TWindow* w = Find(hwnd);
    return w != nullptr ? OriginOf(*this, *w, true) : TPoint{};
}

TRect TWindowManager::WindowRectOnScreen(HWND hwnd)
{
    TWindow* w = Find(hwnd);
    if (!w) return {};
    const TPoint o = WindowOrigin(hwnd);
    return CoordRect(o.X, o.Y, w->Rect.Width(), w->Rect.Height());
}

TPoint TWindowManager::ChildrenOrigin(const TWindow& Parent)
{
    // Top-level windows are placed in screen coordinates as they are.
    return Parent.Handle == Table.Desktop ? TPoint{} : OriginOf(*this, Parent, true);
}

// The caller passes in the parent's ChildrenOrigin, so a loop over siblings walks up the ancestors
// once instead of once per sibling.
TRect TWindowManager::ChildRectOnScreen(const TWindow& Child, TPoint ChildrenOrigin)
{
    const TPoint o = CoordOffset(TPoint{Child.Rect.Left, Child.Rect.Top}, ChildrenOrigin.X, ChildrenOrigin.Y);
    return CoordRect(o.X, o.Y, Child.Rect.Width(), Child.Rect.Height());
}

TRect TWindowManager::ClientRectOnScreen(HWND hwnd)
{
    TWindow* w = Find(hwnd);
    if (!w) return {};
    const TPoint o = WindowOrigin(hwnd);
    return OffsetRectBy(w->Client, o.X, o.Y);
}

// Computes the screen area left to hwnd, its own children included, by starting from its full
// rectangle and cutting it down one tree level at a time. SetWindowPos compares the result before
// and after a change to find what to repaint.
TRectSet TWindowManager::CoverRegion(HWND hwnd)
{
    TRectSet out;
    // Visible covers the ancestors too, so the climb below need not test their styles.
    if (!Table.Visible(hwnd)) return out;
    out.Union(WindowRectOnScreen(hwnd));
    // Every ancestor clips to its client area and loses what its higher siblings cover.
    HWND cur = hwnd;
    while (TWindow* w = Find(cur)) {
        TWindow* p = Find(w->Parent);
        if (!p) break;
        out.Intersect(ClientRectOnScreen(p->Handle));
        if (out.IsEmpty()) return out;
        const TPoint origin = ChildrenOrigin(*p);
        for (HWND s : p->Children) {
            // Children runs topmost first, so the siblings met before cur lie above it and those
            // after it cannot cover it.
            if (s == cur) break;
            TWindow* sw = Find(s);
            if (sw && (sw->Style & WS_VISIBLE)) out.Subtract(ChildRectOnScreen(*sw, origin));
        }
        cur = p->Handle;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// SetWindowPos

namespace {

// Descends from hwnd marking whole windows, frame included. A hidden window ends the descent,
// since nothing inside it can show.
void InvalidateSubtreeWhole(TWindowManager& m, HWND hwnd)
{
    TWindow* w = m.Find(hwnd);
    if (!w || !(w->Style & WS_VISIBLE)) return;
    m.AddUpdate(*w, TRectSet(TRect{0, 0, w->Rect.Width(), w->Rect.Height()}), true, true);
    w->NcWhole = true;
    for (HWND c : w->Children) InvalidateSubtreeWhole(m, c);
}

}  // namespace

void TWindowManager::InvalidateWholeTree(HWND hwnd) { InvalidateSubtreeWhole(*this, hwnd); }

// Settles the request with the window's handler, applies z-order, rectangle, client area and
// visibility, then invalidates by comparing the old and new state, and finally notifies and
// activates. The messages sent on the way may destroy the window, so w is looked up again after
// them: a loss before the change is complete returns FALSE, a later one TRUE.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w || hwnd == m.Table.Desktop) return FALSE;
    // A window cannot be placed behind itself, so such a request leaves the z-order alone.
    if (insertAfter == hwnd) flags |= SWP_NOZORDER;
    // Showing a visible window or hiding a hidden one is dropped here, because further down either
    // flag counts as a change by itself.
    if ((w->Style & WS_VISIBLE) && (flags & SWP_SHOWWINDOW)) flags &= ~SWP_SHOWWINDOW;
    if (!(w->Style & WS_VISIBLE) && (flags & SWP_HIDEWINDOW)) flags &= ~SWP_HIDEWINDOW;
    if ((flags & SWP_SHOWWINDOW) && (flags & SWP_HIDEWINDOW)) flags &= ~SWP_HIDEWINDOW;

    WINDOWPOS wp;
    wp.hwnd = hwnd;
    wp.hwndInsertAfter = insertAfter;
    // Values the flags tell us to ignore are replaced by the current ones, so the handler sees the
    // real geometry and not the caller's filler.
    wp.x = (flags & SWP_NOMOVE) ? w->Rect.Left : x;
    wp.y = (flags & SWP_NOMOVE) ? w->Rect.Top : y;
    wp.cx = (flags & SWP_NOSIZE) ? w->Rect.Width() : std::max(0, cx);
    wp.cy = (flags & SWP_NOSIZE) ? w->Rect.Height() : std::max(0, cy);
    wp.flags = flags;
    if (!(flags & SWP_NOSENDCHANGING)) {
        SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if ((w = m.Find(hwnd)) == nullptr) return FALSE;
        // The handler may have rewritten the flags as well as the numbers, and its sizes may be
        // negative again.
        flags = wp.flags;
        wp.cx = std::max(0, wp.cx);
        wp.cy = std::max(0, wp.cy);
    }

    // The old state is recorded after the handler has run and before anything is modified here;
    // the repaint decisions below depend on both halves of that order.
    const TRect oldRect = w->Rect;
    const TRect oldClient = w->Client;
    const TPoint oldOrigin = m.WindowOrigin(hwnd);
    const bool wasVisible = m.Table.Visible(hwnd);
    const TRectSet oldCover = m.CoverRegion(hwnd);

    // Positions and sizes from the caller or a WM_WINDOWPOSCHANGING handler may be anything: the
    // rectangle kept is theirs clamped to the coordinate range.
    const TRect newRect = CoordRect(wp.x, wp.y, wp.cx, wp.cy);
    // The clamped rectangle is compared, so a request beyond the coordinate range that ends up at
    // the present place is no move.
    const bool moved = !(flags & SWP_NOMOVE) && (newRect.Left != oldRect.Left || newRect.Top != oldRect.Top);
    const bool sized =
        !(flags & SWP_NOSIZE) && (newRect.Width() != oldRect.Width() || newRect.Height() != oldRect.Height());
    bool changed = moved || sized;

    if (!(flags & SWP_NOZORDER)) {
        const HWND after = wp.hwndInsertAfter;
        if (m.Table.IsTopLevel(*w)) {
            if (after == HWND_TOPMOST)
                w->ExStyle |= WS_EX_TOPMOST;
            else if (after == HWND_NOTOPMOST)
                w->ExStyle &= ~WS_EX_TOPMOST;
        }
        TWindow* p = m.Find(w->Parent);
        // A copy, since LinkAtZ works on the live list. Comparing the two afterwards keeps a
        // request for the place the window already has from counting as a change.
        const std::vector<HWND> before = p ? p->Children : std::vector<HWND>{};
        m.Table.LinkAtZ(*w, after);
        if (p && p->Children != before) changed = true;
    }
    // The flags outrank any numbers the handler wrote: SWP_NOMOVE keeps the old corner and
    // SWP_NOSIZE the old size.
    w->Rect = (flags & SWP_NOMOVE) ? CoordRect(oldRect.Left, oldRect.Top, wp.cx, wp.cy) : newRect;
    if (flags & SWP_NOSIZE) w->Rect = CoordRect(w->Rect.Left, w->Rect.Top, oldRect.Width(), oldRect.Height());
    // Drawing during WM_NCCALCSIZE already sees the new place.
    if (!(w->Rect == oldRect)) m.Table.Touch();

    LRESULT calcResult = 0;
    // A plain move skips this step, because Client is relative to the window and stays valid.
    if (sized || (flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params;
        params.rgrc[0] = w->Rect;
        params.rgrc[1] = oldRect;
        // The message works in the parent's coordinates while Client is stored relative to the
        // window, hence the shift here and the reverse one on the answer. For a window at Left
        // 100, an answered left edge of 104 is stored as 4.
        params.rgrc[2] = OffsetRectBy(oldClient, oldRect.Left, oldRect.Top);
        params.lppos = &wp;
        calcResult = SendMessageA(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if ((w = m.Find(hwnd)) == nullptr) return FALSE;
        TRect c = ClampRect(params.rgrc[0]);  // a handler may answer any rectangle
        // An inverted answer collapses to an empty client area instead of a negative size.
        c.Right = std::max(c.Right, c.Left);
        c.Bottom = std::max(c.Bottom, c.Top);
        w->Client = OffsetRectBy(c, -w->Rect.Left, -w->Rect.Top);
        if (!(w->Client == oldClient)) changed = true;
        if (flags & SWP_FRAMECHANGED) changed = true;
    }
    if (flags & SWP_SHOWWINDOW) {
        w->Style |= WS_VISIBLE;
        changed = true;
    }
    if (flags & SWP_HIDEWINDOW) {
        w->Style &= ~WS_VISIBLE;
        changed = true;
    }
    // The earlier Touch covered only the rectangle; the client area, z-order and visibility are
    // settled by now.
    if (changed) m.Table.Touch();

    const bool nowVisible = m.Table.Visible(hwnd);
    const TRectSet newCover = m.CoverRegion(hwnd);
    const TPoint newOrigin = m.WindowOrigin(hwnd);

    // What the window no longer covers shows the windows beneath. A hide repaints them even with
    // SWP_NOREDRAW, since nothing else would ever bring those pixels back.
    if (wasVisible && (!(flags & SWP_NOREDRAW) || (flags & SWP_HIDEWINDOW))) {
        // Old cover minus new cover: a window spanning 0 to 100 that moves right by 30 uncovers 0
        // to 30. After a hide the new cover is empty, so the whole old cover is repainted.
        TRectSet uncovered = oldCover;
        uncovered.Subtract(newCover);
        if (!uncovered.IsEmpty()) m.InvalidateScreenArea(uncovered, hwnd);
    }
    if (nowVisible && !(flags & SWP_NOREDRAW)) {
        const bool shownNow = !wasVisible;
        const bool movedOnScreen = !(newOrigin == oldOrigin);
        const UINT cs = w->Class->Style;
        // WVR_REDRAW is compared as a full mask, so an answer with just part of its bits does not
        // force a repaint. The class styles count only for the dimension that really changed.
        const bool redrawAll = shownNow || movedOnScreen || (calcResult & WVR_REDRAW) == WVR_REDRAW ||
                               (sized && (cs & CS_HREDRAW) && newRect.Width() != oldRect.Width()) ||
                               (sized && (cs & CS_VREDRAW) && newRect.Height() != oldRect.Height());
        if (redrawAll) {
            // No pixels are carried along: the window and its children paint afresh.
            m.InvalidateWholeTree(hwnd);
        } else {
            if (sized || (flags & SWP_FRAMECHANGED)) {
                TRectSet area(TRect{0, 0, w->Rect.Width(), w->Rect.Height()});
                // The window stayed in place, so the frame and the newly gained client area are
                // enough: a client growing from 80 to 100 wide adds the strip from 80 to 100.
                area.Subtract(w->Client);
                if (sized) {
                    TRectSet grown(w->Client);
                    grown.Subtract(IntersectRects(oldClient, w->Client));
                    area.Union(grown);
                    // If the client corner shifted within the window, the old client pixels no
                    // longer line up, so all of it is painted.
                    if (!(oldClient.Left == w->Client.Left && oldClient.Top == w->Client.Top)) area.Union(w->Client);
                }
                m.AddUpdate(*w, area, true, true);
                w->NcWhole = true;
            }
            // Parts that a z-order change brought into view.
            TRectSet exposed = newCover;
            exposed.Subtract(oldCover);
            if (!exposed.IsEmpty()) m.InvalidateScreenArea(exposed, nullptr);
        }
    }

    if (flags & SWP_HIDEWINDOW) {
        if (m.Activation.Active == hwnd) m.ActivateNextAfter(hwnd);
        // Capture may be held by a child, which disappears along with the hidden window.
        if (m.Activation.Capture && m.Table.IsDescendant(hwnd, m.Activation.Capture)) ReleaseCapture();
    }

    if ((w = m.Find(hwnd)) == nullptr) return TRUE;
    // The notification reports the geometry actually kept, after clamping, not the one requested.
    wp.x = w->Rect.Left;
    wp.y = w->Rect.Top;
    wp.cx = w->Rect.Width();
    wp.cy = w->Rect.Height();
    wp.flags = flags;
    if (w->Client.Width() == oldClient.Width() && w->Client.Height() == oldClient.Height())
        wp.flags |= SWP_NOCLIENTSIZE;
    // Compares the client corner in the parent's coordinates, where a move and a frame change can
    // cancel out: 100 + 4 and 98 + 6 are the same place.
    if (w->Rect.Left + w->Client.Left == oldRect.Left + oldClient.Left &&
        w->Rect.Top + w->Client.Top == oldRect.Top + oldClient.Top)
        wp.flags |= SWP_NOCLIENTMOVE;
    if (!changed && !(flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)))
        wp.flags |= SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE;
    SendMessageA(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));

    if ((w = m.Find(hwnd)) == nullptr) return TRUE;
    // Activation comes last, after the window has heard of its new geometry. Without
    // SWP_NOACTIVATE even a plain resize activates an enabled, visible top-level window.
    if (!(flags & SWP_NOACTIVATE) && m.Table.IsTopLevel(*w) && !(w->Style & WS_CHILD) && (w->Style & WS_VISIBLE) &&
        !(w->Style & WS_DISABLED) && m.Activation.Active != hwnd)
        m.ActivateWindow(hwnd, WA_ACTIVE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The result tells whether the window was visible before the call, not whether the call worked, so
// a successful first show returns FALSE.
BOOL ShowWindow(HWND hwnd, int cmd)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w || hwnd == m.Table.Desktop) return FALSE;
    const bool wasVisible = (w->Style & WS_VISIBLE) != 0;
    if (cmd == SW_HIDE) {
        if (!wasVisible) return FALSE;
        SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    const bool noActivate = cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWMINNOACTIVE ||
                            cmd == SW_MINIMIZE || (w->Style & WS_CHILD);
    if (wasVisible) {
        // A window already visible is at most activated; it gets no WM_SHOWWINDOW and keeps its
        // geometry.
        if (!noActivate && m.Table.IsTopLevel(*w) && m.Activation.Active != hwnd) m.ActivateWindow(hwnd, WA_ACTIVE);
        return TRUE;
    }
    SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (!m.Find(hwnd)) return FALSE;
    // The null insertAfter acts as HWND_TOP, so an ordinary show also raises the window, while the
    // non-activating commands and child windows keep their z-order.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | (noActivate ? SWP_NOZORDER | SWP_NOACTIVATE : 0));
    return FALSE;
}

// SWP_NOACTIVATE is left out, so raising a top-level window can also activate it.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// ---------------------------------------------------------------------------------------------
// Rectangles and points

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    if (!rect || !WM().Find(hwnd)) return FALSE;
    *rect = WM().WindowRectOnScreen(hwnd);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    TWindow* w = WM().Find(hwnd);
    if (!rect || !w) return FALSE;
    *rect = {0, 0, w->Client.Width(), w->Client.Height()};
    return TRUE;
}

// Unlike GetClientRect, this keeps the client area's offset from the window's corner.
TRect ClientRectInWindow(HWND hwnd)
{
    TWindow* w = WM().Find(hwnd);
    return w ? w->Client : TRect{};
}

TPoint ClientOriginOnScreen(HWND hwnd) { return WM().ClientOrigin(hwnd); }
TPoint WindowOriginOnScreen(HWND hwnd) { return WM().WindowOrigin(hwnd); }

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
    if (!point || !WM().Find(hwnd)) return FALSE;
    // The origin is widened to 64 bits before it is negated, as the lowest LONG has no positive
    // counterpart.
    const TPoint o = WM().ClientOrigin(hwnd);
    *point = CoordOffset(*point, -std::int64_t{o.X}, -std::int64_t{o.Y});
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point)
{
    if (!point || !WM().Find(hwnd)) return FALSE;
    const TPoint o = WM().ClientOrigin(hwnd);
    *point = CoordOffset(*point, o.X, o.Y);
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    auto& m = WM();
    const TPoint a = (from && from != m.Table.Desktop) ? m.ClientOrigin(from) : TPoint{};
    const TPoint b = (to && to != m.Table.Desktop) ? m.ClientOrigin(to) : TPoint{};
    // With client origins (100, 50) and (30, 20), each point shifts by (70, 30). A null handle or
    // the desktop stands for screen coordinates.
    const LONG dx = a.X - b.X;
    const LONG dy = a.Y - b.Y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i] = CoordOffset(points[i], dx, dy);
    }
    // The result carries just the low 16 bits of each offset; the points themselves were shifted
    // by the full amount.
    return MAKELONG(static_cast<WORD>(static_cast<std::int16_t>(dx)), static_cast<WORD>(static_cast<std::int16_t>(dy)));
}

// ---------------------------------------------------------------------------------------------
// Hit testing

HWND TWindowManager::HitTestTree(HWND parent, TPoint pt, LRESULT& hit)
{
    TWindow* p = Find(parent);
    if (!p) return nullptr;
    // The hit-test messages run window code that may reorder or destroy children, so the loop uses
    // a copy and looks each handle up again.
    const std::vector<HWND> children = p->Children;
    for (HWND c : children) {
        TWindow* cw = Find(c);
        if (!cw || !(cw->Style & WS_VISIBLE) || !PtIn(WindowRectOnScreen(c), pt)) continue;
        if (cw->Style & WS_DISABLED) {
            // A disabled child hands the point to its parent, as WindowFromPoint does; the search
            // ends at a disabled top-level window, whose refusal (HTERROR) beeps.
            if (cw->Style & WS_CHILD) return nullptr;
            hit = HTERROR;
            return c;
        }
        if (PtIn(ClientRectOnScreen(c), pt)) {
            if (HWND deeper = HitTestTree(c, pt, hit)) return deeper;
        }
        // Handlers run by the deeper search may have destroyed c.
        if (!Find(c)) continue;
        hit = SendMessageA(c, WM_NCHITTEST, 0, PointToLParam(pt));
        // A transparent window passes the point on to the siblings below it.
        if (hit == HTTRANSPARENT) continue;
        return c;
    }
    return nullptr;
}

HWND WindowFromPoint(POINT screenPoint)
{
    LRESULT hit = HTNOWHERE;
    HWND h = WM().HitTestTree(WM().Table.Desktop, screenPoint, hit);
    return h ? h : WM().Table.Desktop;
}

// Looks at direct children only and sends no messages; hidden and disabled children count as well.
// A point inside the parent but on no child returns the parent.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint)
{
    auto& m = WM();
    TWindow* p = m.Find(parent);
    if (!p) return nullptr;
    if (!PtIn({0, 0, p->Client.Width(), p->Client.Height()}, clientPoint) && parent != m.Table.Desktop) return nullptr;
    for (HWND c : p->Children)
        if (TWindow* cw = m.Find(c); cw && PtIn(cw->Rect, clientPoint)) return c;
    return parent;
}

}  // namespace vantrel::win
