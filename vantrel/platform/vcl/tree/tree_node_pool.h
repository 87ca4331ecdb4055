#pragma once
// Fixed-size slots for tree nodes, carved from blocks aligned to their own size.
// A slot finds its block header (and through it the owning collection) from its own address,
// so nodes need no owner pointer, and nodes link to each other by 32-bit ids instead of pointers.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace vantrel::vcl {

template <class TSlot, class TOwner>
class TNodeBlockPool {
public:
    using TId = std::uint32_t;
    static constexpr TId NoId = 0;
    static constexpr std::size_t BlockBytes = std::size_t{1} << 16;

private:
    struct THeader {
        TOwner* Owner;
        TId Block;
    };
    static constexpr std::size_t FirstSlot = (sizeof(THeader) + alignof(TSlot) - 1) / alignof(TSlot) * alignof(TSlot);

public:
    static constexpr TId SlotsPerBlock = static_cast<TId>((BlockBytes - FirstSlot) / sizeof(TSlot));
    // The low bits of an id hold slot + 1, so id 0 never names a slot.
    static constexpr int SlotBits = std::bit_width(SlotsPerBlock);
    static constexpr TId SlotMask = (TId{1} << SlotBits) - 1;
    static constexpr std::size_t MaxBlocks = std::size_t{1} << (32 - SlotBits);
    static_assert(sizeof(TSlot) >= sizeof(TId), "a free slot stores the next free id");

    explicit TNodeBlockPool(TOwner* Owner) noexcept : FOwner(Owner) {}
    TNodeBlockPool(const TNodeBlockPool&) = delete;
    TNodeBlockPool& operator=(const TNodeBlockPool&) = delete;

    // Raw storage for one slot; the caller constructs the object in it.
    void* Allocate(TId& Id)
    {
        if (FFree != NoId) {
            Id = FFree;
            void* p = Address(Id);
            std::memcpy(&FFree, p, sizeof(TId));
            return p;
        }
        if (FBlocks.empty() || FNextSlot == SlotsPerBlock) NewBlock();
        Id = (static_cast<TId>(FBlocks.size() - 1) << SlotBits) | (FNextSlot + 1);
        ++FNextSlot;
        return Address(Id);
    }

    // Returns a slot whose object has already been destroyed.
    void Release(TId Id) noexcept
    {
        std::memcpy(Address(Id), &FFree, sizeof(TId));
        FFree = Id;
    }

    // Drops every block at once; objects still in them must have been destroyed.
    void ReleaseAll() noexcept
    {
        FBlocks.clear();
        FChunks.clear();
        FFree = NoId;
        FNextSlot = 0;
        FSpareBlocks = 0;
    }

    void* Address(TId Id) const noexcept
    {
        return FBlocks[Id >> SlotBits] + FirstSlot + static_cast<std::size_t>((Id & SlotMask) - 1) * sizeof(TSlot);
    }
    TSlot* Pointer(TId Id) const noexcept { return std::launder(static_cast<TSlot*>(Address(Id))); }

    static TOwner* OwnerOf(const TSlot* Slot) noexcept { return HeaderOf(Slot)->Owner; }
    static TId IdOf(const TSlot* Slot) noexcept
    {
        const auto addr = reinterpret_cast<std::uintptr_t>(Slot);
        const auto base = addr & ~static_cast<std::uintptr_t>(BlockBytes - 1);
        const auto slot = static_cast<TId>((addr - base - FirstSlot) / sizeof(TSlot));
        return (HeaderOf(Slot)->Block << SlotBits) | (slot + 1);
    }

    // Slots numbered densely from 0 across the blocks, below SlotCount(): per-slot data can live in
    // a plain array beside the pool.
    static std::size_t IndexOf(const TSlot* Slot) noexcept
    {
        const TId id = IdOf(Slot);
        return static_cast<std::size_t>(id >> SlotBits) * SlotsPerBlock + ((id & SlotMask) - 1);
    }
    std::size_t SlotCount() const noexcept { return FBlocks.size() * SlotsPerBlock; }

    // Asks the cache for the memory Distance slots below Slot. Slots are handed out in order and
    // the blocks of a chunk follow each other, so a walk backwards over objects made one after
    // another goes there soon. Only a hint: the address is never read, and a prefetch does not
    // fault where nothing is mapped.
    static void PrefetchBefore(const TSlot* Slot, std::size_t Distance) noexcept
    {
        const auto addr = reinterpret_cast<std::uintptr_t>(Slot) - Distance * sizeof(TSlot);
        __builtin_prefetch(reinterpret_cast<const void*>(addr));
    }

private:
    static const THeader* HeaderOf(const TSlot* Slot) noexcept
    {
        const auto base = reinterpret_cast<std::uintptr_t>(Slot) & ~static_cast<std::uintptr_t>(BlockBytes - 1);
        return std::launder(reinterpret_cast<const THeader*>(base));
    }

    // Blocks are cut from chunks that double in size up to MaxChunkBlocks, so a small tree stays
    // small and a large one costs few allocations. A chunk is over-allocated by one block to align
    // it; the slack is never touched and so never becomes resident.
    static constexpr std::size_t MaxChunkBlocks = 32;

    // Reserves room geometrically, so the push_back calls after it cannot throw.
    template <class TVector>
    static void Grow(TVector& Vector, std::size_t More)
    {
        const std::size_t wanted = Vector.size() + More;
        if (wanted > Vector.capacity()) Vector.reserve(std::max(wanted, 2 * Vector.capacity()));
    }

    void NewBlock()
    {
        if (FBlocks.size() >= MaxBlocks) throw std::length_error("tree node pool is full");
        if (FSpareBlocks == 0) {
            const std::size_t blocks = std::min(MaxChunkBlocks, std::max<std::size_t>(1, FBlocks.size()));
            Grow(FChunks, 1);
            Grow(FBlocks, blocks);
            FChunks.emplace_back(new std::byte[(blocks + 1) * BlockBytes]);
            const auto raw = reinterpret_cast<std::uintptr_t>(FChunks.back().get());
            const auto aligned = (raw + BlockBytes - 1) & ~static_cast<std::uintptr_t>(BlockBytes - 1);
            FNextBlock = FChunks.back().get() + (aligned - raw);
            FSpareBlocks = blocks;
        }
        std::byte* block = FNextBlock;
        FNextBlock += BlockBytes;
        --FSpareBlocks;
        new (block) THeader{FOwner, static_cast<TId>(FBlocks.size())};
        FBlocks.push_back(block);
        FNextSlot = 0;
    }

    TOwner* FOwner;
    std::vector<std::unique_ptr<std::byte[]>> FChunks;
    std::vector<std::byte*> FBlocks;
    std::byte* FNextBlock = nullptr;
    std::size_t FSpareBlocks = 0;
    TId FFree = NoId;
    TId FNextSlot = 0;
};

}  // namespace vantrel::vcl
