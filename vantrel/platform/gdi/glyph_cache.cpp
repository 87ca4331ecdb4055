/*
 * Indexes the inked runs of a glyph and keeps glyphs within the byte budget. Insert empties the
 * slot, evicts until the newcomer fits, then links slot and list entry to each other. Replacement
 * and eviction both go through Release, which keeps FBytes, the hand and the slot in step.
 */
#include <vantrel/platform/gdi/glyph_cache.h>

#include <algorithm>

namespace vantrel::gdi {

void TGlyph::IndexRuns()
{
    Runs.clear();
    RowRuns.assign(1, 0);
    if (Width <= 0 || Rows <= 0 || Coverage.size() < static_cast<std::size_t>(Width) * static_cast<std::size_t>(Rows)) {
        // Rows + 1 zeros, so looking up a row still works and finds no runs.
        RowRuns.assign(static_cast<std::size_t>(std::max(Rows, 0)) + 1, 0);
        return;
    }
    for (int row = 0; row < Rows; ++row) {
        const std::uint8_t* cov = Coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(Width);
        const std::size_t first = Runs.size();
        for (int x = 0; x < Width;) {
            if (cov[x] == 0) {
                ++x;
                continue;
            }
            const int begin = x;
            while (x < Width && cov[x] != 0) ++x;
            // The first test keeps runs from joining across rows. Ink at columns 2 and 6 leaves a
            // gap of 6 - 3 = 3 and merges into [2, 7).
            if (Runs.size() > first && begin - Runs.back().End < kRunGap)
                Runs.back().End = x;
            else
                Runs.push_back({row, begin, x});
        }
        RowRuns.push_back(static_cast<std::uint32_t>(Runs.size()));
    }
}

std::size_t TGlyphCache::CostOf(const TGlyph& glyph)
{
    return sizeof(TGlyph) + 64 + glyph.Coverage.size() + glyph.Runs.size() * sizeof(TCoverageRun) +
           glyph.RowRuns.size() * sizeof(std::uint32_t);
}

void TGlyphCache::Insert(TSlot& slot, std::shared_ptr<const TGlyph> glyph)
{
    if (!glyph) return;
    ++FInsertions;
    Release(slot);
    const std::size_t cost = CostOf(*glyph);
    if (cost > FBudget) return;
    while (!FEntries.empty() && FBytes + cost > FBudget) EvictOne();
    // Just behind the hand: the newest glyph is the last the sweep comes to.
    const TGlyph* raw = glyph.get();
    slot.FEntry = FEntries.insert(FHand, TEntry{std::move(glyph), cost, &slot, false});
    slot.FGlyph = raw;
    FBytes += cost;
}

void TGlyphCache::EvictOne()
{
    // Ends within about one lap, since passing an entry clears its mark; the list must not be
    // empty.
    while (true) {
        if (FHand == FEntries.end()) FHand = FEntries.begin();
        if (!FHand->Used) break;
        FHand->Used = false;
        ++FHand;
    }
    Release(*FHand->Slot);
}

void TGlyphCache::Release(TSlot& slot)
{
    if (!slot.FGlyph) return;
    FBytes -= slot.FEntry->Cost;
    // Erasing invalidates iterators to the entry, so the hand steps off first.
    if (FHand == slot.FEntry) ++FHand;
    FEntries.erase(slot.FEntry);
    slot.FGlyph = nullptr;
}

}  // namespace vantrel::gdi
