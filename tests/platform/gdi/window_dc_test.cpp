/*
 * These tests draw through client, window and paint device contexts and read the result back with
 * GetScreenPixel, so each expectation is about what reached the screen. A test creates a window at
 * a fixed screen position and calls Pump before it draws or samples, then adds the window's origin
 * to local coordinates to find the pixel to check. The first three tests cover where drawing lands
 * and how it is clipped; the last two cover the frame and scroll bar the system paints itself.
 * Rectangles exclude their right and bottom edges, so the last pixel inside is always one less
 * than the edge.
 */
#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::gdi::test {
namespace {

using WindowDcTest = TGdiWindowTest;

TEST_F(WindowDcTest, ClientAndWindowDcsMapToTheirOrigins)
{
    // The border is one pixel wide, so the client area starts at (100 + 1, 50 + 1) while the
    // window itself starts at (100, 50).
    HWND w = Create(100, 50, 40, 30, win::WS_BORDER);
    ASSERT_NE(w, nullptr);
    Pump();
    const win::TPoint client = win::ClientOriginOnScreen(w);
    EXPECT_EQ(client, (win::TPoint{101, 51}));
    HDC dc = GetDC(w);
    // A single pixel at client (0, 0) must land on screen (101, 51); its diagonal neighbour keeps
    // the window colour.
    RECT r{0, 0, 1, 1};
    FillRect(dc, &r, GetStockObject(BLACK_BRUSH));
    ReleaseDC(w, dc);
    EXPECT_EQ(GetScreenPixel(101, 51), 0u);
    EXPECT_EQ(GetScreenPixel(102, 52), GetSysColor(win::COLOR_WINDOW));

    HDC wdc = GetWindowDC(w);
    // Deliberately larger than the 40 x 30 window, so only clipping can stop the fill: the last
    // red pixel is (100 + 39, 50 + 29).
    RECT all{0, 0, 100, 100};
    HBRUSH red = CreateSolidBrush(win::RGB(255, 0, 0));
    FillRect(wdc, &all, red);
    ReleaseDC(w, wdc);
    DeleteObject(red);
    EXPECT_EQ(GetScreenPixel(100, 50), win::RGB(255, 0, 0));
    EXPECT_EQ(GetScreenPixel(139, 79), win::RGB(255, 0, 0));
    EXPECT_NE(GetScreenPixel(140, 80), win::RGB(255, 0, 0)) << "the window DC is clipped to the window";
    RECT box;
    HDC again = GetWindowDC(w);
    GetClipBox(again, &box);
    EXPECT_EQ(box, (RECT{0, 0, 40, 30}));
    ReleaseDC(w, again);
}

TEST_F(WindowDcTest, WindowDcIsClippedByAnOverlappingWindow)
{
    // The windows share x 150 to 199, which leaves the lower one a visible left half 50 pixels
    // wide.
    HWND below = Create(100, 100, 100, 50);
    HWND above = Create(150, 100, 100, 50);
    ASSERT_NE(above, nullptr);
    Pump();
    HDC dc = GetDC(below);
    RECT r{0, 0, 100, 50};
    FillRect(dc, &r, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(GetScreenPixel(149, 120), 0u);
    EXPECT_EQ(GetScreenPixel(150, 120), GetSysColor(win::COLOR_WINDOW)) << "the upper window keeps its pixels";
    RECT box;
    // What remains visible is one rectangle, hence SIMPLEREGION rather than a complex region.
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 50, 50}));
    // The clip follows the window manager when the upper window moves away.
    win::SetWindowPos(above, nullptr, 300, 300, 0, 0, win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // The same DC is still held here, so the wider box shows that its clip is not frozen at GetDC.
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, 100, 50}));
    ReleaseDC(below, dc);
}

TEST_F(WindowDcTest, BeginPaintClipsToTheUpdateRegionAndErases)
{
    HWND w = Create(10, 10, 50, 50);
    Pump();
    // Black everywhere first, so that erased pixels can be told from untouched ones.
    HDC dc = GetDC(w);
    RECT all{0, 0, 50, 50};
    FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
    ReleaseDC(w, dc);

    // Covers x 5 to 14 and y 5 to 9; the samples below sit just inside and just outside these
    // edges.
    RECT dirty{5, 5, 15, 10};
    win::InvalidateRect(w, &dirty, TRUE);
    PAINTSTRUCT ps;
    HDC paint = BeginPaint(w, &ps);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(ps.rcPaint, dirty);
    EXPECT_FALSE(ps.fErase) << "the default handler erased with the class brush";
    EXPECT_EQ(GetScreenPixel(10 + 5, 10 + 5), GetSysColor(win::COLOR_WINDOW));
    EXPECT_EQ(GetScreenPixel(10 + 4, 10 + 5), 0u);
    HBRUSH red = CreateSolidBrush(win::RGB(255, 0, 0));
    // The fill asks for the whole client area, yet only the dirty part may turn red.
    FillRect(paint, &all, red);
    EndPaint(w, &ps);
    DeleteObject(red);
    EXPECT_EQ(GetScreenPixel(10 + 14, 10 + 9), win::RGB(255, 0, 0));
    EXPECT_EQ(GetScreenPixel(10 + 15, 10 + 9), 0u);
    RECT left;
    EXPECT_FALSE(win::GetUpdateRect(w, &left, FALSE)) << "BeginPaint validated the region";
}

TEST_F(WindowDcTest, StandardFramePaintsBorderAndClientEdge)
{
    // One pixel of border and two of client edge put the client at 200 + 3; the window's last
    // pixel is (29, 19).
    HWND w = Create(200, 200, 30, 20, win::WS_BORDER, win::WS_EX_CLIENTEDGE);
    Pump();
    const auto at = [](int x, int y) { return Letter(GetScreenPixel(200 + x, 200 + y)); };
    EXPECT_EQ(at(0, 0), 'K');
    EXPECT_EQ(at(29, 19), 'K');
    EXPECT_EQ(at(1, 1), 'G');    // sunken outer, top-left: button shadow
    EXPECT_EQ(at(2, 2), 'K');    // sunken inner, top-left: dark shadow
    EXPECT_EQ(at(28, 18), 'W');  // sunken outer, bottom-right: highlight
    EXPECT_EQ(at(27, 17), 'L');  // sunken inner, bottom-right: 3-D light
    EXPECT_EQ(at(3, 3), 'W');    // client, erased with the window colour
    EXPECT_EQ(win::ClientOriginOnScreen(w), (win::TPoint{203, 203}));
}

TEST_F(WindowDcTest, StandardScrollBarHasArrowButtonsAndThumb)
{
    HWND w = Create(300, 100, 60, 80, win::WS_VSCROLL);
    win::SCROLLINFO si;
    si.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS;
    // With 100 positions, a page of 10 and the position at the start, the thumb is shorter than
    // the track and leaves room below it to sample.
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 10;
    si.nPos = 0;
    win::SetScrollInfo(w, win::SB_VERT, &si, TRUE);
    Pump();
    win::TScrollBarLayout layout;
    ASSERT_TRUE(win::GetScrollBarLayout(w, win::SB_VERT, layout));
    ASSERT_TRUE(layout.Visible);
    // The layout's rectangles count from the window's origin, not the client's, so this is added
    // to each of them.
    const win::TPoint o = win::WindowOriginOnScreen(w);
    // Up arrow: raised button, black glyph in the middle.
    EXPECT_EQ(Letter(GetScreenPixel(o.X + layout.LineUp.Left, o.Y + layout.LineUp.Top)), 'L');
    EXPECT_EQ(Letter(GetScreenPixel(o.X + layout.LineUp.Left + 1, o.Y + layout.LineUp.Top + 1)), 'W');
    EXPECT_EQ(Letter(GetScreenPixel(o.X + layout.LineUp.Right - 1, o.Y + layout.LineUp.Bottom - 1)), 'K');
    const int cx = (layout.LineUp.Left + layout.LineUp.Right) / 2, cy = (layout.LineUp.Top + layout.LineUp.Bottom) / 2;
    EXPECT_EQ(Letter(GetScreenPixel(o.X + cx - 1, o.Y + cy)), 'K');
    // Track: the dither of highlight and face.
    if (layout.PageDown.Bottom - layout.PageDown.Top > 2) {
        // Two horizontal neighbours must differ in a dither; either order is accepted, because the
        // pattern's phase depends on where the track lies.
        const char a = Letter(GetScreenPixel(o.X + layout.PageDown.Left + 2, o.Y + layout.PageDown.Top + 1));
        const char b = Letter(GetScreenPixel(o.X + layout.PageDown.Left + 3, o.Y + layout.PageDown.Top + 1));
        EXPECT_NE(a, b);
        EXPECT_TRUE((a == 'W' && b == 'L') || (a == 'L' && b == 'W'));
    }
    // Thumb: a raised face.
    ASSERT_GT(layout.Thumb.Bottom, layout.Thumb.Top);
    EXPECT_EQ(Letter(GetScreenPixel(o.X + layout.Thumb.Left + 1, o.Y + layout.Thumb.Top + 1)), 'W');
    EXPECT_EQ(Letter(GetScreenPixel(o.X + layout.Thumb.Right - 1, o.Y + layout.Thumb.Bottom - 1)), 'K');
}

}  // namespace
}  // namespace vantrel::gdi::test
