// The column splitter driven through the input device: the split zone and the hit test, the size
// cursor, the drag in the header band, the inverted sizing line, and the two drops (a non-client
// release over the control, and a client release while the view holds the capture).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/vantrel_view_access.h"
#include "support/view_harness.h"
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/graphics/pen.h>

namespace vantrel::testing {
namespace {

using win::LRESULT;
using win::TPoint;

constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kGray = 0x808080;

std::uint32_t Inverted(std::uint32_t Pixel) { return ~Pixel & 0xFFFFFF; }

class ColumnSplitter : public ViewHarness {
protected:
    // A 300 x 200 view (sunken border: the header band is client y -18 to -1) with its split at
    // 150 and a few rows.
    TVantrelView& Make(int WidthOutline = 150)
    {
        return MakeView(300, 200, [&](TVantrelView& v) { Fill(v, WidthOutline); });
    }

    // The same view at (60, 40) of a larger form, with the form's client area around it.
    TVantrelView& MakeOffsetView()
    {
        return MakeView(420, 300, [&](TVantrelView& v) {
            v.SetBounds(60, 40, 300, 200);
            Fill(v, 150);
        });
    }

    static void Fill(TVantrelView& V, int WidthOutline)
    {
        V.SetWidthOutline(WidthOutline);
        TTreeNode* root = V.Items()->Add(nullptr, "Root");
        V.Items()->AddChild(root, "A");
        V.Items()->AddChild(root, "B");
        root->Expand(false);
    }

    void MoveTo(int X, int Y)
    {
        const TPoint p = View->ClientToScreen(TPoint{X, Y});
        win::MouseMoveTo(p.X, p.Y);
        Pump();
    }
    void Press(int X, int Y)
    {
        MoveTo(X, Y);
        win::MouseButtonDown(win::mbLeft);
        Pump();
    }
    void Release(int X, int Y)
    {
        MoveTo(X, Y);
        win::MouseButtonUp(win::mbLeft);
        Pump();
    }
    // A drag started in the header band at the split.
    void Grab()
    {
        Press(View->WidthOutline(), -5);
        ASSERT_TRUE(View->Sizing());
        ASSERT_TRUE(View->LineVisible());
    }

    LRESULT HitTest(int X, int Y) const
    {
        const TPoint p = View->ClientToScreen(TPoint{X, Y});
        return win::SendMessageA(View->Handle(), win::WM_NCHITTEST, 0, win::PointToLParam(p));
    }

    static std::string CursorOnScreen() { return win::CursorName(win::GetCursor()); }

    // The client column at X, top to bottom.
    std::vector<std::uint32_t> Column(int X) const
    {
        std::vector<std::uint32_t> column;
        for (int y = 0; y < View->ClientHeight(); ++y) column.push_back(Pixel(X, y));
        return column;
    }

    // Every pixel of the view's window, frame and header included.
    std::vector<std::uint32_t> WindowPixels() const
    {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < View->Height(); ++y)
            for (int x = 0; x < View->Width(); ++x) pixels.push_back(WindowPixel(x, y));
        return pixels;
    }
};

// The zone is seven pixels wide around WidthOutline, in the band and on the client's first row;
// the hit test claims the whole band above the client area, at any x, and nothing below it.
TEST_F(ColumnSplitter, ZoneEdgesCursorAndHitTest)
{
    Make();
    const struct {
        int X, Y;
        bool SizeCursor;
        LRESULT Hit;
    } cases[] = {
        {146, -5, false, win::HTSIZE}, {147, -5, true, win::HTSIZE},   {150, -5, true, win::HTSIZE},
        {153, -5, true, win::HTSIZE},  {154, -5, false, win::HTSIZE},  {150, -18, true, win::HTSIZE},
        {150, -1, true, win::HTSIZE},  {20, -10, false, win::HTSIZE},  {147, 0, true, win::HTCLIENT},
        {153, 0, true, win::HTCLIENT}, {150, 1, false, win::HTCLIENT}, {154, 0, false, win::HTCLIENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        MoveTo(60, 60);  // the arrow up first, so what the size cursor replaces is known
        ASSERT_EQ(CursorOnScreen(), "IDC_ARROW");
        MoveTo(c.X, c.Y);
        EXPECT_EQ(CursorOnScreen(), c.SizeCursor ? "IDC_SIZEWE" : "IDC_ARROW");
        // The size cursor keeps the handle it replaced; leaving the zone clears it.
        EXPECT_EQ(View->SizeCursor(), c.SizeCursor ? win::LoadCursorA(nullptr, win::IDC_ARROW) : nullptr);
        EXPECT_EQ(HitTest(c.X, c.Y), c.Hit);
    }
}

// Only a non-client press in the band (hit-test 4) after the size cursor went up starts a drag;
// on the first client row the cursor shows but the press is a client press.
TEST_F(ColumnSplitter, WhichPressesStartADrag)
{
    const struct {
        const char* What;
        int X, Y;
        bool Starts;
    } cases[] = {
        {"band, zone's left edge", 147, -5, true},
        {"band, zone's right edge", 153, -5, true},
        {"band, just outside the zone", 154, -5, false},
        {"first client row, inside the zone", 150, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Make();
        Press(c.X, c.Y);
        EXPECT_EQ(View->Sizing(), c.Starts);
        EXPECT_EQ(View->LineVisible(), c.Starts);
        EXPECT_EQ(View->SizingPos(), c.Starts ? c.X : 0);
        Release(c.X, c.Y);
        EXPECT_FALSE(View->Sizing());
        EXPECT_FALSE(View->LineVisible());
    }
}

// The press itself brings a cursor message; without one in the zone (no size cursor kept) the
// press goes to the default handling and starts nothing.
TEST_F(ColumnSplitter, PressWithoutTheSizeCursorStartsNoDrag)
{
    Make();
    MoveTo(60, -5);
    ASSERT_EQ(View->SizeCursor(), nullptr);
    const TPoint p = View->ClientToScreen(TPoint{150, -5});
    win::SendMessageA(View->Handle(), win::WM_NCLBUTTONDOWN, win::HTSIZE, win::PointToLParam(p));
    EXPECT_FALSE(View->Sizing());
    EXPECT_FALSE(View->LineVisible());
    EXPECT_EQ(View->SizingPos(), 0);
}

// A pointer that comes from outside the form straight into the zone: the cursor it replaces is
// the desktop's arrow, so the view keeps a handle and the press starts the drag at once.
TEST_F(ColumnSplitter, FirstPointerPositionInTheZoneStartsADrag)
{
    // The fixture's window system is fresh and the form appeared with the pointer parked
    // outside it: no cursor message has reached the view yet.
    Make();
    EXPECT_EQ(CursorOnScreen(), "IDC_ARROW");
    Press(150, -5);
    EXPECT_TRUE(View->Sizing());
    EXPECT_TRUE(View->LineVisible());
    MoveTo(100, -5);
    EXPECT_EQ(View->SizingPos(), 100);
    EXPECT_NE(View->SizeCursor(), nullptr);
    Release(100, -5);
    EXPECT_EQ(View->WidthOutline(), 100);
    EXPECT_FALSE(View->Sizing());
}

// While the line is up the whole control reports hit-test 4 and shows the size cursor, so the
// moves over the items arrive as non-client moves and carry the line along.
TEST_F(ColumnSplitter, DuringADragTheWholeControlIsTheSplitters)
{
    Make();
    Grab();
    for (const TPoint p : {TPoint{20, 100}, TPoint{280, 5}, TPoint{0, 150}}) {
        EXPECT_EQ(HitTest(p.X, p.Y), win::HTSIZE) << p.X << "," << p.Y;
    }
    MoveTo(20, 100);
    EXPECT_EQ(CursorOnScreen(), "IDC_SIZEWE");
    EXPECT_EQ(View->SizingPos(), 20);
    EXPECT_NE(View->SizeCursor(), nullptr);
    MoveTo(90, -5);
    EXPECT_EQ(View->SizingPos(), 90);
    EXPECT_TRUE(View->Sizing());
}

// The line inverts the client column under it (the dots at least, from the client top), nothing
// beside it and nothing of the header band; moving it restores the old column exactly.
TEST_F(ColumnSplitter, TheLineInvertsAndMovingItRestoresEveryPixel)
{
    Make();
    const std::vector<std::uint32_t> at149 = Column(149);
    const std::vector<std::uint32_t> at150 = Column(150);
    const std::vector<std::uint32_t> at151 = Column(151);
    const std::vector<std::uint32_t> at100 = Column(100);
    const std::vector<std::uint32_t> window = WindowPixels();
    Grab();
    const std::vector<std::uint32_t> drawn = Column(150);
    for (std::size_t y = 0; y < drawn.size(); ++y) {
        SCOPED_TRACE("y " + std::to_string(y));
        if (y % 6 < 3)
            EXPECT_EQ(drawn[y], Inverted(at150[y]));
        else
            EXPECT_TRUE(drawn[y] == at150[y] || drawn[y] == Inverted(at150[y]));
    }
    EXPECT_EQ(Column(149), at149);
    EXPECT_EQ(Column(151), at151);
    for (int y = -18; y < 0; ++y) EXPECT_EQ(WindowPixel(152, y + 18), window[(y + 18) * 300 + 152]) << y;

    MoveTo(100, -5);
    EXPECT_EQ(Column(150), at150);
    EXPECT_NE(Column(100), at100);
    Release(100, -5);
    EXPECT_NE(WindowPixels(), window) << "the split moved";
}

// Drawing the line twice gives back every pixel of the window; the canvas pen comes back as it
// was, and no drawing object is left behind (the fixture's counters).
TEST_F(ColumnSplitter, DrawLineTwiceRestoresEveryPixelAndThePen)
{
    Make();
    vcl::TPen& pen = *View->Canvas()->Pen();
    pen.SetColor(vcl::clRed);
    pen.SetStyle(vcl::psDash);
    pen.SetMode(vcl::pmCopy);
    pen.SetWidth(3);
    const std::vector<std::uint32_t> before = WindowPixels();
    TVantrelViewTestAccess::DrawLine(*View);
    EXPECT_TRUE(View->LineVisible());
    EXPECT_NE(WindowPixels(), before);
    TVantrelViewTestAccess::DrawLine(*View);
    EXPECT_FALSE(View->LineVisible());
    EXPECT_EQ(WindowPixels(), before);
    EXPECT_EQ(pen.Color(), vcl::clRed);
    EXPECT_EQ(pen.Style(), vcl::psDash);
    EXPECT_EQ(pen.Mode(), vcl::pmCopy);
    EXPECT_EQ(pen.Width(), 3);
    // StopSizing erases only a line that is up.
    TVantrelViewTestAccess::StopSizing(*View);
    EXPECT_EQ(WindowPixels(), before);
}

// A release while the drag's line is off screen drops nothing and draws nothing.
TEST_F(ColumnSplitter, ReleaseWithTheLineOffScreenDropsNothing)
{
    Make();
    Grab();
    TVantrelViewTestAccess::DrawLine(*View);
    const std::vector<std::uint32_t> before = WindowPixels();
    win::MouseButtonUp(win::mbLeft);  // where the press was: no move comes first
    Pump();
    EXPECT_TRUE(View->Sizing());
    EXPECT_FALSE(View->LineVisible());
    EXPECT_EQ(WindowPixels(), before);
}

// The non-client drop: WidthOutline takes the release x without its setter (the window stays),
// the header, the items and the split are as a view made with that WidthOutline shows them, and
// the control's Cursor goes back to crDefault; the size cursor handle stays for the next cursor
// message to decide.
TEST_F(ColumnSplitter, NonClientDropLooksLikeAViewMadeWithTheNewSplit)
{
    Make(120);
    const std::vector<std::uint32_t> expected = WindowPixels();

    Make();
    View->SetCursor(vcl::crHandPoint);
    const win::HWND wnd = View->Handle();
    Grab();
    MoveTo(100, 60);
    Release(120, -5);
    EXPECT_EQ(View->WidthOutline(), 120);
    EXPECT_EQ(View->Handle(), wnd);
    EXPECT_FALSE(View->Sizing());
    EXPECT_FALSE(View->LineVisible());
    EXPECT_EQ(View->SizingPos(), 0);
    EXPECT_NE(View->SizeCursor(), nullptr);
    EXPECT_EQ(View->Cursor(), vcl::crDefault);
    harness::ParkPointer();
    Pump();
    EXPECT_EQ(WindowPixels(), expected);
}

// The client drop, when the release arrives as a client message (the view holds the capture):
// the moves go through MouseMove, OnMouseMove and OnMouseUp still fire, and the size cursor
// handle is cleared.
TEST_F(ColumnSplitter, ClientDropThroughTheCapture)
{
    Make();
    int moves = 0;
    int ups = 0;
    View->OnMouseMove = vcl::TMouseMoveEvent([&](vcl::TObject*, vcl::TShiftState, int, int) { ++moves; });
    View->OnMouseUp = vcl::TMouseEvent([&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ++ups; });
    MoveTo(40, 40);
    EXPECT_EQ(moves, 1) << "a client move without a drag";
    View->SetCursor(vcl::crHandPoint);
    Grab();
    win::SetCapture(View->Handle());
    MoveTo(90, 40);
    EXPECT_EQ(View->SizingPos(), 90);
    EXPECT_EQ(moves, 2);
    Release(80, 40);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(View->WidthOutline(), 80);
    EXPECT_FALSE(View->Sizing());
    EXPECT_FALSE(View->LineVisible());
    EXPECT_EQ(View->SizingPos(), 0);
    EXPECT_EQ(View->SizeCursor(), nullptr);
    EXPECT_EQ(View->Cursor(), vcl::crDefault);
}

// WidthOutline is not bounded: a release left of the client area gives a negative value, one
// right of it a value past the client width; the view paints either without fault.
TEST_F(ColumnSplitter, DropsLeftOfAndPastTheClientArea)
{
    const struct {
        const char* What;
        int X;
        bool Captured;
    } cases[] = {
        {"left border, non-client release", -2, false},
        {"right border, non-client release", 297, false},
        {"far left, client release", -40, true},
        {"far right, client release", 450, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MakeOffsetView();
        const win::HWND wnd = View->Handle();
        Grab();
        if (c.Captured) win::SetCapture(View->Handle());
        Release(c.X, 60);
        EXPECT_EQ(View->WidthOutline(), c.X);
        EXPECT_EQ(View->Handle(), wnd);
        EXPECT_FALSE(View->Sizing());
        Repaint();
    }
}

// A line brought to x = 0 stays there: FSizingPos 0 stops the moves. The release still sets
// WidthOutline, and erases the line at 0.
TEST_F(ColumnSplitter, LineAtZeroIsStuck)
{
    Make();
    const std::vector<std::uint32_t> at0 = Column(0);
    const std::vector<std::uint32_t> at60 = Column(60);
    Grab();
    MoveTo(0, 80);
    EXPECT_EQ(View->SizingPos(), 0);
    EXPECT_NE(Column(0), at0);
    MoveTo(60, 80);
    MoveTo(60, -5);
    EXPECT_EQ(View->SizingPos(), 0);
    EXPECT_TRUE(View->LineVisible());
    EXPECT_EQ(Column(60), at60);
    Release(70, 80);
    EXPECT_EQ(View->WidthOutline(), 70);
    EXPECT_FALSE(View->LineVisible());
}

// A release outside the control is not seen: the drag stays in progress with the line up, and
// the next release over the control drops it.
TEST_F(ColumnSplitter, ReleaseOutsideLeavesTheDragInProgress)
{
    MakeOffsetView();
    Grab();
    MoveTo(130, 60);
    Release(-30, 60);  // over the form, left of the view
    EXPECT_TRUE(View->Sizing());
    EXPECT_TRUE(View->LineVisible());
    EXPECT_EQ(View->SizingPos(), 130);
    EXPECT_EQ(View->WidthOutline(), 150);
    MoveTo(110, 60);
    EXPECT_EQ(View->SizingPos(), 110) << "the line goes on following the pointer";
    Press(110, 60);
    Release(110, 60);
    EXPECT_FALSE(View->Sizing());
    EXPECT_EQ(View->WidthOutline(), 110);
}

// Without headers the band above the client area is the one-pixel top border; the zone and the
// drag work there the same way.
TEST_F(ColumnSplitter, WithoutHeadersTheTopBorderIsTheBand)
{
    MakeView(300, 200, [&](TVantrelView& v) {
        Fill(v, 150);
        v.SetShowheaders(false);
    });
    EXPECT_EQ(HitTest(150, -1), win::HTSIZE);
    EXPECT_EQ(HitTest(150, 0), win::HTCLIENT);
    MoveTo(151, -1);
    EXPECT_EQ(CursorOnScreen(), "IDC_SIZEWE");
    Press(151, -1);
    EXPECT_TRUE(View->Sizing());
    Release(90, -1);
    EXPECT_EQ(View->WidthOutline(), 90);
}

// While the line is up, a repaint leaves out the ancestors' continuation lines: Root's line
// through A's row (Root has a next sibling) at Root's column x 9.
TEST_F(ColumnSplitter, ContinuationLinesAreLeftOutWhileTheLineIsUp)
{
    MakeView(300, 200, [&](TVantrelView& v) {
        v.SetTreeOptions(TTreeOptions{totShowLines});
        Fill(v, 150);
        v.Items()->Add(nullptr, "Next");
    });
    // Rows of 16: Root 0, A 16, B 32, Next 48; A's row at x 9 is only Root's continuation line.
    ASSERT_EQ(Pixel(9, 24), kGray);
    Grab();
    Repaint();
    EXPECT_EQ(Pixel(9, 24), kSilver);
    Release(150, -5);
    EXPECT_EQ(Pixel(9, 24), kGray);
}

}  // namespace
}  // namespace vantrel::testing
