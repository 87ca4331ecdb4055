#pragma once
// Bitmaps in form files: the .bmp data after its length as four little-endian bytes, written
// as hexadecimal in braces; stored form files hold a TBitmap property in this layout:
//
//   Glyph.Data = {
//     76010000424D7601000000000000760000002800000020000000100000000100
//     ...}
//
// A class publishes a TBitmap it owns in one line:
//
//   .Custom("Glyph", BitmapPropertyWriter(&TSpinner::Glyph), BitmapPropertyReader(&TSpinner::Glyph))
//
// where Glyph() returns the TBitmap*. An empty bitmap writes nothing.

#include <cstddef>
#include <functional>
#include <optional>

#include <vantrel/platform/vcl/graphics/bitmap.h>
#include <vantrel/platform/vcl/graphics/graphic.h>
#include <vantrel/platform/vcl/streaming/form_value.h>

namespace vantrel::vcl {

// The stored form of a bitmap; empty for an empty bitmap.
TBytes BitmapToFormData(const TBitmap& Bitmap);
// Raises EInvalidGraphic for data that is not a stored bitmap; empty data empties the bitmap.
void BitmapFromFormData(TBitmap& Bitmap, const TBytes& Data);
// The size of the stored bitmap starting at At in Data, its four length bytes included; nullopt
// when Data ends before the length or before the bitmap it announces.
std::optional<std::size_t> StoredBitmapSize(const TBytes& Data, std::size_t At);

// The writer and reader halves of a custom property (see properties.h).
bool WriteBitmapProperty(const TBitmap* Bitmap, TFormValue& Out);
// Bad data fails at the value's position.
void ReadBitmapProperty(TBitmap* Bitmap, const TFormValue& In);

// Get is anything that gives the owner's TBitmap* from a T& (a member function, a field).
template <class Get>
auto BitmapPropertyWriter(Get AGet)
{
    return
        [AGet](auto& Object, TFormValue& Out) -> bool { return WriteBitmapProperty(std::invoke(AGet, Object), Out); };
}

template <class Get>
auto BitmapPropertyReader(Get AGet)
{
    return [AGet](auto& Object, const TFormValue& In) { ReadBitmapProperty(std::invoke(AGet, Object), In); };
}

}  // namespace vantrel::vcl
