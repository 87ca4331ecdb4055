// The settings file: what it reads, where and why it refuses a file, and that writing it back
// changes nothing but the values that were set.

#include <gtest/gtest.h>

#include <string>

#include "settings_file.h"

namespace inspector {
namespace {

// Feeds small INI-style texts to TSettingsFile::Parse and checks the settings it yields, the text
// it gives back and the ESettingsFileError it throws. Edits take one path: Find turns a section
// and key into an index, SetValue takes that index cast to std::size_t, and Text returns the whole
// file for comparison. Several tests parse Sample, each into its own object, so an edit in one
// never reaches another. Its uneven spacing, two comment markers and last line without a line end
// must survive an edit, so a changed byte here also needs changing in the expected text of
// WritesBackOnlyTheValuesThatWereSet.
const char* const Sample =
    "; settings\r\n"
    "\r\n"
    "[display]\r\n"
    "; type: choice light|dark\r\n"
    "; a note between the type and its key\r\n"
    "theme   =   light\r\n"
    "# type: bool\r\n"
    "toolbar=true\r\n"
    "[net]\r\n"
    "host = example.org ; not a comment\r\n"
    "; type: int 1..65535\r\n"
    "port = 80\r\n"
    "; type: flags a|b|c\r\n"
    "tags = c, a\r\n"
    "empty =";

TEST(SettingsFile, ReadsSectionsKeysAndTheirKinds)
{
    const TSettingsFile file = TSettingsFile::Parse(Sample);
    EXPECT_EQ(file.Sections(), (std::vector<std::string>{"display", "net"}));
    // Rows stand in file order, because the loop uses a row's position both to index Settings()
    // and as the result expected from Find. The flags written "c, a" are expected as "a,c",
    // without the space and in the order a|b|c lists them.
    const struct {
        const char* Section;
        const char* Key;
        const char* Value;
        TSettingKind Kind;
    } expected[] = {
        {"display", "theme", "light", TSettingKind::Choice},
        {"display", "toolbar", "true", TSettingKind::Bool},
        {"net", "host", "example.org ; not a comment", TSettingKind::Text},
        {"net", "port", "80", TSettingKind::Integer},
        {"net", "tags", "a,c", TSettingKind::Flags},
        {"net", "empty", "", TSettingKind::Text},
    };
    // Fatal on a mismatch, since the loop below would otherwise index past the end of a shorter
    // list.
    ASSERT_EQ(file.Settings().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TSetting& s = file.Settings()[i];
        EXPECT_EQ(s.Section, expected[i].Section);
        EXPECT_EQ(s.Key, expected[i].Key);
        EXPECT_EQ(s.Value, expected[i].Value);
        EXPECT_EQ(s.Type.Kind, expected[i].Kind) << s.Key;
        EXPECT_EQ(file.Find(expected[i].Section, expected[i].Key), static_cast<int>(i));
    }
    // The key port exists, but under [net]; a key in the wrong section gives -1.
    EXPECT_EQ(file.Find("display", "port"), -1);
}

// Look-ups name a section and a key apart: names that run together the same way, names that
// differ in case, and one key in many sections are all different settings.
TEST(SettingsFile, FindsEachSettingBySectionAndKeyApart)
{
    // Indices run through the whole file and do not restart per section: [ab] holds 0, [a] 1 and
    // 2, [A] 3 and 4, [x] 5.
    const TSettingsFile file =
        TSettingsFile::Parse("[ab]\nc = 1\n[a]\nbc = 2\nb c = 3\n[A]\nBC = 4\nbc = 5\n[x]\nbc = 6\n");
    // "ab" with "c" and "a" with "bc" both join to "abc", so a look-up by the joined names would
    // confuse settings 0 and 1. The last two rows put the whole "abc" on one side and must find
    // nothing.
    const struct {
        const char* Section;
        const char* Key;
        int Index;
    } cases[] = {
        {"ab", "c", 0}, {"a", "bc", 1},   {"a", "b c", 2}, {"A", "BC", 3}, {"A", "bc", 4},  {"x", "bc", 5},
        {"a", "c", -1}, {"ab", "bc", -1}, {"a", "BC", -1}, {"x", "c", -1}, {"abc", "", -1}, {"", "abc", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Section) + " / " + c.Key);
        EXPECT_EQ(file.Find(c.Section, c.Key), c.Index);
    }
}

TEST(SettingsFile, WritesBackOnlyTheValuesThatWereSet)
{
    TSettingsFile file = TSettingsFile::Parse(Sample);
    // Untouched, and set to what it holds already (flags in another order), the file stays.
    EXPECT_FALSE(file.SetValue(static_cast<std::size_t>(file.Find("net", "tags")), "a,c"));
    // The text still says "c, a", although the parsed value reads "a,c": a value equal to the
    // present one does not rewrite the line in its normal form.
    EXPECT_EQ(file.Text(), Sample);

    EXPECT_TRUE(file.SetValue(static_cast<std::size_t>(file.Find("display", "theme")), "dark"));
    // The blanks around the number are dropped before it is stored, so the line becomes "port =
    // 8080".
    EXPECT_TRUE(file.SetValue(static_cast<std::size_t>(file.Find("net", "port")), " 8080 "));
    EXPECT_TRUE(file.SetValue(static_cast<std::size_t>(file.Find("net", "tags")), "b"));
    // Nothing follows the = in the sample, so the new value lands right against it, as "empty =now
    // set".
    EXPECT_TRUE(file.SetValue(static_cast<std::size_t>(file.Find("net", "empty")), "now set"));
    const std::string expected =
        "; settings\r\n"
        "\r\n"
        "[display]\r\n"
        "; type: choice light|dark\r\n"
        "; a note between the type and its key\r\n"
        "theme   =   dark\r\n"
        "# type: bool\r\n"
        "toolbar=true\r\n"
        "[net]\r\n"
        "host = example.org ; not a comment\r\n"
        "; type: int 1..65535\r\n"
        "port = 8080\r\n"
        "; type: flags a|b|c\r\n"
        "tags = b\r\n"
        "empty =now set";
    EXPECT_EQ(file.Text(), expected);
    // What it wrote reads back the same.
    EXPECT_EQ(TSettingsFile::Parse(file.Text()).Text(), expected);
}

TEST(SettingsFile, RefusedValueLeavesTheSettingAsItWas)
{
    TSettingsFile file = TSettingsFile::Parse(Sample);
    // The index is taken before the refused call and used again after it to read the same setting.
    const auto port = static_cast<std::size_t>(file.Find("net", "port"));
    EXPECT_THROW(file.SetValue(port, "http"), ESettingValueError);
    EXPECT_EQ(file.Settings()[port].Value, "80");
    EXPECT_EQ(file.Text(), Sample);
}

TEST(SettingsFile, ATypeCommentHoldsForTheNextKeyOnly)
{
    // Blank lines and the plain note do not use up the type, so k is a bool. If the type also
    // reached l, its "yes" would be refused and Parse would throw.
    const TSettingsFile file = TSettingsFile::Parse("[a]\n; type: bool\n\n; note\n\nk = true\nl = yes\n");
    ASSERT_EQ(file.Settings().size(), 2U);
    EXPECT_EQ(file.Settings()[0].Type.Kind, TSettingKind::Bool);
    EXPECT_EQ(file.Settings()[1].Type.Kind, TSettingKind::Text);
}

TEST(SettingsFile, RefusesAMalformedFileWithItsLineAndReason)
{
    using namespace std::string_literals;
    const struct {
        std::string Text;
        std::size_t Line;
        // Searched for within the full reason, so a row may give just a part of it, such as "NUL".
        const char* Reason;
    } cases[] = {
        {"[a]\nkey value\n", 2, "expected [section], key = value or a comment, found \"key value\""},
        {"key = 1\n[a]\n", 1, "key \"key\" comes before any [section]"},
        {"[a]\nk = 1\n[b]\nk = 2\n[a]\n", 5, "section [a] appears twice"},
        {"[a]\nk = 1\n\nk = 2\n", 4, "key \"k\" appears twice in [a]"},
        {"[a\n", 1, "a section header ends with ]"},
        {"[ ]\n", 1, "the section has no name"},
        {"[a]\n = 1\n", 2, "the key before = is missing"},
        {"[a]\n; type: bool\n[b]\n", 2, "no key follows this type comment"},
        {"[a]\n; type: bool\n; type: path\nk = x\n", 2, "no key follows this type comment"},
        {"[a]\nk = 1\n; type: bool\n", 3, "no key follows this type comment"},
        {"[a]\n; type: colour\nk = red\n", 2, "unknown type \"colour\""},
        {"[a]\n; type: bool\nk = yes\n", 3, "key \"k\" (bool): \"yes\" is neither true nor false"},
        {"[a]\n; type: int 1..10\nk = 11\n", 3, "key \"k\" (int): \"11\" is not a whole number from 1 to 10"},
        {"[a]\nk = a\0b\n"s, 2, "NUL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            TSettingsFile::Parse(c.Text);
            // Reached when Parse accepts the text; the failure is recorded and the loop goes on to
            // the next case.
            ADD_FAILURE() << "read";
        } catch (const ESettingsFileError& e) {
            EXPECT_EQ(e.Line(), c.Line);
            EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << e.Reason();
        }
    }
}

// Line ends of every kind, mixed, are line ends, and each comes back as it was read; so does a
// byte-order mark.
TEST(SettingsFile, ReadsEveryLineEndAndAByteOrderMarkAndWritesThemBack)
{
    // A CR directly before CRLF ends a line of its own, so "\r\r\n" leaves an empty line between,
    // and so does "\n\r". The sections and keys are therefore the same in every row.
    const struct {
        const char* Name;
        std::string Text;
        std::string Edited;  // with [b] l set to "new"
    } cases[] = {
        {"lone CR", "[a]\rk = v\r[b]\rl = w\r", "[a]\rk = v\r[b]\rl = new\r"},
        {"mixed", "[a]\r\nk = v\n[b]\rl = w", "[a]\r\nk = v\n[b]\rl = new"},
        {"CR before CRLF", "[a]\r\r\nk = v\r\n[b]\n\rl = w\r\n", "[a]\r\r\nk = v\r\n[b]\n\rl = new\r\n"},
        {"byte-order mark", "\xef\xbb\xbf[a]\nk = v\n[b]\nl = w\n", "\xef\xbb\xbf[a]\nk = v\n[b]\nl = new\n"},
        {"byte-order mark and CR", "\xef\xbb\xbf[a]\rk = v\r[b]\rl = w", "\xef\xbb\xbf[a]\rk = v\r[b]\rl = new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSettingsFile file = TSettingsFile::Parse(c.Text);
        EXPECT_EQ(file.Sections(), (std::vector<std::string>{"a", "b"}));
        ASSERT_EQ(file.Settings().size(), 2U);
        EXPECT_EQ(file.Settings()[0].Key, "k");
        EXPECT_EQ(file.Settings()[0].Value, "v");
        // Compared before the edit, so a line end altered by reading alone is told apart from one
        // altered by SetValue.
        EXPECT_EQ(file.Text(), c.Text);
        file.SetValue(static_cast<std::size_t>(file.Find("b", "l")), "new");
        EXPECT_EQ(file.Text(), c.Edited);
    }
    // A byte-order mark is only one at the start.
    EXPECT_THROW(TSettingsFile::Parse("[a]\n\xef\xbb\xbf[b]\n"), ESettingsFileError);
}

// A refused line is quoted at most 80 characters long and with its control characters escaped,
// whatever the file holds.
TEST(SettingsFile, QuotesARefusedLineShortAndEscaped)
{
    const std::string huge(5'000'000, 'z');
    // A long line or value is cut inside its quotes and followed by its full byte count, while a
    // long section name ends in "..." inside the brackets, without a count.
    const struct {
        std::string Text;
        std::string Reason;
    } cases[] = {
        {"[a]\n" + huge + "\n", "found \"" + std::string(80, 'z') + "\"... (5000000 bytes)"},
        {"[a]\n\x1b]0;title\a\n", "found \"\\x1b]0;title\\x07\""},
        {"[a\x1b[2J]\nk = 1\n[a\x1b[2J]\n", "section [a\\x1b[2J] appears twice"},
        {"[a]\nk\x1b[1m = 1\nk\x1b[1m = 2\n", "key \"k\\x1b[1m\" appears twice in [a]"},
        {"[a]\n; type: bool\nk = " + huge + "\n",
         "key \"k\" (bool): \"" + std::string(80, 'z') + "\"... (5000000 bytes) is"},
        {"[" + huge + "]\n[" + huge + "]\n", "section [" + std::string(80, 'z') + "...] appears twice"},
    };
    for (const auto& c : cases) {
        // Traces the short expected reason rather than the text, which runs to millions of
        // characters in some rows.
        SCOPED_TRACE(c.Reason);
        try {
            TSettingsFile::Parse(c.Text);
            ADD_FAILURE() << "read";
        } catch (const ESettingsFileError& e) {
            // Cut to 300 characters so that a reason which did quote the whole line would not
            // flood the test output.
            EXPECT_NE(e.Reason().find(c.Reason), std::string::npos) << e.Reason().substr(0, 300);
            EXPECT_LT(e.Reason().size(), 300U);
            // An escaped control character is spelled out as a backslash, x and two digits, so a
            // raw ESC byte found here means one slipped through.
            EXPECT_EQ(e.Reason().find('\x1b'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace inspector
