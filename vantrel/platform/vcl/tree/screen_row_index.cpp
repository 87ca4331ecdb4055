#include <vantrel/platform/vcl/tree/screen_row_index.h>

#include <algorithm>
#include <bit>
#include <cstddef>

namespace vantrel::vcl {

void TScreenRowIndex::Assign(const std::vector<const TTreeNode*>& Nodes)
{
    // A table at most a quarter full keeps most probes at the first slot.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, Nodes.size() * 4));
    FSlots.assign(size, TSlot{});
    FMask = size - 1;
    FShift = 64 - std::countr_zero(size);
    for (std::size_t row = 0; row < Nodes.size(); ++row) {
        std::size_t i = SlotOf(Nodes[row]);
        while (FSlots[i].Node != nullptr && FSlots[i].Node != Nodes[row]) i = (i + 1) & FMask;
        if (FSlots[i].Node == nullptr) FSlots[i] = TSlot{Nodes[row], static_cast<int>(row)};
    }
}

}  // namespace vantrel::vcl
