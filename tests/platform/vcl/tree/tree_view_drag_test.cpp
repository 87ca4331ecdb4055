// Dragging nodes within a tree view: moving a node onto another is the application's, in
// OnDragOver (which nodes may take it) and OnDragDrop (the move itself).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tree_view_fixture.h"
#include <vantrel/platform/vcl/controls/cursors.h>

namespace vantrel::vcl::testing {
namespace {

class TreeViewDrag : public TTreeViewFixture {
protected:
    void SetUp() override
    {
        TTreeViewFixture::SetUp();
        Roots = AddChildren(nullptr, "R", 4);
        Tree->SetDragMode(dmAutomatic);
        // A node takes the selected one unless it is that node or lies inside it.
        Tree->OnDragOver = [this](TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept) {
            TTreeNode* target = Tree->GetNodeAt(X, Y);
            TTreeNode* moved = Tree->Selected();
            Accept = Source == Tree && target != nullptr && moved != nullptr && target != moved &&
                     !target->HasAsParent(moved);
        };
        Tree->OnDragDrop = [this](TObject*, TObject*, int X, int Y) {
            if (TTreeNode* target = Tree->GetNodeAt(X, Y)) Tree->Selected()->MoveTo(target, naAddChild);
        };
    }

    std::vector<std::string> Outline() const
    {
        std::vector<std::string> lines;
        for (TTreeNode* n = Tree->Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
            lines.push_back(std::string(static_cast<std::size_t>(n->Level()) * 2, ' ') + n->Text());
        return lines;
    }

    std::vector<TTreeNode*> Roots;
};

TEST_F(TreeViewDrag, DroppingANodeOnAnotherMakesItAChild)
{
    MoveMouseTo(30, 8);  // R0
    win::MouseButtonDown(win::mbLeft);
    Pump();
    EXPECT_EQ(Tree->Selected(), Roots[0]);
    MoveMouseTo(30, 14);  // still on R0, past the threshold: the drag is on, R0 refuses itself
    EXPECT_TRUE(Tree->Dragging());
    EXPECT_EQ(win::GetCursor(), CursorToHandle(crNoDrop));
    MoveMouseTo(30, 40);  // R2
    EXPECT_EQ(win::GetCursor(), CursorToHandle(crDrag));
    win::MouseButtonUp(win::mbLeft);
    Pump();
    EXPECT_FALSE(Tree->Dragging());
    EXPECT_EQ(Outline(), (std::vector<std::string>{"R1", "R2", "  R0", "R3"}));

    // A node does not go inside itself: R2 dragged onto its child R0 stays where it is.
    Tree->Items()->Item(1)->Expand(false);
    Pump();
    MoveMouseTo(30, 24);  // R2
    win::MouseButtonDown(win::mbLeft);
    Pump();
    MoveMouseTo(40, 40);  // R0, inside R2
    EXPECT_EQ(win::GetCursor(), CursorToHandle(crNoDrop));
    win::MouseButtonUp(win::mbLeft);
    Pump();
    EXPECT_EQ(Outline(), (std::vector<std::string>{"R1", "R2", "  R0", "R3"}));
}

}  // namespace
}  // namespace vantrel::vcl::testing
