/*
 * Keeps regions as rectangle sets in the shared object table and implements their creation, set
 * algebra, hit tests and painting. Calls given a region handle look it up first and report failure
 * when it is unknown, then work on the set stored in that entry. Rectangles from callers go
 * through Normalized and moves go through OffsetRegionSet, so both stay in the coordinate range.
 * The painting calls shift a copy of the set by the DC's origin and hand its rectangles to
 * FillWithBrush. Calls that answer with a region type get it from RegionType once the set is
 * final.
 */
#include <vantrel/platform/gdi/regions.h>

#include <algorithm>

#include <vantrel/platform/gdi/brush_fill.h>
#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/object_table.h>
#include <vantrel/platform/gdi/window_access.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::gdi {

namespace {

TGdiObjectTable& Table() { return TGdiObjectTable::Instance(); }

// Region rectangles stay inside the coordinate range, so their widths, areas and offsets
// never overflow.
win::TRect Normalized(int left, int top, int right, int bottom)
{
    // Edges may come in either order: (10, 5, 2, 1) is sorted to (2, 1, 10, 5) before clamping.
    // Equal edges enclose no pixels.
    return win::ClampRect({std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
}

// Region pixels (DC device units) to surface pixels.
win::TRectSet ToSurface(TDeviceContext& dc, const win::TRectSet& set)
{
    // Works on a copy, so the region object keeps its own coordinates and can be drawn again
    // through a DC with another origin.
    win::TRectSet r = set;
    const POINT o = dc.DcOrigin();
    OffsetRegionSet(r, o.X, o.Y);
    return r;
}

}  // namespace

void OffsetRegionSet(win::TRectSet& set, std::int64_t dx, std::int64_t dy)
{
    // An empty set has no meaningful bounds to test, and a zero shift would change nothing.
    if (set.IsEmpty() || (dx == 0 && dy == 0)) return;
    const win::TRect bounds = set.Bounds();
    const auto inRange = [](std::int64_t v) { return v >= win::kMinCoord && v <= win::kMaxCoord; };
    // The bounds enclose every piece, so testing their four moved edges is enough to know that no
    // piece needs clamping. The sums are 64-bit and cannot wrap for shifts that come from int
    // arguments.
    if (inRange(bounds.Left + dx) && inRange(bounds.Right + dx) && inRange(bounds.Top + dy) &&
        inRange(bounds.Bottom + dy)) {
        set.Offset(static_cast<LONG>(dx), static_cast<LONG>(dy));  // nothing reaches the limits
        return;
    }
    // Clamping is monotonic, so disjoint pieces stay disjoint; only emptied ones drop out.
    win::TRectSet moved;
    // Clamping can change the shape of pieces, so the set is rebuilt one rectangle at a time
    // instead of being shifted as a whole.
    for (const win::TRect& r : set.Rects()) moved.Union(win::CoordOffset(r, dx, dy));
    set = std::move(moved);
}

// A set is one rectangle exactly when it fills its bounding box, however many pieces it is stored
// in. Two 10x10 squares side by side have area 200 in a 20x10 box and are simple; with a gap of 10
// between them the box is 30x10, or 300, and the set is complex.
int RegionType(const win::TRectSet& set)
{
    if (set.IsEmpty()) return NULLREGION;
    // Widened before multiplying, because the product of two int sides can exceed 32 bits.
    return set.Area() == static_cast<long long>(set.Bounds().Width()) * set.Bounds().Height() ? SIMPLEREGION
                                                                                              : COMPLEXREGION;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return Table().Add(TObjectKind::okRegion, TRegionData{win::TRectSet(Normalized(left, top, right, bottom))});
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (!rect) return nullptr;
    return CreateRectRgn(rect->Left, rect->Top, rect->Right, rect->Bottom);
}

HRGN CreateRegionFromSet(const win::TRectSet& set) { return Table().Add(TObjectKind::okRegion, TRegionData{set}); }

bool RegionPixels(HRGN region, win::TRectSet& out)
{
    TRegionData* r = Table().Region(region);
    if (!r) return false;
    out = r->Set;
    return true;
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    TRegionData* r = Table().Region(region);
    if (!r) return FALSE;
    r->Set = win::TRectSet(Normalized(left, top, right, bottom));
    return TRUE;
}

// dest must already be a region; its old contents are replaced. It may be the same handle as
// either source.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode)
{
    TRegionData* d = Table().Region(dest);
    TRegionData* a = Table().Region(src1);
    if (!d || !a) return ERROR;
    // Handled before src2 is looked up, because a copy has no second operand and callers may pass
    // a null handle for it.
    if (mode == RGN_COPY) {
        d->Set = a->Set;
        return RegionType(d->Set);
    }
    TRegionData* b = Table().Region(src2);
    if (!b) return ERROR;
    // Built in a separate set, so dest stays intact on an unknown mode and b is still whole when
    // dest and src2 are the same region.
    win::TRectSet result = a->Set;
    switch (mode) {
    case RGN_AND: result.Intersect(b->Set); break;
    case RGN_OR: result.Union(b->Set); break;
    case RGN_XOR: result.Xor(b->Set); break;
    // The one mode besides copy where the order of the sources matters: src1 without the pixels of
    // src2.
    case RGN_DIFF: result.Subtract(b->Set); break;
    default: return ERROR;
    }
    d->Set = std::move(result);
    return RegionType(d->Set);
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    TRegionData* r = Table().Region(region);
    if (!r) return ERROR;
    OffsetRegionSet(r->Set, dx, dy);
    return RegionType(r->Set);
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    TRegionData* r = Table().Region(region);
    return r && r->Set.Contains({x, y}) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    TRegionData* r = Table().Region(region);
    if (!r || !rect) return FALSE;
    return r->Set.Intersects(Normalized(rect->Left, rect->Top, rect->Right, rect->Bottom)) ? TRUE : FALSE;
}

int GetRgnBox(HRGN region, RECT* box)
{
    TRegionData* r = Table().Region(region);
    if (!r || !box) return ERROR;
    *box = r->Set.Bounds();
    return RegionType(r->Set);
}

// Both handles are checked before anything is written, so on ERROR the region keeps its old
// contents.
int GetUpdateRgn(win::HWND hwnd, HRGN region, BOOL /*erase*/)
{
    TRegionData* r = Table().Region(region);
    if (!r || !wm::WindowExists(hwnd)) return ERROR;
    win::TRectSet update;
    wm::UpdateRegion(hwnd, update);
    r->Set = std::move(update);
    return RegionType(r->Set);
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    TRegionData* ra = Table().Region(a);
    TRegionData* rb = Table().Region(b);
    if (!ra || !rb) return ERROR;
    return ra->Set.SameAs(rb->Set) ? TRUE : FALSE;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush)
{
    TDeviceContext* s = ResolveDc(dc);
    TRegionData* r = Table().Region(region);
    TBrushData* b = ResolveFillBrush(brush);
    if (!s || !r || !b) return FALSE;
    // Naming the shifted set in the loop header keeps it alive while its rectangles are walked.
    for (const win::TRectSet pixels = ToSurface(*s, r->Set); const win::TRect& rect : pixels.Rects())
        FillWithBrush(*s, rect, b, PATCOPY);
    return TRUE;
}

BOOL PaintRgn(HDC dc, HRGN region)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return FALSE;
    // Uses the brush selected into the DC; FillRgn then checks the region and the brush.
    return FillRgn(dc, region, s->Brush());
}

BOOL InvertRgn(HDC dc, HRGN region)
{
    TDeviceContext* s = ResolveDc(dc);
    TRegionData* r = Table().Region(region);
    if (!s || !r) return FALSE;
    // DSTINVERT needs no brush, only the pixels already there. It relies on the set's pieces being
    // disjoint: a pixel covered twice would be flipped back.
    for (const win::TRectSet pixels = ToSurface(*s, r->Set); const win::TRect& rect : pixels.Rects())
        FillWithBrush(*s, rect, nullptr, DSTINVERT);
    return TRUE;
}

// A zero or negative thickness in either direction fails before anything is drawn.
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height)
{
    TDeviceContext* s = ResolveDc(dc);
    TRegionData* r = Table().Region(region);
    TBrushData* b = ResolveFillBrush(brush);
    if (!s || !r || !b || width <= 0 || height <= 0) return FALSE;
    // The frame is the region minus itself shrunk: pixels within width/height of the outside.
    win::TRectSet inner = r->Set;
    const std::int64_t w = width, h = height;
    const std::int64_t shifts[4][2] = {{w, 0}, {-w, 0}, {0, h}, {0, -h}};
    // A pixel survives all four intersections only if the pixels width to its left and right and
    // height above and below it are in the region too. For columns 0 to 10 and width 2, the shifts
    // give 2 to 12 and -2 to 8, so inner is 2 to 8 and the frame is 0 to 2 and 8 to 10.
    for (const auto& d : shifts) {
        win::TRectSet shifted = r->Set;
        OffsetRegionSet(shifted, d[0], d[1]);
        inner.Intersect(shifted);
    }
    win::TRectSet frame = r->Set;
    frame.Subtract(inner);
    for (const win::TRectSet pixels = ToSurface(*s, frame); const win::TRect& rect : pixels.Rects())
        FillWithBrush(*s, rect, b, PATCOPY);
    return TRUE;
}

}  // namespace vantrel::gdi
