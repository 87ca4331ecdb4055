/*
 * Tests the list box's items, selection, events, item heights and owner drawing. Many checks run
 * from tables, with a new form for each case so that nothing carries over. The item tests make the
 * same calls with and without a window, because the list must behave alike whether the control or
 * its window holds it. Tests that need geometry, input or pixels show the form first and pump
 * messages before they look at the result. Where both sides matter, the control's answer is
 * compared with what the window itself reports.
 */
#include "list_box_fixture.h"

#include <functional>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/vcl/graphics/canvas.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

// ---- Items ------------------------------------------------------------------------------------

struct TItemsCase {
    // One scenario: Run works on an empty list box, and the remaining fields give the state
    // expected afterwards.
    const char* Name;
    std::function<void(TCustomListBox&, TObject& Marker)> Run;
    std::vector<String> Texts;
    int ItemIndex;
    int MarkerAt;  // the item holding the marker object, -1 for none
};

const TItemsCase kItemsCases[] = {
    {"a text ends at its first NUL, added or replaced",
     [](TCustomListBox& L, TObject&) {
         // The explicit length keeps the NUL inside the std::string; a plain literal would already
         // end there. "ab\0cd" is stored as "ab", and "\0w" as an empty item.
         L.Items()->Add(std::string("ab\0cd", 5));
         L.Items()->Add("x");
         L.Items()->Put(1, std::string("y\0z", 3));
         L.Items()->Insert(0, std::string("\0w", 2));
     },
     {"", "ab", "y"},
     -1,
     -1},
    {"add, insert, delete",
     [](TCustomListBox& L, TObject&) {
         // The list goes a,b,c to a,x,b,c and then, without its first item, to x,b,c.
         L.Items()->Add("a");
         L.Items()->Add("b");
         L.Items()->Add("c");
         L.Items()->Insert(1, "x");
         L.Items()->Delete(0);
     },
     {"x", "b", "c"},
     -1,
     -1},
    {"the selection follows inserts and deletes",
     [](TCustomListBox& L, TObject&) {
         // Selected index 1 moves to 2 when z goes in ahead of it and back to 1 when z is deleted.
         // Deleting index 2, behind the selection, leaves it alone.
         L.Items()->SetCommaText("a,b,c");
         L.SetItemIndex(1);
         L.Items()->Insert(0, "z");
         L.Items()->Delete(0);
         L.Items()->Delete(2);
     },
     {"a", "b"},
     1,
     -1},
    {"deleting the selected item clears the selection",
     [](TCustomListBox& L, TObject&) {
         L.Items()->SetCommaText("a,b,c");
         L.SetItemIndex(1);
         L.Items()->Delete(1);
     },
     {"a", "c"},
     -1,
     -1},
    {"a new text keeps the item's object and selection",
     [](TCustomListBox& L, TObject& M) {
         // Only the text at index 1 may change: the marker and the selection both have to be there
         // still after Put.
         L.Items()->SetCommaText("a,b,c");
         L.Items()->PutObject(1, &M);
         L.SetItemIndex(1);
         L.Items()->Put(1, "B");
     },
     {"a", "B", "c"},
     1,
     1},
    {"objects move with their items",
     [](TCustomListBox& L, TObject& M) {
         // The marker starts at index 0 with "a" and moves to 1 when "first" goes in before it;
         // adding "last" behind it changes nothing.
         L.Items()->AddObject("a", &M);
         L.Items()->Insert(0, "first");
         L.Items()->Add("last");
     },
     {"first", "a", "last"},
     -1,
     1},
    {"sorted: Add sorts without regard to case, Insert puts where told",
     [](TCustomListBox& L, TObject&) {
         // The adds give c, then a,c, then a,B,c, then a,B,b,c: b compares equal to B and goes
         // after it. Insert then puts zz at 0 although that breaks the sort order.
         L.SetSorted(true);
         for (const char* s : {"c", "a", "B", "b"}) L.Items()->Add(s);
         L.Items()->Insert(0, "zz");
     },
     {"zz", "a", "B", "b", "c"},
     -1,
     -1},
    {"sorting keeps the selected item selected",
     [](TCustomListBox& L, TObject& M) {
         // The marker and the selection start on c at index 0, and both must be at index 2 once
         // sorting has moved c to the end.
         L.Items()->SetCommaText("c,a,b");
         L.Items()->PutObject(0, &M);
         L.SetItemIndex(0);
         L.SetSorted(true);
     },
     {"a", "b", "c"},
     2,
     2},
    {"clear empties the list and the selection",
     [](TCustomListBox& L, TObject&) {
         L.Items()->SetCommaText("a,b");
         L.SetItemIndex(0);
         L.Clear();
     },
     {},
     -1,
     -1},
    {"an index outside the list selects nothing",
     [](TCustomListBox& L, TObject&) {
         // A bad index does not clear the selection: after 2 and -5 are refused, the index is
         // still the 1 set before them.
         L.Items()->SetCommaText("a,b");
         L.SetItemIndex(1);
         L.SetItemIndex(2);
         L.SetItemIndex(-5);
     },
     {"a", "b"},
     1,
     -1},
};

// The same calls give the same list whether the window exists (and holds the items) or not.
TEST_F(ListBoxTest, ItemsBehaveTheSameWithAndWithoutTheWindow)
{
    for (const TItemsCase& c : kItemsCases) {
        for (const bool windowed : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (windowed ? " (window)" : " (no window)"));
            TObject marker;
            NewForm();
            auto* box = Make();
            if (windowed) Show();
            // Guards the two variants: without Show the box must have no window yet, or both runs
            // would test the same path.
            ASSERT_EQ(box->HandleAllocated(), windowed);
            c.Run(*box, marker);
            EXPECT_EQ(Texts(*box), c.Texts);
            EXPECT_EQ(box->ItemIndex(), c.ItemIndex);
            // Goes over all items, so a marker left behind at an old index fails as well as a
            // missing one.
            for (int i = 0; i < box->Count(); ++i)
                EXPECT_EQ(box->Items()->Objects(i), i == c.MarkerAt ? &marker : nullptr) << i;
            if (windowed) {
                EXPECT_EQ(WindowTexts(*box), c.Texts);
            }
            // Neither the calls nor the checks may have created a window, or the windowless run
            // would not have been one.
            EXPECT_EQ(box->HandleAllocated(), windowed);
        }
    }
}

TEST_F(ListBoxTest, BadIndexesRaiseAndChangeNothing)
{
    // With two items, 2 is the first index that cannot be read. Insert is tried with 3, because 2
    // is the place just after the last item.
    for (const bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "window" : "no window");
        NewForm();
        auto* box = Make({"a", "b"});
        if (windowed) Show();
        EXPECT_THROW(box->Items()->Strings(2), EStringListError);
        EXPECT_THROW(box->Items()->Delete(-1), EStringListError);
        EXPECT_THROW(box->Items()->Insert(3, "x"), EStringListError);
        EXPECT_THROW(box->Items()->PutObject(5, nullptr), EStringListError);
        EXPECT_EQ(Texts(*box), (std::vector<String>{"a", "b"}));
    }
}

// What the window held comes back in the next one, however the window went.
TEST_F(ListBoxTest, ItemsSelectionAndScrollingSurviveANewWindow)
{
    const std::pair<const char*, std::function<void(TCustomListBox&)>> ways[] = {
        {"RecreateWnd", [](TCustomListBox& L) { L.RecreateWnd(); }},
        {"a style that takes a new window", [](TCustomListBox& L) { L.SetIntegralHeight(!L.IntegralHeight()); }},
        {"destroyed, then needed again",
         [](TCustomListBox& L) {
             // The items have to outlive the window here: between these two calls there is none to
             // hold them.
             L.DestroyHandle();
             EXPECT_FALSE(L.HandleAllocated());
             L.HandleNeeded();
         }},
    };
    for (const auto& [name, renew] : ways) {
        SCOPED_TRACE(name);
        TObject marker;
        NewForm();
        auto* box = Make();
        // Thirty items are far more than the box can show, so there is room to scroll to a top
        // index of 5.
        for (int i = 0; i < 30; ++i) box->Items()->Add("Item " + IntToStr(i));
        box->Items()->PutObject(7, &marker);
        // Selection and top index are set before the window exists, so the first window has to
        // take them over too.
        box->SetItemIndex(7);
        box->SetTopIndex(5);
        Show();
        ASSERT_TRUE(box->HandleAllocated());
        EXPECT_EQ(box->TopIndex(), 5);
        const std::vector<String> before = Texts(*box);
        ASSERT_EQ(WindowTexts(*box), before);

        // The old handle is kept to prove that a new window was really made; otherwise the checks
        // below would pass without testing anything.
        const HWND old = box->Handle();
        renew(*box);
        Pump();
        ASSERT_TRUE(box->HandleAllocated());
        EXPECT_NE(box->Handle(), old);
        EXPECT_FALSE(IsWindow(old));
        EXPECT_EQ(WindowTexts(*box), before);
        EXPECT_EQ(box->Items()->Objects(7), &marker);
        EXPECT_EQ(box->ItemIndex(), 7);
        EXPECT_EQ(box->TopIndex(), 5);
    }
}

// ---- Selection and events -----------------------------------------------------------------------

TEST_F(ListBoxTest, UserSelectionFiresOnClickAndCodeDoesNot)
{
    auto* box = Make({"zero", "one", "two", "three", "four"});
    std::vector<String> log;
    box->OnClick = [&](TObject*) { log.push_back("click " + IntToStr(box->ItemIndex())); };
    box->OnDblClick = [&](TObject*) { log.push_back("dblclick " + IntToStr(box->ItemIndex())); };
    box->OnMouseUp = [&](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        log.push_back("up " + IntToStr(Button) + " " + IntToStr(X) + "," + IntToStr(Y));
    };
    box->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { log.push_back("key " + IntToStr(Key)); };
    Show();

    const TPoint two = ItemPoint(*box, 2);
    ClickAt(two);
    // OnMouseUp reports client coordinates, while ItemPoint gives screen ones, so the point is
    // converted before the comparison.
    const TPoint local = box->ScreenToClient(two);
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_TRUE(box->Focused());
    // The order matters: the selection is reported on the press, before the button comes up. The 0
    // is mbLeft.
    EXPECT_EQ(log, (std::vector<String>{"click 2", "up 0 " + IntToStr(local.X) + "," + IntToStr(local.Y)}));

    // A press on the selected item reports it again; the arrow keys move and report.
    log.clear();
    ClickAt(two);
    Press(VK_DOWN);
    EXPECT_EQ(box->ItemIndex(), 3);
    EXPECT_EQ(log[0], "click 2");
    // The second click logged two entries, "click 2" and the button going up. Skipping them leaves
    // the arrow key, whose OnKeyDown comes before the click it causes.
    EXPECT_EQ(std::vector<String>(log.begin() + 2, log.end()),
              (std::vector<String>{"key " + IntToStr(VK_DOWN), "click 3"}));

    // Selecting in code fires nothing.
    log.clear();
    box->SetItemIndex(0);
    EXPECT_EQ(box->ItemIndex(), 0);
    EXPECT_TRUE(log.empty());

    DoubleClickAt(ItemPoint(*box, 1));
    EXPECT_EQ(box->ItemIndex(), 1);
    // Counts entries instead of comparing the whole log, which also holds the button-up events. A
    // double click is two presses on item 1, so OnClick runs twice and OnDblClick once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "dblclick 1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "click 1"), 2);
}

// The window's parent hands its notifications and owner-draw requests back, whichever control
// that parent is.
TEST_F(ListBoxTest, NotificationsComeBackThroughAnyParent)
{
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "inside a control on the form" : "on the form");
        NewForm();
        TWinControl* parent = FForm.get();
        if (nested) {
            auto* holder = new TProbe(FForm.get(), nullptr, "Holder");
            holder->SetParent(FForm.get());
            holder->SetBounds(20, 20, 200, 150);
            holder->SetControlStyle(holder->ControlStyle() | TControlStyle{csAcceptsControls});
            parent = holder;
        }
        // The form owns the box in both runs; only the parent differs, and it is the parent's
        // window that receives the notifications.
        auto* box = new TListBox(FForm.get());
        box->SetParent(parent);
        box->SetBounds(5, 5, 120, 100);
        box->Items()->SetCommaText("a,b,c");
        box->SetStyle(lbOwnerDrawFixed);
        box->SetItemHeight(22);
        int clicks = 0, drawn = 0;
        box->OnClick = [&](TObject*) { ++clicks; };
        box->OnDrawItem = [&](TWinControl*, int, TRect, TOwnerDrawState) { ++drawn; };
        Show();
        EXPECT_EQ(box->ItemRect(1).Height(), 22);
        // Three rows of 22 pixels fit into the box, and showing it must request each of them
        // exactly once.
        EXPECT_EQ(drawn, 3);
        ClickAt(ItemPoint(*box, 2));
        EXPECT_EQ(box->ItemIndex(), 2);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(ListBoxTest, KeyDownThatTakesTheKeyKeepsTheSelection)
{
    auto* box = Make({"a", "b", "c"});
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->OnKeyDown = [](TObject*, WORD& Key, TShiftState) {
        // Setting Key to 0 consumes the key, so the list box neither moves the selection nor
        // reports a click.
        if (Key == VK_DOWN) Key = 0;
    };
    Show();
    ClickAt(ItemPoint(*box, 0));
    ASSERT_EQ(clicks, 1);
    Press(VK_DOWN);
    EXPECT_EQ(box->ItemIndex(), 0);
    Press(VK_END);
    EXPECT_EQ(box->ItemIndex(), 2);
    // One click came from the mouse and one from End; the swallowed arrow key added none.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ListBoxTest, ItemAtPosAndItemRect)
{
    auto* box = Make({"a", "b", "c"});
    box->SetStyle(lbOwnerDrawFixed);
    box->SetItemHeight(20);
    // Without a border the client area is the full 120 x 100, so the expected rectangles can be
    // plain numbers.
    box->SetBorderStyle(bsNone);
    Show();
    EXPECT_EQ(box->ItemRect(0), Rect(0, 0, 120, 20));
    EXPECT_EQ(box->ItemRect(2), Rect(0, 40, 120, 60));
    EXPECT_EQ(box->ItemRect(3), Rect(0, 60, 120, 80));  // the row after the last
    // Only the index equal to the count gets a rectangle past the items; anything beyond that
    // gives an empty one.
    EXPECT_EQ(box->ItemRect(4), TRect{});

    // Existing is the result when only real items count, with -1 for a miss; Any is the result
    // otherwise, with the item count, 3, for a miss. The points lie on either side of an edge: y
    // 59 is the last line of item 2 and y 60 the first below it.
    const struct {
        TPoint Pos;
        int Existing;
        int Any;
    } cases[] = {
        {Point(5, 0), 0, 0},     {Point(119, 19), 0, 0}, {Point(5, 20), 1, 1},
        {Point(5, 59), 2, 2},    {Point(5, 60), -1, 3},  {Point(5, 99), -1, 3},
        {Point(120, 10), -1, 3}, {Point(-1, 10), -1, 3}, {Point(5, -1), -1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(IntToStr(c.Pos.X) + "," + IntToStr(c.Pos.Y));
        EXPECT_EQ(box->ItemAtPos(c.Pos, true), c.Existing);
        EXPECT_EQ(box->ItemAtPos(c.Pos, false), c.Any);
    }
    // Scrolled, the rows move with the top item.
    box->Items()->SetCommaText("0,1,2,3,4,5,6,7,8,9");
    box->SetTopIndex(4);
    EXPECT_EQ(box->TopIndex(), 4);
    // With item 4 on top and rows of 20, y 25 falls in the second visible row, which is item 5.
    EXPECT_EQ(box->ItemAtPos(Point(5, 25), true), 5);
    // Ten rows of 20 no longer fit into 100, so the width is taken from the client area, which a
    // scroll bar can narrow.
    EXPECT_EQ(box->ItemRect(4), Rect(0, 0, box->ClientWidth(), 20));
}

// ---- Item height --------------------------------------------------------------------------------

// The line height of the control's font, as the window system measures it.
int FontLineHeight(TCustomListBox& Box)
{
    gdi::TWindowDCGuard dc(Box.Handle(), gdi::TWindowDCGuard::aClient);
    // Declared after the DC guard and so undone first: the old font is back in the DC before the
    // DC is released.
    gdi::TSelectObjectGuard font(dc.DC(), Box.Font()->Handle());
    gdi::TEXTMETRICA metrics;
    gdi::GetTextMetricsA(dc.DC(), &metrics);
    return static_cast<int>(metrics.tmHeight);
}

TEST_F(ListBoxTest, ItemHeightIsTheFontsForStandardAndTheValueSetForOwnerDraw)
{
    // Each style gets a height of 30 with a small font and a much lower one with a larger font, so
    // a height taken from the wrong source shows up.
    const struct {
        TListBoxStyle Style;
        int Set;
        int FontSize;
    } cases[] = {{lbStandard, 30, 8}, {lbStandard, 5, 14}, {lbOwnerDrawFixed, 30, 8}, {lbOwnerDrawFixed, 9, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(IntToStr(c.Style) + " " + IntToStr(c.Set) + " " + IntToStr(c.FontSize));
        NewForm();
        auto* box = Make({"a", "b"});
        box->SetStyle(c.Style);
        box->Font()->SetSize(c.FontSize);
        box->SetItemHeight(c.Set);
        EXPECT_EQ(box->ItemHeight(), c.Set);  // no window yet: the value set
        Show();
        // The font can be measured only now, as FontLineHeight needs the box's window for its DC.
        const int expected = c.Style == lbStandard ? FontLineHeight(*box) : c.Set;
        EXPECT_EQ(box->ItemHeight(), expected);
        // Asks the window as well, so a height that the control merely remembers does not pass.
        EXPECT_EQ(SendMessageA(box->Handle(), LB_GETITEMHEIGHT, 0, 0), expected);
        EXPECT_EQ(box->ItemRect(1).Height(), expected);
    }
}

TEST_F(ListBoxTest, OwnerDrawItemHeightChangesOnAnExistingWindow)
{
    auto* box = Make({"a", "b"});
    box->SetStyle(lbOwnerDrawFixed);
    Show();
    box->SetItemHeight(24);
    Pump();
    // The new height has to reach the existing window: row 1 runs from 24 to 48.
    EXPECT_EQ(box->ItemRect(1), Rect(0, 24, box->ClientWidth(), 48));
    box->SetStyle(lbStandard);
    // Back in the standard style, the 24 set earlier no longer counts and the font decides again;
    // the items must survive the change.
    EXPECT_EQ(box->ItemHeight(), FontLineHeight(*box));
    EXPECT_EQ(Texts(*box), (std::vector<String>{"a", "b"}));
}

TEST_F(ListBoxTest, IntegralHeightSnapsTheHeightToWholeItems)
{
    // A snapped height is the largest multiple of the item height that fits: 100 / 16 gives 6
    // rows, or 96; 50 / 16 gives 3, or 48; 89 / 30 gives 2, or 60. An exact fit such as 100 / 20
    // stays as it is.
    const struct {
        bool Integral;
        int ItemHeight;
        int Height;
        int ClientHeight;  // 0: set Height, else set ClientHeight to it
        int Expected;
    } cases[] = {
        {true, 16, 100, 0, 96}, {false, 16, 100, 0, 100}, {true, 20, 100, 0, 100},
        {true, 16, 0, 50, 48},  {false, 16, 0, 50, 50},   {true, 30, 0, 89, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(IntToStr(c.Integral) + " " + IntToStr(c.ItemHeight) + " " + IntToStr(c.Height) + " " +
                     IntToStr(c.ClientHeight));
        NewForm();
        auto* box = Make({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
        // Without a border the height and the client height are equal, so one expected value
        // serves for both.
        box->SetBorderStyle(bsNone);
        box->SetStyle(lbOwnerDrawFixed);
        box->SetItemHeight(c.ItemHeight);
        box->SetIntegralHeight(c.Integral);
        Show();
        if (c.ClientHeight != 0)
            box->SetClientHeight(c.ClientHeight);
        else
            box->SetHeight(c.Height);
        Pump();
        EXPECT_EQ(box->ClientHeight(), c.Expected);
        EXPECT_EQ(box->Height(), c.Expected);
    }
    // The client size setters count the border.
    NewForm();
    auto* framed = Make();
    Show();
    framed->SetClientWidth(80);
    EXPECT_EQ(framed->ClientWidth(), 80);
    // This box keeps its default border, so the whole control must be wider than the 80 asked for
    // its client area.
    EXPECT_GT(framed->Width(), 80);
}

// ---- Owner draw ---------------------------------------------------------------------------------

TEST_F(ListBoxTest, OwnerDrawnItemsReachOnDrawItemOnTheCanvas)
{
    auto* box = Make({"a", "b", "c"});
    box->SetStyle(lbOwnerDrawFixed);
    box->SetItemHeight(20);
    struct TDrawn {
        int Index;
        TRect Rect;
        TOwnerDrawState State;
    };
    std::vector<TDrawn> drawn;
    box->OnDrawItem = [&](TWinControl* Control, int Index, TRect R, TOwnerDrawState State) {
        EXPECT_EQ(Control, box);
        drawn.push_back({Index, R, State});
        // Item 1 gets a colour of its own, so the pixels read later show which row was painted by
        // which call.
        box->Canvas()->Brush()->SetColor(Index == 1 ? clRed : clLime);
        box->Canvas()->FillRect(R);
    };
    Show();
    ASSERT_EQ(drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].Index, i);
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].Rect, box->ItemRect(i));
        // Nothing is selected; the form gave the list box the focus, which the first item shows.
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].State, i == 0 ? TOwnerDrawState{odFocused} : TOwnerDrawState{});
    }

    // Drops the calls from the first painting, leaving only those the click causes.
    drawn.clear();
    ClickAt(ItemPoint(*box, 1));
    // Looks the row up by its index, since the click may repaint other rows too and their order is
    // not part of the check.
    const auto selected = std::find_if(drawn.begin(), drawn.end(), [](const TDrawn& D) { return D.Index == 1; });
    ASSERT_NE(selected, drawn.end());
    EXPECT_TRUE(selected->State.Contains(odSelected));
    EXPECT_TRUE(selected->State.Contains(odFocused));
    // The handler's colour reached the screen; the focus rectangle is drawn over its edge.
    const TPoint inside = box->ClientToScreen(Point(10, 30));
    // The rows are 20 high: y 30 is the middle of item 1, painted red, and y 50 the middle of item
    // 2, painted lime.
    EXPECT_EQ(gdi::GetScreenPixel(inside.X, inside.Y), ColorToRGB(clRed));
    const TPoint other = box->ClientToScreen(Point(10, 50));
    EXPECT_EQ(gdi::GetScreenPixel(other.X, other.Y), ColorToRGB(clLime));
}

TEST_F(ListBoxTest, OwnerDrawnItemsWithoutAHandlerShowTheirTextAndSelection)
{
    // Both rows hold the same text, so the selection is the only thing that can make them look
    // different.
    auto* plain = Make({"Wide text", "Wide text"});
    plain->SetStyle(lbOwnerDrawFixed);
    plain->SetItemHeight(18);
    Show();
    plain->SetItemIndex(1);
    Pump();
    // Row 0 holds dark text on the window colour, row 1 the highlight colour behind light text.
    const auto rowHas = [&](int Row, COLORREF Color) {
        const TRect r = plain->ItemRect(Row);
        // Leaves out the outermost pixels of the row, where a focus rectangle may be drawn. One
        // pixel of exactly the wanted colour is enough.
        for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
            for (int x = r.Left + 1; x < r.Right - 1; ++x) {
                const TPoint p = plain->ClientToScreen(Point(x, y));
                if (gdi::GetScreenPixel(p.X, p.Y) == Color) return true;
            }
        return false;
    };
    EXPECT_TRUE(rowHas(0, ColorToRGB(clWindowText)));
    // The highlight must stay within the selected row; without this check, a box that highlights
    // all its rows would pass.
    EXPECT_FALSE(rowHas(0, ColorToRGB(clHighlight)));
    EXPECT_TRUE(rowHas(1, ColorToRGB(clHighlight)));
    EXPECT_TRUE(rowHas(1, ColorToRGB(clHighlightText)));
}

}  // namespace
}  // namespace vantrel::vcl::testing
