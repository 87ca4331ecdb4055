// Decoding, encoding and walking UTF-8 with bytes that are not UTF-8 among the characters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <vantrel/platform/text/utf8.h>

namespace {

using namespace vantrel::text;

// Length is how many bytes to step over. For invalid input it is 1, so decoding can resume at the
// very next byte.
struct TDecodeCase {
    const char* Name;
    std::string Bytes;
    char32_t Char;
    std::size_t Length;
    bool Valid;
};

TEST(Utf8, DecodesTheFirstCharacterOrOneInvalidByte)
{
    // The overlong forms all spell U+002F in more bytes than it needs, \xED\xA0\x80 would be
    // U+D800 and \xF4\x90\x80\x80 would be 0x110000. Each is refused at its lead byte, even where
    // the continuation bytes are well formed.
    const TDecodeCase cases[] = {
        {"ascii", "A", U'A', 1, true},
        {"two bytes", "\xC3\xB6", U'\u00F6', 2, true},
        {"three bytes", "\xE6\x97\xA5", U'\u65E5', 3, true},
        {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
        {"last code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
        {"stray continuation", "\x80", ReplacementCharacter, 1, false},
        {"overlong two bytes", "\xC0\xAF", ReplacementCharacter, 1, false},
        {"overlong three bytes", "\xE0\x80\xAF", ReplacementCharacter, 1, false},
        {"overlong four bytes", "\xF0\x80\x80\xAF", ReplacementCharacter, 1, false},
        {"surrogate", "\xED\xA0\x80", ReplacementCharacter, 1, false},
        {"past the last code point", "\xF4\x90\x80\x80", ReplacementCharacter, 1, false},
        {"truncated at the end", "\xE6\x97", ReplacementCharacter, 1, false},
        {"interrupted",
         "\xE6"
         "A",
         ReplacementCharacter, 1, false},
        {"byte never in UTF-8", "\xFF", ReplacementCharacter, 1, false},
    };
    for (const TDecodeCase& c : cases) {
        const TDecoded d = DecodeAt(c.Bytes, 0);
        EXPECT_EQ(d.Char, c.Char) << c.Name;
        EXPECT_EQ(d.Length, c.Length) << c.Name;
        EXPECT_EQ(d.Valid, c.Valid) << c.Name;
    }
}

TEST(Utf8, EncodesWhatItDecodesAndReplacesWhatIsNoCodePoint)
{
    // The values sit on both sides of each change in length: U+007F takes one byte and U+0080 two,
    // U+07FF two and U+0800 three, U+10000 four. U+FFFD is here because a real one must decode as
    // valid; only Valid tells it from a failed decode.
    for (char32_t c :
         {U'\0', U'A', U'\u007F', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
        const std::string bytes = ToUtf8(c);
        const TDecoded d = DecodeAt(bytes, 0);
        EXPECT_TRUE(d.Valid) << static_cast<unsigned>(c);
        EXPECT_EQ(d.Char, c);
        EXPECT_EQ(d.Length, bytes.size());
    }
    // A surrogate and a value past U+10FFFF both come out as the three bytes of U+FFFD.
    EXPECT_EQ(ToUtf8(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(0x110000), "\xEF\xBF\xBD");
}

// Walking forwards and backwards gives the same boundaries, whatever the bytes.
TEST(Utf8, BoundariesAgreeBothWaysAndNeverSplitASequence)
{
    // Invalid bytes count as characters of one byte: ä with a stray byte gives 0, 2, 3, and the
    // lone lead byte before 日 gives 0, 1, 4.
    const std::vector<std::string> texts = {
        "Gr\xC3\xB6\xC3\x9F"
        "e",                                     // Größe
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",  // 日本語
        "a\xF0\x9F\x98\x80"
        "b",                     // an emoji
        "\xC3\xA4\xA4",          // ä and a stray continuation byte
        "\xF0\x9F\x98\x80\x80",  // an emoji and a stray continuation byte
        "\xE6\xE6\x97\xA5",      // a lone lead byte before 日
        "\x80\x80\x80\x80\x80",
        "\xFF"
        "A\xC3",
        "",
    };
    for (const std::string& text : texts) {
        std::vector<std::size_t> forward{0};
        for (std::size_t pos = 0; pos < text.size();) forward.push_back(pos = NextCharBoundary(text, pos));
        std::vector<std::size_t> backward{text.size()};
        for (std::size_t pos = text.size(); pos > 0;)
            backward.insert(backward.begin(), pos = PrevCharBoundary(text, pos));
        EXPECT_EQ(forward, backward) << text;
        EXPECT_EQ(CharCount(text), forward.size() - 1) << text;
        // Stops before the last boundary, which starts no character; for the empty text the body
        // does not run.
        for (std::size_t i = 0; i + 1 < forward.size(); ++i) {
            // Character index and byte offset must be inverses of each other at each character's
            // start.
            EXPECT_EQ(ByteOffsetOfChar(text, i), forward[i]);
            EXPECT_EQ(CharIndexOfByte(text, forward[i]), i);
            // Includes the first byte, so a position already on a boundary has to stay where it
            // is.
            for (std::size_t inside = forward[i]; inside < forward[i + 1]; ++inside)
                EXPECT_EQ(FloorCharBoundary(text, inside), forward[i]) << text << " at " << inside;
        }
    }
}

TEST(Utf8, PositionsClampToTheEnd)
{
    // ö takes bytes 0 and 1, x is at 2, and the end is 3: two characters in three bytes.
    const std::string text = "\xC3\xB6x";
    EXPECT_EQ(NextCharBoundary(text, 3), 3u);
    EXPECT_EQ(NextCharBoundary(text, 7), 3u);
    // 9 is first taken as the end, 3, and the step back from there reaches x at 2.
    EXPECT_EQ(PrevCharBoundary(text, 9), 2u);
    EXPECT_EQ(PrevCharBoundary(text, 0), 0u);
    EXPECT_EQ(ByteOffsetOfChar(text, 5), 3u);
    EXPECT_EQ(CharIndexOfByte(text, 9), 2u);
    EXPECT_EQ(FloorCharBoundary(text, 9), 3u);
}

TEST(Utf8, ValidityOfWholeStrings)
{
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("Ελληνικά, русский, 日本語, עברית, العربية, 😀"));
    EXPECT_FALSE(IsValidUtf8("J\xC3"));
    // These bytes would be U+DFFF, the last surrogate, which UTF-8 does not allow.
    EXPECT_FALSE(IsValidUtf8("\xED\xBF\xBF"));
}

TEST(Utf8, ControlCharactersAreC0DeleteAndC1)
{
    // The test is on code points, not bytes: U+0080 to U+009F are controls, while U+00A0 just
    // after them is not.
    for (const char32_t c : {U'\0', U'\t', U'\n', U'\x1F', U'\x7F', U'\x80', U'\x85', U'\x9F'})
        EXPECT_TRUE(IsControlChar(c)) << static_cast<unsigned>(c);
    for (const char32_t c : {U' ', U'~', U'\xA0', U'\xC4', U'\u0416', U'\uFFFD', U'\U0001F600'})
        EXPECT_FALSE(IsControlChar(c)) << static_cast<unsigned>(c);
}

}  // namespace
