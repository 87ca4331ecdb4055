// Shapes and lines on a DC.
//   - helpers: normalised rectangles, the on/off runs of the pen styles
//   - TPenWriter: pen pixels through the mix mode, the style walked pixel by pixel
//   - RasterLine: Bresenham, walking only the steps that can reach the clip
//   - fills: the brush and the pen over rectangles and frame bands, StrokePath
//   - rectangles: FillRect, FrameRect, InvertRect, DrawFocusRect, PatBlt
//   - shapes: Rectangle, Ellipse
//   - lines: MoveToEx, LineTo, Polyline, PolylineTo; Polygon
//   - pixels: SetPixel, SetPixelV, GetPixel

#include <vantrel/platform/gdi/drawing.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include <vantrel/platform/gdi/brush_fill.h>
#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/object_table.h>
#include <vantrel/platform/gdi/pixel_fill.h>
#include <vantrel/platform/gdi/raster.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::gdi {

namespace {

TGdiObjectTable& Table() { return TGdiObjectTable::Instance(); }

win::TRect Normalized(const win::TRect& r)
{
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)};
}

// On/off run lengths of the cosmetic styles, in pixels.
constexpr int kDot[] = {3, 3};
constexpr int kDash[] = {18, 6};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
constexpr int kAlternate[] = {1, 1};

std::span<const int> StylePattern(UINT kind)
{
    switch (kind) {
    case PS_DOT: return kDot;
    case PS_DASH: return kDash;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    case PS_ALTERNATE: return kAlternate;
    default: return {};
    }
}

// Writes pen pixels through the DC's mix mode, walking the style pattern pixel by pixel.
class TPenWriter {
public:
    TPenWriter(TDeviceContext& dc, const TPenData& pen)
        : FSurface(dc.Surface()),
          FClip(dc.Clip()),
          FPen(PixelFromColorRef(pen.Color)),
          FBk(PixelFromColorRef(dc.BkColor())),
          FOpaque(dc.BkMode() == OPAQUE),
          FRop(dc.Rop2()),
          FWidth(std::clamp(pen.Width, 1, win::kMaxCoord)),
          FPattern(StylePattern(pen.StyleKind())),
          FNull(pen.StyleKind() == PS_NULL),
          FClipBounds(FClip.Bounds())
    {}

    bool IsNull() const { return FNull; }
    bool Styled() const { return !FPattern.empty(); }
    void RestartStyle() { FStyleIndex = 0, FStyleLeft = FPattern.empty() ? 0 : FPattern[0]; }

    // The surface pixels a dab centred on (x, y) covers along one axis: c - Reach() .. c +
    // Width() - 1 - Reach().
    int Width() const { return FWidth; }
    int Reach() const { return FWidth / 2; }
    const win::TRect& ClipBounds() const { return FClipBounds; }

    // Moves the style on by `steps` pixels without writing them, as that many Step calls would.
    void Skip(std::int64_t steps)
    {
        if (FPattern.empty() || steps <= 0) return;
        if (FStyleLeft == 0) RestartStyle();
        std::int64_t period = 0;
        for (const int run : FPattern) period += run;
        steps %= period;
        while (steps > 0) {
            const int take = static_cast<int>(std::min<std::int64_t>(steps, FStyleLeft));
            steps -= take;
            if ((FStyleLeft -= take) == 0) {
                FStyleIndex = (FStyleIndex + 1) % FPattern.size();
                FStyleLeft = FPattern[FStyleIndex];
            }
        }
    }

    // The next pixel along a line.
    void Step(int x, int y)
    {
        bool on = true;
        if (!FPattern.empty()) {
            if (FStyleLeft == 0) RestartStyle();
            on = FStyleIndex % 2 == 0;
            if (--FStyleLeft == 0) {
                FStyleIndex = (FStyleIndex + 1) % FPattern.size();
                FStyleLeft = FPattern[FStyleIndex];
            }
        }
        if (on)
            Dab(x, y, FPen);
        else if (FOpaque)
            Dab(x, y, FBk);
    }

    // A solid one-pixel pen along a row or a column, b left out as in RasterLine: the run is
    // written clip rectangle by clip rectangle instead of testing every pixel against the clip.
    // The rectangles are disjoint, so each pixel is mixed once, as the pixel walk would do.
    bool StraightRun(POINT a, POINT b)
    {
        if (FWidth > 1 || (a.X != b.X && a.Y != b.Y)) return false;
        if (!FPattern.empty()) return StyledStraightRun(a, b);
        win::TRect run;
        if (a.X == b.X)
            run = a.Y <= b.Y ? win::TRect{a.X, a.Y, a.X + 1, b.Y} : win::TRect{a.X, b.Y + 1, a.X + 1, a.Y + 1};
        else
            run = a.X <= b.X ? win::TRect{a.X, a.Y, b.X, a.Y + 1} : win::TRect{b.X + 1, a.Y, a.X + 1, a.Y + 1};
        for (const win::TRect& c : FClip.Rects()) {
            const win::TRect r = win::IntersectRects(c, run);
            for (LONG y = r.Top; y < r.Bottom; ++y) {
                TPixel* row = FSurface.Row(y);
                // The plain pen needs no mixing: the run is a fill.
                if (FRop == R2_COPYPEN) {
                    FillPixels(row + r.Left, static_cast<std::size_t>(r.Right - r.Left), FPen & kPixelMask);
                    continue;
                }
                for (LONG x = r.Left; x < r.Right; ++x) row[x] = ApplyRop2(FRop, FPen, row[x]);
            }
        }
        return true;
    }

    // A styled one-pixel pen along a row or a column, b left out: each pixel's place in the
    // style follows from its distance to a, so the run is written clip rectangle by clip
    // rectangle, and the style then moves on by the whole length as the pixel walk leaves it.
    bool StyledStraightRun(POINT a, POINT b)
    {
        const bool vertical = a.X == b.X;
        const std::int64_t length = vertical ? std::abs(std::int64_t{b.Y} - a.Y) : std::abs(std::int64_t{b.X} - a.X);
        if (length == 0) return true;
        if (FStyleLeft == 0) RestartStyle();
        int period = 0;
        std::array<bool, 64> on{};
        for (std::size_t i = 0; i < FPattern.size(); ++i)
            for (int j = 0; j < FPattern[i] && period < static_cast<int>(on.size()); ++j) on[period++] = i % 2 == 0;
        int phase = 0;  // of pixel a
        for (std::size_t i = 0; i < FStyleIndex; ++i) phase += FPattern[i];
        phase += FPattern[FStyleIndex] - FStyleLeft;
        const int dir = vertical ? (b.Y > a.Y ? 1 : -1) : (b.X > a.X ? 1 : -1);
        win::TRect run;
        if (vertical)
            run = dir > 0 ? win::TRect{a.X, a.Y, a.X + 1, b.Y} : win::TRect{a.X, b.Y + 1, a.X + 1, a.Y + 1};
        else
            run = dir > 0 ? win::TRect{a.X, a.Y, b.X, a.Y + 1} : win::TRect{b.X + 1, a.Y, a.X + 1, a.Y + 1};
        for (const win::TRect& c : FClip.Rects()) {
            const win::TRect r = win::IntersectRects(c, run);
            for (LONG y = r.Top; y < r.Bottom; ++y) {
                TPixel* row = FSurface.Row(y);
                for (LONG x = r.Left; x < r.Right; ++x) {
                    const std::int64_t k = vertical ? (std::int64_t{y} - a.Y) * dir : (std::int64_t{x} - a.X) * dir;
                    if (on[static_cast<std::size_t>((phase + k) % period)])
                        row[x] = ApplyRop2(FRop, FPen, row[x]);
                    else if (FOpaque)
                        row[x] = ApplyRop2(FRop, FBk, row[x]);
                }
            }
        }
        Skip(length);
        return true;
    }

    void Plot(int x, int y, TPixel value)
    {
        if (!FClip.Contains({x, y})) return;
        TPixel& d = FSurface.Row(y)[x];
        d = ApplyRop2(FRop, value, d);
    }

private:
    void Dab(int x, int y, TPixel value)
    {
        if (FWidth <= 1) {
            Plot(x, y, value);
            return;
        }
        // Only the part of the square inside the clip's bounds can change.
        const int x0 = x - FWidth / 2, y0 = y - FWidth / 2;
        const win::TRect square = win::IntersectRects({x0, y0, x0 + FWidth, y0 + FWidth}, FClipBounds);
        for (int yy = square.Top; yy < square.Bottom; ++yy)
            for (int xx = square.Left; xx < square.Right; ++xx) Plot(xx, yy, value);
    }

    TSurface& FSurface;
    const win::TRectSet& FClip;
    TPixel FPen;
    TPixel FBk;
    bool FOpaque;
    int FRop;
    int FWidth;
    std::span<const int> FPattern;
    bool FNull;
    win::TRect FClipBounds;
    std::size_t FStyleIndex = 0;
    int FStyleLeft = 0;
};

// Where a dab centred on c can reach [lo, hi) on one axis: centres cLo..cHi (a dab centred on c
// covers c - reach .. c - reach + width - 1).
struct TReach {
    std::int64_t Lo;
    std::int64_t Hi;
    bool Contains(std::int64_t c) const { return c >= Lo && c <= Hi; }
};

TReach ReachOf(const TPenWriter& w, LONG lo, LONG hi)
{
    return {std::int64_t{lo} + w.Reach() - w.Width() + 1, std::int64_t{hi} - 1 + w.Reach()};
}

// Bresenham from a to b in surface coordinates, b itself left out. The points lie in the
// coordinate range, so the error term fits in 32 bits. Only the steps whose dab can reach the
// clip's bounds are walked; the style moves on by the number of the others.
void RasterLine(TPenWriter& w, POINT a, POINT b)
{
    if (w.StraightRun(a, b)) return;
    const int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    // Every step moves the longer side's coordinate by one; the shorter side's follows it.
    const bool xMajor = dx >= -dy;
    const std::int64_t major = xMajor ? dx : -dy, minor = xMajor ? -dy : dx;
    if (major == 0) return;
    const TReach reachX = ReachOf(w, w.ClipBounds().Left, w.ClipBounds().Right);
    const TReach reachY = ReachOf(w, w.ClipBounds().Top, w.ClipBounds().Bottom);
    if (std::max(a.X, b.X) < reachX.Lo || std::min(a.X, b.X) > reachX.Hi || std::max(a.Y, b.Y) < reachY.Lo ||
        std::min(a.Y, b.Y) > reachY.Hi) {
        w.Skip(major);
        return;
    }
    // The steps whose longer-side coordinate lies within reach of the clip.
    const std::int64_t from = xMajor ? a.X : a.Y;
    const int dir = xMajor ? sx : sy;
    const TReach& reach = xMajor ? reachX : reachY;
    const std::int64_t first = std::clamp<std::int64_t>(dir > 0 ? reach.Lo - from : from - reach.Hi, 0, major);
    const std::int64_t last = std::clamp<std::int64_t>((dir > 0 ? reach.Hi - from : from - reach.Lo) + 1, first, major);
    // After k steps the shorter side has moved (2 * minor * k + major) / (2 * major) times, and
    // the error term is dx * (1 + steps in y) + dy * (1 + steps in x).
    const std::int64_t moved = (2 * minor * first + major) / (2 * major);
    const std::int64_t stepsX = xMajor ? first : moved, stepsY = xMajor ? moved : first;
    int x = static_cast<int>(a.X + sx * stepsX), y = static_cast<int>(a.Y + sy * stepsY);
    int err = static_cast<int>(dx * (1 + stepsY) + dy * (1 + stepsX));
    w.Skip(first);
    std::int64_t k = first;
    for (; k < last && (x != b.X || y != b.Y); ++k) {
        // The shorter side moves one way only: once it has passed the clip, nothing more shows.
        if (xMajor ? (sy > 0 ? y > reachY.Hi : y < reachY.Lo) : (sx > 0 ? x > reachX.Hi : x < reachX.Lo)) break;
        w.Step(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    w.Skip(major - k);
}

const TPenData& SelectedPen(TDeviceContext& dc)
{
    if (TPenData* p = Table().Pen(dc.Pen())) return *p;
    return *Table().Pen(Table().Stock(BLACK_PEN));
}

// Fills clipped surface pixels with the selected brush through the DC's mix mode.
void MixBrush(TDeviceContext& dc, const win::TRect& deviceRect)
{
    TBrushData* brush = Table().Brush(dc.Brush());
    if (!brush || brush->Log.lbStyle == BS_NULL) return;
    TSurface& s = dc.Surface();
    const int rop = dc.Rop2();
    for (const win::TRect& c : dc.Clip().Rects()) {
        const win::TRect r = win::IntersectRects(c, deviceRect);
        for (LONG y = r.Top; y < r.Bottom; ++y) {
            TPixel* row = s.Row(y);
            for (LONG x = r.Left; x < r.Right; ++x) {
                TPixel p;
                if (BrushPixelAt(*brush, dc, x, y, p)) row[x] = ApplyRop2(rop, p, row[x]);
            }
        }
    }
}

// Fills clipped surface pixels of a rectangle with the pen colour through the mix mode.
void MixPenRect(TDeviceContext& dc, const TPenData& pen, const win::TRect& deviceRect)
{
    TSurface& s = dc.Surface();
    const TPixel p = PixelFromColorRef(pen.Color);
    const int rop = dc.Rop2();
    for (const win::TRect& c : dc.Clip().Rects()) {
        const win::TRect r = win::IntersectRects(c, deviceRect);
        for (LONG y = r.Top; y < r.Bottom; ++y) {
            TPixel* row = s.Row(y);
            for (LONG x = r.Left; x < r.Right; ++x) row[x] = ApplyRop2(rop, p, row[x]);
        }
    }
}

void FillBand(TDeviceContext& dc, const TPenData& pen, const win::TRect& outer, const win::TRect& inner)
{
    win::TRectSet band(outer);
    band.Subtract(inner);
    for (const win::TRect& r : band.Rects()) MixPenRect(dc, pen, r);
}

void StrokePath(TDeviceContext& dc, const POINT* points, int count, bool close)
{
    const TPenData& pen = SelectedPen(dc);
    TPenWriter w(dc, pen);
    if (w.IsNull() || count < 2) return;
    w.RestartStyle();
    for (int i = 1; i < count; ++i) RasterLine(w, dc.ToDevice(points[i - 1]), dc.ToDevice(points[i]));
    if (close) RasterLine(w, dc.ToDevice(points[count - 1]), dc.ToDevice(points[0]));
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    TDeviceContext* s = ResolveDc(dc);
    TBrushData* b = ResolveFillBrush(brush);
    if (!s || !rect || !b) return 0;
    FillWithBrush(*s, s->ToDevice(*rect), b, PATCOPY);
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    TDeviceContext* s = ResolveDc(dc);
    TBrushData* b = ResolveFillBrush(brush);
    if (!s || !rect || !b) return 0;
    const win::TRect r = s->ToDevice(*rect);
    if (r.Right <= r.Left || r.Bottom <= r.Top) return 1;
    win::TRectSet frame(r);
    frame.Subtract(win::TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1});
    for (const win::TRect& piece : frame.Rects()) FillWithBrush(*s, piece, b, PATCOPY);
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !rect) return FALSE;
    FillWithBrush(*s, s->ToDevice(*rect), nullptr, DSTINVERT);
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !rect) return FALSE;
    const win::TRect r = s->ToDevice(*rect);
    if (r.Right <= r.Left || r.Bottom <= r.Top) return TRUE;
    TSurface& surface = s->Surface();
    const win::TRectSet& clip = s->Clip();
    // Every other pixel along the frame, counted from the top-left corner.
    auto invert = [&](int x, int y) {
        if (((x - r.Left) + (y - r.Top)) % 2 != 0 || !clip.Contains({x, y})) return;
        surface.Row(y)[x] ^= kPixelMask;
    };
    // Only the stretch of each side inside the clip's bounds is visited.
    const win::TRect bounds = clip.Bounds();
    for (int x = std::max(r.Left, bounds.Left); x < std::min(r.Right, bounds.Right); ++x) {
        invert(x, r.Top);
        if (r.Bottom - 1 > r.Top) invert(x, r.Bottom - 1);
    }
    for (int y = std::max(r.Top + 1, bounds.Top); y < std::min(r.Bottom - 1, bounds.Bottom); ++y) {
        invert(r.Left, y);
        if (r.Right - 1 > r.Left) invert(r.Right - 1, y);
    }
    return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || RopUsesSource(rop)) return FALSE;
    const win::TRect r = Normalized(s->ToDevice(win::TRect{x, y, win::CoordAdd(x, width), win::CoordAdd(y, height)}));
    FillWithBrush(*s, r, Table().Brush(s->Brush()), rop);
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return FALSE;
    const win::TRect r = Normalized(s->ToDevice(win::TRect{left, top, right, bottom}));
    if (r.Width() < 1 || r.Height() < 1) return TRUE;
    const TPenData& pen = SelectedPen(*s);
    const UINT kind = pen.StyleKind();
    if (kind == PS_NULL) {
        // Without an outline the figure is one pixel smaller, as the platform documents.
        MixBrush(*s, {r.Left, r.Top, r.Right - 1, r.Bottom - 1});
        return TRUE;
    }
    // r lies in the coordinate range; the pen's width may not, so the edges go through 64 bits.
    const std::int64_t w = pen.Width;
    win::TRect outer, inner;
    if (kind == PS_INSIDEFRAME) {
        outer = r;
        inner = {win::CoordAdd(r.Left, w), win::CoordAdd(r.Top, w), win::CoordSub(r.Right, w),
                 win::CoordSub(r.Bottom, w)};
    } else {
        const std::int64_t h = w / 2;
        outer = {win::CoordSub(r.Left, h), win::CoordSub(r.Top, h), win::ClampCoord(r.Right - 1 - h + w),
                 win::ClampCoord(r.Bottom - 1 - h + w)};
        inner = {win::ClampCoord(r.Left - h + w), win::ClampCoord(r.Top - h + w), win::ClampCoord(r.Right - 1 - h),
                 win::ClampCoord(r.Bottom - 1 - h)};
    }
    if (inner.Right > inner.Left && inner.Bottom > inner.Top) MixBrush(*s, inner);
    if (w == 1 && !StylePattern(kind).empty()) {
        const LONG lastX = win::CoordSub(right, 1), lastY = win::CoordSub(bottom, 1);
        const POINT corners[4] = {{left, top}, {lastX, top}, {lastX, lastY}, {left, lastY}};
        StrokePath(*s, corners, 4, true);
    } else {
        FillBand(*s, pen, outer, inner);
    }
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return FALSE;
    const win::TRect r = Normalized(s->ToDevice(win::TRect{left, top, right, bottom}));
    if (r.Width() < 1 || r.Height() < 1) return TRUE;
    const TPenData& pen = SelectedPen(*s);
    const double cx = (r.Left + r.Right) / 2.0, cy = (r.Top + r.Bottom) / 2.0;
    const double a = r.Width() / 2.0, b = r.Height() / 2.0;
    auto inside = [&](int x, int y) {
        const double nx = (x + 0.5 - cx) / a, ny = (y + 0.5 - cy) / b;
        return nx * nx + ny * ny <= 1.0;
    };
    TBrushData* brush = Table().Brush(s->Brush());
    TSurface& surface = s->Surface();
    const win::TRectSet& clip = s->Clip();
    const bool outline = pen.StyleKind() != PS_NULL;
    const TPixel penPixel = PixelFromColorRef(pen.Color);
    const int w = std::clamp(pen.Width, 1, win::kMaxCoord);
    // Only pixels inside the clip's bounds can change.
    const win::TRect visited = win::IntersectRects(r, clip.Bounds());
    for (int y = visited.Top; y < visited.Bottom; ++y) {
        for (int x = visited.Left; x < visited.Right; ++x) {
            if (!inside(x, y) || !clip.Contains({x, y})) continue;
            bool edge = false;
            for (int k = 1; k <= w && !edge; ++k)
                edge = !inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k);
            TPixel& d = surface.Row(y)[x];
            TPixel p;
            if (outline && edge)
                d = ApplyRop2(s->Rop2(), penPixel, d);
            else if (brush && BrushPixelAt(*brush, *s, x, y, p))
                d = ApplyRop2(s->Rop2(), p, d);
        }
    }
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* old)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return FALSE;
    if (old) *old = s->CurrentPosition();
    s->SetCurrentPosition({x, y});
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return FALSE;
    const POINT path[2] = {s->CurrentPosition(), {x, y}};
    StrokePath(*s, path, 2, false);
    s->SetCurrentPosition({x, y});
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !points || count < 2) return FALSE;
    StrokePath(*s, points, count, false);
    return TRUE;
}

BOOL PolylineTo(HDC dc, const POINT* points, DWORD count)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !points) return FALSE;
    std::vector<POINT> path{s->CurrentPosition()};
    path.insert(path.end(), points, points + count);
    StrokePath(*s, path.data(), static_cast<int>(path.size()), false);
    if (count > 0) s->SetCurrentPosition(points[count - 1]);
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !points || count < 2) return FALSE;
    // Alternate fill: a pixel centre is inside when a ray to its right crosses an odd count of edges.
    std::vector<POINT> dev(points, points + count);
    for (POINT& p : dev) p = s->ToDevice(p);
    LONG top = dev[0].Y, bottom = dev[0].Y;
    for (const POINT& p : dev) top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    TBrushData* brush = Table().Brush(s->Brush());
    if (brush && brush->Log.lbStyle != BS_NULL) {
        TSurface& surface = s->Surface();
        const win::TRectSet& clip = s->Clip();
        const win::TRect bounds = clip.Bounds();
        for (LONG y = std::max(top, bounds.Top); y < std::min(bottom, bounds.Bottom); ++y) {
            const double cy = y + 0.5;
            std::vector<double> xs;
            for (int i = 0; i < count; ++i) {
                const POINT a = dev[static_cast<std::size_t>(i)], b = dev[static_cast<std::size_t>((i + 1) % count)];
                if ((a.Y <= cy) == (b.Y <= cy)) continue;
                xs.push_back(a.X + (cy - a.Y) * (b.X - a.X) / static_cast<double>(b.Y - a.Y));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                const double from = std::max(std::ceil(xs[i] - 0.5), static_cast<double>(bounds.Left));
                const double to = std::min(xs[i + 1], static_cast<double>(bounds.Right));
                for (LONG x = static_cast<LONG>(from); x + 0.5 < to; ++x) {
                    TPixel p;
                    if (!clip.Contains({x, y}) || !BrushPixelAt(*brush, *s, x, y, p)) continue;
                    TPixel& d = surface.Row(y)[x];
                    d = ApplyRop2(s->Rop2(), p, d);
                }
            }
        }
    }
    StrokePath(*s, points, count, true);
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return CLR_INVALID;
    const POINT d = s->ToDevice(POINT{x, y});
    if (!s->Clip().Contains(d)) return CLR_INVALID;
    s->Surface().Set(d.X, d.Y, PixelFromColorRef(color));
    return color & 0x00FFFFFF;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) { return SetPixel(dc, x, y, color) != CLR_INVALID ? TRUE : FALSE; }

COLORREF GetPixel(HDC dc, int x, int y)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return CLR_INVALID;
    const POINT d = s->ToDevice(POINT{x, y});
    if (!s->Clip().Contains(d)) return CLR_INVALID;
    TPixel p = s->Surface().Get(d.X, d.Y);
    if (s->IsMemory())
        if (TBitmapData* b = Table().Bitmap(s->Bitmap()); b && b->BitsPixel == 1) p = MonoPixel(p);
    return ColorRefFromPixel(p);
}

}  // namespace vantrel::gdi
