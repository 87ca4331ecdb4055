#pragma once
// What one RefreshTreeStates run knows about the steps it has already taken, so that a step
// which would change nothing is skipped instead of repeated.
//
// Both the walk up from a node (NodeStateRefreshParent) and the push-down into its subtree
// (NodeStateRefreshChildren) are idempotent: run again straight after they ran, they write only
// the values the nodes already hold. So a node whose walk or push-down completed with no state
// write since can be passed over. On a settled chain this makes each node's steps cost O(1)
// instead of its depth.
//
// Each kind of step keeps one 32-bit stamp per node slot of the collection (the slot numbers of
// TTreeNodes::SlotOf), so the memo costs 8 bytes a slot and every question is one array read.
// A step takes a fresh stamp when it starts and writes it on each node it passes; stamps only
// grow. A stamp counts as done when it is at least the kind's "valid from" mark. A state write
// moves both marks above every stamp handed out so far; a step that saw such a write brings
// its kind's mark back down to its own stamp when it ends, since only its own nodes carry
// stamps that high and all of them are settled by then. Steps of one kind never nest.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <vantrel/platform/vcl/tree/tree_nodes.h>

namespace vantrel {

class TStateRefreshMemo {
public:
    using TStamp = std::uint32_t;
    enum class TStep : unsigned { Walk, Push };

    // What a running step writes on the nodes it passes.
    struct TPass {
        TStep Step;
        TStamp Stamp;
        std::uint32_t Epoch;
    };

    // Slots: the collection's SlotCount() when the run starts. Last: the highest stamp handed
    // out before everything is forgotten and stamping starts again (only lowered by tests).
    explicit TStateRefreshMemo(std::size_t Slots, TStamp Last = std::numeric_limits<TStamp>::max())
        : FLastStamp(Last), FStamps{std::vector<TStamp>(Slots), std::vector<TStamp>(Slots)}
    {}

    // A state write that changed a node's value: everything noted so far is out of date.
    void Changed() noexcept
    {
        if (FStamp == FLastStamp)
            Forget();
        else
            FValidFrom[0] = FValidFrom[1] = FStamp + 1;
    }

    TPass Begin(TStep Step)
    {
        if (FStamp == FLastStamp) Forget();
        return TPass{Step, ++FStamp, FEpoch};
    }
    bool Done(TStep Step, const vcl::TTreeNode* Node) const noexcept
    {
        const auto& stamps = FStamps[Index(Step)];
        const std::size_t slot = vcl::TTreeNodes::SlotOf(Node);
        return slot < stamps.size() && stamps[slot] >= FValidFrom[Index(Step)];
    }
    void Note(const TPass& Pass, const vcl::TTreeNode* Node) noexcept
    {
        auto& stamps = FStamps[Index(Pass.Step)];
        const std::size_t slot = vcl::TTreeNodes::SlotOf(Node);
        if (Pass.Epoch == FEpoch && slot < stamps.size()) stamps[slot] = Pass.Stamp;
    }
    // Every node the step noted is settled now.
    void End(const TPass& Pass) noexcept
    {
        TStamp& validFrom = FValidFrom[Index(Pass.Step)];
        if (Pass.Epoch == FEpoch && validFrom > Pass.Stamp) validFrom = Pass.Stamp;
    }

    // A stack the push-down reuses from node to node instead of allocating its own.
    std::vector<vcl::TTreeNode*>& PushStack() noexcept { return FPushStack; }

private:
    static constexpr unsigned Index(TStep Step) noexcept { return static_cast<unsigned>(Step); }

    // The stamps ran out: nothing is known any more, and steps still running note nothing.
    void Forget() noexcept
    {
        for (auto& stamps : FStamps) std::fill(stamps.begin(), stamps.end(), TStamp{0});
        FStamp = 0;
        FValidFrom[0] = FValidFrom[1] = 1;
        ++FEpoch;
    }

    TStamp FLastStamp;
    TStamp FStamp = 0;
    TStamp FValidFrom[2] = {1, 1};
    std::uint32_t FEpoch = 0;
    std::vector<TStamp> FStamps[2];
    std::vector<vcl::TTreeNode*> FPushStack;
};

}  // namespace vantrel
