// What a list box shows: rows in the window colours or the owner's WM_CTLCOLORLISTBOX brush, the
// selection in the highlight colours, grey text when disabled, and owner-drawn rows through
// WM_MEASUREITEM and WM_DRAWITEM, clipped to their row.

#include <vector>

#include "list_box_fixture.h"
#include "support/dark_scheme.h"
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/sys_colors.h>

namespace vantrel::ctl::test {
namespace {

using namespace win;

using ListBoxPainting = TListBoxTest;

// Three identical rows are drawn with row 1 selected, and single pixels are probed for backgrounds
// while a strip at the left is searched for text colours. The selected row keeps the highlight
// background in all three cases, even when the list is disabled; only its text turns grey there.
TEST_F(ListBoxPainting, RowsSelectionAndBackground)
{
    const COLORREF custom = RGB(10, 200, 30);
    // One brush serves the whole loop. It is deleted after ColorBrush is set back to null, so the
    // log never holds a handle to a deleted brush.
    const HBRUSH customBrush = gdi::CreateSolidBrush(custom);
    struct TCase {
        const char* Name;
        HBRUSH Answer;  // WM_CTLCOLORLISTBOX
        bool Enabled;
        COLORREF Background, Text, SelectedText;
    };
    const TCase cases[] = {
        {"window colours", nullptr, true, gdi::GetSysColor(COLOR_WINDOW), gdi::GetSysColor(COLOR_WINDOWTEXT),
         gdi::GetSysColor(COLOR_HIGHLIGHTTEXT)},
        {"owner's brush", customBrush, true, custom, gdi::GetSysColor(COLOR_WINDOWTEXT),
         gdi::GetSysColor(COLOR_HIGHLIGHTTEXT)},
        {"disabled", nullptr, false, gdi::GetSysColor(COLOR_WINDOW), gdi::GetSysColor(COLOR_GRAYTEXT),
         gdi::GetSysColor(COLOR_GRAYTEXT)},
    };
    for (const TCase& c : cases) {
        // The answer is set before the list exists, so the first paint already gets it. Null
        // stands for an owner without a brush of its own, and the window colour is then expected.
        TOwnerLog::Get().ColorBrush = c.Answer;
        HWND lb = MakeList(LBS_NOINTEGRALHEIGHT, 120, 100, {"Wide text", "Wide text", "Wide text"});
        Send(lb, LB_SETCURSEL, 1);
        EnableWindow(lb, c.Enabled);
        Pump();
        RECT rows[3];
        for (int i = 0; i < 3; ++i) Send(lb, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rows[i]));
        // The strip takes the first 40 pixels of row 0, where left-aligned text starts. Background
        // probes sit 3 pixels from the right edge instead, so that glyphs do not disturb them.
        const RECT textPart{rows[0].Left, rows[0].Top, rows[0].Left + 40, rows[0].Bottom};
        // Moves a rectangle down by whole rows: with a height of 13, index 1 adds 13 to Top and
        // Bottom. This holds because the rows have equal heights and the rectangle spans exactly
        // one row.
        auto in = [](RECT r, int index) {
            const LONG dy = r.Height() * index;
            return RECT{r.Left, r.Top + dy, r.Right, r.Bottom + dy};
        };
        EXPECT_EQ(ClientPixel(lb, rows[0].Right - 3, rows[0].Top + 1), c.Background) << c.Name;
        EXPECT_EQ(ClientPixel(lb, rows[1].Right - 3, rows[1].Top + 1), gdi::GetSysColor(COLOR_HIGHLIGHT)) << c.Name;
        // LBS_NOINTEGRALHEIGHT keeps the list at its full 100 pixels instead of shrinking it to
        // whole rows, which leaves an empty area under row 2 to probe.
        EXPECT_EQ(ClientPixel(lb, 5, rows[2].Bottom + 4), c.Background) << c.Name << ": below the items";
        EXPECT_TRUE(AnyPixel(lb, in(textPart, 0), c.Text)) << c.Name;
        EXPECT_TRUE(AnyPixel(lb, in(textPart, 1), c.SelectedText)) << c.Name;
        EXPECT_FALSE(AnyPixel(lb, in(textPart, 0), gdi::GetSysColor(COLOR_HIGHLIGHT))) << c.Name;
        DestroyWindow(lb);
    }
    TOwnerLog::Get().ColorBrush = nullptr;
    gdi::DeleteObject(customBrush);
}

// A list box already on screen repaints in the new colours when the scheme changes, and in the old
// ones when it changes back.
TEST_F(ListBoxPainting, RowsRepaintInTheSchemeInForce)
{
    using vantrel::testing::TDarkColors;
    // The list is created, selected and painted before the scheme changes, so the later checks
    // depend on a repaint and not on a first paint.
    HWND lb = MakeList(LBS_NOINTEGRALHEIGHT, 120, 100, {"Wide text", "Wide text"});
    Send(lb, LB_SETCURSEL, 1);
    Pump();
    RECT rows[2];
    for (int i = 0; i < 2; ++i) Send(lb, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rows[i]));
    // The row rectangles are measured once and used under both schemes, which relies on a colour
    // change leaving the row layout alone.
    const auto text = [&](int i) { return RECT{rows[i].Left, rows[i].Top, rows[i].Left + 40, rows[i].Bottom}; };
    struct TScheme {
        COLORREF Window, WindowText, Highlight, HighlightText;
    };
    const auto expectScheme = [&](const char* name, const TScheme& s) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ClientPixel(lb, rows[0].Right - 3, rows[0].Top + 1), s.Window);
        EXPECT_EQ(ClientPixel(lb, 5, rows[1].Bottom + 4), s.Window) << "below the items";
        EXPECT_EQ(ClientPixel(lb, rows[1].Right - 3, rows[1].Top + 1), s.Highlight);
        EXPECT_TRUE(AnyPixel(lb, text(0), s.WindowText));
        EXPECT_TRUE(AnyPixel(lb, text(1), s.HighlightText));
    };
    // These colours are copied before the dark scheme starts. The final check therefore compares
    // with remembered values, not with whatever GetSysColor returns by then.
    const TScheme classic{gdi::GetSysColor(COLOR_WINDOW), gdi::GetSysColor(COLOR_WINDOWTEXT),
                          gdi::GetSysColor(COLOR_HIGHLIGHT), gdi::GetSysColor(COLOR_HIGHLIGHTTEXT)};
    {
        // The scheme lasts as long as this object. Its block closes before the second Pump, so
        // that Pump repaints under the restored colours.
        const vantrel::testing::TDarkScheme dark;
        Pump();
        expectScheme(
            "dark", {TDarkColors::Window, TDarkColors::WindowText, TDarkColors::Highlight, TDarkColors::HighlightText});
        // Finding the dark text colour would not rule out leftovers, so the strip must also be
        // free of the earlier text colour.
        EXPECT_FALSE(AnyPixel(lb, text(0), classic.WindowText));
    }
    Pump();
    expectScheme("classic again", classic);
    DestroyWindow(lb);
}

// Right-to-left reading orders each row's text from the right ("abc!" shows as "!abc" does);
// right alignment moves the text against the row's right edge.
TEST_F(ListBoxPainting, ReadingOrderAndAlignmentFollowTheExtendedStyles)
{
    // Reads row 0 line by line into one flat list. Two such lists can be compared because the
    // windows share the same width and font, which gives them rows of equal size.
    const auto rowPixels = [&](HWND lb) {
        RECT row;
        Send(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        std::vector<COLORREF> pixels;
        for (LONG y = row.Top; y < row.Bottom; ++y)
            for (LONG x = row.Left; x < row.Right; ++x) pixels.push_back(ClientPixel(lb, x, y));
        return pixels;
    };
    // The extended style is added to a window that already exists and the list is then
    // invalidated, so the row has to follow the style as it stands when painted. A style of 0
    // changes nothing and gives the plain left-to-right picture.
    const auto withStyle = [&](const char* text, DWORD exStyle) {
        HWND lb = MakeList(LBS_NOINTEGRALHEIGHT, 120, 60, {text});
        SetWindowLongA(lb, GWL_EXSTYLE, static_cast<LONG>(GetWindowLongA(lb, GWL_EXSTYLE) | exStyle));
        InvalidateRect(lb, nullptr, TRUE);
        Pump();
        const std::vector<COLORREF> pixels = rowPixels(lb);
        DestroyWindow(lb);
        return pixels;
    };
    const auto leftToRight = withStyle("!abc", 0);
    // Without this check the next one could pass for two strings that look alike anyway. The
    // equality that follows also shows that reading order alone does not push the text to the
    // right edge.
    EXPECT_NE(withStyle("abc!", 0), leftToRight);
    EXPECT_EQ(withStyle("abc!", WS_EX_RTLREADING), leftToRight);

    HWND lb = MakeList(LBS_NOINTEGRALHEIGHT, 120, 60, {"Wide"});
    SetWindowLongA(lb, GWL_EXSTYLE, static_cast<LONG>(GetWindowLongA(lb, GWL_EXSTYLE) | WS_EX_RIGHT));
    InvalidateRect(lb, nullptr, TRUE);
    Pump();
    RECT row;
    Send(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    const COLORREF text = gdi::GetSysColor(COLOR_WINDOWTEXT);
    // The halves are tested separately: no text colour in the first 60 pixels, some in the last
    // 40. Text left in its default place would fail both checks.
    EXPECT_FALSE(AnyPixel(lb, RECT{row.Left, row.Top, row.Left + 60, row.Bottom}, text));
    EXPECT_TRUE(AnyPixel(lb, RECT{row.Right - 40, row.Top, row.Right, row.Bottom}, text));
    DestroyWindow(lb);
}

TEST_F(ListBoxPainting, OwnerDrawnRowsAskTheOwnerAndStayInsideTheirRow)
{
    // The height has to be set before MakeList, because a fixed-height owner-drawn list asks for
    // it once, during creation. The log holds exactly one request right afterwards.
    TOwnerLog::Get().MeasureAnswer = 18;
    // The owner paints each row from three pixels above its top, in red or blue by item data.
    TOwnerLog::Get().Draw = [](const DRAWITEMSTRUCT& d) {
        const RECT r{d.rcItem.Left, d.rcItem.Top - 3, d.rcItem.Right, d.rcItem.Bottom};
        const HBRUSH b = gdi::CreateSolidBrush(d.itemData == 100 ? RGB(255, 0, 0) : RGB(0, 0, 255));
        gdi::FillRect(d.hDC, &r, b);
        gdi::DeleteObject(b);
    };
    HWND lb = MakeList(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, 100, 80);
    ASSERT_EQ(TOwnerLog::Get().Measures.size(), 1u);
    const MEASUREITEMSTRUCT& m = TOwnerLog::Get().Measures[0];
    EXPECT_EQ(m.CtlType, ODT_LISTBOX);
    EXPECT_EQ(m.CtlID, static_cast<UINT>(kListId));
    EXPECT_GT(m.itemHeight, 0u);  // the font's height is offered
    // The owner's 18 has replaced the offered font height, and all the row positions below are
    // multiples of it.
    EXPECT_EQ(Send(lb, LB_GETITEMHEIGHT), 18);

    // Without LBS_HASSTRINGS an item is its data.
    for (const LPARAM data : {LPARAM{100}, LPARAM{200}, LPARAM{100}}) Send(lb, LB_ADDSTRING, 0, data);
    EXPECT_EQ(Send(lb, LB_GETITEMDATA, 1), 200);
    // For such a list LB_GETTEXT copies the item's data as a pointer-sized value and returns that
    // size, so the buffer is an integer and not a character array.
    std::uintptr_t copied = 0;
    EXPECT_EQ(Send(lb, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&copied)), static_cast<LRESULT>(sizeof copied));
    EXPECT_EQ(copied, 200u);
    // The search begins after index 0 and compares data values. With 100, 200, 100 it passes over
    // the starting item and finds index 2.
    EXPECT_EQ(Send(lb, LB_FINDSTRING, 0, 100), 2);

    Send(lb, LB_SETCURSEL, 1);
    SetFocus(lb);
    Pump();
    // Selecting and focusing have already logged draws. Clearing them here leaves the full repaint
    // as the source of the three entries counted below.
    TOwnerLog::Get().Draws.clear();
    InvalidateRect(lb, nullptr, FALSE);
    Pump();
    // A reference to the log's own vector, so it also shows the entries made after the list is
    // emptied further down.
    const auto& draws = TOwnerLog::Get().Draws;
    ASSERT_EQ(draws.size(), 3u);
    for (UINT i = 0; i < 3; ++i) {
        EXPECT_EQ(draws[i].CtlType, ODT_LISTBOX);
        EXPECT_EQ(draws[i].CtlID, static_cast<UINT>(kListId));
        EXPECT_EQ(draws[i].itemID, i);
        EXPECT_EQ(draws[i].itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(draws[i].itemState, i == 1 ? ODS_SELECTED | ODS_FOCUS : 0u);
        EXPECT_EQ(draws[i].hwndItem, lb);
        // Rows follow each other without gaps: item 1 covers 18 up to 36, and item 2 ends at 54.
        // That is why a probe at 60 finds the window colour.
        EXPECT_EQ(draws[i].rcItem, (RECT{0, static_cast<LONG>(18 * i), 100, static_cast<LONG>(18 * i + 18)}));
    }
    // Item 1's paint above its row was clipped away: item 0 stays red to its last line.
    EXPECT_EQ(ClientPixel(lb, 50, 17), RGB(255, 0, 0));
    EXPECT_EQ(ClientPixel(lb, 50, 18), RGB(0, 0, 255));
    EXPECT_EQ(ClientPixel(lb, 50, 60), gdi::GetSysColor(COLOR_WINDOW));

    // An empty list still shows its focus, through an item -1.
    Send(lb, LB_RESETCONTENT);
    // Anything logged during the reset is dropped; the pending paint arrives in the Pump that
    // follows and must bring a single entry. The list still has the focus from SetFocus above.
    TOwnerLog::Get().Draws.clear();
    Pump();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].itemID, static_cast<UINT>(-1));
    EXPECT_EQ(draws[0].itemAction, ODA_FOCUS);
    EXPECT_EQ(draws[0].itemState, ODS_FOCUS);
    TOwnerLog::Get().Draw = nullptr;
}

// With LBS_HASSTRINGS an owner-drawn list stores the text itself, so text and searches work as in
// an ordinary list. A start of -1 searches from the first item, and "SEC" matches the beginning of
// "second" regardless of case.
TEST_F(ListBoxPainting, OwnerDrawnListsWithStringsKeepTheirText)
{
    HWND lb = MakeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 100, 80, {"first", "second"});
    EXPECT_EQ(Text(lb, 1), "second");
    EXPECT_EQ(Send(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), "SEC"), 1);
}

}  // namespace
}  // namespace vantrel::ctl::test
