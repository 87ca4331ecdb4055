// Standard scroll bars: range handling, visibility, layout and mouse tracking.

#include "win_fixture.h"

namespace vantrel::win::test {
namespace {

// A 100 x 200 window at the screen origin with a vertical bar over x 84..100.
class ScrollBarTest : public TWinTest {
protected:
    // Sets up the values 0..99 with a page of 20, so the highest position is 99 - 20 + 1 = 80. The
    // log is cleared last, leaving only what the test itself causes.
    void SetUp() override
    {
        TWinTest::SetUp();
        Wnd = TopLevel(0, 0, 100, 200, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
        SCROLLINFO si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        si.nMax = 99;
        si.nPage = 20;
        si.nPos = 0;
        SetScrollInfo(Wnd, SB_VERT, &si, TRUE);
        Pump();
        ClearLog();
    }
    // Lists the WM_VSCROLL messages of the window as pairs of request code and position. The
    // position travels in the high word and is read as a signed 16-bit number.
    std::vector<std::pair<WORD, int>> Requests()
    {
        std::vector<std::pair<WORD, int>> out;
        for (const TLogEntry& e : Only({WM_VSCROLL}, Wnd))
            out.emplace_back(LOWORD(e.WParam), static_cast<std::int16_t>(HIWORD(e.WParam)));
        return out;
    }
    HWND Wnd = nullptr;
};

TEST_F(ScrollBarTest, PositionIsClampedToRangeMinusPage)
{
    // The return value is the old position, 0; the new one is cut from 95 to 80.
    EXPECT_EQ(SetScrollPos(Wnd, SB_VERT, 95, TRUE), 0);
    EXPECT_EQ(GetScrollPos(Wnd, SB_VERT), 80);
    SCROLLINFO si;
    si.fMask = SIF_POS;
    si.nPos = -5;
    // SetScrollInfo returns the position after clamping, so -5 comes back as the minimum, 0.
    EXPECT_EQ(SetScrollInfo(Wnd, SB_VERT, &si, TRUE), 0);
    si.fMask = SIF_ALL;
    GetScrollInfo(Wnd, SB_VERT, &si);
    // The calls above changed only the position, so range and page must still be those from SetUp.
    EXPECT_EQ(si.nMax, 99);
    EXPECT_EQ(si.nPage, 20u);
}

TEST_F(ScrollBarTest, BarThatIsNotNeededHidesUnlessDisableNoScroll)
{
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = 10;
    si.nPage = 20;
    // A page of 20 covers all eleven values 0..10, so there is nothing to scroll. The bar loses
    // its style bit and the client area grows from 84 to the full 100 pixels, which takes a
    // WM_NCCALCSIZE.
    SetScrollInfo(Wnd, SB_VERT, &si, TRUE);
    EXPECT_EQ(GetWindowLongA(Wnd, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(ClientRectInWindow(Wnd), (TRect{0, 0, 100, 200}));
    EXPECT_FALSE(Only({WM_NCCALCSIZE}, Wnd).empty());

    // Same range and page as before, but the flag brings the bar back in a disabled state instead
    // of hiding it.
    si.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(Wnd, SB_VERT, &si, TRUE);
    EXPECT_NE(GetWindowLongA(Wnd, GWL_STYLE) & WS_VSCROLL, 0);
    TScrollBarLayout l;
    ASSERT_TRUE(GetScrollBarLayout(Wnd, SB_VERT, l));
    EXPECT_TRUE(l.Visible);
    EXPECT_FALSE(l.Enabled);

    // Only the range changes and the page of 20 is kept. With 0..100 there is something to scroll
    // again, so the bar becomes enabled.
    si.fMask = SIF_RANGE;
    si.nMax = 100;
    SetScrollInfo(Wnd, SB_VERT, &si, TRUE);
    GetScrollBarLayout(Wnd, SB_VERT, l);
    EXPECT_TRUE(l.Enabled);
}

TEST_F(ScrollBarTest, LayoutOfArrowsAndThumb)
{
    TScrollBarLayout l;
    ASSERT_TRUE(GetScrollBarLayout(Wnd, SB_VERT, l));
    EXPECT_TRUE(l.Vertical);
    EXPECT_EQ(l.Bar, (TRect{84, 0, 100, 200}));
    EXPECT_EQ(l.LineUp, (TRect{84, 0, 100, 16}));
    EXPECT_EQ(l.LineDown, (TRect{84, 184, 100, 200}));
    // Track 168 px, page 20 of 100 values.
    EXPECT_EQ(l.Thumb, (TRect{84, 16, 100, 16 + 33}));
    SetScrollPos(Wnd, SB_VERT, 80, TRUE);
    GetScrollBarLayout(Wnd, SB_VERT, l);
    // The thumb is 33 px high and travels 168 - 33 = 135 px. At the last position its top is 16 +
    // 135 = 151 and its bottom 184, touching the lower arrow.
    EXPECT_EQ(l.Thumb.Bottom, 184);
    EXPECT_EQ(l.PageUp, (TRect{84, 16, 100, l.Thumb.Top}));
}

TEST_F(ScrollBarTest, ClicksOnArrowsAndTrackSendTheRequests)
{
    const struct {
        TPoint Pt;
        WORD Request;
    } cases[] = {{{90, 5}, SB_LINEUP}, {{90, 195}, SB_LINEDOWN}, {{90, 150}, SB_PAGEDOWN}};
    // Puts the thumb near the middle of the track, with free track on both sides: y 150 lies below
    // it and y 20 above it. No handler acts on the requests, so it stays there for every case.
    SetScrollPos(Wnd, SB_VERT, 40, TRUE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Request);
        ClearLog();
        MouseMoveTo(c.Pt.X, c.Pt.Y);
        MouseButtonDown(mbLeft);
        Pump();
        EXPECT_EQ(GetCapture(), Wnd);
        MouseButtonUp(mbLeft);
        Pump();
        EXPECT_EQ(GetCapture(), nullptr);
        // One press gives the request and then SB_ENDSCROLL on release. Both carry position 0, as
        // only the thumb requests report one.
        EXPECT_EQ(Requests(),
                  (std::vector<std::pair<WORD, int>>{{c.Request, 0}, {static_cast<WORD>(SB_ENDSCROLL), 0}}));
        const auto nc = Only({WM_NCLBUTTONDOWN}, Wnd);
        ASSERT_EQ(nc.size(), 1u);
        EXPECT_EQ(nc[0].WParam, static_cast<WPARAM>(HTVSCROLL));
        MouseMoveTo(10, 10);  // away, so the next press is no double-click
        AdvanceClock(1000);
        Pump();
    }
    ClearLog();
    MouseMoveTo(90, 20);  // above the thumb at 40
    MouseClick(mbLeft);
    Pump();
    EXPECT_EQ(Requests().front().first, SB_PAGEUP);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition)
{
    // At position 0 the thumb covers y 16..49, so this press grabs it instead of paging.
    MouseMoveTo(90, 30);  // on the thumb
    MouseButtonDown(mbLeft);
    MouseMoveTo(90, 30 + 45);
    // The first move gives 45 / 135 * 80 = 26.67, rounded to 27. This one is limited to the 135 px
    // of travel and so reports the last position, 80.
    MouseMoveTo(90, 30 + 500);  // far past the end
    // Releasing sends the final position as SB_THUMBPOSITION, followed by SB_ENDSCROLL.
    MouseButtonUp(mbLeft);
    Pump();
    const auto r = Requests();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].first, SB_THUMBTRACK);
    EXPECT_EQ(r[0].second, 27);  // 45 of the 135 px the thumb travels, over 80 positions
    EXPECT_EQ(r[1], (std::pair<WORD, int>{static_cast<WORD>(SB_THUMBTRACK), 80}));
    EXPECT_EQ(r[2], (std::pair<WORD, int>{static_cast<WORD>(SB_THUMBPOSITION), 80}));
    EXPECT_EQ(r[3].first, SB_ENDSCROLL);
    // The modal tracking keeps the mouse to itself.
    EXPECT_TRUE(Only({WM_MOUSEMOVE, WM_LBUTTONUP, WM_NCLBUTTONUP}, Wnd).empty());
    EXPECT_EQ(GetCapture(), nullptr);
}

// WS_EX_LEFTSCROLLBAR puts the vertical bar at the left of the client area; it works there as
// it does on the right.
TEST_F(ScrollBarTest, ALeftScrollBarTakesTheLeftSideAndAnswersThere)
{
    // With both bars present, each gives up the shared corner: the client area is 84 by 184 and
    // the size box sits at the bottom left, below the vertical bar.
    const HWND left = TopLevel(200, 0, 100, 200, WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, WS_EX_LEFTSCROLLBAR);
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = 99;
    si.nPage = 20;
    si.nPos = 40;
    SetScrollInfo(left, SB_VERT, &si, TRUE);
    SetScrollInfo(left, SB_HORZ, &si, TRUE);
    Pump();
    EXPECT_EQ(ClientRectInWindow(left), (TRect{16, 0, 100, 184}));
    TScrollBarLayout v;
    ASSERT_TRUE(GetScrollBarLayout(left, SB_VERT, v));
    EXPECT_EQ(v.Bar, (TRect{0, 0, 16, 184}));
    EXPECT_EQ(v.SizeBox, (TRect{0, 184, 16, 200}));
    TScrollBarLayout h;
    ASSERT_TRUE(GetScrollBarLayout(left, SB_HORZ, h));
    EXPECT_EQ(h.Bar, (TRect{16, 184, 100, 200}));
    // Points are in screen coordinates and the window starts at x 200. So 205 is 5 px in, on the
    // left bar, and 295 is where a right-hand bar would be but must count as client area.
    const struct {
        TPoint Pt;
        LRESULT Hit;
    } hits[] = {{{205, 100}, HTVSCROLL}, {{250, 100}, HTCLIENT}, {{295, 100}, HTCLIENT}, {{250, 190}, HTHSCROLL}};
    for (const auto& c : hits)
        EXPECT_EQ(SendMessageA(left, WM_NCHITTEST, 0, MAKELPARAM(c.Pt.X, c.Pt.Y)), c.Hit) << c.Pt.X << "," << c.Pt.Y;

    ClearLog();
    // The bar ends at y 184 and its arrow is 16 px high, so 180 falls within 168..184.
    MouseMoveTo(205, 180);  // the bar's lower arrow
    MouseClick(mbLeft);
    Pump();
    const auto requests = Only({WM_VSCROLL}, left);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(LOWORD(requests.front().WParam), SB_LINEDOWN);
    DestroyWindow(left);
}

}  // namespace
}  // namespace vantrel::win::test
