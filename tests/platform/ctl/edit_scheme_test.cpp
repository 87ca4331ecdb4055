// The edit control in the system colours in force: an edit already on screen repaints in a new
// scheme (window, text, selection, and the button face when read-only), and the brush its parent
// answers with stays what the parent made it.

#include <algorithm>
#include <vector>

#include "edit_fixture.h"
#include "support/dark_scheme.h"
#include <vantrel/platform/gdi/sys_colors.h>

namespace vantrel::ctl::test {
namespace {

using namespace win;
using vantrel::testing::TDarkColors;

using EditSchemeTest = EditTest;

// Looks for one exact match anywhere in the area, because which pixels a glyph covers is not known
// in advance. An empty list shows nothing.
bool Shows(const std::vector<COLORREF>& Pixels, COLORREF Color)
{
    return std::find(Pixels.begin(), Pixels.end(), Color) != Pixels.end();
}

TEST_F(EditSchemeTest, RepaintsInTheSchemeInForce)
{
    // Selection marks the editable case: it turns on the highlight checks and picks COLOR_WINDOW
    // over COLOR_BTNFACE as the classic background.
    struct TCase {
        const char* Name;
        DWORD Style;
        COLORREF Background, Text;
        bool Selection;
    };
    const TCase cases[] = {
        {"editable", ES_AUTOHSCROLL, TDarkColors::Window, TDarkColors::WindowText, true},
        {"read-only", ES_AUTOHSCROLL | ES_READONLY, TDarkColors::BtnFace, TDarkColors::WindowText, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Start also gives the edit the focus; an edit without ES_NOHIDESEL shows its selection
        // only while focused.
        Start("Wide Wide", c.Style);
        // Selects the second word, positions 5 to 9, and leaves the first as plain text to sample.
        SetSel(5, 9);
        Pump();
        const auto pixels = [&](int fromX, int toX) {
            std::vector<COLORREF> out;
            for (int y = 0; y < 20; ++y)
                for (int x = fromX; x < toX; ++x) out.push_back(Pixel(x, y));
            return out;
        };
        const int selLeft = XOf(5);
        const int selRight = XOf(9);
        // Read before the dark scheme begins, since GetSysColor answers for the scheme in force.
        const COLORREF classicText = gdi::GetSysColor(COLOR_WINDOWTEXT);
        {
            // The scheme lasts for this block only; the Pump after it lets the edit repaint in the
            // classic colours.
            const vantrel::testing::TDarkScheme dark;
            Pump();
            EXPECT_EQ(Pixel(195, 10), c.Background) << "right of the text";
            const std::vector<COLORREF> unselected = pixels(0, selLeft - 1);
            EXPECT_TRUE(Shows(unselected, c.Text));
            EXPECT_FALSE(Shows(unselected, classicText));
            if (c.Selection) {
                const std::vector<COLORREF> selected = pixels(selLeft, selRight);
                EXPECT_TRUE(Shows(selected, TDarkColors::Highlight));
                EXPECT_TRUE(Shows(selected, TDarkColors::HighlightText));
            }
        }
        Pump();
        EXPECT_EQ(Pixel(195, 10), gdi::GetSysColor(c.Selection ? COLOR_WINDOW : COLOR_BTNFACE)) << "classic again";
        EXPECT_TRUE(Shows(pixels(0, selLeft - 1), classicText));
        DestroyWindow(FEdit);
        // Handles what the destruction left queued before the next case puts its edit in the same
        // place.
        Pump();
    }
}

TEST_F(EditSchemeTest, TheParentsOwnBrushAndTextColourStay)
{
    // Set before Start so that the first paint already gets this brush; TearDown deletes it.
    FEditBrush = gdi::CreateSolidBrush(RGB(250, 240, 200));
    FTextColor = RGB(120, 0, 0);
    Start("Wide Wide");
    const vantrel::testing::TDarkScheme dark;
    Pump();
    EXPECT_EQ(Pixel(195, 10), RGB(250, 240, 200));
    std::vector<COLORREF> text;
    // Covers the whole text, from the left edge to the boundary after its ninth character.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < XOf(9); ++x) text.push_back(Pixel(x, y));
    EXPECT_TRUE(Shows(text, RGB(120, 0, 0)));
    EXPECT_FALSE(Shows(text, TDarkColors::WindowText));
}

}  // namespace
}  // namespace vantrel::ctl::test
