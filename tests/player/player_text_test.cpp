// How the player quotes texts in its output: UTF-8 as it is, control characters and bytes that
// are not UTF-8 escaped.

#include <gtest/gtest.h>

#include <string>

#include "tools/player/player_text.h"

namespace {

using vantrel::player::EscapeText;
using vantrel::player::Quote;
using namespace std::string_literals;

// Text is a std::string so that it can hold a NUL byte; Quoted includes the enclosing quotes.
struct TQuoteCase {
    std::string Text;
    const char* Quoted;
};

// Malformed sequences are escaped byte by byte, including an encoded surrogate (ED A0 80) and an
// overlong form (C0 AF). C2 85 is valid UTF-8 but a control character, so it is escaped too, while
// C2 A0 stays. The literal breaks after \x07 because the d of "del" would be read as another hex
// digit.
const TQuoteCase kQuoteCases[] = {
    {"plain", "\"plain\""},
    {"say \"hi\" \\ back", "\"say \\\"hi\\\" \\\\ back\""},
    {"two\nlines\ttab\rcr", "\"two\\nlines\\ttab\\rcr\""},
    {"nul\0bell\x07"
     "del\x7F"s,
     "\"nul\\x00bell\\x07del\\x7F\""},
    {"Größe Ελληνικά Русский", "\"Größe Ελληνικά Русский\""},
    {"日本語 עברית العربية", "\"日本語 עברית العربية\""},
    {"e\u0301 😀", "\"e\u0301 😀\""},
    {"\xEF\xBF\xBD", "\"\xEF\xBF\xBD\""},
    {"J\xC3", "\"J\\xC3\""},
    {"\xFF", "\"\\xFF\""},
    {"\xC3\xA4\xC3", "\"ä\\xC3\""},
    {"\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},
    {"\xC0\xAF", "\"\\xC0\\xAF\""},
    {"next\xC2\x85line", "\"next\\xC2\\x85line\""},
    {"\xC2\xA0nbsp", "\"\xC2\xA0nbsp\""},
};

TEST(PlayerText, QuotedTextsKeepUtf8AndEscapeControlsAndStrayBytes)
{
    for (const TQuoteCase& c : kQuoteCases) {
        SCOPED_TRACE(c.Quoted);
        EXPECT_EQ(Quote(c.Text), c.Quoted);
    }
}

TEST(PlayerText, MessagesEscapeTheSameWithoutTouchingQuotes)
{
    // Quotes and the lone backslash pass through; only the stray C3 and the newline change.
    EXPECT_EQ(EscapeText("\"Größe\" \\ J\xC3\n"), "\"Größe\" \\ J\\xC3\\n");
}

}  // namespace
