#pragma once
// An independent model of what a toggle does to the check and option states of a tree. The storm
// takes a copy of the tree's shape and states when a toggle starts and compares the view's tree
// with the model's answer when it ends; the model shares no code with the view's engine.

#include <string>
#include <vector>

#include <vantrel/platform/vcl/tree/tree_nodes.h>

namespace vantrel::storm {

class TToggleOracle {
public:
    // Copies the shape and the states of Items; Toggled is the node being toggled.
    void Capture(vcl::TTreeNodes& Items, const vcl::TTreeNode* Toggled);
    bool Captured() const { return FToggled >= 0; }
    // Applies the toggle to the copy and compares it with Items; an empty text when they agree,
    // otherwise the first node that differs. Forgets the copy.
    std::string Compare(vcl::TTreeNodes& Items);
    void Forget() { FToggled = -1; }

private:
    struct TNode {
        const vcl::TTreeNode* Live = nullptr;
        int Parent = -1;
        std::vector<int> Children;
        int State = 0;
    };
    int GetStateIndex(int Node) const;
    void RefreshSiblings(int Node);
    void RefreshChildren(int Node);
    void RefreshParent(int Node);
    // The siblings of Node in order, Node included.
    const std::vector<int>& Siblings(int Node) const;

    std::vector<TNode> FNodes;
    std::vector<int> FRoots;
    int FToggled = -1;
};

}  // namespace vantrel::storm
