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
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X)
            Bitmap.Canvas()->SetPixels(
                X, Y,
                static_cast<TColor>(win::RGB(static_cast<win::BYTE>(X * 20), static_cast<win::BYTE>(Y * 30), 77)));
}

void ExpectSamePixels(TBitmap& A, TBitmap& B)
{
    ASSERT_EQ(A.Width(), B.Width());
    ASSERT_EQ(A.Height(), B.Height());
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            ASSERT_EQ(A.Canvas()->Pixels(X, Y), B.Canvas()->Pixels(X, Y)) << X << "," << Y;
}

TEST_F(BitmapTest, SizesAndEmptiness)
{
    TBitmap Bitmap;
    EXPECT_TRUE(Bitmap.Empty());
    EXPECT_EQ(Bitmap.Handle(), nullptr);
    Bitmap.SetWidth(5);
    EXPECT_TRUE(Bitmap.Empty());
    Bitmap.SetHeight(3);
    EXPECT_FALSE(Bitmap.Empty());
    EXPECT_EQ(Bitmap.Width(), 5);
    EXPECT_EQ(Bitmap.Height(), 3);
    gdi::BITMAP Info;
    ASSERT_NE(gdi::GetObjectA(Bitmap.Handle(), sizeof Info, &Info), 0);
    EXPECT_EQ(Info.bmWidth, 5);
    EXPECT_EQ(Info.bmHeight, 3);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(4, 2), clWhite);
}

TEST_F(BitmapTest, ResizingKeepsTheTopLeftAndFillsWhite)
{
    TBitmap Bitmap(4, 4);
    Paint(Bitmap);
    const TColor Corner = Bitmap.Canvas()->Pixels(3, 3);
    Bitmap.SetSize(6, 5);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(3, 3), Corner);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(5, 1), clWhite);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(1, 4), clWhite);
    Bitmap.SetSize(2, 2);
    EXPECT_EQ(Bitmap.Canvas()->Pixels(1, 1), static_cast<TColor>(win::RGB(20, 30, 77)));
}

TEST_F(BitmapTest, AssignIsADeepCopy)
{
    auto Source = std::make_unique<TBitmap>(6, 4);
    Paint(*Source);
    Source->SetTransparent(true);
    TBitmap Copy;
    Copy.Assign(Source.get());
    ExpectSamePixels(Copy, *Source);
    EXPECT_TRUE(Copy.Transparent());
    EXPECT_NE(Copy.Handle(), Source->Handle());

    const TColor Before = Copy.Canvas()->Pixels(2, 2);
    Source->Canvas()->Brush()->SetColor(clBlack);
    Source->Canvas()->FillRect(win::Rect(0, 0, 6, 4));
    EXPECT_EQ(Copy.Canvas()->Pixels(2, 2), Before) << "drawing on the source leaves the copy alone";
    Source.reset();
    EXPECT_EQ(Copy.Canvas()->Pixels(2, 2), Before) << "freeing the source leaves the copy alone";

    Copy.Assign(nullptr);
    EXPECT_TRUE(Copy.Empty());
    EXPECT_EQ(Copy.Handle(), nullptr);
}

TEST_F(BitmapTest, DrawingOnTheCanvasChangesThePicture)
{
    TBitmap Bitmap(3, 3);
    int Changes = 0;
    Bitmap.OnChange = [&](TObject*) { ++Changes; };
    Bitmap.Canvas()->Pen()->SetColor(clRed);
    Bitmap.Canvas()->MoveTo(0, 1);
    Bitmap.Canvas()->LineTo(3, 1);
    EXPECT_EQ(Changes, 1);
    // The picture itself changed, not just what the canvas shows: a copy sees it.
    TBitmap Copy;
    Copy.Assign(&Bitmap);
    EXPECT_EQ(Copy.Canvas()->Pixels(2, 1), clRed);
}

TEST_F(BitmapTest, AnAbsentResourceRaises)
{
    TBitmap Bitmap;
    try {
        Bitmap.LoadFromResourceName(gdi::GetModuleHandleA(nullptr), "NO_SUCH_GLYPH");
        FAIL() << "no exception";
    } catch (const EResNotFound& E) {
        EXPECT_EQ(E.Message(), "Resource NO_SUCH_GLYPH not found");
    }
    EXPECT_TRUE(Bitmap.Empty());
}

TEST_F(BitmapTest, LoadsABitmapResource)
{
    gdi::TSurface Pixels(3, 2);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X) Pixels.Set(X, Y, static_cast<gdi::TPixel>(0x102030 * (X + 1) + Y));
    const std::vector<std::uint8_t> File = gdi::EncodeBmp(Pixels, 24);
    // A bitmap resource is the file without its 14-byte header.
    const std::vector<std::uint8_t> Dib(File.begin() + 14, File.end());
    const gdi::TResourceEntry Entry{"GRAPHICS_TEST_GLYPH", 2, Dib.data(), Dib.size()};
    const win::HINSTANCE Module = gdi::RegisterResources("graphics_test", {&Entry, 1});

    TBitmap Bitmap;
    Bitmap.LoadFromResourceName(Module, "graphics_test_glyph");
    ASSERT_EQ(Bitmap.Width(), 3);
    ASSERT_EQ(Bitmap.Height(), 2);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X)
            EXPECT_EQ(Bitmap.Canvas()->Pixels(X, Y), static_cast<TColor>(gdi::ColorRefFromPixel(Pixels.Get(X, Y))));
}

TEST_F(BitmapTest, StreamRoundTripIsPixelEqual)
{
    TBitmap Source(7, 5);
    Paint(Source);
    TBytes Stream;
    Source.SaveToStream(Stream);
    ASSERT_GT(Stream.size(), 54u);
    EXPECT_EQ(Stream[0], 'B');
    EXPECT_EQ(Stream[1], 'M');
    TBitmap Loaded;
    Loaded.LoadFromStream(Stream);
    ExpectSamePixels(Loaded, Source);
}

TEST_F(BitmapTest, FourBitPicturesStayFourBitWithTheirPalette)
{
    std::vector<gdi::RGBQUAD> Palette(16);
    for (int I = 0; I < 16; ++I) {
        Palette[static_cast<std::size_t>(I)].rgbRed = static_cast<win::BYTE>(I * 15);
        Palette[static_cast<std::size_t>(I)].rgbBlue = static_cast<win::BYTE>(255 - I * 15);
    }
    gdi::TSurface Pixels(5, 3);
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X) {
            const gdi::RGBQUAD& Q = Palette[static_cast<std::size_t>(X * 3 + Y)];
            Pixels.Set(X, Y, (static_cast<gdi::TPixel>(Q.rgbRed) << 16) | Q.rgbBlue);
        }
    const std::vector<std::uint8_t> File = gdi::EncodeBmp(Pixels, 4, Palette);
    TBitmap Bitmap;
    Bitmap.LoadFromStream(File);
    EXPECT_EQ(Bitmap.PixelFormat(), pf4bit);
    ASSERT_EQ(Bitmap.Palette().size(), 16u);

    TBytes Saved;
    Bitmap.SaveToStream(Saved);
    const gdi::TDecodedBmp Decoded = gdi::DecodeBmp(Saved);
    EXPECT_EQ(Decoded.BitsPerPixel, 4);
    ASSERT_EQ(Decoded.Palette.size(), 16u);
    for (std::size_t I = 0; I < 16; ++I) {
        EXPECT_EQ(Decoded.Palette[I].rgbRed, Palette[I].rgbRed);
        EXPECT_EQ(Decoded.Palette[I].rgbBlue, Palette[I].rgbBlue);
    }
    for (int Y = 0; Y < 3; ++Y)
        for (int X = 0; X < 5; ++X) EXPECT_EQ(Decoded.Pixels.Get(X, Y), Pixels.Get(X, Y));

    // A colour outside the palette cannot be kept at 4 bits: the picture is saved whole.
    Bitmap.Canvas()->SetPixels(0, 0, static_cast<TColor>(win::RGB(1, 2, 3)));
    Saved.clear();
    Bitmap.SaveToStream(Saved);
    const gdi::TDecodedBmp Wide = gdi::DecodeBmp(Saved);
    EXPECT_EQ(Wide.BitsPerPixel, 24);
    EXPECT_EQ(Wide.Pixels.Get(0, 0), 0x010203u);
}

TEST_F(BitmapTest, InvalidDataRaises)
{
    TBitmap Bitmap(2, 2);
    EXPECT_THROW(Bitmap.LoadFromStream(TBytes{'B', 'M', 1, 2, 3}), EInvalidGraphic);
    EXPECT_EQ(Bitmap.Width(), 2) << "a failed load keeps the picture";
}

TEST_F(BitmapTest, FilesRoundTrip)
{
    const std::string Path = (std::filesystem::temp_directory_path() / "vantrel_graphics_test.bmp").string();
    TBitmap Source(4, 3);
    Paint(Source);
    Source.SaveToFile(Path);
    TBitmap Loaded;
    Loaded.LoadFromFile(Path);
    std::remove(Path.c_str());
    ExpectSamePixels(Loaded, Source);
    EXPECT_THROW(Loaded.LoadFromFile(Path), EFOpenError);
}

TEST_F(BitmapTest, FormDataCarriesTheLengthAndTheBmp)
{
    TBitmap Source(3, 3);
    Paint(Source);
    TFormValue Value;
    ASSERT_TRUE(WriteBitmapProperty(&Source, Value));
    const TBytes& Bytes = Value.AsBytes();
    ASSERT_GT(Bytes.size(), 6u);
    const std::uint32_t Size =
        Bytes[0] | (Bytes[1] << 8) | (Bytes[2] << 16) | (static_cast<std::uint32_t>(Bytes[3]) << 24);
    EXPECT_EQ(Size, Bytes.size() - 4);
    EXPECT_EQ(Bytes[4], 'B');
    EXPECT_EQ(Bytes[5], 'M');

    TBitmap Loaded;
    ReadBitmapProperty(&Loaded, Value);
    ExpectSamePixels(Loaded, Source);

    TBitmap Empty;
    TFormValue Nothing;
    EXPECT_FALSE(WriteBitmapProperty(&Empty, Nothing));
    EXPECT_THROW(ReadBitmapProperty(&Loaded, TFormValue::FromBytes(TBytes{9, 0, 0, 0, 'B'})), EParserError);
}

// An owner that publishes its bitmap in one line.
class TGlyphHolder : public TPersistent {
public:
    static TClass StaticClass()
    {
        static const TClassInfo Info = TClassBuilder<TGlyphHolder, TPersistent>("TGlyphHolder")
                                           .Custom("Glyph", BitmapPropertyWriter(&TGlyphHolder::Glyph),
                                                   BitmapPropertyReader(&TGlyphHolder::Glyph));
        return &Info;
    }
    TClass ClassType() const override { return StaticClass(); }
    TBitmap* Glyph() { return &FGlyph; }

private:
    TBitmap FGlyph;
};

TEST_F(BitmapTest, AnOwnerPublishesItsBitmapAsACustomProperty)
{
    TGlyphHolder Source, Dest;
    const TPropInfo* Prop = TGlyphHolder::StaticClass()->FindProperty("Glyph");
    ASSERT_NE(Prop, nullptr);
    ASSERT_EQ(Prop->Kind, pkCustom);
    TFormValue Value;
    EXPECT_FALSE(Prop->WriteCustom(Source, Value)) << "an empty glyph is not stored";
    Source.Glyph()->SetSize(4, 2);
    Paint(*Source.Glyph());
    ASSERT_TRUE(Prop->WriteCustom(Source, Value));
    Prop->ReadCustom(Dest, Value);
    ExpectSamePixels(*Dest.Glyph(), *Source.Glyph());
}

TEST_F(BitmapTest, FontPublishesWhatFormFilesStore)
{
    const TClass Info = TFont::StaticClass();
    for (const char* Name : {"Color", "Height", "Name", "Style"}) {
        const TPropInfo* Prop = Info->FindProperty(Name);
        ASSERT_NE(Prop, nullptr) << Name;
        TFont Font;
        EXPECT_TRUE(!Prop->IsStored || Prop->IsStored(Font)) << Name;
    }
    const TPropInfo* Size = Info->FindProperty("Size");
    ASSERT_NE(Size, nullptr);
    TFont Font;
    ASSERT_TRUE(Size->IsStored);
    EXPECT_FALSE(Size->IsStored(Font)) << "the height is stored instead";
    Info->FindProperty("Height")->SetOrd(Font, -16);
    EXPECT_EQ(Size->GetOrd(Font), 12);
    EXPECT_EQ(Info->FindProperty("Style")->Kind, pkSet);
    EXPECT_EQ(Info->FindProperty("Color")->Kind, pkColor);
}

}  // namespace
}  // namespace vantrel::vcl
