// The styled editor: the style each node gets, the formatting rectangle, the painted button, the
// ellipsis button by mouse and by ClickKey, double-clicks and the cursor over the button, the
// focus loss and the far-east input method calls.

#include <functional>

#include "editing/inplace_edit_fixture.h"
#include <vantrel/editing/popup_check_listbox.h>
#include <vantrel/editing/popup_listbox.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/vcl/controls/screen.h>

namespace vantrel::testing {
namespace {

using namespace win;

// Adds helpers that read the editor's pixels and that split a click into press and release, so a
// test can look at the painting or move the pointer while the button is held.
class VantrelInplaceEditTest : public InplaceEditTest {
protected:
    // This and Sys both go through PixelFromColorRef, so their results have the same channel order
    // and can be compared directly.
    std::uint32_t EditPixel(int X, int Y) const
    {
        const TPoint p = EditPoint(X, Y);
        return gdi::PixelFromColorRef(gdi::GetScreenPixel(p.X, p.Y));
    }
    static std::uint32_t Sys(int Index) { return gdi::PixelFromColorRef(gdi::GetSysColor(Index)); }

    // A left press on the button, far enough in time from any earlier one not to be a double
    // click.
    void PressButton(int DX = 3, int DY = 3)
    {
        AdvanceClock(GetDoubleClickTime() + 1);
        MoveTo(EditPoint(Edit->ButtonRect().Left + DX, DY));
        MouseButtonDown(mbLeft);
        Pump();
    }
    // Releases wherever the last move left the pointer, so a test can move away from the button
    // between PressButton and this call.
    void Release()
    {
        MouseButtonUp(mbLeft);
        Pump();
    }
};

// Events is the exact log of one UpdateContents call, so the order and the repeats count as well.
struct TStyleCase {
    const char* Name;
    std::function<void()> Prepare;
    TEditStyle Expected;
    bool EditorReadOnly;
    std::vector<String> Events;
};

TEST_F(VantrelInplaceEditTest, EachNodeGetsTheStyleItsEventsAllow)
{
    const std::vector<String> simple = {"GetEditStyle Alpha", "IsReadOnlyNode Alpha", "GetNodeData Alpha"};
    // A list style needs items to be usable, so the pick list is asked for between the two
    // read-only questions.
    const std::vector<String> listAsked = {"GetEditStyle Alpha", "IsReadOnlyNode Alpha", "GetPicklist Alpha",
                                           "IsReadOnlyNode Alpha", "GetNodeData Alpha"};
    // The style asked for and the style given can differ: auto with items becomes a pick list,
    // while a list without items falls back to the simple style. So does a list on a read-only
    // node or with editing off, although its items are still asked for; the editor is then
    // read-only too.
    const std::vector<TStyleCase> cases = {
        {"no style handler",
         [this] { View->OnGetEditStyle = nullptr; },
         etsSimple,
         false,
         {"IsReadOnlyNode Alpha", "GetNodeData Alpha"}},
        {"ellipsis", [this] { Model["Alpha"].Style = etsEllipsis; }, etsEllipsis, false, simple},
        {"pick list",
         [this] {
             Model["Alpha"] = {"", false, -1, etsPickList, {"a", "b"}};
         },
         etsPickList, false, listAsked},
        {"check list",
         [this] {
             Model["Alpha"] = {"", false, -1, etsCheckList, {"a"}};
         },
         etsCheckList, false, listAsked},
        {"auto is a pick list",
         [this] {
             Model["Alpha"] = {"", false, -1, etsAuto, {"a"}};
         },
         etsPickList, false, listAsked},
        {"empty pick list", [this] { Model["Alpha"].Style = etsPickList; }, etsSimple, false, listAsked},
        {"read-only node", [this] { Model["Alpha"] = {"", false, -1, etsCheckList, {"a"}, true}; }, etsSimple, true,
         listAsked},
        {"editing off",
         [this] {
             Model["Alpha"] = {"", false, -1, etsPickList, {"a"}};
             // This is a local copy, so the change takes effect only once it is set back on the
             // view.
             TTreeOptions options = View->TreeOptions();
             options.Exclude(totEditing);
             View->SetTreeOptions(options);
         },
         etsSimple, true, listAsked},
        {"handler hands back no list",
         [this] {
             Model["Alpha"].Style = etsPickList;
             // This handler takes the place of the one that writes to Log, which is why
             // GetPicklist is not among the expected events.
             View->OnGetPicklist = TTreeGetPicklistEvent([](TTreeNode*, vcl::TStrings*& L) { L = nullptr; });
         },
         etsSimple,
         false,
         {"GetEditStyle Alpha", "IsReadOnlyNode Alpha", "IsReadOnlyNode Alpha", "GetNodeData Alpha"}},
    };
    for (const TStyleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh view and editor for every case: each case changes handlers and options.
        TearDown();
        Model.clear();
        SetUp();
        // The lambdas reach View through this, so they act on the view SetUp has just made, not on
        // the one that was torn down.
        c.Prepare();
        View->SetSelected(Alpha);
        // Emptied after the selection, so that the log holds just what UpdateContents asks for.
        Log.clear();
        Edit->UpdateContents();
        EXPECT_EQ(Edit->EditStyle(), c.Expected);
        EXPECT_EQ(Edit->ReadOnly(), c.EditorReadOnly);
        EXPECT_EQ(Log, c.Events);
        switch (c.Expected) {
        case etsPickList:
            // An assertion that stops the test, because the lines below use the list.
            ASSERT_NE(dynamic_cast<TPopupListbox*>(Edit->ActiveList()), nullptr);
            EXPECT_EQ(Edit->ActiveList()->ItemHeight(), 11);
            EXPECT_TRUE(Edit->ActiveList()->IntegralHeight());
            break;
        case etsCheckList: {
            auto* list = dynamic_cast<TPopupCheckListbox*>(Edit->ActiveList());
            ASSERT_NE(list, nullptr);
            EXPECT_FALSE(list->Flat());
            EXPECT_FALSE(list->AllowGrayed());
            break;
        }
        default: EXPECT_EQ(Edit->ActiveList(), nullptr);
        }
        // The list belongs to the editor both as component and as child control, and it stays
        // hidden until it is dropped down.
        if (Edit->ActiveList() != nullptr) {
            EXPECT_EQ(Edit->ActiveList(), Edit->List());
            EXPECT_EQ(Edit->ActiveList()->Parent(), Edit);
            EXPECT_EQ(Edit->ActiveList()->Owner(), Edit);
            EXPECT_FALSE(Edit->ActiveList()->Visible());
        }
    }
}

TEST_F(VantrelInplaceEditTest, ANewListStyleReplacesTheListAndOtherStylesLeaveItIdle)
{
    Model["Alpha"] = {"", false, -1, etsPickList, {"a"}};
    Model["Beta"] = {"", false, -1, etsCheckList, {"b"}};
    Open(Alpha);
    // The name serves as a marker: once the list is freed its pointer must not be used, but the
    // editor can still be asked for a component of that name.
    Edit->List()->SetName("First");
    Open(Beta);
    EXPECT_EQ(Edit->FindComponent("First"), nullptr) << "the old list was freed";
    EXPECT_NE(dynamic_cast<TPopupCheckListbox*>(Edit->List()), nullptr);
    EXPECT_EQ(Edit->ComponentCount(), 1);
    vcl::TCustomListBox* kept = Edit->List();
    // Gamma's style uses no list, so the check list stays allocated under List while ActiveList
    // reports none.
    Open(Gamma);
    EXPECT_EQ(Edit->List(), kept);
    EXPECT_EQ(Edit->ActiveList(), nullptr);
}

TEST_F(VantrelInplaceEditTest, TheFontIsACopyOfTheTreeViewsAndTheTextKeepsOutOfTheButton)
{
    // Set before the editor opens, so the size seen there can only come from the view's font.
    View->Font()->SetSize(14);
    Model["Alpha"].Style = etsEllipsis;
    Open(Alpha);
    EXPECT_EQ(Edit->Font()->Size(), 14);
    EXPECT_NE(Edit->Font(), View->Font());

    RECT format;
    SendMessageA(Edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    // The text keeps two pixels clear at the left, at the top and before the button. In an editor
    // 100 wide with a button of 16 it runs from 2 to 82, and the button from 84 to 100.
    EXPECT_EQ(format, Rect(2, 2, Edit->Width() - 2 - Edit->ButtonWidth(), Edit->Height()));
    EXPECT_EQ(Edit->ButtonWidth(), GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(Edit->ButtonRect(), Rect(Edit->Width() - Edit->ButtonWidth(), 0, Edit->Width(), Edit->Height()));
}

TEST_F(VantrelInplaceEditTest, TheEllipsisButtonIsARaisedEdgeWithThreeDotsThatMoveWhenPressed)
{
    // A text long enough to run under the button if it could.
    Model["Alpha"] = {String(60, 'W'), false, -1, etsEllipsis};
    Open(Alpha);
    const TRect b = Edit->ButtonRect();
    // For a button 16 wide w is 2: the dots start at x - 4, x and x + 4, each two pixels square
    // with two pixels of button face between them.
    const int w = std::max(Edit->ButtonWidth() / 8, 1);
    const int x = b.Left + b.Width() / 2 - 1;
    const int y = b.Top + b.Height() / 2 - 1;
    const std::uint32_t black = 0x000000;
    const std::uint32_t face = Sys(COLOR_BTNFACE);

    EXPECT_EQ(EditPixel(b.Left + 1, 1), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(EditPixel(b.Right - 1, b.Bottom - 1), Sys(COLOR_3DDKSHADOW));
    // Two opposite corners are tested per dot, which pins down its size as well as its place.
    for (int dot : {x - 2 * w, x, x + 2 * w}) {
        EXPECT_EQ(EditPixel(dot, y), black);
        EXPECT_EQ(EditPixel(dot + w - 1, y + w - 1), black);
        EXPECT_EQ(EditPixel(dot + w, y), face) << "between the dots";
    }
    EXPECT_EQ(EditPixel(b.Left + 2, 3), face) << "no text over the button";

    PressButton();
    EXPECT_TRUE(Edit->Tracking());
    EXPECT_TRUE(Edit->Pressed());
    EXPECT_EQ(EditPixel(b.Left + 1, 1), Sys(COLOR_BTNFACE)) << "flat while pressed";
    // Pressed, the dots sit one pixel further right and down: the old top left corner shows the
    // face, and the far corner moves from w - 1 to w.
    for (int dot : {x - 2 * w, x, x + 2 * w}) {
        EXPECT_EQ(EditPixel(dot, y), face);
        EXPECT_EQ(EditPixel(dot + 1, y + 1), black);
        EXPECT_EQ(EditPixel(dot + w, y + w), black);
    }
    Release();
    EXPECT_FALSE(Edit->Tracking());
    EXPECT_EQ(EditPixel(x, y), black);
}

TEST_F(VantrelInplaceEditTest, TheListStylesShowAComboArrowFlatAndPushedWhilePressed)
{
    Model["Alpha"] = {String(60, 'W'), false, -1, etsPickList, {"a", "b"}};
    Open(Alpha);
    const TRect b = Edit->ButtonRect();
    // The lowest point of the arrow while the button is up; pressed, it is looked for one pixel
    // right and down.
    const TPoint tip = Point(b.Left + 7, 9);
    EXPECT_EQ(EditPixel(tip.X, tip.Y), 0x000000u);
    EXPECT_EQ(EditPixel(b.Left + 1, 1), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(EditPixel(b.Left + 2, 3), Sys(COLOR_BTNFACE)) << "no text over the button";

    PressButton();
    EXPECT_TRUE(Edit->Pressed());
    // The list shows before the button is released: a list style acts on the press, an ellipsis on
    // the release.
    EXPECT_TRUE(ListShown());
    EXPECT_EQ(EditPixel(b.Left, 0), Sys(COLOR_BTNSHADOW)) << "a flat frame";
    EXPECT_EQ(EditPixel(b.Left + 1, 1), Sys(COLOR_BTNFACE));
    EXPECT_EQ(EditPixel(tip.X + 1, tip.Y + 1), 0x000000u) << "the arrow pushed in";
    Release();
    EXPECT_FALSE(Edit->Pressed());
    EXPECT_EQ(EditPixel(b.Left + 1, 1), Sys(COLOR_BTNHIGHLIGHT));
    Key(VK_ESCAPE);
}

TEST_F(VantrelInplaceEditTest, TheEllipsisButtonClicksOnlyWhenReleasedOverIt)
{
    Model["Alpha"].Style = etsEllipsis;
    Open(Alpha);
    const TRect b = Edit->ButtonRect();

    PressButton();
    Release();
    EXPECT_EQ(ButtonClicks, (std::vector<String>{"Alpha"}));

    // Off the button before the release: nothing; back over it: the click fires.
    PressButton();
    MoveTo(EditPoint(b.Left - 20, 3));
    // Pressed follows the pointer, while Tracking lasts until the release. That is what lets the
    // pointer leave the button, come back and still click.
    EXPECT_FALSE(Edit->Pressed());
    EXPECT_TRUE(Edit->Tracking());
    Release();
    EXPECT_EQ(ButtonClicks.size(), 1u);
    PressButton();
    MoveTo(EditPoint(b.Left - 20, 3));
    MoveTo(EditPoint(b.Left + 5, 5));
    EXPECT_TRUE(Edit->Pressed());
    Release();
    EXPECT_EQ(ButtonClicks.size(), 2u);
    // A capture left behind would keep sending mouse input to the editor after the click.
    EXPECT_EQ(GetCapture(), nullptr);

    // The right button does not press it; a press on the text does not either.
    AdvanceClock(GetDoubleClickTime() + 1);
    MoveTo(EditPoint(b.Left + 3, 3));
    MouseClick(mbRight);
    Pump();
    MoveTo(EditPoint(10, 3));
    MouseClick(mbLeft);
    Pump();
    EXPECT_EQ(ButtonClicks.size(), 2u);

    // Cancel mode ends the tracking.
    PressButton();
    // Windows sends this message when something such as a dialog interrupts mouse tracking. The
    // later release must then count for nothing.
    SendMessageA(Edit->Handle(), WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(Edit->Tracking());
    EXPECT_FALSE(Edit->Pressed());
    Release();
    EXPECT_EQ(ButtonClicks.size(), 2u);
}

TEST_F(VantrelInplaceEditTest, ButtonDoubleClicksAreDroppedAndTheArrowShowsOverTheButton)
{
    int dblClicks = 0;
    View->OnDblClick = vcl::TNotifyEvent([&](vcl::TObject*) { ++dblClicks; });
    Model["Alpha"] = {"one two", false, -1, etsEllipsis};
    Open(Alpha);
    const TRect b = Edit->ButtonRect();
    MoveTo(EditPoint(b.Left + 3, 3));
    EXPECT_EQ(CursorName(GetCursor()), "IDC_ARROW");
    // Puts the recorded click time at the present, so a single press is taken as the second half
    // of a double click. Over the button it is dropped; over the text, further down, it reaches
    // the view's OnDblClick.
    Edit->SetClickTime(static_cast<DWORD>(GetMessageTime()));
    MouseClick(mbLeft);
    Pump();
    EXPECT_EQ(dblClicks, 0);

    MoveTo(EditPoint(8, 3));
    EXPECT_EQ(CursorName(GetCursor()), "IDC_IBEAM");
    Edit->SetClickTime(static_cast<DWORD>(GetMessageTime()));
    MouseClick(mbLeft);
    Pump();
    EXPECT_EQ(dblClicks, 1);

    // A plain line has no button: the same spot is text.
    Model["Beta"].Value = "x";
    Open(Beta);
    MoveTo(EditPoint(b.Left + 4, 3));
    MoveTo(EditPoint(b.Left + 3, 3));
    EXPECT_EQ(CursorName(GetCursor()), "IDC_IBEAM");
}

TEST_F(VantrelInplaceEditTest, TheClickKeyPressesTheEllipsisButtonOnlyWithItsExactModifiers)
{
    Model["Alpha"] = {"", false, -1, etsEllipsis};
    Model["Beta"].Value = "";
    View->SetClickKey(vcl::ShortCut('A', {vcl::ssShift}));
    Open(Alpha);
    TypeText("A");  // Shift+A: the shortcut, which types nothing
    Pump();
    EXPECT_EQ(ButtonClicks, (std::vector<String>{"Alpha"}));
    EXPECT_EQ(Edit->Text(), "");
    TypeText("a");  // the same key without Shift
    Pump();
    // Shift is held as the shortcut asks, but Ctrl comes on top, so the modifiers no longer match
    // and the button is not clicked.
    Key('A', {VK_SHIFT, VK_CONTROL});
    EXPECT_EQ(ButtonClicks.size(), 1u);
    EXPECT_EQ(Edit->Text(), "a");

    // Other styles give the key its base meaning.
    Open(Beta);
    // With the simple style the same shortcut is ordinary typing, so the capital letter arrives in
    // the text.
    TypeText("A");
    Pump();
    EXPECT_EQ(ButtonClicks.size(), 1u);
    EXPECT_EQ(Edit->Text(), "A");
}

TEST_F(VantrelInplaceEditTest, AQuitRequestTakenWithThePendingCharacterIsPostedAgain)
{
    Model["Alpha"].Style = etsEllipsis;
    Open(Alpha);
    PostQuitMessage(7);
    // SendMessage bypasses the queue, so WM_QUIT is still waiting while the key is handled.
    // PeekMessage can return WM_QUIT whatever message range it is given, so looking for the key's
    // character can pick up the quit instead. If it were not posted again, the program would never
    // end.
    SendMessageA(Edit->Handle(), WM_KEYDOWN, VK_F2, 0);
    EXPECT_EQ(ButtonClicks.size(), 1u);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    // The exit code has to survive the second posting too.
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(VantrelInplaceEditTest, FarEastLocalePlacesTheCompositionWindowAndResetsTheLayout)
{
    Model["Alpha"].Style = etsEllipsis;
    // Both counters keep running, so the test compares differences and never absolute values.
    const int imeBefore = ImeCompositionWindowCalls();
    const int layoutsBefore = KeyboardLayoutActivations();
    Open(Alpha);
    FocusOther();
    EXPECT_EQ(ImeCompositionWindowCalls(), imeBefore) << "not a far-east locale";
    EXPECT_EQ(KeyboardLayoutActivations(), layoutsBefore);

    SetSysLocaleFarEast(true);
    View->SetFocus();
    Pump();
    // Read after the focus has moved to the view, so that the growth checked below comes from
    // opening the editor.
    const int ime = ImeCompositionWindowCalls();
    Open(Alpha);
    EXPECT_GT(ImeCompositionWindowCalls(), ime) << "placed with the formatting rectangle";
    // Values other than the defaults, so that the reset on losing the focus can be seen.
    Edit->SetImeMode(vcl::imClose);
    Edit->SetImeName("Some input method");

    // To the tree view: no layout of the editor's own.
    int layouts = KeyboardLayoutActivations();
    SetFocus(View->Handle());
    Pump();
    EXPECT_EQ(KeyboardLayoutActivations(), layouts);
    EXPECT_EQ(Edit->ImeMode(), vcl::imDontCare);
    EXPECT_EQ(Edit->ImeName(), vcl::Screen()->DefaultIme());

    // Anywhere else: the screen's default layout.
    Open(Alpha);
    // Read again after Open, so that a layout change made while opening is not counted as part of
    // the focus loss.
    layouts = KeyboardLayoutActivations();
    FocusOther();
    EXPECT_EQ(KeyboardLayoutActivations(), layouts + 1);
    EXPECT_EQ(GetKeyboardLayout(0), vcl::Screen()->DefaultKbLayout());
}

}  // namespace
}  // namespace vantrel::testing
