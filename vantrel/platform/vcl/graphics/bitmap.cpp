// Bitmaps.
//   - helpers: surfaces to bitmap handles, colours and the 16-colour palette
//   - TBitmapCanvas: the canvas over a bitmap's memory DC
//   - TBitmap: size, handle, pixel format, transparency, drawing onto a canvas
//   - loading from .bmp streams and module resources

#include <vantrel/platform/vcl/graphics/bitmap.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include <vantrel/platform/gdi/blit.h>
#include <vantrel/platform/gdi/bmp_codec.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/resources.h>
#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/vcl/graphics/graphics_errors.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::vcl {

namespace {

// Holds a picture as one bitmap handle with its size, and fills it from .bmp streams, module
// resources, another bitmap or a change of size. Pixels travel as a TSurface, which
// BitmapFromSurface copies into a new handle; Replace then swaps that in, frees the old one and
// reports the change. The canvas may hold the same handle selected in its memory DC, so that DC
// goes before the handle is replaced, released or deleted. FPixelFormat and FPalette decide how
// SaveToStream writes the picture; changing them converts no pixels.
constexpr gdi::TPixel kWhitePixel = 0xFFFFFF;

// A 32-bit bitmap holding a copy of the pixels.
win::HBITMAP BitmapFromSurface(const gdi::TSurface& Pixels)
{
    gdi::BITMAPINFO info;
    info.bmiHeader.biWidth = Pixels.Width();
    // A negative height makes the DIB top-down, so its row 0 is the surface's row 0 and the copy
    // below needs no flipping.
    info.bmiHeader.biHeight = -Pixels.Height();
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const win::HBITMAP handle = gdi::CreateDIBSection(nullptr, &info, gdi::DIB_RGB_COLORS, &bits, nullptr, 0);
    if (handle == nullptr) throw EOutOfResources("Out of system resources");
    // Rows of 32-bit pixels always end on the 4-byte boundary a DIB asks for, so a row is exactly
    // width * 4 bytes with no padding.
    const std::size_t rowBytes = static_cast<std::size_t>(Pixels.Width()) * sizeof(gdi::TPixel);
    for (int y = 0; y < Pixels.Height(); ++y)
        std::memcpy(static_cast<unsigned char*>(bits) + rowBytes * static_cast<std::size_t>(y), Pixels.Row(y),
                    rowBytes);
    return handle;
}

win::COLORREF QuadToColorRef(const gdi::RGBQUAD& Q) { return win::RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue); }

gdi::RGBQUAD ColorRefToQuad(win::COLORREF C)
{
    gdi::RGBQUAD q;
    q.rgbRed = win::GetRValue(C);
    q.rgbGreen = win::GetGValue(C);
    q.rgbBlue = win::GetBValue(C);
    return q;
}

TPixelFormat FormatOfDepth(int BitsPerPixel)
{
    switch (BitsPerPixel) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    // A depth without a format of its own becomes pfDevice, which DepthOfFormat later turns into
    // 24.
    default: return pfDevice;
    }
}

int DepthOfFormat(TPixelFormat Format)
{
    switch (Format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf32bit: return 32;
    // pf16bit and pfDevice land here too, so a picture read at 16 bits is written back at 24.
    default: return 24;
    }
}

// The sixteen colours of the standard VGA palette, in their usual order.
const std::vector<win::COLORREF>& VgaPalette()
{
    static const std::vector<win::COLORREF> palette = {
        win::RGB(0, 0, 0),       win::RGB(128, 0, 0),   win::RGB(0, 128, 0),   win::RGB(128, 128, 0),
        win::RGB(0, 0, 128),     win::RGB(128, 0, 128), win::RGB(0, 128, 128), win::RGB(128, 128, 128),
        win::RGB(192, 192, 192), win::RGB(255, 0, 0),   win::RGB(0, 255, 0),   win::RGB(255, 255, 0),
        win::RGB(0, 0, 255),     win::RGB(255, 0, 255), win::RGB(0, 255, 255), win::RGB(255, 255, 255),
    };
    return palette;
}

// Tells whether the picture can be stored as palette indexes without changing a colour. True for a
// surface without pixels.
bool AllPixelsInPalette(const gdi::TSurface& Pixels, const std::vector<win::COLORREF>& Palette)
{
    std::vector<gdi::TPixel> entries;
    for (win::COLORREF c : Palette) entries.push_back(gdi::PixelFromColorRef(c));
    // The binary search below needs the entries in order; this is a sorted copy, so the palette's
    // own order, which the file's indexes refer to, is untouched.
    std::sort(entries.begin(), entries.end());
    gdi::TPixel last = 0;
    bool haveLast = false;
    for (int y = 0; y < Pixels.Height(); ++y) {
        const gdi::TPixel* row = Pixels.Row(y);
        for (int x = 0; x < Pixels.Width(); ++x) {
            // Only the three colour bytes are compared; the top byte of a pixel is no part of its
            // colour.
            const gdi::TPixel p = row[x] & 0xFFFFFF;
            // A run of equal pixels is looked up once.
            if (haveLast && p == last) continue;
            if (!std::binary_search(entries.begin(), entries.end(), p)) return false;
            last = p;
            haveLast = true;
        }
    }
    return true;
}

// A bitmap resource is a DIB without its file header; put one in front so the .bmp reader
// takes it.
TBytes BmpFileFromDib(std::span<const std::uint8_t> Dib)
{
    // Reads a little-endian value, or 0 when the data ends before it, so a short resource is never
    // read past its end.
    auto u32 = [&](std::size_t At) -> std::uint32_t {
        if (At + 4 > Dib.size()) return 0;
        return Dib[At] | (Dib[At + 1] << 8) | (Dib[At + 2] << 16) | (static_cast<std::uint32_t>(Dib[At + 3]) << 24);
    };
    const std::uint32_t headerSize = u32(0);
    const std::uint32_t bitCount = Dib.size() >= 16 ? static_cast<std::uint32_t>(Dib[14] | (Dib[15] << 8)) : 0;
    const std::uint32_t compression = u32(16);
    std::uint32_t colors = u32(32);
    // Zero in the header's colour count means a full table for depths up to 8: at 4 bits, 1 << 4 =
    // 16 entries.
    if (colors == 0 && bitCount <= 8) colors = 1u << bitCount;
    // The pixels follow the 14-byte file header, the DIB header and the 4-byte palette entries. A
    // 40-byte header with 16 colours gives 14 + 40 + 64 = 118; a 24-bit picture without a table
    // gives 54.
    std::uint32_t offset = 14 + headerSize + colors * 4;
    // With a 40-byte header, the three 4-byte colour masks of BI_BITFIELDS stand after it and push
    // the pixels on by 12.
    if (compression == gdi::BI_BITFIELDS && headerSize == 40) offset += 12;
    const std::uint32_t fileSize = static_cast<std::uint32_t>(14 + Dib.size());
    TBytes file = {'B', 'M'};
    // After the two letters come the file size, four reserved zero bytes and the pixel offset,
    // lowest byte first: 2 + 3 * 4 = 14 bytes.
    for (std::uint32_t v : {fileSize, 0u, offset})
        for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
    file.insert(file.end(), Dib.begin(), Dib.end());
    return file;
}

}  // namespace

// The canvas of a bitmap: a memory DC of its own with the bitmap selected.
class TBitmap::TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap* ABitmap) : FBitmap(ABitmap) {}
    // The call reaches this class's own FreeHandle; by the time the base destructor runs, the
    // override is out of reach.
    ~TBitmapCanvas() override { FreeHandle(); }

    // The memory DC as it is, without selecting the canvas's pen, brush and font into it.
    win::HDC MemDC() const { return FMemDC; }

    // Undoes CreateHandle in reverse: the canvas lets go of the DC, the bitmap is deselected so
    // that it can be deleted or selected elsewhere, and the DC is deleted. Does nothing without a
    // DC, so it may be called repeatedly.
    void FreeHandle() override
    {
        if (FMemDC == nullptr) return;
        SetHandle(nullptr);
        if (FOldBitmap != nullptr) gdi::SelectObject(FMemDC, FOldBitmap);
        gdi::DeleteDC(FMemDC);
        FMemDC = nullptr;
        FOldBitmap = nullptr;
    }

protected:
    void CreateHandle() override
    {
        if (FMemDC != nullptr) return;
        FMemDC = gdi::CreateCompatibleDC(nullptr);
        if (FMemDC == nullptr) return;
        // An empty bitmap has no handle to select; FOldBitmap then stays null and FreeHandle skips
        // the restore.
        if (FBitmap->FHandle != nullptr) FOldBitmap = gdi::SelectObject(FMemDC, FBitmap->FHandle);
        SetHandle(FMemDC);
    }

private:
    // Not owned: the bitmap owns this canvas and destroys it first.
    TBitmap* FBitmap;
    win::HDC FMemDC = nullptr;
    win::HGDIOBJ FOldBitmap = nullptr;
};

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int AWidth, int AHeight) { SetSize(AWidth, AHeight); }

TBitmap::~TBitmap()
{
    // The canvas goes first, since its destructor takes the bitmap out of the memory DC; a bitmap
    // still selected there could not be deleted.
    FCanvas.reset();
    if (FHandle != nullptr) gdi::DeleteObject(FHandle);
}

TClass TBitmap::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TBitmap, TGraphic>("TBitmap");
    return &info;
}

TClass TBitmap::ClassType() const { return StaticClass(); }

// Null empties the bitmap, another TBitmap is copied pixel by pixel into a handle of this one's
// own, and other sources are left to TGraphic.
void TBitmap::Assign(TPersistent* Source)
{
    if (Source == nullptr) {
        FPixelFormat = pfDevice;
        FPalette.clear();
        Replace(nullptr, 0, 0);
        return;
    }
    if (auto* other = dynamic_cast<TBitmap*>(Source)) {
        if (other == this) return;
        win::HBITMAP copy = nullptr;
        gdi::TSurface pixels;
        // The copy is made before a member changes, so running out of resources here leaves this
        // bitmap as it was.
        if (other->FHandle != nullptr && gdi::GetBitmapSurface(other->FHandle, pixels))
            copy = BitmapFromSurface(pixels);
        FPixelFormat = other->FPixelFormat;
        FPalette = other->FPalette;
        FTransparentColor = other->FTransparentColor;
        SetTransparent(other->Transparent());
        Replace(copy, other->FWidth, other->FHeight);
        return;
    }
    TGraphic::Assign(Source);
}

// Keeps the old pixels that still fit, from the top left corner, and leaves new area white. Going
// from 10 x 10 to 20 x 5 copies 10 pixels of each of 5 rows. Negative sides count as 0.
void TBitmap::SetSize(int AWidth, int AHeight)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == FWidth && AHeight == FHeight) return;
    // An empty bitmap still remembers the side that was set.
    if (AWidth == 0 || AHeight == 0) {
        // After SetSize(40, 0) there is no handle but the width stays 40, so setting the height to
        // 30 later gives a white 40 x 30 picture.
        Replace(nullptr, AWidth, AHeight);
        return;
    }
    gdi::TSurface pixels(AWidth, AHeight, kWhitePixel);
    gdi::TSurface old;
    if (FHandle != nullptr && gdi::GetBitmapSurface(FHandle, old)) {
        const int w = std::min(AWidth, old.Width());
        const int h = std::min(AHeight, old.Height());
        for (int y = 0; y < h; ++y) std::copy_n(old.Row(y), w, pixels.Row(y));
    }
    Replace(BitmapFromSurface(pixels), AWidth, AHeight);
}

TCanvas* TBitmap::Canvas()
{
    if (!FCanvas) {
        FCanvas = std::make_unique<TBitmapCanvas>(this);
        FCanvas->OnChange = TNotifyEvent::Bind(this, &TBitmap::CanvasChanged);
    }
    return FCanvas.get();
}

// Drawing on the canvas is passed on as a change of the picture; the qualified call runs
// TGraphic's version directly.
void TBitmap::CanvasChanged(TObject*) { TGraphic::Changed(); }

// Takes ownership of Value: Replace or the destructor deletes it later. The previous handle is
// deleted.
void TBitmap::SetHandle(win::HBITMAP Value)
{
    if (Value == FHandle) return;
    gdi::BITMAP info;
    // A handle that cannot be described as a bitmap is treated as null, which leaves this bitmap
    // empty.
    if (Value != nullptr && gdi::GetObjectA(Value, sizeof info, &info) == 0) Value = nullptr;
    FPixelFormat = pfDevice;
    FPalette.clear();
    Replace(Value, Value ? info.bmWidth : 0, Value ? info.bmHeight : 0);
}

// Hands the handle to the caller, who must delete it from then on. The canvas's DC is dropped
// first, so the handle comes back selected nowhere.
win::HBITMAP TBitmap::ReleaseHandle()
{
    FreeContext();
    const win::HBITMAP result = FHandle;
    FHandle = nullptr;
    FWidth = FHeight = 0;
    Changed();
    return result;
}

// Sets the depth and palette for saving and leaves the handle alone. SaveToStream falls back to 24
// bits when the pixels don't fit the palette, or when it is empty, as it is after choosing pf8bit
// here.
void TBitmap::SetPixelFormat(TPixelFormat Value)
{
    if (Value == FPixelFormat) return;
    FPixelFormat = Value;
    switch (Value) {
    case pf1bit: FPalette = {win::RGB(0, 0, 0), win::RGB(255, 255, 255)}; break;
    case pf4bit: FPalette = VgaPalette(); break;
    default: FPalette.clear(); break;
    }
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    if (FTransparentColor != clDefault) return FTransparentColor;
    gdi::TSurface pixels;
    if (FHandle == nullptr || !gdi::GetBitmapSurface(FHandle, pixels) || pixels.Height() == 0 || pixels.Width() == 0)
        return clDefault;
    // Without a colour set explicitly, the bottom left pixel names the transparent one, read
    // afresh on each call.
    return static_cast<TColor>(gdi::ColorRefFromPixel(pixels.Get(0, pixels.Height() - 1)));
}

void TBitmap::SetTransparentColor(TColor Value)
{
    if (Value == FTransparentColor) return;
    FTransparentColor = Value;
    Changed();
}

namespace {

// The bitmap selected into a memory DC for one drawing call, released on every path.
class TTemporarySourceDC {
public:
    explicit TTemporarySourceDC(win::HBITMAP Bitmap) : FDC(gdi::CreateCompatibleDC(nullptr))
    {
        if (FDC != nullptr) FOld = gdi::SelectObject(FDC, Bitmap);
    }
    ~TTemporarySourceDC()
    {
        if (FDC == nullptr) return;
        if (FOld != nullptr) gdi::SelectObject(FDC, FOld);
        gdi::DeleteDC(FDC);
    }
    // A copy would delete the same DC a second time.
    TTemporarySourceDC(const TTemporarySourceDC&) = delete;
    TTemporarySourceDC& operator=(const TTemporarySourceDC&) = delete;
    win::HDC DC() const { return FDC; }

private:
    win::HDC FDC;
    win::HGDIOBJ FOld = nullptr;
};

}  // namespace

// Opaque pictures are copied, or stretched when Rect differs in size, with the canvas's CopyMode.
// Transparent ones go through a mask and three raster operations, where CopyMode plays no part.
void TBitmap::Draw(TCanvas* ACanvas, const win::TRect& Rect)
{
    if (ACanvas == nullptr || Empty()) return;
    const win::HDC dest = ACanvas->Handle();
    // The target's size, for a rectangle whose edges may lie anywhere in 32 bits.
    const int width = win::RectWidth(Rect), height = win::RectHeight(Rect);
    const bool sameSize = width == FWidth && height == FHeight;
    const bool ownDc = FCanvas != nullptr && FCanvas->MemDC() != nullptr;
    // A plain picture without a DC of its own is copied straight from its pixels.
    if (!Transparent() && sameSize && !ownDc) {
        gdi::BitBltFromBitmap(dest, Rect.Left, Rect.Top, FWidth, FHeight, FHandle, 0, 0, ACanvas->CopyMode());
        return;
    }
    // A bitmap is selected into one DC at a time: its canvas's when that exists, else a memory
    // DC made for this call, so drawing a picture leaves no DC or object behind.
    std::optional<TTemporarySourceDC> temporary;
    if (!ownDc) temporary.emplace(FHandle);
    const win::HDC src = temporary ? temporary->DC() : FCanvas->MemDC();
    auto blit = [&](win::HDC From, win::DWORD Rop) {
        if (sameSize)
            gdi::BitBlt(dest, Rect.Left, Rect.Top, FWidth, FHeight, From, 0, 0, Rop);
        else
            gdi::StretchBlt(dest, Rect.Left, Rect.Top, width, height, From, 0, 0, FWidth, FHeight, Rop);
    };
    if (!Transparent()) {
        blit(src, ACanvas->CopyMode());
        return;
    }
    // Pixels of the transparent colour become white in a monochrome mask; the destination
    // keeps its pixels under white and takes the picture's under black.
    const win::HBITMAP mask = gdi::CreateBitmap(FWidth, FHeight, 1, 1, nullptr);
    const win::HDC maskDc = gdi::CreateCompatibleDC(nullptr);
    const win::HGDIOBJ oldMask = gdi::SelectObject(maskDc, mask);
    // Copying colour to monochrome turns pixels equal to the source DC's background colour white
    // and all others black, so that colour is set just for the mask copy.
    const win::COLORREF oldSrcBk = gdi::SetBkColor(src, ColorToColorRef(TransparentColor()) & 0xFFFFFF);
    gdi::BitBlt(maskDc, 0, 0, FWidth, FHeight, src, 0, 0, gdi::SRCCOPY);
    gdi::SetBkColor(src, oldSrcBk);
    // Going back from monochrome to colour, black bits take the target's text colour and white
    // bits its background colour; other values would spoil the AND below.
    const win::COLORREF oldText = gdi::SetTextColor(dest, 0x000000);
    const win::COLORREF oldBk = gdi::SetBkColor(dest, 0xFFFFFF);
    // XOR, AND with the mask, XOR again. With target 0x50 and picture 0x0F the first step gives
    // 0x5F. Under white it stays, and the last step returns 0x50; under black it becomes 0, and
    // the last step gives 0x0F.
    blit(src, gdi::SRCINVERT);
    blit(maskDc, gdi::SRCAND);
    blit(src, gdi::SRCINVERT);
    gdi::SetTextColor(dest, oldText);
    gdi::SetBkColor(dest, oldBk);
    // The mask must leave its DC before it can be deleted.
    gdi::SelectObject(maskDc, oldMask);
    gdi::DeleteDC(maskDc);
    gdi::DeleteObject(mask);
}

// Decoding and creating the handle come before the first member changes, so a failure in either
// keeps the present picture. The file's depth and palette are remembered for SaveToStream, while
// the pixels are held at 32 bits.
void TBitmap::LoadFromStream(const TBytes& Stream)
{
    gdi::TDecodedBmp decoded;
    try {
        decoded = gdi::DecodeBmp(Stream);
    } catch (const gdi::EBmpError&) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    const win::HBITMAP handle =
        decoded.Pixels.Width() > 0 && decoded.Pixels.Height() > 0 ? BitmapFromSurface(decoded.Pixels) : nullptr;
    FPixelFormat = FormatOfDepth(decoded.BitsPerPixel);
    FPalette.clear();
    for (const gdi::RGBQUAD& q : decoded.Palette) FPalette.push_back(QuadToColorRef(q));
    Replace(handle, decoded.Pixels.Width(), decoded.Pixels.Height());
}

// Appends to Stream, leaving what it already holds. A bitmap without a handle is encoded from an
// empty surface.
void TBitmap::SaveToStream(TBytes& Stream) const
{
    gdi::TSurface pixels;
    if (FHandle != nullptr) gdi::GetBitmapSurface(FHandle, pixels);
    int depth = DepthOfFormat(FPixelFormat);
    std::vector<gdi::RGBQUAD> palette;
    if (depth <= 8) {
        // An indexed depth is kept only when the palette fits it (at most 16 entries at 4 bits)
        // and contains every colour in use; otherwise the picture is written at 24 bits, so no
        // colour is lost.
        if (!FPalette.empty() && FPalette.size() <= (std::size_t{1} << depth) && AllPixelsInPalette(pixels, FPalette))
            for (win::COLORREF c : FPalette) palette.push_back(ColorRefToQuad(c));
        else
            depth = 24;
    }
    const std::vector<std::uint8_t> bytes = gdi::EncodeBmp(pixels, depth, palette);
    Stream.insert(Stream.end(), bytes.begin(), bytes.end());
}

void TBitmap::LoadFromResourceName(win::HINSTANCE Instance, const String& ResName)
{
    const gdi::HRSRC resource = gdi::FindResourceA(Instance, ResName.c_str(), gdi::RT_BITMAP);
    if (resource == nullptr) throw EResNotFound("Resource " + ResName + " not found");
    const auto* data = static_cast<const std::uint8_t*>(gdi::LockResource(gdi::LoadResource(Instance, resource)));
    const std::size_t size = gdi::SizeofResource(Instance, resource);
    if (data == nullptr) throw EResNotFound("Resource " + ResName + " not found");
    LoadFromStream(BmpFileFromDib({data, size}));
}

void TBitmap::FreeContext()
{
    if (FCanvas) FCanvas->FreeHandle();
}

// The one place where a new handle takes over. The canvas's DC is freed first, because the old
// bitmap may be selected in it, and the same handle passed again is not deleted. Changed comes
// last, when handle and size agree.
void TBitmap::Replace(win::HBITMAP Handle, int AWidth, int AHeight)
{
    FreeContext();
    if (FHandle != nullptr && FHandle != Handle) gdi::DeleteObject(FHandle);
    FHandle = Handle;
    FWidth = AWidth;
    FHeight = AHeight;
    Changed();
}

}  // namespace vantrel::vcl
