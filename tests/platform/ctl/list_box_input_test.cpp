// The list box under the mouse and the keyboard: selection by press and drag with the capture
// and scrolling, keys and typed characters, notifications, and the list box's own idea of
// having the focus.

#include "list_box_fixture.h"
#include <vantrel/platform/gdi/sys_colors.h>

namespace vantrel::ctl::test {
namespace {

using namespace win;

using ListBoxInput = TListBoxTest;

TEST_F(ListBoxInput, PressSelectsAndCapturesDragScrollsReleaseEnds)
{
    HWND lb = MakeList(WS_VSCROLL | LBS_NOTIFY, 100, 100, Numbered(20));
    const int h = static_cast<int>(Send(lb, LB_GETITEMHEIGHT));
    RECT client;
    GetClientRect(lb, &client);
    const int rows = client.Bottom / h;

    Press(ItemPoint(lb, 1));
    EXPECT_EQ(GetCapture(), lb);
    EXPECT_EQ(GetFocus(), lb);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 1);
    MoveTo(ItemPoint(lb, 3));
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 3);

    // Below the list every move scrolls a row and selects the last row on view.
    POINT below = ItemPoint(lb, 0);
    below.Y = ClientOriginOnScreen(lb).Y + client.Bottom + 4;
    MoveTo(below);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 1);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), rows);
    MoveTo({below.X + 1, below.Y});
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 2);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), rows + 1);
    // Above it, back the other way.
    const POINT above{below.X, ClientOriginOnScreen(lb).Y - 3};
    MoveTo(above);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 1);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 1);

    Release();
    EXPECT_EQ(GetCapture(), nullptr);
    MoveTo(ItemPoint(lb, 4));
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 1);  // no longer dragging
    // One report for the press and one for each change while dragging.
    EXPECT_EQ(SelectionCodes(),
              (std::vector<UINT>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));
}

TEST_F(ListBoxInput, NotifiesSelectionAndDoubleClickOnlyWithLbsNotify)
{
    for (const DWORD style : {DWORD{LBS_NOTIFY}, DWORD{0}}) {
        TOwnerLog::Get().Commands.clear();
        HWND lb = MakeList(style, 100, 100, Numbered(5));
        Click(ItemPoint(lb, 2));
        Send(lb, LB_SETCURSEL, 4);  // a program's own change is not reported
        AdvanceClock(1000);
        Click(ItemPoint(lb, 1));
        Click(ItemPoint(lb, 1));  // the second press is a double-click
        const std::vector<UINT> expected =
            style ? std::vector<UINT>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK} : std::vector<UINT>{};
        EXPECT_EQ(SelectionCodes(), expected) << style;
        for (const TNotification& n : TOwnerLog::Get().Commands) EXPECT_EQ(n.Id, kListId);
        EXPECT_EQ(Send(lb, LB_GETCURSEL), 1);
        DestroyWindow(lb);
        AdvanceClock(1000);
    }
}

TEST_F(ListBoxInput, KeysMoveTheSelection)
{
    HWND lb =
        MakeList(WS_VSCROLL | LBS_NOTIFY, 100, 100,
                 {"apple", "banana", "cherry", "avocado", "blueberry", "apricot", "date", "fig", "grape", "kiwi"});
    const int h = static_cast<int>(Send(lb, LB_GETITEMHEIGHT));
    RECT client;
    GetClientRect(lb, &client);
    const int rows = client.Bottom / h;
    ASSERT_LT(rows, 9);
    SetFocus(lb);
    Pump();
    struct TCase {
        const char* Name;
        WORD Key;  // 0: type Char instead
        char Char;
        int Before;  // LB_SETCURSEL first (-1: no selection)
        int After;
    };
    const TCase cases[] = {
        {"down without selection", VK_DOWN, 0, -1, 0},
        {"right without selection", VK_RIGHT, 0, -1, 0},
        {"down", VK_DOWN, 0, 0, 1},
        {"up", VK_UP, 0, 3, 2},
        {"up at the first", VK_UP, 0, 0, 0},
        {"down at the last", VK_DOWN, 0, 9, 9},
        {"right", VK_RIGHT, 0, 4, 5},
        {"left", VK_LEFT, 0, 4, 3},
        {"end", VK_END, 0, 2, 9},
        {"home", VK_HOME, 0, 7, 0},
        {"page down", VK_NEXT, 0, 1, 1 + rows - 1},
        {"page up", VK_PRIOR, 0, 8, 8 - (rows - 1)},
        {"page down near the end", VK_NEXT, 0, 8, 9},
        {"character after the selection", 0, 'a', 0, 3},
        {"character wraps", 0, 'a', 5, 0},
        {"upper-case character", 0, 'B', 1, 4},
        {"character without match", 0, 'z', 2, 2},
    };
    for (const TCase& c : cases) {
        Send(lb, LB_SETCURSEL, static_cast<WPARAM>(c.Before));
        TOwnerLog::Get().Commands.clear();
        if (c.Key)
            KeyPress(c.Key);
        else
            TypeText(std::string(1, c.Char));
        Pump();
        EXPECT_EQ(Send(lb, LB_GETCURSEL), c.After) << c.Name;
        const int top = static_cast<int>(Send(lb, LB_GETTOPINDEX));
        EXPECT_TRUE(c.After >= top && c.After < top + rows) << c.Name << ": the selection is in view";
        const std::vector<UINT> reported = c.After != c.Before ? std::vector<UINT>{LBN_SELCHANGE} : std::vector<UINT>{};
        EXPECT_EQ(SelectionCodes(), reported) << c.Name;
    }
    EXPECT_EQ(Send(lb, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

// A typed character of any script, as the keyboard's packet key brings it, selects the next item
// that begins with it, case folded as Unicode folds it.
TEST_F(ListBoxInput, TypedCharactersOfEveryScriptSelectByFoldedCase)
{
    HWND lb =
        MakeList(LBS_NOTIFY, 100, 100, {"Ελληνικά", "Σοφία", "Русский", "émile", "SSt", "日本語", "😀 smile", "Émigré"});
    SetFocus(lb);
    Pump();
    struct TCase {
        const char* Name;
        const char* Typed;
        int Before;
        int After;
    };
    const TCase cases[] = {
        {"Greek lower case", "ε", 2, 0},
        {"final sigma finds capital sigma", "ς", 0, 1},
        {"Cyrillic lower case", "р", 0, 2},
        {"capital e acute, the next item after the selection", "É", 3, 7},
        {"e acute wraps round", "é", 7, 3},
        {"sharp s finds SS", "ß", 0, 4},
        {"Japanese", "日", 0, 5},
        {"an emoji beyond U+FFFF", "😀", 0, 6},
        {"no match keeps the selection", "ж", 4, 4},
    };
    for (const TCase& c : cases) {
        Send(lb, LB_SETCURSEL, static_cast<WPARAM>(c.Before));
        TypeText(c.Typed);
        Pump();
        EXPECT_EQ(Send(lb, LB_GETCURSEL), c.After) << c.Name;
    }
}

// Pixels along the top edge of a row that are not the highlight colour: the focus rectangle's dots.
bool FocusDotsOnRow(HWND lb, int index)
{
    RECT r;
    SendMessageA(lb, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    for (LONG x = r.Left; x < r.Right; ++x)
        if (ClientPixel(lb, x, r.Top) != gdi::GetSysColor(COLOR_HIGHLIGHT)) return true;
    return false;
}

TEST_F(ListBoxInput, AListToldItHasTheFocusLeavesTheRealFocusOnAClick)
{
    WNDCLASSA listClass;
    ASSERT_TRUE(GetClassInfoA(nullptr, kListBoxClass, &listClass));
    for (const bool told : {true, false}) {
        HWND other = CreateWindowExA(0, "ListBoxTestOwner", "", WS_CHILD | WS_VISIBLE, 200, 10, 50, 20, FForm, nullptr,
                                     nullptr, nullptr);
        HWND lb = MakeList(0, 100, 100, Numbered(5));
        SetActiveWindow(FForm);
        SetFocus(other);
        if (told) CallWindowProcA(listClass.lpfnWndProc, lb, WM_SETFOCUS, 0, 0);
        Pump();
        Click(ItemPoint(lb, 2));
        EXPECT_EQ(GetFocus(), told ? other : lb) << told;
        EXPECT_EQ(Send(lb, LB_GETCURSEL), 2) << told;
        EXPECT_EQ(GetCapture(), nullptr) << told;
        // Either way the list box draws itself focused: the focus rectangle on the selected row.
        EXPECT_TRUE(FocusDotsOnRow(lb, 2)) << told;
        // Until the focus it believes in is taken away.
        SendMessageA(lb, WM_KILLFOCUS, 0, 0);
        Pump();
        EXPECT_FALSE(FocusDotsOnRow(lb, 2)) << told;
        DestroyWindow(lb);
        DestroyWindow(other);
    }
}

}  // namespace
}  // namespace vantrel::ctl::test
