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

namespace vantrel::vcl {

namespace {

constexpr gdi::TPixel kWhitePixel = 0xFFFFFF;

// A 32-bit bitmap holding a copy of the pixels.
win::HBITMAP BitmapFromSurface(const gdi::TSurface& Pixels)
{
    gdi::BITMAPINFO Info;
    Info.bmiHeader.biWidth = Pixels.Width();
    Info.bmiHeader.biHeight = -Pixels.Height();
    Info.bmiHeader.biBitCount = 32;
    void* Bits = nullptr;
    const win::HBITMAP Handle = gdi::CreateDIBSection(nullptr, &Info, gdi::DIB_RGB_COLORS, &Bits, nullptr, 0);
    if (Handle == nullptr) throw EOutOfResources("Out of system resources");
    const std::size_t RowBytes = static_cast<std::size_t>(Pixels.Width()) * sizeof(gdi::TPixel);
    for (int Y = 0; Y < Pixels.Height(); ++Y)
        std::memcpy(static_cast<unsigned char*>(Bits) + RowBytes * static_cast<std::size_t>(Y), Pixels.Row(Y),
                    RowBytes);
    return Handle;
}

win::COLORREF QuadToColorRef(const gdi::RGBQUAD& Q) { return win::RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue); }

gdi::RGBQUAD ColorRefToQuad(win::COLORREF C)
{
    gdi::RGBQUAD Q;
    Q.rgbRed = win::GetRValue(C);
    Q.rgbGreen = win::GetGValue(C);
    Q.rgbBlue = win::GetBValue(C);
    return Q;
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
    default: return 24;
    }
}

// The sixteen colours of the standard VGA palette, in their usual order.
const std::vector<win::COLORREF>& VgaPalette()
{
    static const std::vector<win::COLORREF> Palette = {
        win::RGB(0, 0, 0),       win::RGB(128, 0, 0),   win::RGB(0, 128, 0),   win::RGB(128, 128, 0),
        win::RGB(0, 0, 128),     win::RGB(128, 0, 128), win::RGB(0, 128, 128), win::RGB(128, 128, 128),
        win::RGB(192, 192, 192), win::RGB(255, 0, 0),   win::RGB(0, 255, 0),   win::RGB(255, 255, 0),
        win::RGB(0, 0, 255),     win::RGB(255, 0, 255), win::RGB(0, 255, 255), win::RGB(255, 255, 255),
    };
    return Palette;
}

bool AllPixelsInPalette(const gdi::TSurface& Pixels, const std::vector<win::COLORREF>& Palette)
{
    std::vector<gdi::TPixel> Entries;
    for (win::COLORREF C : Palette) Entries.push_back(gdi::PixelFromColorRef(C));
    std::sort(Entries.begin(), Entries.end());
    gdi::TPixel Last = 0;
    bool HaveLast = false;
    for (int Y = 0; Y < Pixels.Height(); ++Y) {
        const gdi::TPixel* Row = Pixels.Row(Y);
        for (int X = 0; X < Pixels.Width(); ++X) {
            const gdi::TPixel P = Row[X] & 0xFFFFFF;
            if (HaveLast && P == Last) continue;
            if (!std::binary_search(Entries.begin(), Entries.end(), P)) return false;
            Last = P;
            HaveLast = true;
        }
    }
    return true;
}

// A bitmap resource is a DIB without its file header; put one in front so the .bmp reader
// takes it.
TBytes BmpFileFromDib(std::span<const std::uint8_t> Dib)
{
    auto U32 = [&](std::size_t At) -> std::uint32_t {
        if (At + 4 > Dib.size()) return 0;
        return Dib[At] | (Dib[At + 1] << 8) | (Dib[At + 2] << 16) | (static_cast<std::uint32_t>(Dib[At + 3]) << 24);
    };
    const std::uint32_t HeaderSize = U32(0);
    const std::uint32_t BitCount = Dib.size() >= 16 ? static_cast<std::uint32_t>(Dib[14] | (Dib[15] << 8)) : 0;
    const std::uint32_t Compression = U32(16);
    std::uint32_t Colors = U32(32);
    if (Colors == 0 && BitCount <= 8) Colors = 1u << BitCount;
    std::uint32_t Offset = 14 + HeaderSize + Colors * 4;
    if (Compression == gdi::BI_BITFIELDS && HeaderSize == 40) Offset += 12;
    const std::uint32_t FileSize = static_cast<std::uint32_t>(14 + Dib.size());
    TBytes File = {'B', 'M'};
    for (std::uint32_t V : {FileSize, 0u, Offset})
        for (int Shift = 0; Shift < 32; Shift += 8) File.push_back(static_cast<std::uint8_t>((V >> Shift) & 0xFF));
    File.insert(File.end(), Dib.begin(), Dib.end());
    return File;
}

}  // namespace

// The canvas of a bitmap: a memory DC of its own with the bitmap selected.
class TBitmap::TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap* ABitmap) : FBitmap(ABitmap) {}
    ~TBitmapCanvas() override { FreeHandle(); }

    // The memory DC as it is, without selecting the canvas's pen, brush and font into it.
    win::HDC MemDC() const { return FMemDC; }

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
        if (FBitmap->FHandle != nullptr) FOldBitmap = gdi::SelectObject(FMemDC, FBitmap->FHandle);
        SetHandle(FMemDC);
    }

private:
    TBitmap* FBitmap;
    win::HDC FMemDC = nullptr;
    win::HGDIOBJ FOldBitmap = nullptr;
};

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int AWidth, int AHeight) { SetSize(AWidth, AHeight); }

TBitmap::~TBitmap()
{
    FCanvas.reset();
    if (FHandle != nullptr) gdi::DeleteObject(FHandle);
}

TClass TBitmap::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TBitmap, TGraphic>("TBitmap");
    return &Info;
}

TClass TBitmap::ClassType() const { return StaticClass(); }

void TBitmap::Assign(TPersistent* Source)
{
    if (Source == nullptr) {
        FPixelFormat = pfDevice;
        FPalette.clear();
        Replace(nullptr, 0, 0);
        return;
    }
    if (auto* Other = dynamic_cast<TBitmap*>(Source)) {
        if (Other == this) return;
        win::HBITMAP Copy = nullptr;
        gdi::TSurface Pixels;
        if (Other->FHandle != nullptr && gdi::GetBitmapSurface(Other->FHandle, Pixels))
            Copy = BitmapFromSurface(Pixels);
        FPixelFormat = Other->FPixelFormat;
        FPalette = Other->FPalette;
        FTransparentColor = Other->FTransparentColor;
        SetTransparent(Other->Transparent());
        Replace(Copy, Other->FWidth, Other->FHeight);
        return;
    }
    TGraphic::Assign(Source);
}

void TBitmap::SetSize(int AWidth, int AHeight)
{
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (AWidth == FWidth && AHeight == FHeight) return;
    // An empty bitmap still remembers the side that was set.
    if (AWidth == 0 || AHeight == 0) {
        Replace(nullptr, AWidth, AHeight);
        return;
    }
    gdi::TSurface Pixels(AWidth, AHeight, kWhitePixel);
    gdi::TSurface Old;
    if (FHandle != nullptr && gdi::GetBitmapSurface(FHandle, Old)) {
        const int W = std::min(AWidth, Old.Width());
        const int H = std::min(AHeight, Old.Height());
        for (int Y = 0; Y < H; ++Y) std::copy_n(Old.Row(Y), W, Pixels.Row(Y));
    }
    Replace(BitmapFromSurface(Pixels), AWidth, AHeight);
}

TCanvas* TBitmap::Canvas()
{
    if (!FCanvas) {
        FCanvas = std::make_unique<TBitmapCanvas>(this);
        FCanvas->OnChange = TNotifyEvent::Bind(this, &TBitmap::CanvasChanged);
    }
    return FCanvas.get();
}

void TBitmap::CanvasChanged(TObject*) { TGraphic::Changed(); }

void TBitmap::SetHandle(win::HBITMAP Value)
{
    if (Value == FHandle) return;
    gdi::BITMAP Info;
    if (Value != nullptr && gdi::GetObjectA(Value, sizeof Info, &Info) == 0) Value = nullptr;
    FPixelFormat = pfDevice;
    FPalette.clear();
    Replace(Value, Value ? Info.bmWidth : 0, Value ? Info.bmHeight : 0);
}

win::HBITMAP TBitmap::ReleaseHandle()
{
    FreeContext();
    const win::HBITMAP Result = FHandle;
    FHandle = nullptr;
    FWidth = FHeight = 0;
    Changed();
    return Result;
}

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
    gdi::TSurface Pixels;
    if (FHandle == nullptr || !gdi::GetBitmapSurface(FHandle, Pixels) || Pixels.Height() == 0 || Pixels.Width() == 0)
        return clDefault;
    return static_cast<TColor>(gdi::ColorRefFromPixel(Pixels.Get(0, Pixels.Height() - 1)));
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
    TTemporarySourceDC(const TTemporarySourceDC&) = delete;
    TTemporarySourceDC& operator=(const TTemporarySourceDC&) = delete;
    win::HDC DC() const { return FDC; }

private:
    win::HDC FDC;
    win::HGDIOBJ FOld = nullptr;
};

}  // namespace

void TBitmap::Draw(TCanvas* ACanvas, const win::TRect& Rect)
{
    if (ACanvas == nullptr || Empty()) return;
    const win::HDC Dest = ACanvas->Handle();
    // A bitmap is selected into one DC at a time: its canvas's when that exists, else a memory
    // DC made for this call, so drawing a picture leaves no DC or object behind.
    std::optional<TTemporarySourceDC> temporary;
    if (FCanvas == nullptr || FCanvas->MemDC() == nullptr) temporary.emplace(FHandle);
    const win::HDC Src = temporary ? temporary->DC() : FCanvas->MemDC();
    const bool SameSize = Rect.Width() == FWidth && Rect.Height() == FHeight;
    auto Blit = [&](win::HDC From, win::DWORD Rop) {
        if (SameSize)
            gdi::BitBlt(Dest, Rect.Left, Rect.Top, FWidth, FHeight, From, 0, 0, Rop);
        else
            gdi::StretchBlt(Dest, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), From, 0, 0, FWidth, FHeight, Rop);
    };
    if (!Transparent()) {
        Blit(Src, ACanvas->CopyMode());
        return;
    }
    // Pixels of the transparent colour become white in a monochrome mask; the destination
    // keeps its pixels under white and takes the picture's under black.
    const win::HBITMAP Mask = gdi::CreateBitmap(FWidth, FHeight, 1, 1, nullptr);
    const win::HDC MaskDC = gdi::CreateCompatibleDC(nullptr);
    const win::HGDIOBJ OldMask = gdi::SelectObject(MaskDC, Mask);
    const win::COLORREF OldSrcBk = gdi::SetBkColor(Src, ColorToColorRef(TransparentColor()) & 0xFFFFFF);
    gdi::BitBlt(MaskDC, 0, 0, FWidth, FHeight, Src, 0, 0, gdi::SRCCOPY);
    gdi::SetBkColor(Src, OldSrcBk);
    const win::COLORREF OldText = gdi::SetTextColor(Dest, 0x000000);
    const win::COLORREF OldBk = gdi::SetBkColor(Dest, 0xFFFFFF);
    Blit(Src, gdi::SRCINVERT);
    Blit(MaskDC, gdi::SRCAND);
    Blit(Src, gdi::SRCINVERT);
    gdi::SetTextColor(Dest, OldText);
    gdi::SetBkColor(Dest, OldBk);
    gdi::SelectObject(MaskDC, OldMask);
    gdi::DeleteDC(MaskDC);
    gdi::DeleteObject(Mask);
}

void TBitmap::LoadFromStream(const TBytes& Stream)
{
    gdi::TDecodedBmp Decoded;
    try {
        Decoded = gdi::DecodeBmp(Stream);
    } catch (const gdi::EBmpError&) {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    const win::HBITMAP Handle =
        Decoded.Pixels.Width() > 0 && Decoded.Pixels.Height() > 0 ? BitmapFromSurface(Decoded.Pixels) : nullptr;
    FPixelFormat = FormatOfDepth(Decoded.BitsPerPixel);
    FPalette.clear();
    for (const gdi::RGBQUAD& Q : Decoded.Palette) FPalette.push_back(QuadToColorRef(Q));
    Replace(Handle, Decoded.Pixels.Width(), Decoded.Pixels.Height());
}

void TBitmap::SaveToStream(TBytes& Stream) const
{
    gdi::TSurface Pixels;
    if (FHandle != nullptr) gdi::GetBitmapSurface(FHandle, Pixels);
    int Depth = DepthOfFormat(FPixelFormat);
    std::vector<gdi::RGBQUAD> Palette;
    if (Depth <= 8) {
        if (!FPalette.empty() && FPalette.size() <= (std::size_t{1} << Depth) && AllPixelsInPalette(Pixels, FPalette))
            for (win::COLORREF C : FPalette) Palette.push_back(ColorRefToQuad(C));
        else
            Depth = 24;
    }
    const std::vector<std::uint8_t> Bytes = gdi::EncodeBmp(Pixels, Depth, Palette);
    Stream.insert(Stream.end(), Bytes.begin(), Bytes.end());
}

void TBitmap::LoadFromResourceName(win::HINSTANCE Instance, const String& ResName)
{
    const gdi::HRSRC Resource = gdi::FindResourceA(Instance, ResName.c_str(), gdi::RT_BITMAP);
    if (Resource == nullptr) throw EResNotFound("Resource " + ResName + " not found");
    const auto* Data = static_cast<const std::uint8_t*>(gdi::LockResource(gdi::LoadResource(Instance, Resource)));
    const std::size_t Size = gdi::SizeofResource(Instance, Resource);
    if (Data == nullptr) throw EResNotFound("Resource " + ResName + " not found");
    LoadFromStream(BmpFileFromDib({Data, Size}));
}

void TBitmap::FreeContext()
{
    if (FCanvas) FCanvas->FreeHandle();
}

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
