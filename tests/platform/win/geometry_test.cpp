// Non-client size and hit codes, visible regions, SetWindowPos flags and destruction.

#include "win_fixture.h"

namespace vantrel::win::test {
namespace {

// Creates windows through the fixture's helpers and compares the rectangles, regions, stacking
// order and messages that result with hand-computed values. Where messages matter, a test empties
// the log just before the call under test, so that Only then returns what that call caused; Pump
// runs first where leftover paints would blur the result. Update regions are expected in the
// owning window's client coordinates, while a child's visible region is expected offset by its
// parent's position. Rectangles exclude their right and bottom edges, so widths and areas are
// plain differences.
class GeometryTest : public TWinTest {};

// One window size and style pair with the client rectangle it must give, measured from the
// window's own top left corner rather than from the screen.
struct TNcCase {
    DWORD Style;
    DWORD ExStyle;
    int Width;
    int Height;
    TRect ClientInWindow;
};

TEST_F(GeometryTest, StandardNonClientSizes)
{
    // A border takes 1 pixel per side, a client edge 2 and a scroll bar 16. With all of them a 100
    // by 80 window keeps 3 to 100-3-16=81 across and 3 to 80-3-16=61 down. In the 10 pixel window
    // the right edge would be 10-1-16=-7, so it stops at the left edge, 1, and the width is zero.
    const TNcCase cases[] = {
        {0, 0, 100, 80, {0, 0, 100, 80}},
        {WS_BORDER, 0, 100, 80, {1, 1, 99, 79}},
        {0, WS_EX_CLIENTEDGE, 100, 80, {2, 2, 98, 78}},
        {WS_BORDER, WS_EX_CLIENTEDGE, 100, 80, {3, 3, 97, 77}},
        {WS_VSCROLL, 0, 100, 80, {0, 0, 84, 80}},
        {WS_HSCROLL, 0, 100, 80, {0, 0, 100, 64}},
        {WS_BORDER | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, 100, 80, {3, 3, 81, 61}},
        {WS_VSCROLL | WS_BORDER, 0, 10, 10, {1, 1, 1, 9}},  // never negative
    };
    for (const TNcCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Style << " " << c.ExStyle);
        // The window stands at 10,10 so that a client origin given in window coordinates cannot
        // pass for one in screen coordinates.
        HWND h = TopLevel(10, 10, c.Width, c.Height, WS_POPUP | WS_VISIBLE | c.Style, c.ExStyle);
        EXPECT_EQ(ClientRectInWindow(h), c.ClientInWindow);
        RECT r;
        GetClientRect(h, &r);
        // GetClientRect reports the size with a zero origin, so the offset inside the window has
        // to be checked separately through ClientToScreen.
        EXPECT_EQ(r, (TRect{0, 0, c.ClientInWindow.Width(), c.ClientInWindow.Height()}));
        POINT p{0, 0};
        ClientToScreen(h, &p);
        EXPECT_EQ(p, (TPoint{10 + c.ClientInWindow.Left, 10 + c.ClientInWindow.Top}));
        DestroyWindow(h);
    }
}

// Worked out before a window exists, the window rectangle for a client rectangle is the one a
// window of those styles then has around that client area.
TEST_F(GeometryTest, AdjustWindowRectGivesTheWindowAroundAClientArea)
{
    const struct {
        DWORD Style;
        DWORD ExStyle;
    } cases[] = {
        {0, 0},
        {WS_BORDER, 0},
        {WS_DLGFRAME, 0},
        {WS_THICKFRAME, 0},
        {WS_CAPTION, 0},
        {WS_CAPTION | WS_THICKFRAME, WS_EX_CLIENTEDGE},
        {0, WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE},
        {WS_BORDER, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE},
    };
    // An origin away from zero shows that the rectangle grows around its place: with WS_BORDER
    // alone, 30,40,150,100 becomes 29,39,151,101.
    const TRect client{30, 40, 150, 100};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Style << " " << c.ExStyle);
        // AdjustWindowRectEx works in place, so it gets a copy and the client rectangle stays
        // intact for the comparison.
        RECT window = client;
        ASSERT_TRUE(AdjustWindowRectEx(&window, c.Style, FALSE, c.ExStyle));
        HWND h = TopLevel(window.Left, window.Top, window.Width(), window.Height(), WS_POPUP | WS_VISIBLE | c.Style,
                          c.ExStyle);
        POINT origin{0, 0};
        ClientToScreen(h, &origin);
        RECT r;
        GetClientRect(h, &r);
        // The client area is rebuilt in screen coordinates from its mapped origin and its size; it
        // must land exactly on the rectangle the calculation started from.
        EXPECT_EQ((TRect{origin.X, origin.Y, origin.X + r.Right, origin.Y + r.Bottom}), client);
        DestroyWindow(h);
    }
    // A null rectangle is refused with FALSE.
    EXPECT_FALSE(AdjustWindowRectEx(nullptr, WS_BORDER, FALSE, 0));
}

TEST_F(GeometryTest, DefaultHitTestCodes)
{
    // The window spans 100 to 200 across and 100 to 180 down. Inside the 1 pixel border the client
    // area ends at 183 and 163, where the 16 pixel scroll bars begin. Hence 190,170 lies in the
    // corner between the two bars and belongs to neither, and 199,179 is the last border pixel.
    HWND h = TopLevel(100, 100, 100, 80, WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL);
    const struct {
        TPoint Pt;
        LRESULT Code;
    } cases[] = {
        {{120, 120}, HTCLIENT}, {{190, 120}, HTVSCROLL}, {{120, 170}, HTHSCROLL}, {{100, 120}, HTBORDER},
        {{199, 179}, HTBORDER}, {{190, 170}, HTNOWHERE}, {{50, 50}, HTNOWHERE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pt.X << "," << c.Pt.Y);
        // WM_NCHITTEST takes screen coordinates, so the points go in unconverted.
        EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, PointToLParam(c.Pt)), c.Code);
    }
}

TEST_F(GeometryTest, FrameChangedRecomputesNonClientArea)
{
    HWND h = TopLevel(0, 0, 100, 100);
    ClearLog();
    SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) | WS_BORDER);
    EXPECT_EQ(ClientRectInWindow(h), (TRect{0, 0, 100, 100}));  // the style alone changes nothing
    // Position, size and order are all held, which leaves the frame recalculation as the one
    // effect of the call.
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(ClientRectInWindow(h), (TRect{1, 1, 99, 99}));
    // Kinds keeps the order of the log, not of the filter list. WM_MOVE and WM_SIZE come although
    // the window stayed put, because the client origin moved by 1 and its size fell from 100 to
    // 98.
    EXPECT_EQ(Kinds(Only({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE})),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
    ClearLog();
    Pump();
    const auto nc = Only({WM_NCPAINT}, h);
    ASSERT_EQ(nc.size(), 1u);
    // A wParam of 1 stands for the entire frame instead of a region handle.
    EXPECT_EQ(nc[0].WParam, 1u);
}

// ---------------------------------------------------------------------------------------------
// Visible regions

TEST_F(GeometryTest, VisibleRegionsWithSiblingsChildrenAndTopLevels)
{
    HWND t1 = TopLevel(0, 0, 200, 200);
    HWND c1 = Child(t1, 10, 10, 100, 100);
    HWND c2 = Child(t1, 60, 60, 100, 100);
    // With c1 on top, c2 loses the square from 60 to 110 on both axes where they overlap.
    SetWindowPos(c1, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    HWND wide = Child(t1, 150, 150, 100, 100);  // reaches past the parent
    TRectSet vis;

    ASSERT_TRUE(GetVisibleRegion(c2, false, vis));
    TRectSet expect(TRect{60, 60, 160, 160});
    expect.Subtract(TRect{10, 10, 110, 110});
    EXPECT_TRUE(vis.SameAs(expect));

    // New children start at the bottom: wide lies under c2, and the parent cuts it off.
    GetVisibleRegion(wide, false, vis);
    // The parent ends at 200, which leaves a 50 by 50 piece of this child, and c2 reaches to 160
    // and takes a 10 by 10 corner of it.
    TRectSet wideExpect(TRect{150, 150, 200, 200});
    wideExpect.Subtract(TRect{150, 150, 160, 160});
    EXPECT_TRUE(vis.SameAs(wideExpect));

    // Without WS_CLIPCHILDREN the parent draws under its children.
    GetVisibleRegion(t1, true, vis);
    EXPECT_TRUE(vis.SameAs(TRectSet(TRect{0, 0, 200, 200})));
    SetWindowLongA(t1, GWL_STYLE, GetWindowLongA(t1, GWL_STYLE) | WS_CLIPCHILDREN);
    GetVisibleRegion(t1, true, vis);
    // The first bracket is the union of c1 and c2, 17500. The second is what wide adds inside the
    // parent and outside c2, 2400. That leaves 40000-17500-2400=20100.
    EXPECT_EQ(vis.Area(), 200LL * 200 - (100 * 100 + 100 * 100 - 50 * 50) - (50 * 50 - 10 * 10));

    // A top-level window above clips the other one and its children.
    HWND t2 = TopLevel(100, 0, 100, 50);
    // t2 was created last and so stands above t1. It takes the strip from 100 to 110 across and 10
    // to 50 down from c1, though the two have different parents.
    GetVisibleRegion(c1, false, vis);
    TRectSet c1Expect(TRect{10, 10, 110, 110});
    c1Expect.Subtract(TRect{100, 0, 200, 50});
    EXPECT_TRUE(vis.SameAs(c1Expect));

    // Hiding gives c1 its full rectangle back and leaves the hidden window with an empty region.
    ShowWindow(t2, SW_HIDE);
    GetVisibleRegion(c1, false, vis);
    EXPECT_TRUE(vis.SameAs(TRectSet(TRect{10, 10, 110, 110})));
    GetVisibleRegion(t2, false, vis);
    EXPECT_TRUE(vis.IsEmpty());
}

// A move, a hide and a destroy must each change the version. The value is read again before each
// step, and the test asks for a difference, not for a particular increment.
TEST_F(GeometryTest, VersionChangesWhenWindowsMove)
{
    HWND t1 = TopLevel(0, 0, 200, 200);
    auto v = VisibleRegionsVersion();
    SetWindowPos(t1, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_NE(VisibleRegionsVersion(), v);
    v = VisibleRegionsVersion();
    ShowWindow(t1, SW_HIDE);
    EXPECT_NE(VisibleRegionsVersion(), v);
    v = VisibleRegionsVersion();
    DestroyWindow(t1);
    EXPECT_NE(VisibleRegionsVersion(), v);
}

// ---------------------------------------------------------------------------------------------
// SetWindowPos

TEST_F(GeometryTest, ShowWithNoRedrawLeavesTheWindowValid)
{
    HWND top = TopLevel(0, 0, 200, 200);
    HWND c = Child(top, 10, 10, 50, 50, WS_CHILD);
    Pump();
    ClearLog();
    // The window was created hidden and keeps its rectangle, so becoming visible is the change
    // that could have invalidated something.
    SetWindowPos(c, nullptr, 10, 10, 50, 50, SWP_SHOWWINDOW | SWP_NOREDRAW);  // 0x48
    EXPECT_TRUE(IsWindowVisible(c));
    TRectSet r;
    EXPECT_FALSE(GetUpdateRegion(c, r));
    EXPECT_FALSE(GetUpdateRegion(top, r));
    EXPECT_TRUE(Only({WM_SHOWWINDOW}).empty());  // only ShowWindow sends it
    EXPECT_EQ(Kinds(Only({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}, c)),
              (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
}

// SWP_NOREDRAW does not suppress the parent's repaint here, unlike in a plain move. The call also
// passes zero position and size without the flags that would ignore them, so the expected region
// is the rectangle the child had before the call.
TEST_F(GeometryTest, HideWithNoRedrawInvalidatesWhatItUncovered)
{
    HWND top = TopLevel(0, 0, 200, 200);
    HWND c = Child(top, 10, 10, 50, 50);
    Pump();
    SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOZORDER);  // 0x8C
    EXPECT_FALSE(IsWindowVisible(c));
    TRectSet r;
    ASSERT_TRUE(GetUpdateRegion(top, r));
    EXPECT_TRUE(r.SameAs(TRectSet(TRect{10, 10, 60, 60})));
    ClearLog();
    Pump();
    EXPECT_EQ(Only({WM_PAINT}, top).size(), 1u);
    EXPECT_TRUE(Only({WM_PAINT}, c).empty());
}

TEST_F(GeometryTest, MoveInvalidatesUncoveredAreaAndTheMovedWindow)
{
    HWND top = TopLevel(0, 0, 200, 200);
    HWND c = Child(top, 10, 10, 50, 50);
    Pump();
    ClearLog();
    // The child goes from 10..60 to 40..90 across, so the parent is exposed in the strip from 10
    // to 40, while the child is invalid as a whole.
    MoveWindow(c, 40, 10, 50, 50, TRUE);
    TRectSet r;
    ASSERT_TRUE(GetUpdateRegion(top, r));
    EXPECT_TRUE(r.SameAs(TRectSet(TRect{10, 10, 40, 60})));
    ASSERT_TRUE(GetUpdateRegion(c, r));
    EXPECT_TRUE(r.SameAs(TRectSet(TRect{0, 0, 50, 50})));
    // The size is unchanged, so WM_MOVE comes alone, with the new position in the parent's client
    // coordinates.
    const auto mv = Only({WM_MOVE, WM_SIZE}, c);
    ASSERT_EQ(mv.size(), 1u);
    EXPECT_EQ(mv[0].Msg, static_cast<UINT>(WM_MOVE));
    EXPECT_EQ(GET_X_LPARAM(mv[0].LParam), 40);

    // Painting first validates both windows; otherwise the regions left by the first move would
    // hide the effect of SWP_NOREDRAW.
    Pump();
    SetWindowPos(c, nullptr, 80, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
    EXPECT_FALSE(GetUpdateRegion(c, r));
    EXPECT_FALSE(GetUpdateRegion(top, r));
}

TEST_F(GeometryTest, ZOrderPerParentWithTopmostBand)
{
    HWND a = TopLevel(0, 0, 10, 10);
    HWND b = TopLevel(0, 0, 10, 10, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
    HWND c = TopLevel(0, 0, 10, 10);
    EXPECT_EQ(GetTopWindow(nullptr), b);  // topmost stays above a newer window
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
    // HWND_TOP lifts a window to the top of its own band: a passes c but stays below the topmost
    // b.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), a);
    // HWND_TOPMOST moves c into the upper band, above b, and sets the extended style bit as well.
    SetWindowPos(c, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetTopWindow(nullptr), c);
    EXPECT_NE(GetWindowLongA(c, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(WindowFromPoint({5, 5}), c);
}

TEST_F(GeometryTest, SetParentNullMakesAFloatingTopLevel)
{
    HWND top = TopLevel(100, 100, 200, 200);
    HWND c = Child(top, 10, 10, 50, 50);
    // The numbers of the position are kept and read anew as screen coordinates, so the window
    // lands at 10,10 and not at its former screen position 110,110.
    SetParent(c, nullptr);
    EXPECT_EQ(GetAncestor(c, GA_PARENT), GetDesktopWindow());
    EXPECT_EQ(GetTopWindow(nullptr), c);
    RECT r;
    GetWindowRect(c, &r);
    EXPECT_EQ(r, (TRect{10, 10, 60, 60}));
    EXPECT_TRUE(IsWindowVisible(c));
}

TEST_F(GeometryTest, MapWindowPointsBetweenWindowsAndScreen)
{
    HWND top = TopLevel(100, 50, 200, 200, WS_POPUP | WS_VISIBLE | WS_BORDER);
    HWND c = Child(top, 10, 20, 50, 50);
    POINT p[2] = {{0, 0}, {5, 5}};
    // The client origin of top is 101,51 because of its border. The child adds 10,20, which makes
    // 111,71.
    MapWindowPoints(c, nullptr, p, 2);
    EXPECT_EQ(p[0], (TPoint{111, 71}));
    EXPECT_EQ(p[1], (TPoint{116, 76}));
    // A count of 1 converts the first point back; the result is relative to the client area, so
    // the border drops out again.
    MapWindowPoints(nullptr, top, p, 1);
    EXPECT_EQ(p[0], (TPoint{10, 20}));
}

// ---------------------------------------------------------------------------------------------
// Destruction

TEST_F(GeometryTest, DestroyClearsFocusAndCaptureAndOrdersMessages)
{
    HWND top = TopLevel(0, 0, 200, 200);
    HWND p = Child(top, 10, 10, 100, 100);
    HWND c = Child(p, 10, 10, 20, 20);
    // Focus and capture sit in a grandchild, so they must be cleared when an ancestor is
    // destroyed, not just the window itself.
    SetFocus(c);
    SetCapture(c);
    Pump();
    ClearLog();
    EXPECT_TRUE(DestroyWindow(p));
    EXPECT_FALSE(IsWindow(p));
    EXPECT_FALSE(IsWindow(c));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    std::vector<std::pair<HWND, UINT>> order;
    for (const TLogEntry& e : Only({WM_DESTROY, WM_NCDESTROY})) order.emplace_back(e.Hwnd, e.Msg);
    // WM_DESTROY goes down from parent to child, WM_NCDESTROY comes back up, so a parent gets its
    // last message after its children are gone.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{
                         {p, WM_DESTROY}, {c, WM_DESTROY}, {c, WM_NCDESTROY}, {p, WM_NCDESTROY}}));
    EXPECT_EQ(Only({WM_KILLFOCUS}, c).size(), 1u);
    EXPECT_EQ(Only({WM_CAPTURECHANGED}, c).size(), 1u);
    TRectSet r;
    ASSERT_TRUE(GetUpdateRegion(top, r));
    EXPECT_TRUE(r.SameAs(TRectSet(TRect{10, 10, 110, 110})));
    // Just top is left; the desktop window is not counted.
    EXPECT_EQ(LiveWindowCount(), 1);
}

TEST_F(GeometryTest, SubclassingThroughWindowProcLong)
{
    HWND h = TopLevel(0, 0, 10, 10);
    // A window procedure is a plain function pointer, so the lambda cannot capture and reaches
    // these through static storage. The counter is reset because statics survive a repeated run of
    // the test.
    static WNDPROC previous = nullptr;
    static int seen = 0;
    seen = 0;
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            if (msg == WM_USER) ++seen;
            return CallWindowProcA(previous, hwnd, msg, w, l);
        })));
    ASSERT_EQ(previous, &RecordingProc);
    ClearLog();
    SendMessageA(h, WM_USER, 0, 0);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(Only({WM_USER}).size(), 1u);  // still reaches the original procedure
}

}  // namespace
}  // namespace vantrel::win::test
