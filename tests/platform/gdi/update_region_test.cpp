// Update regions as lists of rectangles: what accumulates, what GetUpdateRgn and GetUpdateRect
// answer, and that a paint DC draws only inside the rectangles, not their bounding box.

#include <gtest/gtest.h>

#include <vector>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/regions.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::gdi::test {
namespace {

constexpr COLORREF kRed = win::RGB(255, 0, 0);
constexpr COLORREF kBlack = 0;

// What the paint handler saw last.
struct TPaintSeen {
    RECT rcPaint{};
    int Paints = 0;
};
// Global because the window procedure is a plain function with no access to the fixture.
TPaintSeen GSeen;

// Fills the whole client red on each paint: only the update may actually change.
win::LRESULT PaintRedProc(HWND hwnd, win::UINT msg, win::WPARAM wp, win::LPARAM lp)
{
    if (msg != win::WM_PAINT) return win::DefWindowProcA(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    // BeginPaint limits the DC to the pending update and takes that update away; without it the
    // window would keep asking to be painted.
    HDC dc = BeginPaint(hwnd, &ps);
    GSeen.rcPaint = ps.rcPaint;
    ++GSeen.Paints;
    RECT client;
    win::GetClientRect(hwnd, &client);
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dc, &client, red);
    DeleteObject(red);
    EndPaint(hwnd, &ps);
    return 0;
}

class UpdateRegionTest : public TGdiTest {
protected:
    void SetUp() override
    {
        win::ResetWindowManager();
        TGdiTest::SetUp();
        // Reset before the window exists, so the paint from showing it counts as number 1.
        GSeen = TPaintSeen{};
        win::WNDCLASSA wc;
        wc.lpfnWndProc = PaintRedProc;
        wc.lpszClassName = "UpdateRegionTest";
        ASSERT_NE(win::RegisterClassA(&wc), 0);
        FWindow = win::CreateWindowExA(0, "UpdateRegionTest", "", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 200, 200,
                                       nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(FWindow, nullptr);
        // Forces that first paint now, so each test begins with nothing pending.
        win::UpdateWindow(FWindow);
        // Black everywhere, outside any paint cycle, so a later paint shows where it reached.
        HDC dc = GetDC(FWindow);
        RECT all{0, 0, 200, 200};
        FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
        ReleaseDC(FWindow, dc);
    }
    void TearDown() override
    {
        win::ResetWindowManager();
        TGdiTest::TearDown();
    }

    void Invalidate(const std::vector<RECT>& Rects) const
    {
        // Every call adds to what is already pending. FALSE asks for no background erase.
        for (const RECT& r : Rects) win::InvalidateRect(FWindow, &r, win::FALSE);
    }
    std::vector<RECT> UpdateRects() const
    {
        win::TRectSet set;
        win::GetUpdateRegion(FWindow, set);
        return set.Rects();
    }

    HWND FWindow = nullptr;
};

TEST_F(UpdateRegionTest, RectanglesAccumulateAsThemselves)
{
    struct TCase {
        const char* Name;
        std::vector<RECT> Invalid;
        // A range, because for many strips the exact number depends on when they were merged.
        std::size_t MinRects, MaxRects;  // in the update region after joining
        std::vector<POINT> Inside;
        std::vector<POINT> Outside;
    };
    std::vector<RECT> rows;  // five rows stacked without a gap: one rectangle
    // The last row is 64 to 80, so the union is {0, 0, 200, 80}: (199, 79) is its last pixel and
    // (0, 80) the first one below.
    for (int i = 0; i < 5; ++i) rows.push_back({0, 16 * i, 200, 16 * i + 16});
    std::vector<RECT> strips;  // 60 strips apart: past the limit, the ones so far become their box
    // Each strip is one pixel high with two free rows after it; the last covers row 177 only. The
    // point (10, 1) lies in the first gap, so finding it inside proves that strips were merged
    // into a box.
    for (int i = 0; i < 60; ++i) strips.push_back({10, 3 * i, 20, 3 * i + 1});
    // The overlapping pair becomes three bands: 0 to 50 wide for rows 0 to 25, 0 to 75 for rows 25
    // to 50, and 25 to 75 for rows 50 to 75. Its outside points lie in the common box but in
    // neither rectangle.
    const TCase cases[] = {
        {"two rows apart", {{10, 10, 30, 20}, {10, 60, 30, 70}}, 2, 2, {{15, 15}, {29, 69}}, {{15, 40}, {30, 15}}},
        {"overlapping", {{0, 0, 50, 50}, {25, 25, 75, 75}}, 3, 3, {{0, 0}, {74, 74}}, {{60, 10}, {10, 60}}},
        {"stacked rows", rows, 1, 1, {{0, 0}, {199, 79}}, {{0, 80}}},
        {"side by side", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 1, 1, {{0, 0}, {19, 9}}, {{20, 0}}},
        {"many strips", strips, 1, 32, {{10, 1}, {19, 177}}, {{9, 1}, {20, 1}, {15, 178}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Validating the whole window drops what the previous case left pending.
        win::ValidateRect(FWindow, nullptr);
        Invalidate(c.Invalid);
        const std::size_t count = UpdateRects().size();
        EXPECT_GE(count, c.MinRects);
        EXPECT_LE(count, c.MaxRects);

        // GetUpdateRgn fills an existing region, so one has to be created first; its initial shape
        // does not matter.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(GetUpdateRgn(FWindow, region, win::FALSE), ERROR);
        for (const POINT& p : c.Inside) EXPECT_TRUE(PtInRegion(region, p.X, p.Y)) << p.X << "," << p.Y;
        for (const POINT& p : c.Outside) EXPECT_FALSE(PtInRegion(region, p.X, p.Y)) << p.X << "," << p.Y;
        RECT box;
        GetRgnBox(region, &box);
        RECT bounds;
        EXPECT_TRUE(win::GetUpdateRect(FWindow, &bounds, win::FALSE));
        EXPECT_EQ(bounds, box) << "GetUpdateRect answers the region's bounding box";
        DeleteObject(region);
    }
}

TEST_F(UpdateRegionTest, GetUpdateRgnAnswersTheRegionTypeAndLeavesTheUpdatePending)
{
    // Starts non-empty, so NULLREGION below has to come from the window and not from what the
    // region held.
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetUpdateRgn(FWindow, region, win::FALSE), NULLREGION);
    Invalidate({{10, 10, 30, 20}});
    EXPECT_EQ(GetUpdateRgn(FWindow, region, win::FALSE), SIMPLEREGION);
    Invalidate({{10, 60, 30, 70}});
    EXPECT_EQ(GetUpdateRgn(FWindow, region, win::FALSE), COMPLEXREGION);
    EXPECT_EQ(UpdateRects().size(), 2u) << "asking takes nothing away";
    EXPECT_EQ(GetUpdateRgn(nullptr, region, win::FALSE), ERROR);
    EXPECT_EQ(GetUpdateRgn(FWindow, nullptr, win::FALSE), ERROR);
    DeleteObject(region);
}

TEST_F(UpdateRegionTest, ValidatingPartOfOneRectangleKeepsTheOthers)
{
    Invalidate({{10, 10, 30, 20}, {10, 60, 30, 70}});
    // Cuts the upper half off the first rectangle, leaving rows 15 to 19. The probes at y = 12,
    // 17, 65 and 40 hit the removed part, the remainder, the second rectangle and the gap between
    // them.
    const RECT top{10, 10, 30, 15};
    win::ValidateRect(FWindow, &top);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(FWindow, region, win::FALSE);
    EXPECT_FALSE(PtInRegion(region, 15, 12));
    EXPECT_TRUE(PtInRegion(region, 15, 17));
    EXPECT_TRUE(PtInRegion(region, 15, 65));
    EXPECT_FALSE(PtInRegion(region, 15, 40));
    DeleteObject(region);
}

TEST_F(UpdateRegionTest, PaintReachesOnlyTheRectanglesWhileRcPaintIsTheirBox)
{
    Invalidate({{10, 10, 30, 20}, {100, 60, 120, 70}});
    // Calls the window procedure before returning, so GSeen can be read without pumping messages.
    win::UpdateWindow(FWindow);
    ASSERT_EQ(GSeen.Paints, 2);  // the first paint came from showing the window
    EXPECT_EQ(GSeen.rcPaint, (RECT{10, 10, 120, 70}));
    struct TProbe {
        int X, Y;
        COLORREF Expected;
    };
    // The window is a borderless popup at (0, 0), so client and screen coordinates agree. The
    // black probes are the pixels just past the right and bottom edges of the first rectangle,
    // then three points inside rcPaint but in neither rectangle.
    const TProbe probes[] = {
        {10, 10, kRed},   {29, 19, kRed},   {100, 60, kRed},  {119, 69, kRed},  // inside
        {30, 19, kBlack}, {29, 20, kBlack}, {60, 40, kBlack}, {110, 15, kBlack}, {15, 65, kBlack},
    };
    for (const TProbe& p : probes) EXPECT_EQ(GetScreenPixel(p.X, p.Y), p.Expected) << p.X << "," << p.Y;
    // BeginPaint in the handler has used up the update.
    EXPECT_TRUE(UpdateRects().empty());
}

}  // namespace
}  // namespace vantrel::gdi::test
