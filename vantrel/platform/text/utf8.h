#pragma once
// UTF-8, the character set of every string of the platform. A string may hold bytes that are not
// UTF-8 (from an old file, a program's own bytes): each such byte counts as one character of its
// own, which is drawn as U+FFFD and kept as it came, so walking a string by characters never
// splits a valid sequence and never loses a byte.
//
// Positions are byte offsets into the string unless a name says characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::text {

constexpr char32_t ReplacementCharacter = U'\uFFFD';
constexpr char32_t MaxCodePoint = U'\U0010FFFF';

// One character of a string: its code point (U+FFFD for a byte that is not UTF-8), the bytes it
// takes, and whether those bytes were valid UTF-8.
struct TDecoded {
    char32_t Char = ReplacementCharacter;
    std::size_t Length = 1;
    bool Valid = false;
};

// The character that starts at Pos (Pos < Text.size()). Overlong forms, surrogates and code
// points past U+10FFFF are not valid: their first byte is a character of its own.
TDecoded DecodeAt(std::string_view Text, std::size_t Pos);

// A code point as UTF-8, appended to Out; a surrogate or a value past U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& Out, char32_t Char);
std::string ToUtf8(char32_t Char);

bool IsValidUtf8(std::string_view Text);

// A control character: C0 (U+0000 to U+001F), DEL (U+007F) or C1 (U+0080 to U+009F). Texts
// written for a reader (form files, logs, output) show these as codes, not as they are.
constexpr bool IsControlChar(char32_t Char)
{
    constexpr char32_t firstPrintable = U' ';
    constexpr char32_t deleteChar = U'\x7F';
    constexpr char32_t lastC1Control = U'\x9F';
    return Char < firstPrintable || (Char >= deleteChar && Char <= lastC1Control);
}

// The end of the character that starts at Pos, and the start of the character that ends at Pos;
// both stay within 0 ... Text.size().
std::size_t NextCharBoundary(std::string_view Text, std::size_t Pos);
std::size_t PrevCharBoundary(std::string_view Text, std::size_t Pos);
// Pos itself when it is a character boundary, else the start of the character it falls in.
std::size_t FloorCharBoundary(std::string_view Text, std::size_t Pos);

// Characters counted as above; conversions between character indexes and byte offsets clamp to
// the string's end.
std::size_t CharCount(std::string_view Text);
std::size_t ByteOffsetOfChar(std::string_view Text, std::size_t CharIndex);
std::size_t CharIndexOfByte(std::string_view Text, std::size_t BytePos);

// Calls Visit(TDecoded, byte position) for every character in order.
template <class F>
void ForEachChar(std::string_view Text, F&& Visit)
{
    for (std::size_t pos = 0; pos < Text.size();) {
        const TDecoded d = DecodeAt(Text, pos);
        Visit(d, pos);
        pos += d.Length;
    }
}

}  // namespace vantrel::text
