#pragma once
// The nodes of the rows on screen, answered by node in a probe or two: every state, text or
// selection write asks whether its node is on screen, and a change pushed through a large tree
// asks that for each node it touches.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel::vcl {

class TTreeNode;

class TScreenRowIndex {
public:
    // Nodes[i] is the node of the i-th row on screen.
    void Assign(const std::vector<const TTreeNode*>& Nodes);
    // The row of Node counted from the top row, or -1 when it is not on screen.
    int Find(const TTreeNode* Node) const noexcept
    {
        if (FSlots.empty()) return -1;
        for (std::size_t i = SlotOf(Node);; i = (i + 1) & FMask) {
            const TSlot& s = FSlots[i];
            if (s.Node == Node) return s.Row;
            if (s.Node == nullptr) return -1;
        }
    }

private:
    struct TSlot {
        const TTreeNode* Node = nullptr;
        int Row = -1;
    };
    std::size_t SlotOf(const TTreeNode* Node) const noexcept
    {
        // Fibonacci hashing: nodes sit in fixed-size slots, so their addresses differ in a few
        // middle bits, which the multiplication spreads over the top bits.
        const std::uint64_t h =
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(Node)) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(h >> FShift);
    }

    std::vector<TSlot> FSlots;  // a power of two, at most a quarter full
    std::size_t FMask = 0;
    int FShift = 64;
};

}  // namespace vantrel::vcl
