/*
 * Keeps equally sized small pictures as plain pixel arrays with a transparency flag per pixel, and
 * draws them pixel by pixel on a canvas. Bitmaps come in as horizontal strips: Add and AddMasked
 * differ just in how they decide transparency, and both hand the cutting to AddStrip. Form data
 * takes the same road, since loading decodes a picture strip and a mask strip and passes them to
 * Add. Changes to the images, their size or the masking end in Change, which tells the registered
 * clients first and OnChange after them.
 */
#include <vantrel/platform/vcl/graphics/image_list.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <vantrel/platform/gdi/bmp_codec.h>
#include <vantrel/platform/vcl/class_registry.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/graphics/bitmap.h>
#include <vantrel/platform/vcl/graphics/bitmap_property.h>
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/graphics/graphics_errors.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::vcl {

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::~TCustomImageList() = default;

TClass TCustomImageList::StaticClass()
{
    static const TClassInfo info =
        TClassBuilder<TCustomImageList, TComponent>("TCustomImageList")
            .Property("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight, 16)
            .Property("Masked", &TCustomImageList::Masked, &TCustomImageList::SetMasked, true)
            .Property("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth, 16)
            .Custom(
                "Bitmap",
                [](TCustomImageList& L, TFormValue& Out) {
                    // An empty list yields no value, so from here ImagesToFormData runs with at
                    // least one image and its strips have a width.
                    if (L.Count() == 0) return false;
                    Out = TFormValue::FromBytes(L.ImagesToFormData());
                    return true;
                },
                [](TCustomImageList& L, const TFormValue& In) {
                    try {
                        L.ImagesFromFormData(In.AsBytes());
                    } catch (const EInvalidGraphic& e) {
                        // Both malformed data and a list over its limits arrive as EInvalidGraphic
                        // and are reported through the value being read; other exceptions pass
                        // through.
                        In.Fail(e.Message());
                    }
                })
            .Property("OnChange", &TCustomImageList::OnChange);
    return &info;
}

TClass TCustomImageList::ClassType() const { return StaticClass(); }

TClass TImageList::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TImageList, TCustomImageList>("TImageList");
    return &info;
}

TClass TImageList::ClassType() const { return StaticClass(); }

void TCustomImageList::SetSize(int AWidth, int AHeight)
{
    // The lower bound also matters elsewhere: AddStrip and ImagesFromFormData divide by FWidth.
    if (AWidth < 1 || AWidth > MaxImageSize || AHeight < 1 || AHeight > MaxImageSize)
        throw EInvalidOperation("Invalid image size");
    if (AWidth == FWidth && AHeight == FHeight) return;
    FWidth = AWidth;
    FHeight = AHeight;
    // The stored arrays are laid out for the old width and height, so the images cannot survive a
    // new size. Setting the size already in force returns earlier and keeps them.
    FImages.clear();
    Change();
}

void TCustomImageList::SetWidth(int Value) { SetSize(Value, FHeight); }

void TCustomImageList::SetHeight(int Value) { SetSize(FWidth, Value); }

// Only Draw consults the flag. The transparency data stays with the images, so turning masking off
// and on again loses nothing.
void TCustomImageList::SetMasked(bool Value)
{
    if (FMasked == Value) return;
    FMasked = Value;
    Change();
}

void TCustomImageList::RegisterChanges(const void* Client, TNotifyEvent OnChanged)
{
    // A client has at most one link; registering again replaces its earlier callback.
    UnRegisterChanges(Client);
    FLinks.push_back(TChangeLink{Client, std::move(OnChanged)});
}

void TCustomImageList::UnRegisterChanges(const void* Client)
{
    std::erase_if(FLinks, [Client](const TChangeLink& L) { return L.Client == Client; });
}

void TCustomImageList::Change()
{
    // A link may unregister itself (or another) while it runs.
    const std::vector<TChangeLink> links = FLinks;
    for (const TChangeLink& link : links)
        if (link.OnChanged) link.OnChanged(this);
    if (OnChange) OnChange(this);
}

// Cuts Image into as many whole images as fit its width and returns the index of the first, or -1
// when not even one fits. With FWidth 16, a strip 50 wide gives three images and its last two
// columns are ignored. IsTransparent is asked in strip coordinates, not those of the single image.
template <class TIsTransparent>
int TCustomImageList::AddStrip(TBitmap* Image, TIsTransparent IsTransparent)
{
    if (Image == nullptr || Image->Empty() || Image->Width() < FWidth) return -1;
    const int first = Count();
    const int count = Image->Width() / FWidth;
    // Checked before anything is appended, so a refused strip leaves the list unchanged; the sum
    // is made in 64 bits so that it cannot overflow.
    CheckSize(std::int64_t{first} + count);
    TCanvas* canvas = Image->Canvas();
    const std::size_t pixels = static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight);
    for (int i = 0; i < count; ++i) {
        TImage image;
        image.Pixels.assign(pixels, 0);
        // Starts fully transparent: when the bitmap is lower than FHeight, the rows it does not
        // reach stay that way.
        image.Transparent.assign(pixels, true);
        for (int y = 0; y < std::min(FHeight, Image->Height()); ++y)
            for (int x = 0; x < FWidth; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * FWidth + x;
                image.Pixels[at] = ColorToColorRef(canvas->Pixels(i * FWidth + x, y));
                image.Transparent[at] = IsTransparent(i * FWidth + x, y);
            }
        FImages.push_back(std::move(image));
    }
    Change();
    return first;
}

void TCustomImageList::CheckSize(std::int64_t Images) const
{
    if (Images > MaxImageCount)
        throw EInvalidGraphic("An image list holds at most " + std::to_string(MaxImageCount) + " images, not " +
                              std::to_string(Images));
    // The count has passed its own limit by now, and the product is taken in 64 bits because
    // Images comes first.
    const std::int64_t pixels = Images * FWidth * FHeight;
    if (pixels > MaxImagePixels)
        throw EInvalidGraphic("The images of an image list hold at most " + std::to_string(MaxImagePixels) +
                              " pixels together, not " + std::to_string(pixels));
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask)
{
    // Without a mask, every pixel read from the strip is opaque.
    if (Mask == nullptr || Mask->Empty()) return AddStrip(Image, [](int, int) { return false; });
    TCanvas* mask = Mask->Canvas();
    const int result = AddStrip(Image, [&](int X, int Y) {
        // A mask smaller than the picture leaves the pixels it does not cover opaque.
        if (X >= Mask->Width() || Y >= Mask->Height()) return false;
        // White in the mask means transparent, the convention ImagesToFormData writes.
        return ColorToColorRef(mask->Pixels(X, Y)) == 0xFFFFFF;
    });
    return result;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor)
{
    if (Image == nullptr || Image->Empty()) return -1;
    TCanvas* canvas = Image->Canvas();
    // clDefault takes the key from the bottom left pixel of the whole strip, row 15 of a bitmap 16
    // high, and that one key serves all the images cut from it. Key and pixels are both compared
    // as COLORREF, so a system colour works as MaskColor.
    const win::COLORREF key =
        ColorToColorRef(MaskColor == clDefault ? canvas->Pixels(0, Image->Height() - 1) : MaskColor);
    return AddStrip(Image, [&](int X, int Y) { return ColorToColorRef(canvas->Pixels(X, Y)) == key; });
}

void TCustomImageList::Delete(int Index)
{
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    // Images after Index move down by one, so indexes held by callers shift too.
    FImages.erase(FImages.begin() + Index);
    Change();
}

void TCustomImageList::Clear()
{
    if (FImages.empty()) return;
    FImages.clear();
    Change();
}

// A disabled image is a flat silhouette: its opaque pixels are all painted in the button shadow
// colour. With masking off, transparent pixels are painted as well, in their stored colours.
void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) const
{
    if (Canvas == nullptr || Index < 0 || Index >= Count()) return;
    const TImage& image = FImages[static_cast<std::size_t>(Index)];
    const TColor shadow = ColorToRGB(clBtnShadow);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * FWidth + x;
            if (FMasked && image.Transparent[at]) continue;
            Canvas->SetPixels(win::CoordAdd(X, x), win::CoordAdd(Y, y),
                              Enabled ? static_cast<TColor>(image.Pixels[at]) : shadow);
        }
}

void TCustomImageList::GetBitmap(int Index, TBitmap* Image) const
{
    if (Image == nullptr || Index < 0 || Index >= Count()) return;
    Image->SetSize(FWidth, FHeight);
    TCanvas* canvas = Image->Canvas();
    // Draw skips transparent pixels, so the window colour laid down here is what shows through
    // them.
    canvas->Brush()->SetColor(clWindow);
    canvas->FillRect(win::Rect(0, 0, FWidth, FHeight));
    Draw(canvas, 0, 0, Index);
}

// Lays the images side by side in one strip, with a black and white mask strip of the same shape.
// At width 16, column 3 of image 2 lands in strip column 35. The mask is written whether or not
// FMasked is set.
TBytes TCustomImageList::ImagesToFormData() const
{
    TBitmap strip(FWidth * Count(), FHeight);
    TBitmap mask(FWidth * Count(), FHeight);
    TCanvas* pixels = strip.Canvas();
    TCanvas* bits = mask.Canvas();
    for (int i = 0; i < Count(); ++i) {
        const TImage& image = FImages[static_cast<std::size_t>(i)];
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * FWidth + x;
                pixels->SetPixels(i * FWidth + x, y, static_cast<TColor>(image.Pixels[at]));
                bits->SetPixels(i * FWidth + x, y, image.Transparent[at] ? clWhite : clBlack);
            }
    }
    TBytes data = BitmapToFormData(strip);
    const TBytes maskData = BitmapToFormData(mask);
    data.insert(data.end(), maskData.begin(), maskData.end());
    return data;
}

void TCustomImageList::ImagesFromFormData(const TBytes& Data)
{
    // Two stored bitmaps one after the other, each after its length.
    const auto storedLength = [&](std::size_t At) {
        const std::optional<std::size_t> size = StoredBitmapSize(Data, At);
        if (!size) throw EInvalidGraphic("Image list data is not valid");
        return *size;
    };
    // The second bitmap starts where the first ends, so its length can be read only once the first
    // is known.
    const std::size_t first = storedLength(0);
    const std::size_t second = storedLength(first);
    // The two lengths must account for the data exactly; trailing bytes are refused.
    if (first + second != Data.size()) throw EInvalidGraphic("Image list data is not valid");
    // The strip's size from its headers: data for more images than a list holds is refused
    // before the strip is decoded.
    int stripWidth = 0;
    int stripHeight = 0;
    // The stored size includes the four bytes of length in front, which are skipped to reach the
    // bitmap itself. If the dimensions cannot be read, this early check is passed over and
    // AddStrip still makes its own.
    if (gdi::BmpDimensions(std::span(Data).subspan(4, first - 4), stripWidth, stripHeight))
        CheckSize(stripWidth / FWidth);
    TBitmap strip;
    TBitmap mask;
    BitmapFromFormData(strip, TBytes(Data.begin(), Data.begin() + static_cast<std::ptrdiff_t>(first)));
    BitmapFromFormData(mask, TBytes(Data.begin() + static_cast<std::ptrdiff_t>(first), Data.end()));
    // The width must be an exact multiple here, whereas AddStrip would silently drop a remainder:
    // at width 16, a strip of 50 is refused.
    if (strip.Width() != mask.Width() || strip.Height() != mask.Height() || strip.Height() != FHeight ||
        strip.Width() % FWidth != 0)
        throw EInvalidGraphic("Image list data does not match its image size");
    // Built aside, so bad data leaves the list as it was.
    std::vector<TImage> before;
    // Emptying FImages first makes Add replace the old images instead of appending to them, and
    // keeps them out of its size check.
    before.swap(FImages);
    try {
        Add(&strip, &mask);
    } catch (...) {
        // Add notifies listeners before it returns, so an exception from one of them also brings
        // the former images back.
        FImages.swap(before);
        throw;
    }
}

}  // namespace vantrel::vcl
