// Strings in form files: UTF-8 text, character codes as code points, and bytes that are not
// UTF-8 kept through a write and a read.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/core_test_classes.h"
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/streaming/form_parser.h>
#include <vantrel/platform/vcl/streaming/form_printer.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>

namespace vantrel::vcl {
namespace {

using test::TTestForm;
using test::TTestWidget;

// A value in form notation and the bytes it must yield. Bytes is a std::string because #0 yields a
// zero byte, at which a plain C string would end.
struct TReadCase {
    const char* Notation;
    std::string Bytes;
};

// A plain code names a character and gives its UTF-8 bytes, while a code in braces gives the bytes
// as written: #255 becomes C3 BF, #{FF} stays FF. Decimal 1046 and $416 are the same character, D0
// 96. Bytes inside quotes pass unchanged even if they are not UTF-8, and bytes in braces may form
// a character together, as #{c3a4} does for ä.
const TReadCase kReadCases[] = {
    {"#65", "A"},
    {"#0", std::string(1, '\0')},
    {"#255", "\xC3\xBF"},
    {"#256", "\xC4\x80"},
    {"#1046", "Ж"},
    {"#$416", "Ж"},
    {"#$0416#$0436", "Жж"},
    {"#65533", "\xEF\xBF\xBD"},
    {"#1114111", "\xF4\x8F\xBF\xBF"},
    {"#$10FFFF", "\xF4\x8F\xBF\xBF"},
    {"'Gr'#246#223'e'", "Größe"},
    {"'e'#769", "e\u0301"},
    {"#128512", "😀"},
    {"'Grüße'", "Grüße"},
    {"'日本語'#13#10'עברית'", "日本語\r\nעברית"},
    {"'J\xC3'", "J\xC3"},
    {"'\xFF''\xFE'", "\xFF'\xFE"},
    {"'J'#{C3}", "J\xC3"},
    {"#{FF}", "\xFF"},
    {"#{c3a4}", "ä"},
    {"#{FFFE}'x'#{80}", "\xFF\xFEx\x80"},
    {"'a' + #{ED}#$416", "a\xED\xD0\x96"},
};

TEST(FormStrings, CharacterCodesReadAsCodePointsAndQuotedBytesAsTheyAre)
{
    for (const TReadCase& c : kReadCases) {
        SCOPED_TRACE(c.Notation);
        EXPECT_EQ(ParseValueText(c.Notation).AsString(), c.Bytes);
    }
}

struct TWriteCase {
    std::string Bytes;
    const char* Notation;
};

// Valid UTF-8 stays in quotes, except that control characters, DEL and U+0085 included, become
// character codes. Bytes that form no character go into braces, neighbours together. ED A0 80 (a
// surrogate), F4 90 80 80 (past $10FFFF) and C0 AF (longer than needed) follow the pattern of
// UTF-8 but are not valid, so they are written as bytes. EF BF BD is a real character, U+FFFD, and
// stays quoted.
const TWriteCase kWriteCases[] = {
    {"", "''"},
    {"it's", "'it''s'"},
    {"Größe", "'Größe'"},
    {"Ελληνικά Русский", "'Ελληνικά Русский'"},
    {"日本語 עברית العربية", "'日本語 עברית العربية'"},
    {"e\u0301", "'e\u0301'"},
    {"😀", "'😀'"},
    {"\xEF\xBF\xBD", "'\xEF\xBF\xBD'"},
    {"a\tb\r\n", "'a'#9'b'#13#10"},
    {"del\x7F", "'del'#127"},
    {"\xC2\x85next", "#133'next'"},
    {"J\xC3", "'J'#{C3}"},
    {"\xFF", "#{FF}"},
    {"\xFF\xFE'x", "#{FFFE}'''x'"},
    {"日本語\x80", "'日本語'#{80}"},
    {"\x80\n\xBF", "#{80}#10#{BF}"},
    {"\xC3\xA4\xC3", "'ä'#{C3}"},
    {"\xED\xA0\x80", "#{EDA080}"},
    {"\xF4\x90\x80\x80", "#{F4908080}"},
    {"\xC0\xAF", "#{C0AF}"},
};

TEST(FormStrings, WriterKeepsUtf8AndWritesOtherBytesSoTheyReadBackTheSame)
{
    for (const TWriteCase& c : kWriteCases) {
        SCOPED_TRACE(c.Notation);
        const String written = QuoteFormString(c.Bytes);
        EXPECT_EQ(written, c.Notation);
        EXPECT_EQ(ParseValueText(written).AsString(), c.Bytes);
    }
}

// The last text has a stray byte, a quote and a tab, so a single value needs byte code, doubled
// quote and character code together.
const std::vector<std::string> kTexts = {
    "Größe", "Ελληνικά", "Русский", "日本語", "עברית", "العربية", "e\u0301", "😀", "J\xC3", "\xFF", "a\x80'b\tc",
};

class FormStringFiles : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterTestClasses(); }
};

TEST_F(FormStringFiles, ComponentsRoundTripEveryTextByteForByte)
{
    TTestForm form(nullptr);
    form.SetName("Form1");
    auto* widget = new TTestWidget(&form);
    widget->SetName("W");
    form.SetCaption("Größe \xFF 😀");
    for (const std::string& text : kTexts) {
        widget->Lines()->Add(text);
        // The same texts go into a string list and into nodes, so both kinds of value are held to
        // the same result.
        widget->Nodes.push_back(test::TTestNode{text, 0, {}});
    }

    const String written = WriteComponentToText(&form);
    // A list keeps one item per text, whatever notation the pieces of a text take.
    EXPECT_NE(written.find("'J'#{C3}\n"), String::npos) << written;
    EXPECT_NE(written.find("'Größe'\n"), String::npos) << written;

    const std::unique_ptr<TComponent> again(ReadComponentFromText(written, nullptr));
    auto* read = dynamic_cast<TTestForm*>(again.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Caption(), "Größe \xFF 😀");
    auto* readWidget = dynamic_cast<TTestWidget*>(read->FindComponent("W"));
    ASSERT_NE(readWidget, nullptr);
    // These size checks are fatal, as the loop below indexes both containers by position in
    // kTexts.
    ASSERT_EQ(readWidget->Lines()->Count(), static_cast<int>(kTexts.size()));
    ASSERT_EQ(readWidget->Nodes.size(), kTexts.size());
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(readWidget->Lines()->Strings(static_cast<int>(i)), kTexts[i]);
        EXPECT_EQ(readWidget->Nodes[i].Text, kTexts[i]);
    }
    EXPECT_EQ(WriteComponentToText(again.get()), written);
}

// What the writer used to write: every byte outside 32..126 as #N. Those codes now name the
// characters the bytes showed as, and the file writes back in today's notation.
TEST_F(FormStringFiles, AFileOfTheOldNotationReadsTheSameCharacters)
{
    const String oldText =
        "object Form1: TTestForm\n"
        "  Caption = 'Gr'#246#223'e '#196#13#10'caf'#233\n"
        "  object W: TTestWidget\n"
        "    Caption = 'plain'#9'ASCII'#127\n"
        "  end\n"
        "end\n";
    const std::unique_ptr<TComponent> root(ReadComponentFromText(oldText, nullptr));
    auto* form = dynamic_cast<TTestForm*>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), "Größe Ä\r\ncafé");
    auto* widget = dynamic_cast<TTestWidget*>(form->FindComponent("W"));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->Caption(), "plain\tASCII\x7F");

    const String written = WriteComponentToText(root.get());
    // The codes for ö, ß, Ä and é turn into quoted characters; the line break keeps its codes
    // because it is made of control characters.
    EXPECT_NE(written.find("  Caption = 'Größe Ä'#13#10'café'\n"), String::npos) << written;
    // ASCII text is written as it always was.
    EXPECT_NE(written.find("    Caption = 'plain'#9'ASCII'#127\n"), String::npos) << written;
}

// The mark takes three bytes but no column, so the @ behind it is reported at column 1. In the
// last text the literal is split after the mark, as the e of end would otherwise be read as part
// of the hexadecimal escape.
TEST_F(FormStringFiles, AByteOrderMarkInFrontIsSkippedAndColumnsStartAfterIt)
{
    const std::unique_ptr<TComponent> root(
        ReadComponentFromText("\xEF\xBB\xBFobject Form1: TTestForm\n  Caption = 'Größe'\nend\n", nullptr));
    EXPECT_EQ(dynamic_cast<TTestForm&>(*root).Caption(), "Größe");
    try {
        ReadComponentFromText("\xEF\xBB\xBF@", nullptr);
        ADD_FAILURE() << "the text was accepted";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.Column(), 1);
        EXPECT_EQ(e.Reason(), "Invalid character '@'");
    }
    // Only in front: elsewhere the mark is a character like any other.
    EXPECT_THROW(ReadComponentFromText("object Form1: TTestForm\n\xEF\xBB\xBF"
                                       "end\n",
                                       nullptr),
                 EParserError);
}

}  // namespace
}  // namespace vantrel::vcl
