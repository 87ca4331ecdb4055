#pragma once
// Case folding for comparisons that ignore case in every script: the incremental searches of the
// lists, the list box's type-ahead, names compared without regard to case. Folding follows the
// Unicode case folding (so "Straße" and "STRASSE" fold alike, and Greek final sigma folds as
// sigma); bytes that are not UTF-8 are kept as they are.

#include <string>
#include <string_view>

namespace vantrel::text {

std::string FoldCase(std::string_view Text);
// True when Text, folded, starts with Prefix, folded.
bool StartsWithFolded(std::string_view Text, std::string_view Prefix);
bool EqualFolded(std::string_view A, std::string_view B);

}  // namespace vantrel::text
