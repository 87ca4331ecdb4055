// The in-place editor and its drop-down lists in the system colours: in a dark scheme the editor,
// the pick list and the check list show a dark background with light text (the selection in the
// highlight colours), and an editor given a fixed colour keeps it for itself and its list.

#include <algorithm>
#include <vector>

#include "editing/inplace_edit_fixture.h"
#include "support/dark_scheme.h"
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/graphics/colors.h>

namespace vantrel::testing {
namespace {

using namespace win;

class EditorSchemeTest : public InplaceEditTest {
protected:
    void SetUp() override
    {
        InplaceEditTest::SetUp();
        Model["Alpha"] = {"Beta", false, -1, etsPickList, {"Alpha", "Beta", "Gamma"}};
        Model["Beta"] = {"b", false, -1, etsCheckList, {"a", "b", "c"}};
    }

    // The screen pixels of a rectangle of Control's client area.
    static std::vector<COLORREF> Pixels(vcl::TControl& Control, TRect R)
    {
        std::vector<COLORREF> out;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x) {
                const TPoint p = Control.ClientToScreen(Point(x, y));
                out.push_back(gdi::GetScreenPixel(p.X, p.Y));
            }
        return out;
    }
    static bool Shows(const std::vector<COLORREF>& Pixels, COLORREF Color)
    {
        return std::find(Pixels.begin(), Pixels.end(), Color) != Pixels.end();
    }
    static COLORREF At(vcl::TControl& Control, int X, int Y)
    {
        const TPoint p = Control.ClientToScreen(Point(X, Y));
        return gdi::GetScreenPixel(p.X, p.Y);
    }
    // The left part of item Index, where its text is.
    static TRect ItemText(vcl::TCustomListBox& List, int Index)
    {
        TRect r = List.ItemRect(Index);
        r.Right = std::min(r.Right, r.Left + 40);
        return r;
    }
};

TEST_F(EditorSchemeTest, TheEditorAndItsListsAreDarkWithLightText)
{
    struct TCase {
        const char* Name;
        TTreeNode* EditorTreeNode;
        int SelectedItem, OtherItem;
        COLORREF SelectedBack, SelectedText;
    };
    const TCase cases[] = {
        {"pick list", Alpha, 1, 0, TDarkColors::Highlight, TDarkColors::HighlightText},
        {"check list", Beta, 1, 2, TDarkColors::Highlight, TDarkColors::HighlightText},
    };
    // Each shown once in the classic scheme first, so that what they made then must follow.
    for (const TCase& c : cases) {
        Open(c.EditorTreeNode);
        Key(VK_DOWN, {VK_MENU});
        ASSERT_TRUE(ListShown()) << c.Name;
        Key(VK_ESCAPE);
        Key(VK_ESCAPE);
    }
    const TDarkScheme dark;
    Pump();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(c.EditorTreeNode);
        EXPECT_EQ(At(*Edit, Edit->ClientWidth() / 2, 2), TDarkColors::Window) << "the editor's background";
        const std::vector<COLORREF> editor = Pixels(*Edit, Edit->ClientRect());
        EXPECT_TRUE(Shows(editor, TDarkColors::Highlight)) << "the selected value";
        EXPECT_TRUE(Shows(editor, TDarkColors::HighlightText));
        EXPECT_FALSE(Shows(editor, 0xFFFFFF)) << "nothing white";

        Key(VK_DOWN, {VK_MENU});
        ASSERT_TRUE(ListShown());
        vcl::TCustomListBox& list = *Edit->ActiveList();
        const TRect other = list.ItemRect(c.OtherItem);
        EXPECT_EQ(At(list, other.Right - 3, other.Top + 1), TDarkColors::Window);
        EXPECT_TRUE(Shows(Pixels(list, ItemText(list, c.OtherItem)), TDarkColors::WindowText));
        const std::vector<COLORREF> selected = Pixels(list, ItemText(list, c.SelectedItem));
        EXPECT_TRUE(Shows(selected, c.SelectedBack));
        EXPECT_TRUE(Shows(selected, c.SelectedText));
        EXPECT_FALSE(Shows(Pixels(list, list.ClientRect()), 0xFFFFFF)) << "nothing white";
        Key(VK_ESCAPE);
        Key(VK_ESCAPE);
    }
}

TEST_F(EditorSchemeTest, AFixedColourStaysOnTheEditorAndItsList)
{
    const COLORREF yellow = vcl::ColorToColorRef(vcl::clYellow);
    Edit->SetColor(vcl::clYellow);
    Open(Alpha);
    const TDarkScheme dark;
    Pump();
    EXPECT_EQ(At(*Edit, Edit->ClientWidth() / 2, 2), yellow);
    Key(VK_DOWN, {VK_MENU});
    ASSERT_TRUE(ListShown());
    vcl::TCustomListBox& list = *Edit->ActiveList();
    const TRect item = list.ItemRect(0);
    EXPECT_EQ(At(list, item.Right - 3, item.Top + 1), yellow);
    EXPECT_TRUE(Shows(Pixels(list, ItemText(list, 0)), TDarkColors::WindowText)) << "its text follows the scheme";
    Key(VK_ESCAPE);
}

}  // namespace
}  // namespace vantrel::testing
