#pragma once
// What one RefreshTreeStates run knows about the steps it has already taken, so that a step
// which would change nothing is skipped instead of repeated.
//
// Both the walk up from a node (NodeStateRefreshParent) and the push-down into its subtree
// (NodeStateRefreshChildren) are idempotent: run again straight after they ran, they write only
// the values the nodes already hold. So a node whose walk or push-down completed while the
// change count stood where it stands now can be passed over: no state anywhere has changed
// since. On a settled chain this makes each node's steps cost O(1) instead of its depth.

#include <cstdint>
#include <unordered_map>

namespace vantrel::vcl {
class TTreeNode;
}

namespace vantrel {

class TStateRefreshMemo {
public:
    // A state write that changed a node's value: everything noted so far is out of date.
    void Changed() noexcept { ++FChanges; }

    bool WalkDone(const vcl::TTreeNode* Node) const { return Holds(FWalked, Node); }
    void NoteWalkDone(const vcl::TTreeNode* Node) { FWalked[Node] = FChanges; }
    bool PushDone(const vcl::TTreeNode* Node) const { return Holds(FPushed, Node); }
    void NotePushDone(const vcl::TTreeNode* Node) { FPushed[Node] = FChanges; }

private:
    using TNoted = std::unordered_map<const vcl::TTreeNode*, std::uint64_t>;

    bool Holds(const TNoted& Noted, const vcl::TTreeNode* Node) const
    {
        const auto at = Noted.find(Node);
        return at != Noted.end() && at->second == FChanges;
    }

    std::uint64_t FChanges = 0;
    TNoted FWalked;
    TNoted FPushed;
};

}  // namespace vantrel
