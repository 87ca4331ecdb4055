// The pop-up menu driven through the input device on a tree view: where it opens, the mouse and
// the keys moving the highlight, opening sub-menus and picking entries, Esc and a press outside
// closing it, its items changed or freed while it is open, and its window's look.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/tree/tree_view_fixture.h"
#include "support/popup_menu_scene.h"
#include "support/resource_counters.h"
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/gdi/sys_colors.h>

namespace vantrel::vcl::testing {
namespace {

using vantrel::testing::TResourceSnapshot;
using win::TPoint;
using win::TRect;
using win::WORD;

std::uint32_t SysPixel(int Index) { return gdi::PixelFromColorRef(gdi::GetSysColor(Index)); }
std::uint32_t ScreenPixel(int X, int Y) { return gdi::PixelFromColorRef(gdi::GetScreenPixel(X, Y)); }

// The tree view holds the roots A and B.
class PopupMenuTest : public TTreeViewFixture, protected vantrel::testing::TPopupMenuScene {
protected:
    void SetUp() override
    {
        TTreeViewFixture::SetUp();
        Tree->Items()->Add(nullptr, "A");
        Tree->Items()->Add(nullptr, "B");
        MakeMenu(Form.get(), Tree);
        Pump();
    }

    using TPopupMenuScene::ClickAt;
};

TEST_F(PopupMenuTest, AMenuThatWouldLeaveTheScreenOpensOnTheOtherSideOfItsPoint)
{
    const win::TSize screen = win::ScreenSize();
    Menu->Popup(screen.cx - 5, screen.cy - 5);
    const TRect r = LevelRect(0);
    EXPECT_EQ(r.Right, screen.cx - 5);
    EXPECT_EQ(r.Bottom, screen.cy - 5);
    Menu->CloseMenu();
    EXPECT_FALSE(Menu->Tracking());
}

TEST_F(PopupMenuTest, HoverHighlightsAndAClickPicksOnceTheMenuHasClosed)
{
    const int windows = win::LiveWindowCount();
    RightClick(40, 50);
    MoveTo(RowCenter(0, kChecked));
    EXPECT_EQ(Tracker().Selected(0), kChecked);
    MoveTo(RowCenter(0, kLine));
    EXPECT_EQ(Tracker().Selected(0), -1) << "a separator is never highlighted";
    MoveTo(RowCenter(0, kCopy));
    EXPECT_EQ(Tracker().Selected(0), kCopy);

    ClickAt(RowCenter(0, kCopy));
    EXPECT_EQ(Clicked, std::vector<String>{"&Copy"});
    EXPECT_EQ(OpenAtClick, std::vector<bool>{false});
    EXPECT_FALSE(Menu->Tracking());
    EXPECT_EQ(win::LiveWindowCount(), windows);
    EXPECT_EQ(HostPresses, 1) << "only the right press that opened the menu reached the view";
}

TEST_F(PopupMenuTest, DisabledEntriesAreHighlightedButNeverPicked)
{
    RightClick(40, 50);
    ClickAt(RowCenter(0, kPaste));
    EXPECT_TRUE(Menu->Tracking());
    EXPECT_EQ(Tracker().Selected(0), kPaste);
    EXPECT_TRUE(Clicked.empty());
    ClickAt(RowCenter(0, kPaste), win::mbRight);
    EXPECT_TRUE(Menu->Tracking());
    EXPECT_TRUE(Clicked.empty());
}

TEST_F(PopupMenuTest, AClickOutsideClosesTheMenuAndGoesNoFurther)
{
    const int windows = win::LiveWindowCount();
    RightClick(40, 50);
    const int presses = HostPresses;
    const int releases = HostReleases;
    TTreeNode* selected = Tree->Selected();
    // Left of the menu, on the first row of the view.
    const TPoint outside = Screen(10, 55);
    win::MouseMoveTo(outside.X, outside.Y);
    win::MouseButtonDown(win::mbLeft);
    Pump();
    EXPECT_FALSE(Menu->Tracking()) << "the press closes the menu";
    win::MouseButtonUp(win::mbLeft);
    Pump();
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(win::LiveWindowCount(), windows);
    EXPECT_EQ(HostPresses, presses);
    EXPECT_EQ(HostReleases, releases);
    EXPECT_EQ(Tree->Selected(), selected);
    EXPECT_TRUE(Clicked.empty());
}

TEST_F(PopupMenuTest, HoverOpensASubMenuBesideItsEntryAndClosesItOnAnotherEntry)
{
    RightClick(40, 50);
    MoveTo(RowCenter(0, kMore));
    ASSERT_EQ(Tracker().LevelCount(), 2);
    const TRect root = LevelRect(0);
    const TRect sub = LevelRect(1);
    EXPECT_EQ(sub.Left, root.Right - vcl::TMenuLayout::Border);
    EXPECT_EQ(RowRect(1, 0).Top, RowRect(0, kMore).Top) << "the first entry lines up with its parent entry";
    EXPECT_EQ(Tracker().Selected(1), -1);

    MoveTo(RowCenter(1, 1));
    EXPECT_EQ(Tracker().Selected(1), 1);
    EXPECT_EQ(Tracker().Selected(0), kMore);
    MoveTo(RowCenter(0, kChecked));
    EXPECT_EQ(Tracker().LevelCount(), 1);

    MoveTo(RowCenter(0, kMore));
    ClickAt(RowCenter(1, 0));
    EXPECT_EQ(Clicked, std::vector<String>{"&Alpha"});
    EXPECT_FALSE(Menu->Tracking());
}

// Each case opens the menu with a right click, presses the keys and looks at what came of it.
struct TKeyCase {
    const char* Name;
    std::vector<WORD> Keys;
    std::vector<String> Clicked;
    int Levels;    // 0: the menu closed
    int Selected;  // in the deepest level, while open
};

TEST_F(PopupMenuTest, KeysMoveTheHighlightOpenSubMenusAndPick)
{
    using namespace win;
    const std::vector<TKeyCase> cases = {
        {"Down highlights the first entry", {VK_DOWN}, {}, 1, kCopy},
        {"Down and Enter pick it", {VK_DOWN, VK_RETURN}, {"&Copy"}, 0, 0},
        {"Up wraps to the last entry", {VK_UP}, {}, 1, kMore},
        {"Down skips the separator and the hidden entry", {VK_DOWN, VK_DOWN, VK_DOWN}, {}, 1, kChecked},
        {"Down wraps to the first entry", {VK_UP, VK_DOWN}, {}, 1, kCopy},
        {"Enter on a disabled entry picks nothing", {VK_DOWN, VK_DOWN, VK_RETURN}, {}, 1, kPaste},
        {"Right opens the sub-menu on its first entry", {VK_UP, VK_RIGHT}, {}, 2, 0},
        {"Enter opens the sub-menu too", {VK_UP, VK_RETURN}, {}, 2, 0},
        {"Right on an entry without a sub-menu does nothing", {VK_DOWN, VK_RIGHT}, {}, 1, kCopy},
        {"Down and Enter in the sub-menu", {VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, {"&Beta"}, 0, 0},
        {"Left closes the sub-menu", {VK_UP, VK_RIGHT, VK_LEFT}, {}, 1, kMore},
        {"Esc closes the sub-menu only", {VK_UP, VK_RIGHT, VK_ESCAPE}, {}, 1, kMore},
        {"Esc on the root closes the menu", {VK_ESCAPE}, {}, 0, 0},
        {"Enter without a highlight closes the menu", {VK_RETURN}, {}, 0, 0},
        {"An accelerator picks its entry", {'C'}, {"&Copy"}, 0, 0},
        {"A hidden entry's accelerator is not there", {'H'}, {"C&hecked"}, 0, 0},
        {"A disabled entry's accelerator highlights it only", {'P'}, {}, 1, kPaste},
        {"An accelerator opens a sub-menu, another picks in it", {'M', 'B'}, {"&Beta"}, 0, 0},
        {"Alt closes the menu", {VK_MENU}, {}, 0, 0},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Clicked.clear();
        RightClick(40, 50);
        const int keysSeen = HostKeys;
        TTreeNode* selected = Tree->Selected();
        Keys(c.Keys);
        EXPECT_EQ(Clicked, c.Clicked);
        if (c.Levels == 0) {
            EXPECT_FALSE(Menu->Tracking());
        } else {
            ASSERT_TRUE(Menu->Tracking());
            EXPECT_EQ(Tracker().LevelCount(), c.Levels);
            EXPECT_EQ(Tracker().Selected(c.Levels - 1), c.Selected);
        }
        EXPECT_EQ(HostKeys, keysSeen) << "a key reached the view";
        EXPECT_EQ(Tree->Selected(), selected);
        Menu->CloseMenu();
    }
}

TEST_F(PopupMenuTest, AKeyThatNoEntryAnswersBeepsAndKeepsTheMenu)
{
    RightClick(40, 50);
    const int beeps = win::BeepCount();
    Keys({'Z'});
    EXPECT_EQ(win::BeepCount(), beeps + 1);
    EXPECT_TRUE(Menu->Tracking());
}

TEST_F(PopupMenuTest, AMenuFreedWhileOpenTakesItsWindowsAndLeavesTheView)
{
    const int windows = win::LiveWindowCount();
    RightClick(40, 50);
    MoveTo(RowCenter(0, kMore));
    delete Menu;
    Menu = nullptr;
    Pump();
    EXPECT_EQ(Tree->PopupMenu(), nullptr);
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(win::LiveWindowCount(), windows);
}

TEST_F(PopupMenuTest, ClosingGivesBackTheWindowsAndDrawingObjectsAtOnce)
{
    const TResourceSnapshot before;
    RightClick(40, 50);
    MoveTo(RowCenter(0, kMore));
    Keys({win::VK_DOWN, win::VK_RETURN});
    EXPECT_EQ(Clicked, std::vector<String>{"&Alpha"});
    // The view repaints only the rows the menu covered, which may leave its canvas holding a
    // pen and a brush that a whole repaint gives back; the snapshot was taken after one.
    Tree->Invalidate();
    win::UpdateWindow(Tree->Handle());
    vcl::Application()->FreeDeviceContexts();
    before.ExpectUnchanged();
}

// An open menu closes before its items change: the program freeing or adding an item while it
// is open leaves no window showing, or tracking, what is gone.
TEST_F(PopupMenuTest, ChangingItemsClosesAnOpenMenu)
{
    RightClick(40, 50);
    ASSERT_TRUE(Menu->Tracking());
    delete Menu->Items()->Items(kCopy);
    EXPECT_FALSE(Menu->Tracking());
    Keys({win::VK_DOWN, win::VK_RETURN});
    EXPECT_EQ(Clicked, std::vector<String>{});

    RightClick(40, 50);
    ASSERT_TRUE(Menu->Tracking());
    AddItem(Menu->Items(), "&Later");
    EXPECT_FALSE(Menu->Tracking());
}

TEST_F(PopupMenuTest, AnItemsHandlerMayFreeItsMenu)
{
    const int windows = win::LiveWindowCount();
    TMenuItem* copy = Menu->Items()->Items(kCopy);
    copy->OnClick = [this](vcl::TObject*) {
        delete Menu;
        Menu = nullptr;
    };
    RightClick(40, 50);
    ClickAt(RowCenter(0, kCopy));
    EXPECT_EQ(Menu, nullptr);
    EXPECT_EQ(Tree->PopupMenu(), nullptr);
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(win::LiveWindowCount(), windows);
    // The items belong to the form and outlive the menu.
    EXPECT_EQ(copy->Parent(), nullptr);
}

TEST_F(PopupMenuTest, TheMenuHasARaisedFrameAHighlightBarMarksEmbossedTextAndEtchedLines)
{
    const TPoint under = Screen(60, 60);
    const std::uint32_t before = ScreenPixel(under.X, under.Y);
    RightClick(40, 50);
    MoveTo(RowCenter(0, kCopy));
    const TRect r = LevelRect(0);

    // The raised frame: light and highlight at the top-left, dark shadow and shadow at the
    // bottom-right, menu colour inside.
    EXPECT_EQ(ScreenPixel(r.Left, r.Top), SysPixel(win::COLOR_3DLIGHT));
    EXPECT_EQ(ScreenPixel(r.Left + 1, r.Top + 1), SysPixel(win::COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(ScreenPixel(r.Right - 1, r.Bottom - 1), SysPixel(win::COLOR_3DDKSHADOW));
    EXPECT_EQ(ScreenPixel(r.Right - 2, r.Bottom - 2), SysPixel(win::COLOR_BTNSHADOW));
    EXPECT_EQ(ScreenPixel(r.Left + 2, r.Top + 2), SysPixel(win::COLOR_MENU));

    // The highlight bar spans the row; other rows keep the menu colour.
    const TRect copy = RowRect(0, kCopy);
    EXPECT_EQ(ScreenPixel(copy.Left, copy.Top), SysPixel(win::COLOR_HIGHLIGHT));
    EXPECT_EQ(ScreenPixel(copy.Right - 1, copy.Bottom - 1), SysPixel(win::COLOR_HIGHLIGHT));
    const TRect paste = RowRect(0, kPaste);
    EXPECT_EQ(ScreenPixel(paste.Left, paste.Top), SysPixel(win::COLOR_MENU));

    // The separator is an etched line: shadow over highlight.
    const TRect line = RowRect(0, kLine);
    const int y = line.Top + line.Height() / 2 - 1;
    EXPECT_EQ(ScreenPixel(line.Left + 5, y), SysPixel(win::COLOR_BTNSHADOW));
    EXPECT_EQ(ScreenPixel(line.Left + 5, y + 1), SysPixel(win::COLOR_BTNHIGHLIGHT));

    // Counts the pixels of a colour in a part of a row.
    const auto count = [](const TRect& Area, std::uint32_t Color) {
        int n = 0;
        for (int py = Area.Top; py < Area.Bottom; ++py)
            for (int px = Area.Left; px < Area.Right; ++px) n += ScreenPixel(px, py) == Color ? 1 : 0;
        return n;
    };
    const auto gutter = [](const TRect& Row, int From, int Width) {
        return win::Rect(Row.Left + From, Row.Top, Row.Left + From + Width, Row.Bottom);
    };
    const int text = SysPixel(win::COLOR_MENUTEXT);
    EXPECT_EQ(count(gutter(paste, 0, vcl::TMenuLayout::CheckGutter), text), 0) << "no check mark";
    EXPECT_GT(count(gutter(RowRect(0, kChecked), 0, vcl::TMenuLayout::CheckGutter), text), 10) << "check mark";
    const TRect more = RowRect(0, kMore);
    EXPECT_GT(count(win::Rect(more.Right - vcl::TMenuLayout::ArrowGutter, more.Top, more.Right, more.Bottom), text), 10)
        << "sub-menu arrow";
    // Disabled text is embossed; enabled text is in the menu text colour, highlighted text in
    // the highlight text colour.
    const TRect pasteText = gutter(paste, vcl::TMenuLayout::CheckGutter, 40);
    EXPECT_GT(count(pasteText, SysPixel(win::COLOR_BTNSHADOW)), 10);
    EXPECT_GT(count(pasteText, SysPixel(win::COLOR_BTNHIGHLIGHT)), 10);
    EXPECT_EQ(count(pasteText, text), 0);
    EXPECT_GT(count(gutter(copy, vcl::TMenuLayout::CheckGutter, 40), SysPixel(win::COLOR_HIGHLIGHTTEXT)), 10);

    // Closed, the view shows again what the menu covered.
    Keys({win::VK_ESCAPE});
    EXPECT_EQ(ScreenPixel(under.X, under.Y), before);
}

}  // namespace
}  // namespace vantrel::vcl::testing
