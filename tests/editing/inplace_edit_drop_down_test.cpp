// The styled editor's drop-down: where and how large the list opens, what starts selected, the
// keys while it is open, closing with and without a commit by keys, mouse, cancel mode and focus
// loss, and the check list's value.

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "editing/inplace_edit_fixture.h"
#include <vantrel/editing/popup_check_listbox.h>
#include <vantrel/platform/text/utf8.h>
#include <vantrel/platform/vcl/controls/screen.h>
#include <vantrel/platform/vcl/graphics/canvas.h>

namespace vantrel::testing {
namespace {

using namespace win;

class InplaceEditDropDownTest : public InplaceEditTest {
protected:
    void SetUp() override
    {
        InplaceEditTest::SetUp();
        Model["Alpha"] = {"beta", false, -1, etsPickList, {"Alpha", "Beta", "Gamma"}};
        Model["Beta"] = {"b", false, -1, etsCheckList, {"a", "b", "c"}};
    }

    vcl::TCustomListBox& List() const { return *Edit->ActiveList(); }
    TRect ListWindow() const
    {
        RECT r;
        GetWindowRect(Edit->ActiveList()->Handle(), &r);
        return r;
    }
    TRect EditWindow() const
    {
        RECT r;
        GetWindowRect(Edit->Handle(), &r);
        return r;
    }
    // The screen point half-way down item Index of the open list.
    TPoint ItemPoint(int Index) const
    {
        const TRect r = Edit->ActiveList()->ItemRect(Index);
        return Edit->ActiveList()->ClientToScreen(Point(r.Left + 10, r.Top + r.Height() / 2));
    }
    void AltDown() { Key(VK_DOWN, {VK_MENU}); }
    void ClickAt(TPoint P)
    {
        AdvanceClock(GetDoubleClickTime() + 1);
        MoveTo(P);
        MouseClick(mbLeft);
        Pump();
    }
    void PressButton()
    {
        AdvanceClock(GetDoubleClickTime() + 1);
        MoveTo(EditPoint(Edit->ButtonRect().Left + 4, 4));
        MouseButtonDown(mbLeft);
        Pump();
    }
};

TEST_F(InplaceEditDropDownTest, TheListOpensBelowAsWideAsTheEditorWithTheStoredValueSelected)
{
    Open(Alpha);
    Edit->SetText("typed");
    AltDown();
    ASSERT_TRUE(Edit->ListVisible());
    EXPECT_TRUE(ListShown());
    EXPECT_TRUE(EditFocused()) << "the editor keeps the focus";
    // Set to 3 rows and 4 pixels; the list keeps to whole items within its border.
    EXPECT_EQ(List().ClientHeight(), 3 * List().ItemHeight());
    EXPECT_EQ(ListWindow().Top, EditWindow().Bottom);
    EXPECT_EQ(ListWindow().Left, EditWindow().Left);
    EXPECT_EQ(ListWindow().Width(), Edit->Width());
    EXPECT_EQ(List().ItemIndex(), 1) << "the node's value, compared without regard to case";
    EXPECT_EQ(List().Color(), Edit->Color());
    Key(VK_ESCAPE);
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(Edit->Text(), "typed");
    EXPECT_TRUE(Commits.empty());

    // Fetched afresh: 20 items show 8 rows; a long item widens the list; no match selects none.
    Model["Alpha"].Value = "none of them";
    Model["Alpha"].Picks.clear();
    for (int i = 0; i < 19; ++i) Model["Alpha"].Picks.push_back("Item " + std::to_string(i));
    const String longItem = "An item far too long for the value column of this tree view";
    Model["Alpha"].Picks.push_back(longItem);
    AltDown();
    EXPECT_EQ(List().Count(), 20);
    EXPECT_EQ(List().ClientHeight(), 8 * List().ItemHeight());
    EXPECT_EQ(List().ItemIndex(), -1);
    vcl::TCanvas* canvas = List().Canvas();
    canvas->Font()->Assign(List().Font());
    EXPECT_EQ(List().ClientWidth(), canvas->TextWidth(longItem));
    Key(VK_ESCAPE);
}

TEST_F(InplaceEditDropDownTest, NearTheScreensBottomTheListOpensAbove)
{
    Open(Alpha);
    AltDown();
    const int listHeight = List().Height();
    const int room = vcl::Screen()->Height() - (EditWindow().Bottom + listHeight);
    Key(VK_ESCAPE);

    // Exactly touching the bottom edge still opens below.
    Form->SetTop(Form->Top() + room);
    Pump();
    AltDown();
    EXPECT_EQ(ListWindow().Top, EditWindow().Bottom);
    EXPECT_EQ(ListWindow().Bottom, vcl::Screen()->Height());
    Key(VK_ESCAPE);

    Form->SetTop(Form->Top() + 1);
    Pump();
    AltDown();
    EXPECT_EQ(ListWindow().Bottom, EditWindow().Top);
    Key(VK_ESCAPE);
}

TEST_F(InplaceEditDropDownTest, KeysWhileOpenMoveTheListAndCloseItWithOrWithoutACommit)
{
    Open(Alpha);
    AltDown();
    Key(VK_DOWN);
    EXPECT_EQ(List().ItemIndex(), 2);
    EXPECT_EQ(Edit->Text(), "Gamma") << "the text follows the selection";
    Key(VK_UP);
    EXPECT_EQ(Edit->Text(), "Beta");
    EXPECT_TRUE(Commits.empty());

    Edit->ArmCommit();
    Key(VK_RETURN);
    EXPECT_FALSE(Edit->ListVisible());
    EXPECT_EQ(Commits, (std::vector<String>{"Alpha=Beta"}));
    EXPECT_TRUE(Edit->SkipValidate()) << "the tree view's next commit is skipped";

    // Alt+Up closes with a commit; typed characters search the list, not the text.
    Edit->SetText("kept");
    AltDown();
    TypeText("g");
    Pump();
    EXPECT_EQ(List().ItemIndex(), 2);
    EXPECT_EQ(Edit->Text(), "kept");
    Key(VK_UP, {VK_MENU});
    EXPECT_EQ(Commits.back(), "Alpha=Gamma");
    EXPECT_EQ(Edit->Text(), Model["Alpha"].Value) << "a commit shows the value the application holds";

    // Characters go through the same table by their codes: "(" is Down's code and copies the
    // list's value into the text, as Down would, before the list searches for it.
    AltDown();
    Edit->SetText("kept");
    TypeText("(");
    Pump();
    EXPECT_EQ(Edit->Text(), "Beta");
    // The Esc character that follows the list's closing reaches the tree view's key-press
    // command, which closes the editor too (Enter opened it there, after the commit above).
    Key(VK_ESCAPE);
    EXPECT_FALSE(View->EditorMode());
    EXPECT_EQ(Commits.size(), 2u);

    // Esc, and Enter with no item selected, commit nothing.
    Open(Alpha);
    AltDown();
    Key(VK_ESCAPE);
    Model["Alpha"].Value = "none";
    Open(Alpha);
    AltDown();
    ASSERT_EQ(List().ItemIndex(), -1);
    Key(VK_RETURN);
    EXPECT_FALSE(Edit->ListVisible());
    EXPECT_EQ(Commits.size(), 2u);
}

// Only ASCII characters can be the open list's keys: a code point whose low word is Enter's,
// Esc's or Down's code is a character like any other, which the list searches for, and which
// closes nothing and leaves the text alone.
TEST_F(InplaceEditDropDownTest, CharactersBeyondAsciiGoToTheOpenListWhole)
{
    const char32_t likeEnter = U'\U0001000D';
    const char32_t likeEsc = U'\U0001001B';
    const char32_t likeDown = U'\U00010028';
    Model["Alpha"].Picks = {"Alpha", text::ToUtf8(likeEnter), text::ToUtf8(likeEsc), text::ToUtf8(likeDown)};
    const struct {
        char32_t Char;
        int ItemIndex;
    } cases[] = {{likeEnter, 1}, {likeEsc, 2}, {likeDown, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ItemIndex);
        Open(Alpha);
        AltDown();
        Edit->SetText("kept");
        SendMessageA(Edit->Handle(), WM_CHAR, static_cast<WPARAM>(c.Char), 0);
        Pump();
        EXPECT_TRUE(Edit->ListVisible());
        EXPECT_EQ(List().ItemIndex(), c.ItemIndex);
        EXPECT_EQ(Edit->Text(), "kept");
        EXPECT_TRUE(Commits.empty());
        Key(VK_ESCAPE);
    }
}

TEST_F(InplaceEditDropDownTest, PressOnTheButtonDragIntoTheListAndReleaseCommitsTheItem)
{
    Open(Alpha);
    PressButton();
    ASSERT_TRUE(Edit->ListVisible());
    EXPECT_TRUE(Edit->Tracking());
    MoveTo(ItemPoint(0));
    EXPECT_FALSE(Edit->Tracking()) << "the list took the drag over";
    MoveTo(ItemPoint(2));
    EXPECT_EQ(List().ItemIndex(), 2) << "the list tracks its own selection";
    MouseButtonUp(mbLeft);
    Pump();
    EXPECT_FALSE(Edit->ListVisible());
    EXPECT_EQ(Commits, (std::vector<String>{"Alpha=Gamma"}));
    EXPECT_TRUE(EditFocused());
    EXPECT_EQ(GetCapture(), nullptr);

    // Dragged into the list and released outside it: closed without a commit.
    PressButton();
    MoveTo(ItemPoint(1));
    MoveTo(EditPoint(10, -30));
    MouseButtonUp(mbLeft);
    Pump();
    EXPECT_FALSE(Edit->ListVisible());
    EXPECT_EQ(Commits.size(), 1u);

    // Released over the button: the list stays open; a press on the button closes it.
    PressButton();
    MouseButtonUp(mbLeft);
    Pump();
    EXPECT_TRUE(Edit->ListVisible());
    EXPECT_FALSE(Edit->Tracking());
    PressButton();
    MouseButtonUp(mbLeft);
    Pump();
    EXPECT_FALSE(Edit->ListVisible());
    EXPECT_EQ(Commits.size(), 1u);

    // A click on an item of the open list keeps the focus in the editor and commits the item.
    AltDown();
    ClickAt(ItemPoint(0));
    EXPECT_TRUE(EditFocused());
    EXPECT_FALSE(Edit->ListVisible());
    EXPECT_EQ(Commits.back(), "Alpha=Alpha");
}

TEST_F(InplaceEditDropDownTest, TheCheckListStaysOpenForClicksAndCommitsItsCommaText)
{
    Open(Beta);
    AltDown();
    auto& list = static_cast<TPopupCheckListbox&>(List());
    EXPECT_EQ(list.GetStrValue(), "b") << "the node's value is checked";
    ClickAt(ItemPoint(2));
    EXPECT_TRUE(Edit->ListVisible());
    EXPECT_TRUE(EditFocused());
    EXPECT_EQ(list.GetStrValue(), "b,c");
    PressButton();
    MouseButtonUp(mbLeft);
    Pump();
    EXPECT_TRUE(Edit->ListVisible()) << "a press on the button never closes the check list";

    Key(VK_DOWN);
    EXPECT_EQ(Edit->Text(), "b,c");
    Key(VK_RETURN);
    EXPECT_EQ(Commits, (std::vector<String>{"Beta=b,c"}));

    // Nothing checked still commits, the empty text.
    Model["Beta"].Value = "";
    AltDown();
    Key(VK_RETURN);
    EXPECT_EQ(Commits.back(), "Beta=");
}

// The application stores a value of its own making (upper-cased) for every commit. A value
// committed from the list then shows in the editor as stored, and closing the editor afterwards
// commits nothing a second time.
TEST_F(InplaceEditDropDownTest, APickCommittedFromTheListShowsTheStoredValueAndIsCommittedOnce)
{
    View->OnValidateNodeData = TTreeValidateNodeDataEvent([this](TTreeNode* N, const String& Data) {
        Commits.push_back(N->Text() + "=" + Data);
        String stored = Data;
        for (char& c : stored) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Model[N->Text()].Value = stored;
    });
    struct TPick {
        const char* What;
        TTreeNode* Node;
        std::function<void()> Run;
        String Committed;
    };
    const std::vector<TPick> picks = {
        {"a click on a pick-list item", Alpha,
         [this] {
             AltDown();
             ClickAt(ItemPoint(2));
         },
         "Gamma"},
        {"Down and Alt+Up in the pick list", Alpha,
         [this] {
             AltDown();
             Key(VK_DOWN);
             Key(VK_UP, {VK_MENU});
         },
         "Gamma"},
        {"a click on a check-list item and Alt+Up", Beta,
         [this] {
             AltDown();
             ClickAt(ItemPoint(2));
             Key(VK_UP, {VK_MENU});
         },
         "b,c"},
        {"Alt+Down and Alt+Up on the check list", Beta,
         [this] {
             AltDown();
             Key(VK_UP, {VK_MENU});
         },
         "b"},
        // A password line is a single-line edit control, which reports the text it is given.
        {"a click on an item of a password's pick list", Gamma,
         [this] {
             AltDown();
             ClickAt(ItemPoint(1));
         },
         "two"},
    };
    struct TClose {
        const char* What;
        std::function<void()> Run;
    };
    const std::vector<TClose> closes = {
        {"Enter", [] { Key(VK_RETURN); }},
        {"the focus leaving", [this] { FocusOther(); }},
    };
    for (const TPick& pick : picks) {
        for (const TClose& close : closes) {
            SCOPED_TRACE(std::string(pick.What) + ", then " + close.What);
            Model["Alpha"].Value = "beta";
            Model["Beta"].Value = "b";
            Model["Gamma"] = {"one", true, -1, etsPickList, {"one", "two"}};
            Commits.clear();
            View->SetFocus();
            View->SetSelected(pick.Node);
            View->ShowEditor();
            Pump();
            ASSERT_TRUE(EditFocused());

            pick.Run();
            const String committed = pick.Node->Text() + "=" + pick.Committed;
            ASSERT_EQ(Commits, (std::vector<String>{committed}));
            EXPECT_FALSE(Edit->ListVisible());
            EXPECT_EQ(Edit->Text(), Model[pick.Node->Text()].Value);
            EXPECT_NE(Edit->Text(), pick.Committed) << "the stored value, not the one picked";
            EXPECT_TRUE(View->EditorMode());

            close.Run();
            EXPECT_FALSE(View->EditorMode());
            EXPECT_EQ(Commits, (std::vector<String>{committed})) << "no second commit";
        }
    }
}

// The program moves the selection next to the edited node, and the editor stays bound there with
// the text typed. A pick from the list then commits for the selected node, as always, and leaves
// the bound node's text to be committed for it when the editing ends.
TEST_F(InplaceEditDropDownTest, APickForANodeTheSelectionMovedToKeepsTheBoundNodesText)
{
    View->SetSelected(Alpha);
    View->ShowEditor();
    Pump();
    TypeText("typed");
    Pump();
    View->SetSelected(Beta);
    Pump();
    ASSERT_EQ(View->EditNode(), Alpha);
    AltDown();
    ASSERT_TRUE(Edit->ListVisible());
    ClickAt(ItemPoint(2));
    EXPECT_EQ(Commits, (std::vector<String>{"Beta=c"}));
    EXPECT_EQ(Edit->Text(), "typed") << "the text still stands for Alpha";
    Key(VK_RETURN);
    EXPECT_EQ(Commits, (std::vector<String>{"Beta=c", "Alpha=typed"}));
}

TEST_F(InplaceEditDropDownTest, CancelModeFromAnotherControlAndFocusLossCloseWithoutCommittingTheList)
{
    Open(Alpha);
    AltDown();
    for (vcl::TControl* sender : std::vector<vcl::TControl*>{Edit, Edit->ActiveList()}) {
        Edit->Perform(vcl::CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(sender));
        EXPECT_TRUE(Edit->ListVisible());
    }
    Edit->Perform(vcl::CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Other));
    EXPECT_FALSE(Edit->ListVisible());

    AltDown();
    FocusOther();
    EXPECT_FALSE(Edit->ListVisible());
    EXPECT_FALSE(ListShown());
    // The focus loss closes the editor, which commits its own text as loaded ("beta"), never
    // the list's item ("Beta").
    EXPECT_EQ(Commits, (std::vector<String>{"Alpha=beta"}));
}

TEST_F(InplaceEditDropDownTest, AReadOnlyEditorCommitsNothingFromTheList)
{
    // Editable when the style is chosen, read-only when the editor's own flag is set.
    int asked = 0;
    View->OnIsReadOnlyNode = TTreeIsReadOnlyNodeEvent([&](TTreeNode*, bool& R) { R = ++asked % 2 == 0; });
    Open(Alpha);
    ASSERT_EQ(Edit->EditStyle(), etsPickList);
    ASSERT_TRUE(Edit->ReadOnly());
    AltDown();
    Key(VK_RETURN);
    EXPECT_FALSE(Edit->ListVisible());
    EXPECT_TRUE(Commits.empty());
}

TEST_F(InplaceEditDropDownTest, BindingAnotherNodeClosesAnOpenList)
{
    Open(Alpha);
    AltDown();
    ASSERT_TRUE(Edit->ListVisible());
    View->SetSelected(Beta);
    Edit->UpdateContents();
    EXPECT_FALSE(Edit->ListVisible());
    EXPECT_EQ(Edit->EditStyle(), etsCheckList);
    EXPECT_FALSE(ListShown());
    EXPECT_TRUE(Commits.empty());
}

}  // namespace
}  // namespace vantrel::testing
