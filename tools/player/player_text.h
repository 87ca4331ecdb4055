#pragma once
// How the player writes values and reads key names.

#include <exception>
#include <optional>
#include <string>

#include <vantrel/platform/win/types.h>

namespace vantrel::player {

// A text in double quotes, with \" and \\ as the scenario reader takes them; control characters
// print as \n, \t, \r or \xHH (a C1 control as the \xHH of each of its bytes) and bytes that are
// not UTF-8 as \xHH, so a text stays on its line and shows what it holds; every other character,
// ASCII or not, prints as it is.
std::string Quote(const std::string& Text);
// The same escapes of control characters and stray bytes, without quotes (for messages).
std::string EscapeText(const std::string& Text);
std::string Bool(bool Value);
// "L,T,R,B".
std::string RectText(const win::TRect& R);
// 0x00RRGGBB as six hexadecimal digits.
std::string HexColor(std::uint32_t Pixel);
// The class of an exception without its namespaces ("EVantrelError").
std::string ExceptionClassName(const std::exception& E);
// A character (a code point) as events print it: "a", "ä", or #13 when it is not printable.
std::string CharText(char32_t C);

struct TKeyStroke {
    win::WORD Key = 0;
    bool Shift = false;  // the character needs Shift on a US keyboard
    char32_t Char = 0;   // with Key VK_PACKET: the character the US layout has no key for
};
// F1..F12, Enter, Esc, Tab, Up, Down, Left, Right, Home, End, PgUp, PgDn, Insert, Delete,
// Backspace, Space, or one character: ASCII by its key, any other (one valid UTF-8 character)
// as a packet key.
std::optional<TKeyStroke> KeyFromName(const std::string& Name);

}  // namespace vantrel::player
