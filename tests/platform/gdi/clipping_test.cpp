/*
 * Checks how a clip region limits drawing and how regions combine, by painting small white
 * canvases black and comparing the pixels with strings such as "WKKWW", where '|' parts the rows,
 * K is black and W is white. A clip test sets the clip on the canvas DC, fills the whole canvas
 * through FillBlack and reads it back with Seen, so the black pixels show where the clip let paint
 * through. Region tests ask for a type, bounding box or contents instead, or fill and frame the
 * region itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/regions.h>

namespace vantrel::gdi::test {
namespace {

using ClipTest = TGdiTest;

// GetPixel answers only inside the clip, so pictures are taken with the clip lifted.
std::string Seen(HDC dc, int right, int bottom)
{
    // SaveDC and RestoreDC bracket the lifted clip, so a test can look at the canvas and go on
    // drawing under the clip it had.
    const int saved = SaveDC(dc);
    SelectClipRgn(dc, nullptr);
    std::string picture = Picture(dc, 0, 0, right, bottom);
    RestoreDC(dc, saved);
    return picture;
}

void FillBlack(HDC dc, int w, int h)
{
    RECT r{0, 0, w, h};
    FillRect(dc, &r, GetStockObject(BLACK_BRUSH));
}

TEST_F(ClipTest, SelectClipRgnLimitsDrawingAndCopiesTheRegion)
{
    TCanvas c(5, 3);
    HRGN rgn = CreateRectRgn(1, 0, 3, 2);
    EXPECT_EQ(SelectClipRgn(c.Dc(), rgn), SIMPLEREGION);
    // Deleted before anything is drawn: the fill stays within columns 1 and 2 only if the DC holds
    // its own copy.
    DeleteObject(rgn);
    FillBlack(c.Dc(), 5, 3);
    EXPECT_EQ(Seen(c.Dc(), 5, 3), "WKKWW|WKKWW|WWWWW");
}

TEST_F(ClipTest, InvalidRegionFailsAndKeepsTheClip)
{
    TCanvas c(4, 1);
    HRGN rgn = CreateRectRgn(0, 0, 2, 1);
    SelectClipRgn(c.Dc(), rgn);
    EXPECT_EQ(SelectClipRgn(c.Dc(), win::HandleFromValue<HRGN>(1)), ERROR);
    FillBlack(c.Dc(), 4, 1);
    EXPECT_EQ(Seen(c.Dc(), 4, 1), "KKWW");
    // GetClipRgn copies into a region that must already exist. It returns 1 when a program clip is
    // set and 0 when there is none.
    EXPECT_EQ(GetClipRgn(c.Dc(), rgn), 1);
    RECT box;
    GetRgnBox(rgn, &box);
    EXPECT_EQ(box, (RECT{0, 0, 2, 1}));
    // nullptr removes the program clip.
    EXPECT_EQ(SelectClipRgn(c.Dc(), nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(c.Dc(), rgn), 0);
    FillBlack(c.Dc(), 4, 1);
    EXPECT_EQ(Seen(c.Dc(), 4, 1), "KKKK");
    DeleteObject(rgn);
}

TEST_F(ClipTest, OffsetExcludeAndIntersect)
{
    TCanvas c(6, 1);
    HRGN rgn = CreateRectRgn(0, 0, 2, 1);
    SelectClipRgn(c.Dc(), rgn);
    DeleteObject(rgn);
    EXPECT_EQ(OffsetClipRgn(c.Dc(), 3, 0), SIMPLEREGION);
    FillBlack(c.Dc(), 6, 1);
    EXPECT_EQ(Seen(c.Dc(), 6, 1), "WWWKKW");

    TCanvas d(6, 1);
    // With no program clip set, the cut takes columns 2 and 3 out of the whole canvas. Two
    // rectangles remain, hence COMPLEXREGION, while the clip box still spans the hole, 0 to 6.
    EXPECT_EQ(ExcludeClipRect(d.Dc(), 2, 0, 4, 1), COMPLEXREGION);
    FillBlack(d.Dc(), 6, 1);
    EXPECT_EQ(Seen(d.Dc(), 6, 1), "KKWWKK");
    RECT box;
    EXPECT_EQ(GetClipBox(d.Dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box, (RECT{0, 0, 6, 1}));
    EXPECT_EQ(IntersectClipRect(d.Dc(), 0, 0, 2, 1), SIMPLEREGION);
    GetClipBox(d.Dc(), &box);
    EXPECT_EQ(box, (RECT{0, 0, 2, 1}));
    EXPECT_FALSE(PtVisible(d.Dc(), 4, 0));
    EXPECT_TRUE(PtVisible(d.Dc(), 1, 0));
}

TEST_F(ClipTest, ClipRectanglesAreLogicalButRegionsAreDeviceUnits)
{
    TCanvas c(6, 1);
    SetViewportOrgEx(c.Dc(), 2, 0, nullptr);
    IntersectClipRect(c.Dc(), 0, 0, 1, 1);  // logical 0 is device 2
    RECT box;
    GetClipBox(c.Dc(), &box);
    // The box comes back in logical units, while GetClipRgn below gives the same pixel as device x
    // = 2 to 3.
    EXPECT_EQ(box, (RECT{0, 0, 1, 1}));
    HRGN rgn = CreateRectRgn(0, 0, 1, 1);
    GetClipRgn(c.Dc(), rgn);
    GetRgnBox(rgn, &box);
    EXPECT_EQ(box, (RECT{2, 0, 3, 1}));
    DeleteObject(rgn);
}

TEST_F(ClipTest, ExtSelectClipRgnModes)
{
    struct TCase {
        int Mode;
        const char* Picture;
    };
    // The clip covers columns 0 to 2 and the second region columns 2 and 3. RGN_XOR drops the
    // shared column 2 and leaves 0, 1 and 3.
    const TCase cases[] = {
        {RGN_AND, "WWKWWW"}, {RGN_OR, "KKKKWW"}, {RGN_DIFF, "KKWWWW"}, {RGN_COPY, "WWKKWW"}, {RGN_XOR, "KKWKWW"},
    };
    for (const TCase& t : cases) {
        TCanvas c(6, 1);
        HRGN first = CreateRectRgn(0, 0, 3, 1);
        HRGN second = CreateRectRgn(2, 0, 4, 1);
        SelectClipRgn(c.Dc(), first);
        EXPECT_NE(ExtSelectClipRgn(c.Dc(), second, t.Mode), ERROR);
        FillBlack(c.Dc(), 6, 1);
        EXPECT_EQ(Seen(c.Dc(), 6, 1), t.Picture) << "mode " << t.Mode;
        DeleteObject(first);
        DeleteObject(second);
    }
}

TEST_F(ClipTest, CombineRgnResultsAndQueries)
{
    struct TCase {
        int Mode;
        int Type;
        RECT Box;
    };
    // RGN_DIFF leaves an L shape: the corner from 5,5 is gone, yet the bounding box is still that
    // of the first square.
    const TCase cases[] = {
        {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},  {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
        {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}}, {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
        {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}},
    };
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    for (const TCase& t : cases) {
        EXPECT_EQ(CombineRgn(d, a, b, t.Mode), t.Type) << t.Mode;
        RECT box;
        GetRgnBox(d, &box);
        EXPECT_EQ(box, t.Box) << t.Mode;
    }
    EXPECT_EQ(CombineRgn(d, a, a, RGN_DIFF), NULLREGION);
    EXPECT_EQ(CombineRgn(d, a, win::HandleFromValue<HRGN>(1), RGN_OR), ERROR);
    EXPECT_TRUE(PtInRegion(a, 9, 9));
    EXPECT_FALSE(PtInRegion(a, 10, 9));
    // Shares just the pixel 9,9 with the region, which is enough for RectInRegion.
    RECT probe{9, 9, 20, 20};
    EXPECT_TRUE(RectInRegion(a, &probe));
    EXPECT_EQ(OffsetRgn(b, -5, -5), SIMPLEREGION);
    EXPECT_TRUE(EqualRgn(a, b));
    SetRectRgn(b, 1, 1, 2, 2);
    EXPECT_FALSE(EqualRgn(a, b));
    for (HRGN r : {a, b, d}) DeleteObject(r);
}

TEST_F(ClipTest, FillAndFrameRegion)
{
    TCanvas c(5, 4);
    HRGN rgn = CreateRectRgn(0, 0, 5, 4);
    HRGN hole = CreateRectRgn(2, 0, 3, 4);
    CombineRgn(rgn, rgn, hole, RGN_DIFF);
    FillRgn(c.Dc(), rgn, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(Seen(c.Dc(), 5, 1), "KKWKK");
    TCanvas f(4, 4);
    SetRectRgn(hole, 0, 0, 4, 4);
    FrameRgn(f.Dc(), hole, GetStockObject(BLACK_BRUSH), 1, 1);
    EXPECT_EQ(Seen(f.Dc(), 4, 4), "KKKK|KWWK|KWWK|KKKK");
    DeleteObject(rgn);
    DeleteObject(hole);
}

}  // namespace
}  // namespace vantrel::gdi::test
