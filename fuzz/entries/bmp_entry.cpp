// .bmp files: a decode either gives a picture whose pixels are all there or raises EBmpError.
// A decoded picture, encoded at 24 bits and decoded again, keeps every pixel; the same bytes
// loaded as a bitmap object give that object back when it is deleted.

#include <string>

#include "fuzz/entries/fuzz_entries.h"
#include "fuzz/entries/leftovers.h"
#include <vantrel/platform/gdi/bmp_codec.h>
#include <vantrel/platform/gdi/objects.h>

namespace vantrel::fuzz {

namespace {

std::string Size(const gdi::TSurface& S) { return std::to_string(S.Width()) + "x" + std::to_string(S.Height()); }

void CheckRoundTrip(const gdi::TDecodedBmp& Decoded)
{
    const gdi::TSurface& pixels = Decoded.Pixels;
    const std::vector<std::uint8_t> encoded = gdi::EncodeBmp(pixels, 24);
    gdi::TDecodedBmp again;
    try {
        again = gdi::DecodeBmp(encoded);
    } catch (const gdi::EBmpError& e) {
        throw EFuzzFault("a " + Size(pixels) + " picture, encoded, does not decode: " + e.what());
    }
    if (again.Pixels.Width() != pixels.Width() || again.Pixels.Height() != pixels.Height())
        throw EFuzzFault("a " + Size(pixels) + " picture decodes again as " + Size(again.Pixels));
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            if ((again.Pixels.Get(x, y) & 0xFFFFFF) != (pixels.Get(x, y) & 0xFFFFFF))
                throw EFuzzFault("pixel " + std::to_string(x) + "," + std::to_string(y) + " changes in a round trip");
}

}  // namespace

void FuzzBmp(TFuzzInput Data)
{
    const TLeftovers before;
    bool decoded = false;
    try {
        const gdi::TDecodedBmp picture = gdi::DecodeBmp(Data);
        decoded = true;
        if (picture.BitsPerPixel <= 8 && picture.Palette.empty())
            throw EFuzzFault("a " + std::to_string(picture.BitsPerPixel) + "-bit picture without a palette");
        CheckRoundTrip(picture);
    } catch (const gdi::EBmpError& e) {
        if (std::string(e.what()).empty()) throw EFuzzFault("a decode error without a message");
    }
    const gdi::HBITMAP bitmap = gdi::LoadBitmapFromBmpData(Data);
    if ((bitmap != nullptr) != decoded)
        throw EFuzzFault(decoded ? "a decoded file does not load as a bitmap"
                                 : "an undecodable file loads as a bitmap");
    if (bitmap != nullptr) {
        gdi::TSurface surface;
        if (!gdi::GetBitmapSurface(bitmap, surface)) throw EFuzzFault("a loaded bitmap has no pixels");
        if (!gdi::DeleteObject(bitmap)) throw EFuzzFault("a loaded bitmap cannot be deleted");
    }
    before.Check("a bitmap load");
}

}  // namespace vantrel::fuzz
