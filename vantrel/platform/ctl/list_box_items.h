#pragma once
// The items of a list box: text and item data per item, kept in order, and the string searches
// with the list box's start-index rules.

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::ctl {

struct TListBoxItem {
    std::string Text;
    std::uintptr_t Data = 0;
};

class TListBoxItems {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    TListBoxItem& operator[](int index) { return FItems[static_cast<std::size_t>(index)]; }
    const TListBoxItem& operator[](int index) const { return FItems[static_cast<std::size_t>(index)]; }

    // index -1 (or past the end) appends; returns where the item went.
    int Insert(int index, TListBoxItem item);
    // Where a sorted list keeps this text: after every item that does not compare greater.
    int SortedPosition(const std::string& text) const;
    void Delete(int index);
    void Clear() { FItems.clear(); }

    // The first item after `start` whose text begins with `prefix` (or equals it, with `exact`),
    // with case folded in every script, wrapping round to the start item itself; a start of -1 or beyond the
    // last item searches the whole list from the first. -1 when nothing matches.
    int Find(int start, const std::string& text, bool exact) const;
    // The same search on item data, for lists that keep no strings.
    int FindData(int start, std::uintptr_t data) const;

private:
    template <typename TMatch>
    int Search(int start, TMatch match) const;

    std::vector<TListBoxItem> FItems;
};

}  // namespace vantrel::ctl
