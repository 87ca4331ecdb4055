/*
 * Tests the drop-down pick list, plus the window styles of both pop-up lists, with simulated mouse
 * input, characters and a clock moved by hand. A typical test makes a list, drops it down and
 * clicks or types; the list answers through the owner's CloseUp, which records whether the choice
 * was accepted and hides the window. The clock matters twice: a press too soon after another turns
 * into a double click, and the pause between two characters decides whether they join into one
 * search text.
 */
#include "popup_list_fixture.h"

#include <functional>

#include <vantrel/editing/popup_check_listbox.h>
#include <vantrel/editing/popup_listbox.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/text/utf8.h>

namespace vantrel::testing {
namespace {

using namespace win;

// The helper is public because the table of release cases calls it through a PopupListboxTest
// reference from inside a derived test class, where C++ would refuse a protected member.
class PopupListboxTest : public PopupListTest {
public:
    // A press on item 1 released DX pixels right of the list's window.
    void DragRightOfTheList(int DX)
    {
        // Without this, a press soon after one at the same place could count as a double click.
        AdvanceClock(GetDoubleClickTime() + 1);
        MoveTo(ItemPoint(1));
        MouseButtonDown(mbLeft);
        Pump();
        TRect r;
        GetWindowRect(Owner->List->Handle(), &r);
        // r.Right is already outside the window, so DX counts from the last pixel inside. In a
        // list 150 wide with a one-pixel border, DX 1 gives client x 149, still below the width,
        // and DX 2 gives 150.
        MoveTo(Point(r.Right - 1 + DX, ItemPoint(1).Y));
        MouseButtonUp(mbLeft);
        Pump();
    }
};

// The casts drop the sign of LONG, so a style using the top bit, such as WS_POPUP, can be handled
// as an unsigned mask.
DWORD StyleOf(HWND H) { return static_cast<DWORD>(GetWindowLongA(H, GWL_STYLE)); }
DWORD ExStyleOf(HWND H) { return static_cast<DWORD>(GetWindowLongA(H, GWL_EXSTYLE)); }

// ---- The pop-up window ---------------------------------------------------------------------

TEST_F(PopupListboxTest, BothListsAreBorderedPopUpToolWindowsOnlyThePickListTopmost)
{
    // Make is a function so that the list is created inside the loop, after the locale has been
    // set.
    struct TCase {
        const char* Name;
        std::function<vcl::TCustomListBox&()> Make;
        bool MiddleEast;
        DWORD ExStyle;
    };
    const DWORD rtl = WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR | WS_EX_RIGHT;
    // The two plain values differ in the topmost bit, which the pick list has and the check list
    // lacks. The right-to-left bits are expected for the pick list alone; the check list keeps
    // 0x80 in either locale.
    const TCase cases[] = {
        {"pick list", [this]() -> vcl::TCustomListBox& { return MakeList<TPopupListbox>({"a"}); }, false, 0x88},
        {"pick list, right to left", [this]() -> vcl::TCustomListBox& { return MakeList<TPopupListbox>({"a"}); }, true,
         0x88 | rtl},
        {"check list", [this]() -> vcl::TCustomListBox& { return MakeList<TPopupCheckListbox>({"a"}); }, false, 0x80},
        {"check list, right to left", [this]() -> vcl::TCustomListBox& { return MakeList<TPopupCheckListbox>({"a"}); },
         true, 0x80},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetSysLocaleMiddleEast(c.MiddleEast);
        vcl::TCustomListBox& list = c.Make();
        // The mode is right to left in every case, so the locale alone decides whether the pick
        // list gets the extra style bits.
        list.SetBiDiMode(vcl::bdRightToLeft);
        // The second pass repeats the checks on a recreated window, because styles applied just
        // once to the first handle would be lost there.
        for (const bool recreated : {false, true}) {
            SCOPED_TRACE(recreated ? "recreated" : "first window");
            if (recreated) list.RecreateWnd();
            const HWND h = list.Handle();
            EXPECT_NE(StyleOf(h) & WS_BORDER, 0U);
            // The inherited client edge is replaced, not added to.
            EXPECT_EQ(ExStyleOf(h), c.ExStyle);
            EXPECT_EQ(GetClassLongPtrA(h, GCL_STYLE), static_cast<LONG_PTR>(CS_SAVEBITS));
            // No parent window, while the control's parent stays the editor.
            EXPECT_EQ(GetAncestor(h, GA_PARENT), GetDesktopWindow());
            EXPECT_EQ(list.Parent(), Owner);
        }
    }
    // The last case leaves the setting on, so it is switched back here.
    SetSysLocaleMiddleEast(false);
}

// The list box believes it has the focus, so pressing it leaves the keyboard focus in the editor
// and the form active; every window creation sets that up again.
TEST_F(PopupListboxTest, AClickInTheOpenListLeavesTheFocusInTheEditor)
{
    for (const bool recreated : {false, true}) {
        SCOPED_TRACE(recreated ? "recreated window" : "first window");
        TPopupListbox& list = MakeList<TPopupListbox>({"one", "two", "three"});
        if (recreated) {
            // Forces a first window into being, so that RecreateWnd has one to replace.
            list.HandleNeeded();
            list.RecreateWnd();
        }
        DropDown();
        ASSERT_TRUE(IsShown(list));
        ASSERT_EQ(GetFocus(), Owner->Handle());
        ClickAt(ItemPoint(1));
        EXPECT_EQ(list.ItemIndex(), 1);
        EXPECT_EQ(GetFocus(), Owner->Handle());
        EXPECT_EQ(GetActiveWindow(), Form->Handle());
        EXPECT_EQ(GetCapture(), nullptr);
        // Comparing the whole vector also proves that CloseUp was called exactly once; a second
        // call would add an element.
        EXPECT_EQ(Owner->CloseUps, std::vector<bool>{true});
        EXPECT_FALSE(IsShown(list));
    }
}

// The open list draws itself as focused: the focus rectangle over its selected item.
TEST_F(PopupListboxTest, TheOpenListShowsTheFocusRectangle)
{
    TPopupListbox& list = MakeList<TPopupListbox>({"one", "two", "three"});
    // The rectangle is looked for on the selected item, so one has to be selected before the list
    // is drawn.
    list.SetItemIndex(1);
    DropDown();
    ASSERT_EQ(GetFocus(), Owner->Handle());
    const TRect r = list.ItemRect(1);
    auto pixel = [&list](int X, int Y) {
        const TPoint p = list.ClientToScreen(Point(X, Y));
        return gdi::GetScreenPixel(p.X, p.Y);
    };
    const COLORREF highlight = gdi::GetSysColor(COLOR_HIGHLIGHT);
    // This point is clear of the short text and of the frame at the item's edge, so it shows the
    // plain selection colour. The corner tested next lies on the frame and must differ from it.
    EXPECT_EQ(pixel(r.Right - 3, r.Top + r.Height() / 2), highlight);
    EXPECT_NE(pixel(r.Left, r.Top), highlight);
}

// ---- Mouse release -------------------------------------------------------------------------

TEST_F(PopupListboxTest, AReleaseInsideTheListAcceptsAndOneOutsideCancels)
{
    struct TCase {
        const char* Name;
        std::function<void(PopupListboxTest&)> Run;
        int ItemIndex;
        bool Accept;
    };
    // ItemIndex and Accept are independent: a right click accepts without moving the selection,
    // and a drag off the list cancels but leaves the pressed item selected.
    const TCase cases[] = {
        {"left click on an item", [](PopupListboxTest& T) { ClickAt(T.ItemPoint(2)); }, 2, true},
        {"right click on an item keeps the selection and accepts",
         [](PopupListboxTest& T) { ClickAt(T.ItemPoint(2), mbRight); }, 0, true},
        {"press, drag to another item, release there",
         [](PopupListboxTest& T) {
             // ClickAt presses and releases at one point, so a drag has to be spelled out step by
             // step.
             AdvanceClock(GetDoubleClickTime() + 1);
             MoveTo(T.ItemPoint(0));
             MouseButtonDown(mbLeft);
             Pump();
             MoveTo(T.ItemPoint(3));
             MouseButtonUp(mbLeft);
             Pump();
         },
         3, true},
        {"press, drag off the list to the left, release there",
         [](PopupListboxTest& T) {
             AdvanceClock(GetDoubleClickTime() + 1);
             MoveTo(T.ItemPoint(1));
             MouseButtonDown(mbLeft);
             Pump();
             const TPoint p = T.ItemPoint(1);
             // ItemPoint lies 40 pixels into the item, so going back 60 ends 20 pixels left of its
             // edge.
             MoveTo(Point(p.X - 60, p.Y));
             MouseButtonUp(mbLeft);
             Pump();
         },
         1, false},
        // The release's client x is compared with the window's width: the border makes a
        // release one pixel right of the window still count as inside.
        {"release one pixel right of the window", [](PopupListboxTest& T) { T.DragRightOfTheList(1); }, 1, true},
        {"release two pixels right of the window", [](PopupListboxTest& T) { T.DragRightOfTheList(2); }, 1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPopupListbox& list = MakeList<TPopupListbox>({"one", "two", "three", "four", "five"});
        // Gives the right click a known selection to keep; its case expects item 0.
        list.SetItemIndex(0);
        DropDown();
        c.Run(*this);
        EXPECT_EQ(list.ItemIndex(), c.ItemIndex);
        EXPECT_EQ(Owner->CloseUps, std::vector<bool>{c.Accept});
        EXPECT_EQ(GetFocus(), Owner->Handle());
    }
}

// The editor hands a press held on its button over to the list with a WM_LBUTTONDOWN of its own:
// the list then tracks the drag and the release closes it through the owner.
TEST_F(PopupListboxTest, APressHandedOverByTheEditorIsTrackedByTheList)
{
    for (const bool inside : {true, false}) {
        SCOPED_TRACE(inside ? "released inside" : "released below the list");
        TPopupListbox& list = MakeList<TPopupListbox>({"one", "two", "three", "four"});
        DropDown();
        AdvanceClock(GetDoubleClickTime() + 1);
        // The press starts at the right end of the edit line, outside the list, as a press on the
        // editor's button would.
        MoveTo(Owner->ClientToScreen(Point(Owner->Width() - 4, 4)));
        MouseButtonDown(mbLeft);
        Pump();
        // ItemPoint gives screen coordinates, while WM_LBUTTONDOWN carries client coordinates.
        const TPoint first = list.ScreenToClient(ItemPoint(0));
        SendMessageA(list.Handle(), WM_LBUTTONDOWN, 0, PointToLParam(first));
        // The capture has to pass to the list, or the moves and the release that follow would
        // still go to the edit.
        EXPECT_EQ(GetCapture(), list.Handle());
        MoveTo(ItemPoint(2));
        EXPECT_EQ(list.ItemIndex(), 2);
        if (!inside) {
            TRect r;
            GetWindowRect(list.Handle(), &r);
            // x stays within the item, so it is the bottom edge alone that turns the release into
            // a cancel.
            MoveTo(Point(ItemPoint(2).X, r.Bottom + 10));
        }
        MouseButtonUp(mbLeft);
        Pump();
        EXPECT_EQ(Owner->CloseUps, std::vector<bool>{inside});
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(GetFocus(), Owner->Handle());
    }
}

TEST_F(PopupListboxTest, AListWhoseOwnerIsNoListOwnerClosesNothing)
{
    auto* list = new TPopupListbox(Form.get());
    list->SetParent(Owner);
    list->Items()->Add("one");
    // Shown by hand, because DropDown works on Owner->List and this list was never stored there.
    SetWindowPos(list->Handle(), HWND_TOP, 10, 100, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Owner->SetFocus();
    Pump();
    ClickAt(list->ClientToScreen(Point(10, 5)));
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_TRUE(IsShown(*list));
    EXPECT_TRUE(Owner->CloseUps.empty());
    delete list;
}

// ---- Incremental search --------------------------------------------------------------------

struct TSearchStep {
    DWORD Pause;  // ms the clock moves before the character
    vcl::TChar Key;
};

// The results are compared once, after the last step. Start comes last and has a default, so a row
// can leave it out.
struct TSearchCase {
    const char* Name;
    std::vector<TSearchStep> Steps;
    int ItemIndex;
    const char* SearchText;
    const char* Passed;  // the keys OnKeyPress saw, a consumed one as '.'
    DWORD Start = 5000;  // the tick count the case begins at
};

// The order decides the results: "a" finds "apple" at 1, the first of four candidates, "ab" finds
// "ABLE" at 3 ahead of "abc d", and it takes "abc" to reach 4.
const std::vector<vcl::String> kSearchItems = {"Banana", "apple", "Apricot", "ABLE", "abc d", "Cherry", "été"};

// This is 1024 ms before the tick count wraps to 0: 2000 ms later it reads 976, yet the unsigned
// difference is still 2000.
constexpr DWORD kNearWrap = 0xFFFFFC00U;

// In the row with Enter, 'b' follows '\r' with no pause of its own and still starts a new text, so
// '\r' did not renew the search time. In the row ending in "axb" the text keeps growing after the
// failed 'x', so 'b' cannot find "Banana" and item 1 stays selected.
const TSearchCase kSearchCases[] = {
    {"one character: the first item that begins with it, consumed", {{0, 'a'}}, 1, "a", "."},
    {"a then b quickly, either case", {{0, 'a'}, {10, 'B'}}, 3, "aB", ".."},
    {"a pause of exactly 2000 ms continues", {{0, 'a'}, {2000, 'b'}}, 3, "ab", ".."},
    {"a pause of 2001 ms starts again", {{0, 'a'}, {2001, 'b'}}, 0, "b", ".."},
    {"a pause past 2^31 ms reads negative and continues", {{0, 'a'}, {0x80000001U, 'b'}}, 3, "ab", ".."},
    {"2001 ms across the clock's wrap starts again", {{0, 'a'}, {2001, 'b'}}, 0, "b", "..", kNearWrap},
    {"2000 ms across the clock's wrap continues", {{0, 'a'}, {2000, 'b'}}, 3, "ab", "..", kNearWrap},
    {"Backspace empties the whole text and is passed on", {{0, 'a'}, {0, 'b'}, {0, '\b'}}, 3, "", "..\b"},
    {"after Backspace a new search", {{0, 'a'}, {0, 'b'}, {0, '\b'}, {0, 'c'}}, 5, "c", "..\b."},
    {"Esc empties the text; no match leaves the selection", {{0, 'a'}, {0, '\x1b'}, {0, 'p'}}, 1, "p", ".\x1b."},
    {"a failing search goes on failing", {{0, 'a'}, {0, 'x'}, {0, 'b'}}, 1, "axb", "..."},
    {"a blank is a search character", {{0, 'a'}, {0, 'b'}, {0, 'c'}, {0, ' '}, {0, 'D'}}, 4, "abc D", "....."},
    {"other control characters are no search step", {{0, 'a'}, {3000, '\r'}, {0, 'b'}}, 0, "b", ".\r."},
    {"characters beyond ASCII search as UTF-8, their case ignored", {{0, U'É'}, {0, 't'}}, 6, "Ét", ".."},
};

TEST_F(PopupListboxTest, IncrementalSearch)
{
    for (const TSearchCase& c : kSearchCases) {
        SCOPED_TRACE(c.Name);
        TPopupListbox& list = MakeList<TPopupListbox>(kSearchItems);
        std::string passed;
        // A consumed character reaches the handler as 0, so the list has dealt with it before the
        // event runs. The handler writes to a local of this loop pass, so the list must get no key
        // after it.
        list.OnKeyPress = [&passed](vcl::TObject*, vcl::TChar& Key) { passed += Key == 0 ? "." : text::ToUtf8(Key); };
        DropDown();
        // The unsigned subtraction also works when the clock is already past Start: from 7000 to
        // 5000 it moves forward by 2^32 - 2000 ms, through the wrap.
        AdvanceClock(c.Start - GetTickCount());
        ASSERT_EQ(GetTickCount(), c.Start);
        DWORD lastSearch = 0;
        for (const TSearchStep& s : c.Steps) {
            AdvanceClock(s.Pause);
            Type(s.Key);
            // Keys below the blank, such as Backspace, Esc and Enter, must leave SearchTime alone.
            if (s.Key >= ' ') lastSearch = GetTickCount();
        }
        EXPECT_EQ(list.ItemIndex(), c.ItemIndex);
        EXPECT_EQ(list.SearchText(), c.SearchText);
        EXPECT_EQ(list.SearchTime(), lastSearch);
        EXPECT_EQ(passed, c.Passed);
        EXPECT_EQ(GetFocus(), Owner->Handle());
    }
}

// Further characters are consumed and search again with the 32 the text holds; the limit counts
// characters, whatever bytes each takes.
TEST_F(PopupListboxTest, TheSearchTextStopsAt32Characters)
{
    for (const vcl::TChar ch : {U'q', U'ж', U'日', U'😀'}) {
        const std::string one = text::ToUtf8(ch);
        SCOPED_TRACE(one);
        vcl::String full;
        for (int i = 0; i < 32; ++i) full += one;
        // Item 1 holds 33 equal characters and item 2 has an 'r' in the 33rd place. If the 'r'
        // typed later were added to the text, item 2 would be found.
        TPopupListbox& list = MakeList<TPopupListbox>({"other", full + one, full + "r"});
        DropDown();
        for (int i = 0; i < 32; ++i) Type(ch);
        ASSERT_EQ(list.ItemIndex(), 1);
        // Moves the selection away, so that its return to item 1 proves that the dropped 'r' still
        // ran a search.
        list.SetItemIndex(0);
        std::string passed;
        list.OnKeyPress = [&passed](vcl::TObject*, vcl::TChar& Key) { passed += Key == 0 ? "." : text::ToUtf8(Key); };
        Type('r');
        EXPECT_EQ(list.SearchText(), full);
        EXPECT_EQ(list.ItemIndex(), 1);
        EXPECT_EQ(passed, ".");
    }
}

// The search folds case as Unicode does in every script: final sigma as sigma, ß as ss; texts
// without case match as they are, and a character beyond U+FFFF takes part whole.
TEST_F(PopupListboxTest, IncrementalSearchInEveryScript)
{
    const std::vector<vcl::String> items = {"Ελληνικά", "ΚΌΣΜΟΣ", "Русский", "руль",    "Größe",
                                            "Grund",    "日本語", "日曜日",  "😀 smile", "😁 grin"};
    struct TCase {
        const char* Name;
        // One element per code point, so an emoji is a single character to Type.
        std::u32string Typed;
        int ItemIndex;
        const char* SearchText;
    };
    // Some rows stop at a telling point: "РУ" would still fit item 2, and the "л" moves on to item
    // 3; "grös" ends half-way through the "ss" that ß folds to and still matches "Größe". "日"
    // takes the first of two candidates, and "曜" picks the second.
    const TCase cases[] = {
        {"Greek, lower case typed", U"ελλ", 0, "ελλ"},
        {"Greek final sigma matches capital sigma", U"κόσμος", 1, "κόσμος"},
        {"Cyrillic, capitals typed", U"РУС", 2, "РУС"},
        {"Cyrillic, a later letter decides", U"рул", 3, "рул"},
        {"German sharp s matches SS", U"GRÖSS", 4, "GRÖSS"},
        {"German, a plain s after the umlaut", U"grös", 4, "grös"},
        {"German, no umlaut", U"gru", 5, "gru"},
        {"Japanese, the second character decides", U"日曜", 7, "日曜"},
        {"Japanese, one character", U"日", 6, "日"},
        {"an emoji beyond U+FFFF", U"😁", 9, "😁"},
        {"no match leaves the selection", U"ελλx", 0, "ελλx"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPopupListbox& list = MakeList<TPopupListbox>(items);
        DropDown();
        for (const char32_t ch : c.Typed) Type(ch);
        EXPECT_EQ(list.ItemIndex(), c.ItemIndex);
        EXPECT_EQ(list.SearchText(), c.SearchText);
    }
}

}  // namespace
}  // namespace vantrel::testing
