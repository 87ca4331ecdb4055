// Check and option propagation: toggling, the push-down into subtrees, the re-derivation of
// ancestors, option exclusivity among siblings, and the two refresh operations.

#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

#include "support/view_harness.h"
#include <vantrel/component/vantrel_view.h>

namespace vantrel {
namespace {

using vcl::TTreeNode;

// The engine works on a view of a shown form, so that the repaints its changes ask for run too.
class StateEngine : public testing::ViewHarness {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        MakeView();
    }

    TTreeNode* Add(TTreeNode* Parent, int State, const std::string& Text = "n")
    {
        TTreeNode* node = View->Items()->AddChild(Parent, Text);
        node->SetStateIndex(State);
        return node;
    }

    // Records the events Toggle fires.
    void Record()
    {
        View->OnStateChanging = [this](TTreeNode* Node, bool& AllowChange) {
            Events.push_back("changing " + Node->Text() + (AllowChange ? " true" : " false"));
            if (Deny) AllowChange = false;
            if (Restate >= -1000) Node->SetStateIndex(Restate);
        };
        View->OnStateChange = [this](TTreeNode* Node, int Oldindex) {
            Events.push_back("change " + Node->Text() + " " + std::to_string(Oldindex));
        };
    }

    std::vector<std::string> Events;
    bool Deny = false;
    int Restate = -10000;
};

TEST_F(StateEngine, ToggleTurnsEachStateIntoTheNext)
{
    const struct {
        int Before;
        int After;
    } cases[] = {{1, 2}, {2, 1}, {3, 2}, {4, 5}, {5, 4}, {0, 1}, {-1, 0}, {-3, 0}, {6, 1}, {7, 2}, {-2, 1}, {100, 1}};
    for (const auto& c : cases) {
        TTreeNode* node = Add(nullptr, c.Before);
        View->Toggle(node);
        EXPECT_EQ(node->StateIndex(), c.After) << "from " << c.Before;
    }
}

TEST_F(StateEngine, CheckingAChildGraysAndThenChecksTheParent)
{
    TTreeNode* p = Add(nullptr, 1, "P");
    TTreeNode* a = Add(p, 1, "A");
    TTreeNode* b = Add(p, 1, "B");
    TTreeNode* a1 = Add(a, 1, "A1");
    Record();

    View->Toggle(a);
    EXPECT_EQ(a->StateIndex(), 2);
    EXPECT_EQ(a1->StateIndex(), 2);
    EXPECT_EQ(p->StateIndex(), 3);
    EXPECT_EQ(Events, (std::vector<std::string>{"changing A true", "change A 1"}));

    View->Toggle(b);
    EXPECT_EQ(p->StateIndex(), 2);

    // A grayed or checked parent pushes its new state into the whole subtree below 4.
    a1->SetStateIndex(1);
    p->SetStateIndex(3);
    View->Toggle(p);
    EXPECT_EQ(p->StateIndex(), 2);
    for (TTreeNode* n : {a, b, a1}) EXPECT_EQ(n->StateIndex(), 2);
    View->Toggle(p);
    for (TTreeNode* n : {p, a, b, a1}) EXPECT_EQ(n->StateIndex(), 1);
}

TEST_F(StateEngine, PushDownKeepsOptionChildrenButUnoptionsBelowThem)
{
    TTreeNode* p = Add(nullptr, 1, "P");
    TTreeNode* none = Add(p, -1);
    TTreeNode* grayed = Add(p, 3);
    TTreeNode* optioned = Add(p, 4);
    TTreeNode* unoptioned = Add(p, 5);
    TTreeNode* deep = Add(unoptioned, 4);
    TTreeNode* underOptioned = Add(optioned, 4);

    View->Toggle(p);
    EXPECT_EQ(none->StateIndex(), 2);
    EXPECT_EQ(grayed->StateIndex(), 2);
    EXPECT_EQ(optioned->StateIndex(), 4);
    EXPECT_EQ(unoptioned->StateIndex(), 5);
    EXPECT_EQ(deep->StateIndex(), 5);           // the unoptioned child un-options its subtree
    EXPECT_EQ(underOptioned->StateIndex(), 4);  // an optioned child stops the descent
}

TEST_F(StateEngine, OptioningANodeUnoptionsItsSiblingsAndOptionsItsParent)
{
    TTreeNode* top = Add(nullptr, 4, "Top");
    TTreeNode* q = Add(nullptr, 5, "Q");
    TTreeNode* x = Add(q, 4, "X");
    TTreeNode* y = Add(q, 5, "Y");
    TTreeNode* z = Add(q, 5, "Z");
    TTreeNode* xChild = Add(x, 4, "X1");
    TTreeNode* zChild = Add(z, 4, "Z1");
    TTreeNode* checkSibling = Add(q, 1, "C");

    View->Toggle(z);
    EXPECT_EQ(z->StateIndex(), 4);
    EXPECT_EQ(x->StateIndex(), 5);
    EXPECT_EQ(xChild->StateIndex(), 5);
    EXPECT_EQ(y->StateIndex(), 5);
    EXPECT_EQ(zChild->StateIndex(), 4);  // Z's own subtree is not touched
    EXPECT_EQ(checkSibling->StateIndex(), 1);
    EXPECT_EQ(q->StateIndex(), 4);
    EXPECT_EQ(top->StateIndex(), 5);  // Q's optioned sibling

    View->Toggle(z);  // un-optioning leaves the parent alone
    EXPECT_EQ(z->StateIndex(), 5);
    EXPECT_EQ(zChild->StateIndex(), 5);
    EXPECT_EQ(q->StateIndex(), 4);
}

TEST_F(StateEngine, CheckParentIsDerivedFromCheckChildrenOnly)
{
    // A parent at 1 with one checked child and two option children becomes 2 when an option
    // child is toggled.
    TTreeNode* p = Add(nullptr, 1);
    Add(p, 2);
    TTreeNode* o1 = Add(p, 5);
    Add(p, 5);
    View->Toggle(o1);
    EXPECT_EQ(p->StateIndex(), 2);

    // Children with option states or none only: re-derived as unchecked.
    TTreeNode* p2 = Add(nullptr, 2);
    TTreeNode* o = Add(p2, 5);
    Add(p2, -1);
    View->Toggle(o);
    EXPECT_EQ(p2->StateIndex(), 1);
}

TEST_F(StateEngine, GetStateIndexStopsScanningOnceMixed)
{
    const struct {
        int Parent;
        std::vector<int> Children;
        int Expected;
    } cases[] = {
        {1, {}, 1},        {2, {}, 1},     {5, {}, 5},     {4, {}, 5},        {0, {2}, 1},
        {1, {1, 2}, 3},    {2, {3}, 3},    {1, {2, 2}, 2}, {3, {1, 5}, 1},    {1, {4, 5}, 1},
        {5, {1, 2, 4}, 5}, {4, {3, 4}, 5}, {5, {1, 4}, 4}, {5, {5, 2, 4}, 4}, {2, {-1, 0, 6}, 1},
    };
    for (const auto& c : cases) {
        TTreeNode* p = Add(nullptr, c.Parent);
        for (int s : c.Children) Add(p, s);
        EXPECT_EQ(View->GetStateIndex(p), c.Expected)
            << "parent " << c.Parent << " with " << c.Children.size() << " children";
    }
}

TEST_F(StateEngine, RefusedOrRestatedChanges)
{
    TTreeNode* p = Add(nullptr, 1, "P");
    TTreeNode* a = Add(p, 1, "A");
    Add(p, 1, "B");
    Record();

    Deny = true;
    View->Toggle(a);
    EXPECT_EQ(a->StateIndex(), 1);
    EXPECT_EQ(p->StateIndex(), 1);
    EXPECT_EQ(Events, (std::vector<std::string>{"changing A true"}));

    // The handler writes 4: the toggle starts from there, Oldindex still reports 1.
    Deny = false;
    Restate = 4;
    Events.clear();
    View->Toggle(a);
    EXPECT_EQ(a->StateIndex(), 5);
    EXPECT_EQ(Events, (std::vector<std::string>{"changing A true", "change A 1"}));

    Events.clear();
    View->Toggle(nullptr);
    View->NodeStateRefresh(nullptr);
    EXPECT_TRUE(Events.empty());
}

TEST_F(StateEngine, NodeStateRefreshRederivesOptionNodesUpwards)
{
    TTreeNode* leafOptioned = Add(nullptr, 4);
    View->NodeStateRefresh(leafOptioned);
    EXPECT_EQ(leafOptioned->StateIndex(), 5);

    TTreeNode* leafUnoptioned = Add(nullptr, 5);
    View->NodeStateRefresh(leafUnoptioned);
    EXPECT_EQ(leafUnoptioned->StateIndex(), 5);

    TTreeNode* checkLeaf = Add(nullptr, 2);
    View->NodeStateRefresh(checkLeaf);
    EXPECT_EQ(checkLeaf->StateIndex(), 2);

    TTreeNode* top = Add(nullptr, 4);
    TTreeNode* mid = Add(top, 5);
    Add(mid, 4);
    View->NodeStateRefresh(mid);
    EXPECT_EQ(mid->StateIndex(), 4);
    EXPECT_EQ(top->StateIndex(), 4);
}

TEST_F(StateEngine, RefreshTreeStatesLeavesTheLastOptionedSiblingOptioned)
{
    View->RefreshTreeStates();  // empty tree: nothing to do
    TTreeNode* p = Add(nullptr, 5);
    TTreeNode* a = Add(p, 4);
    TTreeNode* b = Add(p, 4);
    TTreeNode* c = Add(p, 4);
    TTreeNode* q = Add(nullptr, 1);
    Add(q, 2);
    Add(q, 2);
    View->RefreshTreeStates();
    EXPECT_EQ(a->StateIndex(), 5);
    EXPECT_EQ(b->StateIndex(), 5);
    EXPECT_EQ(c->StateIndex(), 4);
    EXPECT_EQ(p->StateIndex(), 4);
    EXPECT_EQ(q->StateIndex(), 2);
}

// Propagation through a deep chain runs on a thread with a small stack: a walk that recursed
// once per level would overflow it.
TEST_F(StateEngine, DeepChainNeedsNoDeepStack)
{
    TTreeNode* root = Add(nullptr, 1);
    TTreeNode* node = root;
    for (int i = 0; i < 8000; ++i) node = Add(node, 1);

    struct TJob {
        TVantrelView* View;
        TTreeNode* Root;
        TTreeNode* Leaf;
        int LeafAfterRootToggle = 0;
        int RootAfterLeafToggle = 0;
    } job{View, root, node};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 128 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* Argument) -> void* {
                      auto* j = static_cast<TJob*>(Argument);
                      j->View->Toggle(j->Root);
                      j->LeafAfterRootToggle = j->Leaf->StateIndex();
                      // Each ancestor has one child, so the whole chain follows the leaf back.
                      j->View->Toggle(j->Leaf);
                      j->RootAfterLeafToggle = j->Root->StateIndex();
                      return nullptr;
                  },
                  &job),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(job.LeafAfterRootToggle, 2);
    EXPECT_EQ(job.RootAfterLeafToggle, 1);
}

}  // namespace
}  // namespace vantrel
