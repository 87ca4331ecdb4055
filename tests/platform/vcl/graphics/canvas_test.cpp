#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics_fixture.h"
#include <vantrel/platform/gdi/bmp_codec.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/graphics/bitmap.h>
#include <vantrel/platform/vcl/graphics/canvas.h>

namespace vantrel::vcl {
namespace {

// Draws on a 24x24 white bitmap and reads it back.
class CanvasTest : public testing::TGdiLeakTest {
protected:
    void SetUp() override
    {
        TGdiLeakTest::SetUp();
        FBitmap = std::make_unique<TBitmap>(24, 24);
    }
    void ReleaseObjects() override { FBitmap.reset(); }

    TCanvas& Canvas() { return *FBitmap->Canvas(); }
    TColor At(int X, int Y) { return Canvas().Pixels(X, Y); }
    // Pixels inside R that differ from Colour, and pixels outside R that differ from white.
    int Mismatches(const win::TRect& R, TColor Colour)
    {
        int Count = 0;
        for (int Y = 0; Y < 24; ++Y)
            for (int X = 0; X < 24; ++X) {
                const bool Inside = X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
                if (At(X, Y) != (Inside ? Colour : clWhite)) ++Count;
            }
        return Count;
    }

    std::unique_ptr<TBitmap> FBitmap;
};

TEST_F(CanvasTest, FillRectPaintsWithASolidBrushAndNotWithAClearOne)
{
    Canvas().Brush()->SetColor(clRed);
    Canvas().FillRect(win::Rect(2, 3, 10, 7));
    EXPECT_EQ(Mismatches(win::Rect(2, 3, 10, 7), clRed), 0);

    Canvas().Brush()->SetColor(clBlue);
    Canvas().Brush()->SetStyle(bsClear);
    Canvas().FillRect(win::Rect(0, 0, 24, 24));
    EXPECT_EQ(Mismatches(win::Rect(2, 3, 10, 7), clRed), 0) << "a clear brush paints nothing";
}

TEST_F(CanvasTest, PropertyChangesTakeEffectOnTheNextCall)
{
    Canvas().Brush()->SetColor(clLime);
    Canvas().FillRect(win::Rect(0, 0, 4, 4));
    const int Brushes = gdi::GdiCounters().brushes;
    Canvas().Brush()->SetColor(clMaroon);
    EXPECT_EQ(gdi::GdiCounters().brushes, Brushes - 1) << "the selected brush is deselected and freed";
    Canvas().FillRect(win::Rect(4, 0, 8, 4));
    EXPECT_EQ(At(1, 1), clLime);
    EXPECT_EQ(At(5, 1), clMaroon);
    EXPECT_EQ(gdi::GdiCounters().brushes, Brushes);
}

TEST_F(CanvasTest, LineToLeavesOutItsEndPointAndMovesThePen)
{
    Canvas().Pen()->SetColor(clBlue);
    Canvas().MoveTo(2, 5);
    Canvas().LineTo(9, 5);
    EXPECT_EQ(Canvas().PenPos(), win::Point(9, 5));
    EXPECT_EQ(Mismatches(win::Rect(2, 5, 9, 6), clBlue), 0);

    Canvas().LineTo(9, 12);
    EXPECT_EQ(At(9, 5), clBlue) << "the next line starts where the last one stopped";
    EXPECT_EQ(At(9, 11), clBlue);
    EXPECT_EQ(At(9, 12), clWhite);
}

TEST_F(CanvasTest, PenModeCombinesWithThePixelsBelow)
{
    Canvas().Brush()->SetColor(clYellow);
    Canvas().FillRect(win::Rect(0, 0, 24, 2));
    Canvas().Pen()->SetColor(clBlue);
    Canvas().Pen()->SetMode(pmXor);
    Canvas().MoveTo(0, 1);
    Canvas().LineTo(24, 1);
    Canvas().Pen()->SetMode(pmNot);
    Canvas().MoveTo(0, 3);
    Canvas().LineTo(24, 3);
    EXPECT_EQ(At(5, 0), clYellow);
    EXPECT_EQ(At(5, 1), clWhite) << "yellow xor blue";
    EXPECT_EQ(At(5, 3), clBlack) << "not white";
}

TEST_F(CanvasTest, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    Canvas().Pen()->SetColor(clBlack);
    Canvas().Brush()->SetColor(clAqua);
    Canvas().Rectangle(2, 2, 8, 6);
    EXPECT_EQ(At(2, 2), clBlack);
    EXPECT_EQ(At(7, 5), clBlack);
    EXPECT_EQ(At(4, 3), clAqua);
    EXPECT_EQ(At(8, 6), clWhite);
}

// A 4-bit picture whose pixel (x, y) holds palette entry (x + y) % 16.
TBytes FourBitPicture(int Width, int Height, std::vector<gdi::RGBQUAD>& Palette)
{
    Palette.clear();
    for (int I = 0; I < 16; ++I) {
        gdi::RGBQUAD Q;
        Q.rgbRed = static_cast<win::BYTE>(I * 16 + 1);
        Q.rgbGreen = static_cast<win::BYTE>(255 - I * 7);
        Q.rgbBlue = static_cast<win::BYTE>(I * 3 + 40);
        Palette.push_back(Q);
    }
    gdi::TSurface Pixels(Width, Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const gdi::RGBQUAD& Q = Palette[static_cast<std::size_t>((X + Y) % 16)];
            Pixels.Set(X, Y, (static_cast<gdi::TPixel>(Q.rgbRed) << 16) | (Q.rgbGreen << 8) | Q.rgbBlue);
        }
    return gdi::EncodeBmp(Pixels, 4, Palette);
}

TEST_F(CanvasTest, DrawPlacesAFourBitPictureWithItsExactPaletteColours)
{
    std::vector<gdi::RGBQUAD> Palette;
    TBitmap Picture;
    Picture.LoadFromStream(FourBitPicture(7, 5, Palette));
    ASSERT_EQ(Picture.PixelFormat(), pf4bit);
    Canvas().Draw(3, 4, &Picture);
    for (int Y = 0; Y < 24; ++Y)
        for (int X = 0; X < 24; ++X) {
            TColor Expected = clWhite;
            if (X >= 3 && X < 10 && Y >= 4 && Y < 9) {
                const gdi::RGBQUAD& Q = Palette[static_cast<std::size_t>((X - 3 + Y - 4) % 16)];
                Expected = static_cast<TColor>(win::RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue));
            }
            ASSERT_EQ(At(X, Y), Expected) << X << "," << Y;
        }
}

TEST_F(CanvasTest, TransparentDrawLeavesTheTransparentColourAlone)
{
    Canvas().Brush()->SetColor(clGreen);
    Canvas().FillRect(win::Rect(0, 0, 24, 24));
    TBitmap Sprite(4, 4);
    Sprite.Canvas()->Brush()->SetColor(clFuchsia);
    Sprite.Canvas()->FillRect(win::Rect(0, 0, 4, 4));
    Sprite.Canvas()->Brush()->SetColor(clNavy);
    Sprite.Canvas()->FillRect(win::Rect(1, 1, 3, 3));
    Sprite.SetTransparent(true);
    EXPECT_EQ(Sprite.TransparentColor(), clFuchsia) << "the bottom-left pixel by default";
    Canvas().Draw(10, 10, &Sprite);
    EXPECT_EQ(At(10, 10), clGreen);
    EXPECT_EQ(At(13, 13), clGreen);
    EXPECT_EQ(At(11, 11), clNavy);
    EXPECT_EQ(At(12, 12), clNavy);
}

TEST_F(CanvasTest, TextUsesTheFontColourAndTheBrushForItsBackground)
{
    Canvas().Font()->SetColor(clRed);
    Canvas().Brush()->SetStyle(bsClear);
    Canvas().TextOut(1, 1, "WW");
    const win::TSize Extent = Canvas().TextExtent("WW");
    int Red = 0, Other = 0;
    for (int Y = 1; Y < 1 + Extent.cy; ++Y)
        for (int X = 1; X < 1 + Extent.cx; ++X) {
            const TColor C = At(X, Y);
            if (C == clRed)
                ++Red;
            else if (C != clWhite)
                ++Other;
        }
    EXPECT_GT(Red, 0);
    EXPECT_EQ(At(1, 1 + Extent.cy - 1), clWhite) << "a clear brush leaves the cell unpainted";

    Canvas().Brush()->SetColor(clYellow);
    Canvas().TextOut(1, 1, "WW");
    EXPECT_EQ(At(1, 1 + Extent.cy - 1), clYellow) << "a solid brush fills the cell";
    EXPECT_EQ(Canvas().PenPos(), win::Point(1 + Extent.cx, 1));
}

TEST_F(CanvasTest, TextRectClipsToItsRectangle)
{
    Canvas().Font()->SetColor(clBlack);
    Canvas().Brush()->SetColor(clSilver);
    Canvas().TextRect(win::Rect(2, 2, 8, 20), 2, 2, "WWWWWWWW");
    EXPECT_EQ(At(8, 4), clWhite);
    EXPECT_EQ(At(12, 4), clWhite);
    EXPECT_EQ(At(5, 18), clSilver) << "a solid brush fills the whole rectangle";
}

TEST_F(CanvasTest, TextWidthMatchesGetTextExtentPoint32)
{
    Canvas().Font()->SetSize(12);
    Canvas().Font()->SetStyle({fsBold});
    const char* Texts[] = {"", "i", "Hello, world", "WWW mmm", "Tree view"};
    const win::HDC Dc = gdi::CreateCompatibleDC(nullptr);
    const gdi::LOGFONTA Log = Canvas().Font()->LogFont();
    const gdi::HFONT Font = gdi::CreateFontIndirectA(&Log);
    const gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Font);
    for (const char* Text : Texts) {
        win::TSize Expected;
        ASSERT_TRUE(
            gdi::GetTextExtentPoint32A(Dc, Text, static_cast<int>(std::char_traits<char>::length(Text)), &Expected));
        EXPECT_EQ(Canvas().TextWidth(Text), Expected.cx) << Text;
        EXPECT_EQ(Canvas().TextHeight(Text), Expected.cy) << Text;
    }
    EXPECT_GT(Canvas().TextWidth("WWW"), Canvas().TextWidth("iii"));
    gdi::SelectObject(Dc, Old);
    gdi::DeleteObject(Font);
    gdi::DeleteDC(Dc);
}

TEST_F(CanvasTest, UnbindingGivesTheDcItsOwnObjectsBack)
{
    const win::HDC Dc = gdi::CreateCompatibleDC(nullptr);
    const gdi::HGDIOBJ Pen = gdi::GetCurrentObject(Dc, gdi::OBJ_PEN);
    const gdi::HGDIOBJ Brush = gdi::GetCurrentObject(Dc, gdi::OBJ_BRUSH);
    const gdi::HGDIOBJ Font = gdi::GetCurrentObject(Dc, gdi::OBJ_FONT);
    {
        TCanvas Plain;
        Plain.SetHandle(Dc);
        EXPECT_TRUE(Plain.HandleAllocated());
        Plain.Rectangle(0, 0, 1, 1);
        Plain.TextWidth("x");
        EXPECT_NE(gdi::GetCurrentObject(Dc, gdi::OBJ_PEN), Pen);
        EXPECT_NE(gdi::GetCurrentObject(Dc, gdi::OBJ_FONT), Font);
        Plain.SetHandle(nullptr);
        EXPECT_EQ(gdi::GetCurrentObject(Dc, gdi::OBJ_PEN), Pen);
        EXPECT_EQ(gdi::GetCurrentObject(Dc, gdi::OBJ_BRUSH), Brush);
        EXPECT_EQ(gdi::GetCurrentObject(Dc, gdi::OBJ_FONT), Font);

        Plain.SetHandle(Dc);
        Plain.FillRect(win::Rect(0, 0, 1, 1));
        // Destroying a bound canvas unbinds it too.
    }
    EXPECT_EQ(gdi::GetCurrentObject(Dc, gdi::OBJ_BRUSH), Brush);
    gdi::DeleteDC(Dc);
}

TEST_F(CanvasTest, ACanvasWithoutADcRefusesToDraw)
{
    TCanvas Plain;
    EXPECT_FALSE(Plain.HandleAllocated());
    EXPECT_THROW(Plain.FillRect(win::Rect(0, 0, 1, 1)), EInvalidOperation);
    EXPECT_THROW(Plain.TextWidth("x"), EInvalidOperation);
}

TEST_F(CanvasTest, DrawingReportsChanges)
{
    const win::HDC Dc = gdi::CreateCompatibleDC(nullptr);
    {
        TCanvas Plain;
        Plain.SetHandle(Dc);
        int Changing = 0, Changed = 0;
        Plain.OnChanging = [&](TObject*) { ++Changing; };
        Plain.OnChange = [&](TObject*) { EXPECT_EQ(Changing, ++Changed); };
        Plain.FillRect(win::Rect(0, 0, 2, 2));
        Plain.LineTo(5, 5);
        Plain.TextWidth("measuring draws nothing");
        EXPECT_EQ(Changing, 2);
        EXPECT_EQ(Changed, 2);
    }
    gdi::DeleteDC(Dc);
}

}  // namespace
}  // namespace vantrel::vcl
