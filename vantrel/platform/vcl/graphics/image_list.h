#pragma once
// TCustomImageList / TImageList: a list of images of one size, each with its mask, drawn by
// index. Controls that show images (a tree view's nodes) name an image list and an index.
//
// Add takes a bitmap holding one or more images side by side (its width a multiple of Width;
// a narrower rest is dropped) and an optional monochrome mask of the same layout, whose white
// pixels are transparent. AddMasked makes the mask from a colour: pixels of that colour are
// transparent (clDefault: the colour of the bitmap's bottom-left pixel). Changing Width or
// Height empties the list. Form files store the images as the Bitmap property: the image strip
// and then the mask strip, each as a stored bitmap (bitmap_property.h), in one binary value.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/streaming/form_value.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

class TBitmap;
class TCanvas;

class TCustomImageList : public TComponent {
public:
    explicit TCustomImageList(TComponent* AOwner);
    ~TCustomImageList() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    // 1..MaxImageSize pixels; other values raise EInvalidOperation.
    static constexpr int MaxImageSize = 4096;
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    int Count() const { return static_cast<int>(FImages.size()); }
    // Without masks every pixel is drawn.
    bool Masked() const { return FMasked; }
    void SetMasked(bool Value);

    // A list holds at most MaxImageCount images, and its images hold at most MaxImagePixels
    // pixels together: adding past either, or reading stored data past them, raises
    // EInvalidGraphic before any image is made.
    static constexpr int MaxImageCount = 65536;
    static constexpr std::int64_t MaxImagePixels = std::int64_t{1} << 24;

    // The index of the first image added, or -1 when Image holds none.
    int Add(TBitmap* Image, TBitmap* Mask);
    int AddMasked(TBitmap* Image, TColor MaskColor);
    void Delete(int Index);
    void Clear();

    // Draws image Index with its top-left corner at (X, Y); disabled, its opaque pixels in the
    // shadow colour. An index out of range draws nothing.
    void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true) const;
    // Image Index (its transparent pixels in clWindow) into Image, resized to Width x Height.
    void GetBitmap(int Index, TBitmap* Image) const;

    // The stored form of the images, and reading it back (EInvalidGraphic for bad data).
    TBytes ImagesToFormData() const;
    void ImagesFromFormData(const TBytes& Data);

    // Controls that show the images hear of every change through a link of their own, so
    // OnChange stays the application's. Client names the link.
    void RegisterChanges(const void* Client, TNotifyEvent OnChanged);
    void UnRegisterChanges(const void* Client);

    TNotifyEvent OnChange;

protected:
    void Change();

private:
    struct TImage {
        std::vector<win::COLORREF> Pixels;
        std::vector<bool> Transparent;
    };
    // Appends the images of Image, with transparency from Transparent(x, y) of the strip.
    template <class TIsTransparent>
    int AddStrip(TBitmap* Image, TIsTransparent IsTransparent);
    // Raises EInvalidGraphic unless a list of Images images of its size is within the limits.
    void CheckSize(std::int64_t Images) const;
    void SetSize(int AWidth, int AHeight);

    int FWidth = 16;
    int FHeight = 16;
    bool FMasked = true;
    std::vector<TImage> FImages;
    struct TChangeLink {
        const void* Client;
        TNotifyEvent OnChanged;
    };
    std::vector<TChangeLink> FLinks;
};

class TImageList : public TCustomImageList {
public:
    using TCustomImageList::TCustomImageList;
    static TClass StaticClass();
    TClass ClassType() const override;
};

}  // namespace vantrel::vcl
