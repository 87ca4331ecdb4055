// The commands of a press on a row: the state-glyph cell's edges, toggle or select, the editor
// decision that follows either, and the focus having moved when MouseDown runs.

#include <algorithm>
#include <string>
#include <vector>

#include "interaction/commands_fixture.h"

namespace vantrel::testing {
namespace {

using namespace win;

bool Logged(const std::vector<std::string>& Log, const std::string& Entry)
{
    return std::find(Log.begin(), Log.end(), Entry) != Log.end();
}

struct TCellCase {
    const char* Name;
    bool Buttons;  // totShowButtons
    bool Logic;    // totShowLogic
    const char* Node;
    int X;
    bool Toggles;
};

// Indent 19: with buttons a node on level L toggles for (L + 1) * 19 <= X <= (L + 2) * 19; without
// them every level toggles for 0 <= X <= 19. C and A2a have no children, so no platform button
// lies under their cells.
TEST_F(CommandsTest, AClickInTheGlyphCellTogglesAndLeavesTheSelectionElsewhereItSelects)
{
    ASSERT_EQ(View->Indent(), 19);
    const std::vector<TCellCase> cases = {
        {"root, left of the cell", true, true, "C", 18, false},
        {"root, left edge", true, true, "C", 19, true},
        {"root, right edge", true, true, "C", 38, true},
        {"root, right of the cell", true, true, "C", 39, false},
        {"level 2, left of the cell", true, true, "A2a", 56, false},
        {"level 2, left edge", true, true, "A2a", 57, true},
        {"level 2, right edge", true, true, "A2a", 76, true},
        {"level 2, right of the cell", true, true, "A2a", 77, false},
        {"no buttons, root at 0", false, true, "C", 0, true},
        {"no buttons, root at 19", false, true, "C", 19, true},
        {"no buttons, root at 20", false, true, "C", 20, false},
        {"no buttons, level 2 at 0", false, true, "A2a", 0, true},
        {"no buttons, level 2 at 19", false, true, "A2a", 19, true},
        {"no buttons, level 2 where its glyph is painted", false, true, "A2a", 60, false},
        {"no logic, in the cell", true, false, "C", 25, false},
        {"no logic, no buttons, at 0", false, false, "A2a", 5, false},
    };
    for (const TCellCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetOption(totShowButtons, c.Buttons);
        SetOption(totShowLogic, c.Logic);
        TTreeNode* node = c.Node == std::string("C") ? C : A2a;
        View->SetSelected(B);
        node->SetStateIndex(1);
        Log.clear();
        Click(node, c.X);
        EXPECT_EQ(node->StateIndex(), c.Toggles ? 2 : 1);
        EXPECT_EQ(View->Selected(), c.Toggles ? B : node);
        EXPECT_FALSE(Logged(Log, "ask " + node->Text())) << "left of WidthOutline: no editor";
        EXPECT_FALSE(View->ReadOnly());
    }
}

TEST_F(CommandsTest, RightAndMiddlePressesOnlyRunTheInheritedHandlingWithTheTreeReadOnly)
{
    std::vector<bool> readOnlyInHandler;
    View->OnMouseDown = vcl::TMouseEvent([&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
        readOnlyInHandler.push_back(View->ReadOnly());
    });
    View->SetSelected(B);
    for (TMouseButton button : {mbRight, mbMiddle}) {
        Press(25, RowY(C), button);
        Press(200, RowY(C), button);
    }
    EXPECT_EQ(readOnlyInHandler, std::vector<bool>(4, true));
    EXPECT_FALSE(View->ReadOnly());
    EXPECT_EQ(C->StateIndex(), 1);
    EXPECT_EQ(View->Selected(), B);
    EXPECT_TRUE(Log.empty());
    // Below the last row: nothing after the inherited handling.
    Press(200, 190);
    EXPECT_EQ(View->Selected(), B);
    EXPECT_TRUE(Log.empty());
}

TEST_F(CommandsTest, TheEditorDecisionFollowsTheToggleAsWellAsTheSelection)
{
    // The value column starts right of WidthOutline, strictly.
    Click(A1, 150);
    EXPECT_EQ(View->Selected(), A1);
    EXPECT_FALSE(View->EditorMode());
    Click(A1, 151);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(View->EditNode(), A1);
    EXPECT_TRUE(Logged(Log, "ask A1"));

    // A toggle elsewhere keeps the selection on the edited node: the editor stays open (the
    // press took the keyboard focus to the tree view).
    Log.clear();
    Click(A3, 45);
    EXPECT_EQ(A3->StateIndex(), 2);
    EXPECT_EQ(View->Selected(), A1);
    EXPECT_TRUE(View->EditorMode());
    EXPECT_TRUE(IsWindowVisible(Editor()->Handle()));
    EXPECT_EQ(View->EditNode(), A1);
    EXPECT_EQ(GetFocus(), View->Handle());

    // A click on another row drops the pending text and closes without opening on the new node.
    SetFocus(Editor()->Handle());
    Type("typed");
    Click(B, 200);
    EXPECT_EQ(View->Selected(), B);
    EXPECT_FALSE(View->EditorMode());
    EXPECT_EQ(View->EditNode(), nullptr);
    EXPECT_FALSE(IsWindowVisible(Editor()->Handle()));
    EXPECT_EQ(Values["A1"], "vA1") << "dropped";
    EXPECT_FALSE(Logged(Log, "ask B"));
    EXPECT_EQ(GetFocus(), View->Handle());

    // The next click in the value column opens it; a toggle right of the split opens it too.
    Click(B, 200);
    EXPECT_EQ(View->EditNode(), B);
    Key(VK_ESCAPE);
    ASSERT_FALSE(View->EditorMode());
    View->SetWidthOutline(10);
    Pump();
    Log.clear();
    Click(C, 25);
    EXPECT_EQ(C->StateIndex(), 2);
    EXPECT_EQ(View->Selected(), B);
    EXPECT_TRUE(Logged(Log, "ask B")) << "the editor opens on the selected node";
    EXPECT_EQ(View->EditNode(), B);
}

// Text typed on A1, then a click on another row. In the name or the value column the press moves
// the selection: CommitOnRowClick commits the text while A1 is still selected, without it the text
// is dropped; either way the editor closes and does not open on the new row. A press on another
// row's state glyph toggles it and moves no selection: the edit stays open with its text, and
// Enter commits it.
TEST_F(CommandsTest, AClickOnAnotherRowCommitsTheTextWithCommitOnRowClickAndDropsItWithout)
{
    struct TCase {
        const char* Where;
        TTreeNode* Row;
        int X;
        bool MovesSelection;
    };
    const std::vector<TCase> cases = {
        {"the name column of another row", B, 100, true},
        {"the value column of another row", B, 200, true},
        {"the state glyph of another row", A3, 45, false},
    };
    std::vector<TTreeNode*> selectedAtCommit;
    OnCommit = [&] { selectedAtCommit.push_back(View->Selected()); };
    for (const bool commit : {false, true}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Where) + (commit ? ", CommitOnRowClick" : ", dropping"));
            TTreeNode* row = c.Row;
            View->SetCommitOnRowClick(commit);
            Values["A1"] = "vA1";
            A3->SetStateIndex(1);
            AdvanceClock(GetDoubleClickTime() + 1);
            OpenOn(A1);
            Type("typed");
            selectedAtCommit.clear();
            Log.clear();
            AdvanceClock(GetDoubleClickTime() + 1);
            Click(row, c.X);

            if (c.MovesSelection) {
                EXPECT_EQ(View->Selected(), row);
                EXPECT_FALSE(View->EditorMode());
                EXPECT_EQ(View->EditNode(), nullptr);
                EXPECT_FALSE(IsWindowVisible(Editor()->Handle()));
                EXPECT_FALSE(Logged(Log, "ask " + row->Text())) << "the editor does not open on the new row";
                if (commit) {
                    EXPECT_EQ(Log, (std::vector<std::string>{"commit A1=typed"}));
                    EXPECT_EQ(selectedAtCommit, (std::vector<TTreeNode*>{A1})) << "committed before the move";
                } else {
                    EXPECT_TRUE(Log.empty()) << "dropped";
                    EXPECT_EQ(Values["A1"], "vA1");
                }
            } else {
                EXPECT_EQ(row->StateIndex(), 2);
                EXPECT_EQ(View->Selected(), A1);
                EXPECT_EQ(View->EditNode(), A1);
                EXPECT_EQ(Editor()->Text(), "typed");
                EXPECT_EQ(Log, (std::vector<std::string>{"toggle A3"}));
                Key(VK_RETURN);
                EXPECT_EQ(Values["A1"], "typed");
                EXPECT_FALSE(View->EditorMode());
            }
            Log.clear();
            // Closing afterwards commits nothing more.
            View->HideEditor();
            EXPECT_TRUE(Log.empty());
        }
    }
}

// Without totShowButtons a root's state-glyph cell lies over the tree's own expand button. A press
// there toggles the root and collapses it, and the collapse moves the selection from the edited
// child to the root: a move by the press all the same, so CommitOnRowClick commits the text and
// its absence drops it.
TEST_F(CommandsTest, ACollapseByAPressMovesTheSelectionLikeAClickOnAnotherRow)
{
    SetOption(totShowButtons, false);
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "CommitOnRowClick" : "dropping");
        View->SetCommitOnRowClick(commit);
        Values["A1"] = "vA1";
        A->Expand(false);
        AdvanceClock(GetDoubleClickTime() + 1);
        OpenOn(A1);
        Type("typed");
        Log.clear();
        AdvanceClock(GetDoubleClickTime() + 1);
        Click(A, 9);
        ASSERT_FALSE(A->Expanded());
        ASSERT_EQ(View->Selected(), A);
        EXPECT_EQ(View->EditNode(), nullptr);
        EXPECT_EQ(Values["A1"], commit ? "typed" : "vA1");
        EXPECT_TRUE(Logged(Log, "toggle A"));
        EXPECT_EQ(Logged(Log, "commit A1=typed"), commit);
    }
}

TEST_F(CommandsTest, WhileTheSplitLineShowsAClickLeavesTheEditorAlone)
{
    OpenOn(A1);
    TVantrelViewTestAccess::DrawLine(*View);
    ASSERT_TRUE(View->LineVisible());
    // Sent directly: during a real drag the hit test turns every press into a non-client one.
    const auto press = [this](TTreeNode* Node, int X) {
        SendMessageA(View->Handle(), WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM(static_cast<WORD>(X), static_cast<WORD>(RowY(Node))));
        SendMessageA(View->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(X), static_cast<WORD>(RowY(Node))));
        Pump();
    };
    press(B, 200);
    EXPECT_EQ(View->Selected(), B);
    EXPECT_TRUE(View->EditorMode()) << "not closed although the selection moved";
    EXPECT_EQ(View->EditNode(), A1);
    press(C, 25);
    EXPECT_EQ(C->StateIndex(), 2);
    TVantrelViewTestAccess::DrawLine(*View);
    EXPECT_FALSE(View->LineVisible());
    Key(VK_ESCAPE);
}

// The editor keeps the tree view registered as the form's active control; a press on the tree
// still takes the keyboard focus from it before MouseDown runs.
TEST_F(CommandsTest, ThePressHasMovedTheFocusFromTheEditorWhenMouseDownRuns)
{
    OpenOn(A1);
    ASSERT_EQ(Form->ActiveControl(), View);
    HWND focusInHandler = nullptr;
    View->OnMouseDown = vcl::TMouseEvent(
        [&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { focusInHandler = GetFocus(); });
    Click(A3, 100);
    EXPECT_EQ(focusInHandler, View->Handle());
    EXPECT_EQ(View->Selected(), A3);
    EXPECT_FALSE(View->EditorMode());
    EXPECT_EQ(GetFocus(), View->Handle());
}

TEST_F(CommandsTest, APressStampsTheEditorsClickTimeSoAQuickSecondClickIsADoubleClick)
{
    int doubleClicks = 0;
    View->OnDblClick = vcl::TNotifyEvent([&](vcl::TObject*) { ++doubleClicks; });
    Click(A1, 200);
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(Editor()->ClickTime(), static_cast<DWORD>(GetMessageTime()));
    Click(A1, 200);  // lands on the editor now
    EXPECT_EQ(doubleClicks, 1);
}

}  // namespace
}  // namespace vantrel::testing
