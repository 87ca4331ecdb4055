/*
 * Decodes and encodes UTF-8 and converts between byte offsets and character positions. DecodeAt is
 * the single judge of what counts as a character: the forward walks advance by the length it
 * returns, and the backward searches look for a lead byte and then let it confirm the sequence. An
 * invalid byte has length 1, so a walk moves on at every step and ends on any input.
 */
#include <vantrel/platform/text/utf8.h>

namespace vantrel::text {

namespace {

constexpr bool IsContinuation(unsigned char Byte) { return (Byte & 0xC0) == 0x80; }

// How many bytes a sequence that starts with Lead takes, 0 for a byte that starts none.
constexpr std::size_t SequenceLength(unsigned char Lead)
{
    if (Lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms, so they start nothing; with C2 as the lowest
    // lead, a two-byte sequence is at least U+0080 and needs no overlong check later.
    if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
    if (Lead >= 0xE0 && Lead <= 0xEF) return 3;
    if (Lead >= 0xF0 && Lead <= 0xF4) return 4;
    return 0;
}

constexpr std::size_t MaxSequenceLength = 4;

}  // namespace

TDecoded DecodeAt(std::string_view Text, std::size_t Pos)
{
    const auto lead = static_cast<unsigned char>(Text[Pos]);
    const std::size_t length = SequenceLength(lead);
    if (length == 1) return {lead, 1, true};
    // A stray continuation byte, an impossible lead or a sequence cut off by the string's end
    // yields the default TDecoded: U+FFFD, one byte, not valid.
    if (length == 0 || Pos + length > Text.size()) return {};
    // The shift leaves the lead's payload bits, 0x0F for length 3. For E2 82 AC, c goes 0x2, 0x82,
    // 0x20AC.
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(Text[Pos + i]);
        if (!IsContinuation(byte)) return {};
        c = (c << 6) | (byte & 0x3F);
    }
    // The lead byte alone does not rule out overlong three- and four-byte forms, surrogates and
    // values past the last code point.
    if ((length == 3 && c < 0x800) || (length == 4 && c < 0x10000) || (c >= 0xD800 && c <= 0xDFFF) || c > MaxCodePoint)
        return {};
    return {c, length, true};
}

void AppendUtf8(std::string& Out, char32_t Char)
{
    // Replaced before the size is chosen, so U+FFFD takes the three-byte branch below.
    if ((Char >= 0xD800 && Char <= 0xDFFF) || Char > MaxCodePoint) Char = ReplacementCharacter;
    if (Char < 0x80) {
        Out += static_cast<char>(Char);
    } else if (Char < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
        Out += static_cast<char>(0xC0 | (Char >> 6));
        Out += static_cast<char>(0x80 | (Char & 0x3F));
    } else if (Char < 0x10000) {
        Out += static_cast<char>(0xE0 | (Char >> 12));
        Out += static_cast<char>(0x80 | ((Char >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Char & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (Char >> 18));
        Out += static_cast<char>(0x80 | ((Char >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((Char >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Char & 0x3F));
    }
}

std::string ToUtf8(char32_t Char)
{
    std::string out;
    AppendUtf8(out, Char);
    return out;
}

bool IsValidUtf8(std::string_view Text)
{
    for (std::size_t pos = 0; pos < Text.size();) {
        const TDecoded d = DecodeAt(Text, pos);
        if (!d.Valid) return false;
        pos += d.Length;
    }
    return true;
}

std::size_t NextCharBoundary(std::string_view Text, std::size_t Pos)
{
    if (Pos >= Text.size()) return Text.size();
    return Pos + DecodeAt(Text, Pos).Length;
}

std::size_t PrevCharBoundary(std::string_view Text, std::size_t Pos)
{
    if (Pos > Text.size()) Pos = Text.size();
    if (Pos == 0) return 0;
    // A valid sequence ending at Pos starts at the nearest lead byte at most three bytes back; a
    // lead byte is always where a character starts, since invalid bytes stand alone.
    for (std::size_t back = 1; back <= MaxSequenceLength && back <= Pos; ++back) {
        const auto byte = static_cast<unsigned char>(Text[Pos - back]);
        if (IsContinuation(byte)) continue;
        const TDecoded d = DecodeAt(Text, Pos - back);
        // The sequence must end exactly at Pos. For "a" followed by a stray 80 and Pos 2, "a" is
        // found two back but has length 1, so the stray byte is the character and the result is 1.
        return d.Valid && d.Length == back ? Pos - back : Pos - 1;
    }
    // Only continuation bytes were seen, so the last one stands alone.
    return Pos - 1;
}

std::size_t FloorCharBoundary(std::string_view Text, std::size_t Pos)
{
    if (Pos >= Text.size()) return Text.size();
    // Starts at Pos itself and goes back at most three bytes, the distance from the last byte of a
    // four-byte sequence to its lead.
    for (std::size_t back = 0; back < MaxSequenceLength && back <= Pos; ++back) {
        const auto byte = static_cast<unsigned char>(Text[Pos - back]);
        if (IsContinuation(byte)) continue;
        const TDecoded d = DecodeAt(Text, Pos - back);
        // The sequence must reach past Pos to contain it. With E2 82 AC 80, Pos 2 gives 0, but Pos
        // 3 stays 3 because the sequence ends there.
        return d.Valid && d.Length > back ? Pos - back : Pos;
    }
    return Pos;
}

std::size_t CharCount(std::string_view Text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < Text.size(); pos += DecodeAt(Text, pos).Length) ++count;
    return count;
}

std::size_t ByteOffsetOfChar(std::string_view Text, std::size_t CharIndex)
{
    std::size_t pos = 0;
    for (; CharIndex > 0 && pos < Text.size(); --CharIndex) pos += DecodeAt(Text, pos).Length;
    return pos;
}

std::size_t CharIndexOfByte(std::string_view Text, std::size_t BytePos)
{
    if (BytePos > Text.size()) BytePos = Text.size();
    std::size_t count = 0;
    // A character that BytePos falls inside is counted too: in E2 82 AC, BytePos 2 gives 1.
    for (std::size_t pos = 0; pos < BytePos; pos += DecodeAt(Text, pos).Length) ++count;
    return count;
}

}  // namespace vantrel::text
