/*
 * Turns values into the text that the player prints, and the key names of a scenario into
 * keystrokes. The text functions build on one escaping routine, which walks UTF-8 text character
 * by character so that control characters and broken bytes come out as visible escapes. The key
 * lookup works the other way, from a name or a single character to a virtual key with its Shift
 * state. Nothing here keeps state that changes between calls, so the functions can be called in
 * any order.
 */
#include "tools/player/player_text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include <vantrel/platform/text/utf8.h>
#include <vantrel/platform/win/char_codes.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel::player {

namespace {

void AppendHexEscape(std::string& Out, unsigned char Byte)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(Byte));
    Out += hex;
}

// Control characters as \n, \t, \r or \xHH (a C1 control as the \xHH of its two bytes), bytes
// outside UTF-8 as \xHH; with Quoting, \" and \\ too. Other characters stay as they are.
std::string Escaped(const std::string& Text, bool Quoting)
{
    std::string out;
    out.reserve(Text.size());
    text::ForEachChar(Text, [&](const text::TDecoded& D, std::size_t Pos) {
        // The first byte is enough to recognise the characters with short escapes, quotes and
        // backslashes, as each is a single byte in UTF-8.
        const char c = Text[Pos];
        if (!D.Valid || text::IsControlChar(D.Char)) {
            if (c == '\n')
                out += "\\n";
            else if (c == '\t')
                out += "\\t";
            else if (c == '\r')
                out += "\\r";
            else
                for (std::size_t k = 0; k < D.Length; ++k)
                    AppendHexEscape(out, static_cast<unsigned char>(Text[Pos + k]));
        } else if (Quoting && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else {
            // Copies all bytes of the character at once, so a multi-byte character is never split.
            out.append(Text, Pos, D.Length);
        }
    });
    return out;
}

}  // namespace

// Escaping the inner quotes and backslashes keeps the closing quote unambiguous: a"b becomes
// "a\"b".
std::string Quote(const std::string& Text) { return '"' + Escaped(Text, true) + '"'; }

std::string EscapeText(const std::string& Text) { return Escaped(Text, false); }

std::string RectText(const win::TRect& R)
{
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
           std::to_string(R.Bottom);
}

std::string Bool(bool Value) { return Value ? "True" : "False"; }

std::string HexColor(std::uint32_t Pixel)
{
    char buffer[8];
    // The mask drops the top byte, so 0xFF12AB00 gives 12AB00; without it eight digits would not
    // fit the buffer.
    std::snprintf(buffer, sizeof buffer, "%06X", static_cast<unsigned>(Pixel & 0xFFFFFF));
    return buffer;
}

std::string ExceptionClassName(const std::exception& E)
{
    // Through the reference, typeid yields the class that was thrown, not std::exception.
    const char* mangled = typeid(E).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string CharText(char32_t C)
{
    // Characters without a visible shape print as their decimal code, a carriage return as #13.
    if (C < win::FirstPrintableChar || C == win::CharDelete) return "#" + std::to_string(static_cast<std::uint32_t>(C));
    return Quote(text::ToUtf8(C));
}

// Tries whole names first, then function keys, then one non-ASCII character, then one ASCII
// character of the US layout. Matching is case-sensitive, and a name that fits nothing gives
// nullopt.
std::optional<TKeyStroke> KeyFromName(const std::string& Name)
{
    using namespace win;
    struct TNamed {
        const char* Name;
        WORD Key;
    };
    static const TNamed named[] = {
        {"Enter", VK_RETURN},  {"Esc", VK_ESCAPE},     {"Tab", VK_TAB},     {"Up", VK_UP},
        {"Down", VK_DOWN},     {"Left", VK_LEFT},      {"Right", VK_RIGHT}, {"Home", VK_HOME},
        {"End", VK_END},       {"PgUp", VK_PRIOR},     {"PgDn", VK_NEXT},   {"Insert", VK_INSERT},
        {"Delete", VK_DELETE}, {"Backspace", VK_BACK}, {"Space", VK_SPACE}, {"Apps", VK_APPS},
    };
    for (const TNamed& n : named)
        if (Name == n.Name) return TKeyStroke{n.Key, false};
    // The length check leaves a lone F to the letters below.
    if (Name.size() >= 2 && Name.size() <= 3 && Name[0] == 'F') {
        const int f = std::atoi(Name.c_str() + 1);
        // Comparing the number's text with the input rejects what atoi lets through: F05 reads as
        // 5, but "5" differs from "05".
        if (f >= 1 && f <= 12 && std::to_string(f) == Name.substr(1))
            return TKeyStroke{static_cast<WORD>(VK_F1 + f - 1), false};
    }
    if (!Name.empty()) {
        const text::TDecoded d = text::DecodeAt(Name, 0);
        if (d.Char >= FirstNonAsciiChar) {
            // The character must fill the whole name, so two accented letters in a row are
            // refused.
            if (!d.Valid || d.Length != Name.size()) return std::nullopt;
            return TKeyStroke{VK_PACKET, false, d.Char};
        }
    }
    if (Name.size() != 1) return std::nullopt;
    const char c = Name[0];
    // Virtual key codes of letters equal their capitals, so a and A share a key and differ only in
    // Shift.
    if (c >= 'a' && c <= 'z') return TKeyStroke{static_cast<WORD>(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z') return TKeyStroke{static_cast<WORD>(c), true};
    if (c >= '0' && c <= '9') return TKeyStroke{static_cast<WORD>(c), false};
    // The rest of the US layout: the key and whether Shift makes the character.
    static const struct {
        char Ch;
        WORD Key;
        bool Shift;
    } punctuation[] = {
        {' ', VK_SPACE, false},     {'-', VK_OEM_MINUS, false}, {'_', VK_OEM_MINUS, true},
        {'=', VK_OEM_PLUS, false},  {'+', VK_OEM_PLUS, true},   {'[', VK_OEM_4, false},
        {'{', VK_OEM_4, true},      {']', VK_OEM_6, false},     {'}', VK_OEM_6, true},
        {'\\', VK_OEM_5, false},    {'|', VK_OEM_5, true},      {';', VK_OEM_1, false},
        {':', VK_OEM_1, true},      {'\'', VK_OEM_7, false},    {'"', VK_OEM_7, true},
        {',', VK_OEM_COMMA, false}, {'<', VK_OEM_COMMA, true},  {'.', VK_OEM_PERIOD, false},
        {'>', VK_OEM_PERIOD, true}, {'/', VK_OEM_2, false},     {'?', VK_OEM_2, true},
        {'`', VK_OEM_3, false},     {'~', VK_OEM_3, true},      {'!', '1', true},
        {'@', '2', true},           {'#', '3', true},           {'$', '4', true},
        {'%', '5', true},           {'^', '6', true},           {'&', '7', true},
        {'*', '8', true},           {'(', '9', true},           {')', '0', true},
    };
    for (const auto& p : punctuation)
        if (p.Ch == c) return TKeyStroke{p.Key, p.Shift};
    return std::nullopt;
}

}  // namespace vantrel::player
