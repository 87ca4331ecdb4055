// The kinds of settings: what a schema comment may say, and which values each kind takes.

#include <gtest/gtest.h>

#include <string>

#include "setting_type.h"

namespace inspector {
namespace {

// Tables of schemas and values run through TSettingType. Parse turns a schema such as "int
// 1..65535" into a kind with its items or range, and throws ESettingTypeError when the schema
// makes no sense. Check then takes a value and either returns it in its stored form or throws
// ESettingValueError. In a row of ValueCases one of Stored and Reason is null, and that choice
// decides which outcome the test expects.
struct TValueCase {
    const char* Schema;
    // Given to Check untrimmed: outer blanks are dropped from text, and a path of two blanks
    // counts as empty.
    const char* Value;
    // The stored form can differ from the input: "007" becomes "7", the flags "z, x" become "x,z"
    // and "y,y" becomes "y".
    const char* Stored;  // nullptr: refused
    const char* Reason;  // part of the refusal's message
};

// Accepted values are stored normalised; refused ones say why.
const TValueCase ValueCases[] = {
    {"text", "  hello world ", "hello world", nullptr},
    {"text", "", "", nullptr},
    {"text", "a\tb", nullptr, "one line"},
    {"secret", "p;#=w", "p;#=w", nullptr},
    {"bool", "true", "true", nullptr},
    {"bool", "false", "false", nullptr},
    {"bool", "yes", nullptr, "\"yes\" is neither true nor false"},
    {"choice low|medium|high", "medium", "medium", nullptr},
    {"choice low|medium|high", "Medium", nullptr, "\"Medium\" is not one of low, medium, high"},
    {"option a|b", "b", "b", nullptr},
    {"option a|b", "", nullptr, "is not one of a, b"},
    {"flags x|y|z", "z, x", "x,z", nullptr},
    {"flags x|y|z", "y,y", "y", nullptr},
    {"flags x|y|z", "", "", nullptr},
    {"flags x|y|z", "x,w", nullptr, "\"w\" is not one of x, y, z"},
    {"path", "/tmp/a b", "/tmp/a b", nullptr},
    {"path", "  ", nullptr, "a path cannot be empty"},
    {"int 1..65535", "8080", "8080", nullptr},
    {"int 1..65535", "007", "7", nullptr},
    {"int -5..5", "-5", "-5", nullptr},
    {"int 1..65535", "0", nullptr, "\"0\" is not a whole number from 1 to 65535"},
    {"int 1..65535", "65536", nullptr, "from 1 to 65535"},
    {"int 1..65535", "12ab", nullptr, "is not a whole number"},
    {"int 1..65535", "99999999999999999999", nullptr, "is not a whole number"},
};

TEST(SettingType, ChecksValuesOfEachKind)
{
    for (const TValueCase& c : ValueCases) {
        SCOPED_TRACE(std::string(c.Schema) + " <- \"" + c.Value + "\"");
        const TSettingType type = TSettingType::Parse(c.Schema);
        if (c.Stored != nullptr) {
            EXPECT_EQ(type.Check(c.Value), c.Stored);
            // Reason is null for accepted rows, so they must not go on to the search in the
            // message below.
            continue;
        }
        try {
            // The number of twenty nines is too large for 64 bits. It still has to be refused with
            // ESettingValueError, since another exception from the conversion would escape the
            // handler below.
            type.Check(c.Value);
            ADD_FAILURE() << "accepted";
        } catch (const ESettingValueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
        }
    }
}

TEST(SettingType, ParsesKindsAndTheirItems)
{
    // Blanks around the kind and around the bars are not part of the items.
    const TSettingType choice = TSettingType::Parse("  choice  low | medium|high ");
    EXPECT_EQ(choice.Kind, TSettingKind::Choice);
    EXPECT_EQ(choice.Items, (std::vector<std::string>{"low", "medium", "high"}));
    const TSettingType number = TSettingType::Parse("int 8 .. 32");
    EXPECT_EQ(number.Kind, TSettingKind::Integer);
    EXPECT_EQ(number.Min, 8);
    EXPECT_EQ(number.Max, 32);
    // One item is enough for flags, while the table below shows that option needs two.
    EXPECT_EQ(TSettingType::Parse("flags one").Items, (std::vector<std::string>{"one"}));
    EXPECT_EQ(TSettingType::Parse("secret").KindName(), "secret");
}

TEST(SettingType, RefusesSchemasThatDescribeNoKind)
{
    // The comma is barred from items because it separates the flags in a value. A range that runs
    // backwards, such as 5..1, gets the same message as a missing one.
    const struct {
        const char* Schema;
        const char* Reason;
    } cases[] = {
        {"colour", "unknown type \"colour\""},
        {"", "unknown type \"\""},
        {"choice", "choice needs its items"},
        {"option only", "option needs at least two items"},
        {"choice a||b", "choice has an empty item"},
        {"flags a|b c", "item \"b c\" holds a blank"},
        {"flags a,b", "holds a blank, a comma or a quote"},
        {"choice a|b|a", "item \"a\" is listed twice"},
        {"int", "int needs its range"},
        {"int 5..1", "int needs its range"},
        {"int 1..x", "int needs its range"},
        {"bool maybe", "bool takes nothing after it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Schema);
        try {
            // The schema must fail here, at parsing, before there is any value to check.
            TSettingType::Parse(c.Schema);
            ADD_FAILURE() << "parsed";
        } catch (const ESettingTypeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace inspector
