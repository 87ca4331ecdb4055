// The storm's checks see each rule broken: the view is put into a state that breaks one rule,
// and the check names that rule and no other.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "storm/storm_checks.h"
#include "support/vantrel_view_access.h"
#include "support/view_harness.h"
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/vcl/strings.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::testing {
namespace {

using vcl::TTreeNode;

class StormChecks : public ViewHarness {
protected:
    // A view with a root and two children, the first selected, the view focused, and the
    // editor open on it.
    void Build()
    {
        MakeView(300, 200, [this](TVantrelView& V) {
            V.SetWidthOutline(120);
            Root = V.Items()->Add(nullptr, "Root");
            Root->SetStateIndex(1);
            First = V.Items()->AddChild(Root, "First");
            First->SetStateIndex(1);
            Second = V.Items()->AddChild(Root, "Second");
            Second->SetStateIndex(1);
            Root->Expand(false);
            // Second edits with a pick list.
            V.OnGetEditStyle = [this](TTreeNode* Node, TEditStyle& Style) {
                if (Node == Second) Style = etsPickList;
            };
            V.OnGetPicklist = [](TTreeNode*, vcl::TStrings*& List) {
                if (List != nullptr) List->SetCommaText("a,b");
            };
        });
        View->SetSelected(First);
        View->SetFocus();
        View->ShowEditor();
        Pump();
    }

    // The check found Invariant broken, or nothing when it is nullptr.
    static void ExpectBroken(const std::optional<storm::TViolation>& V, const char* Invariant)
    {
        if (Invariant == nullptr) {
            EXPECT_FALSE(V.has_value()) << V->Invariant << ": " << V->Detail;
        } else {
            ASSERT_TRUE(V.has_value());
            EXPECT_EQ(V->Invariant, Invariant) << V->Detail;
        }
    }

    TTreeNode* Root = nullptr;
    TTreeNode* First = nullptr;
    TTreeNode* Second = nullptr;
};

TEST_F(StormChecks, EachBrokenRuleIsNamed)
{
    const struct {
        const char* Invariant;  // nullptr: every rule holds
        std::function<void()> Break;
    } cases[] = {
        {nullptr, [] {}},
        {nullptr, [this] { View->Toggle(First); }},
        {"editor-misplaced",
         [this] {
             win::SetWindowPos(View->InplaceEdit()->Handle(), nullptr, 130, 40, 100, 16,
                               win::SWP_NOZORDER | win::SWP_NOACTIVATE);
         }},
        {"editor-shown-without-mode",
         [this] {
             View->HideEditor();
             win::ShowWindow(View->InplaceEdit()->Handle(), win::SW_SHOWNA);
         }},
        {"editor-focused-control", [this] { Form->SetFocusedControl(View->InplaceEdit()); }},
        {"list-without-editor",
         [this] {
             View->SetSelected(Second);
             View->ShowEditor();
             View->InplaceEdit()->DropDown();
             Pump();
             win::ShowWindow(View->InplaceEdit()->Handle(), win::SW_HIDE);
         }},
        {"focus-hidden", [this] { win::ShowWindow(View->InplaceEdit()->Handle(), win::SW_HIDE); }},
        {"capture-without-button", [this] { win::SetCapture(View->Handle()); }},
        {"line-without-drag", [this] { TVantrelViewTestAccess::DrawLine(*View); }},
        {"toggle-propagation",
         [this] {
             // A handler that runs before the check sees the finished toggle and un-grays the root.
             TTreeNode* root = Root;
             View->OnStateChange = [root, inner = View->OnStateChange](TTreeNode* Node, int Old) {
                 root->SetStateIndex(1);
                 inner(Node, Old);
             };
             View->Toggle(First);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Invariant != nullptr ? c.Invariant : "nothing broken");
        Build();
        ASSERT_NE(View->InplaceEdit(), nullptr);
        storm::TStormChecks checks;
        checks.Watch(*View);
        c.Break();
        Pump();
        ExpectBroken(checks.Check(Form.get(), View), c.Invariant);
        const std::string broken = c.Invariant != nullptr ? c.Invariant : "";
        if (broken == "line-without-drag") TVantrelViewTestAccess::DrawLine(*View);  // erased again
        if (broken == "capture-without-button") win::ReleaseCapture();
    }
}

// Text typed into the editor on First, then one more line: the rule about typed text holds when
// the text is committed or the user asked for it to go, and is broken by any other loss.
TEST_F(StormChecks, TypedTextLostWithoutACommitOrACancelIsNamed)
{
    const auto clickOnSecond = [this] {
        const win::TRect r = Second->DisplayRect(false);
        const win::TPoint p = View->ClientToScreen(win::Point(200, (r.Top + r.Bottom) / 2));
        win::MouseMoveTo(p.X, p.Y);
        win::MouseButtonDown(win::mbLeft);
        win::MouseButtonUp(win::mbLeft);
    };
    const struct {
        const char* What;
        const char* Line;  // the player's line for what Act does
        std::function<void()> Act;
        const char* Invariant;  // nullptr: the rule holds
    } cases[] = {
        {"Enter commits", "key Enter", [] { win::KeyPress(win::VK_RETURN); }, nullptr},
        {"Esc cancels", "key Esc", [] { win::KeyPress(win::VK_ESCAPE); }, nullptr},
        {"a click on another row drops it", "click 200 40", clickOnSecond, nullptr},
        {"a click on another row commits it", "click 200 40",
         [this, clickOnSecond] {
             View->SetCommitOnRowClick(true);
             clickOnSecond();
         },
         nullptr},
        {"the node is deleted", "delete \"#0.0\"", [this] { First->Delete(); }, nullptr},
        {"a drop nobody asked for", "select \"#0.1\"",
         [this] {
             View->InplaceEdit()->SkipNextCommit();
             View->SetSelected(Second);
             View->HideEditor();
         },
         "typed-text-lost"},
        {"a click that drops with CommitOnRowClick set", "click 200 40",
         [this] {
             View->SetCommitOnRowClick(true);
             View->InplaceEdit()->SkipNextCommit();
             View->HideEditor();
         },
         "typed-text-lost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Build();
        storm::TStormChecks checks;
        checks.Watch(*View);
        ASSERT_FALSE(checks.Check(Form.get(), View).has_value());
        checks.Saw("type \"typed\"");
        win::TypeText("typed");
        Pump();
        ASSERT_EQ(View->InplaceEdit()->Text(), "typed");
        ASSERT_FALSE(checks.Check(Form.get(), View).has_value());
        checks.Saw(c.Line);
        c.Act();
        Pump();
        ASSERT_NE(View->EditNode(), First) << "the editor has let go of First";
        ExpectBroken(checks.Check(Form.get(), View), c.Invariant);
    }
}

}  // namespace
}  // namespace vantrel::testing
