// The column geometry of the view: the parts of a row and the header cells, for each look the
// options, the flat frame, the border and WidthOutline give, checked against what is painted.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "render/render_fixture.h"
#include <vantrel/component/row_layout.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::testing {
namespace {

constexpr TTreeOptions kAll{totShowLines, totShowLogic, totShowButtons};

class RowLayout : public RenderTest {
protected:
    // The first column in client rows [Y0, Y1) at or right of X0 and left of X1 that is not
    // background, or -1.
    int FirstInk(int X0, int X1, int Y0, int Y1) const
    {
        const TInk ink = InkColumns(X0, Y0, X1, Y1, kSilver);
        return ink.Inked ? ink.Left : -1;
    }
};

// The level-1 leaf "Wx" (checked, value "Wx Wx Wx") under an expanded root, Indent 19, a 300 x 200 view.
TEST_F(RowLayout, PartsOfARowLieWhereTheyArePainted)
{
    const struct {
        const char* What;
        TTreeOptions Options;
        bool Flat;
        vcl::TBorderStyle Border;  // set after Flat
        int WidthOutline;
        int ButtonLeft, StateWidth, NameLeft, SplitX;
    } cases[] = {
        {"everything", kAll, false, vcl::bsSingle, 150, 19, 19, 57, 149},
        {"no buttons, no lines", TTreeOptions{totShowLogic}, false, vcl::bsSingle, 150, 19, 19, 57, 149},
        {"no state glyphs", TTreeOptions{totShowLines, totShowButtons}, false, vcl::bsSingle, 150, 19, 0, 38, 149},
        {"flat", kAll, true, vcl::bsNone, 150, 21, 19, 59, 149},
        {"flat with a border", kAll, true, vcl::bsSingle, 150, 21, 19, 59, 148},
        {"no border", kAll, false, vcl::bsNone, 150, 19, 19, 57, 150},
        {"narrow outline", kAll, false, vcl::bsSingle, 40, 19, 19, 57, 39},
        {"wide outline", kAll, false, vcl::bsSingle, 250, 19, 19, 57, 249},
        {"no outline", kAll, false, vcl::bsSingle, 0, 19, 19, 57, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MakeView(300, 200, [&](TVantrelView& v) {
            v.SetTreeOptions(c.Options);
            v.SetFlat(c.Flat);
            v.SetBorderStyle(c.Border);
            v.SetWidthOutline(c.WidthOutline);
        });
        // Without a WidthOutline the value would be written over the name.
        View->OnGetNodeData = [&](TTreeNode* Node, String& aData, bool&, int&) {
            if (Node->Level() == 1 && c.WidthOutline != 0) aData = "Wx Wx Wx";
        };
        TTreeNode* root = Add(nullptr, "Root");
        TTreeNode* child = Add(root, "Wx", siChecked);
        root->Expand(false);
        Pump();

        const TVantrelRowLayout l = VantrelRowLayout(*View, child);
        const int rowEnd = View->ClientWidth() - (c.Flat ? 2 : 0);
        EXPECT_EQ(l.Row.Left, c.Flat ? 2 : 0);
        EXPECT_EQ(l.Row.Right, rowEnd);
        EXPECT_EQ(l.ButtonCell.Left, c.ButtonLeft);
        EXPECT_EQ(l.ButtonCell.Width(), 19);
        EXPECT_EQ(l.StateCell.Left, l.ButtonCell.Right);
        EXPECT_EQ(l.StateCell.Width(), c.StateWidth);
        EXPECT_EQ(l.NameRect.Left, c.NameLeft);
        EXPECT_EQ(l.NameRect.Right, c.WidthOutline != 0 ? c.WidthOutline : rowEnd);
        EXPECT_EQ(l.ValueRect.Left, c.WidthOutline + 2);
        EXPECT_EQ(l.ValueRect.Right, rowEnd - 2);
        // The editor reaches over a flat row's inset, up to 2 pixels from the client edge.
        EXPECT_EQ(l.EditorCell, (win::TRect{c.WidthOutline + 2, l.Row.Top, View->ClientWidth() - 2, l.Row.Bottom}));
        EXPECT_EQ(l.SplitX, c.SplitX);

        const int t = l.Row.Top;
        const int b = l.Row.Bottom;
        // Above the grid's bottom edge, so that only the cells' own ink is read.
        const int textBottom = b - 2;

        const bool lines = c.Options.Contains(totShowLines);
        EXPECT_EQ(Pixel(l.Joint.X, t + 1), lines ? kGray : kSilver) << "the joint's upper line";
        EXPECT_EQ(Pixel(l.ButtonCell.Right - 1, l.Joint.Y), lines ? kGray : kSilver) << "the joint's end";
        if (c.Options.Contains(totShowButtons)) {
            vcl::TBitmap* button = View->ButtonNonChild();
            const int left = l.ButtonCell.Left + (l.ButtonCell.Width() - button->Width()) / 2;
            EXPECT_EQ(GlyphMismatches(button, left, t + 2), 0) << "the button centred in its cell";
        }
        // A narrow name column lets the split and the value run over the glyph.
        const bool glyphClear = c.WidthOutline == 0 || l.StateCell.Right <= l.SplitX - 1;
        if (c.StateWidth != 0 && glyphClear) {
            EXPECT_EQ(GlyphMismatches(View->ButtonChecked(), l.StateCell.Left, t + 1), 0) << "the state glyph";
        }

        if (l.NameRect.Left < l.NameRect.Right) {
            const int nameEnd = c.WidthOutline != 0 ? std::min<int>(l.NameRect.Right, l.SplitX - 1) : l.NameRect.Right;
            const int ink = FirstInk(l.StateCell.Right, nameEnd, t, textBottom);
            EXPECT_GE(ink, l.NameRect.Left) << "the name";
            EXPECT_LE(ink, l.NameRect.Left + 2) << "the name";
        } else {
            EXPECT_EQ(FirstInk(l.StateCell.Right, l.SplitX - 1, t, textBottom), -1) << "no room for the name";
        }

        if (c.WidthOutline != 0) {
            EXPECT_EQ(Pixel(l.SplitX, t + 8), kWhite) << "the split";
            EXPECT_EQ(Pixel(l.SplitX - 1, t + 8), kGray) << "the split";
            // Left of the glyph cell's end the value shares its pixels with the glyph.
            const int from = std::max<int>({c.WidthOutline, l.SplitX + 1, l.StateCell.Right});
            const int ink = FirstInk(from, l.ValueRect.Right, t, textBottom);
            if (l.ValueRect.Left >= from) {
                EXPECT_GE(ink, l.ValueRect.Left) << "the value";
                EXPECT_LE(ink, l.ValueRect.Left + 2) << "the value";
            } else {
                EXPECT_NE(ink, -1) << "the value, over the glyph cell";
            }
        }

        // The header cells meet at the column boundary: the name cell's dark shadow, then the
        // value cell's light and highlight columns.
        const TVantrelHeaderLayout h = VantrelHeaderLayout(*View, WindowWidth());
        EXPECT_EQ(h.HasValueCell, c.WidthOutline != 0);
        if (h.HasValueCell) {
            EXPECT_EQ(h.NameCell.Right, h.ValueCell.Left);
            EXPECT_EQ(WindowPixel(h.ValueCell.Left - 1, 8), kBlack) << "the name cell's right edge";
            EXPECT_EQ(WindowPixel(h.ValueCell.Left + 1, 8), kWhite) << "the value cell's left edge";
            // The flat frame paints over the cells' outer ends.
            if (!c.Flat) {
                EXPECT_EQ(WindowPixel(h.ValueCell.Right - 1, 8), kBlack) << "the value cell's right edge";
            }
        } else {
            if (!c.Flat) {
                EXPECT_EQ(WindowPixel(h.NameCell.Right - 1, 8), kBlack) << "one cell across the band";
            }
        }
        Form.reset();
    }
}

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kMax = win::kMaxCoord;
constexpr int kMin = win::kMinCoord;

// Indent (never below 0) and WidthOutline at the ends of 32 bits: every edge of the level-1 row's cells is the
// clamped value of its sum, so no cell wraps round to the other side of the row.
TEST_F(RowLayout, ExtremeIndentAndWidthOutlineGiveClampedCells)
{
    const struct {
        const char* What;
        int Indent, WidthOutline;
        int ButtonLeft, ButtonRight, StateRight, NameRight, ValueLeft, SplitX, JointX;
    } cases[] = {
        {"Indent high", kIntMax, 150, kMax, kMax, kMax, 150, 152, 149, kMax},
        {"WidthOutline high", 19, kIntMax, 19, 38, 57, kMax, kMax, kMax, 28},
        {"WidthOutline low", 19, kIntMin, 19, 38, 57, kMin, kMin, kMin, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MakeView(300, 200, [&](TVantrelView& v) {
            v.SetTreeOptions(kAll);
            v.SetIndent(c.Indent);
            v.SetWidthOutline(c.WidthOutline);
        });
        TTreeNode* root = Add(nullptr, "Root");
        TTreeNode* child = Add(root, "Wx", siChecked);
        root->Expand(false);
        Pump();

        const TVantrelRowLayout l = VantrelRowLayout(*View, child);
        EXPECT_EQ(l.ButtonCell.Left, c.ButtonLeft);
        EXPECT_EQ(l.ButtonCell.Right, c.ButtonRight);
        EXPECT_EQ(l.StateCell.Left, c.ButtonRight);
        EXPECT_EQ(l.StateCell.Right, c.StateRight);
        EXPECT_EQ(l.NameRect.Left, c.StateRight);
        EXPECT_EQ(l.NameRect.Right, c.NameRight);
        EXPECT_EQ(l.ValueRect.Left, c.ValueLeft);
        EXPECT_EQ(l.ValueRect.Right, l.Row.Right - 2);
        EXPECT_EQ(l.SplitX, c.SplitX);
        EXPECT_EQ(l.Joint.X, c.JointX);
        EXPECT_EQ(l.Joint.Y, (l.Row.Top + 1) + (l.Row.Bottom - l.Row.Top - 1) / 2);
        Form.reset();
    }
}

// HeadersHeight and WidthOutline at the ends of 32 bits: the header cells' edges are clamped,
// and a WidthOutline below zero leaves one cell across the band.
TEST_F(RowLayout, ExtremeHeadersHeightAndWidthOutlineGiveClampedHeaderCells)
{
    const struct {
        const char* What;
        bool Flat;
        int HeadersHeight, WidthOutline;
        bool HasValueCell;
        int Split, Bottom;
    } cases[] = {
        {"HeadersHeight high", false, kIntMax, 150, true, 150, kMax},
        {"HeadersHeight low", false, kIntMin, 150, true, 150, kMin},
        {"WidthOutline high", false, 17, kIntMax, true, kMax, 18},
        {"WidthOutline high, flat", true, 17, kIntMax, true, kMax, 17},
        {"WidthOutline low", false, 17, kIntMin, false, 0, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MakeView(300, 200, [&](TVantrelView& v) {
            v.SetFlat(c.Flat);
            v.SetHeadersHeight(c.HeadersHeight);
            v.SetWidthOutline(c.WidthOutline);
        });
        const int f = c.Flat ? 1 : 0;
        const int w = WindowWidth();
        const TVantrelHeaderLayout h = VantrelHeaderLayout(*View, w);
        EXPECT_EQ(h.HasValueCell, c.HasValueCell);
        EXPECT_EQ(h.NameCell, (win::TRect{f, f, c.HasValueCell ? c.Split : w - f, c.Bottom}));
        if (c.HasValueCell) {
            EXPECT_EQ(h.ValueCell, (win::TRect{c.Split, f, w - f, c.Bottom}));
        }
        Form.reset();
    }
}

}  // namespace
}  // namespace vantrel::testing
