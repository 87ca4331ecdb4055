#include <vantrel/platform/ctl/list_box_items.h>

#include <algorithm>
#include <cctype>

#include <vantrel/platform/text/case_fold.h>

namespace vantrel::ctl {

namespace {

int CompareNoCase(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // std::tolower is undefined for negative values, which a plain char above 127 can be.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text is the start of the other, the shorter sorts first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

int TListBoxItems::Insert(int index, TListBoxItem item)
{
    if (index < 0 || index > Count()) index = Count();
    FItems.insert(FItems.begin() + index, std::move(item));
    return index;
}

int TListBoxItems::SortedPosition(const std::string& text) const
{
    // Equal texts are passed over, so duplicates keep their order of arrival: "pear" added to
    // "apple", "Pear" goes to 2.
    int pos = 0;
    while (pos < Count() && CompareNoCase(FItems[static_cast<std::size_t>(pos)].Text, text) <= 0) ++pos;
    return pos;
}

void TListBoxItems::Delete(int index)
{
    if (Valid(index)) FItems.erase(FItems.begin() + index);
}

template <typename TMatch>
int TListBoxItems::Search(int start, TMatch match) const
{
    const int n = Count();
    if (n == 0) return -1;
    // The search runs over every item once, beginning after the start item.
    const int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        // With 5 items and a start of 3 the order is 4, 0, 1, 2, 3.
        const int i = (first + k) % n;
        if (match(FItems[static_cast<std::size_t>(i)])) return i;
    }
    return -1;
}

int TListBoxItems::Find(int start, const std::string& text, bool exact) const
{
    return Search(start, [&](const TListBoxItem& item) {
        return exact ? text::EqualFolded(item.Text, text) : text::StartsWithFolded(item.Text, text);
    });
}

int TListBoxItems::FindData(int start, std::uintptr_t data) const
{
    return Search(start, [&](const TListBoxItem& item) { return item.Data == data; });
}

}  // namespace vantrel::ctl
