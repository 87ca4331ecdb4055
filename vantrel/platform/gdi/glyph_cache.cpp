#include <vantrel/platform/gdi/glyph_cache.h>

namespace vantrel::gdi {

std::size_t TGlyphCache::CostOf(const TGlyph& glyph) { return sizeof(TGlyph) + 64 + glyph.Coverage.size(); }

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
    if (FHand == slot.FEntry) ++FHand;
    FEntries.erase(slot.FEntry);
    slot.FGlyph = nullptr;
}

}  // namespace vantrel::gdi
