#include <vantrel/platform/gdi/blit.h>

#include <algorithm>
#include <cstdlib>

#include <vantrel/platform/gdi/brush_fill.h>
#include <vantrel/platform/gdi/dc_guards.h>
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

// Combines `count` source pixels with the destination pixels by one of the common codes, the
// code chosen once for the span instead of once per pixel.
void CombineSpan(TPixel* row, const TPixel* source, int count, DWORD rop)
{
    switch ((rop >> 16) & 0xFF) {
    case 0xCC:
        for (int i = 0; i < count; ++i) row[i] = source[i] & kPixelMask;
        return;
    case 0x66:
        for (int i = 0; i < count; ++i) row[i] = (source[i] ^ row[i]) & kPixelMask;
        return;
    case 0x88:
        for (int i = 0; i < count; ++i) row[i] = (source[i] & row[i]) & kPixelMask;
        return;
    case 0xEE:
        for (int i = 0; i < count; ++i) row[i] = (source[i] | row[i]) & kPixelMask;
        return;
    default:
        for (int i = 0; i < count; ++i) row[i] = ApplyRop3(rop, 0, source[i], row[i]);
        return;
    }
}

// An unscaled copy between two colour surfaces without a pattern: each clipped row is a span
// of the source, so no pixel needs its own bounds test. False when the copy is not of that kind.
bool CopyRows(TDeviceContext& dst, const TSurface& source, bool sourceMono, const win::TRect& destRect, LONG dx,
              LONG dy, DWORD rop)
{
    if (RopUsesPattern(rop) || sourceMono || HoldsMonoBitmap(dst)) return false;
    TSurface& out = dst.Surface();
    if (&source == &out) return false;
    // Destination pixels whose source pixel lies on the source surface.
    const std::int64_t sourceLeft = -std::int64_t{dx}, sourceTop = -std::int64_t{dy};
    const win::TRect reach =
        win::IntersectRects(destRect, win::TRect{win::ClampCoord(sourceLeft), win::ClampCoord(sourceTop),
                                                 win::ClampCoord(sourceLeft + source.Width()),
                                                 win::ClampCoord(sourceTop + source.Height())});
    for (const win::TRect& c : dst.Clip().Rects()) {
        const win::TRect r = win::IntersectRects(c, reach);
        if (r.Left >= r.Right) continue;
        for (LONG y = r.Top; y < r.Bottom; ++y)
            CombineSpan(out.Row(y) + r.Left, source.Row(y + dy) + (r.Left + dx), r.Right - r.Left, rop);
    }
    return true;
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
    if (CopyRows(*d, s->Surface(), HoldsMonoBitmap(*s), destRect, dx, dy, rop)) return TRUE;
    Transfer(*d, *s, destRect, rop, [dx, dy](LONG px, LONG py, int& sx, int& sy) {
        sx = px + dx;
        sy = py + dy;
        return true;
    });
    return TRUE;
}

BOOL BitBltFromBitmap(HDC dest, int x, int y, int width, int height, HBITMAP bitmap, int srcX, int srcY, DWORD rop)
{
    TDeviceContext* d = ResolveDc(dest);
    const TBitmapData* b = Table().Bitmap(bitmap);
    if (!d || !b) return FALSE;
    if (RopUsesSource(rop) && width > 0 && height > 0) {
        const win::TRect destRect = d->ToDevice(win::TRect{x, y, win::CoordAdd(x, width), win::CoordAdd(y, height)});
        if (CopyRows(*d, b->Pixels, b->BitsPixel == 1, destRect, srcX - destRect.Left, srcY - destRect.Top, rop))
            return TRUE;
    }
    // Every other copy reads the bitmap through a memory DC, like any source.
    const TMemoryDCGuard source(nullptr);
    if (!source) return FALSE;
    const TSelectObjectGuard selected(source.DC(), bitmap);
    return selected ? BitBlt(dest, x, y, width, height, source.DC(), srcX, srcY, rop) : FALSE;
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
