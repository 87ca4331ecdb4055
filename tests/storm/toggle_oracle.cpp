/*
 * Keeps a flat copy of a tree, its nodes linked by index, and works out on it the states a toggle
 * should leave. Capture has to run before the toggle changes anything; Compare then flips the
 * captured node, spreads the change to siblings, children and ancestors, and walks the live tree
 * beside the copy. States 1 to 3 are unchecked, checked and grayed; 4 and 5 are an option on and
 * off.
 */
#include "storm/toggle_oracle.h"

#include <algorithm>
#include <unordered_map>

namespace vantrel::storm {

using vcl::TTreeNode;

// Relies on the walk giving a parent before its children; index.at would throw otherwise. If
// Toggled is not among the nodes, FToggled stays -1 and Compare checks nothing.
void TToggleOracle::Capture(vcl::TTreeNodes& Items, const TTreeNode* Toggled)
{
    FNodes.clear();
    FRoots.clear();
    FToggled = -1;
    std::unordered_map<const TTreeNode*, int> index;
    for (TTreeNode* node = Items.GetFirstNode(); node != nullptr; node = node->GetNext()) {
        const int i = static_cast<int>(FNodes.size());
        index[node] = i;
        TNode copy;
        copy.Live = node;
        copy.State = node->StateIndex();
        if (TTreeNode* parent = node->Parent()) {
            copy.Parent = index.at(parent);
            FNodes[static_cast<std::size_t>(copy.Parent)].Children.push_back(i);
        } else {
            FRoots.push_back(i);
        }
        FNodes.push_back(copy);
        if (node == Toggled) FToggled = i;
    }
}

const std::vector<int>& TToggleOracle::Siblings(int Node) const
{
    const int parent = FNodes[static_cast<std::size_t>(Node)].Parent;
    return parent < 0 ? FRoots : FNodes[static_cast<std::size_t>(parent)].Children;
}

// For a check node, children 1 and 2 together, or a single 3, give 3; children 2 and 0 give 2; no
// child with a check state gives 1.
int TToggleOracle::GetStateIndex(int Node) const
{
    bool unchecked = false, checked = false, grayed = false, optioned = false;
    for (int child : FNodes[static_cast<std::size_t>(Node)].Children) {
        const int s = FNodes[static_cast<std::size_t>(child)].State;
        unchecked = unchecked || s == 1;
        checked = checked || s == 2;
        grayed = grayed || s == 3;
        optioned = optioned || s == 4;
        if ((checked && unchecked) || grayed) break;
    }
    const int own = FNodes[static_cast<std::size_t>(Node)].State;
    if (own >= 1 && own <= 3) {
        if ((checked && unchecked) || grayed) return 3;
        if (unchecked) return 1;
        return checked ? 2 : 1;
    }
    if (own == 4 || own == 5) return optioned ? 4 : 5;
    return 1;
}

// An option switched on turns its optioned siblings from 4 to 5, along with the options beneath
// them.
void TToggleOracle::RefreshSiblings(int Node)
{
    if (FNodes[static_cast<std::size_t>(Node)].State != 4) return;
    const std::vector<int>& siblings = Siblings(Node);
    const auto at = std::find(siblings.begin(), siblings.end(), Node) - siblings.begin();
    const auto unoption = [this](int Sibling) {
        if (FNodes[static_cast<std::size_t>(Sibling)].State != 4) return;
        FNodes[static_cast<std::size_t>(Sibling)].State = 5;
        RefreshChildren(Sibling);
    };
    for (auto i = at + 1; i < static_cast<std::ptrdiff_t>(siblings.size()); ++i)
        unoption(siblings[static_cast<std::size_t>(i)]);
    for (auto i = at - 1; i >= 0; --i) unoption(siblings[static_cast<std::size_t>(i)]);
}

// Under a parent of 2, children 1, 3, 0 and 4 become 2, 2, 2 and 4, and the descent stops at the
// 4, since a node in state 0, 3 or 4 pushes nothing down.
void TToggleOracle::RefreshChildren(int Node)
{
    const int own = FNodes[static_cast<std::size_t>(Node)].State;
    if (own != 1 && own != 2 && own != 5) return;
    for (int child : FNodes[static_cast<std::size_t>(Node)].Children) {
        int& s = FNodes[static_cast<std::size_t>(child)].State;
        if (own == 5) {
            if (s == 4) s = 5;
        } else if (s < 4) {
            s = own;
        }
        RefreshChildren(child);
    }
}

// Climbs to the root, so each parent is judged by the state its child has just been given. A
// parent of 1 over children 2 and 1 becomes 3; a 5 over a 4 becomes 4 and switches off its own
// siblings.
void TToggleOracle::RefreshParent(int Node)
{
    for (int node = Node; FNodes[static_cast<std::size_t>(node)].Parent >= 0;
         node = FNodes[static_cast<std::size_t>(node)].Parent) {
        const int parent = FNodes[static_cast<std::size_t>(node)].Parent;
        const int p = FNodes[static_cast<std::size_t>(parent)].State;
        const int n = FNodes[static_cast<std::size_t>(node)].State;
        if (p >= 1 && p <= 3 && p != n) {
            FNodes[static_cast<std::size_t>(parent)].State = GetStateIndex(parent);
        } else if (p == 5 && n == 4) {
            FNodes[static_cast<std::size_t>(parent)].State = 4;
            RefreshSiblings(parent);
        }
    }
}

std::string TToggleOracle::Compare(vcl::TTreeNodes& Items)
{
    if (FToggled < 0) return {};
    const int node = FToggled;
    // Cleared first, so a second call without a new Capture returns an empty text.
    FToggled = -1;
    int& s = FNodes[static_cast<std::size_t>(node)].State;
    if (s == 4)
        s = 5;
    else if (s == 5)
        s = 4;
    else
        s = s % 2 + 1;
    RefreshSiblings(node);
    RefreshChildren(node);
    RefreshParent(node);

    std::size_t i = 0;
    for (TTreeNode* live = Items.GetFirstNode(); live != nullptr; live = live->GetNext(), ++i) {
        // Live is compared only as an address, so a node freed during the toggle is not read
        // through it.
        if (i >= FNodes.size() || FNodes[i].Live != live) return "the tree changed shape during the toggle";
        if (live->StateIndex() != FNodes[i].State)
            return "node " + std::to_string(i) + " (\"" + live->Text() + "\") has state " +
                   std::to_string(live->StateIndex()) + ", the rules give " + std::to_string(FNodes[i].State);
    }
    if (i != FNodes.size()) return "the tree changed shape during the toggle";
    return {};
}

}  // namespace vantrel::storm
