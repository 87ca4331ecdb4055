// The paint cycle: the custom-draw hooks, the control's own drawing and row invalidation.

#include <string>
#include <vector>

#include "support/canvas_state.h"
#include "tree_view_fixture.h"
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/graphics/colors.h>

namespace vantrel::vcl::testing {
namespace {

// Turns row numbers into client pixels: row 3 covers y 48 to 63, and ten such rows fill the
// 160-pixel client area.
constexpr int RowHeight = 16;
// Stored as blue, green, red from the high byte down, so this is red F0, green E0, blue C0. A
// pixel still in this colour shows that nothing was drawn over the erased background.
constexpr TColor EraseColor = 0x00C0E0F0;

// The hooks append to Log while the tree paints, and nothing here empties it between paints, so a
// test that paints twice must clear it before comparing. Twelve roots against a page of ten rows
// leave two rows to scroll to.
class TreeViewPaint : public TTreeViewFixture {
protected:
    void SetUp() override
    {
        TTreeViewFixture::SetUp();
        Tree->SetColor(EraseColor);
        Tree->Items()->BeginUpdate();
        Nodes = AddChildren(nullptr, "N", 12);
        // N1 stays collapsed, so C0 and C1 take no rows, and until a test expands N1 or scrolls,
        // row i shows Ni.
        AddChildren(Nodes[1], "C", 2);
        Tree->Items()->EndUpdate();
        Pump();
    }

    // Records the hooks as "draw" and "item <text> [S][F]".
    void RecordHooks()
    {
        // Both hooks leave their bool argument alone, so the default drawing still runs while they
        // record.
        Tree->OnCustomDraw = [this](TCustomTreeView*, const win::TRect& R, bool&) {
            // A wrong rectangle goes into the log as different text, so the comparison of the
            // whole log fails without a separate check.
            Log.push_back(R == Tree->ClientRect() ? "draw" : "draw with a wrong rectangle");
        };
        Tree->OnCustomDrawItem = [this](TCustomTreeView*, TTreeNode* Node, TCustomDrawState State, bool&) {
            std::string entry = "item " + Node->Text();
            if (State.Contains(cdsSelected)) entry += " S";
            if (State.Contains(cdsFocused)) entry += " F";
            Log.push_back(entry);
        };
    }

    // ScreenRow counts from the top of the client area, not through the nodes. A single pixel of
    // another colour, such as text or a line, makes the row not plain.
    bool RowIsPlain(int ScreenRow, win::COLORREF Color) const
    {
        for (int y = ScreenRow * RowHeight; y < (ScreenRow + 1) * RowHeight; ++y)
            for (int x = 0; x < Tree->ClientWidth(); ++x)
                if (ClientPixel(x, y) != Color) return false;
        return true;
    }

    // Right and Bottom lie outside the searched area, as usual for rectangles, so an empty
    // rectangle gives false.
    bool RectHasColor(const win::TRect& R, win::COLORREF Color) const
    {
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x)
                if (ClientPixel(x, y) == Color) return true;
        return false;
    }

    // Builds the log expected of one full paint. First and Last are both included: Items(0, 9, 2,
    // " S F") gives "draw", then ten rows with "item N2 S F" as the third. A Selected outside that
    // range marks no row.
    std::vector<std::string> Items(int First, int Last, int Selected, const char* Marks) const
    {
        std::vector<std::string> items{"draw"};
        for (int i = First; i <= Last; ++i)
            items.push_back("item N" + std::to_string(i) + (i == Selected ? std::string(Marks) : ""));
        return items;
    }

    std::vector<TTreeNode*> Nodes;
    std::vector<std::string> Log;
};

TEST_F(TreeViewPaint, HooksRunOnceThenPerVisibleRowTopToBottom)
{
    Tree->SetFocus();
    Tree->SetSelected(Nodes[2]);
    RecordHooks();
    PaintNow();
    EXPECT_EQ(Log, Items(0, 9, 2, " S F"));

    Log.clear();
    // With twelve rows and ten to a page, 2 is the last top row that still fills the page, which
    // then shows N2 to N11.
    Tree->SetTopRow(2);
    PaintNow();
    EXPECT_EQ(Log, Items(2, 11, 2, " S F"));
}

TEST_F(TreeViewPaint, OnlyRowsMeetingThePaintAreaAreDrawn)
{
    // Painting first leaves nothing invalid, so the later UpdateWindow has only N4's row to paint.
    // The hooks are set after it, which keeps this full paint out of the log.
    PaintNow();
    RecordHooks();
    const win::TRect r = Nodes[4]->DisplayRect(false);
    win::InvalidateRect(Tree->Handle(), &r, win::FALSE);
    win::UpdateWindow(Tree->Handle());
    EXPECT_EQ(Log, (std::vector<std::string>{"draw", "item N4"}));
}

TEST_F(TreeViewPaint, RowsBetweenSeparateUpdateRectanglesAreLeftOut)
{
    // Rows are N0 .. N11 (N1 is collapsed), RowHeight apart.
    struct TCase {
        std::vector<win::TRect> Invalid;  // in client coordinates
        std::vector<std::string> Drawn;
    };
    const int w = Tree->ClientWidth();
    const TCase cases[] = {
        {{{0, 1 * RowHeight, w, 2 * RowHeight}, {0, 6 * RowHeight, w, 7 * RowHeight}}, {"draw", "item N1", "item N6"}},
        {{{5, 0, 6, 1}, {w - 1, 9 * RowHeight - 1, w, 9 * RowHeight}}, {"draw", "item N0", "item N8"}},
        {{{0, 2 * RowHeight - 1, w, 2 * RowHeight + 1}, {0, 8 * RowHeight, 1, 8 * RowHeight + 1}},
         {"draw", "item N1", "item N2", "item N8"}},
    };
    for (const TCase& c : cases) {
        PaintNow();
        RecordHooks();
        // From the second case on, the hooks are already set when PaintNow runs, so its full paint
        // has to be dropped from the log.
        Log.clear();
        for (const win::TRect& r : c.Invalid) win::InvalidateRect(Tree->Handle(), &r, win::FALSE);
        win::UpdateWindow(Tree->Handle());
        EXPECT_EQ(Log, c.Drawn);
    }
}

TEST_F(TreeViewPaint, SelectionStateFollowsFocusAndHideSelection)
{
    Unfocus();
    Tree->SetSelected(Nodes[1]);
    RecordHooks();
    // The tree has no focus and still hides its selection, so N1 is reported without any mark
    // although it is selected.
    PaintNow();
    EXPECT_EQ(Log, Items(0, 9, 1, ""));

    Log.clear();
    Tree->SetHideSelection(false);
    PaintNow();
    EXPECT_EQ(Log, Items(0, 9, 1, " S"));
}

TEST_F(TreeViewPaint, DefaultDrawFalseLeavesTheErasedBackground)
{
    Tree->OnCustomDrawItem = [this](TCustomTreeView*, TTreeNode* Node, TCustomDrawState, bool& DefaultDraw) {
        if (Node == Nodes[1]) DefaultDraw = false;
    };
    PaintNow();
    const win::COLORREF erase = ColorToColorRef(EraseColor);
    // The neighbours of N1 must have been drawn on, otherwise a plain row 1 would prove nothing.
    EXPECT_FALSE(RowIsPlain(0, erase));
    EXPECT_TRUE(RowIsPlain(1, erase));
    EXPECT_FALSE(RowIsPlain(2, erase));

    // A whole-control handler owns the background; with DefaultDraw false nothing more is drawn.
    Tree->OnCustomDraw = [this](TCustomTreeView*, const win::TRect& ARect, bool& DefaultDraw) {
        Tree->Canvas()->Brush()->SetColor(clYellow);
        Tree->Canvas()->FillRect(ARect);
        DefaultDraw = false;
    };
    // Counts item hook calls, to show that the rows are skipped altogether and not just painted
    // over.
    int items = 0;
    Tree->OnCustomDrawItem = [&items](TCustomTreeView*, TTreeNode*, TCustomDrawState, bool&) { ++items; };
    PaintNow();
    EXPECT_EQ(items, 0);
    for (int row = 0; row < 10; ++row) EXPECT_TRUE(RowIsPlain(row, ColorToColorRef(clYellow))) << row;
}

TEST_F(TreeViewPaint, RowsBelowTheLastNodeStayErased)
{
    // Clear removes the nodes that Nodes points to, so the rest of this test must not use that
    // vector.
    Tree->Items()->Clear();
    AddChildren(nullptr, "X", 3);
    PaintNow();
    const win::COLORREF erase = ColorToColorRef(EraseColor);
    EXPECT_FALSE(RowIsPlain(2, erase));
    for (int row = 3; row < 10; ++row) EXPECT_TRUE(RowIsPlain(row, erase)) << row;
}

TEST_F(TreeViewPaint, ItemsStartWithTheControlFont)
{
    Tree->Font()->SetColor(clNavy);
    std::vector<bool> fresh;
    Tree->OnCustomDrawItem = [&](TCustomTreeView* Sender, TTreeNode*, TCustomDrawState, bool&) {
        TFont* f = Sender->Canvas()->Font();
        // The font is checked before this call changes it, so a change that leaked from one row
        // would show up as false for the next. The vector of ten true values also checks that the
        // hook ran once for each visible row.
        fresh.push_back(f->Style().Empty() && f->Color() == clNavy && f->Height() == Sender->Font()->Height());
        f->SetStyle(TFontStyles{fsBold});
        f->SetColor(clRed);
        f->SetHeight(-20);
    };
    PaintNow();
    EXPECT_EQ(fresh, std::vector<bool>(10, true));
}

// The paint cycle, the hook's colours and the rows' lines, buttons and highlighted label all
// happen on the canvas; afterwards it holds the pen, brush and font it held before.
TEST_F(TreeViewPaint, PaintLeavesTheCanvasAsItFoundIt)
{
    Nodes[1]->Expand(false);
    Tree->SetSelected(Nodes[1]);
    Tree->OnCustomDrawItem = [](TCustomTreeView* Sender, TTreeNode*, TCustomDrawState, bool&) {
        Sender->Canvas()->Font()->SetColor(clRed);
    };
    TCanvas& canvas = *Tree->Canvas();
    vantrel::testing::TCanvasValues::SetUnusual(canvas);
    // Taken after the unusual values are set, so a paint that merely put back default values would
    // not match.
    const auto before = vantrel::testing::TCanvasValues::Of(canvas);
    PaintNow();
    EXPECT_EQ(vantrel::testing::TCanvasValues::Of(canvas), before);
}

// Right-to-left reading orders a caption from the right in the label's place: "abc!" shows as
// "!abc" does from the left. Without a middle-east locale the mode changes nothing.
TEST_F(TreeViewPaint, RightToLeftReadingOrdersTheCaptions)
{
    const auto firstRow = [this] {
        std::vector<win::COLORREF> pixels;
        for (int y = 0; y < RowHeight; ++y)
            for (int x = 0; x < Tree->ClientWidth(); ++x) pixels.push_back(ClientPixel(x, y));
        return pixels;
    };
    Nodes[0]->SetText("!abc");
    PaintNow();
    const auto leftToRight = firstRow();
    Nodes[0]->SetText("abc!");
    PaintNow();
    const auto plain = firstRow();
    // Guards the comparisons below: if both captions painted alike, matching pixels would say
    // nothing about reading order.
    EXPECT_NE(plain, leftToRight);

    Tree->SetBiDiMode(bdRightToLeftReadingOnly);
    PaintNow();
    EXPECT_EQ(firstRow(), plain) << "no middle-east locale";
    win::SetSysLocaleMiddleEast(true);
    // The mode is already right-to-left reading, so going through bdLeftToRight makes the next
    // call a real change under the new locale.
    Tree->SetBiDiMode(bdLeftToRight);
    Tree->SetBiDiMode(bdRightToLeftReadingOnly);
    PaintNow();
    EXPECT_EQ(firstRow(), leftToRight);
}

TEST_F(TreeViewPaint, SelectedLabelColours)
{
    Unfocus();
    Tree->SetSelected(Nodes[3]);
    Tree->SetHideSelection(false);
    PaintNow();
    // Measured once and used for all later paints, since focus and colours do not move the label.
    const win::TRect label = Nodes[3]->DisplayRect(true);
    EXPECT_TRUE(RectHasColor(label, ColorToColorRef(clBtnFace)));
    EXPECT_FALSE(RectHasColor(label, ColorToColorRef(clHighlight)));

    Tree->SetFocus();
    PaintNow();
    EXPECT_TRUE(RectHasColor(label, ColorToColorRef(clHighlight)));
    EXPECT_TRUE(RectHasColor(label, ColorToColorRef(clHighlightText)));
    EXPECT_FALSE(RectHasColor(Nodes[4]->DisplayRect(true), ColorToColorRef(clHighlight)));

    // A brush the item hook chose wins over the highlight.
    Tree->OnCustomDrawItem = [this](TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState, bool&) {
        if (Node == Nodes[3]) Sender->Canvas()->Brush()->SetColor(clLime);
    };
    PaintNow();
    EXPECT_TRUE(RectHasColor(label, ColorToColorRef(clLime)));
    EXPECT_FALSE(RectHasColor(label, ColorToColorRef(clHighlight)));
}

TEST_F(TreeViewPaint, LinesAndButtons)
{
    Nodes[1]->Expand(false);  // rows: N0 N1 C0 C1 N2 ...
    PaintNow();
    const win::COLORREF gray = ColorToColorRef(clGray);
    const win::COLORREF text = ColorToColorRef(clWindowText);
    // The centre of the first column, where the root line and the root buttons are drawn.
    const int cx = Tree->Indent() / 2;
    const int mid = RowHeight / 2;
    // N1's button: a gray box around a minus sign; N0 has none.
    EXPECT_EQ(ClientPixel(cx - 4, RowHeight + mid), gray);
    EXPECT_EQ(ClientPixel(cx + 4, RowHeight + mid - 4), gray);
    EXPECT_EQ(ClientPixel(cx, RowHeight + mid), text);
    // Two pixels above the centre a plus has its upright stroke and a minus has nothing. The same
    // pixel is tested again after the collapse.
    EXPECT_NE(ClientPixel(cx, RowHeight + mid - 2), text);
    EXPECT_NE(ClientPixel(cx - 4, mid), gray);
    // The root line passes through C0's row in column 0; C0's joint in column 1.
    EXPECT_TRUE(RectHasColor(win::Rect(cx, 2 * RowHeight, cx + 1, 3 * RowHeight), gray));
    // A strip one pixel high through the middle of C0's row, at y 2 * 16 + 8 = 40, across the
    // second column.
    EXPECT_TRUE(RectHasColor(
        win::Rect(Tree->Indent(), 2 * RowHeight + mid, 2 * Tree->Indent(), 2 * RowHeight + mid + 1), gray));

    Nodes[1]->Collapse(false);
    PaintNow();
    EXPECT_EQ(ClientPixel(cx, RowHeight + mid - 2), text);  // plus

    Tree->SetShowLines(false);
    Tree->SetShowButtons(false);
    PaintNow();
    EXPECT_FALSE(RectHasColor(win::Rect(0, 0, Tree->Indent(), 10 * RowHeight), gray));
}

TEST_F(TreeViewPaint, NodeChangesInvalidateExactlyTheirRow)
{
    PaintNow();
    win::RECT update{};
    // Nothing may be invalid beforehand, because GetUpdateRect returns the box around all invalid
    // areas and an older one would widen it.
    ASSERT_FALSE(win::GetUpdateRect(Tree->Handle(), &update, win::FALSE));

    Nodes[5]->SetStateIndex(2);
    ASSERT_TRUE(win::GetUpdateRect(Tree->Handle(), &update, win::FALSE));
    EXPECT_EQ(update, Nodes[5]->DisplayRect(false));

    // Paints N5's row and so validates it; otherwise the next rectangle would span both N5 and N6.
    win::UpdateWindow(Tree->Handle());
    Nodes[6]->SetText("renamed");
    ASSERT_TRUE(win::GetUpdateRect(Tree->Handle(), &update, win::FALSE));
    EXPECT_EQ(update, Nodes[6]->DisplayRect(false));

    win::UpdateWindow(Tree->Handle());
    // The page shows N0 to N9, so a change to N11 has no visible row to invalidate.
    Nodes[11]->SetStateIndex(1);  // below the page
    EXPECT_FALSE(win::GetUpdateRect(Tree->Handle(), &update, win::FALSE));
}

}  // namespace
}  // namespace vantrel::vcl::testing
