#include "printable.h"

#include <vantrel/platform/text/utf8.h>

namespace inspector {

namespace {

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

// Appends up to Limit characters of Text, made printable; returns the bytes taken. A control
// character (C0, DEL, or a C1 control, which some terminals obey too) and a byte that is not UTF-8
// are escaped byte by byte.
std::size_t AppendPrintable(std::string& Out, std::string_view Text, std::size_t Limit)
{
    std::size_t at = 0;
    for (std::size_t characters = 0; at < Text.size() && characters < Limit; ++characters) {
        const vantrel::text::TDecoded d = vantrel::text::DecodeAt(Text, at);
        if (!d.Valid || vantrel::text::IsControlChar(d.Char))
            for (std::size_t i = 0; i < d.Length; ++i) AppendEscape(Out, static_cast<unsigned char>(Text[at + i]));
        else
            Out.append(Text.substr(at, d.Length));
        at += d.Length;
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
