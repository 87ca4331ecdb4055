#pragma once
// Grapheme clusters, what a reader sees as one character: a letter with its combining marks, a
// Hangul syllable, an emoji sequence, a pair of regional indicators. The caret stops only between
// clusters, a deletion takes at least one whole cluster, and measuring never cuts one in two. A
// byte that is not UTF-8 is a cluster of its own.

#include <cstddef>
#include <string_view>
#include <vector>

namespace vantrel::text {

// The end of the cluster that starts at Pos, and the start of the cluster that ends at Pos (or
// that Pos falls in); both stay within 0 ... Text.size(). Pos need not be a boundary.
std::size_t NextGraphemeBoundary(std::string_view Text, std::size_t Pos);
std::size_t PrevGraphemeBoundary(std::string_view Text, std::size_t Pos);
bool IsGraphemeBoundary(std::string_view Text, std::size_t Pos);
std::size_t GraphemeCount(std::string_view Text);
// Every cluster boundary of Text in order, 0 and Text.size() included, found in one walk (the
// functions above each walk from the start: asking them of every position is quadratic).
std::vector<std::size_t> GraphemeBoundaries(std::string_view Text);

}  // namespace vantrel::text
