// The tree view's hosting of its in-place editor: requests and bindings, the commit token in
// each of its transitions, the focus messages that nest inside placing and hiding, the posted
// character, an exception from the commit, the deletion of the bound node, cancel mode, the
// font and the change notifications.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/view_harness.h"
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel::testing {
namespace {

using namespace win;

class EditorHostingTest : public ViewHarness {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        Build();
    }

    void TearDown() override
    {
        Other = nullptr;
        ViewHarness::TearDown();
    }

    // A fresh form: the view with Alpha (holding Child), Beta and Gamma, and an edit control
    // beside it. The view has the focus and Alpha is selected; no editor exists yet.
    void Build()
    {
        Other = nullptr;
        MakeView(300, 200, [this](TVantrelView& V) {
            V.SetWidthOutline(120);
            Alpha = V.Items()->Add(nullptr, "Alpha");
            Child = V.Items()->AddChild(Alpha, "Child");
            Beta = V.Items()->Add(nullptr, "Beta");
            Gamma = V.Items()->Add(nullptr, "Gamma");
            V.OnGetNodeData = TTreeGetNodeDataEvent([this](TTreeNode* N, String& Data, bool&, int&) {
                if (N != nullptr) Data = Values[N->Text()];
            });
            V.OnIsReadOnlyNode = TTreeIsReadOnlyNodeEvent([this](TTreeNode* N, bool& R) {
                if (N != nullptr && ReadOnly.count(N->Text()) != 0) R = ReadOnly[N->Text()];
            });
            V.OnValidateNodeData = TTreeValidateNodeDataEvent([this](TTreeNode* N, const String& Data) {
                Commits.push_back(N->Text() + "=" + Data);
                if (OnCommit) OnCommit(N);
            });
        });
        Values = {{"Alpha", "one"}, {"Child", "kid"}, {"Beta", "two"}, {"Gamma", "three"}};
        ReadOnly.clear();
        Commits.clear();
        OnCommit = nullptr;
        Other = new vcl::TEdit(Form.get());
        Other->SetParent(Form.get());
        Other->SetBounds(250, 180, 40, 18);
        View->SetSelected(Alpha);
        View->SetFocus();
        Pump();
    }

    TVantrelInplaceEdit* Edit() const { return View->InplaceEdit(); }
    bool Token() const { return Edit()->SkipValidate(); }
    bool Shown() const { return Edit()->HandleAllocated() && IsWindowVisible(Edit()->Handle()) != 0; }
    bool EditFocused() const
    {
        return Edit() != nullptr && Edit()->HandleAllocated() && GetFocus() == Edit()->Handle();
    }

    // The editor opened on the selected node, the way a click in its value column opens it.
    void Open()
    {
        View->ShowEditor();
        Pump();
    }

    void Select(TTreeNode* Node)
    {
        View->SetSelected(Node);
        Pump();
    }

    // The editor's window in the view's client coordinates.
    TRect EditorRect() const
    {
        RECT r;
        GetWindowRect(Edit()->Handle(), &r);
        POINT corners[2] = {Point(r.Left, r.Top), Point(r.Right, r.Bottom)};
        MapWindowPoints(nullptr, View->Handle(), corners, 2);
        return TRect{corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
    }

    TRect ValueCell(TTreeNode* Node) const
    {
        TRect r = Node->DisplayRect(false);
        r.Left = View->WidthOutline() + 2;
        r.Right -= 2;
        return r;
    }

    vcl::TEdit* Other = nullptr;
    TTreeNode* Alpha = nullptr;
    TTreeNode* Child = nullptr;
    TTreeNode* Beta = nullptr;
    TTreeNode* Gamma = nullptr;
    std::map<String, String> Values;
    std::map<String, bool> ReadOnly;
    std::vector<String> Commits;
    std::function<void(TTreeNode*)> OnCommit;
};

// ---------------------------------------------------------------------------------------------
// Requests and bindings

TEST_F(EditorHostingTest, ShowEditorCreatesBindsSelectsAllAndPlacesOverTheValueCell)
{
    EXPECT_EQ(Edit(), nullptr);
    Open();
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->Tree(), View);
    EXPECT_EQ(Edit()->Owner(), View);
    EXPECT_EQ(Edit()->Parent(), View);
    EXPECT_TRUE(View->EditorMode());
    EXPECT_EQ(View->EditNode(), Alpha);
    EXPECT_EQ(Edit()->Text(), "one");
    EXPECT_EQ(Edit()->SelStart(), 0);
    EXPECT_EQ(Edit()->SelLength(), 3);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(EditorRect(), ValueCell(Alpha));
    EXPECT_TRUE(EditFocused());
}

TEST_F(EditorHostingTest, TheEditorCoversTheValueCellFlatOrNot)
{
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "flat" : "sunken");
        Build();
        View->SetFlat(flat);
        View->SetSelected(Beta);
        Open();
        const TRect row = Beta->DisplayRect(false);
        ASSERT_FALSE(row.Top == 0 && row.Bottom == 0);
        EXPECT_EQ(EditorRect(), (TRect{122, row.Top, row.Right - 2, row.Bottom}));
    }
}

TEST_F(EditorHostingTest, ShowEditorOnTheOpenNodeOnlyPlacesItAgain)
{
    Open();
    Type("ab");
    View->ShowEditor();
    Pump();
    EXPECT_EQ(Edit()->Text(), "ab");
    EXPECT_EQ(Edit()->SelStart(), 2);
    EXPECT_EQ(Edit()->SelLength(), 0);
}

TEST_F(EditorHostingTest, ReadOnlyAnswersAndTheEditingOption)
{
    // The node read-only: nothing changes at all.
    ReadOnly["Alpha"] = true;
    View->ShowEditor();
    EXPECT_FALSE(View->EditorMode());
    EXPECT_EQ(Edit(), nullptr);

    // Editing off, but the application says editable: requested, and still no editor.
    ReadOnly["Alpha"] = false;
    SetOption(totEditing, false);
    View->ShowEditor();
    EXPECT_TRUE(View->EditorMode());
    EXPECT_EQ(Edit(), nullptr);
    View->HideEditor();
    EXPECT_FALSE(View->EditorMode());

    // Editing off and no answer: read-only.
    ReadOnly.clear();
    View->ShowEditor();
    EXPECT_FALSE(View->EditorMode());
    EXPECT_EQ(Edit(), nullptr);
}

TEST_F(EditorHostingTest, UpdateEditAfterTheSelectionMovedCommitsTheOldNodeAndBindsTheNew)
{
    Open();
    Type("changed");
    View->SetSelected(Beta);  // no focus change: the editor keeps the focus meanwhile
    View->UpdateEdit();
    Pump();
    EXPECT_EQ(Commits, (std::vector<String>{"Alpha=changed"}));
    EXPECT_EQ(View->EditNode(), Beta);
    EXPECT_EQ(Edit()->Text(), "two");
    EXPECT_EQ(EditorRect(), ValueCell(Beta));
}

TEST_F(EditorHostingTest, ARowOffScreenHidesTheEditorAndTheRequestStays)
{
    for (int i = 0; i < 30; ++i) View->Items()->Add(nullptr, "Extra");
    Open();
    View->SetTopItem(Gamma);
    View->UpdateEdit();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(View->EditorMode());
    EXPECT_EQ(View->EditNode(), Alpha);
    View->SetTopItem(Alpha);
    View->UpdateEdit();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(EditorRect(), ValueCell(Alpha));
}

// Text typed on a node is committed once, for that node, however the selection leaves it: a move
// next to it, a move far enough to scroll its row away (hiding the editor hands the focus back
// to the tree view), a scroll first, or a collapse that hides the row. Hiding the editor with its
// row drops nothing; the rest of the editing ends with the editor closed.
TEST_F(EditorHostingTest, TypedTextIsCommittedHoweverFarTheSelectionMovesAndWhateverHidTheRow)
{
    struct TCase {
        const char* What;
        bool OnChild;  // edits Child (Alpha expanded) instead of Alpha
        std::function<void()> Move;
        bool HiddenAfterMove;
    };
    const auto far = [this] { return View->Items()->Item(View->Items()->Count() - 1); };
    const std::vector<TCase> cases = {
        {"a select next to it", false, [this] { Select(Beta); }, false},
        {"a select far away", false, [this, far] { Select(far()); }, true},
        {"a scroll, then a select", false,
         [this, far] {
             View->SetTopItem(far());
             Pump();
             ASSERT_FALSE(Shown());
             ASSERT_TRUE(Commits.empty()) << "a row leaving the screen commits nothing by itself";
             Select(Gamma);
         },
         true},
        {"a collapse hiding the row, then a select", true,
         [this] {
             Alpha->Collapse(false);
             Pump();
             ASSERT_FALSE(Shown());
             Select(Gamma);
         },
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Build();
        for (int i = 0; i < 32; ++i) View->Items()->Add(nullptr, "Extra");
        TTreeNode* edited = Alpha;
        if (c.OnChild) {
            Alpha->Expand(false);
            edited = Child;
            Select(Child);
        }
        Open();
        Type("typed");
        ASSERT_EQ(View->EditNode(), edited);
        c.Move();
        EXPECT_EQ(Shown(), !c.HiddenAfterMove);
        View->HideEditor();
        Pump();
        EXPECT_EQ(Commits, (std::vector<String>{edited->Text() + "=typed"}));
        EXPECT_EQ(Values[edited->Text()], c.OnChild ? "kid" : "one") << "the handler stores nothing here";
    }
}

TEST_F(EditorHostingTest, FocusWithTheEditorAlwaysShownBindsAHiddenEditor)
{
    View->Parent()->SetFocus();  // the form itself
    Other->SetFocus();
    Pump();
    SetOption(totAlwaysShowEditor, true);
    View->SetFocus();
    Pump();
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(View->EditNode(), Alpha);
    EXPECT_FALSE(View->EditorMode());
    EXPECT_FALSE(Shown());
}

// ---------------------------------------------------------------------------------------------
// The commit token

// Each row starts from an editor open on Alpha with the value as loaded, runs one event, and
// checks the token, what was committed, and whether a closing afterwards commits.
TEST_F(EditorHostingTest, TheTokenInEachOfItsTransitions)
{
    struct TRow {
        const char* Event;
        std::function<void()> Run;
        bool Token;
        std::vector<String> Commits;
        std::vector<String> CommitsAfterClosing;
    };
    const auto enChange = [this] {
        View->Perform(WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(Edit()->Handle()));
    };
    const std::vector<TRow> rows = {
        {"construction", [] {}, false, {}, {"Alpha=one"}},
        {"a typed change while bound", [] { Type("x"); }, false, {}, {"Alpha=x"}},
        {"a change while unbound",
         [this, enChange] {
             View->HideEditor();
             Commits.clear();
             enChange();
         },
         true,
         {},
         {}},
        {"UpdateText with the token clear", [this] { View->UpdateText(); }, true, {"Alpha=one"}, {}},
        {"UpdateText with the token set",
         [this] {
             Edit()->SkipNextCommit();
             View->UpdateText();
         },
         false,
         {},
         {"Alpha=one"}},
        {"the end of HideEdit", [this] { View->HideEdit(); }, true, {"Alpha=one"}, {}},
        {"Esc typed in the editor",
         [this] {
             Type("x");
             SendMessageA(Edit()->Handle(), WM_CHAR, 27, 0);
         },
         true,
         {},
         {}},
        {"the focus returning with the selection moved",
         [this] {
             Type("x");
             View->SetSelected(Beta);
             View->Perform(WM_SETFOCUS, reinterpret_cast<WPARAM>(Edit()->Handle()), 0);
         },
         true,
         {"Alpha=x"},
         {}},
        {"a commit from the drop-down",
         [this] {
             Edit()->ArmCommit();
             View->OnGetPicklist =
                 TTreeGetPicklistEvent([](TTreeNode*, vcl::TStrings*& Picks) { Picks->SetCommaText("one,two"); });
             Edit()->SetEditStyle(etsPickList);
             Edit()->DropDown();
             Edit()->ActiveList()->SetItemIndex(1);
             Edit()->CloseUp(true);
         },
         true,
         {"Alpha=two"},
         {}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Event);
        Build();
        Open();
        row.Run();
        Pump();
        EXPECT_EQ(Token(), row.Token);
        EXPECT_EQ(Commits, row.Commits);
        Commits.clear();
        View->HideEditor();
        EXPECT_EQ(Commits, row.CommitsAfterClosing);
        EXPECT_TRUE(Token());
    }
}

TEST_F(EditorHostingTest, OnlyTheFirstClosingOfANewEditorCommitsAnUnchangedValue)
{
    Open();
    View->HideEditor();
    EXPECT_EQ(Commits, (std::vector<String>{"Alpha=one"}));
    // Opened again on the same node, closed without a change: nothing more.
    View->SetFocus();
    Open();
    View->HideEditor();
    View->HideEdit();
    EXPECT_EQ(Commits, (std::vector<String>{"Alpha=one"}));
    // A change re-arms it.
    View->SetFocus();
    Open();
    Type("new");
    View->HideEditor();
    EXPECT_EQ(Commits, (std::vector<String>{"Alpha=one", "Alpha=new"}));
}

TEST_F(EditorHostingTest, OnlyTheEditorsChangeNotificationCounts)
{
    Open();
    View->HideEditor();  // token set
    View->SetFocus();
    Open();
    ASSERT_TRUE(Token());
    const LPARAM editor = reinterpret_cast<LPARAM>(Edit()->Handle());
    const LPARAM other = reinterpret_cast<LPARAM>(Other->Handle());
    View->Perform(WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), other);
    View->Perform(WM_COMMAND, MAKEWPARAM(0, EN_UPDATE), editor);
    View->Perform(WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), 0);
    EXPECT_TRUE(Token());
    View->Perform(WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), editor);
    EXPECT_FALSE(Token());
}

// ---------------------------------------------------------------------------------------------
// Focus

TEST_F(EditorHostingTest, FocusMovesInsideUpdateEditAndHideEdit)
{
    // What the tree view's focus handlers find when they run.
    struct TSeen {
        UINT Msg;
        TTreeNode* EditNode;
        bool Token;
        bool EditorMode;
    };
    std::vector<TSeen> seen;
    const vcl::TWndMethod previous = View->WindowProc;
    View->WindowProc = vcl::TWndMethod([&](TMessage& M) {
        if (M.Msg == WM_SETFOCUS || M.Msg == WM_KILLFOCUS)
            seen.push_back({M.Msg, View->EditNode(), Edit() != nullptr && Token(), View->EditorMode()});
        previous(M);
    });

    View->ShowEditor();  // no pump: the focus has moved before ShowEditor returns
    EXPECT_TRUE(EditFocused());
    EXPECT_TRUE(View->EditorMode());
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].Msg, static_cast<UINT>(WM_KILLFOCUS));

    seen.clear();
    View->HideEditor();
    EXPECT_EQ(GetFocus(), View->Handle());
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].Msg, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(seen[0].EditNode, nullptr);
    EXPECT_TRUE(seen[0].Token);
    EXPECT_FALSE(seen[0].EditorMode);
    EXPECT_EQ(Commits, (std::vector<String>{"Alpha=one"}));
    View->WindowProc = previous;
}

TEST_F(EditorHostingTest, KillFocusDecidesByTheWindowReceivingTheFocus)
{
    Open();
    View->Perform(WM_KILLFOCUS, reinterpret_cast<WPARAM>(Edit()->Handle()), 0);
    EXPECT_TRUE(View->EditorMode());
    EXPECT_EQ(View->EditNode(), Alpha);
    EXPECT_TRUE(Commits.empty());
    for (const WPARAM receiving : {reinterpret_cast<WPARAM>(Other->Handle()), WPARAM{0}}) {
        View->SetFocus();
        Open();
        View->Perform(WM_KILLFOCUS, receiving, 0);
        EXPECT_FALSE(View->EditorMode());
        EXPECT_EQ(View->EditNode(), nullptr);
    }
    EXPECT_EQ(Commits, (std::vector<String>{"Alpha=one"}));
}

TEST_F(EditorHostingTest, SetFocusWithTheSelectionMovedCommitsAndDecidesByTheWindowLosingIt)
{
    // The old node's text is committed either way. From the editor: requested, unbound. From
    // elsewhere: open on the new node.
    struct TRow {
        const char* From;
        bool FromEditor;
        TTreeNode* BoundAfter;
        bool ShownAfter;
    };
    for (const TRow& row : {TRow{"the editor", true, nullptr, false}, TRow{"another window", false, Beta, true}}) {
        SCOPED_TRACE(row.From);
        Build();
        Open();
        Type("x");
        View->SetSelected(Beta);
        const HWND losing = row.FromEditor ? Edit()->Handle() : Other->Handle();
        View->Perform(WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
        EXPECT_TRUE(View->EditorMode());
        EXPECT_EQ(View->EditNode(), row.BoundAfter == nullptr ? nullptr : Beta);
        EXPECT_EQ(Shown(), row.ShownAfter);
        EXPECT_EQ(Commits, (std::vector<String>{"Alpha=x"}));
    }
}

TEST_F(EditorHostingTest, ShowEditorCharPostsTheCharacter)
{
    View->ShowEditorChar('z');
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->Text(), "one");  // not yet: it waits in the queue
    Pump();
    EXPECT_EQ(Edit()->Text(), "z");

    // Backspace clears the whole selected value of a node opened by it.
    View->HideEditor();
    Select(Beta);
    View->SetFocus();
    View->ShowEditorChar('\b');
    Pump();
    EXPECT_EQ(Edit()->Text(), "");

    // A read-only node: the editor stays closed, and the existing editor still gets the
    // character.
    View->HideEditor();
    Select(Gamma);
    ReadOnly["Gamma"] = true;
    int chars = 0;
    const vcl::TWndMethod previous = Edit()->WindowProc;
    Edit()->WindowProc = vcl::TWndMethod([&](TMessage& M) {
        if (M.Msg == WM_CHAR && M.WParam == 'q') ++chars;
        previous(M);
    });
    View->ShowEditorChar('q');
    EXPECT_EQ(chars, 0);
    Pump();
    EXPECT_EQ(chars, 1);
    EXPECT_FALSE(View->EditorMode());
    EXPECT_FALSE(Shown());
    Edit()->WindowProc = previous;
}

// ---------------------------------------------------------------------------------------------
// Failures and the bound node's deletion

TEST_F(EditorHostingTest, ACommitThatRaisesStillUnbindsAndTheViewStaysUsable)
{
    OnCommit = [](TTreeNode*) { throw vcl::Exception("refused"); };
    Open();
    Type("bad");
    // Called directly, the exception reaches the caller; the editor is already cleaned up and
    // the focus is back on the tree view.
    EXPECT_THROW(View->HideEditor(), vcl::Exception);
    EXPECT_FALSE(View->EditorMode());
    EXPECT_EQ(View->EditNode(), nullptr);
    EXPECT_TRUE(Token());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(GetFocus(), View->Handle());

    // Through a focus change, it reaches the application's handler.
    std::vector<String> reported;
    vcl::Application()->OnException =
        vcl::TExceptionEvent([&](vcl::TObject*, const vcl::Exception& E) { reported.push_back(E.Message()); });
    Open();
    Type("worse");
    Other->SetFocus();
    Pump();
    EXPECT_EQ(reported, (std::vector<String>{"refused"}));
    EXPECT_EQ(View->EditNode(), nullptr);
    EXPECT_FALSE(Shown());

    // Usable: the next binding loads the node's value again and commits normally.
    OnCommit = nullptr;
    Commits.clear();
    View->SetFocus();
    Pump();
    Open();
    EXPECT_EQ(Edit()->Text(), "one");
    Type("good");
    View->HideEditor();
    EXPECT_EQ(Commits, (std::vector<String>{"Alpha=good"}));
}

TEST_F(EditorHostingTest, ALoadThatRaisesLeavesNothingBound)
{
    // The editor holds Alpha's typed text when binding to Beta fails: nothing may stay bound to
    // Beta with that text, neither opened by a call nor by the next request.
    Open();
    Type("alpha text");
    View->HideEditor();
    Commits.clear();
    bool fail = true;
    View->OnGetNodeData = TTreeGetNodeDataEvent([&](TTreeNode* N, String& Data, bool&, int&) {
        if (fail && N == Beta) throw vcl::Exception("no value");
        if (N != nullptr) Data = Values[N->Text()];
    });
    Select(Beta);
    EXPECT_THROW(View->ShowEditor(), vcl::Exception);
    EXPECT_EQ(View->EditNode(), nullptr);
    EXPECT_TRUE(Token());
    EXPECT_FALSE(Shown());
    View->HideEditor();
    EXPECT_TRUE(Commits.empty());

    fail = false;
    Open();
    EXPECT_EQ(View->EditNode(), Beta);
    EXPECT_EQ(Edit()->Text(), "two");
    EXPECT_TRUE(Shown());
}

TEST_F(EditorHostingTest, DeletingTheBoundNodeDropsItsTextAndClosesTheEditor)
{
    // The node itself, and the node under a deleted parent.
    for (const bool parent : {false, true}) {
        SCOPED_TRACE(parent ? "parent deleted" : "node deleted");
        Build();
        Alpha->Expand(false);
        TTreeNode* bound = parent ? Child : Alpha;
        Select(bound);
        Open();
        Type("pending");
        ASSERT_EQ(View->EditNode(), bound);
        TTreeNode* seenAtDeletion = bound;
        View->OnDeletion = vcl::TTVExpandedEvent([&](vcl::TObject*, TTreeNode* N) {
            if (N == bound) seenAtDeletion = View->EditNode();
        });
        Alpha->Delete();
        Pump();
        EXPECT_EQ(seenAtDeletion, nullptr);
        EXPECT_EQ(View->EditNode(), nullptr);
        EXPECT_FALSE(View->EditorMode());
        EXPECT_FALSE(Shown());
        EXPECT_EQ(GetFocus(), View->Handle());
        View->HideEditor();
        EXPECT_TRUE(Commits.empty());
        View->OnDeletion = nullptr;
    }
}

TEST_F(EditorHostingTest, ACommitHandlerThatDeletesTheNodeEndsCleanly)
{
    OnCommit = [](TTreeNode* N) { N->Delete(); };
    Open();
    Type("last");
    View->HideEditor();
    Pump();
    EXPECT_EQ(Commits, (std::vector<String>{"Alpha=last"}));
    EXPECT_EQ(View->EditNode(), nullptr);
    EXPECT_TRUE(Token());
    EXPECT_EQ(View->Items()->GetFirstNode(), Beta);
}

// ---------------------------------------------------------------------------------------------
// Cancel mode and the font

TEST_F(EditorHostingTest, TheFormsCancelModeClosesTheDropDownUnlessPressedOnTheEditorsOwn)
{
    Values["Alpha"] = "two";
    View->OnGetEditStyle = TTreeGetEditStyleEvent([](TTreeNode*, TEditStyle& S) { S = etsPickList; });
    View->OnGetPicklist =
        TTreeGetPicklistEvent([](TTreeNode*, vcl::TStrings*& L) { L->SetCommaText("one,two,three"); });
    Open();
    Edit()->DropDown();
    Pump();
    ASSERT_TRUE(Edit()->ListVisible());
    // The tree view is the form's active control, so the form's cancel mode comes to it.
    ASSERT_EQ(Form->ActiveControl(), View);
    for (vcl::TControl* own : std::vector<vcl::TControl*>{Edit(), Edit()->ActiveList()}) {
        View->Perform(vcl::CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(own));
        EXPECT_TRUE(Edit()->ListVisible());
    }
    View->Perform(vcl::CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Other));
    EXPECT_FALSE(Edit()->ListVisible());
    EXPECT_TRUE(EditFocused());
}

TEST_F(EditorHostingTest, TheFontReachesTheEditorAtOnce)
{
    Open();
    // An editor whose font was once set on its own no longer follows its parent's.
    Edit()->SetParentFont(false);
    View->Font()->SetSize(14);
    EXPECT_EQ(Edit()->Font()->Size(), 14);
}

// The rows move under an open editor: it stays on its node's value cell, or hides while the row
// is off screen and shows again once it is back, and the binding and the request stay as they
// were.
TEST_F(EditorHostingTest, AnOpenEditorFollowsItsRowWhenTheRowsMove)
{
    const struct {
        const char* Name;
        bool OnChild;  // the editor is open on Child (Alpha expanded) rather than on Beta
        std::function<void()> Move;
        bool StaysShown;
    } cases[] = {
        {"a node above expands", false, [this] { Alpha->Expand(false); }, true},
        {"a node is added above", false, [this] { View->Items()->AddFirst(Alpha, "New"); }, true},
        {"the font grows", false, [this] { View->Font()->SetSize(14); }, true},
        {"the view narrows", false, [this] { View->SetWidth(250); }, true},
        {"the view scrolls a row", true,
         [this] {
             for (int i = 0; i < 30; ++i) View->Items()->Add(nullptr, "More");
             SendMessageA(View->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
         },
         true},
        {"the node's parent collapses", true, [this] { Alpha->Collapse(false); }, false},
        {"the node's parent collapses and expands again", true,
         [this] {
             Alpha->Collapse(false);
             Alpha->Expand(false);
         },
         true},
        {"the program sets the top item", true,
         [this] {
             for (int i = 0; i < 30; ++i) View->Items()->Add(nullptr, "More");
             View->SetTopItem(Alpha->getFirstChild());
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Build();
        if (c.OnChild) Alpha->Expand(false);
        TTreeNode* bound = c.OnChild ? Child : Beta;
        Select(bound);
        Open();
        ASSERT_TRUE(Shown());
        c.Move();
        Pump();
        EXPECT_EQ(View->EditNode(), bound);
        EXPECT_TRUE(View->EditorMode());
        EXPECT_EQ(Shown(), c.StaysShown);
        if (c.StaysShown) {
            EXPECT_EQ(EditorRect(), ValueCell(bound));
        }
    }
}

}  // namespace
}  // namespace vantrel::testing
