// Editing in a tree of 1,111,111 nodes (one root, ten children to a node, six levels below the
// root), fully expanded: the editor opened by key on a node at the bottom level in the middle
// of the tree, typed into and committed, the selection moved with the keys while editing, and
// a pick list dropped and picked from. Every step touches only the rows on screen and the path
// to the node, so each should take about as long as in a tree of a dozen nodes.

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "support/view_harness.h"
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel::testing {
namespace {

using namespace vcl;
using namespace win;

constexpr int Fanout = 10;
constexpr int Levels = 6;

class MillionNodesEditing : public ViewHarness {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        MakeView(300, 200, [](TVantrelView& V) { V.SetWidthOutline(150); });
        View->OnGetNodeData = [this](TTreeNode* N, String& Data, bool&, int&) {
            const auto at = Values.find(N);
            Data = at != Values.end() ? at->second : "v";
        };
        View->OnGetEditStyle = [this](TTreeNode* N, TEditStyle& S) {
            if (N == Picked) S = etsPickList;
        };
        View->OnGetPicklist = [](TTreeNode*, TStrings*& L) {
            L->Add("red");
            L->Add("green");
        };
        View->OnValidateNodeData = [this](TTreeNode* N, const String& Data) { Values[N] = Data; };
        Application()->OnException = [this](TObject*, const Exception& E) { Reported.push_back(E.Message()); };

        TTreeNodes& nodes = *View->Items();
        nodes.BeginUpdate();
        TTreeNode* root = nodes.AddChild(nullptr, "Root");
        std::vector<TTreeNode*> level{root};
        for (int depth = 0; depth < Levels; ++depth) {
            std::vector<TTreeNode*> next;
            next.reserve(level.size() * Fanout);
            for (TTreeNode* parent : level)
                for (int i = 0; i < Fanout; ++i) next.push_back(nodes.AddChild(parent, "Node"));
            level.swap(next);
        }
        nodes.EndUpdate();
        View->FullExpand();
        // A node of the bottom level in the middle of the tree, and the next one, which edits
        // through a pick list.
        Deep = level[level.size() / 2];
        Picked = Deep->getNextSibling();
        View->SetFocus();
        Pump();
    }

    // The editor lies over the selected node's row.
    void ExpectEditorOnSelectedRow() const
    {
        RECT r;
        GetWindowRect(View->InplaceEdit()->Handle(), &r);
        const TPoint topLeft = View->ScreenToClient(Point(r.Left, r.Top));
        EXPECT_EQ(View->GetNodeAt(10, topLeft.Y + 1), View->Selected());
    }

    TTreeNode* Deep = nullptr;
    TTreeNode* Picked = nullptr;
    std::unordered_map<TTreeNode*, String> Values;
    std::vector<String> Reported;
};

TEST_F(MillionNodesEditing, EditTypeCommitAndMoveDeepInTheTree)
{
    ASSERT_EQ(View->Items()->Count(), 1111111);
    ASSERT_EQ(View->Items()->VisibleCount(), 1111111);
    ASSERT_EQ(Deep->Level(), Levels);

    View->SetSelected(Deep);
    Pump();
    Key(VK_F2);
    ASSERT_TRUE(Editing());
    ExpectEditorOnSelectedRow();
    EXPECT_EQ(View->InplaceEdit()->Text(), "v");
    TypeText("deep");
    Pump();
    Key(VK_RETURN);
    EXPECT_EQ(Values[Deep], "deep");

    // Down while editing commits and moves on to the next row; the editor follows.
    Key(VK_F2);
    ASSERT_TRUE(Editing());
    TypeText("again");
    Pump();
    Key(VK_DOWN);
    EXPECT_EQ(Values[Deep], "again");
    EXPECT_EQ(View->Selected(), Picked);

    // End and Home cross the whole tree.
    Key(VK_END);
    EXPECT_EQ(View->Selected(), View->Items()->Item(View->Items()->Count() - 1));
    Key(VK_HOME);
    EXPECT_EQ(View->Selected(), View->Items()->GetFirstNode());
    EXPECT_EQ(View->TopRow(), 0);

    // Back to the deep node by its row, and up one row from there.
    View->SetSelected(Deep);
    Pump();
    Key(VK_UP);
    EXPECT_EQ(View->Selected(), Deep->GetPrevVisible());
    EXPECT_TRUE(Reported.empty()) << Reported.front();
}

TEST_F(MillionNodesEditing, DropAPickListDeepInTheTree)
{
    View->SetSelected(Picked);
    Pump();
    Key(VK_F2);
    ASSERT_TRUE(Editing());
    ExpectEditorOnSelectedRow();
    Key(VK_DOWN, {VK_MENU});
    TVantrelInplaceEdit* edit = View->InplaceEdit();
    ASSERT_TRUE(edit->ActiveList() != nullptr && IsWindowVisible(edit->ActiveList()->Handle()) != 0);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(edit->Text(), "green");
    Key(VK_UP, {VK_MENU});
    EXPECT_EQ(IsWindowVisible(edit->ActiveList()->Handle()), 0);
    View->HideEditor();
    Pump();
    EXPECT_EQ(Values[Picked], "green");
    EXPECT_TRUE(Reported.empty()) << Reported.front();
}

}  // namespace
}  // namespace vantrel::testing
