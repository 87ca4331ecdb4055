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
// Each kind of step keeps one 24-bit stamp per node slot of the collection (the slot numbers of
// TTreeNodes::SlotOf), both kinds side by side, so the memo costs 6 bytes a slot and every
// question is one array read. When the stamps run out everything is forgotten, which costs one
// more pass over the tree at most.
// A step takes a fresh stamp when it starts and writes it on each node it passes; stamps only
// grow. A stamp counts as done when it is at least the kind's "valid from" mark. A state write
// moves both marks above every stamp handed out so far; a step that saw such a write brings
// its kind's mark back down to its own stamp when it ends, since only its own nodes carry
// stamps that high and all of them are settled by then. Steps of one kind never nest.

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    static constexpr TStamp MaxStamp = (TStamp{1} << 24) - 1;

    explicit TStateRefreshMemo(std::size_t Slots, TStamp Last = MaxStamp)
        : FLastStamp(std::min(Last, MaxStamp)), FStamps(Slots)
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
        const std::size_t slot = vcl::TTreeNodes::SlotOf(Node);
        return slot < FStamps.size() && FStamps[slot].Get(Index(Step)) >= FValidFrom[Index(Step)];
    }
    void Note(const TPass& Pass, const vcl::TTreeNode* Node) noexcept
    {
        const std::size_t slot = vcl::TTreeNodes::SlotOf(Node);
        if (Pass.Epoch == FEpoch && slot < FStamps.size()) FStamps[slot].Set(Index(Pass.Step), Pass.Stamp);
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
    // One slot's two stamps, 24 bits each.
    struct TSlotStamps {
        std::uint16_t Low[2] = {0, 0};
        std::uint8_t High[2] = {0, 0};

        TStamp Get(unsigned Which) const noexcept { return Low[Which] | (TStamp{High[Which]} << 16); }
        void Set(unsigned Which, TStamp Stamp) noexcept
        {
            Low[Which] = static_cast<std::uint16_t>(Stamp);
            High[Which] = static_cast<std::uint8_t>(Stamp >> 16);
        }
    };
    static_assert(sizeof(TSlotStamps) == 6);

    static constexpr unsigned Index(TStep Step) noexcept { return static_cast<unsigned>(Step); }

    // The stamps ran out: nothing is known any more, and steps still running note nothing.
    void Forget() noexcept
    {
        std::fill(FStamps.begin(), FStamps.end(), TSlotStamps{});
        FStamp = 0;
        FValidFrom[0] = FValidFrom[1] = 1;
        ++FEpoch;
    }

    TStamp FLastStamp;
    TStamp FStamp = 0;
    TStamp FValidFrom[2] = {1, 1};
    std::uint32_t FEpoch = 0;
    std::vector<TSlotStamps> FStamps;
    std::vector<vcl::TTreeNode*> FPushStack;
};

}  // namespace vantrel
