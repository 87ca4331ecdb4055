// Update regions and visible regions.
//
// Update regions are kept per window in window coordinates, frame included; the part outside the
// client rectangle is the frame's share and is answered with WM_NCPAINT. Invalidating a hidden
// window does nothing: showing it invalidates it whole anyway.
//
// Children and parent invalidation: RDW_ALLCHILDREN always includes the children, RDW_NOCHILDREN
// never does; with neither, the children are included unless the window has WS_CLIPCHILDREN
// (InvalidateRect is RedrawWindow with neither flag).
//
// An update region is a list of rectangles: rows invalidated one by one paint as themselves,
// not as the box around them. Touching rectangles are joined as they come, and a region grown
// past MaxUpdateRects falls back to its bounding box.
//
// Index: region bookkeeping, WM_NCPAINT, paint search, InvalidateRect ... RedrawWindow, visible
// regions, BeginPaintRegion, default painter.

#include <algorithm>

#include <vantrel/platform/win/default_painter.h>
#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

namespace {
TDefaultPainter* GPainter = nullptr;
}

void SetDefaultPainter(TDefaultPainter* painter) { GPainter = painter; }
TDefaultPainter* DefaultPainter() { return GPainter; }

void TWindowManager::AddUpdate(TWindow& w, const TRectSet& windowArea, bool erase, bool frame)
{
    TRectSet a = windowArea;
    a.Intersect(frame ? TRect{0, 0, w.Rect.Width(), w.Rect.Height()} : w.Client);
    if (a.IsEmpty()) return;
    w.Update.Union(a);
    LimitUpdate(w);
    if (erase) w.Erase = true;
}

void TWindowManager::LimitUpdate(TWindow& w)
{
    // Rows invalidated one by one stack up: joined, they paint as one rectangle. Past the limit
    // the client part becomes its bounding box and the frame part the frame around that box, so
    // an update never costs more to keep than it saves in painting.
    w.Update.Coalesce();
    if (w.Update.Rects().size() <= MaxUpdateRects) return;
    TRectSet client = w.Update;
    client.Intersect(w.Client);
    TRectSet frame = w.Update;
    frame.Subtract(w.Client);
    client.LimitTo(MaxUpdateRects / 2);
    if (frame.Rects().size() > MaxUpdateRects / 2) {
        frame = TRectSet(frame.Bounds());
        frame.Subtract(w.Client);
    }
    w.Update = std::move(client);
    w.Update.Union(frame);
}

bool TWindowManager::NcPending(const TWindow& w) const
{
    if (w.NcWhole) return true;
    // Something of the update region lies outside the client area when one of its pieces (none
    // empty) does. Asked of every window each time the queue looks for one to paint, so without a
    // copy of the region.
    const TRect& c = w.Client;
    return std::any_of(w.Update.Rects().begin(), w.Update.Rects().end(), [&c](const TRect& r) {
        return r.Left < c.Left || r.Top < c.Top || r.Right > c.Right || r.Bottom > c.Bottom;
    });
}

bool TWindowManager::ClientPending(const TWindow& w) const { return w.InternalPaint || w.Update.Intersects(w.Client); }

void TWindowManager::SendNcPaint(HWND hwnd)
{
    TWindow* w = Find(hwnd);
    if (!w) return;
    TRectSet nc = w->Update;
    nc.Subtract(w->Client);
    const bool whole = w->NcWhole;
    // The frame counts as painted from here on, whatever the handler does.
    w->NcWhole = false;
    w->Update.Intersect(w->Client);
    if (!w->Update.Intersects(w->Client)) w->Erase = w->Erase && w->InternalPaint;
    TDefaultPainter* painter = DefaultPainter();
    if (whole || !painter) {
        SendMessageA(hwnd, WM_NCPAINT, 1, 0);
        return;
    }
    const TPoint o = WindowOrigin(hwnd);
    nc.Offset(o.X, o.Y);
    HRGN rgn = painter->CreateRegionHandle(nc);
    SendMessageA(hwnd, WM_NCPAINT, reinterpret_cast<WPARAM>(rgn), 0);
    if (DefaultPainter() == painter) painter->DeleteRegionHandle(rgn);
}

namespace {

HWND SearchPaint(TWindowManager& m, HWND hwnd, HWND filter, bool inFilter)
{
    TWindow* w = m.Find(hwnd);
    if (!w || !(w->Style & WS_VISIBLE)) return nullptr;
    inFilter = inFilter || hwnd == filter;
    if (inFilter && (m.NcPending(*w) || m.ClientPending(*w))) return hwnd;
    for (HWND c : w->Children)
        if (HWND r = SearchPaint(m, c, filter, inFilter)) return r;
    return nullptr;
}

}  // namespace

HWND TWindowManager::FindPaintWindow(HWND filter)
{
    // Parents come before their children; a frame-only update is answered here with WM_NCPAINT
    // and produces no WM_PAINT.
    for (int guard = 0; guard < 100000; ++guard) {
        HWND h = SearchPaint(*this, Table.Desktop, filter, filter == nullptr);
        if (!h) return nullptr;
        TWindow* w = Find(h);
        if (NcPending(*w)) {
            SendNcPaint(h);
            continue;
        }
        return h;
    }
    return nullptr;
}

void TWindowManager::PaintNow(HWND hwnd, bool children)
{
    TWindow* w = Find(hwnd);
    if (!w || !Table.Visible(hwnd)) return;
    if (NcPending(*w)) SendNcPaint(hwnd);
    if ((w = Find(hwnd)) != nullptr && ClientPending(*w)) SendMessageA(hwnd, WM_PAINT, 0, 0);
    if (!children || (w = Find(hwnd)) == nullptr) return;
    const std::vector<HWND> kids = w->Children;
    for (HWND c : kids) PaintNow(c, true);
}

namespace {
bool VisibleRegion(TWindowManager& m, HWND hwnd, bool clientOnly, const TRectSet* within, TRectSet& out);
}  // namespace

void TWindowManager::InvalidateScreenArea(const TRectSet& screenArea, HWND excludeSubtree)
{
    // Every window showing part of the area gets that part, in its own coordinates. What a
    // window and its children show lies inside the window's rectangle: a window that misses the
    // area is passed over with its whole subtree, and no visible region (which costs a walk over
    // the siblings) is worked out for it.
    std::vector<HWND> all;
    std::vector<HWND> stack{Table.Desktop};
    while (!stack.empty()) {
        const HWND h = stack.back();
        stack.pop_back();
        TWindow* w = Find(h);
        if (!w || !(w->Style & WS_VISIBLE)) continue;
        if (excludeSubtree && h == excludeSubtree) continue;
        if (!screenArea.Intersects(WindowRectOnScreen(h))) continue;
        all.push_back(h);
        for (HWND c : w->Children) stack.push_back(c);
    }
    for (HWND h : all) {
        TRectSet vis;
        if (!VisibleRegion(*this, h, false, &screenArea, vis)) continue;
        if (vis.IsEmpty()) continue;
        const TPoint o = WindowOrigin(h);
        vis.Offset(-o.X, -o.Y);
        TWindow* w = Find(h);
        AddUpdate(*w, vis, true, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Invalidation

namespace {

void RedrawArea(TWindowManager& m, HWND hwnd, const TRectSet* clientArea, UINT flags)
{
    TWindow* w = m.Find(hwnd);
    if (!w) return;
    const TRect whole{0, 0, w->Rect.Width(), w->Rect.Height()};
    TRectSet area;
    if (clientArea) {
        area = *clientArea;
        area.Offset(w->Client.Left, w->Client.Top);
    } else {
        area.Union((flags & RDW_FRAME) ? whole : w->Client);
    }
    if ((flags & RDW_INVALIDATE) && m.Table.Visible(hwnd)) {
        m.AddUpdate(*w, area, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0);
        if ((flags & RDW_FRAME) && !clientArea) w->NcWhole = true;
        if (flags & RDW_INTERNALPAINT) w->InternalPaint = true;
    } else if (flags & RDW_VALIDATE) {
        TRectSet v = area;
        if (flags & RDW_NOFRAME)
            v.Intersect(w->Client);
        else if (!clientArea)
            v.Union(whole);
        w->Update.Subtract(v);
        if (!(flags & RDW_NOFRAME) && !clientArea) w->NcWhole = false;
        if (flags & RDW_NOERASE) w->Erase = false;
        if (flags & RDW_NOINTERNALPAINT) w->InternalPaint = false;
        if (!w->Update.Intersects(w->Client)) w->Erase = false;
    }
    const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->Style & WS_CLIPCHILDREN));
    if (!children) return;
    const std::vector<HWND> kids = w->Children;
    const TRect inParentClient = IntersectRects(w->Client, whole);
    for (HWND c : kids) {
        TWindow* cw = m.Find(c);
        if (!cw) continue;
        // The parent's area, in the child's client coordinates.
        TRectSet a = area;
        a.Intersect(inParentClient);
        a.Offset(-w->Client.Left - cw->Rect.Left - cw->Client.Left, -w->Client.Top - cw->Rect.Top - cw->Client.Top);
        a.Intersect(OffsetRectBy(TRect{0, 0, cw->Rect.Width(), cw->Rect.Height()}, -cw->Client.Left, -cw->Client.Top));
        if (a.IsEmpty()) continue;
        RedrawArea(m, c, &a, flags);
    }
}

bool ResolveRegion(HRGN region, TRectSet& out)
{
    TDefaultPainter* p = DefaultPainter();
    return p && p->ResolveRegionHandle(region, out);
}

}  // namespace

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags)
{
    auto& m = WM();
    if (!hwnd) hwnd = m.Table.Desktop;
    if (!m.Find(hwnd)) return FALSE;
    if (region) {
        TRectSet r;
        if (!ResolveRegion(region, r)) return FALSE;
        RedrawArea(m, hwnd, &r, flags);
    } else if (rect) {
        TRectSet r(*rect);
        RedrawArea(m, hwnd, &r, flags);
    } else {
        RedrawArea(m, hwnd, nullptr, flags);
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        TWindow* w = m.Find(hwnd);
        if (!w) return TRUE;
        const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->Style & WS_CLIPCHILDREN));
        if (flags & RDW_UPDATENOW) {
            m.PaintNow(hwnd, children);
        } else if (m.Table.Visible(hwnd) && m.NcPending(*w)) {
            m.SendNcPaint(hwnd);
        }
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    if (!hwnd) return RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    if (!WM().Find(hwnd)) return FALSE;
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOCHILDREN);
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    if (!region) return InvalidateRect(hwnd, nullptr, erase);
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRgn(HWND hwnd, HRGN region)
{
    if (!region) return ValidateRect(hwnd, nullptr);
    return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOFRAME | RDW_NOCHILDREN);
}

bool GetUpdateRegion(HWND hwnd, TRectSet& out)
{
    out.Clear();
    TWindow* w = WM().Find(hwnd);
    if (!w) return false;
    out = w->Update;
    out.Intersect(w->Client);
    out.Offset(-w->Client.Left, -w->Client.Top);
    return !out.IsEmpty();
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL)
{
    TRectSet r;
    const bool any = GetUpdateRegion(hwnd, r);
    if (rect) *rect = r.Bounds();
    return any ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd)
{
    if (!WM().Find(hwnd)) return FALSE;
    WM().PaintNow(hwnd, false);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Visible regions

namespace {

// The visible region of hwnd, limited to Within when one is given. Limited before the children
// are cut out of it, the set stays small even when the window has many children.
bool VisibleRegion(TWindowManager& m, HWND hwnd, bool clientOnly, const TRectSet* within, TRectSet& out)
{
    out.Clear();
    TWindow* w = m.Find(hwnd);
    if (!w) return false;
    out = m.CoverRegion(hwnd);
    if (within != nullptr) out.Intersect(*within);
    if (out.IsEmpty()) return true;
    if (clientOnly) out.Intersect(m.ClientRectOnScreen(hwnd));
    if (w->Style & WS_CLIPCHILDREN) {
        const TPoint origin = m.ChildrenOrigin(*w);
        for (HWND c : w->Children) {
            TWindow* cw = m.Find(c);
            if (cw && (cw->Style & WS_VISIBLE)) out.Subtract(TWindowManager::ChildRectOnScreen(*cw, origin));
        }
    }
    return true;
}

}  // namespace

bool GetVisibleRegion(HWND hwnd, bool clientOnly, TRectSet& out)
{
    return VisibleRegion(WM(), hwnd, clientOnly, nullptr, out);
}

bool BeginPaintRegion(HWND hwnd, TRectSet& updateInScreen, bool& erase)
{
    auto& m = WM();
    updateInScreen.Clear();
    erase = false;
    TWindow* w = m.Find(hwnd);
    if (!w) return false;
    if (m.Table.Visible(hwnd) && m.NcPending(*w)) {
        m.SendNcPaint(hwnd);
        if ((w = m.Find(hwnd)) == nullptr) return false;
    }
    TRectSet client = w->Update;
    client.Intersect(w->Client);
    w->Update.Subtract(client);
    erase = w->Erase;
    w->Erase = false;
    w->InternalPaint = false;
    const TPoint o = m.WindowOrigin(hwnd);
    client.Offset(o.X, o.Y);
    updateInScreen = client;
    return true;
}

std::uint64_t VisibleRegionsVersion() { return WM().Table.Version; }

}  // namespace vantrel::win
