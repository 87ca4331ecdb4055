#pragma once
// The shaped strings of one font, kept for reuse: painting draws the same texts again and again,
// and shaping them costs far more than drawing. At most a fixed number are kept; the least
// recently used goes first.

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <vantrel/platform/gdi/text_shaper.h>

namespace vantrel::gdi {

class TShapeCache {
public:
    explicit TShapeCache(std::size_t capacity) : FCapacity(capacity > 0 ? capacity : 1) {}

    // The run kept for the text in that paragraph direction, or nullptr.
    std::shared_ptr<const TShapedRun> Find(std::string_view text, bool rightToLeft);
    void Insert(std::string_view text, bool rightToLeft, std::shared_ptr<const TShapedRun> run);

    std::size_t Size() const { return FEntries.size(); }
    std::size_t Capacity() const { return FCapacity; }

private:
    static std::string KeyOf(std::string_view text, bool rightToLeft);

    using TEntry = std::pair<std::string, std::shared_ptr<const TShapedRun>>;
    std::size_t FCapacity;
    std::list<TEntry> FEntries;                                                // most recently used first
    std::unordered_map<std::string_view, std::list<TEntry>::iterator> FIndex;  // views of the keys in FEntries
    std::string FProbe;  // the key being looked up, built without a new allocation each time
};

}  // namespace vantrel::gdi
