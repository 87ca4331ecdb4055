#include <vantrel/platform/gdi/brush_fill.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/pixel_fill.h>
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

// Combines a row of pattern pixels (or one pixel for every place when `pattern` is null) with
// the destination by a raster operation that uses no source; `set`, when given, says which
// places the brush paints at all.
void CombineRow(TPixel* row, const std::uint8_t* set, TPixel single, std::size_t width, DWORD rop3,
                const TPixel* pattern = nullptr)
{
    auto at = [&](std::size_t i) { return pattern ? pattern[i] : single; };
    switch ((rop3 >> 16) & 0xFF) {
    case 0xF0:  // PATCOPY
        if (!set) {
            for (std::size_t i = 0; i < width; ++i) row[i] = at(i) & kPixelMask;
            return;
        }
        break;
    case 0x5A:  // PATINVERT
        if (!set) {
            for (std::size_t i = 0; i < width; ++i) row[i] = (at(i) ^ row[i]) & kPixelMask;
            return;
        }
        break;
    default: break;
    }
    for (std::size_t i = 0; i < width; ++i)
        if (!set || set[i]) row[i] = ApplyRop3(rop3, at(i), 0, row[i]);
}

// The brush pixels of surface row y from x on, `width` of them, and whether the brush paints each
// place; true when it paints every one. The pattern's phase is worked out once for the row.
bool BrushRow(const TBrushData& brush, TDeviceContext& dc, LONG x, LONG y, std::size_t width, TPixel* out,
              std::uint8_t* set)
{
    const POINT o = dc.DcOrigin();
    const POINT b = dc.Attributes().BrushOrg;
    const std::int64_t px = std::int64_t{x} - o.X - b.X;
    const std::int64_t py = std::int64_t{y} - o.Y - b.Y;
    if (brush.Log.lbStyle == BS_PATTERN) {
        const TSurface& p = brush.Pattern;
        if (p.Width() == 0 || p.Height() == 0) {
            std::fill_n(set, width, std::uint8_t{0});
            return false;
        }
        const TPixel* source = p.Row(Mod(py, p.Height()));
        const TPixel bk = PixelFromColorRef(dc.BkColor());
        const TPixel text = PixelFromColorRef(dc.TextColor());
        int column = Mod(px, p.Width());
        for (std::size_t i = 0; i < width; ++i) {
            const TPixel v = source[column];
            // Set bits of a monochrome pattern take the background colour, clear bits the text colour.
            out[i] = brush.PatternMono ? ((v & 0x808080) ? bk : text) : v;
            if (++column == p.Width()) column = 0;
        }
        return true;
    }
    bool whole = true;
    for (std::size_t i = 0; i < width; ++i) {
        TPixel v = 0;
        set[i] = BrushPixelAt(brush, dc, static_cast<int>(x + static_cast<LONG>(i)), y, v) ? 1 : 0;
        out[i] = v;
        whole = whole && set[i] != 0;
    }
    return whole;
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
    // A patterned brush is laid out one row at a time: the row of brush pixels (and where the
    // brush leaves pixels alone) is made once per surface row, then combined with the row.
    std::vector<TPixel> patternRow;
    std::vector<std::uint8_t> patternSet;
    for (const win::TRect& c : dc.Clip().Rects()) {
        const win::TRect r = win::IntersectRects(c, deviceRect);
        if (r.Left >= r.Right) continue;
        if (solid && rop3 == PATCOPY) {
            FillSurfaceRect(s, r, solidPixel);
            continue;
        }
        const auto width = static_cast<std::size_t>(r.Right - r.Left);
        for (LONG y = r.Top; y < r.Bottom; ++y) {
            TPixel* row = s.Row(y) + r.Left;
            if (solid) {
                CombineRow(row, nullptr, solidPixel, width, rop3);
                continue;
            }
            patternRow.resize(width);
            patternSet.resize(width);
            const bool whole = BrushRow(*brush, dc, r.Left, y, width, patternRow.data(), patternSet.data());
            CombineRow(row, whole ? nullptr : patternSet.data(), 0, width, rop3, patternRow.data());
        }
    }
}

}  // namespace vantrel::gdi
