/*
 * Converts a bitmap to and from its length-prefixed form-file bytes. Writing goes through
 * BitmapToFormData. Reading lets StoredBitmapSize check the length before BitmapFromFormData
 * copies anything, and ReadBitmapProperty turns an EInvalidGraphic into a failure of the form
 * value.
 */
#include <vantrel/platform/vcl/graphics/bitmap_property.h>

#include <cstdint>

#include <vantrel/platform/vcl/graphics/graphics_errors.h>

namespace vantrel::vcl {

TBytes BitmapToFormData(const TBitmap& Bitmap)
{
    if (Bitmap.Empty()) return {};
    // Four bytes are held open so the length can be filled in once SaveToStream has appended the
    // image: 374 bytes (0x176) give 76 01 00 00.
    TBytes data(4, 0);
    Bitmap.SaveToStream(data);
    const auto size = static_cast<std::uint32_t>(data.size() - 4);
    for (int i = 0; i < 4; ++i) data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((size >> (8 * i)) & 0xFF);
    return data;
}

void BitmapFromFormData(TBitmap& Bitmap, const TBytes& Data)
{
    if (Data.empty()) {
        Bitmap.Assign(nullptr);
        return;
    }
    const std::optional<std::size_t> stored = StoredBitmapSize(Data, 0);
    if (!stored) throw EInvalidGraphic("Bitmap image is not valid");
    // Bytes past the announced length are ignored.
    Bitmap.LoadFromStream(TBytes(Data.begin() + 4, Data.begin() + static_cast<std::ptrdiff_t>(*stored)));
}

std::optional<std::size_t> StoredBitmapSize(const TBytes& Data, std::size_t At)
{
    if (At > Data.size() || Data.size() - At < 4) return std::nullopt;
    const std::uint32_t size =
        Data[At] | (Data[At + 1] << 8) | (Data[At + 2] << 16) | (static_cast<std::uint32_t>(Data[At + 3]) << 24);
    // The check above leaves at least four bytes, so this subtraction cannot wrap, whatever length
    // the data claims.
    if (size > Data.size() - At - 4) return std::nullopt;
    return 4 + static_cast<std::size_t>(size);
}

bool WriteBitmapProperty(const TBitmap* Bitmap, TFormValue& Out)
{
    if (Bitmap == nullptr || Bitmap->Empty()) return false;
    Out = TFormValue::FromBytes(BitmapToFormData(*Bitmap));
    return true;
}

void ReadBitmapProperty(TBitmap* Bitmap, const TFormValue& In)
{
    if (Bitmap == nullptr) return;
    try {
        BitmapFromFormData(*Bitmap, In.AsBytes());
    } catch (const EInvalidGraphic& e) {
        In.Fail(e.Message());
    }
}

}  // namespace vantrel::vcl
