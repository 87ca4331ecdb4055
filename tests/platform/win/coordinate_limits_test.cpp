// Geometry at the ends of the 32-bit range: window positions and sizes, coordinate mapping, hit
// testing, a huge non-client area, invalid areas and pointer positions. Whatever comes in, the
// window system computes without overflow and answers within its coordinate range.

#include <climits>
#include <cstdint>

#include <vantrel/platform/win/coord_range.h>

#include "win_fixture.h"

namespace vantrel::win::test {
namespace {

class CoordinateLimitsTest : public TWinTest {};

using I64 = std::int64_t;

bool InRange(TPoint p) { return p.X >= kMinCoord && p.X <= kMaxCoord && p.Y >= kMinCoord && p.Y <= kMaxCoord; }

// A requested placement and the window rectangle kept for it: edges and size clamped to the
// coordinate range, negative sizes taken as 0.
struct TPlacement {
    int X, Y, Cx, Cy;
    TRect Kept;
};

constexpr TPlacement Placements[] = {
    {INT_MAX, 0, INT_MAX, 10, {kMaxCoord, 0, kMaxCoord, 10}},
    {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {kMinCoord, kMinCoord, -1, -1}},
    {0, 0, INT_MAX, INT_MAX, {0, 0, kMaxCoord, kMaxCoord}},
    {-1000, -1000, INT_MAX, INT_MAX, {-1000, -1000, kMaxCoord - 1000, kMaxCoord - 1000}},
    {-INT_MAX, 5, 100, INT_MIN, {kMinCoord, 5, kMinCoord, 5}},
    {INT_MAX - 5, INT_MAX - 5, 10, 10, {kMaxCoord, kMaxCoord, kMaxCoord, kMaxCoord}},
    {INT_MIN, INT_MAX, INT_MIN, INT_MAX, {kMinCoord, kMaxCoord, kMinCoord, kMaxCoord}},
    {-kMaxCoord, 3, kMaxCoord, 4, {-kMaxCoord, 3, 0, 7}},
};

constexpr TPoint ExtremePoints[] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {0, -INT_MAX}};

TEST_F(CoordinateLimitsTest, PlacementMappingAndHitTestsStayInRange)
{
    HWND top = TopLevel(0, 0, 300, 200);
    HWND child = Child(top, 10, 10, 50, 50);
    HWND grandChild = Child(child, 1, 1, 5, 5);
    ASSERT_TRUE(top && child && grandChild);
    for (const TPlacement& p : Placements) {
        SCOPED_TRACE(testing::Message() << p.X << "," << p.Y << " " << p.Cx << "x" << p.Cy);
        // The top level through SetWindowPos, the child through MoveWindow: both end at the
        // requested rectangle clamped to the coordinate range.
        ASSERT_TRUE(SetWindowPos(top, nullptr, p.X, p.Y, p.Cx, p.Cy, SWP_NOZORDER | SWP_NOACTIVATE));
        ASSERT_TRUE(MoveWindow(child, p.X, p.Y, p.Cx, p.Cy, TRUE));
        RECT r;
        ASSERT_TRUE(GetWindowRect(top, &r));
        EXPECT_EQ(r, p.Kept);
        ASSERT_TRUE(GetClientRect(child, &r));
        EXPECT_EQ(r, (TRect{0, 0, p.Kept.Width(), p.Kept.Height()}));

        // Mapping from the deepest window to the screen and back, for points anywhere.
        const TPoint origin = ClientOriginOnScreen(grandChild);
        EXPECT_TRUE(InRange(origin));
        for (TPoint pt : ExtremePoints) {
            SCOPED_TRACE(testing::Message() << "point " << pt.X << "," << pt.Y);
            POINT s = pt;
            ASSERT_TRUE(ClientToScreen(grandChild, &s));
            EXPECT_EQ(s, (TPoint{ClampCoord(I64{pt.X} + origin.X), ClampCoord(I64{pt.Y} + origin.Y)}));
            POINT c = pt;
            ASSERT_TRUE(ScreenToClient(grandChild, &c));
            EXPECT_EQ(c, (TPoint{ClampCoord(I64{pt.X} - origin.X), ClampCoord(I64{pt.Y} - origin.Y)}));
            POINT m[2] = {pt, pt};
            MapWindowPoints(grandChild, top, m, 2);
            const TPoint topOrigin = ClientOriginOnScreen(top);
            const TPoint mapped{ClampCoord(I64{pt.X} + origin.X - topOrigin.X),
                                ClampCoord(I64{pt.Y} + origin.Y - topOrigin.Y)};
            EXPECT_EQ(m[0], mapped);
            EXPECT_EQ(m[1], mapped);
            // Hit tests anywhere answer some window (the desktop at worst) or nothing.
            EXPECT_TRUE(IsWindow(WindowFromPoint(pt)));
            const HWND inTop = ChildWindowFromPoint(top, pt);
            EXPECT_TRUE(inTop == nullptr || inTop == top || inTop == child);
        }
    }
}

TEST_F(CoordinateLimitsTest, HugeNonClientAreaLeavesAnEmptyClientArea)
{
    // The handler claims a band of INT_MAX pixels at the top, computing in 64 bits itself.
    HWND top = TopLevel(0, 0, 300, 200);
    On(top, [](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg != WM_NCCALCSIZE) return std::nullopt;
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        r->Top = static_cast<LONG>(std::min<I64>(I64{r->Top} + INT_MAX, INT_MAX));
        r->Left = INT_MIN;
        return 0;
    });
    for (const TPlacement& p : Placements) {
        SCOPED_TRACE(testing::Message() << p.X << "," << p.Y << " " << p.Cx << "x" << p.Cy);
        ASSERT_TRUE(SetWindowPos(top, nullptr, p.X, p.Y, p.Cx, p.Cy, SWP_NOZORDER | SWP_FRAMECHANGED));
        const TRect window = p.Kept;
        const TRect client = ClientRectInWindow(top);
        EXPECT_LE(client.Left, client.Right);
        EXPECT_LE(client.Top, client.Bottom);
        EXPECT_EQ(client.Bottom, ClampCoord(I64{kMaxCoord} - window.Top));  // the band reaches the end of the range
        RECT r;
        ASSERT_TRUE(GetClientRect(top, &r));
        EXPECT_EQ(r.Bottom, 0);
        EXPECT_TRUE(InRange(ClientOriginOnScreen(top)));
        // Nothing of the window is client area any more.
        EXPECT_NE(SendMessageA(top, WM_NCHITTEST, 0, PointToLParam({5, 5})), HTCLIENT);
    }
}

TEST_F(CoordinateLimitsTest, InvalidAreasAndPointerAtTheExtremes)
{
    // Covers the screen and far beyond; the border moves the client area off the window's origin.
    HWND top = TopLevel(-1000, -1000, INT_MAX, INT_MAX, WS_POPUP | WS_VISIBLE | WS_BORDER);
    ASSERT_TRUE(top);
    Pump();
    const RECT everything{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    ASSERT_TRUE(InvalidateRect(top, &everything, TRUE));
    RECT u;
    ASSERT_TRUE(GetUpdateRect(top, &u, FALSE));
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(u, client);
    ASSERT_TRUE(ValidateRect(top, &everything));
    EXPECT_FALSE(GetUpdateRect(top, &u, FALSE));

    const struct {
        int X, Y;
        TPoint OnScreen;
    } moves[] = {
        {INT_MAX, 0, {1023, 0}},
        {INT_MIN, 5, {0, 5}},
        {-INT_MAX, INT_MAX, {0, 767}},
        {17, INT_MIN, {17, 0}},
    };
    const TPoint origin = ClientOriginOnScreen(top);
    for (const auto& mv : moves) {
        SCOPED_TRACE(testing::Message() << mv.X << "," << mv.Y);
        MouseMoveTo(mv.X, mv.Y);
        MouseClick(mbLeft);
        ClearLog();
        Pump();
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(p, mv.OnScreen);
        const auto downs = Only({WM_LBUTTONDOWN}, top);
        ASSERT_EQ(downs.size(), 1u);
        // Client coordinates travel as 16-bit halves of the true offset from the client origin.
        const I64 dx = I64{mv.OnScreen.X} - origin.X;
        EXPECT_EQ(GET_X_LPARAM(downs[0].LParam), static_cast<std::int16_t>(dx & 0xFFFF));
        // The requested point itself lies beyond the window's clamped edges: no wrap-around.
        EXPECT_EQ(WindowFromPoint({mv.X, mv.Y}), GetDesktopWindow());
    }
}

TEST_F(CoordinateLimitsTest, ScrollRangeSpanningAllIntegers)
{
    HWND h = TopLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    // The 16-bit position in the message cannot carry such a range: the window asks for it.
    On(h, [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_VSCROLL || LOWORD(wParam) != SB_THUMBPOSITION) return std::nullopt;
        SCROLLINFO track;
        track.fMask = SIF_TRACKPOS;
        GetScrollInfo(hwnd, SB_VERT, &track);
        SetScrollPos(hwnd, SB_VERT, track.nTrackPos, TRUE);
        return 0;
    });
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = INT_MIN;
    si.nMax = INT_MAX;
    si.nPage = 100;
    si.nPos = INT_MAX;
    SetScrollInfo(h, SB_VERT, &si, TRUE);
    EXPECT_EQ(GetScrollPos(h, SB_VERT), INT_MAX - 99);
    SCROLLINFO got;
    got.fMask = SIF_PAGE;
    ASSERT_TRUE(GetScrollInfo(h, SB_VERT, &got));
    EXPECT_EQ(got.nPage, 100u);
    TScrollBarLayout l;
    ASSERT_TRUE(GetScrollBarLayout(h, SB_VERT, l));
    EXPECT_TRUE(l.Enabled);
    EXPECT_EQ(l.Thumb.Bottom, l.LineDown.Top);  // at the end of the range
    // Dragging the thumb to the top reaches the minimum.
    const TPoint o = WindowOriginOnScreen(h);
    MouseMoveTo(o.X + l.Thumb.Left + 2, o.Y + l.Thumb.Top + 2);
    MouseButtonDown(mbLeft);
    MouseMoveTo(o.X + l.Thumb.Left + 2, 0);
    MouseButtonUp(mbLeft);
    Pump();
    EXPECT_EQ(GetScrollPos(h, SB_VERT), INT_MIN);
}

}  // namespace
}  // namespace vantrel::win::test
