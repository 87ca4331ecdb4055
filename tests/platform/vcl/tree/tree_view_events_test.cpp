// Selection, expansion and deletion events; the mouse press order; keyboard navigation.

#include <string>
#include <vector>

#include "tree_view_fixture.h"

namespace vantrel::vcl::testing {
namespace {

// Drives a tree view by direct calls and by simulated mouse and key input, and checks which events
// fire, in what order and with what state visible at that moment. Handlers append short strings to
// a log, and the test compares the whole log with an exact list, so an extra or misplaced event
// fails as surely as a missing one. The press tests put a recording subclass in the fixture to see
// focus and selection from inside the message handling. The keyboard tests share one small
// irregular tree, and their steps build on the state left by earlier ones.
constexpr int RowHeight = 16;

using TreeViewEvents = TTreeViewFixture;

// A null node becomes "nil", so the handlers can log a selection that is empty, as in "changing N1
// from nil" or "change nil".
std::string NameOf(const TTreeNode* Node) { return Node != nullptr ? Node->Text() : "nil"; }

// A refused selection leaves a "changing" entry with no "change" after it. The three routes used
// here, the tree's setter, the node's SetSelected and its SetFocused, all go through the same pair
// of events.
TEST_F(TreeViewEvents, OnChangingMayRefuseTheSelection)
{
    const auto nodes = AddChildren(nullptr, "N", 3);
    std::vector<std::string> log;
    bool allow = true;
    // This runs before the selection moves, so Selected() still gives the old node; in OnChange
    // below it already gives the new one. The "from" and "now" parts of the log pin that down.
    Tree->OnChanging = [&](TObject* Sender, TTreeNode* Node, bool& AllowChange) {
        EXPECT_EQ(Sender, Tree);
        log.push_back("changing " + NameOf(Node) + " from " + NameOf(Tree->Selected()));
        AllowChange = allow;
    };
    Tree->OnChange = [&](TObject*, TTreeNode* Node) {
        log.push_back("change " + NameOf(Node) + " now " + NameOf(Tree->Selected()));
    };

    Tree->SetSelected(nodes[1]);
    allow = false;
    Tree->SetSelected(nodes[2]);
    EXPECT_EQ(Tree->Selected(), nodes[1]);
    nodes[0]->SetSelected(true);
    EXPECT_EQ(Tree->Selected(), nodes[1]);
    allow = true;
    Tree->SetSelected(nodes[1]);  // no change, no events
    // Focusing a node selects it too, so with allow true again this adds "changing N2 from N1" and
    // "change N2 now N2".
    nodes[2]->SetFocused(true);
    EXPECT_TRUE(nodes[2]->Selected());
    EXPECT_TRUE(nodes[2]->Focused());
    EXPECT_FALSE(nodes[1]->Selected());
    EXPECT_EQ(log, (std::vector<std::string>{"changing N1 from nil", "change N1 now N1", "changing N2 from N1",
                                             "changing N0 from N1", "changing N2 from N1", "change N2 now N2"}));
}

// Each refusal leaves only the "-ing" entry: the six log lines are one refused and one allowed
// expansion, then one refused and one allowed collapse. Both flags start false so that the refused
// attempt comes first.
TEST_F(TreeViewEvents, ExpansionEventsAndRefusal)
{
    TTreeNode* p = Tree->Items()->Add(nullptr, "P");
    TTreeNode* c = Tree->Items()->AddChild(p, "C");
    std::vector<std::string> log;
    bool allowExpand = false;
    bool allowCollapse = false;
    Tree->OnExpanding = [&](TObject*, TTreeNode* Node, bool& Allow) {
        log.push_back("expanding " + NameOf(Node));
        Allow = allowExpand;
    };
    Tree->OnExpanded = [&](TObject*, TTreeNode* Node) { log.push_back("expanded " + NameOf(Node)); };
    Tree->OnCollapsing = [&](TObject*, TTreeNode* Node, bool& Allow) {
        log.push_back("collapsing " + NameOf(Node));
        Allow = allowCollapse;
    };
    Tree->OnCollapsed = [&](TObject*, TTreeNode* Node) { log.push_back("collapsed " + NameOf(Node)); };

    p->Expand(false);
    EXPECT_FALSE(p->Expanded());
    allowExpand = true;
    p->SetExpanded(true);
    EXPECT_TRUE(p->Expanded());
    p->Collapse(false);
    EXPECT_TRUE(p->Expanded());
    // The refused collapse left P open. Selecting its child now puts the selection inside the
    // branch that the next, allowed collapse hides.
    Tree->SetSelected(c);
    allowCollapse = true;
    p->Collapse(false);
    EXPECT_FALSE(p->Expanded());
    // The selection hidden by the collapse moves to the collapsed node.
    EXPECT_EQ(Tree->Selected(), p);
    EXPECT_EQ(log, (std::vector<std::string>{"expanding P", "expanding P", "expanded P", "collapsing P", "collapsing P",
                                             "collapsed P"}));
}

// Deleting a node with children reports the children first and the node last, and only then a
// single change to nil. OnDeletion reads the node's text, so the node must still be usable while
// that event runs.
TEST_F(TreeViewEvents, DeletingForgetsTheNodeEverywhere)
{
    const auto nodes = AddChildren(nullptr, "N", 4);
    const auto kids = AddChildren(nodes[1], "K", 2);
    nodes[1]->Expand(false);
    Tree->SetSelected(kids[0]);
    // Selection and drop target sit on different children of N1, so deleting N1 has to clear two
    // separate references to nodes below the one named in the call.
    Tree->SetDropTarget(kids[1]);
    std::vector<std::string> log;
    Tree->OnDeletion = [&](TObject*, TTreeNode* Node) { log.push_back("deletion " + NameOf(Node)); };
    Tree->OnChange = [&](TObject*, TTreeNode* Node) { log.push_back("change " + NameOf(Node)); };

    nodes[1]->Delete();
    EXPECT_EQ(Tree->Selected(), nullptr);
    EXPECT_EQ(Tree->DropTarget(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"deletion K0", "deletion K1", "deletion N1", "change nil"}));

    // Inside an update the change is told when the update ends.
    log.clear();
    // Selecting N2 logs a change of its own; the second clear drops it so that the lists below
    // hold only what the deletion causes.
    Tree->SetSelected(nodes[2]);
    log.clear();
    Tree->Items()->BeginUpdate();
    // Only the change event waits for EndUpdate. The deletion is reported at once and Selected()
    // is already null inside the update, so code running there never gets the deleted node back.
    nodes[2]->Delete();
    EXPECT_EQ(Tree->Selected(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"deletion N2"}));
    Tree->Items()->EndUpdate();
    EXPECT_EQ(log, (std::vector<std::string>{"deletion N2", "change nil"}));

    Tree->SetSelected(nodes[3]);
    Tree->Items()->Clear();
    EXPECT_EQ(Tree->Selected(), nullptr);
    PaintNow();  // nothing left that points at freed nodes
}

// Records what a derived class sees when its MouseDown runs.
class TRecordingTree : public TTreeView {
public:
    using TTreeView::TTreeView;
    std::vector<std::string> Log;

protected:
    // Logs before calling the inherited method, so the entry shows the focus and selection as they
    // stand on entry to MouseDown.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override
    {
        Log.push_back(std::string("down focused=") + (Focused() ? "1" : "0") + " selected=" + NameOf(Selected()));
        TTreeView::MouseDown(Button, Shift, X, Y);
    }
    // The inherited handler is what leads to MouseDown, so the "down" entry falls between the two
    // entries written here. Logging on both sides of the call shows that the focus is taken inside
    // it.
    void WMLButtonDown(TWMMouse& Message) override
    {
        Log.push_back(std::string("press focused=") + (Focused() ? "1" : "0"));
        TTreeView::WMLButtonDown(Message);  // inherited
        Log.push_back("after inherited selected=" + NameOf(Selected()));
    }
};

using TreeViewPress = TTreeViewFixtureOf<TRecordingTree>;

// One press must give the tree the focus, then move the selection, then run MouseDown. The
// subclass log shows this from inside and the events list from outside: enter, change, mousedown.
TEST_F(TreeViewPress, FocusThenSelectionThenMouseDown)
{
    const auto nodes = AddChildren(nullptr, "N", 3);
    AddChildren(nodes[2], "K", 1);
    // The form shows with the focus on the tree. Without this step the press would find it
    // focused, and neither "press focused=0" nor "enter" would be logged.
    Unfocus();
    std::vector<std::string> events;
    Tree->OnEnter = [&](TObject*) { events.push_back("enter"); };
    Tree->OnChange = [&](TObject*, TTreeNode* Node) { events.push_back("change " + NameOf(Node)); };
    Tree->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("mousedown"); };

    // y is 16 + 5 = 21, inside the second row (16 to 31), which is N1.
    ClickAt(40, RowHeight + 5);
    EXPECT_EQ(Tree->Log, (std::vector<std::string>{"press focused=0", "down focused=1 selected=N1",
                                                   "after inherited selected=N1"}));
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "change N1", "mousedown"}));
    EXPECT_TRUE(Tree->Focused());

    // A press on a button toggles the node and leaves the selection alone.
    Tree->Log.clear();
    // Half an indent is the middle of a root's button cell, and y 40 is the middle of the third
    // row, so this hits the button of N2, the one node with a child.
    ClickAt(Tree->Indent() / 2, 2 * RowHeight + 8);
    EXPECT_TRUE(nodes[2]->Expanded());
    EXPECT_EQ(Tree->Selected(), nodes[1]);
    // A press below the rows selects nothing.
    ClickAt(40, 9 * RowHeight);
    // With N2 open there are four rows, ending at y 64. The press at 9 * 16 = 144 is below them
    // yet inside the 160-pixel client area, so it still reaches the tree.
    EXPECT_EQ(Tree->Selected(), nodes[1]);
}

// A child window of the tree that, like an in-place editor, keeps the tree registered as the
// form's focused control while it holds the keyboard focus itself; it logs the focus messages of
// both windows.
class TKeepingChild : public TCustomControl {
public:
    TKeepingChild(TComponent* AOwner, TWinControl* Keeper, std::vector<std::string>& Log)
        : TCustomControl(AOwner), FKeeper(Keeper), FLog(Log)
    {}

protected:
    // WM_SETFOCUS never reaches the inherited WndProc: the form is asked to make the keeper its
    // focused control, and the message is dispatched only if that succeeds. WM_KILLFOCUS is logged
    // and then handled as usual.
    void WndProc(win::TMessage& Message) override
    {
        if (Message.Msg == win::WM_SETFOCUS) {
            if (GetParentForm(this)->SetFocusedControl(FKeeper)) Dispatch(Message);
            return;
        }
        // WParam of WM_KILLFOCUS is the window that receives the focus, which tells a move to the
        // tree from a move elsewhere.
        if (Message.Msg == win::WM_KILLFOCUS)
            FLog.push_back(std::string("child loses to ") +
                           (reinterpret_cast<win::HWND>(Message.WParam) == FKeeper->Handle() ? "tree" : "other"));
        TCustomControl::WndProc(Message);
    }

private:
    TWinControl* FKeeper;
    std::vector<std::string>& FLog;
};

// The form's active control and the window with the keyboard focus differ here. A press must move
// the real focus to the tree even though the form sees no change of control.
TEST_F(TreeViewPress, TakesTheFocusFromAChildThatKeepsTheTreeActive)
{
    AddChildren(nullptr, "N", 3);
    std::vector<std::string> log;
    auto* child = new TKeepingChild(Form.get(), Tree, log);
    child->SetParent(Tree);
    // The child covers x 120 to 179 of the first row only, so the later click at (40, 21) misses
    // it and lands on N1.
    child->SetBounds(120, 0, 60, 16);
    Tree->SetFocus();
    Pump();
    // Sets the window focus directly, not through the form. The two assertions that follow confirm
    // the split state that the rest of the test depends on.
    win::SetFocus(child->Handle());
    Pump();
    ASSERT_EQ(win::GetFocus(), child->Handle());
    ASSERT_EQ(Form->ActiveControl(), Tree);
    // The form already names the tree: asking it for the focus changes nothing.
    Tree->SetFocus();
    ASSERT_EQ(win::GetFocus(), child->Handle());

    // Attached only after the setup, so the tree's own SetFocus calls above cannot add an "enter"
    // entry to the log.
    Tree->OnEnter = [&](TObject*) { log.push_back("enter"); };
    Tree->Log.clear();
    ClickAt(40, RowHeight + 5);
    EXPECT_EQ(Tree->Log, (std::vector<std::string>{"press focused=0", "down focused=1 selected=N1",
                                                   "after inherited selected=N1"}));
    EXPECT_EQ(log, (std::vector<std::string>{"child loses to tree"})) << "the tree was never left: no OnEnter";
    EXPECT_EQ(win::GetFocus(), Tree->Handle());
    EXPECT_EQ(Form->ActiveControl(), Tree);
}

// Two clicks at one spot give one OnDblClick and one toggle. x 40 is past the root's button cell,
// so the expansion comes from the double click and not from a button press.
TEST_F(TreeViewEvents, DoubleClickTogglesTheRow)
{
    TTreeNode* p = Tree->Items()->Add(nullptr, "P");
    AddChildren(p, "K", 2);
    int dblClicks = 0;
    Tree->OnDblClick = [&](TObject*) { ++dblClicks; };
    MoveMouseTo(40, 5);
    win::MouseClick(win::mbLeft);
    win::MouseClick(win::mbLeft);
    Pump();
    EXPECT_EQ(dblClicks, 1);
    EXPECT_TRUE(p->Expanded());
    EXPECT_EQ(Tree->Selected(), p);
}

// Text order ignores case, giving "abC". Data order follows the numbers stored as object pointers,
// C 1, a 2, b 3, giving "Cab". The handler then negates the default comparison, giving "Cba".
TEST_F(TreeViewEvents, SortTypeAndOnCompare)
{
    TTreeNodes* items = Tree->Items();
    items->AddObject(nullptr, "b", reinterpret_cast<void*>(3));
    items->AddObject(nullptr, "C", reinterpret_cast<void*>(1));
    TTreeNode* a = items->AddObject(nullptr, "a", reinterpret_cast<void*>(2));
    // Added in reverse order, so "y" coming first proves that sorting reaches below the roots.
    // Neither child has data, so sorting by data leaves them as they were.
    items->AddChild(a, "z");
    items->AddChild(a, "y");
    const auto roots = [&] {
        std::string out;
        for (TTreeNode* n = items->GetFirstNode(); n; n = n->getNextSibling()) out += n->Text();
        return out + "/" + a->getFirstChild()->Text();
    };
    Tree->SetSortType(stText);
    EXPECT_EQ(roots(), "abC/y");
    Tree->SetSortType(stData);
    EXPECT_EQ(roots(), "Cab/y");
    Tree->OnCompare = [](TObject*, TTreeNode* Node1, TTreeNode* Node2, int, int& Compare) {
        Compare = -TTreeNodes::DefaultCompare(Node1, Node2);
    };
    // Attaching OnCompare is followed by an explicit sort, which uses the handler for the children
    // as well: z now comes before y.
    EXPECT_TRUE(Tree->AlphaSort());
    EXPECT_EQ(roots(), "Cba/z");
}

// Dialog navigation asks a control which keys it wants. The exact comparison also means that the
// tree does not claim Tab, which stays free for moving between controls.
TEST_F(TreeViewEvents, AnswersDlgCodeForArrowsAndChars)
{
    EXPECT_EQ(win::SendMessageA(Tree->Handle(), win::WM_GETDLGCODE, 0, 0), win::DLGC_WANTARROWS | win::DLGC_WANTCHARS);
}

// R0(A(A0 A1) B) R1 R2(C(C0)) R3, with R0, A and R2 expanded; C collapsed.
class TreeViewKeys : public TTreeViewFixture {
protected:
    // Expand(false) opens one level only, which is why C stays closed under R2. Nine rows are
    // visible, fewer than the ten of a page. The focus is set because key presses go to the
    // focused window.
    void SetUp() override
    {
        TTreeViewFixture::SetUp();
        TTreeNodes* items = Tree->Items();
        R0 = items->Add(nullptr, "R0");
        A = items->AddChild(R0, "A");
        A0 = items->AddChild(A, "A0");
        A1 = items->AddChild(A, "A1");
        B = items->AddChild(R0, "B");
        R1 = items->Add(nullptr, "R1");
        R2 = items->Add(nullptr, "R2");
        C = items->AddChild(R2, "C");
        C0 = items->AddChild(C, "C0");
        R3 = items->Add(nullptr, "R3");
        R0->Expand(false);
        A->Expand(false);
        R2->Expand(false);
        Tree->SetFocus();
        Pump();
    }
    TTreeNode *R0, *A, *A0, *A1, *B, *R1, *R2, *C, *C0, *R3;
};

// Right opens a closed node and, on an open one, goes to the first child. Left closes an open node
// and otherwise goes to the parent, or stays on a closed root. Page keys reach the first and last
// rows because all the rows fit on one page.
TEST_F(TreeViewKeys, NavigationOnAnIrregularTree)
{
    struct TStep {
        win::WORD Key;
        const char* Selected;
    } const steps[] = {
        {win::VK_DOWN, "R0"},  // nothing selected yet: the first row
        {win::VK_DOWN, "A"},   {win::VK_DOWN, "A0"}, {win::VK_DOWN, "A1"}, {win::VK_DOWN, "B"},
        {win::VK_DOWN, "R1"},  {win::VK_DOWN, "R2"}, {win::VK_DOWN, "C"},  {win::VK_RIGHT, "C"},  // expands C
        {win::VK_RIGHT, "C0"}, {win::VK_DOWN, "R3"}, {win::VK_DOWN, "R3"}, {win::VK_UP, "C0"},
        {win::VK_LEFT, "C"},   {win::VK_LEFT, "C"},  // collapses C
        {win::VK_LEFT, "R2"},  {win::VK_HOME, "R0"}, {win::VK_END, "R3"},  {win::VK_PRIOR, "R0"},
        {win::VK_NEXT, "R3"},  {win::VK_UP, "C"},    {win::VK_UP, "R2"},   {win::VK_SUBTRACT, "R2"},
        {win::VK_UP, "R1"},    {win::VK_UP, "B"},    {win::VK_LEFT, "R0"}, {win::VK_LEFT, "R0"},  // collapses R0
        {win::VK_DOWN, "R1"},  {win::VK_UP, "R0"},   {win::VK_ADD, "R0"},  {win::VK_DOWN, "A"},
    };
    // Every step starts from the selection and expansion left by the one before, so a step cannot
    // be moved, added or removed without retracing those after it.
    for (const TStep& s : steps) {
        Press(s.Key);
        EXPECT_EQ(NameOf(Tree->Selected()), s.Selected) << "after key " << s.Key;
    }
    EXPECT_TRUE(R0->Expanded());
    EXPECT_FALSE(R2->Expanded());
    EXPECT_FALSE(C->Expanded());

    Tree->SetSelected(R2);
    // Both R2 and C were closed by the steps above; one key on R2 opens the whole branch, not just
    // its first level.
    Press(win::VK_MULTIPLY);
    EXPECT_TRUE(R2->Expanded());
    EXPECT_TRUE(C->Expanded());
}

// The handler gets the key by reference and runs before the navigation. Setting it to 0 stops the
// move, so Down is seen but R0 stays selected, while End passes through.
TEST_F(TreeViewKeys, ClearedKeyIsNotProcessed)
{
    Tree->SetSelected(R0);
    std::vector<win::WORD> seen;
    Tree->OnKeyDown = [&](TObject*, win::WORD& Key, TShiftState) {
        seen.push_back(Key);
        if (Key == win::VK_DOWN) Key = 0;
    };
    Press(win::VK_DOWN);
    EXPECT_EQ(Tree->Selected(), R0);
    Press(win::VK_END);
    EXPECT_EQ(Tree->Selected(), R3);
    EXPECT_EQ(seen, (std::vector<win::WORD>{win::VK_DOWN, win::VK_END}));
}

// B is row 4 and B0 row 5. Page Down moves ten rows, to row 14, which is B9, and must scroll to
// show it. End then puts R3 on the last line of the page, flush with the client bottom.
TEST_F(TreeViewKeys, SelectionScrollsIntoView)
{
    Tree->Items()->BeginUpdate();
    AddChildren(B, "B", 30);
    Tree->Items()->EndUpdate();
    B->Expand(false);
    Tree->SetSelected(B);
    Press(win::VK_NEXT);
    EXPECT_EQ(NameOf(Tree->Selected()), "B9");
    EXPECT_NE(Tree->Selected()->DisplayRect(false), win::TRect{});
    Press(win::VK_END);
    EXPECT_EQ(Tree->Selected(), R3);
    EXPECT_EQ(R3->DisplayRect(false).Bottom, Tree->ClientHeight());
}

// C shows the rule best: SetUp leaves it closed, so selecting it is what opens it, and selecting
// R0 in another branch closes it again.
TEST_F(TreeViewKeys, AutoExpandOpensTheNewAndClosesTheOld)
{
    Tree->SetAutoExpand(true);
    Tree->SetSelected(R2);
    EXPECT_TRUE(R2->Expanded());
    Tree->SetSelected(C);  // inside R2: R2 stays open
    EXPECT_TRUE(R2->Expanded());
    EXPECT_TRUE(C->Expanded());
    Tree->SetSelected(R0);
    EXPECT_FALSE(C->Expanded());
}

}  // namespace
}  // namespace vantrel::vcl::testing
