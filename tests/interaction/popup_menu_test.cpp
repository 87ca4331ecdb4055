// The view's pop-up menu driven through the input device: a right click, Shift+F10 and the
// context-menu key open it; the mouse and the keys move the highlight, open sub-menus and pick
// entries; Esc, a press outside and the loss of the focus close it; and its window's look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/view_harness.h"
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/vcl/menus/menu_item.h>
#include <vantrel/platform/vcl/menus/menu_tracker.h>
#include <vantrel/platform/vcl/menus/menu_window.h>
#include <vantrel/platform/vcl/menus/popup_menu.h>

namespace vantrel::testing {
namespace {

using vcl::String;
using vcl::TMenuItem;
using vcl::TPopupMenu;
using win::TPoint;
using win::TRect;
using win::WORD;

// Indexes in the root item's list.
enum { kCopy, kPaste, kLine, kHidden, kChecked, kMore };

// Packed by the same conversion as ScreenPixel below, so a system colour and a pixel read back
// from the screen compare as plain integers.
std::uint32_t SysPixel(int Index) { return gdi::PixelFromColorRef(gdi::GetSysColor(Index)); }
std::uint32_t ScreenPixel(int X, int Y) { return gdi::PixelFromColorRef(gdi::GetScreenPixel(X, Y)); }

// Records on one side what the menu's items fire and on the other what still reaches the view, so
// a test can show that an open menu keeps its input to itself. The form owns the menu and its
// items alike, so deleting Menu leaves the items alive; a test that deletes it also sets the
// pointer to null.
class PopupMenuTest : public ViewHarness {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        MakeView(300, 200, [](TVantrelView& v) {
            v.Items()->Add(nullptr, "A");
            v.Items()->Add(nullptr, "B");
        });
        Menu = new TPopupMenu(Form.get());
        Menu->SetName("Menu");
        Menu->OnPopup = [this](vcl::TObject*) { ++Popups; };
        TMenuItem* root = Menu->Items();
        // The order of these calls has to match the enum above, since the tests look entries up by
        // list index. The hidden entry keeps its place in the list: kChecked is 4 although its row
        // is the fourth one shown.
        AddItem(root, "&Copy")->SetShortCut(vcl::scCtrl | 'C');
        TMenuItem* paste = AddItem(root, "&Paste");
        paste->SetEnabled(false);
        paste->SetShortCut(vcl::scCtrl | 'V');
        AddItem(root, "-");
        TMenuItem* hidden = AddItem(root, "&Hidden");
        hidden->SetVisible(false);
        hidden->SetShortCut(vcl::scCtrl | 'H');
        // Shares the accelerator H with the hidden entry above, which lets a key test tell which
        // of the two answers.
        AddItem(root, "C&hecked")->SetChecked(true);
        TMenuItem* more = AddItem(root, "&More");
        AddItem(more, "&Alpha");
        // The only shortcut with two modifiers, and it sits in the sub-menu, so finding it takes
        // both a nested search and an exact modifier match.
        AddItem(more, "&Beta")->SetShortCut(vcl::scShift | vcl::scCtrl | 'B');
        View->SetPopupMenu(Menu);
        View->OnKeyDown = [this](vcl::TObject*, WORD& Key, vcl::TShiftState) {
            ++ViewKeys;
            ViewKeyCodes.push_back(Key);
        };
        View->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ++ViewPresses; };
        View->OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ++ViewReleases; };
    }

    // The handler logs the caption and whether the menu was still tracking at that moment. It
    // reads Menu, so a test whose click frees the menu has to replace this handler first.
    TMenuItem* AddItem(TMenuItem* Parent, const char* Caption)
    {
        auto* item = new TMenuItem(Form.get());
        item->SetCaption(Caption);
        item->OnClick = [this](vcl::TObject* Sender) {
            Clicked.push_back(static_cast<TMenuItem*>(Sender)->Caption());
            OpenAtClick.push_back(Menu->Tracking());
        };
        Parent->Add(item);
        return item;
    }

    TPoint Screen(int X, int Y) const { return View->ClientToScreen(TPoint{X, Y}); }

    static void MoveTo(TPoint P)
    {
        win::MouseMoveTo(P.X, P.Y);
        Pump();
    }
    // The click carries no position of its own, so the pointer has to be moved before the button
    // is pressed.
    static void ClickAt(TPoint P, win::TMouseButton Button = win::mbLeft)
    {
        win::MouseMoveTo(P.X, P.Y);
        win::MouseClick(Button);
        Pump();
    }
    void RightClick(int X, int Y) { ClickAt(Screen(X, Y), win::mbRight); }
    // Pumps once after the last key; a test that wants to look at the state between two keys has
    // to call this twice.
    static void Keys(const std::vector<WORD>& Keys)
    {
        for (WORD key : Keys) win::KeyPress(key);
        Pump();
    }

    // Needs an open menu. It is asked for afresh on each use, because any input in between may
    // have closed the menu.
    const vcl::TMenuTracker& Tracker() const
    {
        const vcl::TMenuTracker* tracker = Menu->Tracker();
        EXPECT_NE(tracker, nullptr) << "no menu open";
        return *tracker;
    }
    // Level 0 is the root menu's window and level 1 the sub-menu opened from it; the rectangle
    // includes the frame.
    TRect LevelRect(int Level) const
    {
        TRect r;
        win::GetWindowRect(Tracker().LevelWindow(Level)->Handle(), &r);
        return r;
    }
    // The row of an entry, in screen coordinates.
    TRect RowRect(int Level, int Index) const
    {
        // Takes the index in the item list, not the position among the visible rows; an entry that
        // is not shown has no row.
        const vcl::TMenuRow* row = Tracker().LevelLayout(Level).RowOfItem(Index);
        EXPECT_NE(row, nullptr) << "entry " << Index << " not shown";
        const TRect window = LevelRect(Level);
        // Row rectangles are relative to the window's corner. With a window at (100, 80), a row
        // from (3, 3) to (90, 20) becomes (103, 83) to (190, 100) on the screen.
        return win::Rect(window.Left + row->Rect.Left, window.Top + row->Rect.Top, window.Left + row->Rect.Right,
                         window.Top + row->Rect.Bottom);
    }
    TPoint RowCenter(int Level, int Index) const
    {
        const TRect r = RowRect(Level, Index);
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    TPopupMenu* Menu = nullptr;
    int Popups = 0;
    int ViewKeys = 0;
    std::vector<WORD> ViewKeyCodes;
    int ViewPresses = 0;
    int ViewReleases = 0;
    std::vector<String> Clicked;
    // Runs parallel to Clicked, one flag for each pick; false means the menu had closed before the
    // item's handler ran.
    std::vector<bool> OpenAtClick;
};

TEST_F(PopupMenuTest, RightClickOpensTheMenuAtThePointerWithoutTakingTheFocus)
{
    // Gives the focus a known holder, so that the later comparison shows the opening menu did not
    // move it.
    View->SetFocus();
    Pump();
    const win::HWND focus = win::GetFocus();
    const int windows = win::LiveWindowCount();

    RightClick(40, 50);
    ASSERT_TRUE(Menu->Tracking());
    EXPECT_EQ(Popups, 1);
    EXPECT_EQ(Menu->PopupComponent(), View);
    const TRect r = LevelRect(0);
    EXPECT_EQ((TPoint{r.Left, r.Top}), Screen(40, 50));
    EXPECT_EQ(win::GetFocus(), focus);
    // The root menu window takes the mouse capture while the focus stays where it was.
    EXPECT_EQ(win::GetCapture(), Tracker().LevelWindow(0)->Handle());
    EXPECT_EQ(win::LiveWindowCount(), windows + 1);
    EXPECT_EQ(Tracker().LevelCount(), 1);
    // -1 stands for no highlighted entry: a menu opened with the mouse starts without one.
    EXPECT_EQ(Tracker().Selected(0), -1);
    std::vector<String> shown;
    for (const vcl::TMenuRow& row : Tracker().LevelLayout(0).Rows()) shown.push_back(row.Item->Caption());
    EXPECT_EQ(shown, (std::vector<String>{"&Copy", "&Paste", "-", "C&hecked", "&More"}));

    Keys({win::VK_ESCAPE});
    EXPECT_FALSE(Menu->Tracking());
    EXPECT_EQ(win::GetCapture(), nullptr);
    // The count is back at once after Esc, so the menu window is destroyed and not merely hidden.
    EXPECT_EQ(win::LiveWindowCount(), windows);
    EXPECT_TRUE(Clicked.empty());
}

TEST_F(PopupMenuTest, AMenuThatWouldLeaveTheScreenOpensOnTheOtherSideOfItsPoint)
{
    const win::TSize screen = win::ScreenSize();
    // Five pixels from both far edges there is no room right of or below the point, so the menu
    // flips on both axes. On an 800 by 600 screen its right and bottom edges would land on 795 and
    // 595. Popup returns with the menu still open, which is why its window can be measured on the
    // next line.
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
    // Coming from a highlighted entry, the separator has to clear the highlight; leaving the old
    // one in place would give kChecked here.
    MoveTo(RowCenter(0, kLine));
    EXPECT_EQ(Tracker().Selected(0), -1) << "a separator is never highlighted";
    MoveTo(RowCenter(0, kCopy));
    EXPECT_EQ(Tracker().Selected(0), kCopy);

    ClickAt(RowCenter(0, kCopy));
    EXPECT_EQ(Clicked, std::vector<String>{"&Copy"});
    // The menu closes first and the handler runs afterwards, so a handler is free to open windows
    // or change the menu.
    EXPECT_EQ(OpenAtClick, std::vector<bool>{false});
    EXPECT_FALSE(Menu->Tracking());
    EXPECT_EQ(win::LiveWindowCount(), windows);
    EXPECT_EQ(ViewPresses, 1) << "only the right press that opened the menu reached the view";
}

TEST_F(PopupMenuTest, DisabledEntriesAreHighlightedButNeverPicked)
{
    RightClick(40, 50);
    // The click moves the highlight to the disabled entry but neither picks it nor closes the
    // menu; the right button below gives the same result.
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
    // Taken after the menu is open, because the right press that opened it has itself reached the
    // view and been counted.
    const int presses = ViewPresses;
    const int releases = ViewReleases;
    TTreeNode* selected = View->Selected();
    // Left of the menu, on the first row of the view.
    const TPoint outside = Screen(10, 55);
    win::MouseMoveTo(outside.X, outside.Y);
    // Press and release are pumped separately: the press alone has to close the menu, and the
    // release that follows, with no menu left to take it, must still not reach the view.
    win::MouseButtonDown(win::mbLeft);
    Pump();
    EXPECT_FALSE(Menu->Tracking()) << "the press closes the menu";
    win::MouseButtonUp(win::mbLeft);
    Pump();
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(win::LiveWindowCount(), windows);
    EXPECT_EQ(ViewPresses, presses);
    EXPECT_EQ(ViewReleases, releases);
    EXPECT_EQ(View->Selected(), selected);
    EXPECT_TRUE(Clicked.empty());
}

TEST_F(PopupMenuTest, HoverOpensASubMenuBesideItsEntryAndClosesItOnAnotherEntry)
{
    RightClick(40, 50);
    MoveTo(RowCenter(0, kMore));
    ASSERT_EQ(Tracker().LevelCount(), 2);
    const TRect root = LevelRect(0);
    const TRect sub = LevelRect(1);
    // The sub-menu starts Border pixels inside the root window's right edge, so the two frames
    // overlap by that width.
    EXPECT_EQ(sub.Left, root.Right - vcl::TMenuLayout::Border);
    EXPECT_EQ(RowRect(1, 0).Top, RowRect(0, kMore).Top) << "the first entry lines up with its parent entry";
    // Opened by hovering, the sub-menu has no highlight yet; opened with Right or Enter it starts
    // on its first entry, as the key cases below show.
    EXPECT_EQ(Tracker().Selected(1), -1);

    MoveTo(RowCenter(1, 1));
    EXPECT_EQ(Tracker().Selected(1), 1);
    // The parent entry keeps its highlight while the pointer is inside its sub-menu, which marks
    // the path to the deepest level.
    EXPECT_EQ(Tracker().Selected(0), kMore);
    // An entry without children closes the deeper level as soon as the pointer reaches it, with no
    // click needed.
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
    // Each case starts without a highlight, so Up lands on the last entry. Three Downs go to index
    // 0, then 1, then 4: the separator at 2 and the hidden entry at 3 are passed over, while the
    // disabled entry at 1 is not. Up, Right, Down, Enter goes to More, opens it on Alpha, moves to
    // Beta and picks it.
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
        // Read once the menu is open, so that only the case's own keys could change the count or
        // the selection.
        const int keysSeen = ViewKeys;
        TTreeNode* selected = View->Selected();
        Keys(c.Keys);
        EXPECT_EQ(Clicked, c.Clicked);
        // A closed menu has no tracker to ask, so the Selected value of such a case is not looked
        // at.
        if (c.Levels == 0) {
            EXPECT_FALSE(Menu->Tracking());
        } else {
            ASSERT_TRUE(Menu->Tracking());
            EXPECT_EQ(Tracker().LevelCount(), c.Levels);
            // Levels counts from one and level numbers from zero: with two levels open the
            // highlight is read from level 1.
            EXPECT_EQ(Tracker().Selected(c.Levels - 1), c.Selected);
        }
        EXPECT_EQ(ViewKeys, keysSeen) << "a key reached the view";
        EXPECT_EQ(View->Selected(), selected);
        // Cases that end with the menu open would otherwise leave it up for the next right click,
        // which has to open a fresh one.
        Menu->CloseMenu();
    }
}

TEST_F(PopupMenuTest, AKeyThatNoEntryAnswersBeepsAndKeepsTheMenu)
{
    RightClick(40, 50);
    const int beeps = win::BeepCount();
    // None of the captions marks Z as its accelerator. The beep count is compared with an earlier
    // reading because it runs on across calls.
    Keys({'Z'});
    EXPECT_EQ(win::BeepCount(), beeps + 1);
    EXPECT_TRUE(Menu->Tracking());
}

TEST_F(PopupMenuTest, ShiftF10AndTheMenuKeyOpenTheMenuAtTheFocusedViewsCorner)
{
    View->SetFocus();
    Pump();
    // Shift has to be held down around F10, so the two are sent as separate events rather than as
    // one key press.
    win::KeyDown(win::VK_SHIFT);
    win::KeyPress(win::VK_F10);
    win::KeyUp(win::VK_SHIFT);
    Pump();
    ASSERT_TRUE(Menu->Tracking());
    TRect r = LevelRect(0);
    // Opened from the keyboard, the menu goes to the corner of the view's client area and not to
    // the pointer.
    EXPECT_EQ((TPoint{r.Left, r.Top}), Screen(0, 0));
    Keys({win::VK_ESCAPE});
    ASSERT_FALSE(Menu->Tracking());

    Keys({win::VK_APPS});
    ASSERT_TRUE(Menu->Tracking());
    r = LevelRect(0);
    EXPECT_EQ((TPoint{r.Left, r.Top}), Screen(0, 0));
    // One for each way of opening: OnPopup runs for the keyboard just as it does for a right
    // click.
    EXPECT_EQ(Popups, 2);
    Keys({win::VK_DOWN, win::VK_RETURN});
    EXPECT_EQ(Clicked, std::vector<String>{"&Copy"});
}

TEST_F(PopupMenuTest, ShortCutsOfTheViewsMenuFireTheirItemsWithoutOpeningIt)
{
    View->SetFocus();
    Pump();
    // Modifiers have to match exactly: Ctrl+B alone does not fire the Ctrl+Shift+B entry, and a
    // plain C does not fire Ctrl+C.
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
        ViewKeyCodes.clear();
        for (WORD m : c.Modifiers) win::KeyDown(m);
        win::KeyPress(c.Key);
        for (WORD m : c.Modifiers) win::KeyUp(m);
        Pump();
        EXPECT_EQ(Clicked, c.Clicked);
        // Looks for the case's own key only, since the modifiers held around it may be recorded
        // too. The disabled Ctrl+V fires nothing, so its V does go on to the view.
        const bool viewSawKey = std::find(ViewKeyCodes.begin(), ViewKeyCodes.end(), c.Key) != ViewKeyCodes.end();
        EXPECT_EQ(viewSawKey, c.Clicked.empty()) << "a shortcut's key does not reach the view";
        EXPECT_FALSE(Menu->Tracking());
    }
    EXPECT_EQ(Popups, 0);
}

TEST_F(PopupMenuTest, ClosedByTheLossOfTheFocusAndNotOpenedWithoutAMenuOrAutoPopup)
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
    // Switched back on so that the next right click fails to open a menu for one reason only, the
    // view having none.
    Menu->SetAutoPopup(true);
    View->SetPopupMenu(nullptr);
    RightClick(40, 50);
    EXPECT_FALSE(Menu->Tracking());
    // Only the first of the three right clicks got as far as OnPopup.
    EXPECT_EQ(Popups, 1);
}

TEST_F(PopupMenuTest, AMenuFreedWhileOpenTakesItsWindowsAndLeavesTheView)
{
    const int windows = win::LiveWindowCount();
    RightClick(40, 50);
    // Opens the sub-menu too, so the deletion has two menu windows to take down.
    MoveTo(RowCenter(0, kMore));
    delete Menu;
    Menu = nullptr;
    Pump();
    EXPECT_EQ(View->PopupMenu(), nullptr);
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(win::LiveWindowCount(), windows);
}

TEST_F(PopupMenuTest, ClosingGivesBackTheWindowsAndDrawingObjectsAtOnce)
{
    const TResourceSnapshot before;
    RightClick(40, 50);
    MoveTo(RowCenter(0, kMore));
    // The hovered sub-menu has no highlight, so Down goes to its first entry and Enter picks
    // Alpha.
    Keys({win::VK_DOWN, win::VK_RETURN});
    EXPECT_EQ(Clicked, std::vector<String>{"&Alpha"});
    // The view repaints only the rows the menu covered, which may leave its canvas holding a
    // pen and a brush that a whole repaint gives back; the snapshot was taken after one.
    View->Invalidate();
    win::UpdateWindow(View->Handle());
    vcl::Application()->FreeDeviceContexts();
    before.ExpectUnchanged();
}

// An open menu closes before its items change: the program freeing or adding an item while it
// is open leaves no window showing, or tracking, what is gone.
TEST_F(PopupMenuTest, ChangingItemsClosesAnOpenMenu)
{
    RightClick(40, 50);
    ASSERT_TRUE(Menu->Tracking());
    // The remaining entries move up by one, so the enum's indexes no longer fit the root list from
    // here on.
    delete Menu->Items()->Items(kCopy);
    EXPECT_FALSE(Menu->Tracking());
    // With the menu closed these keys have nothing to act on; had it stayed open, they would have
    // moved a highlight and tried to pick.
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
    // Fetched before the click, because Menu is null by the time the item is looked at again.
    TMenuItem* copy = Menu->Items()->Items(kCopy);
    // Replaces the handler set by AddItem, which would read Menu. The menu is deleted in the
    // middle of its own pick, so the code that calls the handler must not touch the menu
    // afterwards.
    copy->OnClick = [this](vcl::TObject*) {
        delete Menu;
        Menu = nullptr;
    };
    RightClick(40, 50);
    ClickAt(RowCenter(0, kCopy));
    EXPECT_EQ(Menu, nullptr);
    EXPECT_EQ(View->PopupMenu(), nullptr);
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(win::LiveWindowCount(), windows);
    // The items belong to the form and outlive the menu.
    EXPECT_EQ(copy->Parent(), nullptr);
}

TEST_F(PopupMenuTest, TheMenuHasARaisedFrameAHighlightBarMarksEmbossedTextAndEtchedLines)
{
    // The menu opens at (40, 50), so this point lies 20 pixels right of and 10 below its corner,
    // well under it.
    const TPoint under = Screen(60, 60);
    const std::uint32_t before = ScreenPixel(under.X, under.Y);
    RightClick(40, 50);
    MoveTo(RowCenter(0, kCopy));
    const TRect r = LevelRect(0);

    // The raised frame: light and highlight at the top-left, dark shadow and shadow at the
    // bottom-right, menu colour inside.
    EXPECT_EQ(ScreenPixel(r.Left, r.Top), SysPixel(win::COLOR_3DLIGHT));
    EXPECT_EQ(ScreenPixel(r.Left + 1, r.Top + 1), SysPixel(win::COLOR_BTNHIGHLIGHT));
    // Right and Bottom are exclusive: the last pixel of the window is one less on each axis, and
    // the inner frame line two less.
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
    // The upper line of the pair lies just above the row's middle. A row of height 9 starting at
    // 100 gives 103 for the shadow and 104 for the highlight.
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
    // Cuts a full-height strip out of a row: From 0 gives the check-mark column, From CheckGutter
    // the start of the caption.
    const auto gutter = [](const TRect& Row, int From, int Width) {
        return win::Rect(Row.Left + From, Row.Top, Row.Left + From + Width, Row.Bottom);
    };
    const int text = SysPixel(win::COLOR_MENUTEXT);
    EXPECT_EQ(count(gutter(paste, 0, vcl::TMenuLayout::CheckGutter), text), 0) << "no check mark";
    // More than ten pixels is enough to show that a mark was drawn without tying the test to its
    // exact shape.
    EXPECT_GT(count(gutter(RowRect(0, kChecked), 0, vcl::TMenuLayout::CheckGutter), text), 10) << "check mark";
    const TRect more = RowRect(0, kMore);
    EXPECT_GT(count(win::Rect(more.Right - vcl::TMenuLayout::ArrowGutter, more.Top, more.Right, more.Bottom), text), 10)
        << "sub-menu arrow";
    // Disabled text is embossed; enabled text is in the menu text colour, highlighted text in
    // the highlight text colour.
    const TRect pasteText = gutter(paste, vcl::TMenuLayout::CheckGutter, 40);
    // Embossing draws the caption in two colours, so both have to be found, and the normal text
    // colour not at all.
    EXPECT_GT(count(pasteText, SysPixel(win::COLOR_BTNSHADOW)), 10);
    EXPECT_GT(count(pasteText, SysPixel(win::COLOR_BTNHIGHLIGHT)), 10);
    EXPECT_EQ(count(pasteText, text), 0);
    EXPECT_GT(count(gutter(copy, vcl::TMenuLayout::CheckGutter, 40), SysPixel(win::COLOR_HIGHLIGHTTEXT)), 10);

    // Closed, the view shows again what the menu covered.
    Keys({win::VK_ESCAPE});
    EXPECT_EQ(ScreenPixel(under.X, under.Y), before);
}

}  // namespace
}  // namespace vantrel::testing
