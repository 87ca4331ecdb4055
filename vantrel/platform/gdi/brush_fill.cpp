#include <vantrel/platform/gdi/brush_fill.h>

#include <algorithm>
#include <cstdint>

#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/raster.h>
#include <vantrel/platform/gdi/sys_colors.h>

namespace vantrel::gdi {

namespace {

// Pattern positions are taken in 64 bits: a pixel, the DC origin and the brush origin may each
// lie anywhere in the coordinate range.
int Mod(std::int64_t a, int m) { return static_cast<int>(((a % m) + m) % m); }

bool HatchBit(int hatch, std::int64_t x, std::int64_t y)
{
    const int px = Mod(x, 8), py = Mod(y, 8);
    switch (hatch) {
    case HS_HORIZONTAL: return py == 7;
    case HS_VERTICAL: return px == 7;
    case HS_FDIAGONAL: return px == py;
    case HS_BDIAGONAL: return px == 7 - py;
    case HS_CROSS: return px == 7 || py == 7;
    case HS_DIAGCROSS: return px == py || px == 7 - py;
    default: return false;
    }
}

}  // namespace

TBrushData* ResolveFillBrush(HBRUSH brush)
{
    TGdiObjectTable& table = TGdiObjectTable::Instance();
    const std::uintptr_t v = win::HandleValue(brush);
    if (v >= 1 && v <= static_cast<std::uintptr_t>(SYS_COLOR_COUNT))
        return table.Brush(table.SysColorBrush(static_cast<int>(v - 1)));
    return table.Brush(brush);
}

bool BrushPixelAt(const TBrushData& brush, TDeviceContext& dc, int x, int y, TPixel& out)
{
    switch (brush.Log.lbStyle) {
    case BS_SOLID: out = PixelFromColorRef(brush.Log.lbColor); return true;
    case BS_HATCHED: {
        const POINT o = dc.DcOrigin();
        const POINT b = dc.Attributes().BrushOrg;
        if (HatchBit(static_cast<int>(brush.Log.lbHatch), std::int64_t{x} - o.X - b.X, std::int64_t{y} - o.Y - b.Y)) {
            out = PixelFromColorRef(brush.Log.lbColor);
            return true;
        }
        if (dc.BkMode() != OPAQUE) return false;
        out = PixelFromColorRef(dc.BkColor());
        return true;
    }
    case BS_PATTERN: {
        const TSurface& p = brush.Pattern;
        if (p.Width() == 0 || p.Height() == 0) return false;
        const POINT o = dc.DcOrigin();
        const POINT b = dc.Attributes().BrushOrg;
        const TPixel v =
            p.Get(Mod(std::int64_t{x} - o.X - b.X, p.Width()), Mod(std::int64_t{y} - o.Y - b.Y, p.Height()));
        if (brush.PatternMono) {
            // Set bits take the background colour, clear bits the text colour.
            out = PixelFromColorRef((v & 0x808080) ? dc.BkColor() : dc.TextColor());
        } else {
            out = v;
        }
        return true;
    }
    default: return false;
    }
}

void FillWithBrush(TDeviceContext& dc, const win::TRect& deviceRect, const TBrushData* brush, DWORD rop3)
{
    const bool usesPattern = RopUsesPattern(rop3);
    if (usesPattern && (!brush || brush->Log.lbStyle == BS_NULL)) return;
    TSurface& s = dc.Surface();
    const bool solid = !usesPattern || brush->Log.lbStyle == BS_SOLID;
    const TPixel solidPixel = usesPattern && brush->Log.lbStyle == BS_SOLID ? PixelFromColorRef(brush->Log.lbColor) : 0;
    for (const win::TRect& c : dc.Clip().Rects()) {
        const win::TRect r = win::IntersectRects(c, deviceRect);
        for (LONG y = r.Top; y < r.Bottom; ++y) {
            TPixel* row = s.Row(y);
            if (solid && rop3 == PATCOPY) {
                std::fill(row + r.Left, row + r.Right, solidPixel);
                continue;
            }
            for (LONG x = r.Left; x < r.Right; ++x) {
                TPixel pat = solidPixel;
                if (!solid && !BrushPixelAt(*brush, dc, x, y, pat)) continue;
                row[x] = ApplyRop3(rop3, pat, 0, row[x]);
            }
        }
    }
}

}  // namespace vantrel::gdi
