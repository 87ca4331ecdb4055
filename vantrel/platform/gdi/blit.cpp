#include <vantrel/platform/gdi/blit.h>

#include <algorithm>
#include <cstdlib>

#include <vantrel/platform/gdi/brush_fill.h>
#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/object_table.h>
#include <vantrel/platform/gdi/raster.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::gdi {

namespace {

TGdiObjectTable& Table() { return TGdiObjectTable::Instance(); }

bool HoldsMonoBitmap(TDeviceContext& dc)
{
    if (!dc.IsMemory()) return false;
    TBitmapData* b = Table().Bitmap(dc.Bitmap());
    return b && b->BitsPixel == 1;
}

// Maps destination pixels to source pixels and combines them; sample(x, y) gives the source
// surface coordinate for a destination surface pixel, or false to leave it.
template <class Sample>
void Transfer(TDeviceContext& dst, TDeviceContext& src, const win::TRect& destRect, DWORD rop, Sample sample)
{
    const TSurface& srcSurface = src.Surface();
    TSurface& out = dst.Surface();
    // A private copy keeps overlapping copies on one surface correct.
    TSurface copy;
    const TSurface* sourcePtr = &srcSurface;
    if (&srcSurface == &out) {
        copy = srcSurface;
        sourcePtr = &copy;
    }
    const TSurface& source = *sourcePtr;
    const bool srcMono = HoldsMonoBitmap(src);
    const bool dstMono = HoldsMonoBitmap(dst);
    const TPixel srcBk = PixelFromColorRef(src.BkColor());
    const TPixel dstText = PixelFromColorRef(dst.TextColor());
    const TPixel dstBk = PixelFromColorRef(dst.BkColor());
    TBrushData* brush = Table().Brush(dst.Brush());
    const bool usesPattern = RopUsesPattern(rop);
    if (usesPattern && (!brush || brush->Log.lbStyle == BS_NULL)) return;
    for (const win::TRect& c : dst.Clip().Rects()) {
        const win::TRect r = win::IntersectRects(c, destRect);
        for (LONG y = r.Top; y < r.Bottom; ++y) {
            TPixel* row = out.Row(y);
            for (LONG x = r.Left; x < r.Right; ++x) {
                int sx = 0, sy = 0;
                if (!sample(x, y, sx, sy) || !source.Contains(sx, sy)) continue;
                TPixel sp = source.Get(sx, sy);
                if (srcMono && !dstMono)
                    sp = MonoPixel(sp) ? dstBk : dstText;
                else if (!srcMono && dstMono)
                    sp = sp == srcBk ? 0xFFFFFF : 0x000000;
                TPixel pat = 0;
                if (usesPattern && !BrushPixelAt(*brush, dst, x, y, pat)) continue;
                const TPixel d = dstMono ? MonoPixel(row[x]) : row[x];
                row[x] = ApplyRop3(rop, pat, sp, d);
            }
        }
    }
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop)
{
    if (!RopUsesSource(rop)) return PatBlt(dest, x, y, width, height, rop);
    TDeviceContext* d = ResolveDc(dest);
    TDeviceContext* s = ResolveDc(src);
    if (!d || !s) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;
    const win::TRect destRect = d->ToDevice(win::TRect{x, y, win::CoordAdd(x, width), win::CoordAdd(y, height)});
    const POINT srcOrigin = s->ToDevice(POINT{srcX, srcY});
    const LONG dx = srcOrigin.X - destRect.Left, dy = srcOrigin.Y - destRect.Top;
    Transfer(*d, *s, destRect, rop, [dx, dy](LONG px, LONG py, int& sx, int& sy) {
        sx = px + dx;
        sy = py + dy;
        return true;
    });
    return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop)
{
    if (!RopUsesSource(rop)) return PatBlt(dest, x, y, width, height, rop);
    TDeviceContext* d = ResolveDc(dest);
    TDeviceContext* s = ResolveDc(src);
    if (!d || !s) return FALSE;
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return TRUE;
    // Mirroring on one side is the same as mirroring on the other.
    const bool flipX = (width < 0) != (srcWidth < 0);
    const bool flipY = (height < 0) != (srcHeight < 0);
    // Far ends and source sizes are taken in 64 bits and clamped to the coordinate range.
    const LONG right = win::CoordAdd(x, width), bottom = win::CoordAdd(y, height);
    const win::TRect destLogical{std::min(x, right), std::min(y, bottom), std::max(x, right), std::max(y, bottom)};
    const LONG srcRight = win::CoordAdd(srcX, srcWidth), srcBottom = win::CoordAdd(srcY, srcHeight);
    const LONG sLeft = std::min(srcX, srcRight), sTop = std::min(srcY, srcBottom);
    const std::int64_t sw = std::min<std::int64_t>(std::abs(std::int64_t{srcWidth}), win::kMaxCoord);
    const std::int64_t sh = std::min<std::int64_t>(std::abs(std::int64_t{srcHeight}), win::kMaxCoord);
    const win::TRect destRect = d->ToDevice(destLogical);
    const POINT srcOrigin = s->ToDevice(POINT{sLeft, sTop});
    const int dw = destRect.Width(), dh = destRect.Height();
    if (dw <= 0 || dh <= 0) return TRUE;
    Transfer(*d, *s, destRect, rop, [&](LONG px, LONG py, int& sx, int& sy) {
        int ix = static_cast<int>(px - destRect.Left), iy = static_cast<int>(py - destRect.Top);
        if (flipX) ix = dw - 1 - ix;
        if (flipY) iy = dh - 1 - iy;
        sx = win::CoordAdd(srcOrigin.X, ix * sw / dw);
        sy = win::CoordAdd(srcOrigin.Y, iy * sh / dh);
        return true;
    });
    return TRUE;
}

}  // namespace vantrel::gdi
