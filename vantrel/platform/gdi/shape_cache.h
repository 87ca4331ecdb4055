#pragma once
// The shaped strings of one font, kept for reuse: painting draws the same texts again and again,
// and shaping them costs far more than drawing. At most a fixed number are kept, within a fixed
// number of bytes; the least recently used goes first, and a run larger than the whole budget
// is not kept.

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
    TShapeCache(std::size_t capacity, std::size_t budgetBytes)
        : FCapacity(capacity > 0 ? capacity : 1), FBudget(budgetBytes)
    {}

    // The run kept for the text in that paragraph direction, or nullptr.
    std::shared_ptr<const TShapedRun> Find(std::string_view text, bool rightToLeft);
    void Insert(std::string_view text, bool rightToLeft, std::shared_ptr<const TShapedRun> run);

    std::size_t Size() const { return FEntries.size(); }
    std::size_t Capacity() const { return FCapacity; }
    // What the kept runs and their keys take.
    std::size_t Bytes() const { return FBytes; }

    static std::size_t CostOf(std::string_view key, const TShapedRun& run);

private:
    static std::string KeyOf(std::string_view text, bool rightToLeft);
    using TEntry = std::pair<std::string, std::shared_ptr<const TShapedRun>>;
    void Remove(std::list<TEntry>::iterator entry);

    std::size_t FCapacity;
    std::size_t FBudget;
    std::size_t FBytes = 0;
    std::list<TEntry> FEntries;                                                // most recently used first
    std::unordered_map<std::string_view, std::list<TEntry>::iterator> FIndex;  // views of the keys in FEntries
    std::string FProbe;  // the key being looked up, built without a new allocation each time
};

}  // namespace vantrel::gdi
