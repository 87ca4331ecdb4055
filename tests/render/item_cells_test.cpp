// The text cells, the selection fill, the grid edges and the column split of each row; the
// flat margins; the one-row repaint; and painting steps that fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "render/render_fixture.h"
#include "support/canvas_state.h"
#include "support/vantrel_view_access.h"
#include <vantrel/component/vantrel_error.h>

namespace vantrel::testing {
namespace {

constexpr TTreeOptions kNoGrid = DefaultTreeOptions - TTreeOptions{totDrawGrid};

class ItemCells : public RenderTest {
protected:
    TVantrelView& Make(TTreeOptions Options, int WidthOutline)
    {
        return MakeView(300, 200, [&](TVantrelView& v) {
            v.SetTreeOptions(Options);
            v.SetWidthOutline(WidthOutline);
        });
    }

    // Values by node text; a node named in Masked comes back with PwdChar set.
    void ServeValues(std::map<std::string, std::string> Values, std::vector<std::string> Masked = {})
    {
        FValues = std::move(Values);
        FMasked = std::move(Masked);
        View->OnGetNodeData = [this](TTreeNode* Node, String& aData, bool& PwdChar, int&) {
            const auto it = FValues.find(Node->Text());
            if (it != FValues.end()) aData = it->second;
            for (const std::string& m : FMasked)
                if (m == Node->Text()) PwdChar = true;
        };
        Repaint();
    }

    // The pixels of client columns [X0, X1) in the row starting at T.
    std::vector<std::uint32_t> RowPixels(int X0, int X1, int T) const
    {
        std::vector<std::uint32_t> out;
        for (int y = T; y < T + 16; ++y)
            for (int x = X0; x < X1; ++x) out.push_back(Pixel(x, y));
        return out;
    }

    std::map<std::string, std::string> FValues;
    std::vector<std::string> FMasked;
};

// A name wider than its column is cut at WidthOutline with an ellipsis: capitals fill the upper
// half of the cell, the three dots only the lower.
TEST_F(ItemCells, NameEndsInAnEllipsisAtWidthOutline)
{
    const std::string name(40, 'W');
    Make(kNoGrid, 100);
    Add(nullptr, name);
    Pump();
    // The split lines lie at 98 and 99; the value cell starts at 102 and is empty.
    const int w = View->ClientWidth();
    EXPECT_EQ(CountColor(100, 0, w, 16, kSilver), (w - 100) * 16) << "nothing right of WidthOutline";
    EXPECT_TRUE(InkColumns(38, 0, 80, 6, kSilver).Inked) << "letters";
    EXPECT_FALSE(InkColumns(90, 0, 98, 6, kSilver).Inked) << "dots, not letters, before the split";
    EXPECT_TRUE(InkColumns(90, 6, 98, 16, kSilver).Inked) << "the dots";

    // Not bounded, the same name runs on in letters.
    Form.reset();
    Make(kNoGrid, 0);
    Add(nullptr, name);
    Pump();
    EXPECT_TRUE(InkColumns(90, 0, 98, 6, kSilver).Inked);
    EXPECT_TRUE(InkColumns(200, 0, 296, 6, kSilver).Inked);
}

// Rows: a masked "abc", a plain "***", a plain "abc", a masked empty value.
TEST_F(ItemCells, MaskedValueShowsOneStarPerCharacter)
{
    Make(kNoGrid, 100);
    for (const char* n : {"m", "s", "p", "e"}) Add(nullptr, n);
    ServeValues({{"m", "abc"}, {"s", "***"}, {"p", "abc"}, {"e", ""}}, {"m", "e"});

    const std::vector<std::uint32_t> masked = RowPixels(100, 296, 0);
    EXPECT_EQ(masked, RowPixels(100, 296, 16));
    EXPECT_NE(masked, RowPixels(100, 296, 32));
    const TInk stars = InkColumns(100, 0, 296, 16, kSilver);
    ASSERT_TRUE(stars.Inked);
    EXPECT_GE(stars.Left, 102) << "the value cell starts at WidthOutline + 2";
    EXPECT_LE(stars.Left, 103);
    EXPECT_FALSE(InkColumns(100, 48, 296, 64, kSilver).Inked) << "an empty masked value draws nothing";
}

// A masked value of other scripts shows as many stars as a reader sees characters: rows of "***"
// and masked "Größe" (five letters in seven bytes), "e" with a combining accent and an emoji
// (two characters in eight bytes), and a byte that is not UTF-8 beside a letter.
TEST_F(ItemCells, MaskedValueCountsCharactersNotBytes)
{
    Make(kNoGrid, 100);
    for (const char* n : {"three", "four", "five", "two", "umlauts", "marks", "stray"}) Add(nullptr, n);
    ServeValues({{"three", "***"},
                 {"four", "****"},
                 {"five", "*****"},
                 {"two", "**"},
                 {"umlauts",
                  "Gr\xC3\xB6\xC3\x9F"
                  "e"},
                 {"marks", "e\xCC\x81\xF0\x9F\x98\x80"},
                 {"stray", "J\xC3"}},
                {"umlauts", "marks", "stray"});
    EXPECT_EQ(RowPixels(100, 296, 64), RowPixels(100, 296, 32)) << "Größe shows five stars";
    EXPECT_EQ(RowPixels(100, 296, 80), RowPixels(100, 296, 48)) << "an accented e and an emoji show two";
    EXPECT_EQ(RowPixels(100, 296, 96), RowPixels(100, 296, 48)) << "a letter and a stray byte show two";
    EXPECT_NE(RowPixels(100, 296, 32), RowPixels(100, 296, 16));
}

// Right-to-left reading (a middle-east locale and a right-to-left mode) orders the cells' texts
// from the right in the cells' own places: the value "abc!" shows as "!abc" does left to right.
TEST_F(ItemCells, RightToLeftReadingOrdersTheCellTexts)
{
    Make(kNoGrid, 100);
    for (const char* n : {"r", "l"}) Add(nullptr, n);
    ServeValues({{"r", "abc!"}, {"l", "!abc"}});
    const std::vector<std::uint32_t> leftToRight = RowPixels(100, 296, 16);
    EXPECT_NE(RowPixels(100, 296, 0), leftToRight);

    win::SetSysLocaleMiddleEast(true);
    View->SetBiDiMode(vcl::bdRightToLeftReadingOnly);
    Repaint();
    EXPECT_EQ(RowPixels(100, 296, 0), leftToRight);
    const TInk value = InkColumns(100, 0, 296, 16, kSilver);
    ASSERT_TRUE(value.Inked);
    EXPECT_LE(value.Left, 103) << "the value cell keeps its place";
}

// Root nodes (x1 = 38), one with a long name and no value, one with no name and a value.
TEST_F(ItemCells, WidthOutlineBoundsTheTextCells)
{
    const std::string name = "A name long enough to cross most of the row, more and more";
    const struct {
        int WidthOutline;
        bool NameShown;
        int NameReachesAtLeast;
    } cases[] = {
        {0, true, 250},   // unbounded: runs towards the row's right edge
        {-10, false, 0},  // the name cell ends left of x1
        {30, false, 0},   // indented past the column boundary
        {38, false, 0},   // x1 = WidthOutline: an empty cell
        {60, true, 50},
    };
    std::vector<std::uint32_t> valueAt0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "WidthOutline " << c.WidthOutline);
        Make(kNoGrid, c.WidthOutline);
        Add(nullptr, name);
        Add(nullptr, "");
        ServeValues({{"", "Value text"}});

        // The name row holds the name only (its value is empty); the split lines lie at
        // WidthOutline - 1 and - 2.
        const int w = View->ClientWidth();
        if (c.NameShown) {
            const TInk ink = InkColumns(38, 0, c.WidthOutline > 0 ? c.WidthOutline - 2 : w, 16, kSilver);
            ASSERT_TRUE(ink.Inked);
            EXPECT_GE(ink.Right, c.NameReachesAtLeast);
        } else {
            EXPECT_FALSE(InkColumns(38, 0, w, 16, kSilver).Inked);
        }
        if (c.WidthOutline > 0) {
            EXPECT_FALSE(InkColumns(c.WidthOutline, 0, w, 16, kSilver).Inked) << "the name is cut at WidthOutline";
        }

        // The value cell starts at WidthOutline + 2 whatever WidthOutline is.
        if (c.WidthOutline == 0) {
            valueAt0 = RowPixels(0, 120, 16);
            const TInk v = InkColumns(0, 16, 120, 32, kSilver);
            ASSERT_TRUE(v.Inked);
            EXPECT_GE(v.Left, 2);
            EXPECT_LE(v.Left, 3);
        } else if (c.WidthOutline == -10) {
            // Column x of WidthOutline 0 shows at x - 10 now (compared right of the row's lines).
            std::vector<std::uint32_t> now, then;
            for (int y = 0; y < 16; ++y)
                for (int x = 30; x < 110; ++x) {
                    then.push_back(valueAt0[y * 120 + x]);
                    now.push_back(Pixel(x - 10, 16 + y));
                }
            EXPECT_EQ(now, then);
        }
        Form.reset();
    }
}

TEST_F(ItemCells, SelectedRowFilledFromX1ToTheRowEnd)
{
    Make(kNoGrid, 0);
    Add(nullptr, "");
    TTreeNode* b = Add(nullptr, "");
    View->SetSelBackgroundColor(vcl::clTeal);
    View->SetSelected(b);
    Pump();
    const int right = View->ClientWidth() - 1;
    const std::uint32_t teal = Rgb(vcl::clTeal);
    EXPECT_EQ(Pixel(38, 16), teal);
    EXPECT_EQ(Pixel(38, 31), teal);
    EXPECT_EQ(Pixel(right, 24), teal);
    EXPECT_EQ(Pixel(37, 24), kSilver) << "left of x1";
    EXPECT_EQ(Pixel(100, 8), kSilver) << "the row above";
    EXPECT_EQ(Pixel(100, 32), kSilver) << "the row below";
    EXPECT_EQ(CountColor(38, 16, right + 1, 32, teal), (right + 1 - 38) * 16);
}

// Rows A, B (selected), C with the grid: a raised line at the bottom and the right of A and C,
// a sunken frame on all four sides of B.
TEST_F(ItemCells, GridEdgesRaisedOrSunkenBySelection)
{
    Make(DefaultTreeOptions, 0);
    Add(nullptr, "");
    TTreeNode* b = Add(nullptr, "");
    Add(nullptr, "");
    View->SetSelected(b);
    Pump();
    const int right = View->ClientWidth() - 1;
    const struct {
        const char* What;
        int X, Y;
        std::uint32_t Expected;
    } checks[] = {
        {"A bottom", 50, 15, kGray},    {"A bottom, left end", 0, 15, kGray},
        {"A right", right, 5, kGray},   {"A top", 50, 0, kSilver},
        {"A left", 0, 5, kSilver},      {"B top", 50, 16, kGray},
        {"B left", 0, 24, kGray},       {"B bottom", 50, 31, kWhite},
        {"B right", right, 24, kWhite}, {"B inside", 20, 24, kSilver},
        {"C bottom", 50, 47, kGray},    {"C right", right, 40, kGray},
        {"C top", 50, 32, kSilver},     {"below the rows", 50, 48, kSilver},
    };
    for (const auto& c : checks) EXPECT_EQ(Pixel(c.X, c.Y), c.Expected) << c.What;
}

// The split: white at WidthOutline - a, gray one left of it, a = Flat + (BorderStyle <> bsNone),
// from the client top to the last row's bottom (three rows: 48).
TEST_F(ItemCells, SplitLinesRunFromTheTopToTheLastRowsBottom)
{
    const struct {
        bool Flat;
        vcl::TBorderStyle Border;
        int WidthOutline;
        int A;
    } cases[] = {
        {false, vcl::bsSingle, 100, 1}, {false, vcl::bsNone, 100, 0}, {true, vcl::bsNone, 100, 1},
        {true, vcl::bsSingle, 100, 2},  {false, vcl::bsNone, 0, 0},   {false, vcl::bsSingle, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "flat " << c.Flat << " border " << int(c.Border) << " WidthOutline " << c.WidthOutline);
        MakeView(300, 200, [&](TVantrelView& v) {
            v.SetFlat(c.Flat);
            v.SetBorderStyle(c.Border);
            v.SetWidthOutline(c.WidthOutline);
        });
        for (int i = 0; i < 3; ++i) Add(nullptr, "");
        Pump();
        const int white = c.WidthOutline - c.A;
        const int gray = white - 1;
        // Columns left of the client are not on screen; the white line of a = 0 is the first column.
        for (int y : {0, 1, 15, 16, 30, 47}) {
            if (white >= 0) {
                EXPECT_EQ(Pixel(white, y), kWhite) << "y " << y;
            }
            if (gray >= 0) {
                EXPECT_EQ(Pixel(gray, y), kGray) << "y " << y;
            }
        }
        for (int y : {48, 60}) {
            if (white >= 0) {
                EXPECT_NE(Pixel(white, y), kWhite) << "below the last row, y " << y;
            }
            if (gray >= 0) {
                EXPECT_NE(Pixel(gray, y), kGray) << "below the last row, y " << y;
            }
        }
        if (c.WidthOutline == 0 && c.A > 0) {
            EXPECT_NE(Pixel(0, 5), kWhite) << "the split lies left of the client";
        }
        EXPECT_NE(Pixel(white + 1, 5), kWhite);
        Form.reset();
    }
}

// Flat: the background fill and every row stop 2 pixels short of both client edges, which keep
// what they showed before.
TEST_F(ItemCells, FlatRowsAndBackgroundKeepTwoPixelsFromBothEdges)
{
    MakeView(300, 200, [](TVantrelView& v) { v.SetFlat(true); });
    Add(nullptr, "");
    TTreeNode* b = Add(nullptr, "");
    View->SetSelBackgroundColor(vcl::clTeal);
    View->SetSelected(b);
    Pump();
    const int w = View->ClientWidth();
    const win::TRect client = View->ClientRect();

    FillClient(client, kRed);
    bool defaultDraw = false;
    TVantrelViewTestAccess::Draw(*View, client, defaultDraw);
    EXPECT_TRUE(defaultDraw);
    for (int x : {0, 1, w - 2, w - 1}) EXPECT_EQ(Pixel(x, 100), kRed) << "x " << x;
    for (int x : {2, w / 2, w - 3}) EXPECT_EQ(Pixel(x, 100), kSilver) << "x " << x;

    FillClient(client, kRed);
    TVantrelViewTestAccess::UpdateNode(*View, b);
    for (int x : {0, 1, w - 2, w - 1}) EXPECT_EQ(Pixel(x, 24), kRed) << "x " << x;
    EXPECT_EQ(Pixel(2, 24), kGray) << "sunken frame, left";
    EXPECT_EQ(Pixel(w - 3, 24), kWhite) << "sunken frame, right";
    EXPECT_EQ(Pixel(w - 4, 24), Rgb(vcl::clTeal)) << "selection fill";
    EXPECT_EQ(Pixel(40, 24), Rgb(vcl::clTeal)) << "x1 = 2 + 38";
    EXPECT_EQ(Pixel(39, 24), kRed) << "left of x1";
    EXPECT_EQ(Pixel(11, 17), kGray) << "the line column moves with the row: 2 + 9";
}

// UpdateNode paints the row's lines, glyphs and texts over whatever the row shows.
TEST_F(ItemCells, UpdateNodeDrawsOverTheRowWithoutClearingIt)
{
    Make(DefaultTreeOptions, 150);
    Add(nullptr, "");
    TTreeNode* b = Add(nullptr, "Name", 2);
    Add(b, "");
    ServeValues({{"Name", "Value"}});
    const int w = View->ClientWidth();
    FillClient(win::TRect{0, 16, w, 32}, kRed);
    TVantrelViewTestAccess::UpdateNode(*View, b);

    EXPECT_EQ(Pixel(9, 17), kGray) << "upper half-line";
    EXPECT_EQ(GlyphMismatches(View->ButtonCollapsed(), 3, 18), 0);
    EXPECT_EQ(GlyphMismatches(View->ButtonChecked(), 19, 17), 0);
    EXPECT_EQ(Pixel(50, 31), kGray) << "grid bottom";
    EXPECT_EQ(Pixel(149, 20), kWhite) << "split";
    EXPECT_EQ(Pixel(148, 20), kGray) << "split";
    EXPECT_TRUE(InkColumns(38, 16, 140, 32, kRed).Inked) << "name";
    EXPECT_TRUE(InkColumns(152, 16, 240, 32, kRed).Inked) << "value";
    for (int x : {34, 37, 145, 250, w - 2}) EXPECT_EQ(Pixel(x, 20), kRed) << "left alone at x " << x;
    EXPECT_EQ(Pixel(50, 8), kSilver) << "the row above is not touched";
}

TEST_F(ItemCells, FailingBackgroundRaisesErrorDraw)
{
    Make(DefaultTreeOptions, 0);
    Add(nullptr, "");
    Pump();
    // The canvas brush holds another colour, so Draw needs a new brush.
    View->Canvas()->Brush()->SetColor(vcl::clRed);
    View->Canvas()->Brush()->Handle();
    bool defaultDraw = false;
    {
        TNoNewDrawingObjects quota;
        try {
            TVantrelViewTestAccess::Draw(*View, View->ClientRect(), defaultDraw);
            ADD_FAILURE() << "Draw succeeded";
        } catch (const EVantrelError& e) {
            EXPECT_EQ(e.Message(), "Error Draw");
        }
    }
    EXPECT_TRUE(defaultDraw);
}

// The pen for the lines cannot be made: the row's lines fail, "Error Draw Item" comes out and
// nothing after them (glyph, texts, grid, split) is painted.
TEST_F(ItemCells, FailingLinesRaiseErrorDrawItemAndStopTheRow)
{
    Make(DefaultTreeOptions, 150);
    Add(nullptr, "");
    TTreeNode* b = Add(nullptr, "Name", 2);
    ServeValues({{"Name", "Value"}});
    const int w = View->ClientWidth();
    FillClient(win::TRect{0, 16, w, 32}, kRed);

    vcl::TCanvas& canvas = *View->Canvas();
    canvas.Font()->Assign(View->Font());
    canvas.Font()->Handle();
    canvas.Brush()->SetColor(View->BackgroundColor());
    canvas.Brush()->SetStyle(vcl::bsClear);
    canvas.Brush()->Handle();
    canvas.Pen()->SetColor(vcl::clRed);
    canvas.Pen()->Handle();
    {
        TNoNewDrawingObjects quota;
        try {
            TVantrelViewTestAccess::UpdateNode(*View, b);
            ADD_FAILURE() << "UpdateNode succeeded";
        } catch (const EVantrelError& e) {
            EXPECT_EQ(e.Message(), "Error Draw Item");
        }
    }
    EXPECT_EQ(CountColor(19, 16, w, 32, kRed), (w - 19) * 16) << "glyph, texts, grid and split left out";
}

// Every painter of the view gives the canvas back with the pen, brush and font it found, inside
// a paint cycle and outside one: a selected row with lines, buttons, glyphs, grid and a value.
TEST_F(ItemCells, PaintersLeaveTheCanvasAsTheyFoundIt)
{
    Make(DefaultTreeOptions, 120);
    TTreeNode* root = Add(nullptr, "Root", siChecked);
    TTreeNode* child = Add(root, "Child", siGrayed);
    root->Expand(false);
    View->SetSelected(child);
    ServeValues({{"Child", "value"}});
    const struct {
        const char* What;
        std::function<void()> Paint;
    } painters[] = {
        {"a paint cycle", [&] { Repaint(); }},
        {"UpdateNode", [&] { TVantrelViewTestAccess::UpdateNode(*View, child); }},
        {"DrawSplit", [&] { TVantrelViewTestAccess::DrawSplit(*View, child->DisplayRect(false)); }},
        {"RedrawBorder", [&] { TVantrelViewTestAccess::RedrawBorder(*View, nullptr); }},
    };
    for (const auto& p : painters) {
        SCOPED_TRACE(p.What);
        vcl::TCanvas& canvas = *View->Canvas();
        TCanvasValues::SetUnusual(canvas);
        const TCanvasValues before = TCanvasValues::Of(canvas);
        p.Paint();
        EXPECT_EQ(TCanvasValues::Of(canvas), before);
    }
}

}  // namespace
}  // namespace vantrel::testing
