// RefreshTreeStates against a plain model of its rules on random small trees. The view skips
// steps it knows would change nothing; the model runs every step of every node, as the rules
// are written, so any skip that was not truly a no-op shows as a different end state.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/view_harness.h"
#include <vantrel/component/vantrel_view.h>

namespace vantrel {
namespace {

using vcl::TTreeNode;

// A tree of states in pre-order: each node has its parent's index (-1 for a top-level node).
struct TModel {
    std::vector<int> Parent;
    std::vector<int> State;

    std::vector<int> Children(int Node) const
    {
        std::vector<int> c;
        for (int i = 0; i < static_cast<int>(Parent.size()); ++i)
            if (Parent[i] == Node) c.push_back(i);
        return c;
    }

    std::vector<int> Siblings(int Node) const { return Children(Parent[Node]); }

    static bool Check(int S) { return S == 1 || S == 2 || S == 3; }

    int Derive(int Node) const
    {
        bool u = false, c = false, g = false, o = false;
        for (int child : Children(Node)) {
            const int s = State[child];
            u = u || s == 1;
            c = c || s == 2;
            g = g || s == 3;
            o = o || s == 4;
            if ((c && u) || g) break;
        }
        const int own = State[Node];
        if (Check(own)) return ((c && u) || g) ? 3 : u ? 1 : c ? 2 : 1;
        if (own == 4 || own == 5) return o ? 4 : 5;
        return 1;
    }

    void RefreshSiblings(int Node)
    {
        if (State[Node] != 4) return;
        const std::vector<int> sibs = Siblings(Node);
        int at = 0;
        while (sibs[at] != Node) ++at;
        for (int i = at + 1; i < static_cast<int>(sibs.size()); ++i) Unoption(sibs[i]);
        for (int i = at - 1; i >= 0; --i) Unoption(sibs[i]);
    }

    void Unoption(int Node)
    {
        if (State[Node] != 4) return;
        State[Node] = 5;
        RefreshChildren(Node);
    }

    void RefreshChildren(int Node)
    {
        const int own = State[Node];
        if (own != 1 && own != 2 && own != 5) return;
        for (int child : Children(Node)) {
            if (own == 5) {
                if (State[child] == 4) State[child] = 5;
            } else if (State[child] < 4) {
                State[child] = own;
            }
            RefreshChildren(child);
        }
    }

    void RefreshParent(int Node)
    {
        const int parent = Parent[Node];
        if (parent < 0) return;
        const int p = State[parent];
        const int n = State[Node];
        if (Check(p) && p != n) {
            State[parent] = Derive(parent);
        } else if (p == 5 && n == 4) {
            State[parent] = 4;
            RefreshSiblings(parent);
        }
        RefreshParent(parent);
    }

    void RefreshTreeStates()
    {
        for (int node = static_cast<int>(State.size()) - 1; node >= 0; --node) {
            RefreshSiblings(node);
            RefreshChildren(node);
            RefreshParent(node);
        }
    }
};

class RefreshTreeStatesModel : public testing::ViewHarness {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        MakeView();
    }
};

TEST_F(RefreshTreeStatesModel, EndsWhereEveryStepRunInFullEnds)
{
    // Trees from flat to deep; states drawn mostly from the check and option values, with a few
    // that show no glyph.
    const int stateValues[] = {1, 1, 2, 2, 3, 4, 4, 5, 5, 0, -1};
    std::mt19937 random(20261222);
    for (int round = 0; round < 400; ++round) {
        const int size = 1 + static_cast<int>(random() % 30);
        const int depthBias = static_cast<int>(random() % 4);
        TModel model;
        std::vector<TTreeNode*> nodes;
        std::vector<int> level;
        View->Items()->Clear();
        for (int i = 0; i < size; ++i) {
            // Parent: -1 or an earlier node on the rightmost path, so the indexes stay pre-order.
            std::vector<int> path;
            for (int n = i - 1; n >= 0; n = model.Parent[n]) path.push_back(n);
            path.push_back(-1);
            // The deepest candidate comes first; each bias step favours deeper ones.
            std::size_t pick = random() % path.size();
            for (int b = 0; b < depthBias; ++b) pick = std::min<std::size_t>(pick, random() % path.size());
            const int parent = path[pick];
            model.Parent.push_back(parent);
            model.State.push_back(stateValues[random() % std::size(stateValues)]);
            TTreeNode* node = View->Items()->AddChild(parent < 0 ? nullptr : nodes[parent], "n");
            node->SetStateIndex(model.State.back());
            nodes.push_back(node);
        }
        const std::vector<int> before = model.State;
        model.RefreshTreeStates();
        View->RefreshTreeStates();
        std::vector<int> got;
        for (TTreeNode* node : nodes) got.push_back(node->StateIndex());
        ASSERT_EQ(got, model.State) << "round " << round << ", parents " << ::testing::PrintToString(model.Parent)
                                    << ", states before " << ::testing::PrintToString(before);
    }
}

}  // namespace
}  // namespace vantrel
