/*
 * Draws through a canvas and reads pixels back to check fills, lines, pen modes, pictures, text
 * and change events. The fixture's bitmap starts out white, so a pixel of another colour was drawn
 * by the test. Tests of binding and events use a bare canvas on a memory DC instead, and look at
 * the objects it selects and gives back. There the canvas sits in an inner block, so that it lets
 * go of the DC before the DC is deleted.
 */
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
    // The bitmap is a member and would outlive the tear-down, so it is freed here and not left to
    // the destructor.
    void ReleaseObjects() override { FBitmap.reset(); }

    TCanvas& Canvas() { return *FBitmap->Canvas(); }
    TColor At(int X, int Y) { return Canvas().Pixels(X, Y); }
    // Pixels inside R that differ from Colour, and pixels outside R that differ from white.
    int Mismatches(const win::TRect& R, TColor Colour)
    {
        int count = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                // Right and bottom are excluded, so Rect(2, 3, 10, 7) means x 2 to 9 and y 3 to 6,
                // which is 32 pixels.
                const bool inside = x >= R.Left && x < R.Right && y >= R.Top && y < R.Bottom;
                if (At(x, y) != (inside ? Colour : clWhite)) ++count;
            }
        return count;
    }

    std::unique_ptr<TBitmap> FBitmap;
};

TEST_F(CanvasTest, FillRectPaintsWithASolidBrushAndNotWithAClearOne)
{
    Canvas().Brush()->SetColor(clRed);
    Canvas().FillRect(win::Rect(2, 3, 10, 7));
    EXPECT_EQ(Mismatches(win::Rect(2, 3, 10, 7), clRed), 0);

    Canvas().Brush()->SetColor(clBlue);
    // The style is set after the colour, because setting a colour makes a clear brush solid again;
    // the text test below relies on that.
    Canvas().Brush()->SetStyle(bsClear);
    Canvas().FillRect(win::Rect(0, 0, 24, 24));
    EXPECT_EQ(Mismatches(win::Rect(2, 3, 10, 7), clRed), 0) << "a clear brush paints nothing";
}

TEST_F(CanvasTest, PropertyChangesTakeEffectOnTheNextCall)
{
    Canvas().Brush()->SetColor(clLime);
    Canvas().FillRect(win::Rect(0, 0, 4, 4));
    // Taken after a fill, so the lime brush already exists and is selected into the DC.
    const int brushes = gdi::GdiCounters().brushes;
    Canvas().Brush()->SetColor(clMaroon);
    EXPECT_EQ(gdi::GdiCounters().brushes, brushes - 1) << "the selected brush is deselected and freed";
    // The maroon brush is made by this call, not by SetColor, which brings the count back to where
    // it was.
    Canvas().FillRect(win::Rect(4, 0, 8, 4));
    EXPECT_EQ(At(1, 1), clLime);
    EXPECT_EQ(At(5, 1), clMaroon);
    EXPECT_EQ(gdi::GdiCounters().brushes, brushes);
}

TEST_F(CanvasTest, LineToLeavesOutItsEndPointAndMovesThePen)
{
    Canvas().Pen()->SetColor(clBlue);
    Canvas().MoveTo(2, 5);
    Canvas().LineTo(9, 5);
    EXPECT_EQ(Canvas().PenPos(), win::Point(9, 5));
    // One row high and x 2 to 8: the end point (9, 5) must still be white.
    EXPECT_EQ(Mismatches(win::Rect(2, 5, 9, 6), clBlue), 0);

    // Starts at the pixel the first line left out, so joined lines have no gap and draw no point
    // twice.
    Canvas().LineTo(9, 12);
    EXPECT_EQ(At(9, 5), clBlue) << "the next line starts where the last one stopped";
    EXPECT_EQ(At(9, 11), clBlue);
    EXPECT_EQ(At(9, 12), clWhite);
}

TEST_F(CanvasTest, PenModeCombinesWithThePixelsBelow)
{
    Canvas().Brush()->SetColor(clYellow);
    // Covers rows 0 and 1. Row 0 stays as the untouched reference, and the xor line runs over row
    // 1.
    Canvas().FillRect(win::Rect(0, 0, 24, 2));
    Canvas().Pen()->SetColor(clBlue);
    // Yellow has full red and green, blue has only blue, so the xor sets all three channels and
    // gives white.
    Canvas().Pen()->SetMode(pmXor);
    Canvas().MoveTo(0, 1);
    Canvas().LineTo(24, 1);
    // This mode inverts what is below and ignores the pen colour, which is still blue. Row 3 lies
    // outside the yellow band, so white turns black.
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
    // The outline runs through x 2 and 7 and y 2 and 5; (8, 6) is the excluded corner.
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
    for (int i = 0; i < 16; ++i) {
        // Entry 3, for example, is red 49, green 234, blue 49. The largest values, 241, 255 and
        // 85, fit a byte, so no entry wraps and all 16 differ.
        gdi::RGBQUAD q;
        q.rgbRed = static_cast<win::BYTE>(i * 16 + 1);
        q.rgbGreen = static_cast<win::BYTE>(255 - i * 7);
        q.rgbBlue = static_cast<win::BYTE>(i * 3 + 40);
        Palette.push_back(q);
    }
    gdi::TSurface pixels(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const gdi::RGBQUAD& q = Palette[static_cast<std::size_t>((x + y) % 16)];
            pixels.Set(x, y, (static_cast<gdi::TPixel>(q.rgbRed) << 16) | (q.rgbGreen << 8) | q.rgbBlue);
        }
    return gdi::EncodeBmp(pixels, 4, Palette);
}

TEST_F(CanvasTest, DrawPlacesAFourBitPictureWithItsExactPaletteColours)
{
    std::vector<gdi::RGBQUAD> palette;
    TBitmap picture;
    picture.LoadFromStream(FourBitPicture(7, 5, palette));
    // Without this check a picture widened on loading could still match in colour and the test
    // would miss its point.
    ASSERT_EQ(picture.PixelFormat(), pf4bit);
    Canvas().Draw(3, 4, &picture);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            TColor expected = clWhite;
            // The 7 by 5 picture placed at (3, 4) covers x 3 to 9 and y 4 to 8.
            if (x >= 3 && x < 10 && y >= 4 && y < 9) {
                // Takes the offset off again: canvas pixel (5, 6) is picture pixel (2, 2) and
                // holds entry 4.
                const gdi::RGBQUAD& q = palette[static_cast<std::size_t>((x - 3 + y - 4) % 16)];
                expected = static_cast<TColor>(win::RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
            }
            ASSERT_EQ(At(x, y), expected) << x << "," << y;
        }
}

TEST_F(CanvasTest, TransparentDrawLeavesTheTransparentColourAlone)
{
    Canvas().Brush()->SetColor(clGreen);
    Canvas().FillRect(win::Rect(0, 0, 24, 24));
    // A one-pixel fuchsia frame around a 2 by 2 navy block, so a pixel of each kind can be checked
    // after the draw.
    TBitmap sprite(4, 4);
    sprite.Canvas()->Brush()->SetColor(clFuchsia);
    sprite.Canvas()->FillRect(win::Rect(0, 0, 4, 4));
    sprite.Canvas()->Brush()->SetColor(clNavy);
    sprite.Canvas()->FillRect(win::Rect(1, 1, 3, 3));
    sprite.SetTransparent(true);
    // No transparent colour was set, so it is taken from pixel (0, 3), part of the frame.
    EXPECT_EQ(sprite.TransparentColor(), clFuchsia) << "the bottom-left pixel by default";
    Canvas().Draw(10, 10, &sprite);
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
    const win::TSize extent = Canvas().TextExtent("WW");
    int red = 0, other = 0;
    for (int y = 1; y < 1 + extent.cy; ++y)
        for (int x = 1; x < 1 + extent.cx; ++x) {
            const TColor c = At(x, y);
            if (c == clRed)
                ++red;
            else if (c != clWhite)
                ++other;
        }
    EXPECT_GT(red, 0);
    // The bottom left pixel of the cell lies below the letters, as W has no descender, so only the
    // background can colour it.
    EXPECT_EQ(At(1, 1 + extent.cy - 1), clWhite) << "a clear brush leaves the cell unpainted";

    // Setting a colour is enough to turn the clear brush solid.
    Canvas().Brush()->SetColor(clYellow);
    Canvas().TextOut(1, 1, "WW");
    EXPECT_EQ(At(1, 1 + extent.cy - 1), clYellow) << "a solid brush fills the cell";
    // The pen moves right by the width of the text and stays on its top line.
    EXPECT_EQ(Canvas().PenPos(), win::Point(1 + extent.cx, 1));
}

TEST_F(CanvasTest, TextRectClipsToItsRectangle)
{
    Canvas().Font()->SetColor(clBlack);
    Canvas().Brush()->SetColor(clSilver);
    // Eight letters are far wider than the six columns of the rectangle, so without clipping they
    // would reach the pixels at x 8 and 12.
    Canvas().TextRect(win::Rect(2, 2, 8, 20), 2, 2, "WWWWWWWW");
    EXPECT_EQ(At(8, 4), clWhite);
    EXPECT_EQ(At(12, 4), clWhite);
    EXPECT_EQ(At(5, 18), clSilver) << "a solid brush fills the whole rectangle";
}

TEST_F(CanvasTest, TextWidthMatchesGetTextExtentPoint32)
{
    Canvas().Font()->SetSize(12);
    Canvas().Font()->SetStyle({fsBold});
    const char* texts[] = {"", "i", "Hello, world", "WWW mmm", "Tree view"};
    // The reference is measured on a separate DC with a font made from the same LOGFONT, so it
    // owes nothing to the canvas's own selection.
    const win::HDC dc = gdi::CreateCompatibleDC(nullptr);
    const gdi::LOGFONTA log = Canvas().Font()->LogFont();
    const gdi::HFONT font = gdi::CreateFontIndirectA(&log);
    const gdi::HGDIOBJ old = gdi::SelectObject(dc, font);
    for (const char* text : texts) {
        win::TSize expected;
        ASSERT_TRUE(
            gdi::GetTextExtentPoint32A(dc, text, static_cast<int>(std::char_traits<char>::length(text)), &expected));
        EXPECT_EQ(Canvas().TextWidth(text), expected.cx) << text;
        EXPECT_EQ(Canvas().TextHeight(text), expected.cy) << text;
    }
    EXPECT_GT(Canvas().TextWidth("WWW"), Canvas().TextWidth("iii"));
    // A font must not be deleted while a DC has it selected, so the old one goes back first.
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(font);
    gdi::DeleteDC(dc);
}

TEST_F(CanvasTest, UnbindingGivesTheDcItsOwnObjectsBack)
{
    const win::HDC dc = gdi::CreateCompatibleDC(nullptr);
    // Remembers what a fresh DC holds, to compare with after the canvas lets go.
    const gdi::HGDIOBJ pen = gdi::GetCurrentObject(dc, gdi::OBJ_PEN);
    const gdi::HGDIOBJ brush = gdi::GetCurrentObject(dc, gdi::OBJ_BRUSH);
    const gdi::HGDIOBJ font = gdi::GetCurrentObject(dc, gdi::OBJ_FONT);
    {
        TCanvas plain;
        plain.SetHandle(dc);
        EXPECT_TRUE(plain.HandleAllocated());
        // Objects are selected when they are needed: the rectangle brings in pen and brush, the
        // measuring below brings in the font.
        plain.Rectangle(0, 0, 1, 1);
        plain.TextWidth("x");
        EXPECT_NE(gdi::GetCurrentObject(dc, gdi::OBJ_PEN), pen);
        EXPECT_NE(gdi::GetCurrentObject(dc, gdi::OBJ_FONT), font);
        plain.SetHandle(nullptr);
        EXPECT_EQ(gdi::GetCurrentObject(dc, gdi::OBJ_PEN), pen);
        EXPECT_EQ(gdi::GetCurrentObject(dc, gdi::OBJ_BRUSH), brush);
        EXPECT_EQ(gdi::GetCurrentObject(dc, gdi::OBJ_FONT), font);

        plain.SetHandle(dc);
        // Selects the brush again, so there is something to restore when the block ends.
        plain.FillRect(win::Rect(0, 0, 1, 1));
        // Destroying a bound canvas unbinds it too.
    }
    EXPECT_EQ(gdi::GetCurrentObject(dc, gdi::OBJ_BRUSH), brush);
    gdi::DeleteDC(dc);
}

TEST_F(CanvasTest, ACanvasWithoutADcRefusesToDraw)
{
    TCanvas plain;
    EXPECT_FALSE(plain.HandleAllocated());
    EXPECT_THROW(plain.FillRect(win::Rect(0, 0, 1, 1)), EInvalidOperation);
    // Measuring needs a DC as much as drawing does, since the width depends on the font selected
    // there.
    EXPECT_THROW(plain.TextWidth("x"), EInvalidOperation);
}

TEST_F(CanvasTest, DrawingReportsChanges)
{
    const win::HDC dc = gdi::CreateCompatibleDC(nullptr);
    {
        TCanvas plain;
        plain.SetHandle(dc);
        int changing = 0, changed = 0;
        plain.OnChanging = [&](TObject*) { ++changing; };
        // Comparing inside the handler checks the order as well: the second OnChange sees 2 and 2
        // only if OnChanging ran once before it.
        plain.OnChange = [&](TObject*) { EXPECT_EQ(changing, ++changed); };
        plain.FillRect(win::Rect(0, 0, 2, 2));
        plain.LineTo(5, 5);
        plain.TextWidth("measuring draws nothing");
        EXPECT_EQ(changing, 2);
        EXPECT_EQ(changed, 2);
    }
    gdi::DeleteDC(dc);
}

}  // namespace
}  // namespace vantrel::vcl
