#pragma once
// TBitmap: a picture of Width x Height pixels held in an HBITMAP, with a canvas that draws
// into it. Its file form is a .bmp; a picture read at 1, 4 or 8 bits per pixel keeps its
// palette and is written back at that depth while every pixel is still a palette colour.

#include <memory>
#include <vector>

#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/graphics/graphic.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TBitmap : public TGraphic {
public:
    TBitmap();
    // An empty bitmap of that size, filled white.
    TBitmap(int AWidth, int AHeight);
    ~TBitmap() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    // A deep copy of another bitmap (pixels, palette, transparency); nullptr empties this one.
    void Assign(TPersistent* Source) override;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    // Resizing keeps the top-left part of the picture; new pixels are white.
    void SetWidth(int Value) override { SetSize(Value, FHeight); }
    void SetHeight(int Value) override { SetSize(FWidth, Value); }
    void SetSize(int AWidth, int AHeight);
    bool Empty() const override { return FWidth == 0 || FHeight == 0; }

    // Drawing on it changes the picture.
    TCanvas* Canvas();
    // nullptr while the bitmap is empty (either side 0).
    win::HBITMAP Handle() const { return FHandle; }
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Takes over Value (an HBITMAP this bitmap then owns and frees); nullptr empties it.
    void SetHandle(win::HBITMAP Value);
    // Gives up the HBITMAP to the caller, leaving the bitmap empty.
    win::HBITMAP ReleaseHandle();

    // The depth the picture is saved at; pfDevice saves 24-bit.
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Value);
    // The palette of a 1, 4 or 8-bit picture, as COLORREFs.
    const std::vector<win::COLORREF>& Palette() const { return FPalette; }

    // With Transparent set, Draw leaves pixels of this colour alone. clDefault means the
    // bottom-left pixel's colour: a picture drawn on its background marks the colour there,
    // with nothing else to set.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor Value);

    void Draw(TCanvas* ACanvas, const win::TRect& Rect) override;

    void LoadFromStream(const TBytes& Stream) override;
    void SaveToStream(TBytes& Stream) const override;
    // The named bitmap resource of a module; EResNotFound "Resource NAME not found" if absent.
    void LoadFromResourceName(win::HINSTANCE Instance, const String& ResName);

private:
    class TBitmapCanvas;
    friend class TBitmapCanvas;

    void CanvasChanged(TObject* Sender);

    // The canvas's DC must let go of the HBITMAP before it is replaced.
    void FreeContext();
    void Replace(win::HBITMAP Handle, int AWidth, int AHeight);

    win::HBITMAP FHandle = nullptr;
    int FWidth = 0;
    int FHeight = 0;
    TPixelFormat FPixelFormat = pfDevice;
    std::vector<win::COLORREF> FPalette;
    TColor FTransparentColor = clDefault;
    std::unique_ptr<TBitmapCanvas> FCanvas;
};

}  // namespace vantrel::vcl
