/*
 * Checks bitmaps from the outside: sizing, copying, drawing, loading from resources, streams and
 * files, and publishing as a form property. Several tests fill a picture with Paint, send it along
 * one of these paths and compare both ends with ExpectSamePixels. Where the stored format matters,
 * the bytes are built or decoded with the GDI codec directly, so the bitmap's reader and writer
 * cannot hide a shared mistake. The bitmaps are locals of the test bodies, so their handles are
 * gone before the fixture is torn down.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics_fixture.h"
#include <vantrel/platform/gdi/bmp_codec.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/resources.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/graphics/bitmap.h>
#include <vantrel/platform/vcl/graphics/bitmap_property.h>
#include <vantrel/platform/vcl/graphics/graphics_errors.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/streaming/form_value.h>

namespace vantrel::vcl {
namespace {

using BitmapTest = testing::TGdiLeakTest;

// A picture with every pixel different, so misplaced pixels show.
void Paint(TBitmap& Bitmap)
{
    // Red grows by 20 per column and green by 30 per row, so pixel (2, 3) is RGB(40, 90, 77). The
    // casts wrap from column 13 and row 9 on, yet red repeats only after 64 columns and green
    // after 128 rows.
    for (int y = 0; y < Bitmap.Height(); ++y)
        for (int x = 0; x < Bitmap.Width(); ++x)
            Bitmap.Canvas()->SetPixels(
                x, y,
                static_cast<TColor>(win::RGB(static_cast<win::BYTE>(x * 20), static_cast<win::BYTE>(y * 30), 77)));
}

void ExpectSamePixels(TBitmap& A, TBitmap& B)
{
    // Sizes come first so that the loop reads inside both pictures. A failed ASSERT leaves only
    // this helper; the calling test carries on.
    ASSERT_EQ(A.Width(), B.Width());
    ASSERT_EQ(A.Height(), B.Height());
    for (int y = 0; y < A.Height(); ++y)
        for (int x = 0; x < A.Width(); ++x)
            ASSERT_EQ(A.Canvas()->Pixels(x, y), B.Canvas()->Pixels(x, y)) << x << "," << y;
}

TEST_F(BitmapTest, SizesAndEmptiness)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Handle(), nullptr);
    bitmap.SetWidth(5);
    // 5 by 0 has no pixels, so one side alone does not make a picture.
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetHeight(3);
    EXPECT_FALSE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.Height(), 3);
    gdi::BITMAP info;
    // Asks GDI about the handle itself, so the size is not just what the getters remember.
    ASSERT_NE(gdi::GetObjectA(bitmap.Handle(), sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 3);
    // The last pixel of a 5 by 3 picture: new area is white right up to the corner.
    EXPECT_EQ(bitmap.Canvas()->Pixels(4, 2), clWhite);
}

TEST_F(BitmapTest, ResizingKeepsTheTopLeftAndFillsWhite)
{
    TBitmap bitmap(4, 4);
    Paint(bitmap);
    const TColor corner = bitmap.Canvas()->Pixels(3, 3);
    // Growing from 4 by 4 to 6 by 5 adds columns 4 and 5 and row 4; the two white checks below
    // take one pixel from each addition.
    bitmap.SetSize(6, 5);
    EXPECT_EQ(bitmap.Canvas()->Pixels(3, 3), corner);
    EXPECT_EQ(bitmap.Canvas()->Pixels(5, 1), clWhite);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 4), clWhite);
    bitmap.SetSize(2, 2);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), static_cast<TColor>(win::RGB(20, 30, 77)));
}

TEST_F(BitmapTest, AssignIsADeepCopy)
{
    // On the heap so that the test can free the source while the copy lives on.
    auto source = std::make_unique<TBitmap>(6, 4);
    Paint(*source);
    source->SetTransparent(true);
    TBitmap copy;
    copy.Assign(source.get());
    ExpectSamePixels(copy, *source);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_NE(copy.Handle(), source->Handle());

    // RGB(40, 60, 77) from Paint, which the black fill below would replace if both bitmaps shared
    // one picture.
    const TColor before = copy.Canvas()->Pixels(2, 2);
    source->Canvas()->Brush()->SetColor(clBlack);
    source->Canvas()->FillRect(win::Rect(0, 0, 6, 4));
    EXPECT_EQ(copy.Canvas()->Pixels(2, 2), before) << "drawing on the source leaves the copy alone";
    source.reset();
    EXPECT_EQ(copy.Canvas()->Pixels(2, 2), before) << "freeing the source leaves the copy alone";

    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.Handle(), nullptr);
}

TEST_F(BitmapTest, DrawingOnTheCanvasChangesThePicture)
{
    TBitmap bitmap(3, 3);
    int changes = 0;
    // Setting the pen colour and moving the pen touch no pixels, so the line alone must bring the
    // count to 1.
    bitmap.OnChange = [&](TObject*) { ++changes; };
    bitmap.Canvas()->Pen()->SetColor(clRed);
    bitmap.Canvas()->MoveTo(0, 1);
    // The end point is left out, so this covers x 0 to 2 of row 1, the full width.
    bitmap.Canvas()->LineTo(3, 1);
    EXPECT_EQ(changes, 1);
    // The picture itself changed, not just what the canvas shows: a copy sees it.
    TBitmap copy;
    copy.Assign(&bitmap);
    EXPECT_EQ(copy.Canvas()->Pixels(2, 1), clRed);
}

TEST_F(BitmapTest, AnAbsentResourceRaises)
{
    TBitmap bitmap;
    try {
        // A null name gives the module of the running program, which has no resource of this name.
        bitmap.LoadFromResourceName(gdi::GetModuleHandleA(nullptr), "NO_SUCH_GLYPH");
        FAIL() << "no exception";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource NO_SUCH_GLYPH not found");
    }
    EXPECT_TRUE(bitmap.Empty());
}

TEST_F(BitmapTest, LoadsABitmapResource)
{
    gdi::TSurface pixels(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) pixels.Set(x, y, static_cast<gdi::TPixel>(0x102030 * (x + 1) + y));
    // At 24 bits the colours are stored directly, without a palette. Pixel (2, 1), for example, is
    // 0x306090 + 1 = 0x306091.
    const std::vector<std::uint8_t> file = gdi::EncodeBmp(pixels, 24);
    // A bitmap resource is the file without its 14-byte header.
    const std::vector<std::uint8_t> dib(file.begin() + 14, file.end());
    // The entry holds a bare pointer and a length, so dib has to stay in scope until the load is
    // done.
    const gdi::TResourceEntry entry{"GRAPHICS_TEST_GLYPH", 2, dib.data(), dib.size()};
    const win::HINSTANCE module = gdi::RegisterResources("graphics_test", {&entry, 1});

    TBitmap bitmap;
    // The name is registered in capitals and asked for in small letters: the lookup ignores case.
    bitmap.LoadFromResourceName(module, "graphics_test_glyph");
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    // A surface pixel has red in the high byte and a TColor has it in the low one, so 0x306091 is
    // expected as 0x916030.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(bitmap.Canvas()->Pixels(x, y), static_cast<TColor>(gdi::ColorRefFromPixel(pixels.Get(x, y))));
}

TEST_F(BitmapTest, StreamRoundTripIsPixelEqual)
{
    TBitmap source(7, 5);
    Paint(source);
    TBytes stream;
    source.SaveToStream(stream);
    // The headers take 14 + 40 bytes, so a longer stream has something after them.
    ASSERT_GT(stream.size(), 54u);
    EXPECT_EQ(stream[0], 'B');
    EXPECT_EQ(stream[1], 'M');
    TBitmap loaded;
    loaded.LoadFromStream(stream);
    ExpectSamePixels(loaded, source);
}

TEST_F(BitmapTest, FourBitPicturesStayFourBitWithTheirPalette)
{
    std::vector<gdi::RGBQUAD> palette(16);
    // Entry 4 becomes red 60 and blue 195. Green stays 0 in all 16 entries, which the last part of
    // this test depends on.
    for (int i = 0; i < 16; ++i) {
        palette[static_cast<std::size_t>(i)].rgbRed = static_cast<win::BYTE>(i * 15);
        palette[static_cast<std::size_t>(i)].rgbBlue = static_cast<win::BYTE>(255 - i * 15);
    }
    // An odd width makes a row of 4-bit pixels end in the middle of a byte, which a wrong row
    // length would show.
    gdi::TSurface pixels(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // The index runs from 0 to 4 * 3 + 2 = 14, inside the 16 entries.
            const gdi::RGBQUAD& q = palette[static_cast<std::size_t>(x * 3 + y)];
            pixels.Set(x, y, (static_cast<gdi::TPixel>(q.rgbRed) << 16) | q.rgbBlue);
        }
    const std::vector<std::uint8_t> file = gdi::EncodeBmp(pixels, 4, palette);
    TBitmap bitmap;
    bitmap.LoadFromStream(file);
    EXPECT_EQ(bitmap.PixelFormat(), pf4bit);
    ASSERT_EQ(bitmap.Palette().size(), 16u);

    TBytes saved;
    bitmap.SaveToStream(saved);
    // Decoded by the codec instead of a second TBitmap, to see the depth and palette as they were
    // written.
    const gdi::TDecodedBmp decoded = gdi::DecodeBmp(saved);
    EXPECT_EQ(decoded.BitsPerPixel, 4);
    ASSERT_EQ(decoded.Palette.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(decoded.Palette[i].rgbRed, palette[i].rgbRed);
        EXPECT_EQ(decoded.Palette[i].rgbBlue, palette[i].rgbBlue);
    }
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(decoded.Pixels.Get(x, y), pixels.Get(x, y));

    // A colour outside the palette cannot be kept at 4 bits: the picture is saved whole.
    bitmap.Canvas()->SetPixels(0, 0, static_cast<TColor>(win::RGB(1, 2, 3)));
    saved.clear();
    bitmap.SaveToStream(saved);
    const gdi::TDecodedBmp wide = gdi::DecodeBmp(saved);
    // RGB(1, 2, 3) has green in it and no palette entry does, so saving has to widen the format.
    EXPECT_EQ(wide.BitsPerPixel, 24);
    EXPECT_EQ(wide.Pixels.Get(0, 0), 0x010203u);
}

TEST_F(BitmapTest, InvalidDataRaises)
{
    TBitmap bitmap(2, 2);
    // The signature is right but five bytes cannot hold the headers, so the load has to fail on
    // the length or contents.
    EXPECT_THROW(bitmap.LoadFromStream(TBytes{'B', 'M', 1, 2, 3}), EInvalidGraphic);
    EXPECT_EQ(bitmap.Width(), 2) << "a failed load keeps the picture";
}

TEST_F(BitmapTest, FilesRoundTrip)
{
    const std::string path = (std::filesystem::temp_directory_path() / "vantrel_graphics_test.bmp").string();
    TBitmap source(4, 3);
    Paint(source);
    source.SaveToFile(path);
    TBitmap loaded;
    loaded.LoadFromFile(path);
    // Removed before the comparison, so a mismatch leaves no file behind, and the last load finds
    // the path missing.
    std::remove(path.c_str());
    ExpectSamePixels(loaded, source);
    EXPECT_THROW(loaded.LoadFromFile(path), EFOpenError);
}

TEST_F(BitmapTest, FormDataCarriesTheLengthAndTheBmp)
{
    TBitmap source(3, 3);
    Paint(source);
    TFormValue value;
    ASSERT_TRUE(WriteBitmapProperty(&source, value));
    const TBytes& bytes = value.AsBytes();
    ASSERT_GT(bytes.size(), 6u);
    // The length is little-endian and does not count its own four bytes: a 90-byte BMP is preceded
    // by 5A 00 00 00 and makes 94 bytes. The top byte is made unsigned before the shift so that it
    // cannot run into the sign bit of an int.
    const std::uint32_t size =
        bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    EXPECT_EQ(size, bytes.size() - 4);
    EXPECT_EQ(bytes[4], 'B');
    EXPECT_EQ(bytes[5], 'M');

    TBitmap loaded;
    ReadBitmapProperty(&loaded, value);
    ExpectSamePixels(loaded, source);

    TBitmap empty;
    TFormValue nothing;
    EXPECT_FALSE(WriteBitmapProperty(&empty, nothing));
    // The prefix promises nine bytes and only one follows.
    EXPECT_THROW(ReadBitmapProperty(&loaded, TFormValue::FromBytes(TBytes{9, 0, 0, 0, 'B'})), EParserError);
}

// An owner that publishes its bitmap in one line.
class TGlyphHolder : public TPersistent {
public:
    static TClass StaticClass()
    {
        // A function-local static is built on the first call and keeps its address, so the
        // returned pointer stays valid for the rest of the run.
        static const TClassInfo info = TClassBuilder<TGlyphHolder, TPersistent>("TGlyphHolder")
                                           .Custom("Glyph", BitmapPropertyWriter(&TGlyphHolder::Glyph),
                                                   BitmapPropertyReader(&TGlyphHolder::Glyph));
        return &info;
    }
    TClass ClassType() const override { return StaticClass(); }
    // Both the property writer and the reader go through this accessor; the reader fills the
    // bitmap in place, so no setter is needed.
    TBitmap* Glyph() { return &FGlyph; }

private:
    TBitmap FGlyph;
};

TEST_F(BitmapTest, AnOwnerPublishesItsBitmapAsACustomProperty)
{
    TGlyphHolder source, dest;
    const TPropInfo* prop = TGlyphHolder::StaticClass()->FindProperty("Glyph");
    ASSERT_NE(prop, nullptr);
    ASSERT_EQ(prop->Kind, pkCustom);
    TFormValue value;
    EXPECT_FALSE(prop->WriteCustom(source, value)) << "an empty glyph is not stored";
    source.Glyph()->SetSize(4, 2);
    Paint(*source.Glyph());
    ASSERT_TRUE(prop->WriteCustom(source, value));
    // Reading into a second holder shows that the picture travels in the value and not through the
    // source.
    prop->ReadCustom(dest, value);
    ExpectSamePixels(*dest.Glyph(), *source.Glyph());
}

TEST_F(BitmapTest, FontPublishesWhatFormFilesStore)
{
    const TClass info = TFont::StaticClass();
    for (const char* name : {"Color", "Height", "Name", "Style"}) {
        const TPropInfo* prop = info->FindProperty(name);
        ASSERT_NE(prop, nullptr) << name;
        TFont font;
        // A property without an IsStored function counts as stored, so only one that answers false
        // fails here.
        EXPECT_TRUE(!prop->IsStored || prop->IsStored(font)) << name;
    }
    const TPropInfo* size = info->FindProperty("Size");
    ASSERT_NE(size, nullptr);
    TFont font;
    ASSERT_TRUE(size->IsStored);
    EXPECT_FALSE(size->IsStored(font)) << "the height is stored instead";
    // A height of -16 reads back as size 16 * 72 / 96 = 12, so leaving Size out of the form loses
    // nothing.
    info->FindProperty("Height")->SetOrd(font, -16);
    EXPECT_EQ(size->GetOrd(font), 12);
    EXPECT_EQ(info->FindProperty("Style")->Kind, pkSet);
    EXPECT_EQ(info->FindProperty("Color")->Kind, pkColor);
}

}  // namespace
}  // namespace vantrel::vcl
