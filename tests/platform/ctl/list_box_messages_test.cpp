// The list box driven by its messages: items, selection, the string searches with their start
// indexes, item geometry and the height that snaps to whole items.

#include "list_box_fixture.h"

namespace vantrel::ctl::test {
namespace {

using namespace win;

using ListBoxMessages = TListBoxTest;

struct TSearchCase {
    UINT Msg;
    WPARAM Start;
    const char* Text;
    LRESULT Found;
    LRESULT SelectionAfter;  // LB_GETCURSEL afterwards (the list starts with item 1 selected)
};

TEST_F(ListBoxMessages, SearchesBeginAfterTheStartItemWrapAndIgnoreCase)
{
    HWND lb = MakeList(LBS_NOINTEGRALHEIGHT, 120, 100, {"Alpha", "beta", "Alpine", "Gamma", "alps"});
    const WPARAM none = static_cast<WPARAM>(-1);
    const TSearchCase cases[] = {
        {LB_FINDSTRING, none, "al", 0, 1},
        {LB_FINDSTRING, 0, "al", 2, 1},
        {LB_FINDSTRING, 2, "AL", 4, 1},
        {LB_FINDSTRING, 4, "al", 0, 1},      // the last item: wraps to the first
        {LB_FINDSTRING, 65535, "al", 0, 1},  // beyond the last item: the whole list from the first
        {LB_FINDSTRING, 1, "BETA", 1, 1},    // comes round to the start item itself
        {LB_FINDSTRING, none, "", 0, 1},     // an empty prefix matches every item
        {LB_FINDSTRING, none, "alphabet", LB_ERR, 1},
        {LB_FINDSTRINGEXACT, none, "ALPS", 4, 1},
        {LB_FINDSTRINGEXACT, none, "alp", LB_ERR, 1},
        {LB_FINDSTRINGEXACT, 0, "alpha", 0, 1},
        {LB_SELECTSTRING, 0, "g", 3, 3},
        {LB_SELECTSTRING, 4, "a", 0, 0},
        {LB_SELECTSTRING, 65535, "alps", 4, 4},
        {LB_SELECTSTRING, static_cast<WPARAM>(-1), "Alpi", 2, 2},
        {LB_SELECTSTRING, 0, "delta", LB_ERR, 1},  // no match keeps the selection
    };
    for (const TSearchCase& c : cases) {
        Send(lb, LB_SETCURSEL, 1);
        EXPECT_EQ(Send(lb, c.Msg, c.Start, c.Text), c.Found) << c.Msg << " from " << c.Start << " for " << c.Text;
        EXPECT_EQ(Send(lb, LB_GETCURSEL), c.SelectionAfter) << c.Msg << " from " << c.Start << " for " << c.Text;
    }
    EXPECT_EQ(Send(MakeList(0, 50, 50), LB_FINDSTRING, none, "a"), LB_ERR);  // an empty list
}

TEST_F(ListBoxMessages, ItemsKeepTheSelectionOnTheSameItem)
{
    HWND lb = MakeList(LBS_NOINTEGRALHEIGHT, 120, 100);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(lb, LB_ADDSTRING, 0, "one"), 0);
    EXPECT_EQ(Send(lb, LB_ADDSTRING, 0, "three"), 1);
    EXPECT_EQ(Send(lb, LB_INSERTSTRING, 1, "two"), 1);
    EXPECT_EQ(Send(lb, LB_INSERTSTRING, static_cast<WPARAM>(-1), "four"), 3);
    EXPECT_EQ(Send(lb, LB_INSERTSTRING, 9, "far"), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETCOUNT), 4);
    EXPECT_EQ(Text(lb, 2), "three");
    EXPECT_EQ(Send(lb, LB_GETTEXTLEN, 4), LB_ERR);

    EXPECT_EQ(Send(lb, LB_SETCURSEL, 2), 2);
    Send(lb, LB_INSERTSTRING, 0, "zero");  // the selected "three" moves down
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 3);
    EXPECT_EQ(Send(lb, LB_GETCARETINDEX), 3);
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 0), 4);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 2), 3);  // deleting the selected item leaves none
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(lb, LB_DELETESTRING, 3), LB_ERR);

    // A caret move is refused while an item is selected, allowed without a selection.
    EXPECT_EQ(Send(lb, LB_SETCARETINDEX, 1), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_GETCARETINDEX), 1);
    Send(lb, LB_SETCURSEL, 0);
    EXPECT_EQ(Send(lb, LB_SETCARETINDEX, 2), LB_ERR);
    EXPECT_EQ(Send(lb, LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);  // clears and answers LB_ERR
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);

    EXPECT_EQ(Send(lb, LB_SETITEMDATA, 1, 0x1234), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_GETITEMDATA, 1), 0x1234);
    Send(lb, LB_RESETCONTENT);
    EXPECT_EQ(Send(lb, LB_GETCOUNT), 0);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
}

TEST_F(ListBoxMessages, SortedListsPlaceNewItemsInOrder)
{
    HWND lb = MakeList(LBS_SORT | LBS_NOINTEGRALHEIGHT, 120, 100, {"pear", "Apple", "fig", "banana"});
    EXPECT_EQ(Text(lb, 0), "Apple");
    EXPECT_EQ(Text(lb, 1), "banana");
    EXPECT_EQ(Text(lb, 2), "fig");
    EXPECT_EQ(Text(lb, 3), "pear");
    EXPECT_EQ(Send(lb, LB_INSERTSTRING, 0, "zucchini"), 0);  // an explicit index is not sorted
}

TEST_F(ListBoxMessages, HeightSnapsToWholeItemsUnlessAskedNotTo)
{
    HWND probe = MakeList(0, 100, 100);
    const int h = static_cast<int>(Send(probe, LB_GETITEMHEIGHT));
    ASSERT_GT(h, 4);
    DestroyWindow(probe);
    struct TCase {
        DWORD Style;
        int AskedClient;  // client height asked for, in items plus pixels
        int ClientAfter;  // after creation
        int ResizedTo;    // client height asked by a later MoveWindow
        int ClientResized;
    };
    const TCase cases[] = {
        {0, 3 * h + h / 2, 3 * h, 5 * h + 1, 5 * h},
        {WS_BORDER, 4 * h + 2, 4 * h, 2 * h - 1, h},
        {0, 6 * h, 6 * h, 6 * h, 6 * h},
        {LBS_NOINTEGRALHEIGHT, 3 * h + h / 2, 3 * h + h / 2, 5 * h + 1, 5 * h + 1},
    };
    for (const TCase& c : cases) {
        const int frame = (c.Style & WS_BORDER) ? 2 : 0;
        HWND lb = MakeList(c.Style, 100, c.AskedClient + frame, Numbered(20));
        RECT client;
        GetClientRect(lb, &client);
        EXPECT_EQ(client.Bottom, c.ClientAfter) << c.Style << " " << c.AskedClient;
        MoveWindow(lb, 10, 10, 100, c.ResizedTo + frame, TRUE);
        GetClientRect(lb, &client);
        EXPECT_EQ(client.Bottom, c.ClientResized) << c.Style << " " << c.ResizedTo;
        DestroyWindow(lb);
    }
}

TEST_F(ListBoxMessages, ItemGeometryFollowsTheTopIndex)
{
    HWND lb = MakeList(WS_VSCROLL, 100, 100, Numbered(30));
    const int h = static_cast<int>(Send(lb, LB_GETITEMHEIGHT));
    RECT client;
    GetClientRect(lb, &client);
    const int rows = client.Bottom / h;
    EXPECT_LT(client.Right, 100);  // the scroll bar took its width: 30 items do not fit

    EXPECT_EQ(Send(lb, LB_SETTOPINDEX, 4), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 4);
    RECT r;
    EXPECT_EQ(Send(lb, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&r)), LB_OKAY);
    EXPECT_EQ(r, (RECT{0, 2 * h, client.Right, 3 * h}));
    EXPECT_EQ(Send(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(3, static_cast<WORD>(2 * h + 1))), MAKELONG(6, 0));
    EXPECT_EQ(Send(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(3, static_cast<WORD>(client.Bottom + 3))) >> 16, 1);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(lb, SB_VERT, &info);
    EXPECT_EQ(info.nPos, 4);
    EXPECT_EQ(info.nPage, static_cast<UINT>(rows));

    Send(lb, LB_SETTOPINDEX, 29);  // no further than the last page
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 30 - rows);
    Send(lb, LB_SETCURSEL, 2);  // selecting scrolls the item into view
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 2);
    Send(lb, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 3);

    EXPECT_EQ(Send(lb, LB_SETITEMHEIGHT, 0, MAKELPARAM(300, 0)), LB_ERR);
    EXPECT_EQ(Send(lb, LB_SETITEMHEIGHT, 0, MAKELPARAM(20, 0)), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_GETITEMHEIGHT), 20);

    // Few enough items to fit take the scroll bar away again.
    while (Send(lb, LB_GETCOUNT) > 2) Send(lb, LB_DELETESTRING, 0);
    GetClientRect(lb, &client);
    EXPECT_EQ(client.Right, 100);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 0);
}

}  // namespace
}  // namespace vantrel::ctl::test
