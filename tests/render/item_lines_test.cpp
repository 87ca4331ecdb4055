// The outline column of each row: the tree lines with their end points, the ancestors'
// continuation lines, the expand/collapse/leaf button, the check and option glyphs, and where
// the name text starts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "render/render_fixture.h"

namespace vantrel::testing {
namespace {

constexpr TTreeOptions kLinesOnly{totShowLines};
constexpr TTreeOptions kNoGrid = DefaultTreeOptions - TTreeOptions{totDrawGrid};

class ItemLines : public RenderTest {
protected:
    TVantrelView& Make(TTreeOptions Options)
    {
        return MakeView(300, 200, [&](TVantrelView& v) { v.SetTreeOptions(Options); });
    }
};

// Rows of 16 pixels: P (0), its children A (1), N (2, with a collapsed child), M (3); then Q (4).
// N is the row (0, 32, width, 48) of the level-1 example: L 19, X 28, Y 40.
TEST_F(ItemLines, LinesOfEachRowAndTheirEndPoints)
{
    Make(kLinesOnly);
    TTreeNode* p = Add(nullptr, "");
    Add(p, "");
    TTreeNode* n = Add(p, "");
    Add(n, "");
    Add(p, "");
    Add(nullptr, "");
    p->Expand(false);
    Pump();

    const struct {
        const char* What;
        int X, Y;
        std::uint32_t Expected;
    } checks[] = {
        {"N horizontal line starts at X", 28, 40, kGray},
        {"N horizontal line reaches L + Indent - 1", 37, 40, kGray},
        {"N horizontal line leaves out its end point", 38, 40, kSilver},
        {"nothing left of N's column", 27, 40, kSilver},
        {"N upper half-line below the row top", 28, 33, kGray},
        {"N lower half-line to the row's bottom edge", 28, 48, kGray},
        {"N's lines are one pixel wide", 29, 36, kSilver},
        {"P's continuation line through N's row, top", 9, 32, kGray},
        {"P's continuation line through N's row, bottom", 9, 47, kGray},
        {"first root draws its upper half-line", 9, 1, kGray},
        {"upper half-line leaves out the row top", 9, 0, kSilver},
        {"M, the last child, has no lower half-line", 28, 60, kSilver},
        {"nor at its bottom edge", 28, 64, kSilver},
        {"Q's upper half-line", 9, 65, kGray},
        {"Q, the last root, has no lower half-line", 9, 76, kSilver},
    };
    for (const auto& c : checks) EXPECT_EQ(Pixel(c.X, c.Y), c.Expected) << c.What << " at " << c.X << "," << c.Y;
}

// The lower half-line of a root R (its column x 9, below its centre y 8) in trees of one shape each.
TEST_F(ItemLines, LowerHalfLineNeedsANextVisibleNodeOfTheSameLevelOrANextSibling)
{
    const struct {
        const char* What;
        std::function<void()> Build;
        bool Drawn;
    } cases[] = {
        {"expanded, children, no next sibling", [this] { Add(Add(nullptr, ""), "")->Parent()->Expand(false); }, false},
        {"expanded, children, next sibling",
         [this] {
             Add(Add(nullptr, ""), "")->Parent()->Expand(false);
             Add(nullptr, "");
         },
         true},
        {"collapsed, children, next sibling",
         [this] {
             Add(Add(nullptr, ""), "");
             Add(nullptr, "");
         },
         true},
        {"collapsed, children, no next sibling", [this] { Add(Add(nullptr, ""), ""); }, false},
        {"leaf, alone", [this] { Add(nullptr, ""); }, false},
    };
    for (const auto& c : cases) {
        Make(kLinesOnly);
        c.Build();
        Pump();
        const std::uint32_t expected = c.Drawn ? kGray : kSilver;
        EXPECT_EQ(Pixel(9, 8), kGray) << c.What << ": the joint";
        EXPECT_EQ(Pixel(9, 12), expected) << c.What;
        EXPECT_EQ(Pixel(9, 15), expected) << c.What;
        Form.reset();
    }
}

// G (root) > P (its only child) > C, then the root G2: C's row carries one continuation line,
// G's, two indents left of C's own column; P's column stays empty.
TEST_F(ItemLines, ContinuationLinesOnlyForAncestorsWithANextSibling)
{
    Make(kLinesOnly);
    TTreeNode* g = Add(nullptr, "");
    TTreeNode* p = Add(g, "");
    Add(p, "");
    Add(nullptr, "");
    g->Expand(true);
    Pump();

    // C: T 32, B 48, L 38, X 47, Y 40.
    for (int y = 32; y <= 47; ++y) {
        EXPECT_EQ(Pixel(9, y), kGray) << "grandparent's column at y " << y;
        EXPECT_EQ(Pixel(28, y), kSilver) << "parent's column at y " << y;
    }
    EXPECT_EQ(Pixel(47, 33), kGray);
    EXPECT_EQ(Pixel(47, 44), kSilver) << "C is the last child";
}

TEST_F(ItemLines, NoLinesWithoutShowLines)
{
    Make(TTreeOptions{});
    TTreeNode* g = Add(nullptr, "");
    Add(Add(g, ""), "");
    Add(nullptr, "");
    g->Expand(true);
    Pump();
    EXPECT_EQ(CountColor(0, 0, 100, 64, kGray), 0);
    EXPECT_EQ(CountColor(0, 0, 100, 64, kSilver), 100 * 64);
}

class ItemGlyphs : public ItemLines {};

// Rows: E (expanded, with a leaf child E1), C (collapsed, with a child), L (a leaf root). Each
// button's top-left is (L + (Indent - 12) div 2, T + 1 + (15 - 12) div 2) = (L + 3, T + 2).
TEST_F(ItemGlyphs, ButtonChosenByChildrenAndExpansionDrawnOverTheLines)
{
    const struct {
        TTreeOptions Options;
        bool Buttons;
        bool LeafButton;
    } cases[] = {
        {TTreeOptions{totShowLines, totShowButtons}, true, true},
        {TTreeOptions{totShowLines, totShowButtons, totNopaintNoChilds}, true, false},
        {TTreeOptions{totShowLines, totNopaintNoChilds}, false, false},
        {TTreeOptions{totShowLines}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "options " << c.Options.Bits());
        Make(c.Options);
        TTreeNode* e = Add(nullptr, "");
        Add(e, "");
        Add(Add(nullptr, ""), "");
        Add(nullptr, "");
        e->Expand(false);
        Pump();

        const struct {
            const char* What;
            vcl::TBitmap* Glyph;
            int L, T;
            bool Shown;
        } rows[] = {
            {"expanded", View->ButtonExpanded(), 0, 0, c.Buttons},
            {"leaf child", View->ButtonNonChild(), 19, 16, c.LeafButton},
            {"collapsed", View->ButtonCollapsed(), 0, 32, c.Buttons},
            {"leaf root", View->ButtonNonChild(), 0, 48, c.LeafButton},
        };
        for (const auto& r : rows) {
            if (r.Shown) {
                EXPECT_EQ(GlyphMismatches(r.Glyph, r.L + 3, r.T + 2), 0) << r.What;
                EXPECT_EQ(Pixel(r.L + 2, r.T + 10), kSilver) << r.What << ": left of the button";
            } else {
                EXPECT_NE(GlyphMismatches(r.Glyph, r.L + 3, r.T + 2), 0) << r.What;
                // Where the button's frame and the leaf's red dot would be: the line joint or background.
                EXPECT_EQ(Pixel(r.L + 3, r.T + 4), kSilver) << r.What;
                EXPECT_EQ(Pixel(r.L + 9, r.T + 8), kGray) << r.What << ": the joint shows";
            }
        }
        Form.reset();
    }
}

// Roots with every state index; the glyph's top-left is (L + Indent, T + 1).
TEST_F(ItemGlyphs, StateGlyphChosenByStateIndex)
{
    Make(kNoGrid);
    const int states[] = {1, 2, 3, 4, 5, 0, 6, -1};
    for (int s : states) Add(nullptr, "", s);
    Pump();
    vcl::TBitmap* const glyphs[] = {View->ButtonUnChecked(), View->ButtonChecked(), View->ButtonGrayed(),
                                    View->ButtonOptioned(), View->ButtonUnOptioned()};
    for (int row = 0; row < 8; ++row) {
        const int t = 16 * row;
        if (states[row] >= 1 && states[row] <= 5)
            EXPECT_EQ(GlyphMismatches(glyphs[states[row] - 1], 19, t + 1), 0) << "state " << states[row];
        else
            EXPECT_EQ(CountColor(19, t + 1, 31, t + 13, kSilver), 144) << "state " << states[row];
    }
}

TEST_F(ItemGlyphs, NoStateGlyphWithoutShowLogic)
{
    Make(kNoGrid - TTreeOptions{totShowLogic});
    for (int s = 1; s <= 5; ++s) Add(nullptr, "", s);
    Pump();
    // Nothing right of the horizontal line's end in any row: no glyph, and the texts are empty.
    EXPECT_EQ(CountColor(19, 0, 120, 80, kSilver), 101 * 80);
}

// The level-1 row of the example: the name starts at x1 = 57 with the state column, 38 without,
// whatever the state glyph.
TEST_F(ItemGlyphs, NameTextStartsAtX1)
{
    const struct {
        TTreeOptions Options;
        int State;
        int X1;
    } cases[] = {
        {kNoGrid, 0, 57},
        {kNoGrid, 2, 57},
        {kNoGrid - TTreeOptions{totShowLogic}, 0, 38},
        {kNoGrid - TTreeOptions{totShowLogic}, 2, 38},
    };
    std::vector<int> starts;
    for (const auto& c : cases) {
        Make(c.Options);
        TTreeNode* p = Add(nullptr, "");
        Add(p, "");
        Add(p, "Hello", c.State);
        p->Expand(false);
        Pump();
        const TInk ink = InkColumns(c.X1, 32, 200, 48, kSilver);
        ASSERT_TRUE(ink.Inked);
        EXPECT_LE(ink.Left - c.X1, 1) << "x1 " << c.X1 << " state " << c.State;
        // Nothing of the text left of x1 (above the horizontal line, which may end there).
        EXPECT_EQ(CountColor(c.X1 - 7, 32, c.X1, 40, kSilver), 7 * 8) << "x1 " << c.X1;
        starts.push_back(ink.Left);
        Form.reset();
    }
    EXPECT_EQ(starts[0], starts[1]);
    EXPECT_EQ(starts[0] - starts[2], 19);
    EXPECT_EQ(starts[2], starts[3]);
}

}  // namespace
}  // namespace vantrel::testing
