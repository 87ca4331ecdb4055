#include <vantrel/platform/gdi/glyph_cache.h>

namespace vantrel::gdi {

std::size_t TGlyphCache::CostOf(const TGlyph& glyph) { return sizeof(TGlyph) + 64 + glyph.Coverage.size(); }

std::shared_ptr<const TGlyph> TGlyphCache::Find(std::uint64_t font, unsigned char c)
{
    const auto it = FIndex.find(KeyOf(font, c));
    if (it == FIndex.end()) return nullptr;
    FEntries.splice(FEntries.begin(), FEntries, it->second);
    return it->second->Glyph;
}

void TGlyphCache::Insert(std::uint64_t font, unsigned char c, std::shared_ptr<const TGlyph> glyph)
{
    if (!glyph) return;
    ++FInsertions;
    const std::uint64_t key = KeyOf(font, c);
    if (const auto it = FIndex.find(key); it != FIndex.end()) Erase(it->second);
    const std::size_t cost = CostOf(*glyph);
    if (cost > FBudget) return;
    while (!FEntries.empty() && FBytes + cost > FBudget) Erase(std::prev(FEntries.end()));
    FEntries.push_front({key, std::move(glyph), cost});
    FIndex.emplace(key, FEntries.begin());
    FBytes += cost;
}

void TGlyphCache::Drop(std::uint64_t font)
{
    for (int c = 0; c < 256; ++c)
        if (const auto it = FIndex.find(KeyOf(font, static_cast<unsigned char>(c))); it != FIndex.end())
            Erase(it->second);
}

void TGlyphCache::Erase(std::list<TEntry>::iterator it)
{
    FBytes -= it->Cost;
    FIndex.erase(it->Key);
    FEntries.erase(it);
}

}  // namespace vantrel::gdi
