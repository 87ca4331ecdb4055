/*
 * Keeps shaped runs in a list ordered by last use, with an index whose keys are views into the
 * list's own strings. Find moves a hit to the front, and Insert evicts from the back until both
 * the entry count and the byte total fit.
 */
#include <vantrel/platform/gdi/shape_cache.h>

#include <iterator>

namespace vantrel::gdi {

std::string TShapeCache::KeyOf(std::string_view text, bool rightToLeft)
{
    std::string key;
    key.reserve(text.size() + 1);
    key.push_back(rightToLeft ? 'R' : 'L');
    key.append(text);
    return key;
}

std::shared_ptr<const TShapedRun> TShapeCache::Find(std::string_view text, bool rightToLeft)
{
    FProbe.clear();
    FProbe.push_back(rightToLeft ? 'R' : 'L');
    FProbe.append(text);
    const auto it = FIndex.find(std::string_view(FProbe));
    if (it == FIndex.end()) return nullptr;
    // Splicing relinks the node without moving it, so the iterator and key view in FIndex stay
    // valid.
    FEntries.splice(FEntries.begin(), FEntries, it->second);
    return it->second->second;
}

std::size_t TShapeCache::CostOf(std::string_view key, const TShapedRun& run)
{
    return sizeof(TEntry) + key.size() + run.Glyphs.size() * sizeof(TShapedGlyph) + run.UnitWidths.size() * sizeof(int);
}

void TShapeCache::Remove(std::list<TEntry>::iterator entry)
{
    FBytes -= CostOf(entry->first, *entry->second);
    // The index goes first, because its key views the string that dies with the list node.
    FIndex.erase(std::string_view(entry->first));
    FEntries.erase(entry);
}

void TShapeCache::Insert(std::string_view text, bool rightToLeft, std::shared_ptr<const TShapedRun> run)
{
    if (!run) return;
    std::string key = KeyOf(text, rightToLeft);
    if (const auto it = FIndex.find(std::string_view(key)); it != FIndex.end()) Remove(it->second);
    const std::size_t cost = CostOf(key, *run);
    if (cost > FBudget) return;
    while (!FEntries.empty() && (FEntries.size() >= FCapacity || FBytes + cost > FBudget))
        Remove(std::prev(FEntries.end()));
    FEntries.emplace_front(std::move(key), std::move(run));
    // The view must come from the stored key, since the local one has been moved from.
    FIndex.emplace(std::string_view(FEntries.front().first), FEntries.begin());
    FBytes += cost;
}

}  // namespace vantrel::gdi
