#include "tools/player/player_text.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include <vantrel/platform/text/utf8.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel::player {

namespace {

// The length of the UTF-8 sequence that starts at Text[I], or 0 when the bytes there are not
// one (a stray continuation byte, an overlong form, a surrogate, a cut-off sequence).
std::size_t Utf8Length(const std::string& Text, std::size_t I)
{
    const auto byte = [&](std::size_t K) { return static_cast<unsigned char>(Text[K]); };
    const unsigned char lead = byte(I);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (I + length > Text.size()) return 0;
    if (byte(I + 1) < low || byte(I + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(I + k) < 0x80 || byte(I + k) > 0xBF) return 0;
    return length;
}

// Control characters as \n, \t, \r or \xHH, bytes outside UTF-8 as \xHH; with Quoting, \" and
// \\ too.
std::string Escaped(const std::string& Text, bool Quoting)
{
    std::string out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size();) {
        const char c = Text[i];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            if (const std::size_t n = Utf8Length(Text, i)) {
                out.append(Text, i, n);
                i += n;
                continue;
            }
        }
        ++i;
        if (Quoting && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (u < 0x20 || u == 0x7F || u >= 0x80) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(u));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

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
    std::snprintf(buffer, sizeof buffer, "%06X", static_cast<unsigned>(Pixel & 0xFFFFFF));
    return buffer;
}

std::string ExceptionClassName(const std::exception& E)
{
    const char* mangled = typeid(E).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string CharText(char32_t C)
{
    if (C < 32 || C == 127) return "#" + std::to_string(static_cast<std::uint32_t>(C));
    return Quote(text::ToUtf8(C));
}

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
    if (Name.size() >= 2 && Name.size() <= 3 && Name[0] == 'F') {
        const int f = std::atoi(Name.c_str() + 1);
        if (f >= 1 && f <= 12 && std::to_string(f) == Name.substr(1))
            return TKeyStroke{static_cast<WORD>(VK_F1 + f - 1), false};
    }
    if (!Name.empty()) {
        const text::TDecoded d = text::DecodeAt(Name, 0);
        if (d.Char >= FirstNonAsciiChar) {
            if (!d.Valid || d.Length != Name.size()) return std::nullopt;
            return TKeyStroke{VK_PACKET, false, d.Char};
        }
    }
    if (Name.size() != 1) return std::nullopt;
    const char c = Name[0];
    if (c >= 'a' && c <= 'z') return TKeyStroke{static_cast<WORD>(c - 'a' + 'A'), false};
    if (c >= 'A' && c <= 'Z') return TKeyStroke{static_cast<WORD>(c), true};
    if (c >= '0' && c <= '9') return TKeyStroke{static_cast<WORD>(c), false};
    // The rest of the US layout: the key and whether Shift makes the character.
    static const struct {
        char Ch;
        WORD Key;
        bool Shift;
    } punctuation[] = {
        {' ', VK_SPACE, false}, {'-', 0xBD, false}, {'_', 0xBD, true},  {'=', 0xBB, false},  {'+', 0xBB, true},
        {'[', 0xDB, false},     {'{', 0xDB, true},  {']', 0xDD, false}, {'}', 0xDD, true},   {'\\', 0xDC, false},
        {'|', 0xDC, true},      {';', 0xBA, false}, {':', 0xBA, true},  {'\'', 0xDE, false}, {'"', 0xDE, true},
        {',', 0xBC, false},     {'<', 0xBC, true},  {'.', 0xBE, false}, {'>', 0xBE, true},   {'/', 0xBF, false},
        {'?', 0xBF, true},      {'`', 0xC0, false}, {'~', 0xC0, true},  {'!', '1', true},    {'@', '2', true},
        {'#', '3', true},       {'$', '4', true},   {'%', '5', true},   {'^', '6', true},    {'&', '7', true},
        {'*', '8', true},       {'(', '9', true},   {')', '0', true},
    };
    for (const auto& p : punctuation)
        if (p.Ch == c) return TKeyStroke{p.Key, p.Shift};
    return std::nullopt;
}

}  // namespace vantrel::player
