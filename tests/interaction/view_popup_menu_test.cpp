// The view's own use of its pop-up menu, driven through the input device: a right click,
// Shift+F10 and the context-menu key open it, its items' shortcuts fire while it is closed, the
// loss of the focus closes it, and it does not open without a menu or with AutoPopup off.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/popup_menu_scene.h"
#include "support/view_harness.h"

namespace vantrel::testing {
namespace {

using vcl::String;
using win::TPoint;
using win::TRect;
using win::WORD;

// Drives a view holding two root items through simulated mouse and keyboard input and checks when
// its pop-up menu opens, closes or runs an item. SetUp builds the view and hands it to the menu
// scene, and each test gives the view the focus before sending input. Results are read from
// Menu->Tracking(), from the open level's window and layout, and from two records: Popups, which
// grows with each opening, and Clicked, which lists the captions of the items that ran.
class ViewPopupMenuTest : public ViewHarness, protected TPopupMenuScene {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        MakeView(300, 200, [](TVantrelView& v) {
            v.Items()->Add(nullptr, "A");
            v.Items()->Add(nullptr, "B");
        });
        // The view must exist by now, because the scene receives both the form and the view.
        MakeMenu(Form.get(), View);
    }
};

TEST_F(ViewPopupMenuTest, RightClickOpensTheMenuAtThePointerWithoutTakingTheFocus)
{
    View->SetFocus();
    Pump();
    const win::HWND focus = win::GetFocus();
    // Counted before the menu opens, so the later checks show that opening adds exactly one window
    // and that Escape removes it again.
    const int windows = win::LiveWindowCount();

    RightClick(40, 50);
    ASSERT_TRUE(Menu->Tracking());
    EXPECT_EQ(Popups, 1);
    EXPECT_EQ(Menu->PopupComponent(), View);
    const TRect r = LevelRect(0);
    EXPECT_EQ((TPoint{r.Left, r.Top}), Screen(40, 50));
    EXPECT_EQ(win::GetFocus(), focus);
    // Mouse capture moves to the menu's level window while the keyboard focus stays where it was.
    EXPECT_EQ(win::GetCapture(), Tracker().LevelWindow(0)->Handle());
    EXPECT_EQ(win::LiveWindowCount(), windows + 1);
    EXPECT_EQ(Tracker().LevelCount(), 1);
    EXPECT_EQ(Tracker().Selected(0), -1);
    std::vector<String> shown;
    for (const vcl::TMenuRow& row : Tracker().LevelLayout(0).Rows()) shown.push_back(row.Item->Caption());
    // The separator takes a row of its own, while the "&Hidden" item, which the shortcut test
    // fires, gets none.
    EXPECT_EQ(shown, (std::vector<String>{"&Copy", "&Paste", "-", "C&hecked", "&More"}));

    Keys({win::VK_ESCAPE});
    EXPECT_FALSE(Menu->Tracking());
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(win::LiveWindowCount(), windows);
    EXPECT_TRUE(Clicked.empty());
}

TEST_F(ViewPopupMenuTest, ShiftF10AndTheMenuKeyOpenTheMenuAtTheFocusedViewsCorner)
{
    View->SetFocus();
    Pump();
    Key(win::VK_F10, {win::VK_SHIFT});
    ASSERT_TRUE(Menu->Tracking());
    TRect r = LevelRect(0);
    EXPECT_EQ((TPoint{r.Left, r.Top}), Screen(0, 0));
    Keys({win::VK_ESCAPE});
    ASSERT_FALSE(Menu->Tracking());

    Keys({win::VK_APPS});
    ASSERT_TRUE(Menu->Tracking());
    r = LevelRect(0);
    EXPECT_EQ((TPoint{r.Left, r.Top}), Screen(0, 0));
    EXPECT_EQ(Popups, 2);
    // The menu opens with no row selected, so one Down reaches the first row, "&Copy", and Return
    // runs it.
    Keys({win::VK_DOWN, win::VK_RETURN});
    EXPECT_EQ(Clicked, std::vector<String>{"&Copy"});
}

TEST_F(ViewPopupMenuTest, ShortCutsOfTheViewsMenuFireTheirItemsWithoutOpeningIt)
{
    View->SetFocus();
    Pump();
    const struct {
        std::vector<WORD> Modifiers;
        WORD Key;
        std::vector<String> Clicked;
    } cases[] = {
        {{win::VK_CONTROL}, 'C', {"&Copy"}},
        {{win::VK_CONTROL}, 'V', {}},           // disabled
        {{win::VK_CONTROL}, 'H', {"&Hidden"}},  // hidden items keep their shortcut
        {{win::VK_SHIFT, win::VK_CONTROL}, 'B', {"&Beta"}},
        {{win::VK_CONTROL}, 'B', {}},
        {{}, 'C', {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        Clicked.clear();
        HostKeyCodes.clear();
        Key(c.Key, c.Modifiers);
        EXPECT_EQ(Clicked, c.Clicked);
        const bool viewSawKey = std::find(HostKeyCodes.begin(), HostKeyCodes.end(), c.Key) != HostKeyCodes.end();
        // The key reaches the view exactly when no item ran: Ctrl+V belongs to a disabled item and
        // passes through, as does Ctrl+B without Shift.
        EXPECT_EQ(viewSawKey, c.Clicked.empty()) << "a shortcut's key does not reach the view";
        EXPECT_FALSE(Menu->Tracking());
    }
    EXPECT_EQ(Popups, 0);
}

TEST_F(ViewPopupMenuTest, ClosedByTheLossOfTheFocusAndNotOpenedWithoutAMenuOrAutoPopup)
{
    View->SetFocus();
    Pump();
    RightClick(40, 50);
    ASSERT_TRUE(Menu->Tracking());
    win::SetFocus(nullptr);
    Pump();
    EXPECT_FALSE(Menu->Tracking());

    Menu->SetAutoPopup(false);
    RightClick(40, 50);
    EXPECT_FALSE(Menu->Tracking());
    // Switched on again so that the next refusal can only come from the missing menu.
    Menu->SetAutoPopup(true);
    View->SetPopupMenu(nullptr);
    RightClick(40, 50);
    EXPECT_FALSE(Menu->Tracking());
    // Still 1 from the first right click: a refused opening is not counted.
    EXPECT_EQ(Popups, 1);
}

}  // namespace
}  // namespace vantrel::testing
