/*
 * Edits and queries the program clip, the rectangle set a program selects into a device context on
 * top of the window's own clipping. The setters resolve the DC, combine a copy of the current set
 * with a region or a logical rectangle, store it and drop the cached effective clip. The queries
 * read TDeviceContext::Clip(), which rebuilds that cache on demand, except GetClipRgn, which reads
 * the program clip alone. The setters return the type of the effective clip, so a window that is
 * covered or empty affects their result.
 */
#include <vantrel/platform/gdi/clipping.h>

#include <algorithm>

#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/object_table.h>
#include <vantrel/platform/gdi/regions.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::gdi {

namespace {

TGdiObjectTable& Table() { return TGdiObjectTable::Instance(); }

// Stands for "no program clip" when an operation needs a starting set: the whole coordinate range.
const win::TRect kEverything{win::kMinCoord, win::kMinCoord, win::kMaxCoord, win::kMaxCoord};

// Logical rectangle to the DC's device units (no DC origin), clamped to the coordinate range.
win::TRect LogicalToDcDevice(const TDeviceContext& dc, int left, int top, int right, int bottom)
{
    // The DC origin is left out because ClipRgn is stored relative to it. Corners may come in
    // either order: with viewport origin 0 and window origin 5, left 50 and right 10 become 5..45.
    const TDcAttributes& a = dc.Attributes();
    const std::int64_t dx = std::int64_t{a.ViewportOrg.X} - a.WindowOrg.X;
    const std::int64_t dy = std::int64_t{a.ViewportOrg.Y} - a.WindowOrg.Y;
    return win::CoordOffset(
        {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)}, dx, dy);
}

int ClipType(TDeviceContext& dc) { return RegionType(dc.Clip()); }

// The flag, the set and the cache must change together; without the invalidation Clip() would go
// on returning the old pixels.
void SetProgramClip(TDeviceContext& dc, win::TRectSet set)
{
    dc.Attributes().HasClip = true;
    dc.Attributes().ClipRgn = std::move(set);
    dc.InvalidateClip();
}

win::TRectSet CurrentProgramClip(const TDeviceContext& dc)
{
    return dc.Attributes().HasClip ? dc.Attributes().ClipRgn : win::TRectSet(kEverything);
}

}  // namespace

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

int ExtSelectClipRgn(HDC dc, HRGN region, int mode)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return ERROR;
    // A null region is accepted only with RGN_COPY, where it removes the program clip; the other
    // modes need an operand.
    if (!region) {
        if (mode != RGN_COPY) return ERROR;
        s->Attributes().HasClip = false;
        s->Attributes().ClipRgn.Clear();
        s->InvalidateClip();
        return ClipType(*s);
    }
    TRegionData* r = Table().Region(region);
    if (!r) return ERROR;
    // Works on a copy, so an unknown mode returns below with the DC unchanged.
    win::TRectSet clip = CurrentProgramClip(*s);
    switch (mode) {
    case RGN_COPY: clip = r->Set; break;
    case RGN_AND: clip.Intersect(r->Set); break;
    case RGN_OR:
        if (!s->Attributes().HasClip) return ClipType(*s);  // already everything
        clip.Union(r->Set);
        break;
    case RGN_XOR: clip.Xor(r->Set); break;
    case RGN_DIFF: clip.Subtract(r->Set); break;
    default: return ERROR;
    }
    SetProgramClip(*s, std::move(clip));
    return ClipType(*s);
}

int OffsetClipRgn(HDC dc, int dx, int dy)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return ERROR;
    // With no program clip there is nothing to shift: everything stays everything.
    if (s->Attributes().HasClip) {
        OffsetRegionSet(s->Attributes().ClipRgn, dx, dy);
        s->InvalidateClip();
    }
    return ClipType(*s);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return ERROR;
    win::TRectSet clip = CurrentProgramClip(*s);
    clip.Subtract(LogicalToDcDevice(*s, left, top, right, bottom));
    SetProgramClip(*s, std::move(clip));
    return ClipType(*s);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return ERROR;
    win::TRectSet clip = CurrentProgramClip(*s);
    clip.Intersect(LogicalToDcDevice(*s, left, top, right, bottom));
    SetProgramClip(*s, std::move(clip));
    return ClipType(*s);
}

int GetClipBox(HDC dc, RECT* rect)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !rect) return ERROR;
    // Holds the effective clip, so the box also reflects the window and paint regions, not just
    // the program's set.
    const win::TRectSet& clip = s->Clip();
    *rect = clip.IsEmpty() ? RECT{} : s->ToLogical(clip.Bounds());
    return RegionType(clip);
}

int GetClipRgn(HDC dc, HRGN region)
{
    TDeviceContext* s = ResolveDc(dc);
    TRegionData* r = Table().Region(region);
    if (!s || !r) return -1;
    // The caller's region is left untouched when no program clip is selected.
    if (!s->Attributes().HasClip) return 0;
    r->Set = s->Attributes().ClipRgn;
    return 1;
}

BOOL PtVisible(HDC dc, int x, int y)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return FALSE;
    return s->Clip().Contains(s->ToDevice(POINT{x, y})) ? TRUE : FALSE;
}

BOOL RectVisible(HDC dc, const RECT* rect)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !rect) return FALSE;
    return s->Clip().Intersects(s->ToDevice(*rect)) ? TRUE : FALSE;
}

bool ClipPixels(HDC dc, win::TRectSet& outLogical)
{
    outLogical.Clear();
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return false;
    // Clip() is in surface pixels, so each rectangle is mapped back before it is collected.
    for (const win::TRect& r : s->Clip().Rects()) outLogical.Union(s->ToLogical(r));
    return true;
}

}  // namespace vantrel::gdi
