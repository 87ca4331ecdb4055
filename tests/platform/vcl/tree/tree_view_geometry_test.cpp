// Row geometry: DisplayRect, GetNodeAt, hit testing and the vertical scroll bar.

#include <limits>
#include <map>
#include <optional>
#include <string>

#include "tree_view_fixture.h"
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::vcl::testing {
namespace {

// Checks how nodes, row numbers and client pixels map onto each other in a view exactly ten rows
// high. Most tests start from one 30-row tree, change the expansion or the top row, and compare
// display rectangles, hit tests and scroll bar values with positions worked out by hand. Limits
// are tested from both sides, since right and bottom edges are exclusive and the top row is
// clamped so that the last page stays full. The last test reads the row layout directly and holds
// the public queries and painted pixels to it.
constexpr int RowHeight = 16;
constexpr int PageRows = 10;

// A(A0..A4) B(B0 B1(B1a B1b) B2) R0..R19, with A and B expanded: 30 rows, B1 collapsed.
class TreeViewGeometry : public TTreeViewFixture {
protected:
    // Row numbers with the top at 0: A is 0, A0 to A4 are 1 to 5, B is 6, B0 to B2 are 7 to 9, and
    // R0 to R19 are 10 to 29. The expected values in the tests below are derived from these, so a
    // change to this tree shifts nearly all of them.
    void SetUp() override
    {
        TTreeViewFixture::SetUp();
        Tree->Items()->BeginUpdate();
        TTreeNode* a = Tree->Items()->AddChild(nullptr, "A");
        Remember(a);
        for (TTreeNode* n : AddChildren(a, "A", 5)) Remember(n);
        TTreeNode* b = Tree->Items()->AddChild(nullptr, "B");
        Remember(b);
        for (TTreeNode* n : AddChildren(b, "B", 3)) Remember(n);
        // Looks B1 up by name, so it must come after the loop that remembers B's children.
        Remember(Tree->Items()->AddChild(Node("B1"), "B1a"));
        Remember(Tree->Items()->AddChild(Node("B1"), "B1b"));
        for (TTreeNode* n : AddChildren(nullptr, "R", 20)) Remember(n);
        a->Expand(false);
        b->Expand(false);
        Tree->Items()->EndUpdate();
        Pump();
    }

    // The node's text is the key, so names must be unique within the tree; a second node with the
    // same text would replace the first.
    void Remember(TTreeNode* Node) { FNodes[Node->Text()] = Node; }
    // An unknown name throws instead of adding a null entry. Entries are not removed with their
    // nodes, so a name must not be looked up once its node has been deleted.
    TTreeNode* Node(const std::string& Name) { return FNodes.at(Name); }

    // Takes a row counted from the top of the window, not from the start of the tree. Screen row 9
    // is y 144 to 160 with the bottom exclusive, over the full client width.
    win::TRect RowOnScreen(int ScreenRow) const
    {
        return win::Rect(0, ScreenRow * RowHeight, Tree->ClientWidth(), (ScreenRow + 1) * RowHeight);
    }

private:
    std::map<std::string, TTreeNode*> FNodes;
};

// The arithmetic of the other tests rests on this: 160 pixels of client height divided by 16 gives
// exactly ten rows, with no partial row at the bottom.
TEST_F(TreeViewGeometry, ClientAreaHoldsTenRowsOfTheDefaultItemHeight)
{
    EXPECT_EQ(Tree->ItemHeight(), RowHeight);
    EXPECT_EQ(Tree->ClientHeight(), PageRows * RowHeight);
    EXPECT_EQ(Tree->VisibleRowCount(), PageRows);
}

// Setup is compared by its text in the test's chain of ifs. "top0" matches no branch there and so
// means the plain starting state.
struct TRowCase {
    const char* Setup;  // what is done before looking
    const char* Node;
    int ScreenRow;  // -1: not on screen
};

// An expected screen row is the node's row number minus the top row. With the top at 5, R4 is row
// 14 and shows at 9. With A collapsed the rows after it move up by five, so R4 again shows at 9,
// this time with the top at 0.
TEST_F(TreeViewGeometry, DisplayRectAndGetNodeAtFollowScrollingAndCollapse)
{
    const TRowCase cases[] = {
        {"top0", "A", 0},
        {"top0", "A3", 4},
        {"top0", "B", 6},
        {"top0", "B2", 9},
        {"top0", "R0", -1},
        {"top0", "B1a", -1},
        {"top5", "A", -1},
        {"top5", "A4", 0},
        {"top5", "B", 1},
        {"top5", "B2", 4},
        {"top5", "R0", 5},
        {"top5", "R4", 9},
        {"top5", "R5", -1},
        {"collapseA", "A", 0},
        {"collapseA", "A3", -1},
        {"collapseA", "B", 1},
        {"collapseA", "R0", 5},
        {"collapseA", "R4", 9},
        {"collapseA", "R5", -1},
        {"collapseAbottom", "R9", -1},
        {"collapseAbottom", "R10", 0},
        {"collapseAbottom", "R19", 9},
        {"expandB1", "B1a", 9},
        {"expandB1", "B1b", -1},
        {"expandB1", "B2", -1},
        {"expandB1", "B1", 8},
    };
    for (const TRowCase& c : cases) {
        SCOPED_TRACE(std::string(c.Setup) + " " + c.Node);
        const std::string setup = c.Setup;
        // Undoes what earlier cases did, so that the cases do not depend on their order. The
        // expansion is restored before the top row and the case's own setup come after.
        Node("A")->Expand(false);
        Node("B1")->Collapse(false);
        Tree->SetTopRow(0);
        if (setup == "top5")
            Tree->SetTopRow(5);
        else if (setup == "collapseA")
            Node("A")->Collapse(false);
        else if (setup == "collapseAbottom") {
            Node("A")->Collapse(false);
            // Far past the end on purpose. Collapsing A leaves 25 rows, so the top is clamped to
            // 25 - 10 = 15, which is R10.
            Tree->SetTopRow(1000);
        } else if (setup == "expandB1")
            Node("B1")->Expand(false);

        TTreeNode* node = Node(c.Node);
        // A node scrolled off the page and one hidden in a collapsed branch give the same answer,
        // an empty rectangle, with or without the text-only flag.
        if (c.ScreenRow < 0) {
            EXPECT_EQ(node->DisplayRect(false), win::TRect{});
            EXPECT_EQ(node->DisplayRect(true), win::TRect{});
            continue;
        }
        const win::TRect row = RowOnScreen(c.ScreenRow);
        EXPECT_EQ(node->DisplayRect(false), row);
        const win::TRect text = node->DisplayRect(true);
        EXPECT_EQ(text.Top, row.Top);
        EXPECT_EQ(text.Bottom, row.Bottom);
        // Each level takes one indent, plus one for the node's own button cell: A3 is at level 1,
        // so its label starts two indents in.
        EXPECT_EQ(text.Left, (node->Level() + 1) * Tree->Indent());
        EXPECT_GT(text.Right, text.Left + 4);
        // Probes the first and last pixel lines of the row, near the left edge and far to the
        // right: the node is found by y alone, whether or not x is on its label.
        EXPECT_EQ(Tree->GetNodeAt(3, row.Top), node);
        EXPECT_EQ(Tree->GetNodeAt(150, row.Bottom - 1), node);
    }
}

// The view holds on to the top node, not the top number: R0 stays first while its row goes from 10
// to 5.
TEST_F(TreeViewGeometry, TopItemKeepsItsNodeWhenRowsAboveChange)
{
    Tree->SetTopItem(Node("R0"));
    EXPECT_EQ(Tree->TopRow(), 10);
    Node("A")->Collapse(false);  // five rows above the top disappear
    EXPECT_EQ(Tree->TopItem(), Node("R0"));
    EXPECT_EQ(Tree->TopRow(), 5);
    EXPECT_EQ(Tree->GetNodeAt(0, 0), Node("R0"));
}

// With the top node itself gone, the number is kept instead. R1 moves up into row 10, and the 29
// rows left still allow a top of 10.
TEST_F(TreeViewGeometry, DeletingTheTopItemKeepsTheTopRow)
{
    Tree->SetTopRow(10);
    ASSERT_EQ(Tree->TopItem(), Node("R0"));
    Node("R0")->Delete();
    EXPECT_EQ(Tree->TopRow(), 10);
    EXPECT_EQ(Tree->TopItem(), Node("R1"));
}

// Three rows cover y 0 to 47, so 47 finds the last node and 48 finds none. Points above or below
// the client area give null as well.
TEST_F(TreeViewGeometry, GetNodeAtOutsideTheRows)
{
    Tree->Items()->Clear();
    AddChildren(nullptr, "N", 3);
    EXPECT_EQ(Tree->GetNodeAt(5, -1), nullptr);
    EXPECT_NE(Tree->GetNodeAt(5, 3 * RowHeight - 1), nullptr);
    EXPECT_EQ(Tree->GetNodeAt(5, 3 * RowHeight), nullptr);
    EXPECT_EQ(Tree->GetNodeAt(5, Tree->ClientHeight() + 20), nullptr);
}

TEST_F(TreeViewGeometry, HitTestZones)
{
    // Row 0 is A (level 0: its button cell is 0..18, its label starts at 19); row 1 is A0.
    const int labelRight = Node("A")->DisplayRect(true).Right;
    struct TCase {
        int X, Y;
        THitTests Expected;
    } const cases[] = {
        {5, 8, {htOnButton}},
        {19, 8, {htOnItem, htOnLabel}},
        {labelRight - 1, 8, {htOnItem, htOnLabel}},
        {labelRight, 8, {htOnRight}},
        {5, 24, {htOnIndent}},  // A0 has no children: its cells are indent
        {30, 24, {htOnIndent}},
        {38, 24, {htOnItem, htOnLabel}},
        {5, -3, {htAbove}},
        {5, Tree->ClientHeight(), {htBelow}},
        {-1, 8, {htToLeft}},
        {Tree->ClientWidth(), 8, {htToRight}},
    };
    // The cases lie on both sides of each border: labelRight - 1 is still label and labelRight is
    // not. A0 is one level deeper than A, so its label starts at 2 * 19 = 38.
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        EXPECT_EQ(Tree->GetHitTestInfoAt(c.X, c.Y), c.Expected);
    }
    Tree->Items()->Clear();
    Tree->Items()->Add(nullptr, "only");
    // The one row ends at y 16. A point under it but inside the client area is nowhere, while
    // htBelow above is for points past the client area.
    EXPECT_EQ(Tree->GetHitTestInfoAt(5, 40), THitTests{htNowhere});
    Tree->SetShowButtons(false);
    Tree->Items()->Clear();
    TTreeNode* p = Tree->Items()->Add(nullptr, "p");
    Tree->Items()->AddChild(p, "c");
    // p has a child, but with the buttons turned off its cell counts as plain indent.
    EXPECT_EQ(Tree->GetHitTestInfoAt(5, 8), THitTests{htOnIndent});
}

// The mask must be set before the call, as it selects the fields to fill in. The check is EXPECT
// because googletest's ASSERT macros cannot be used in a function that returns a value.
win::SCROLLINFO VerticalScrollInfo(win::HWND Handle)
{
    win::SCROLLINFO info;
    info.fMask = win::SIF_ALL;
    EXPECT_TRUE(win::GetScrollInfo(Handle, win::SB_VERT, &info));
    return info;
}

// nMax is the number of the last row, not the row count: 30 rows give 29. Opening B1 adds two rows
// (31) and closing A removes five (26).
TEST_F(TreeViewGeometry, ScrollBarFollowsExpansion)
{
    win::SCROLLINFO info = VerticalScrollInfo(Tree->Handle());
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 29);
    EXPECT_EQ(info.nPage, static_cast<win::UINT>(PageRows));
    EXPECT_EQ(info.nPos, 0);

    Node("B1")->Expand(false);
    EXPECT_EQ(VerticalScrollInfo(Tree->Handle()).nMax, 31);
    Node("A")->Collapse(false);
    EXPECT_EQ(VerticalScrollInfo(Tree->Handle()).nMax, 26);

    // Collapsing while scrolled to the end pulls the top back so the last page stays full.
    Tree->SetTopRow(1000);
    // 27 rows less a page of ten puts the furthest top at 17.
    EXPECT_EQ(VerticalScrollInfo(Tree->Handle()).nPos, 17);
    // Hides five rows, as B1 is still open inside B: B0, B1, B1a, B1b and B2. That leaves 22 rows,
    // so the top has to drop from 17 to 12.
    Node("B")->Collapse(false);
    EXPECT_EQ(Tree->TopRow(), 12);
    EXPECT_EQ(VerticalScrollInfo(Tree->Handle()).nPos, 12);
    EXPECT_EQ(VerticalScrollInfo(Tree->Handle()).nMax, 21);
}

// With 30 rows the top can be at most 20, so a page down from 15 and a thumb position of 99 both
// end there. The position counts only for the two thumb codes; the other cases pass 0.
TEST_F(TreeViewGeometry, VScrollRequestsMoveTheTopRow)
{
    struct TCase {
        int StartTop;
        win::UINT Code;
        int Pos;
        int ExpectedTop;
    } const cases[] = {
        {0, win::SB_LINEDOWN, 0, 1},     {5, win::SB_LINEUP, 0, 4},     {0, win::SB_LINEUP, 0, 0},
        {0, win::SB_PAGEDOWN, 0, 10},    {15, win::SB_PAGEDOWN, 0, 20}, {15, win::SB_PAGEUP, 0, 5},
        {3, win::SB_PAGEUP, 0, 0},       {0, win::SB_THUMBTRACK, 7, 7}, {0, win::SB_THUMBPOSITION, 12, 12},
        {0, win::SB_THUMBTRACK, 99, 20}, {0, win::SB_BOTTOM, 0, 20},    {13, win::SB_TOP, 0, 0},
        {4, win::SB_ENDSCROLL, 0, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.StartTop) + " code " + std::to_string(c.Code));
        // Gives each case its own starting point, so the cases are independent of one another.
        Tree->SetTopRow(c.StartTop);
        win::SendMessageA(Tree->Handle(), win::WM_VSCROLL,
                          win::MAKEWPARAM(static_cast<win::WORD>(c.Code), static_cast<win::WORD>(c.Pos)), 0);
        EXPECT_EQ(Tree->TopRow(), c.ExpectedTop);
        // The bar must follow the clamped row and not the requested one: after a thumb position of
        // 99 it reads 20.
        EXPECT_EQ(VerticalScrollInfo(Tree->Handle()).nPos, c.ExpectedTop);
    }
}

TEST_F(TreeViewGeometry, WheelScrollsThreeRowsPerNotch)
{
    const win::TPoint origin = Tree->ClientOrigin();
    // Wheel messages carry the pointer in screen coordinates, unlike button messages, so the
    // client origin is added.
    const win::LPARAM at = win::PointToLParam(win::Point(origin.X + 5, origin.Y + 5));
    // The delta is a signed 16-bit value in the high word of WParam. It is narrowed to that width
    // first so that a negative one keeps its bit pattern.
    const auto wheel = [&](int Delta) {
        win::SendMessageA(Tree->Handle(), win::WM_MOUSEWHEEL,
                          win::MAKEWPARAM(0, static_cast<win::WORD>(static_cast<std::int16_t>(Delta))), at);
    };
    wheel(-120);
    EXPECT_EQ(Tree->TopRow(), 3);
    wheel(-240);
    EXPECT_EQ(Tree->TopRow(), 9);
    // Half a notch moves nothing but is remembered; the second half completes the notch and
    // scrolls three rows back, from 9 to 6.
    wheel(60);
    EXPECT_EQ(Tree->TopRow(), 9);
    wheel(60);
    EXPECT_EQ(Tree->TopRow(), 6);
}

// The view scrolls no further than needed: a row below the page becomes the last one (25 - 9 =
// 16), and a row above it becomes the first, as A1 does at row 2.
TEST_F(TreeViewGeometry, MakeVisibleScrollsTheRowIntoView)
{
    Node("R15")->MakeVisible();
    EXPECT_EQ(Tree->TopRow(), 16);  // R15 is row 25: the last row of the page
    EXPECT_EQ(Node("R15")->DisplayRect(false), RowOnScreen(9));
    Node("A1")->MakeVisible();
    EXPECT_EQ(Tree->TopRow(), 2);
    Node("B1b")->MakeVisible();  // expands B1 on the way
    EXPECT_TRUE(Node("B1")->Expanded());
    EXPECT_NE(Node("B1b")->DisplayRect(false), win::TRect{});
}

// Row heights and indents at the top of 32 bits: every row edge and label position is clamped
// to the coordinate range, rows off the page stay off it, and nothing lands on the page by
// wrapping around.
TEST_F(TreeViewGeometry, ExtremeItemHeightAndIndentKeepRowsInTheCoordinateRange)
{
    constexpr int kHigh = std::numeric_limits<int>::max();
    Tree->SetItemHeight(kHigh);
    Tree->SetIndent(kHigh);
    EXPECT_EQ(Tree->ItemHeight(), kHigh);
    EXPECT_EQ(Tree->Indent(), kHigh);
    // No row fits whole, yet the count is still 1 and not 0.
    EXPECT_EQ(Tree->VisibleRowCount(), 1);
    const win::TRect page = win::Rect(0, 0, Tree->ClientWidth(), win::kMaxCoord);

    const struct {
        const char* Top;  // the node made visible first
        const char* Node;
        bool OnPage;
    } cases[] = {
        {"A", "A", true}, {"A", "A0", false}, {"R15", "R15", true}, {"R15", "R14", false}, {"R15", "A", false},
    };
    // The off-page cases try the row just below the top one (A0 under A), the one just above (R14
    // over R15) and one far above (A). With such heights their edges overflow most easily.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Top) + " " + c.Node);
        Tree->SetTopRow(0);
        Node(c.Top)->MakeVisible();
        EXPECT_EQ(Tree->TopItem(), Node(c.Top));
        TTreeNode* node = Node(c.Node);
        if (!c.OnPage) {
            EXPECT_EQ(node->DisplayRect(false), win::TRect{});
            continue;
        }
        EXPECT_EQ(node->DisplayRect(false), page);
        EXPECT_EQ(node->DisplayRect(true).Left, win::kMaxCoord);
        EXPECT_EQ(Tree->GetNodeAt(3, 100), node);
        // An indent this wide makes the first cell cover the whole page, so x 3 is on the button
        // of A, which has children, and on plain indent for R15, which has none.
        EXPECT_EQ(Tree->GetHitTestInfoAt(3, 100), node->HasChildren() ? THitTests{htOnButton} : THitTests{htOnIndent});

        // The label, the lines and the button all lie beyond the page's right edge.
        PaintNow();
        // Any pixel that is not background means that something meant for beyond the right edge
        // was drawn on the page. Counting them gives one failure with a total instead of one for
        // each pixel.
        const win::COLORREF background = ColorToColorRef(Tree->Color());
        int foreign = 0;
        for (int y = 0; y < Tree->ClientHeight(); ++y)
            for (int x = 0; x < Tree->ClientWidth(); ++x)
                if (ClientPixel(x, y) != background) ++foreign;
        EXPECT_EQ(foreign, 0);
    }
}

}  // namespace
}  // namespace vantrel::vcl::testing

namespace vantrel::vcl::testing {
namespace {

// The row layout, reachable from outside.
class TLayoutTree : public TTreeView {
public:
    using TCustomTreeView::LayoutOf;
    using TCustomTreeView::RowRect;
    using TCustomTreeView::TextWidth;
    using TTreeView::TTreeView;
};

using TreeViewRowLayout = TTreeViewFixtureOf<TLayoutTree>;

// P, its child Q and Q's child R, all expanded: the cells of each row meet without a gap, and
// DisplayRect, hit testing and the painted button all find them where the layout says.
TEST_F(TreeViewRowLayout, CellsAgreeWithDisplayRectHitTestsAndPainting)
{
    TTreeNode* p = Tree->Items()->AddChild(nullptr, "P");
    TTreeNode* q = Tree->Items()->AddChild(p, "Qu");
    TTreeNode* r = Tree->Items()->AddChild(q, "Rst");
    // Expands the whole branch, Qu included, so the three nodes sit in rows 0, 1 and 2 and the
    // loop index can serve as the row number.
    p->Expand(true);
    const win::COLORREF gray = ColorToColorRef(clGray);
    const win::COLORREF text = ColorToColorRef(clWindowText);
    for (const bool showRoot : {true, false})
        for (const int indent : {19, 24}) {
            SCOPED_TRACE(::testing::Message() << "ShowRoot " << showRoot << ", Indent " << indent);
            Tree->SetShowRoot(showRoot);
            Tree->SetIndent(indent);
            // Must follow both setting changes, because the pixel checks below read what is on the
            // screen.
            PaintNow();
            TTreeNode* const nodes[] = {p, q, r};
            for (int row = 0; row < 3; ++row) {
                TTreeNode* node = nodes[row];
                SCOPED_TRACE(node->Text());
                // Counts the cells before the label. Without ShowRoot the root has none: its label
                // starts at 0 and it has no button. With ShowRoot and an indent of 24, Rst at
                // level 2 has depth 3, its button cell is 48 to 72 and its label starts at 72.
                const int depth = node->Level() + (showRoot ? 1 : 0);
                const auto l = Tree->LayoutOf(node, Tree->RowRect(row), Tree->TextWidth(node->Text()));
                EXPECT_EQ(l.Indent.Left, 0);
                EXPECT_EQ(l.Indent.Right, l.Button.Left);
                EXPECT_EQ(l.Button.Width(), depth >= 1 ? indent : 0);
                EXPECT_EQ(l.StateImage.Left, l.Button.Right);
                // The tree has been given no images, so both image cells have no width and the
                // label starts right where the button cell ends.
                EXPECT_EQ(l.StateImage.Width(), 0);
                EXPECT_EQ(l.Image.Width(), 0);
                EXPECT_EQ(l.Text.Left, depth * indent);
                // The label is four pixels wider than the text it holds.
                EXPECT_EQ(l.Text.Width(), Tree->TextWidth(node->Text()) + 4);
                EXPECT_EQ(node->DisplayRect(true), l.Text);

                EXPECT_EQ(Tree->GetHitTestInfoAt(l.Text.Left, l.MidY), (THitTests{htOnItem, htOnLabel}));
                EXPECT_EQ(Tree->GetHitTestInfoAt(l.Text.Right, l.MidY), THitTests{htOnRight});
                // Rst has no children, and without ShowRoot P has children but no button cell, so
                // neither has a button to test.
                if (node->HasChildren() && depth >= 1) {
                    EXPECT_EQ(Tree->GetHitTestInfoAt(l.Button.Left, l.MidY), THitTests{htOnButton});
                    EXPECT_EQ(ClientPixel(l.ButtonCenterX - 4, l.MidY), gray) << "the box's left side";
                    EXPECT_EQ(ClientPixel(l.ButtonCenterX, l.MidY), text) << "the minus sign";
                }
                // If the button cell starts at 0, the point to its left is outside the client area
                // and would not be indent.
                if (l.Button.Left > 0) {
                    EXPECT_EQ(Tree->GetHitTestInfoAt(l.Button.Left - 1, l.MidY), THitTests{htOnIndent});
                }
            }
        }
}

}  // namespace
}  // namespace vantrel::vcl::testing
