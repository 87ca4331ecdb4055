// Text shown on a terminal: control characters and bytes that are not UTF-8 escaped, quoted
// lines cut short by characters, never inside a character.

#include <gtest/gtest.h>

#include <string>

#include "printable.h"

namespace inspector {
namespace {

TEST(Printable, EscapesWhatATerminalWouldObey)
{
    const struct {
        const char* Text;
        const char* Shown;
    } cases[] = {
        {"plain text = 1; #2", "plain text = 1; #2"},
        {"tab\there\r\n", "tab\\there\\r\\n"},
        {"\x1b[2Jcleared", "\\x1b[2Jcleared"},
        {"bell\a and delete\x7f", "bell\\x07 and delete\\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x99\x82"},
        // C1 controls in UTF-8 (CSI here), which some terminals obey as well.
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},
        {"\xc2\xa0kept", "\xc2\xa0kept"},
        // Stray, cut and overlong sequences and encoded surrogates.
        {"\xff\xfe", "\\xff\\xfe"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xc2"
         "A",
         "\\xc2A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Printable(c.Text), c.Shown);
    }
    EXPECT_EQ(Printable(std::string("nul\0byte", 8)), "nul\\x00byte");
}

TEST(Printable, AQuotedTextIsCutAfterItsCharactersNotItsBytes)
{
    const struct {
        std::string Text;
        std::size_t Limit;
        std::string Quoted;
        std::string Excerpt;
    } cases[] = {
        {"short", 80, "\"short\"", "short"},
        {std::string(80, 'x'), 80, "\"" + std::string(80, 'x') + "\"", std::string(80, 'x')},
        {std::string(81, 'x'), 80, "\"" + std::string(80, 'x') + "\"... (81 bytes)", std::string(80, 'x') + "..."},
        // Four two-byte characters: three fit, none is split.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 3, "\"\xc3\xa9\xc3\xa9\xc3\xa9\"... (8 bytes)",
         "\xc3\xa9\xc3\xa9\xc3\xa9..."},
        // An escaped byte counts as one character however long its escape is.
        {"\x1b\x1b\x1b", 2, "\"\\x1b\\x1b\"... (3 bytes)", "\\x1b\\x1b..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Quoted);
        EXPECT_EQ(Quoted(c.Text, c.Limit), c.Quoted);
        EXPECT_EQ(Excerpt(c.Text, c.Limit), c.Excerpt);
    }
}

TEST(Printable, AHugeLineIsQuotedAtTheDefaultLength)
{
    const std::string line(10'000'000, 'y');
    const std::string quoted = Quoted(line);
    EXPECT_EQ(quoted, "\"" + std::string(QuotedCharacters, 'y') + "\"... (10000000 bytes)");
}

}  // namespace
}  // namespace inspector
