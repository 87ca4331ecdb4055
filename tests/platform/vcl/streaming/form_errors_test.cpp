/*
 * Feeds broken, oversized and too deeply nested form texts to the parser, reader and writer and
 * checks how they are refused. Small builders put the texts together so that the line and column
 * of a fault can be worked out by hand, and a table pairs texts with the place and reason
 * expected. ExpectRefused runs one entry through the reader, then checks that no component
 * survived. The tests for limits probe both sides: the largest text that must pass and the
 * smallest that must fail. The fixture registers the test classes first, since the reader creates
 * components by class name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/core_test_classes.h"
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/streaming/form_parser.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>

namespace vantrel::vcl {
namespace {

using test::TTestForm;
using test::TTestWidget;

// One broken text and the error it must raise. Line and Column count from 1. Reason is compared
// whole, so a change of wording in the messages has to be made here as well.
struct TBadFile {
    const char* Name;
    std::string Text;
    int Line;
    int Column;
    const char* Reason;
};

const std::string kHead = "object Form1: TTestForm\n";
const std::string kWidget = kHead + "  object W: TTestWidget\n";
const std::string kTail = "  end\nend\n";

// Components nested Levels deep below the root, one per line, each indented by its depth.
std::string NestedComponents(int Levels)
{
    std::string text = kHead;
    for (int i = 1; i <= Levels; ++i)
        text += std::string(2 * static_cast<std::size_t>(i), ' ') + "object W" + std::to_string(i) + ": TTestWidget\n";
    for (int i = Levels; i >= 0; --i) text += std::string(2 * static_cast<std::size_t>(i), ' ') + "end\n";
    return text;
}

// Node collections nested Levels deep, all on the third line.
std::string NestedNodes(int Levels)
{
    std::string text = kWidget + "    Nodes = ";
    // The first < is at column 13 and each round adds 15 characters, so the innermost <> opens at
    // column 13 + 15 * Levels, which is 3853 for 256 levels.
    for (int i = 0; i < Levels; ++i) text += "< item Nodes = ";
    // This empty collection is one more level: Levels items make Levels + 1 collections.
    text += "<>";
    for (int i = 0; i < Levels; ++i) text += " end >";
    return text + "\n" + kTail;
}

// Count copies of Piece.
std::string Repeated(const std::string& Piece, std::size_t Count)
{
    std::string text;
    text.reserve(Piece.size() * Count);
    for (std::size_t i = 0; i < Count; ++i) text += Piece;
    return text;
}

// Files that ask for Count of something the reader limits, on line 3 unless said otherwise.
std::string ListOf(std::size_t Count) { return kWidget + "    Lines = (" + Repeated(" 'a'", Count) + " )\n" + kTail; }
std::string CollectionOf(std::size_t Count)
{
    return kWidget + "    Nodes = <" + Repeated(" item end", Count) + " >\n" + kTail;
}
// Count must be at least 1, as the unsigned Count - 1 would wrap round for 0. The first name is at
// column 16 and each further one 8 characters on, so the fourth is at column 40.
std::string SetOf(std::size_t Count)
{
    return kWidget + "    Options = [" + Repeated("toBold, ", Count - 1) + "toBold]\n" + kTail;
}
// Two hexadecimal digits make one byte. The brace is at column 13 whatever the count, and a value
// that grows too long is reported there, not at the byte too many.
std::string BinaryOf(std::size_t Count)
{
    return kWidget + "    Glyph = {" + std::string(2 * Count, '0') + "}\n" + kTail;
}
// Count objects, the root included, each child on two lines from line 2.
std::string ObjectsOf(std::size_t Count)
{
    return kHead + Repeated("  object TTestWidget\n  end\n", Count - 1) + "end\n";
}

// The entries use the strings and builders above, so the table has to stay below them. A quoted or
// braced value that is not closed is reported at its opening character, a bad digit at the digit:
// in #{C3G0} from column 13, the G is at column 17. A character takes one column however many
// bytes it has: 'Größe 😀' covers columns 13 to 21, so the code after it is at 22. A byte that is
// not UTF-8 takes one column too.
const TBadFile kBadFiles[] = {
    {"empty text", "", 1, 1, "Unexpected end of file; 'object' expected"},
    {"no object", "Form1: TTestForm\nend\n", 1, 1, "'object' expected"},
    {"class not creatable", kHead + "  object F: TTestFont\n  end\nend\n", 2, 13,
     "Class TTestFont cannot be created from a form file"},
    {"unknown property", kHead + "  Colour = 5\nend\n", 2, 3, "Property Colour does not exist in TTestForm"},
    {"unknown sub-property", kWidget + "    Font.Colour = 1\n" + kTail, 3, 5,
     "Property Font.Colour does not exist in TTestWidget"},
    {"wrong value type", kWidget + "    Left = 'ten'\n" + kTail, 3, 12,
     "Invalid value for Left: Integer expected, found string"},
    {"object given a value", kWidget + "    Font = 1\n" + kTail, 3, 12,
     "Invalid value for Font: An object property takes its own properties (Font.Name = ...)"},
    {"unterminated string", kHead + "  Caption = 'abc\nend\n", 2, 13, "Unterminated string"},
    {"string across lines", kHead + "  Caption = 'abc\n  def'\nend\n", 2, 13, "Unterminated string"},
    {"character code past the last code point", kHead + "  Caption = 'a'#1114112\nend\n", 2, 16,
     "Character code out of range (above $10FFFF)"},
    {"hexadecimal code past the last code point", kHead + "  Caption = #$110000\nend\n", 2, 13,
     "Character code out of range (above $10FFFF)"},
    {"character code of many digits", kHead + "  Caption = #99999999999999999999999\nend\n", 2, 13,
     "Character code out of range (above $10FFFF)"},
    {"first surrogate", kHead + "  Caption = 'a'#55296'b'\nend\n", 2, 16,
     "Character code $D800 is a surrogate, not a character"},
    {"last surrogate", kHead + "  Caption = #$DFFF\nend\n", 2, 13,
     "Character code $DFFF is a surrogate, not a character"},
    {"columns count characters", kHead + "  Caption = 'Größe 😀'#1114112\nend\n", 2, 22,
     "Character code out of range (above $10FFFF)"},
    {"byte code empty", kHead + "  Caption = 'a'#{}\nend\n", 2, 16, "Empty byte code"},
    {"byte code of odd digits", kHead + "  Caption = #{C3F}\nend\n", 2, 13, "Odd number of digits in byte code"},
    {"byte code with a bad digit", kHead + "  Caption = #{C3G0}\nend\n", 2, 17, "Invalid byte code: 'G'"},
    {"byte code with a blank", kHead + "  Caption = #{C3 80}\nend\n", 2, 17, "Invalid byte code: ' '"},
    {"byte code unterminated", kHead + "  Caption = #{C3\nend\n", 2, 13, "Unterminated byte code"},
    {"non-ASCII character outside a string", kHead + "  Caption = Ж\nend\n", 2, 13, "Invalid character 'Ж'"},
    {"stray byte outside a string", kHead + "  Caption = \xC3\nend\n", 2, 13, "Invalid character #{C3}"},
    {"character after a stray byte", kHead + "  Caption = '\xFF\xFE'@\nend\n", 2, 17, "Invalid character '@'"},
    {"character code missing", kHead + "  Caption = #\nend\n", 2, 13, "Invalid character code"},
    {"continuation without string", kHead + "  Caption = 'a' +\nend\n", 3, 1, "String expected"},
    {"bad number", kWidget + "    Left = 12x\n" + kTail, 3, 12, "Invalid number '12x'"},
    {"fraction", kWidget + "    Left = 1.5\n" + kTail, 3, 12, "Invalid number '1.5'"},
    {"number beyond 64 bits", kWidget + "    Left = 99999999999999999999\n" + kTail, 3, 12,
     "Number out of range '99999999999999999999'"},
    {"integer out of range", kWidget + "    ClickKey = 70000\n" + kTail, 3, 16,
     "Invalid value for ClickKey: Value 70000 out of range (0..65535)"},
    {"not a boolean", kWidget + "    Visible = Yes\n" + kTail, 3, 15,
     "Invalid value for Visible: True or False expected, found identifier"},
    {"unknown enumeration value", kWidget + "    Shape = tsOval\n" + kTail, 3, 13,
     "Invalid value for Shape: 'tsOval' is not a value of TTestShape"},
    {"unknown set member", kWidget + "    Options = [toBold, toOval]\n" + kTail, 3, 24,
     "Invalid value for Options: 'toOval' is not a value of TTestOption"},
    {"set without comma", kWidget + "    Options = [toBold toItalic]\n" + kTail, 3, 23, "',' expected"},
    {"unknown colour", kWidget + "    Color = clPink\n" + kTail, 3, 13,
     "Invalid value for Color: 'clPink' is not a colour name"},
    {"invalid character", kHead + "  Caption = @\nend\n", 2, 13, "Invalid character '@'"},
    {"keyword as value", kHead + "  Caption = end\nend\n", 2, 13, "Value expected"},
    {"truncated after a property", kHead + "  Caption = 'x'\n", 3, 1, "Unexpected end of file; 'end' expected"},
    {"truncated in a property", kHead + "  Caption =", 2, 12, "Unexpected end of file; Value expected"},
    {"missing end", kWidget + "    Left = 1\nend", 4, 4, "Unexpected end of file; 'end' expected"},
    {"text after the end", kHead + "end\nend\n", 3, 1, "End of file expected"},
    {"property after nested object", kHead + "  object W: TTestWidget\n  end\n  Caption = 'late'\nend\n", 4, 3,
     "Properties come before nested objects"},
    {"handler not offered", kHead + "  OnShow = Nowhere\nend\n", 2, 12,
     "Invalid value for OnShow: Method Nowhere not found in TTestForm"},
    {"handler of another type", kWidget + "    OnClick = WidgetCount\n" + kTail, 3, 15,
     "Invalid value for OnClick: Method WidgetCount does not match the type of OnClick"},
    {"duplicate component name", kHead + "  object W: TTestWidget\n  end\n  object w: TTestWidget\n  end\nend\n", 4, 10,
     "A component named w already exists"},
    {"setter refuses", kWidget + "    Count = -1\n" + kTail, 3, 13, "Error setting Count: Count cannot be negative"},
    {"reference to nothing", kWidget + "    Buddy = Ghost\n" + kTail, 3, 13,
     "Invalid value for Buddy: Component Ghost not found"},
    {"reference of another class", kWidget + "    Buddy = Form1\n" + kTail, 3, 13,
     "Invalid value for Buddy: Component Form1 (TTestForm) does not fit"},
    {"binary with odd digits", kWidget + "    Glyph = { 0A1 }\n" + kTail, 3, 13,
     "Odd number of digits in binary value"},
    {"binary with a bad digit", kWidget + "    Glyph = { 0G }\n" + kTail, 3, 16, "Invalid binary value: 'G'"},
    {"binary unterminated", kWidget + "    Glyph = { 00\n", 3, 13, "Unterminated binary value"},
    {"collection without item", kWidget + "    Nodes = < Text = 'x' >\n" + kTail, 3, 15, "'item' expected"},
    {"custom reader refuses a name", kWidget + "    Nodes = < item Colour = 1 end >\n" + kTail, 3, 20,
     "Invalid value for Nodes: Unknown node property Colour"},
    {"custom reader refuses a type", kWidget + "    Nodes = < item Text = 5 end >\n" + kTail, 3, 27,
     "Invalid value for Nodes: String expected, found integer"},
    {"components nested too deeply", NestedComponents(64), 65, 129, "Components nested too deeply"},
    {"values nested too deeply", NestedNodes(256), 3, 13 + 15 * 256, "Values nested too deeply"},
};

class CoreFormErrors : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterTestClasses(); }
};

// Reading Bad fails where and why it says, and leaves no component behind.
void ExpectRefused(const TBadFile& Bad)
{
    SCOPED_TRACE(Bad.Name);
    // The count before the read is the yardstick, not zero, so widgets alive for other reasons do
    // not disturb the check.
    const int liveBefore = TTestWidget::Live;
    TComponent owner(nullptr);
    try {
        ReadComponentFromText(Bad.Text, &owner);
        // Does not stop the function, so the checks for leftovers still run. An exception of
        // another type is not caught here and fails the test.
        ADD_FAILURE() << "the file was accepted";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.Line(), Bad.Line);
        EXPECT_EQ(e.Column(), Bad.Column);
        EXPECT_EQ(e.Reason(), Bad.Reason);
    }
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(TTestWidget::Live, liveBefore);
}

TEST_F(CoreFormErrors, EveryBadFileNamesItsPlaceAndLeavesNothingBehind)
{
    for (const TBadFile& bad : kBadFiles) ExpectRefused(bad);
}

// Each limit at a small size: the text at the limit parses, one more fails at the first value,
// item, name or object too many (or at the binary value that grows too long), before it is built.
TEST_F(CoreFormErrors, SizesPastTheLimitsAreRefusedWhereTheyStart)
{
    // Sets the chosen limit to 3 and leaves the others at their defaults, so the refusal comes
    // from that limit alone.
    const auto limited = [](std::size_t TFormLimits::*Field) {
        TFormLimits limits;
        limits.*Field = 3;
        return limits;
    };
    const struct {
        const char* Name;
        TFormLimits Limits;
        std::string (*Text)(std::size_t Count);
        int Line;
        int Column;  // of the fourth
        const char* Reason;
    } cases[] = {
        {"list", limited(&TFormLimits::ListValues), ListOf, 3, 15 + 4 * 3, "A list holds at most 3 values"},
        {"collection", limited(&TFormLimits::CollectionItems), CollectionOf, 3, 15 + 9 * 3,
         "A collection holds at most 3 items"},
        {"set", limited(&TFormLimits::SetNames), SetOf, 3, 16 + 8 * 3, "A set holds at most 3 names"},
        {"binary", limited(&TFormLimits::BinaryBytes), BinaryOf, 3, 13, "A binary value holds at most 3 bytes"},
        {"objects", limited(&TFormLimits::Objects), ObjectsOf, 2 * 3, 3, "A form file holds at most 3 objects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Goes to the parser directly, so no component is created, and proves that the third one
        // still fits.
        EXPECT_NO_THROW(ParseFormText(c.Text(3), c.Limits));
        try {
            ParseFormText(c.Text(4), c.Limits);
            ADD_FAILURE() << "the text was accepted";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Line(), c.Line);
            EXPECT_EQ(e.Column(), c.Column);
            EXPECT_EQ(e.Reason(), c.Reason);
        }
    }
}

// The reader applies the documented limits: a set one name past them is refused and nothing is
// left behind.
TEST_F(CoreFormErrors, TheReaderAppliesTheDocumentedLimits)
{
    // The reader is given no limits, so its defaults apply. With 4096 names allowed, the name too
    // many starts at column 16 + 8 * 4096 = 32784.
    ExpectRefused({"set past the limit", SetOf(kMaxFormSetNames + 1), 3, static_cast<int>(16 + 8 * kMaxFormSetNames),
                   "A set holds at most 4096 names"});
    const std::unique_ptr<TComponent> read(ReadComponentFromText(SetOf(kMaxFormSetNames), nullptr));
    // The limit counts names as written, not members: 4096 repeats of one name are accepted and
    // collapse into a set with a single member.
    EXPECT_EQ(dynamic_cast<TTestWidget*>(read->FindComponent("W"))->Options(), test::TTestOptions{test::toBold});
}

TEST_F(CoreFormErrors, DepthsUpToTheCapsAreRead)
{
    // The root counts as a level, so 63 components below it are the deepest form that is read; the
    // table above has 64 refused at W64.
    const std::unique_ptr<TComponent> deep(ReadComponentFromText(NestedComponents(63), nullptr));
    EXPECT_EQ(deep->ComponentCount(), 63);
    auto* innermost = dynamic_cast<TTestWidget*>(deep->FindComponent("W63"));
    ASSERT_NE(innermost, nullptr);
    EXPECT_EQ(innermost->Parent()->Name(), "W62");

    // 255 items, with the empty collection in the last one, make 256 collections, the deepest
    // value accepted.
    const std::unique_ptr<TComponent> nodes(ReadComponentFromText(NestedNodes(255), nullptr));
    const test::TTestNode* node = &dynamic_cast<TTestWidget*>(nodes->FindComponent("W"))->Nodes.at(0);
    int depth = 1;
    while (!node->Children.empty()) {
        node = &node->Children.front();
        ++depth;
    }
    EXPECT_EQ(depth, 255);
    const String written = WriteComponentToText(nodes.get());
    const std::unique_ptr<TComponent> again(ReadComponentFromText(written, nullptr));
    EXPECT_EQ(WriteComponentToText(again.get()), written);
}

// A value a class writes for itself is held to the reader's depth too: what would not read
// back is refused when written, not found out when read.
TEST_F(CoreFormErrors, TheWriterRefusesValuesTheReaderWould)
{
    // The number of nodes in a chain. The innermost has no children, so 256 nodes need 256
    // collections, the most that the reader takes, and 257 are one too many.
    for (const int levels : {256, 257}) {
        SCOPED_TRACE(levels);
        TTestForm form(nullptr);
        form.SetName("Form1");
        auto* widget = new TTestWidget(&form);
        widget->SetName("W");
        std::vector<test::TTestNode>* level = &widget->Nodes;
        // Adds one node and steps into its list. Each list gets a single node, so it does not grow
        // again and the pointer into it stays valid.
        for (int i = 0; i < levels; ++i) level = &level->emplace_back().Children;
        if (levels <= 256) {
            const std::unique_ptr<TComponent> again(ReadComponentFromText(WriteComponentToText(&form), nullptr));
            EXPECT_NE(again->FindComponent("W"), nullptr);
        } else {
            try {
                WriteComponentToText(&form);
                ADD_FAILURE() << "a value too deep was written";
            } catch (const EWriteError& e) {
                EXPECT_EQ(e.Message(), "Values nested too deeply at Nodes");
            }
        }
    }
}

// The root belongs to the caller here, so a failed read has to leave it usable. A is read to its
// end before Left of B fails on a string, yet both have to go.
TEST_F(CoreFormErrors, FailedReadLeavesAnExistingRootConsistent)
{
    const int liveBefore = TTestWidget::Live;
    TTestForm form(nullptr);
    const std::string text =
        kHead +
        "  Caption = 'new'\n  object A: TTestWidget\n  end\n  object B: TTestWidget\n    Left = 'x'\n  end\nend\n";
    EXPECT_THROW(ReadRootComponent(text, &form), EParserError);
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_TRUE(form.ComponentState().Empty());
    // Names enter LoadOrder when a read succeeds, the root first: none after the failure, Form1
    // and A after the good read below.
    EXPECT_TRUE(form.LoadOrder.empty());
    EXPECT_EQ(form.Caption(), "new");  // what was assigned stays assigned
    EXPECT_EQ(TTestWidget::Live, liveBefore);

    // The same root takes a good file afterwards.
    ReadRootComponent(kHead + "  object A: TTestWidget\n  end\nend\n", &form);
    EXPECT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.LoadOrder, (std::vector<String>{"Form1", "A"}));
}

}  // namespace
}  // namespace vantrel::vcl
