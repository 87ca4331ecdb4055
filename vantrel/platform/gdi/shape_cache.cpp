#include <vantrel/platform/gdi/shape_cache.h>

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
    FEntries.splice(FEntries.begin(), FEntries, it->second);
    return it->second->second;
}

void TShapeCache::Insert(std::string_view text, bool rightToLeft, std::shared_ptr<const TShapedRun> run)
{
    std::string key = KeyOf(text, rightToLeft);
    if (const auto it = FIndex.find(std::string_view(key)); it != FIndex.end()) {
        it->second->second = std::move(run);
        FEntries.splice(FEntries.begin(), FEntries, it->second);
        return;
    }
    while (FEntries.size() >= FCapacity) {
        FIndex.erase(std::string_view(FEntries.back().first));
        FEntries.pop_back();
    }
    FEntries.emplace_front(std::move(key), std::move(run));
    FIndex.emplace(std::string_view(FEntries.front().first), FEntries.begin());
}

}  // namespace vantrel::gdi
