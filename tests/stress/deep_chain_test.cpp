// A chain of 100,000 nodes, each the only child of the one before, in a shown view: painted at
// both ends, toggled from either end, refreshed, expanded, collapsed and freed. Every walk over
// it has to be a loop; a recursion as deep as the chain would run out of stack (sooner still
// with the sanitizers' larger frames), and a walk that goes over the chain once per node would
// not finish in any reasonable time.

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "support/view_harness.h"
#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::testing {
namespace {

using namespace vcl;

constexpr int Depth = 100000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGray = 0x808080;
constexpr std::uint32_t kBlack = 0x000000;

// Runs Work on a thread whose stack is far smaller than the chain is deep: a step that recursed
// once per level, even with the smallest frame, would overflow it.
void RunOnSmallStack(const std::function<void()>& Work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    auto run = [](void* Argument) -> void* {
        (*static_cast<const std::function<void()>*>(Argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&Work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

class DeepChain : public ViewHarness {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        MakeView(300, 200, [](TVantrelView& V) { V.SetWidthOutline(120); });
        View->OnGetNodeData = [](TTreeNode*, String& Data, bool&, int&) { Data = "value"; };
        Application()->OnException = [this](TObject*, const Exception& E) { Reported.push_back(E.Message()); };
        TTreeNodes& nodes = *View->Items();
        nodes.BeginUpdate();
        TTreeNode* n = nullptr;
        for (int level = 0; level < Depth; ++level) {
            n = nodes.AddChild(n, "Level");
            n->SetStateIndex(siUnchecked);
        }
        nodes.EndUpdate();
        Root = nodes.GetFirstNode();
        Leaf = n;
        Pump();
    }

    // How many nodes of the chain hold State.
    int CountState(int State) const
    {
        int count = 0;
        for (const TTreeNode* n = Root; n != nullptr; n = n->getFirstChild()) count += n->StateIndex() == State;
        return count;
    }

    // Every row on screen shows the split (white right of gray) and ink in its value cell.
    void ExpectRowsPainted(const char* Where)
    {
        const int rows = View->ClientHeight() / 16;
        for (int row = 0; row < rows; ++row) {
            const int y = row * 16 + 8;
            EXPECT_EQ(Pixel(119, y), kWhite) << Where << ", split of row " << row;
            EXPECT_EQ(Pixel(118, y), kGray) << Where << ", split of row " << row;
            bool inked = false;
            for (int x = 122; x < 170 && !inked; ++x)
                for (int dy = -6; dy < 6 && !inked; ++dy) inked = Pixel(x, y + dy) == kBlack;
            EXPECT_TRUE(inked) << Where << ", value of row " << row;
        }
    }

    TTreeNode* Root = nullptr;
    TTreeNode* Leaf = nullptr;
    std::vector<String> Reported;
};

TEST_F(DeepChain, LevelsAndLookupsReachTheLeaf)
{
    EXPECT_EQ(View->Items()->Count(), Depth);
    EXPECT_EQ(Leaf->Level(), Depth - 1);
    EXPECT_TRUE(Leaf->HasAsParent(Root));
    EXPECT_EQ(Leaf->AbsoluteIndex(), Depth - 1);
    EXPECT_EQ(View->Items()->Item(Depth - 1), Leaf);
    EXPECT_EQ(Root->GetLastChild()->GetLastChild()->Parent()->Parent(), Root);
    // Walking the whole tree in either direction visits every node once.
    int forward = 0;
    for (TTreeNode* n = Root; n != nullptr; n = n->GetNext()) ++forward;
    int backward = 0;
    for (TTreeNode* n = Leaf; n != nullptr; n = n->GetPrev()) ++backward;
    EXPECT_EQ(forward, Depth);
    EXPECT_EQ(backward, Depth);
}

TEST_F(DeepChain, FullExpandPaintsBothEndsAndFullCollapseFoldsItAgain)
{
    View->FullExpand();
    Pump();
    EXPECT_EQ(View->Items()->VisibleCount(), Depth);
    EXPECT_TRUE(Leaf->IsVisible());
    Repaint();
    ExpectRowsPainted("top");

    // The deep end: the last rows of the chain, their outline far right of the client area.
    const int rows = View->ClientHeight() / 16;
    View->SetTopRow(Depth - rows);
    Pump();
    EXPECT_EQ(View->TopRow(), Depth - rows);
    Repaint();
    ExpectRowsPainted("deep end");
    EXPECT_EQ(View->GetNodeAt(130, (rows - 1) * 16 + 8), Leaf);

    // Selecting the leaf and painting it selected.
    View->SetSelected(Leaf);
    Repaint();
    EXPECT_EQ(View->Selected(), Leaf);

    View->SetTopRow(0);
    Repaint();
    ExpectRowsPainted("top again");

    View->FullCollapse();
    Pump();
    EXPECT_EQ(View->Items()->VisibleCount(), 1);
    EXPECT_FALSE(Leaf->IsVisible());
    Repaint();
    EXPECT_TRUE(Reported.empty()) << Reported.front();
}

TEST_F(DeepChain, TogglePropagatesThroughEveryLevel)
{
    View->FullExpand();
    Pump();
    // The leaf checked: every ancestor follows up to the root.
    View->Toggle(Leaf);
    EXPECT_EQ(CountState(siChecked), Depth);
    // The root unchecked: the whole chain follows down to the leaf.
    View->Toggle(Root);
    EXPECT_EQ(CountState(siUnchecked), Depth);
    // A node in the middle grayed and toggled: checked below, and above.
    TTreeNode* middle = View->Items()->Item(Depth / 2);
    middle->SetStateIndex(siGrayed);
    View->Toggle(middle);
    EXPECT_EQ(CountState(siChecked), Depth);
    Repaint();
    EXPECT_TRUE(Reported.empty()) << Reported.front();
}

// RefreshTreeStates from each kind of disagreement along the chain: the walk from the leaf
// settles the ancestors, the push-downs from above settle the rest.
TEST_F(DeepChain, RefreshTreeStatesSettlesTheChain)
{
    const struct {
        const char* What;
        int RootState;
        int MiddleState;
        int LeafState;
        int Expected;
    } cases[] = {
        {"a checked leaf under unchecked ancestors", siUnchecked, siUnchecked, siChecked, siChecked},
        {"an unchecked leaf under a checked root", siChecked, siChecked, siUnchecked, siUnchecked},
        {"a grayed node in the middle", siUnchecked, siGrayed, siUnchecked, siUnchecked},
        // A node without a state counts for nothing, so its parent derives as unchecked, and
        // that unchecked state is pushed down through it again.
        {"a checked chain with an unstated middle", siChecked, 0, siChecked, siUnchecked},
    };
    TTreeNode* middle = View->Items()->Item(Depth / 2);
    for (const auto& c : cases) {
        for (TTreeNode* n = Root; n != nullptr; n = n->getFirstChild()) n->SetStateIndex(c.RootState);
        middle->SetStateIndex(c.MiddleState);
        Leaf->SetStateIndex(c.LeafState);
        View->RefreshTreeStates();
        EXPECT_EQ(CountState(c.Expected), Depth) << c.What;
    }
}

TEST_F(DeepChain, DeletingFreesTheWholeChain)
{
    View->FullExpand();
    View->SetSelected(Leaf);
    Pump();
    // Half the chain cut off below the middle, then the rest with its root.
    View->Items()->Item(Depth / 2)->Delete();
    EXPECT_EQ(View->Items()->Count(), Depth / 2);
    EXPECT_EQ(View->Selected(), nullptr);
    Repaint();
    Root->Delete();
    EXPECT_EQ(View->Items()->Count(), 0);
    Repaint();
    EXPECT_TRUE(Reported.empty()) << Reported.front();
}

// Every walk over the chain on a small stack: lookups, the state engine, expanding, painting
// both ends, collapsing and deleting.
TEST_F(DeepChain, NoStepNeedsAStackAsDeepAsTheChain)
{
    int leafLevel = 0, rootAfterLeafToggle = 0, leafAfterRootToggle = 0, leafAfterRefresh = 0;
    int expandedRows = 0, collapsedRows = 0, left = -1;
    RunOnSmallStack([&] {
        leafLevel = Leaf->Level();
        View->Toggle(Leaf);
        rootAfterLeafToggle = Root->StateIndex();
        View->Toggle(Root);
        leafAfterRootToggle = Leaf->StateIndex();
        Leaf->SetStateIndex(siChecked);
        View->RefreshTreeStates();
        leafAfterRefresh = Root->StateIndex();
        View->FullExpand();
        expandedRows = View->Items()->VisibleCount();
        View->SetSelected(Leaf);
        Repaint();
        View->SetTopRow(0);
        Repaint();
        View->FullCollapse();
        collapsedRows = View->Items()->VisibleCount();
        Root->Delete();
        left = View->Items()->Count();
        Repaint();
    });
    EXPECT_EQ(leafLevel, Depth - 1);
    EXPECT_EQ(rootAfterLeafToggle, siChecked);
    EXPECT_EQ(leafAfterRootToggle, siUnchecked);
    EXPECT_EQ(leafAfterRefresh, siChecked);
    EXPECT_EQ(expandedRows, Depth);
    EXPECT_EQ(collapsedRows, 1);
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(Reported.empty()) << Reported.front();
}

// The form is freed with the whole chain still in its view (TearDown checks what came back).
TEST_F(DeepChain, FreeingTheFormFreesTheChain)
{
    View->FullExpand();
    Pump();
    View = nullptr;
    Form.reset();
    Pump();
}

}  // namespace
}  // namespace vantrel::testing
