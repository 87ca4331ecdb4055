#include <vantrel/platform/gdi/drawing.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include <vantrel/platform/gdi/brush_fill.h>
#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/object_table.h>
#include <vantrel/platform/gdi/raster.h>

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
          FWidth(pen.Width),
          FPattern(StylePattern(pen.StyleKind())),
          FNull(pen.StyleKind() == PS_NULL)
    {}

    bool IsNull() const { return FNull; }
    void RestartStyle() { FStyleIndex = 0, FStyleLeft = FPattern.empty() ? 0 : FPattern[0]; }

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
        if (!FPattern.empty() || FWidth > 1 || (a.X != b.X && a.Y != b.Y)) return false;
        win::TRect run;
        if (a.X == b.X)
            run = a.Y <= b.Y ? win::TRect{a.X, a.Y, a.X + 1, b.Y} : win::TRect{a.X, b.Y + 1, a.X + 1, a.Y + 1};
        else
            run = a.X <= b.X ? win::TRect{a.X, a.Y, b.X, a.Y + 1} : win::TRect{b.X + 1, a.Y, a.X + 1, a.Y + 1};
        for (const win::TRect& c : FClip.Rects()) {
            const win::TRect r = win::IntersectRects(c, run);
            for (LONG y = r.Top; y < r.Bottom; ++y) {
                TPixel* row = FSurface.Row(y);
                for (LONG x = r.Left; x < r.Right; ++x) row[x] = ApplyRop2(FRop, FPen, row[x]);
            }
        }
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
        const int x0 = x - FWidth / 2, y0 = y - FWidth / 2;
        for (int yy = y0; yy < y0 + FWidth; ++yy)
            for (int xx = x0; xx < x0 + FWidth; ++xx) Plot(xx, yy, value);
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
    std::size_t FStyleIndex = 0;
    int FStyleLeft = 0;
};

// Bresenham from a to b in surface coordinates, b itself left out.
void RasterLine(TPenWriter& w, POINT a, POINT b)
{
    if (w.StraightRun(a, b)) return;
    int x = a.X, y = a.Y;
    const int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    int err = dx + dy;
    while (x != b.X || y != b.Y) {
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
    for (int x = r.Left; x < r.Right; ++x) {
        invert(x, r.Top);
        if (r.Bottom - 1 > r.Top) invert(x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        invert(r.Left, y);
        if (r.Right - 1 > r.Left) invert(r.Right - 1, y);
    }
    return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || RopUsesSource(rop)) return FALSE;
    const win::TRect r = Normalized(s->ToDevice(win::TRect{x, y, x + width, y + height}));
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
    const int w = pen.Width;
    win::TRect outer, inner;
    if (kind == PS_INSIDEFRAME) {
        outer = r;
        inner = {r.Left + w, r.Top + w, r.Right - w, r.Bottom - w};
    } else {
        const int h = w / 2;
        outer = {r.Left - h, r.Top - h, r.Right - 1 - h + w, r.Bottom - 1 - h + w};
        inner = {r.Left - h + w, r.Top - h + w, r.Right - 1 - h, r.Bottom - 1 - h};
    }
    if (inner.Right > inner.Left && inner.Bottom > inner.Top) MixBrush(*s, inner);
    if (w == 1 && !StylePattern(kind).empty()) {
        const POINT corners[4] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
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
    const int w = std::max(1, pen.Width);
    for (int y = r.Top; y < r.Bottom; ++y) {
        for (int x = r.Left; x < r.Right; ++x) {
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
        for (LONG y = top; y < bottom; ++y) {
            const double cy = y + 0.5;
            std::vector<double> xs;
            for (int i = 0; i < count; ++i) {
                const POINT a = dev[static_cast<std::size_t>(i)], b = dev[static_cast<std::size_t>((i + 1) % count)];
                if ((a.Y <= cy) == (b.Y <= cy)) continue;
                xs.push_back(a.X + (cy - a.Y) * (b.X - a.X) / static_cast<double>(b.Y - a.Y));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                for (LONG x = static_cast<LONG>(std::ceil(xs[i] - 0.5)); x + 0.5 < xs[i + 1]; ++x) {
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
