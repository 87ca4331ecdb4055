/*
 * Checks the drawing calls pixel by pixel: fills, frames, lines, dashed pens, raster operations
 * and single pixels, on small canvases made for the purpose. A test draws through the canvas DC,
 * then compares colours or a letter picture in which K is black, W white and R red. Created pens
 * and brushes follow one order: select, draw, select the old object back, delete, since GDI does
 * not delete one that is still selected. Filled rectangles leave out their right and bottom edges
 * and lines their last point, and the expected pictures depend on both rules.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/regions.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel::gdi::test {
namespace {

using DrawingTest = TGdiTest;

TEST_F(DrawingTest, FillRectLeavesRightAndBottomEdgesAlone)
{
    TCanvas c(6, 5);
    HBRUSH red = CreateSolidBrush(win::RGB(255, 0, 0));
    RECT r{1, 1, 4, 3};
    EXPECT_TRUE(FillRect(c.Dc(), &r, red));
    EXPECT_EQ(Picture(c.Dc(), 0, 0, 6, 5), "WWWWWW|WRRRWW|WRRRWW|WWWWWW|WWWWWW");
    DeleteObject(red);
}

TEST_F(DrawingTest, FillRectAcceptsSystemColourIndexPlusOne)
{
    TCanvas c(3, 3);
    RECT r{0, 0, 2, 2};
    // A small integer in place of a brush handle names a system colour. The 1 is added so that
    // colour index 0 does not become a null handle. Nothing is created here, so nothing is
    // deleted.
    FillRect(c.Dc(), &r, win::HandleFromValue<HBRUSH>(win::COLOR_BTNSHADOW + 1));
    EXPECT_EQ(c.At(1, 1), GetSysColor(win::COLOR_BTNSHADOW));
    EXPECT_EQ(c.At(2, 2), 0xFFFFFFu);
}

TEST_F(DrawingTest, FillRectHonoursViewportOrigin)
{
    TCanvas c(5, 5);
    SetViewportOrgEx(c.Dc(), 2, 1, nullptr);
    RECT r{0, 0, 1, 1};
    FillRect(c.Dc(), &r, GetStockObject(BLACK_BRUSH));
    SetViewportOrgEx(c.Dc(), 0, 0, nullptr);
    EXPECT_EQ(c.At(2, 1), 0u);
    EXPECT_EQ(c.At(0, 0), 0xFFFFFFu);
}

TEST_F(DrawingTest, FrameRectDrawsOnePixelBorderInside)
{
    TCanvas c(6, 5);
    RECT r{1, 1, 5, 4};
    FrameRect(c.Dc(), &r, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(Picture(c.Dc(), 0, 0, 6, 5), "WWWWWW|WKKKKW|WKWWKW|WKKKKW|WWWWWW");
}

TEST_F(DrawingTest, InvertRectTwiceRestores)
{
    TCanvas c(4, 4);
    RECT r{0, 0, 2, 2};
    InvertRect(c.Dc(), &r);
    EXPECT_EQ(c.At(1, 1), 0u);
    EXPECT_EQ(c.At(2, 2), 0xFFFFFFu);
    InvertRect(c.Dc(), &r);
    EXPECT_EQ(c.At(1, 1), 0xFFFFFFu);
}

TEST_F(DrawingTest, PatBltRasterOperations)
{
    struct TCase {
        DWORD Rop;
        COLORREF Dest;
        COLORREF Expected;
    };
    // PATINVERT xors brush and destination: 0x33F00F ^ 0x123456 = 0x21C459. DSTINVERT ignores the
    // brush, and its complement is masked to 24 bits because ~ also sets the top byte.
    const COLORREF brush = win::RGB(0x0F, 0xF0, 0x33);
    const TCase cases[] = {
        {BLACKNESS, 0x123456, 0x000000},
        {WHITENESS, 0x123456, 0xFFFFFF},
        {PATCOPY, 0x123456, brush},
        {PATINVERT, 0x123456, brush ^ 0x123456},
        {DSTINVERT, 0x123456, ~0x123456u & 0xFFFFFF},
    };
    for (const TCase& t : cases) {
        TCanvas c(3, 3, t.Dest);
        HBRUSH b = CreateSolidBrush(brush);
        HGDIOBJ old = SelectObject(c.Dc(), b);
        EXPECT_TRUE(PatBlt(c.Dc(), 1, 1, 1, 1, t.Rop));
        EXPECT_EQ(c.At(1, 1), t.Expected) << std::hex << t.Rop;
        EXPECT_EQ(c.At(0, 0), t.Dest) << std::hex << t.Rop;
        SelectObject(c.Dc(), old);
        DeleteObject(b);
    }
}

TEST_F(DrawingTest, PatBltRefusesSourceOperations)
{
    TCanvas c(2, 2);
    // SRCCOPY reads a source bitmap, and PatBlt has none to read.
    EXPECT_FALSE(PatBlt(c.Dc(), 0, 0, 2, 2, SRCCOPY));
}

TEST_F(DrawingTest, RectangleOutlinesWithPenAndFillsWithBrush)
{
    TCanvas c(6, 5);
    HBRUSH red = CreateSolidBrush(win::RGB(255, 0, 0));
    HGDIOBJ oldBrush = SelectObject(c.Dc(), red);
    Rectangle(c.Dc(), 1, 1, 5, 5);
    EXPECT_EQ(Picture(c.Dc(), 0, 0, 6, 5), "WWWWWW|WKKKKW|WKRRKW|WKRRKW|WKKKKW");
    // Without a pen the figure shrinks by one pixel on the right and bottom.
    HGDIOBJ oldPen = SelectObject(c.Dc(), GetStockObject(NULL_PEN));
    SelectObject(c.Dc(), GetStockObject(BLACK_BRUSH));
    // The 3 x 2 figure fills just pixels 0 and 1 of row 0. The "WKKK" below it is the top border
    // left by the first Rectangle.
    Rectangle(c.Dc(), 0, 0, 3, 2);
    EXPECT_EQ(Picture(c.Dc(), 0, 0, 4, 2), "KKWW|WKKK");
    SelectObject(c.Dc(), oldPen);
    SelectObject(c.Dc(), oldBrush);
    DeleteObject(red);
}

TEST_F(DrawingTest, LineToLeavesOutEndPointAndMovesCurrentPosition)
{
    TCanvas c(6, 6);
    MoveToEx(c.Dc(), 0, 0, nullptr);
    LineTo(c.Dc(), 4, 0);
    EXPECT_EQ(Picture(c.Dc(), 0, 0, 6, 1), "KKKKWW");
    POINT cp;
    GetCurrentPositionEx(c.Dc(), &cp);
    EXPECT_EQ(cp, (POINT{4, 0}));
    // Continuing from the current position; the diagonal also leaves its end point out.
    MoveToEx(c.Dc(), 1, 1, nullptr);
    LineTo(c.Dc(), 5, 5);
    EXPECT_EQ(Picture(c.Dc(), 0, 1, 6, 6), "WKWWWW|WWKWWW|WWWKWW|WWWWKW|WWWWWW");
    // Backwards too.
    TCanvas d(5, 1);
    MoveToEx(d.Dc(), 4, 0, nullptr);
    // Starting at 4 and stopping short of 1 paints 4, 3 and 2, so the direction decides which end
    // is missing.
    LineTo(d.Dc(), 1, 0);
    EXPECT_EQ(Picture(d.Dc(), 0, 0, 5, 1), "WWKKK");
}

TEST_F(DrawingTest, DottedPenPatternRestartsAtEachLineTo)
{
    TCanvas c(16, 2);
    HPEN dot = CreatePen(PS_DOT, 1, 0);
    HGDIOBJ old = SelectObject(c.Dc(), dot);
    SetBkMode(c.Dc(), TRANSPARENT);
    MoveToEx(c.Dc(), 0, 0, nullptr);
    LineTo(c.Dc(), 14, 0);
    EXPECT_EQ(Picture(c.Dc(), 0, 0, 16, 1), "KKKWWWKKKWWWKKWW");
    MoveToEx(c.Dc(), 0, 1, nullptr);
    LineTo(c.Dc(), 4, 1);
    // The second LineTo starts a new dot at x = 4, giving "KKKW" twice. If the style carried on
    // from the first, x = 4 and 5 would fall in the gap.
    LineTo(c.Dc(), 8, 1);
    EXPECT_EQ(Picture(c.Dc(), 0, 1, 9, 2), "KKKWKKKWW");
    SelectObject(c.Dc(), old);
    DeleteObject(dot);
}

TEST_F(DrawingTest, OpaqueDottedPenFillsGapsWithBackground)
{
    TCanvas c(8, 1);
    HPEN dot = CreatePen(PS_DOT, 1, 0);
    HGDIOBJ old = SelectObject(c.Dc(), dot);
    SetBkMode(c.Dc(), OPAQUE);
    SetBkColor(c.Dc(), win::RGB(255, 0, 0));
    MoveToEx(c.Dc(), 0, 0, nullptr);
    LineTo(c.Dc(), 7, 0);
    EXPECT_EQ(Picture(c.Dc(), 0, 0, 8, 1), "KKKRRRKW");
    SelectObject(c.Dc(), old);
    DeleteObject(dot);
}

TEST_F(DrawingTest, DottedNotLineDrawnTwiceRestoresEveryPixel)
{
    for (int mode : {TRANSPARENT, OPAQUE}) {
        TCanvas c(20, 20, win::RGB(10, 200, 30));
        RECT r{3, 3, 9, 9};
        FillRect(c.Dc(), &r, GetStockObject(BLACK_BRUSH));
        HPEN dot = CreatePen(PS_DOT, 1, win::RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(c.Dc(), dot);
        // R2_NOT inverts the destination and ignores the pen's colour, so painting the same pixels
        // an even number of times restores them. Both passes must therefore take the same path and
        // start the dots at the same place.
        SetROP2(c.Dc(), R2_NOT);
        SetBkMode(c.Dc(), mode);
        for (int pass = 0; pass < 2; ++pass) {
            MoveToEx(c.Dc(), 0, 1, nullptr);
            LineTo(c.Dc(), 19, 17);
            LineTo(c.Dc(), 2, 10);
            if (pass == 0) {
                // Without this check a pen that draws nothing would also pass.
                EXPECT_EQ(c.At(0, 1), ~win::RGB(10, 200, 30) & 0xFFFFFF);
            }
        }
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool black = x >= 3 && x < 9 && y >= 3 && y < 9;
                ASSERT_EQ(c.At(x, y), black ? 0u : win::RGB(10, 200, 30)) << x << "," << y << " mode " << mode;
            }
        SelectObject(c.Dc(), old);
        DeleteObject(dot);
    }
}

// Styled pens along rows and columns, both ways, as one polyline whose style carries on from
// segment to segment, cut by a clip region, transparent and opaque: each pixel's place in the
// style is its distance along the path.
TEST_F(DrawingTest, StyledStraightLinesFollowTheStyleAlongThePath)
{
    struct TStyle {
        int Style;
        // Lengths in pixels, ink and gap by turns, starting with ink.
        std::vector<int> Runs;
    };
    const TStyle styles[] = {{PS_DOT, {3, 3}},
                             {PS_DASH, {18, 6}},
                             {PS_DASHDOT, {9, 6, 3, 6}},
                             {PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3}},
                             {PS_ALTERNATE, {1, 1}}};
    // The segment from 5,1 to 5,1 has no length and must not advance the style. The path also
    // crosses itself at 5,3, at distance 3 and again at 35 + 17 + 32 + 17 = 101, so the order of
    // painting counts.
    const POINT path[] = {{2, 3}, {37, 3}, {37, 20}, {5, 20}, {5, 1}, {5, 1}, {30, 1}};
    const RECT clipRect{4, 2, 33, 19};
    constexpr COLORREF background = 0x3C7FC3, ink = 0x000080, gap = 0x00FF00;
    for (const TStyle& style : styles)
        for (const bool clipped : {false, true})
            for (const int mode : {TRANSPARENT, OPAQUE}) {
                TCanvas c(40, 24, background);
                const HPEN pen = style.Style == PS_ALTERNATE ? [&] {
                    LOGBRUSH b{BS_SOLID, ink, 0};
                    return ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &b, 0, nullptr);
                }()
                                                             : CreatePen(style.Style, 1, ink);
                HGDIOBJ old = SelectObject(c.Dc(), pen);
                SetBkMode(c.Dc(), mode);
                SetBkColor(c.Dc(), gap);
                HRGN region = CreateRectRgn(clipRect.Left, clipRect.Top, clipRect.Right, clipRect.Bottom);
                if (clipped) SelectClipRgn(c.Dc(), region);
                Polyline(c.Dc(), path, static_cast<int>(std::size(path)));
                // Lifted before reading, because GetPixel answers only inside the clip.
                SelectClipRgn(c.Dc(), nullptr);

                std::vector<COLORREF> want(40 * 24, background);
                int period = 0;
                for (int r : style.Runs) period += r;
                // Counts pixels from the start of the path and is not reset at a corner, unlike
                // the style in a chain of LineTo calls.
                int k = 0;
                for (std::size_t i = 1; i < std::size(path); ++i) {
                    const POINT a = path[i - 1], b = path[i];
                    // Steps of -1, 0 or 1. The walk meets b because the segments run along a row
                    // or a column; a slanted one with unequal sides would step past it and never
                    // end.
                    const int dx = (b.X > a.X) - (b.X < a.X), dy = (b.Y > a.Y) - (b.Y < a.Y);
                    // A segment stops before b, which the next one starts with, so a corner counts
                    // once and the last point of the path stays unpainted.
                    for (POINT p = a; p.X != b.X || p.Y != b.Y; p = {p.X + dx, p.Y + dy}, ++k) {
                        // For PS_DASHDOT, with period 24, k = 40 gives phase 16. Taking off 9 and
                        // then 6 leaves 1 in run 2, an even run, so ink.
                        int phase = k % period;
                        std::size_t run = 0;
                        while (phase >= style.Runs[run]) phase -= style.Runs[run++];
                        const bool inClip = !clipped || (p.X >= clipRect.Left && p.X < clipRect.Right &&
                                                         p.Y >= clipRect.Top && p.Y < clipRect.Bottom);
                        // Clipped pixels still use up the style, since continue goes on to the ++k
                        // of the loop.
                        if (!inClip) continue;
                        if (run % 2 == 0)
                            want[static_cast<std::size_t>(p.Y * 40 + p.X)] = ink;
                        else if (mode == OPAQUE)
                            want[static_cast<std::size_t>(p.Y * 40 + p.X)] = gap;
                    }
                }
                for (int y = 0; y < 24; ++y)
                    for (int x = 0; x < 40; ++x)
                        ASSERT_EQ(c.At(x, y), want[static_cast<std::size_t>(y * 40 + x)])
                            << x << "," << y << " style " << style.Style << (clipped ? " clipped" : "") << " mode "
                            << mode;
                SelectObject(c.Dc(), old);
                DeleteObject(region);
                DeleteObject(pen);
            }
}

TEST_F(DrawingTest, Rop2ModesCombinePenWithDestination)
{
    struct TCase {
        int Rop2;
        COLORREF Expected;
    };
    // R2_XORPEN gives 0x5AA5C3 and R2_MASKPEN 0xA0500C. The complements are masked because ~ also
    // flips the top byte, which holds no colour.
    const COLORREF pen = 0x00F0F00F, dst = 0x00AA55CC;
    const TCase cases[] = {
        {R2_COPYPEN, pen},
        {R2_NOT, ~dst & 0xFFFFFF},
        {R2_XORPEN, pen ^ dst},
        {R2_NOTXORPEN, ~(pen ^ dst) & 0xFFFFFF},
        {R2_BLACK, 0},
        {R2_WHITE, 0xFFFFFF},
        {R2_NOP, dst},
        {R2_MASKPEN, pen & dst},
        {R2_MERGEPEN, pen | dst},
    };
    for (const TCase& t : cases) {
        TCanvas c(3, 1, dst);
        HPEN p = CreatePen(PS_SOLID, 1, pen);
        HGDIOBJ old = SelectObject(c.Dc(), p);
        // SetROP2 returns the mode it replaces, and a new DC starts with R2_COPYPEN.
        EXPECT_EQ(SetROP2(c.Dc(), t.Rop2), R2_COPYPEN);
        EXPECT_EQ(GetROP2(c.Dc()), t.Rop2);
        MoveToEx(c.Dc(), 0, 0, nullptr);
        LineTo(c.Dc(), 2, 0);
        EXPECT_EQ(c.At(1, 0), t.Expected) << "rop2 " << t.Rop2;
        EXPECT_EQ(c.At(2, 0), dst) << "rop2 " << t.Rop2;
        SelectObject(c.Dc(), old);
        DeleteObject(p);
    }
}

TEST_F(DrawingTest, SetPixelAndGetPixel)
{
    TCanvas c(3, 3);
    EXPECT_EQ(SetPixel(c.Dc(), 1, 2, win::RGB(1, 2, 3)), win::RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(c.Dc(), 1, 2), win::RGB(1, 2, 3));
    // Columns run from 0 to 2, so 3 here and -1 below are the nearest ones outside on either side.
    EXPECT_EQ(GetPixel(c.Dc(), 3, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.Dc(), -1, 0, 0), CLR_INVALID);
}

TEST_F(DrawingTest, PolylineDrawsConnectedSegmentsWithoutLastPoint)
{
    TCanvas c(4, 4);
    const POINT pts[] = {{0, 0}, {3, 0}, {3, 3}};
    Polyline(c.Dc(), pts, 3);
    EXPECT_EQ(Picture(c.Dc(), 0, 0, 4, 4), "KKKK|WWWK|WWWK|WWWW");
}

TEST_F(DrawingTest, DrawFocusRectTwiceRemovesIt)
{
    TCanvas c(6, 4);
    RECT r{0, 0, 6, 4};
    // The dots fall where x + y is even, also round the corners. They are xored in, so the second
    // call takes them out.
    DrawFocusRect(c.Dc(), &r);
    EXPECT_EQ(Picture(c.Dc(), 0, 0, 6, 4), "KWKWKW|WWWWWK|KWWWWW|WKWKWK");
    DrawFocusRect(c.Dc(), &r);
    EXPECT_EQ(Picture(c.Dc(), 0, 0, 6, 4), "WWWWWW|WWWWWW|WWWWWW|WWWWWW");
}

}  // namespace
}  // namespace vantrel::gdi::test
