#pragma once
// Taking one item out of a list that is mostly emptied from its end: children, owned components
// and menu items are freed the newest first, so the search starts there and costs a step.

#include <algorithm>
#include <iterator>
#include <vector>

namespace vantrel::vcl {

// Removes the last occurrence of Item; returns whether there was one.
template <class T, class U>
bool EraseLast(std::vector<T>& List, const U& Item)
{
    const auto it = std::find(List.rbegin(), List.rend(), Item);
    if (it == List.rend()) return false;
    List.erase(std::next(it).base());
    return true;
}

}  // namespace vantrel::vcl
