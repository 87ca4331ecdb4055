/*
 * Implements the calls that create, select, describe and delete drawing objects kept in the shared
 * object table. Creation calls check their arguments, build the object's data and add it to the
 * table, returning null when an argument is unsuitable or the quota is used up. SelectObject puts
 * a handle into a DC's attributes and moves the selection count along with it; DeleteObject reads
 * that count and refuses an object still in use.
 */
#include <vantrel/platform/gdi/objects.h>

#include <algorithm>
#include <cstring>

#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/object_table.h>
#include <vantrel/platform/gdi/screen.h>

namespace vantrel::gdi {

namespace {

TGdiObjectTable& Table() { return TGdiObjectTable::Instance(); }

// The sixteen colours of the classic default palette, for 4- and 8-bit device bitmaps.
constexpr TPixel kVgaColors[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                   0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Index 9 gives 0xFF0000 from the table; index 16 gives 0x101010 and 255 gives 0xFFFFFF, since the
// multiplication repeats the byte in all three channels.
TPixel IndexedDevicePixel(unsigned index)
{
    if (index < 16) return kVgaColors[index];
    return index * 0x010101u;  // beyond the sixteen: a gray ramp
}

// Device-dependent bitmap rows are padded to 16 bits.
int DdbStride(int width, int bpp) { return ((width * bpp + 15) / 16) * 2; }

void ReadDdbBits(TSurface& s, int bpp, const std::uint8_t* bits)
{
    // The caller's buffer must hold Height() rows of this many bytes. Nine 1-bit pixels give (9 +
    // 15) / 16 * 2 = 2 bytes, and three 24-bit pixels give 87 / 16 * 2 = 10.
    const int stride = DdbStride(s.Width(), bpp);
    for (int y = 0; y < s.Height(); ++y) {
        const std::uint8_t* row = bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        TPixel* out = s.Row(y);
        for (int x = 0; x < s.Width(); ++x) {
            switch (bpp) {
            case 1: out[x] = ((row[x / 8] >> (7 - x % 8)) & 1) ? 0xFFFFFF : 0x000000; break;
            // The even pixel sits in the high half of the byte: 0x1F yields index 1, then index
            // 15.
            case 4: out[x] = IndexedDevicePixel((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF); break;
            case 8: out[x] = IndexedDevicePixel(row[x]); break;
            case 16: {
                const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
                const unsigned r = (v >> 10) & 0x1F, g = (v >> 5) & 0x1F, b = v & 0x1F;
                // Scales five bits to eight with truncation: 31 becomes 255 and 16 becomes 131.
                // The top bit of v is unused.
                out[x] = ((r * 255 / 31) << 16) | ((g * 255 / 31) << 8) | (b * 255 / 31);
                break;
            }
            case 24: out[x] = row[3 * x] | (row[3 * x + 1] << 8) | (static_cast<TPixel>(row[3 * x + 2]) << 16); break;
            case 32: out[x] = (row[4 * x] | (row[4 * x + 1] << 8) | (static_cast<TPixel>(row[4 * x + 2]) << 16)); break;
            default: break;
            }
        }
    }
}

template <class T>
int CopyOut(const T& value, int size, void* buffer)
{
    // A null buffer asks for the size needed. Otherwise the copy is cut to the smaller size, so a
    // size of 4 copies and returns 4.
    if (!buffer) return static_cast<int>(sizeof(T));
    if (size <= 0) return 0;
    const int n = std::min(size, static_cast<int>(sizeof(T)));
    std::memcpy(buffer, &value, static_cast<std::size_t>(n));
    return n;
}

}  // namespace

HGDIOBJ GetStockObject(int index) { return Table().Stock(index); }

HBRUSH GetSysColorBrush(int index) { return Table().SysColorBrush(index); }

HPEN CreatePen(int style, int width, COLORREF color)
{
    const UINT kind = static_cast<UINT>(style) & PS_STYLE_MASK;
    if (kind > PS_INSIDEFRAME) return nullptr;
    // Styled pens wider than one pixel draw solid, as the platform's cosmetic rule says.
    TPenData pen{static_cast<UINT>(style), std::max(width, 1), color & 0x00FFFFFF};
    // PS_NULL and PS_INSIDEFRAME fall outside this range and keep their style. A PS_DOT pen of
    // width 3 is stored as PS_SOLID, with the bits outside the style mask unchanged.
    if (pen.Width > 1 && kind >= PS_DASH && kind <= PS_DASHDOTDOT) pen.Style = (pen.Style & ~PS_STYLE_MASK) | PS_SOLID;
    return Table().Add(TObjectKind::okPen, pen);
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen) return nullptr;
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.X, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*)
{
    if (!brush) return nullptr;
    const UINT kind = style & PS_STYLE_MASK;
    if (kind == PS_USERSTYLE) return nullptr;
    if ((style & PS_TYPE_MASK) == PS_COSMETIC && width != 1) return nullptr;
    TPenData pen{style, std::max(static_cast<int>(width), 1), brush->lbColor & 0x00FFFFFF};
    // Of the brush, only its colour and this style test matter; a BS_NULL brush yields a pen that
    // draws nothing, with its other style bits kept.
    if (brush->lbStyle == BS_NULL) pen.Style = (style & ~PS_STYLE_MASK) | PS_NULL;
    return Table().Add(TObjectKind::okPen, pen);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    TBrushData b;
    b.Log.lbStyle = BS_SOLID;
    b.Log.lbColor = color & 0x00FFFFFF;
    return Table().Add(TObjectKind::okBrush, std::move(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    TBrushData b;
    b.Log.lbStyle = BS_HATCHED;
    b.Log.lbColor = color & 0x00FFFFFF;
    b.Log.lbHatch = static_cast<ULONG_PTR>(hatch);
    return Table().Add(TObjectKind::okBrush, std::move(b));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    TBitmapData* bmp = Table().Bitmap(bitmap);
    if (!bmp || bmp->Pixels.Width() == 0 || bmp->Pixels.Height() == 0) return nullptr;
    TBrushData b;
    b.Log.lbStyle = BS_PATTERN;
    // Keeps the source bitmap's handle value, so GetObjectA reports it and CreateBrushIndirect can
    // take it back through lbHatch while that bitmap exists.
    b.Log.lbHatch = win::HandleValue(bitmap);
    b.Pattern = bmp->Pixels;
    b.PatternMono = bmp->BitsPixel == 1;
    return Table().Add(TObjectKind::okBrush, std::move(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush) return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: {
        TBrushData b;
        b.Log.lbStyle = BS_NULL;
        return Table().Add(TObjectKind::okBrush, std::move(b));
    }
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_PATTERN: return CreatePatternBrush(win::HandleFromValue<HBITMAP>(brush->lbHatch));
    default: return nullptr;
    }
}

HFONT CreateFontIndirectA(const LOGFONTA* font)
{
    if (!font) return nullptr;
    TFontData f{*font};
    // Cuts a name that fills the whole field to LF_FACESIZE - 1 characters. CreateFontA relies on
    // this too, as strncpy adds no terminator when a name reaches its limit.
    f.Log.lfFaceName[LF_FACESIZE - 1] = '\0';
    return Table().Add(TObjectKind::okFont, f);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const char* faceName)
{
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName) std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width < 0 || height < 0 || planes != 1) return nullptr;
    const UINT bpp = bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return nullptr;
    TBitmapData b;
    b.BitsPixel = static_cast<int>(bpp);
    // Storage is the same for all depths; BitsPixel records the declared one for GetObjectA,
    // pattern brushes and CreateCompatibleBitmap. With no bits given, the pixels stay 0.
    b.Pixels.Resize(width, height, 0);
    if (bits) ReadDdbBits(b.Pixels, b.BitsPixel, static_cast<const std::uint8_t*>(bits));
    return Table().Add(TObjectKind::okBitmap, std::move(b));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || width < 0 || height < 0) return nullptr;
    // A memory DC still holding its monochrome start bitmap makes monochrome bitmaps.
    int bpp = 32;
    // Depth follows the selected bitmap only in the 1-bit case; one of 16 bits, say, still gives
    // 32.
    if (s->IsMemory())
        if (TBitmapData* cur = Table().Bitmap(s->Bitmap()); cur && cur->BitsPixel == 1) bpp = 1;
    TBitmapData b;
    b.BitsPixel = bpp;
    b.Pixels.Resize(width, height, 0);
    return Table().Add(TObjectKind::okBitmap, std::move(b));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void*, DWORD)
{
    // Cleared first, so each failing return below leaves the caller a null pointer.
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // Only top-down 32-bit sections share our pixel layout, so only those are offered.
    if (h.biBitCount != 32 || h.biHeight >= 0 || h.biWidth <= 0 || (h.biCompression != BI_RGB)) return nullptr;
    TBitmapData b;
    b.BitsPixel = 32;
    b.IsDibSection = true;
    b.Pixels.Resize(h.biWidth, -h.biHeight, 0);
    HBITMAP handle = Table().Add(TObjectKind::okBitmap, std::move(b));
    if (handle == nullptr) return nullptr;
    // The data in b has been moved away, so the address comes from the object now in the table.
    // GetObjectA reports the same row address in bmBits.
    if (bits) *bits = Table().Bitmap(handle)->Pixels.Row(0);
    return handle;
}

// Returns what was selected before, so the caller can restore it later. A non-stock bitmap held
// elsewhere is refused; stock ones are exempt because memory DCs share the default bitmap.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    TDeviceContext* s = ResolveDc(dc);
    TGdiObject* o = Table().Find(object);
    if (!s || !o) return nullptr;
    TDcAttributes& a = s->Attributes();
    HGDIOBJ* slot = nullptr;
    switch (o->Kind) {
    case TObjectKind::okPen: slot = &a.Pen; break;
    case TObjectKind::okBrush: slot = &a.Brush; break;
    case TObjectKind::okFont: slot = &a.Font; break;
    case TObjectKind::okBitmap:
        if (!s->IsMemory()) return nullptr;
        // A bitmap lives in one DC at a time.
        if (object != a.Bitmap && o->Selections > 0 && !o->Stock) return nullptr;
        slot = &a.Bitmap;
        // Runs before the same-object test below, so selecting the current bitmap again also
        // invalidates the clip.
        s->InvalidateClip();
        break;
    case TObjectKind::okRegion:
        // For a region the result is SelectClipRgn's number in handle form, not a previous object,
        // and no selection is counted here.
        return win::HandleFromValue<HGDIOBJ>(static_cast<std::uintptr_t>(SelectClipRgn(dc, object)));
    case TObjectKind::okDc: return nullptr;
    }
    HGDIOBJ previous = *slot;
    if (previous == object) return previous;
    // The counts must change together with the slot: a missed release would leave previous
    // undeletable, and a missed add would let DeleteObject remove an object in use.
    Table().AddSelection(object);
    Table().ReleaseSelection(previous);
    *slot = object;
    return previous;
}

BOOL DeleteObject(HGDIOBJ object)
{
    TGdiObject* o = Table().Find(object);
    if (!o) return FALSE;
    // Reports success but removes nothing, so callers may pass stock handles without a special
    // case.
    if (o->Stock) return TRUE;
    if (o->Kind == TObjectKind::okDc || o->Selections > 0) return FALSE;
    Table().Remove(object);
    return TRUE;
}

// Tries each data type in turn; regions and device contexts match none and give 0.
int GetObjectA(HGDIOBJ object, int size, void* buffer)
{
    TGdiObject* o = Table().Find(object);
    if (!o) return 0;
    if (TPenData* p = o->As<TPenData>()) {
        LOGPEN lp;
        lp.lopnStyle = p->Style;
        lp.lopnWidth = {p->Width, 0};
        lp.lopnColor = p->Color;
        return CopyOut(lp, size, buffer);
    }
    if (TBrushData* b = o->As<TBrushData>()) return CopyOut(b->Log, size, buffer);
    if (TFontData* f = o->As<TFontData>()) return CopyOut(f->Log, size, buffer);
    if (TBitmapData* bmp = o->As<TBitmapData>()) {
        BITMAP bm;
        bm.bmWidth = bmp->Pixels.Width();
        bm.bmHeight = bmp->Pixels.Height();
        // Section rows are padded to 32 bits and others to 16: a row of 17 one-bit pixels takes 4
        // bytes, while 3 pixels of a 32-bit section take 12.
        bm.bmWidthBytes =
            bmp->IsDibSection ? ((bm.bmWidth * bmp->BitsPixel + 31) / 32) * 4 : DdbStride(bm.bmWidth, bmp->BitsPixel);
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(bmp->BitsPixel);
        bm.bmBits = bmp->IsDibSection && bm.bmHeight > 0 ? bmp->Pixels.Row(0) : nullptr;
        return CopyOut(bm, size, buffer);
    }
    return 0;
}

DWORD GetObjectType(HGDIOBJ object)
{
    TGdiObject* o = Table().Find(object);
    if (!o) return 0;
    switch (o->Kind) {
    case TObjectKind::okPen: return OBJ_PEN;
    case TObjectKind::okBrush: return OBJ_BRUSH;
    case TObjectKind::okFont: return OBJ_FONT;
    case TObjectKind::okRegion: return OBJ_REGION;
    case TObjectKind::okBitmap: return OBJ_BITMAP;
    case TObjectKind::okDc: {
        TDeviceContext* dc = Table().Dc(object);
        return dc && dc->IsMemory() ? OBJ_MEMDC : OBJ_DC;
    }
    }
    return 0;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return nullptr;
    switch (type) {
    case OBJ_PEN: return s->Pen();
    case OBJ_BRUSH: return s->Brush();
    case OBJ_FONT: return s->Font();
    // Matches SelectObject, which accepts bitmaps only for memory DCs.
    case OBJ_BITMAP: return s->IsMemory() ? s->Bitmap() : nullptr;
    default: return nullptr;
    }
}

TGdiCounters GdiCounters() { return Table().Counters(); }

int GdiObjectQuota() { return Table().Quota(); }
// A lower quota affects later creations only; objects already alive stay, and new ones are refused
// until enough have been removed.
void SetGdiObjectQuota(int quota) { Table().SetQuota(quota); }
int GdiObjectRefusals() { return Table().Refusals(); }

}  // namespace vantrel::gdi
