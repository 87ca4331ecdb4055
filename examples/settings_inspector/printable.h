#pragma once
// Text from a settings file on its way to a terminal or a status line: bytes that a terminal
// would act on are shown as escapes, and a line quoted in a message is cut short.

#include <cstddef>
#include <string>
#include <string_view>

namespace inspector {

// How many characters of a refused line a message quotes.
constexpr std::size_t QuotedCharacters = 80;

// Text with control characters (C0, DEL and C1) written as \t, \r, \n or \xHH and bytes that
// are not UTF-8 as \xHH; everything else as it is.
std::string Printable(std::string_view Text);

// The first Limit characters of Text, made printable, followed by "..." when it was cut.
std::string Excerpt(std::string_view Text, std::size_t Limit = QuotedCharacters);

// Text in double quotes for a message: its first Limit characters, made printable, followed by
// "..." and its whole length when it was cut.
std::string Quoted(std::string_view Text, std::size_t Limit = QuotedCharacters);

}  // namespace inspector
