// ChangeDelay: OnChange waits until the selection has stayed unchanged for the delay, on the
// layer's clock; keys and clicks that change the selection within it fire it once.

#include <string>
#include <vector>

#include <vantrel/platform/vcl/exceptions.h>

#include "tree_view_fixture.h"

namespace vantrel::vcl::testing {
namespace {

class TreeViewChangeDelay : public TTreeViewFixture {
protected:
    void SetUp() override
    {
        TTreeViewFixture::SetUp();
        Nodes = AddChildren(nullptr, "N", 5);
        Tree->OnChange = [this](TObject*, TTreeNode* Node) {
            Changes.push_back(Node != nullptr ? Node->Text() : "nil");
        };
        ASSERT_TRUE(Tree->Focused());
    }

    void Wait(win::DWORD Ms)
    {
        win::AdvanceClock(Ms);
        Pump();
    }

    std::vector<TTreeNode*> Nodes;
    std::vector<std::string> Changes;
};

using TChanges = std::vector<std::string>;

TEST_F(TreeViewChangeDelay, WithoutADelayEveryChangeFiresAtOnce)
{
    EXPECT_EQ(Tree->ChangeDelay(), 0);
    Tree->SetSelected(Nodes[0]);
    Press(win::VK_DOWN);
    Press(win::VK_DOWN);
    EXPECT_EQ(Changes, (TChanges{"N0", "N1", "N2"}));
}

TEST_F(TreeViewChangeDelay, ChangesInsideTheDelayFireOnceForTheLastSelection)
{
    Tree->SetChangeDelay(300);
    Tree->SetSelected(Nodes[0]);
    Wait(100);
    Press(win::VK_DOWN);
    Wait(200);
    Press(win::VK_DOWN);
    // Each change starts the wait over: 299 ms after the last one, nothing yet.
    Wait(299);
    EXPECT_TRUE(Changes.empty());
    EXPECT_EQ(Tree->Selected(), Nodes[2]);
    Wait(1);
    EXPECT_EQ(Changes, (TChanges{"N2"}));
    // Once fired, the timer is gone.
    Wait(1000);
    EXPECT_EQ(Changes, (TChanges{"N2"}));

    // A click on a row is a change like a key.
    win::AdvanceClock(win::GetDoubleClickTime() + 1);
    ClickAt(20, 4 * 16 + 8);
    EXPECT_EQ(Tree->Selected(), Nodes[4]);
    Press(win::VK_UP);
    Wait(299);
    EXPECT_EQ(Changes, (TChanges{"N2"}));
    Wait(1);
    EXPECT_EQ(Changes, (TChanges{"N2", "N3"}));
}

TEST_F(TreeViewChangeDelay, DeletingTheSelectedNodeWaitsForTheDelayToo)
{
    Tree->SetSelected(Nodes[1]);
    Changes.clear();
    Tree->SetChangeDelay(50);
    Nodes[1]->Delete();
    EXPECT_TRUE(Changes.empty());
    Wait(50);
    EXPECT_EQ(Changes, (TChanges{"nil"}));
}

// A new window (a border style recreates it) keeps a change that was still waiting.
TEST_F(TreeViewChangeDelay, AWaitingChangeSurvivesANewWindow)
{
    Tree->SetChangeDelay(100);
    Tree->SetSelected(Nodes[3]);
    const win::HWND before = Tree->Handle();
    Tree->SetBorderStyle(bsNone);
    ASSERT_NE(Tree->Handle(), before);
    EXPECT_TRUE(Changes.empty());
    Wait(100);
    EXPECT_EQ(Changes, (TChanges{"N3"}));
}

TEST_F(TreeViewChangeDelay, WithoutAWindowTheChangeFiresAtOnce)
{
    TTreeView loose(nullptr);
    std::vector<std::string> changes;
    loose.OnChange = [&](TObject*, TTreeNode* Node) { changes.push_back(Node->Text()); };
    loose.SetChangeDelay(300);
    loose.SetSelected(loose.Items()->AddChild(nullptr, "Only"));
    EXPECT_FALSE(loose.HandleAllocated());
    EXPECT_EQ(changes, (TChanges{"Only"}));
}

TEST_F(TreeViewChangeDelay, ANegativeDelayIsRefused)
{
    Tree->SetChangeDelay(20);
    EXPECT_THROW(Tree->SetChangeDelay(-1), EConvertError);
    EXPECT_EQ(Tree->ChangeDelay(), 20);
}

}  // namespace
}  // namespace vantrel::vcl::testing
