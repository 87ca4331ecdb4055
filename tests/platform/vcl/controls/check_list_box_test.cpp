/*
 * Checks that a check list box keeps each item's state, enabling and object with the item, that
 * keys and clicks toggle the right item, and that the drawing matches the state. The tests fill a
 * box first and then show it, so what was set earlier has to reach the window. From there they
 * edit the items, send input at points computed from the item rectangles, or recreate the window.
 * Results are read back through the box's own methods, from event counts and logs, and from pixels
 * on the screen.
 */
#include "list_box_fixture.h"

#include <functional>

#include <vantrel/platform/vcl/controls/check_list_box.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using CheckListBoxTest = ListBoxTest;
using TStates = std::vector<TCheckBoxState>;

// Gathers the states in item order, so one comparison catches a wrong state, a shifted one and a
// wrong count.
TStates States(const TCheckListBox& Box)
{
    TStates out;
    for (int i = 0; i < Box.Count(); ++i) out.push_back(Box.State(i));
    return out;
}

// ---- States follow their items ------------------------------------------------------------------

struct TStatesCase {
    const char* Name;
    // Runs both on a box with a window and on one without, so it may not rely on a handle being
    // there.
    std::function<void(TCheckListBox&)> Run;
    std::vector<String> Texts;
    // One state for each entry of Texts, in the order the items have after Run.
    TStates States;
};

// Each case starts from a b c d with b checked, c grayed and d disabled.
const TStatesCase kStatesCases[] = {
    {"insert before",
     [](TCheckListBox& L) { L.Items()->Insert(0, "x"); },
     {"x", "a", "b", "c", "d"},
     {cbUnchecked, cbUnchecked, cbChecked, cbGrayed, cbUnchecked}},
    {"insert between",
     [](TCheckListBox& L) { L.Items()->Insert(2, "x"); },
     {"a", "b", "x", "c", "d"},
     {cbUnchecked, cbChecked, cbUnchecked, cbGrayed, cbUnchecked}},
    {"delete the checked one",
     [](TCheckListBox& L) { L.Items()->Delete(1); },
     {"a", "c", "d"},
     {cbUnchecked, cbGrayed, cbUnchecked}},
    {"delete before",
     [](TCheckListBox& L) { L.Items()->Delete(0); },
     {"b", "c", "d"},
     {cbChecked, cbGrayed, cbUnchecked}},
    {"a new text",
     [](TCheckListBox& L) { L.Items()->Put(1, "B"); },
     {"a", "B", "c", "d"},
     {cbUnchecked, cbChecked, cbGrayed, cbUnchecked}},
    {"sorted",
     [](TCheckListBox& L) {
         // The checked "z" goes in at index 0 and sorting moves it to index 4, so its check has to
         // travel with it while b and c fall back to indexes 1 and 2 with theirs.
         L.Items()->Insert(0, "z");
         L.SetChecked(0, true);
         L.SetSorted(true);
     },
     {"a", "b", "c", "d", "z"},
     {cbUnchecked, cbChecked, cbGrayed, cbUnchecked, cbChecked}},
    {"a new window",
     [](TCheckListBox& L) { L.RecreateWnd(); },
     {"a", "b", "c", "d"},
     {cbUnchecked, cbChecked, cbGrayed, cbUnchecked}},
    {"cleared and added again",
     [](TCheckListBox& L) {
         L.Clear();
         L.Items()->Add("a");
     },
     {"a"},
     {cbUnchecked}},
};

TEST_F(CheckListBoxTest, StatesFollowTheirItems)
{
    for (const TStatesCase& c : kStatesCases) {
        for (const bool windowed : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (windowed ? " (window)" : " (no window)"));
            // A new form and box for every run keep the states left by one case out of the next.
            NewForm();
            auto* box = Make<TCheckListBox>({"a", "b", "c", "d"});
            box->SetChecked(1, true);
            box->SetState(2, cbGrayed);
            box->SetItemEnabled(3, false);
            // With the window shown first, the edit acts on a live list; without it, the box has
            // to keep the result until a window is made.
            if (windowed) Show();
            c.Run(*box);
            EXPECT_EQ(Texts(*box), c.Texts);
            EXPECT_EQ(States(*box), c.States);
            // The disabled item, where it still is, is still disabled; no other is.
            for (int i = 0; i < box->Count(); ++i) EXPECT_EQ(box->ItemEnabled(i), box->Items()->Strings(i) != "d") << i;
            // A window made now shows the same.
            Show();
            // Replaces the window once more, so texts and states have to survive the loss of the
            // window they were shown in, also in the runs that had one from the start.
            box->RecreateWnd();
            EXPECT_EQ(WindowTexts(*box), c.Texts);
            EXPECT_EQ(States(*box), c.States);
        }
    }
}

TEST_F(CheckListBoxTest, ItemObjectsLiveBesideTheStates)
{
    // These live on the stack, so the list may only point to them and must never delete them.
    TObject first, second;
    auto* box = Make<TCheckListBox>();
    box->Items()->AddObject("a", &first);
    box->Items()->Add("b");
    box->SetState(0, cbGrayed);
    box->Items()->PutObject(1, &second);
    Show();
    // The insertion moves the first object from index 0 to 1 and the second from 1 to 2. The
    // grayed state moves with the first, and the new item starts unchecked with no object.
    box->Items()->Insert(0, "new");
    box->RecreateWnd();
    EXPECT_EQ(box->Items()->Objects(0), nullptr);
    EXPECT_EQ(box->Items()->Objects(1), &first);
    EXPECT_EQ(box->Items()->Objects(2), &second);
    EXPECT_EQ(States(*box), (TStates{cbUnchecked, cbGrayed, cbUnchecked}));
    // Item data put in by someone else is no state.
    SendMessageA(box->Handle(), LB_SETITEMDATA, 0, 12345);
    // The message writes to the window's item data directly, past the box's methods. The number
    // must be read neither as a state nor as a pointer, so the item counts as unchecked and
    // without an object.
    EXPECT_EQ(box->State(0), cbUnchecked);
    EXPECT_EQ(box->Items()->Objects(0), nullptr);
}

TEST_F(CheckListBoxTest, IndexesOutsideTheListRaise)
{
    // With a single item only index 0 is valid: 1 is the first index past the end and -1 the last
    // before the start. Reading and writing both raise.
    auto* box = Make<TCheckListBox>({"a"});
    EXPECT_THROW(box->State(1), EListError);
    EXPECT_THROW(box->SetChecked(-1, true), EListError);
    EXPECT_THROW(box->ItemEnabled(5), EListError);
    EXPECT_THROW(box->SetItemEnabled(1, false), EListError);
}

// ---- Toggling -----------------------------------------------------------------------------------

TEST_F(CheckListBoxTest, SpaceTogglesTheFocusedItemThroughTheCycle)
{
    // Cycle holds the state after each of four presses, starting from unchecked. With AllowGrayed
    // the fourth press shows the cycle starting over.
    const struct {
        bool AllowGrayed;
        TStates Cycle;
    } cases[] = {
        {false, {cbChecked, cbUnchecked, cbChecked, cbUnchecked}},
        {true, {cbChecked, cbGrayed, cbUnchecked, cbChecked}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.AllowGrayed ? "AllowGrayed" : "two states");
        NewForm();
        // " blank" would be the item a typed blank selects.
        auto* box = Make<TCheckListBox>({"a", "b", " blank"});
        box->SetAllowGrayed(c.AllowGrayed);
        int checks = 0;
        box->OnClickCheck = [&](TObject*) { ++checks; };
        Show();
        // Gives the box the focus and selects item 1 without toggling it; a toggle here would make
        // the count of checks 5 instead of 4.
        ClickAt(ItemPoint(*box, 1));
        ASSERT_EQ(box->ItemIndex(), 1);
        TStates seen;
        for (int i = 0; i < 4; ++i) {
            Press(VK_SPACE);
            seen.push_back(box->State(1));
        }
        EXPECT_EQ(seen, c.Cycle);
        EXPECT_EQ(checks, 4);
        EXPECT_EQ(box->ItemIndex(), 1);
        EXPECT_EQ(box->State(0), cbUnchecked);
        EXPECT_EQ(box->State(2), cbUnchecked);
    }
}

TEST_F(CheckListBoxTest, APressInTheBoxColumnTogglesThatItem)
{
    auto* box = Make<TCheckListBox>({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    box->SetItemEnabled(2, false);
    // Half an item of extra height leaves a partly visible row at the bottom, which the last part
    // of this test needs.
    box->SetHeight(box->Height() + box->ItemHeight() / 2);
    // Both events write to one log with the item index they see, so the log shows their order and
    // that the selection had already moved when the check came.
    std::vector<String> log;
    box->OnClickCheck = [&](TObject*) { log.push_back("check " + IntToStr(box->ItemIndex())); };
    box->OnClick = [&](TObject*) { log.push_back("click " + IntToStr(box->ItemIndex())); };
    Show();
    const int box0 = TCheckListBox::CheckColumnWidth() / 2;

    // On the box: selected, then toggled.
    ClickAt(ItemPoint(*box, 1, box0));
    EXPECT_EQ(States(*box)[1], cbChecked);
    EXPECT_EQ(log, (std::vector<String>{"click 1", "check 1"}));
    // On the text: selected only.
    log.clear();
    ClickAt(ItemPoint(*box, 3, TCheckListBox::CheckColumnWidth() + 2));
    EXPECT_EQ(box->ItemIndex(), 3);
    EXPECT_EQ(box->State(3), cbUnchecked);
    EXPECT_EQ(log, (std::vector<String>{"click 3"}));
    // A disabled item's box does not toggle.
    log.clear();
    ClickAt(ItemPoint(*box, 2, box0));
    EXPECT_EQ(box->State(2), cbUnchecked);
    // The press still selects the item and fires OnClick; only the toggle is left out.
    EXPECT_EQ(log, (std::vector<String>{"click 2"}));
    // Each press of a double click toggles.
    DoubleClickAt(ItemPoint(*box, 0, box0));
    // Two toggles lead back to unchecked, which looks the same as none, so the count of "check 0"
    // entries is what proves both presses worked.
    EXPECT_EQ(box->State(0), cbUnchecked);
    EXPECT_EQ(std::count(log.begin(), log.end(), "check 0"), 2);

    // The last row shows only in part; selecting it scrolls the list, and the item that was
    // under the pointer is the one toggled.
    const int last = box->TopIndex() + box->ClientHeight() / box->ItemHeight();
    // The division above drops the partial row: with a client height of 104 and items of 16 it
    // gives 6, as rows 0 to 5 fit whole and row 6 starts at 96. These two checks make sure that
    // such a row exists and begins inside the client area.
    ASSERT_LT(last, box->Count());
    ASSERT_LT(box->ItemRect(last).Top, box->ClientHeight());
    // Taken before the click, because the item's rectangle moves once the list scrolls.
    const TPoint partial = box->ClientToScreen(Point(box0, box->ItemRect(last).Top + 1));
    ClickAt(partial);
    EXPECT_EQ(box->ItemIndex(), last);
    EXPECT_GT(box->TopIndex(), 0);
    EXPECT_EQ(box->State(last), cbChecked);
    // After scrolling by one row the pointer is over the next item, so looking the item up again
    // after the selection would toggle this one. The list needs an item after the partial row,
    // since State raises past the end.
    EXPECT_EQ(box->State(last + 1), cbUnchecked);
}

TEST_F(CheckListBoxTest, ADisabledControlDoesNotToggle)
{
    auto* box = Make<TCheckListBox>({"a"});
    Show();
    box->SetEnabled(false);
    // At x 5 the press falls on the drawn box, so only the disabled control keeps it from
    // toggling.
    ClickAt(ItemPoint(*box, 0, 5));
    EXPECT_EQ(box->State(0), cbUnchecked);
}

// ---- Drawing ------------------------------------------------------------------------------------

TEST_F(CheckListBoxTest, BoxesShowStateFlatnessAndEnabling)
{
    auto* box = Make<TCheckListBox>({"unchecked", "checked", "grayed", "disabled", "selected"});
    box->SetChecked(1, true);
    box->SetState(2, cbGrayed);
    box->SetItemEnabled(3, false);
    Show();
    // Selecting the last item leaves the other four drawn in their unselected colours.
    box->SetItemIndex(4);
    Pump();
    // Takes X and Y from 0 to 12 within the 13-pixel box, which sits 2 pixels from the row's left
    // edge and is centred in its height. In a row of 16 the box starts (16 - 13) / 2 = 1 pixel
    // down.
    const auto pixel = [&](int Index, int X, int Y) {
        const TRect r = box->ItemRect(Index);
        const int top = r.Top + (r.Height() - 13) / 2;
        const TPoint p = box->ClientToScreen(Point(r.Left + 2 + X, top + Y));
        return gdi::GetScreenPixel(p.X, p.Y);
    };
    // (3, 6) lies on the check mark's first column, (9, 9) on the face beside it.
    EXPECT_EQ(pixel(0, 3, 6), ColorToRGB(clWindow));
    EXPECT_EQ(pixel(1, 3, 6), ColorToRGB(clWindowText));
    EXPECT_EQ(pixel(2, 3, 6), ColorToRGB(clBtnShadow));
    EXPECT_EQ(pixel(1, 9, 9), ColorToRGB(clWindow));
    EXPECT_EQ(pixel(3, 9, 9), ColorToRGB(clBtnFace));
    // A disabled item's text is grayed, an enabled one's is not.
    const auto textHas = [&](int Index, COLORREF Color) {
        // Starts right of the box column, so the colours of the check mark do not count as text.
        // The match is exact and one pixel is enough.
        const TRect r = box->ItemRect(Index);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = TCheckListBox::CheckColumnWidth(); x < r.Right; ++x) {
                const TPoint p = box->ClientToScreen(Point(x, y));
                if (gdi::GetScreenPixel(p.X, p.Y) == Color) return true;
            }
        return false;
    };
    EXPECT_TRUE(textHas(3, ColorToRGB(clGrayText)));
    EXPECT_FALSE(textHas(3, ColorToRGB(clWindowText)));
    EXPECT_TRUE(textHas(0, ColorToRGB(clWindowText)));
    EXPECT_FALSE(textHas(0, ColorToRGB(clGrayText)));
    // The box column stays in the list's colour beside a selected item; its text part is highlighted.
    const TRect sel = box->ItemRect(4);
    const TPoint column = box->ClientToScreen(Point(TCheckListBox::CheckColumnWidth() - 1, sel.Top + 1));
    const TPoint text = box->ClientToScreen(Point(TCheckListBox::CheckColumnWidth() + 1, sel.Top + 1));
    EXPECT_EQ(gdi::GetScreenPixel(column.X, column.Y), ColorToRGB(clWindow));
    EXPECT_EQ(gdi::GetScreenPixel(text.X, text.Y), ColorToRGB(clHighlight));

    // Flat boxes (the default) and three-dimensional ones differ in their frame.
    const COLORREF flatCorner = pixel(0, 12, 12);
    box->SetFlat(false);
    Pump();
    // (12, 12) is the bottom right pixel of the box, where the three-dimensional frame shows its
    // highlight. The flat colour had to be saved before the change, as each call reads the screen
    // anew.
    EXPECT_EQ(pixel(0, 12, 12), ColorToRGB(clBtnHighlight));
    EXPECT_NE(flatCorner, pixel(0, 12, 12));
}

}  // namespace
}  // namespace vantrel::vcl::testing
