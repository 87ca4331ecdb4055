// The base editor's behaviour, on the styled editor with a plain line: key routing, characters,
// focus kept on the tree view, the platform's Invalidate and SetFocus left alone, placing and
// hiding, the click that becomes a double-click, contents and the clipboard.

#include <algorithm>

#include "editing/inplace_edit_fixture.h"
#include <vantrel/platform/vcl/controls/edit.h>

namespace vantrel::testing {
namespace {

using namespace win;

class CustomInplaceEditTest : public InplaceEditTest {
protected:
    void SetUp() override
    {
        InplaceEditTest::SetUp();
        Model["Alpha"].Value = "hello";
        Model["Beta"].Value = "world";
        View->OnKeyDown = vcl::TKeyEvent([this](vcl::TObject* Sender, WORD& K, vcl::TShiftState) {
            EXPECT_EQ(Sender, View);
            TreeKeys.push_back(K);
            if (K == VK_F2 && F2Becomes != 0) K = F2Becomes;
        });
        Edit->OnKeyDown = vcl::TKeyEvent([this](vcl::TObject*, WORD& K, vcl::TShiftState) { EditKeys.push_back(K); });
    }

    int TreeCount(WORD K) const { return static_cast<int>(std::count(TreeKeys.begin(), TreeKeys.end(), K)); }
    int EditCount(WORD K) const { return static_cast<int>(std::count(EditKeys.begin(), EditKeys.end(), K)); }

    std::vector<WORD> TreeKeys;
    std::vector<WORD> EditKeys;
    WORD F2Becomes = 0;
};

// How a key ends: forwarded (the tree view's KeyDown fires its event; the edit never sees the
// key), on the default path (the tree view's event, then the editor's own), or swallowed.
enum TRoute { rForwarded, rDefault, rSwallowed };

struct TKeyCase {
    const char* Name;
    WORD Key;
    std::vector<WORD> Modifiers;
    bool AlwaysShow;
    bool TreeReadOnly;
    int SelStart, SelEnd;  // in "hello"
    TRoute Route;
};

TEST_F(CustomInplaceEditTest, KeyDownRoutesEachKeyByTheTable)
{
    const std::vector<TKeyCase> cases = {
        {"Esc", VK_ESCAPE, {}, false, false, 0, 5, rForwarded},
        {"PgUp", VK_PRIOR, {}, false, false, 2, 2, rForwarded},
        {"PgDn", VK_NEXT, {}, false, false, 2, 2, rForwarded},
        {"Up", VK_UP, {}, false, false, 2, 2, rForwarded},
        {"Down", VK_DOWN, {}, false, false, 2, 2, rForwarded},
        {"End at the end, not always shown", VK_END, {}, false, false, 5, 5, rDefault},
        {"Ctrl+Left, not always shown", VK_LEFT, {VK_CONTROL}, false, false, 0, 0, rDefault},
        {"Right in the middle", VK_RIGHT, {}, true, false, 2, 2, rDefault},
        {"Right at the end", VK_RIGHT, {}, true, false, 5, 5, rForwarded},
        {"Right, all selected", VK_RIGHT, {}, true, false, 0, 5, rForwarded},
        {"Right, tail selected", VK_RIGHT, {}, true, false, 2, 5, rDefault},
        {"Ctrl+End in the middle", VK_END, {VK_CONTROL}, true, false, 2, 2, rForwarded},
        {"Left at the start", VK_LEFT, {}, true, false, 0, 0, rForwarded},
        {"Left, all selected", VK_LEFT, {}, true, false, 0, 5, rForwarded},
        {"Home, head selected", VK_HOME, {}, true, false, 0, 2, rDefault},
        {"Home in the middle", VK_HOME, {}, true, false, 3, 3, rDefault},
        {"Ctrl+Left in the middle", VK_LEFT, {VK_CONTROL}, true, false, 3, 3, rForwarded},
        {"Insert", VK_INSERT, {}, false, false, 0, 5, rForwarded},
        {"Shift+Insert, tree read-only", VK_INSERT, {VK_SHIFT}, false, true, 0, 5, rSwallowed},
        {"Shift+Insert", VK_INSERT, {VK_SHIFT}, false, false, 0, 5, rDefault},
        {"Ctrl+Insert, tree read-only", VK_INSERT, {VK_CONTROL}, false, true, 0, 5, rDefault},
        {"Delete, tree read-only", VK_DELETE, {}, false, true, 0, 5, rSwallowed},
        {"Delete", VK_DELETE, {}, false, false, 2, 2, rDefault},
        {"A letter", 'K', {}, false, false, 5, 5, rDefault},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTreeOptions options = View->TreeOptions();
        if (c.AlwaysShow)
            options.Include(totAlwaysShowEditor);
        else
            options.Exclude(totAlwaysShowEditor);
        View->SetTreeOptions(options);
        View->SetReadOnly(c.TreeReadOnly);
        Open(Alpha);
        ASSERT_TRUE(EditFocused());
        SendMessageA(Edit->Handle(), EM_SETSEL, static_cast<WPARAM>(c.SelStart), c.SelEnd);
        TreeKeys.clear();
        EditKeys.clear();
        Key(c.Key, c.Modifiers);
        EXPECT_EQ(TreeCount(c.Key), c.Route == rSwallowed ? 0 : 1);
        EXPECT_EQ(EditCount(c.Key), c.Route == rDefault ? 1 : 0);
        View->SetReadOnly(false);
        Edit->SetText("hello");
    }
}

// The edit control asks for no Tab of its own, so a Tab typed on the form is the form's: it moves
// the focus on. A Tab that reaches the editor's window is forwarded unless Alt is held, and its
// character is swallowed.
TEST_F(CustomInplaceEditTest, TabThatReachesTheEditorIsForwardedWithoutAlt)
{
    Open(Alpha);
    constexpr LPARAM altHeld = LPARAM{1} << 29;
    SendMessageA(Edit->Handle(), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(TreeCount(VK_TAB), 1);
    EXPECT_EQ(EditCount(VK_TAB), 0);
    SendMessageA(Edit->Handle(), WM_SYSKEYDOWN, VK_TAB, altHeld);
    EXPECT_EQ(TreeCount(VK_TAB), 2);
    EXPECT_EQ(EditCount(VK_TAB), 1) << "Alt+Tab takes the default path";
    SendMessageA(Edit->Handle(), WM_CHAR, '\t', 0);
    EXPECT_EQ(Edit->Text(), "hello");

    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Other->Handle());
}

TEST_F(CustomInplaceEditTest, TheKeysThatReachTheEditMoveTheCaretAndTheForwardedOnesDoNot)
{
    Open(Alpha);
    SendMessageA(Edit->Handle(), EM_SETSEL, 2, 2);
    Key(VK_RIGHT);
    EXPECT_EQ(Sel(), std::make_pair(3, 3)) << "Right stays in the text while the editor is not always shown";
    Key(VK_DOWN);
    EXPECT_EQ(Sel(), std::make_pair(3, 3)) << "Down is forwarded";
    EXPECT_EQ(Edit->Text(), "hello");
}

TEST_F(CustomInplaceEditTest, F2FiresTheTreeEventAndLeavesTheCaretAtTheEnd)
{
    Open(Alpha);
    Key(VK_F2);
    EXPECT_EQ(TreeCount(VK_F2), 1);
    EXPECT_EQ(EditCount(VK_F2), 0);
    EXPECT_EQ(Sel(), std::make_pair(5, 5));

    // A handler that turns F2 into End: the tree view's event fires again for End on the
    // default path, and the edit control moves the caret.
    F2Becomes = VK_END;
    SendMessageA(Edit->Handle(), EM_SETSEL, 1, 1);
    TreeKeys.clear();
    Key(VK_F2);
    EXPECT_EQ(TreeKeys, (std::vector<WORD>{VK_F2, VK_END}));
    EXPECT_EQ(EditKeys, (std::vector<WORD>{VK_END}));
    EXPECT_EQ(Sel(), std::make_pair(5, 5));
}

// A value in UTF-8: the editor's caret and selection count characters and step over clusters.
TEST_F(CustomInplaceEditTest, AValueOfManyBytesIsEditedByCharacters)
{
    // Eight characters in eleven bytes; the last two make one cluster.
    Model["Alpha"] = {"Größe e\u0301", false, 0};
    Open(Alpha);
    Key(VK_F2);
    EXPECT_EQ(Sel(), std::make_pair(8, 8)) << "the caret at the end, in characters";
    Key(VK_LEFT);
    EXPECT_EQ(Sel(), std::make_pair(6, 6)) << "Left steps over e and its mark together";
    Key(VK_END);
    Key(VK_BACK);
    EXPECT_EQ(Edit->Text(), "Größe ") << "Backspace takes the letter with its mark";
    Edit->SetSelStart(2);
    Edit->SetSelLength(2);
    EXPECT_EQ(Edit->SelText(), "öß");
}

TEST_F(CustomInplaceEditTest, KeyPressRulesForCharacters)
{
    std::vector<vcl::TChar> treeChars;
    View->OnKeyPress = vcl::TKeyPressEvent([&](vcl::TObject*, vcl::TChar& C) {
        treeChars.push_back(C);
        if (C == 'q') C = 'z';
    });
    // Always shown, so the tree view's own key-press commands leave Enter to the editor.
    TTreeOptions options = View->TreeOptions();
    options.Include(totAlwaysShowEditor);
    View->SetTreeOptions(options);
    Open(Alpha);

    // Esc arms the drop of the text before the tree view hears it, and is swallowed.
    Edit->ArmCommit();
    Key(VK_ESCAPE);
    EXPECT_TRUE(Edit->SkipValidate());
    EXPECT_EQ(treeChars.back(), U'\x1B');
    EXPECT_EQ(Edit->Text(), "hello");

    // The tree view may change a character before the edit gets it.
    SendMessageA(Edit->Handle(), EM_SETSEL, 5, 5);
    TypeText("q");
    Pump();
    EXPECT_EQ(Edit->Text(), "helloz");

    // Enter on a partial selection selects everything, on the whole text deselects.
    SendMessageA(Edit->Handle(), EM_SETSEL, 1, 3);
    Key(VK_RETURN);
    EXPECT_EQ(Sel(), std::make_pair(0, 6));
    Key(VK_RETURN);
    EXPECT_EQ(Sel(), std::make_pair(6, 6));
    EXPECT_EQ(Edit->Text(), "helloz");

    // A read-only tree view refuses printable characters with a beep, and Backspace, Ctrl+V and
    // Ctrl+X silently.
    View->SetReadOnly(true);
    const int beeps = BeepCount();
    TypeText("x");
    Pump();
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(LastBeepType(), MB_OK);
    Key(VK_BACK);
    SetClipboardText("pasted");
    Key('V', {VK_CONTROL});
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(Edit->Text(), "helloz");
    View->SetReadOnly(false);
}

TEST_F(CustomInplaceEditTest, EnterOnAnEmptyTextDeselects)
{
    TTreeOptions options = View->TreeOptions();
    options.Include(totAlwaysShowEditor);
    View->SetTreeOptions(options);
    Model["Alpha"].Value = "";
    Open(Alpha);
    Key(VK_RETURN);
    EXPECT_EQ(Sel(), std::make_pair(0, 0));
}

TEST_F(CustomInplaceEditTest, KeyUpGoesToTheTreeView)
{
    std::vector<WORD> ups;
    View->OnKeyUp = vcl::TKeyEvent([&](vcl::TObject*, WORD& K, vcl::TShiftState) { ups.push_back(K); });
    Open(Alpha);
    Key('K');
    EXPECT_EQ(ups, (std::vector<WORD>{'K'}));
}

TEST_F(CustomInplaceEditTest, TheFormsFocusedControlStaysTheTreeView)
{
    Open(Alpha);
    ASSERT_TRUE(EditFocused());
    EXPECT_EQ(Form->ActiveControl(), View);
    EXPECT_EQ(Form->FocusedControl(), View);
    EXPECT_TRUE(HideCaret(Edit->Handle())) << "the edit control processed the focus: it owns the caret";
    ShowCaret(Edit->Handle());

    // A form that refuses the tree view (it is being focused already) drops the message: the
    // edit control never hears of the focus and shows no caret.
    SetFocus(View->Handle());
    Pump();
    vcl::TControlState state = View->ControlState();
    state.Include(vcl::csFocusing);
    View->SetControlState(state);
    SetFocus(Edit->Handle());
    state.Exclude(vcl::csFocusing);
    View->SetControlState(state);
    Pump();
    EXPECT_FALSE(HideCaret(Edit->Handle()));
}

TEST_F(CustomInplaceEditTest, InvalidateAndSetFocusAreTheEditorsOwnAndTheBaseVersionsStayThePlatforms)
{
    Open(Alpha);
    Pump();
    RECT update;
    ASSERT_FALSE(GetUpdateRect(View->Handle(), &update, FALSE));

    // The platform's Invalidate, reached through the base class, touches only the editor.
    static_cast<vcl::TWinControl&>(*Edit).Invalidate();
    EXPECT_TRUE(GetUpdateRect(Edit->Handle(), &update, FALSE));
    EXPECT_FALSE(GetUpdateRect(View->Handle(), &update, FALSE));
    Pump();

    // The editor's own repaints the tree view under it as well.
    Edit->Invalidate();
    EXPECT_TRUE(GetUpdateRect(Edit->Handle(), &update, FALSE));
    ASSERT_TRUE(GetUpdateRect(View->Handle(), &update, FALSE));
    EXPECT_EQ(update, ValueCell(Alpha));
    Pump();

    // The editor's SetFocus does nothing while its window is hidden; the platform's focuses it.
    Edit->Hide();
    Pump();
    ASSERT_EQ(GetFocus(), View->Handle());
    Edit->SetFocus();
    EXPECT_EQ(GetFocus(), View->Handle());
    static_cast<vcl::TWinControl&>(*Edit).SetFocus();
    EXPECT_EQ(GetFocus(), Edit->Handle());
    SetFocus(View->Handle());
    Edit->Move(ValueCell(Beta));
    SetFocus(View->Handle());
    Edit->SetFocus();
    EXPECT_EQ(GetFocus(), Edit->Handle());
    Pump();
}

TEST_F(CustomInplaceEditTest, MovePlacesShowsAndFocusesHideShrinksToNothing)
{
    EXPECT_TRUE(Edit->HandleAllocated()) << "placed on a showing tree view, the window exists";
    EXPECT_FALSE(Edit->Visible()) << "but the library's showing logic never shows it";

    Open(Beta);
    const TRect cell = ValueCell(Beta);
    EXPECT_TRUE(Edit->Visible());
    EXPECT_TRUE(Edit->PosEqual(cell));
    EXPECT_TRUE(EditFocused());
    RECT format;
    SendMessageA(Edit->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format, Rect(2, 2, cell.Width() - 2, cell.Height()));
    EXPECT_EQ(GetWindow(View->Handle(), GW_CHILD), Edit->Handle()) << "on top of the tree view's children";

    // UpdateLoc places it too (without the final repaint).
    const TRect elsewhere = ValueCell(Gamma);
    Edit->UpdateLoc(elsewhere);
    EXPECT_TRUE(Edit->PosEqual(elsewhere));

    // An empty rectangle hides: zero size at the origin, the focus back on the tree view.
    Edit->Move(Rect(10, 10, 10, 30));
    EXPECT_FALSE(Edit->Visible());
    EXPECT_TRUE(Edit->PosEqual(Rect(0, 0, 0, 0)));
    EXPECT_EQ(GetFocus(), View->Handle());
    Pump();

    // Hiding a hidden editor does nothing: nothing is invalidated.
    RECT update;
    ASSERT_FALSE(GetUpdateRect(View->Handle(), &update, FALSE));
    Edit->Hide();
    EXPECT_FALSE(GetUpdateRect(View->Handle(), &update, FALSE));

    // Placed while the tree view is not focused, the editor does not take the focus.
    FocusOther();
    Edit->Move(cell);
    EXPECT_TRUE(Edit->Visible());
    EXPECT_FALSE(EditFocused());
    Pump();
}

TEST_F(CustomInplaceEditTest, APressSoonAfterOneOnTheTreeViewIsADoubleClick)
{
    int dblClicks = 0;
    View->OnDblClick = vcl::TNotifyEvent([&](vcl::TObject*) { ++dblClicks; });
    Model["Alpha"].Value = "one two";
    Open(Alpha);
    Edit->SetSelStart(0);
    const TPoint onText = EditPoint(4, 5);
    MoveTo(onText);
    Edit->SetClickTime(static_cast<DWORD>(GetMessageTime()));
    MouseClick(mbLeft);
    Pump();
    EXPECT_EQ(dblClicks, 1);
    EXPECT_EQ(Sel(), std::make_pair(0, 3)) << "the edit control selected the word";
    EXPECT_EQ(Edit->ClickTime(), 0u);

    // The next press, away from the first so the window system sees no double-click either,
    // is an ordinary press.
    MoveTo(EditPoint(40, 5));
    MouseClick(mbLeft);
    Pump();
    EXPECT_EQ(dblClicks, 1);

    // Only a press within the double-click time after the tree view's press counts.
    const DWORD limit = GetDoubleClickTime();
    for (const auto& [elapsed, becomesDouble] : {std::pair{0u, true}, {limit - 1, true}, {limit, false}}) {
        SCOPED_TRACE(elapsed);
        AdvanceClock(limit + 1);  // no double-click of the window system's own
        const int before = dblClicks;
        Edit->SetClickTime(GetTickCount() - elapsed);
        MoveTo(onText);
        MouseClick(mbLeft);
        Pump();
        EXPECT_EQ(dblClicks - before, becomesDouble ? 1 : 0);
    }
}

TEST_F(CustomInplaceEditTest, UpdateContentsLoadsTextMaskAndLimit)
{
    Model["Alpha"] = {"secret", true, 3};
    Open(Alpha);
    EXPECT_EQ(Edit->Text(), "secret") << "the loaded text is shown whole";
    EXPECT_EQ(Edit->PasswordChar(), '*');
    EXPECT_EQ(Edit->MaxLength(), 3);
    const auto style = static_cast<DWORD>(GetWindowLongA(Edit->Handle(), GWL_STYLE));
    EXPECT_NE(style & ES_PASSWORD, 0u);
    EXPECT_EQ(style & ES_MULTILINE, 0u);

    // The next node's handler leaves the limit alone: it is kept; the mask starts off anew.
    Open(Beta);
    EXPECT_EQ(Edit->Text(), "world");
    EXPECT_EQ(Edit->PasswordChar(), '\0');
    EXPECT_EQ(Edit->MaxLength(), 3);
    EXPECT_NE(static_cast<DWORD>(GetWindowLongA(Edit->Handle(), GWL_STYLE)) & ES_MULTILINE, 0u);

    View->OnGetNodeData = nullptr;
    Open(Gamma);
    EXPECT_EQ(Edit->Text(), "");
    EXPECT_EQ(Edit->PasswordChar(), '\0');
    EXPECT_EQ(Edit->MaxLength(), 3);
}

TEST_F(CustomInplaceEditTest, AReadOnlyEditorRefusesPasteCutAndClearButCopies)
{
    Open(Alpha);
    Edit->SetReadOnly(true);
    SetClipboardText("other");
    for (UINT msg : {WM_PASTE, WM_CUT, WM_CLEAR}) {
        Edit->SelectAll();
        SendMessageA(Edit->Handle(), msg, 0, 0);
        EXPECT_EQ(Edit->Text(), "hello") << msg;
    }
    EXPECT_EQ(GetClipboardText(), "other");
    SendMessageA(Edit->Handle(), WM_COPY, 0, 0);
    EXPECT_EQ(GetClipboardText(), "hello");

    Edit->SetReadOnly(false);
    SendMessageA(Edit->Handle(), WM_CUT, 0, 0);
    EXPECT_EQ(Edit->Text(), "");
}

TEST_F(CustomInplaceEditTest, TheWheelNeitherFiresNorScrolls)
{
    for (int i = 0; i < 30; ++i) View->Items()->Add(nullptr, "More " + std::to_string(i));
    bool wheeled = false;
    Edit->OnMouseWheel =
        vcl::TMouseWheelEvent([&](vcl::TObject*, vcl::TShiftState, int, TPoint, bool&) { wheeled = true; });
    Open(Alpha);
    TTreeNode* top = View->TopItem();
    MoveTo(EditPoint(5, 5));
    MouseWheel(-120);
    Pump();
    EXPECT_FALSE(wheeled);
    EXPECT_EQ(View->TopItem(), top);
}

}  // namespace
}  // namespace vantrel::testing
