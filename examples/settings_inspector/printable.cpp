#include "printable.h"

#include <cstdint>

namespace inspector {

namespace {

constexpr unsigned char Delete = 0x7f;
constexpr unsigned char FirstC1 = 0x80;
constexpr unsigned char LastC1 = 0x9f;
// The smallest code point that a sequence of each length may encode.
constexpr std::uint32_t SmallestCode[] = {0, 0, 0x80, 0x800, 0x10000};

// The length of the UTF-8 sequence at Text[At], or 0 when the bytes there are not one.
std::size_t SequenceLength(std::string_view Text, std::size_t At)
{
    const auto byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char lead = byte(At);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        code = lead & 0x1fu;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        code = lead & 0x0fu;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (At + length > Text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(At + i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(At + i) & 0x3fu);
    }
    // Overlong forms, surrogates and code points past the last one are not UTF-8.
    if (code < SmallestCode[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return 0;
    // The C1 controls, which some terminals obey as well.
    if (code >= FirstC1 && code <= LastC1) return 0;
    return length;
}

void AppendEscape(std::string& Out, unsigned char Byte)
{
    switch (Byte) {
    case '\t': Out += "\\t"; return;
    case '\r': Out += "\\r"; return;
    case '\n': Out += "\\n"; return;
    default: break;
    }
    const char* const digits = "0123456789abcdef";
    Out += "\\x";
    Out += digits[Byte >> 4];
    Out += digits[Byte & 0x0f];
}

// Appends up to Limit characters of Text, made printable; returns the bytes taken.
std::size_t AppendPrintable(std::string& Out, std::string_view Text, std::size_t Limit)
{
    std::size_t at = 0;
    for (std::size_t characters = 0; at < Text.size() && characters < Limit; ++characters) {
        const unsigned char byte = static_cast<unsigned char>(Text[at]);
        const std::size_t length = SequenceLength(Text, at);
        if (length == 0) {
            // A C1 control written in UTF-8 is escaped byte by byte, like a stray byte.
            const bool c1 = byte == 0xc2 && at + 1 < Text.size() &&
                            static_cast<unsigned char>(Text[at + 1]) >= FirstC1 &&
                            static_cast<unsigned char>(Text[at + 1]) <= LastC1;
            const std::size_t bytes = c1 ? 2 : 1;
            for (std::size_t i = 0; i < bytes; ++i) AppendEscape(Out, static_cast<unsigned char>(Text[at + i]));
            at += bytes;
        } else if (length == 1 && (byte < 0x20 || byte == Delete)) {
            AppendEscape(Out, byte);
            ++at;
        } else {
            Out.append(Text.substr(at, length));
            at += length;
        }
    }
    return at;
}

}  // namespace

std::string Printable(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    AppendPrintable(out, Text, Text.size());
    return out;
}

std::string Excerpt(std::string_view Text, std::size_t Limit)
{
    std::string out;
    if (AppendPrintable(out, Text, Limit) < Text.size()) out += "...";
    return out;
}

std::string Quoted(std::string_view Text, std::size_t Limit)
{
    std::string out = "\"";
    const std::size_t taken = AppendPrintable(out, Text, Limit);
    out += '"';
    if (taken < Text.size()) out += "... (" + std::to_string(Text.size()) + " bytes)";
    return out;
}

}  // namespace inspector
