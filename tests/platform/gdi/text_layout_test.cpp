/*
 * Checks how LayoutText splits, shortens and places text inside a rectangle, without a real font.
 * FakeFont supplies fixed character widths, so every expected position can be worked out by hand.
 * A table of cases runs through one parameterised test that also checks line spacing and widths;
 * separate tests cover underlines, measuring, tabs and the drawn length. For long texts the
 * ellipsis results are compared with slow reference functions that try every cut, and a counting
 * width function bounds the number of measurements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <vantrel/platform/gdi/text_layout.h>

namespace vantrel::gdi {
namespace {

// Every character is 6 pixels wide except '.' (2) and ' ' (3); lines are 10 pixels tall and
// tab stops fall every 8 * 4 = 32 pixels.
TTextLayoutFont FakeFont()
{
    TTextLayoutFont f;
    f.Height = 10;
    // Added to the line height only under DT_EXTERNALLEADING: two lines then take 2 * (10 + 2) =
    // 24 pixels instead of 20.
    f.ExternalLeading = 2;
    f.AveCharWidth = 4;
    f.CharWidth = [](unsigned char c) { return c == '.' ? 2 : c == ' ' ? 3 : 6; };
    return f;
}

std::vector<std::string> Texts(const TTextLayout& l)
{
    std::vector<std::string> out;
    for (const TTextLine& line : l.Lines) out.push_back(line.Text);
    return out;
}

struct TLayoutCase {
    const char* Name;
    std::string Text;
    win::TRect Rect;
    win::UINT Format;
    std::vector<std::string> Lines;
    // Position of the first line only; the test derives the later rows from the line height.
    int FirstX;
    int FirstY;
    // Distance from the top of the rectangle to the bottom of the text. Text aligned to the bottom
    // of a box from 10 to 50 starts at 40 and gives 50 - 10 = 40.
    int Result;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of the raw bytes of the struct.
void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.Name; }

const win::TRect kBox{0, 0, 100, 50};

// Centring halves the spare room and may go negative: "abc" is 18 wide, so it starts at (100 - 18)
// / 2 = 41, while 120 pixels of text start at -10. An ellipsis takes 3 * 2 = 6 pixels, so a box of
// 40 leaves 34, which is five characters. "aaa bbb" measures 18 + 3 + 18 = 39 and just fits 40. In
// the path case the tail "\file" takes 30 and the dots 6 of the 60 pixels, which leaves 24 for
// "ab\c".
const TLayoutCase kCases[] = {
    {"left", "abc", kBox, DT_LEFT, {"abc"}, 0, 0, 10},
    {"center", "abc", kBox, DT_CENTER, {"abc"}, 41, 0, 10},
    {"right", "abc", {10, 5, 110, 55}, DT_RIGHT, {"abc"}, 92, 5, 10},
    {"center wider than box", "abcdefghijklmnopqrst", {0, 0, 100, 50}, DT_CENTER, {"abcdefghijklmnopqrst"}, -10, 0, 10},
    {"line breaks", "a\r\nb\nc\rd", kBox, DT_LEFT, {"a", "b", "c", "d"}, 0, 0, 40},
    {"LF CR is two breaks", "a\n\rb", kBox, DT_LEFT, {"a", "", "b"}, 0, 0, 30},
    {"trailing break adds no line", "a\r\n", kBox, DT_LEFT, {"a"}, 0, 0, 10},
    {"single line keeps CR LF", "a\r\nb", kBox, DT_SINGLELINE, {"a\r\nb"}, 0, 0, 10},
    {"vcenter needs single line", "abc", kBox, DT_VCENTER, {"abc"}, 0, 0, 10},
    {"bottom needs single line", "a\nb", kBox, DT_BOTTOM, {"a", "b"}, 0, 0, 20},
    {"vcenter single line", "abc", kBox, DT_VCENTER | DT_SINGLELINE, {"abc"}, 0, 20, 30},
    {"vcenter truncates", "abc", {0, 0, 100, 15}, DT_VCENTER | DT_SINGLELINE, {"abc"}, 0, 2, 12},
    {"vcenter in a short box", "abc", {0, 0, 100, 5}, DT_VCENTER | DT_SINGLELINE, {"abc"}, 0, -2, 8},
    {"bottom single line", "abc", {0, 10, 100, 50}, DT_BOTTOM | DT_SINGLELINE, {"abc"}, 0, 40, 40},
    {"prefix", "&File", kBox, DT_LEFT, {"File"}, 0, 0, 10},
    {"double ampersand", "a&&b", kBox, DT_LEFT, {"a&b"}, 0, 0, 10},
    {"lone trailing ampersand", "ab&", kBox, DT_LEFT, {"ab"}, 0, 0, 10},
    {"no prefix", "&File", kBox, DT_NOPREFIX, {"&File"}, 0, 0, 10},
    {"word break", "aaa bbb ccc", {0, 0, 40, 50}, DT_WORDBREAK, {"aaa bbb", "ccc"}, 0, 0, 20},
    {"word break drops blanks at the break", "aaa     bbb", {0, 0, 30, 50}, DT_WORDBREAK, {"aaa", "bbb"}, 0, 0, 20},
    {"long word overflows", "abcdefghij x", {0, 0, 30, 50}, DT_WORDBREAK, {"abcdefghij", "x"}, 0, 0, 20},
    {"edit control breaks long word",
     "abcdefghij",
     {0, 0, 30, 50},
     DT_WORDBREAK | DT_EDITCONTROL,
     {"abcde", "fghij"},
     0,
     0,
     20},
    {"edit control hides partial last line", "a\nb\nc", {0, 0, 30, 25}, DT_EDITCONTROL, {"a", "b"}, 0, 0, 20},
    {"word break keeps paragraphs", "aa bb\ncc", {0, 0, 20, 50}, DT_WORDBREAK, {"aa", "bb", "cc"}, 0, 0, 30},
    {"single line ignores word break",
     "aaa bbb ccc",
     {0, 0, 40, 50},
     DT_WORDBREAK | DT_SINGLELINE,
     {"aaa bbb ccc"},
     0,
     0,
     10},
    {"end ellipsis", "abcdefghij", {0, 0, 40, 50}, DT_END_ELLIPSIS, {"abcde..."}, 0, 0, 10},
    {"end ellipsis when it fits", "abcde", {0, 0, 40, 50}, DT_END_ELLIPSIS, {"abcde"}, 0, 0, 10},
    {"ellipsis wider than the box", "abcdef", {0, 0, 3, 50}, DT_END_ELLIPSIS, {"."}, 0, 0, 10},
    {"ellipsis with no room", "abcdef", {0, 0, 0, 50}, DT_END_ELLIPSIS, {""}, 0, 0, 10},
    {"end ellipsis only at the end",
     "abcdefghij\nabcdefghij",
     {0, 0, 40, 50},
     DT_END_ELLIPSIS,
     {"abcdefghij", "abcde..."},
     0,
     0,
     20},
    {"word ellipsis on every line",
     "abcdefghij\nabcdefghij",
     {0, 0, 40, 50},
     DT_WORD_ELLIPSIS,
     {"abcde...", "abcde..."},
     0,
     0,
     20},
    {"end ellipsis and word break",
     "aaa bbbbbbbbbb cc dddddddddd",
     {0, 0, 40, 50},
     DT_WORDBREAK | DT_END_ELLIPSIS,
     {"aaa", "bbbbbbbbbb", "cc", "ddddd..."},
     0,
     0,
     40},
    {"path ellipsis keeps the file name",
     "ab\\cdefgh\\file",
     {0, 0, 60, 50},
     DT_PATH_ELLIPSIS,
     {"ab\\c...\\file"},
     0,
     0,
     10},
    {"path ellipsis without backslash", "abcdefghij", {0, 0, 40, 50}, DT_PATH_ELLIPSIS, {"abc...ij"}, 0, 0, 10},
    {"external leading", "a\nb", kBox, DT_EXTERNALLEADING, {"a", "b"}, 0, 0, 24},
    {"empty text is one empty line", "", kBox, DT_LEFT, {""}, 0, 0, 10},
};

class TextLayoutCase : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(TextLayoutCase, Lays)
{
    const TLayoutCase& c = GetParam();
    const TTextLayoutFont font = FakeFont();
    const TTextLayout l = LayoutText(c.Text, c.Rect, c.Format, font);
    EXPECT_EQ(Texts(l), c.Lines);
    ASSERT_FALSE(l.Lines.empty());
    EXPECT_EQ(l.Lines[0].X, c.FirstX);
    EXPECT_EQ(l.Lines[0].Y, c.FirstY);
    EXPECT_EQ(l.Result, c.Result);
    // Line positions are checked as steps, so a block that starts at a negative or shifted Y
    // passes by the same rule.
    for (std::size_t i = 1; i < l.Lines.size(); ++i) EXPECT_EQ(l.Lines[i].Y - l.Lines[i - 1].Y, l.LineHeight);
    // Widths agree with the characters shown.
    for (const TTextLine& line : l.Lines) {
        int w = 0;
        // A plain sum is enough because no case in the table expands tabs. The cast keeps
        // characters above 0x7F from turning negative.
        for (char ch : line.Text) w += font.CharWidth(static_cast<unsigned char>(ch));
        EXPECT_EQ(line.Width, w) << line.Text;
    }
    // A shortened line fits.
    for (const TTextLine& line : l.Lines) {
        // Three trailing dots mark a shortened line. The cases with less room than that show "."
        // or nothing and are covered by their expected text alone.
        if (line.Text.size() >= 3 && line.Text.substr(line.Text.size() - 3) == "...") {
            EXPECT_LE(line.Width, c.Rect.Width()) << line.Text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextLayoutCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TLayoutCase>& caseInfo) {
                             std::string n;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name. Case names must therefore still differ after all
                             // other characters have become underscores.
                             for (const char* p = caseInfo.param.Name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

TEST(TextLayout, PrefixUnderlinesTheMarkedCharacter)
{
    const TTextLayoutFont font = FakeFont();
    TTextLayout l = LayoutText("a &b.c", {10, 0, 100, 20}, DT_LEFT, font);
    ASSERT_EQ(l.Lines.size(), 1u);
    ASSERT_EQ(l.Lines[0].Underlines.size(), 1u);
    // The box starts at 10, "a" takes 6 and the blank 3, so the underline starts at 19. The
    // ampersand itself takes no width.
    EXPECT_EQ(l.Lines[0].Underlines[0].X, 10 + 6 + 3);
    EXPECT_EQ(l.Lines[0].Underlines[0].Width, 6);

    EXPECT_TRUE(LayoutText("&a", {0, 0, 100, 20}, DT_HIDEPREFIX, font).Lines[0].Underlines.empty());
    const TTextLayout only = LayoutText("x&a", {0, 0, 100, 20}, DT_PREFIXONLY, font);
    // DT_PREFIXONLY leaves no text to draw but still measures it, so the underline sits after the
    // 6 pixels of "x".
    EXPECT_TRUE(only.Lines[0].Runs.empty());
    ASSERT_EQ(only.Lines[0].Underlines.size(), 1u);
    EXPECT_EQ(only.Lines[0].Underlines[0].X, 6);
    // A character cut by the ellipsis loses its underline with it.
    EXPECT_TRUE(LayoutText("abcdefg&h", {0, 0, 40, 20}, DT_END_ELLIPSIS, font).Lines[0].Underlines.empty());
}

TEST(TextLayout, CalcRectMeasures)
{
    const TTextLayoutFont font = FakeFont();
    struct {
        std::string Text;
        win::TRect Rect;
        win::UINT Format;
        // The top left corner stays and the far edges follow the text, so the rectangle can shrink
        // as well as grow. "longer" is 6 * 6 = 36 wide; as a single line the break counts as a
        // character, which makes 10 * 6 = 60. The wrapped case shrinks from 40 to its widest line
        // of 39. Vertical centring does not move a rectangle that is only measured.
        win::TRect Expected;
    } cases[] = {
        {"abc\nlonger", {5, 7, 8, 9}, DT_CALCRECT, {5, 7, 5 + 36, 7 + 20}},
        {"abc\nlonger", {5, 7, 8, 9}, DT_CALCRECT | DT_SINGLELINE, {5, 7, 5 + 6 * 10, 7 + 10}},
        {"aaa bbb ccc", {0, 0, 40, 0}, DT_CALCRECT | DT_WORDBREAK, {0, 0, 39, 20}},
        // The widest word widens the rectangle.
        {"a abcdefgh", {0, 0, 20, 0}, DT_CALCRECT | DT_WORDBREAK, {0, 0, 48, 20}},
        {"abc", {0, 0, 100, 100}, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER, {0, 0, 18, 10}},
        {"&&x", {0, 0, 0, 0}, DT_CALCRECT, {0, 0, 12, 10}},
    };
    for (const auto& c : cases) {
        const TTextLayout l = LayoutText(c.Text, c.Rect, c.Format, font);
        EXPECT_EQ(l.CalcRect, c.Expected) << c.Text << " format " << c.Format;
    }
    TTextLayoutOptions margins;
    margins.LeftMargin = 4;
    margins.RightMargin = 3;
    const TTextLayout m = LayoutText("abc", {0, 0, 100, 10}, DT_CALCRECT, font, margins);
    // Both margins count towards the measured width: 4 + 18 + 3 = 25. When drawing, each one
    // shifts the text away from its own edge.
    EXPECT_EQ(m.CalcRect, (win::TRect{0, 0, 4 + 18 + 3, 10}));
    EXPECT_EQ(LayoutText("abc", {0, 0, 100, 10}, DT_LEFT, font, margins).Lines[0].X, 4);
    EXPECT_EQ(LayoutText("abc", {0, 0, 100, 10}, DT_RIGHT, font, margins).Lines[0].X, 100 - 3 - 18);
}

TEST(TextLayout, TabsExpandToStops)
{
    const TTextLayoutFont font = FakeFont();
    const TTextLayout l = LayoutText("a\tb\tcccccc\td", {0, 0, 300, 20}, DT_EXPANDTABS, font);
    ASSERT_EQ(l.Lines[0].Runs.size(), 4u);
    // "a" ends at 6 and its tab goes to 32, "b" ends at 38 and its tab goes to 64, and "cccccc"
    // then takes 36 pixels.
    const int xs[] = {0, 32, 64, 128};  // "cccccc" ends at 100, so its tab jumps to 128
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l.Lines[0].Runs[static_cast<std::size_t>(i)].X, xs[i]);
    EXPECT_EQ(l.Lines[0].Width, 128 + 6);

    TTextLayoutOptions four;
    four.TabLength = 4;
    // TabLength counts average characters, so a length of 4 puts the stops every 4 * 4 = 16
    // pixels.
    EXPECT_EQ(LayoutText("a\tb", {0, 0, 300, 20}, DT_EXPANDTABS, font, four).Lines[0].Runs[1].X, 16);
    // Without DT_EXPANDTABS a tab is an ordinary character.
    const TTextLayout plain = LayoutText("a\tb", {0, 0, 300, 20}, DT_LEFT, font);
    ASSERT_EQ(plain.Lines[0].Runs.size(), 1u);
    EXPECT_EQ(plain.Lines[0].Runs[0].Text, "a\tb");
}

TEST(TextLayout, ModifyStringAndLengthDrawn)
{
    const TTextLayoutFont font = FakeFont();
    const TTextLayout cut = LayoutText("abcdefghij", {0, 0, 40, 20}, DT_END_ELLIPSIS | DT_SINGLELINE, font);
    EXPECT_TRUE(cut.Ellipsised);
    EXPECT_EQ(cut.ShownText, "abcde...");
    // The length counts characters of the source text that were dealt with, not those shown: all
    // 10, although only five of them remain before the dots.
    EXPECT_EQ(cut.LengthDrawn, 10);
    EXPECT_FALSE(LayoutText("abc", {0, 0, 40, 20}, DT_END_ELLIPSIS, font).Ellipsised);
    // An edit control stops at the last whole line.
    EXPECT_EQ(LayoutText("ab\ncd\nef", {0, 0, 40, 20}, DT_EDITCONTROL, font).LengthDrawn, 6);
}

// The ellipses fitted to long texts, against a reference that tries every cut from the longest
// down and measures each candidate afresh.
class LongTextFitting : public ::testing::Test {
protected:
    static constexpr int kTab = 32;  // FakeFont's tab stops

    // Adds up the widths from x = 0. A tab moves to the next stop and always by at least one
    // pixel: from 32 it goes to 64, not to 32 again.
    static int Width(const std::string& text, bool expandTabs)
    {
        const TTextLayoutFont font = FakeFont();
        int x = 0;
        for (char c : text)
            x = c == '\t' && expandTabs ? (x / kTab + 1) * kTab : x + font.CharWidth(static_cast<unsigned char>(c));
        return x;
    }
    // Usable only for boxes of at least 6 pixels, the width of the three dots. It returns the dots
    // without measuring them when nothing else fits, whereas LayoutText drops dots in a narrower
    // box.
    static std::string EndCut(const std::string& text, int avail, bool expandTabs)
    {
        if (Width(text, expandTabs) <= avail) return text;
        for (std::size_t keep = text.size(); keep > 0; --keep)
            if (Width(text.substr(0, keep), expandTabs) + 3 * 2 <= avail) return text.substr(0, keep) + "...";
        return "...";
    }
    // Without a backslash the middle goes: k characters remain, (k + 1) / 2 before the dots.
    static std::string MiddleCut(const std::string& text, int avail, bool expandTabs)
    {
        if (Width(text, expandTabs) <= avail) return text;
        // The test reads k before lowering it, so the body sees size - 1 down to 0 without the
        // unsigned counter wrapping. For k = 5 the head has 3 characters and the tail 2.
        for (std::size_t k = text.size(); k-- > 0;) {
            const std::string head = text.substr(0, (k + 1) / 2);
            const std::string tail = text.substr(text.size() - k / 2);
            // The tail is measured on its own from zero, so its tabs step from the tail's start
            // and not from where it lands after the dots.
            if (Width(head, expandTabs) + 3 * 2 + Width(tail, expandTabs) <= avail) return head + "..." + tail;
        }
        return EndCut(text, avail, expandTabs);
    }
    // Keeps everything from the last backslash on and shortens only what comes before it. If even
    // the dots and that tail are too wide, the text is cut at the end like any other.
    static std::string PathCut(const std::string& text, int avail, bool expandTabs)
    {
        const std::size_t slash = text.rfind('\\');
        if (slash == std::string::npos) return MiddleCut(text, avail, expandTabs);
        if (Width(text, expandTabs) <= avail) return text;
        const std::string tail = text.substr(slash);
        // Starts at the whole part before the backslash and goes down to nothing, so the first
        // candidate that fits is the longest.
        for (std::size_t keep = slash + 1; keep-- > 0;)
            if (Width(text.substr(0, keep), expandTabs) + 3 * 2 + Width(tail, expandTabs) <= avail)
                return text.substr(0, keep) + "..." + tail;
        return EndCut(text, avail, expandTabs);
    }
    // A few thousand characters of varied widths: 'W' 6, ' ' 3, '.' 2, tabs where asked.
    static std::string Varied(std::size_t length, bool tabs, unsigned seed)
    {
        const std::string pieces[] = {"Wa", " ", ".", "xyz", tabs ? "\t" : "q"};
        std::string out;
        while (out.size() < length) {
            // A small linear congruential generator with a fixed seed gives the same text in every
            // run and on every platform. Unsigned arithmetic wraps without undefined behaviour,
            // and the upper bits are used because the low ones repeat quickly.
            seed = seed * 1103515245u + 12345u;
            out += pieces[(seed >> 16) % 5];
        }
        // Pieces are up to three characters long and can overshoot, so the text is cut to the
        // exact length.
        out.resize(length);
        return out;
    }
};

TEST_F(LongTextFitting, MatchesTheReference)
{
    struct TCase {
        const char* Name;
        std::string Text;
        int Avail;
        win::UINT Format;
        std::string (*Reference)(const std::string&, int, bool);
    };
    // The widths aim at the limits as well as at ordinary cuts: one pixel less than the whole text
    // needs, and 7 pixels, where the dots leave a single pixel that no character fits.
    const TCase cases[] = {
        {"end", Varied(4000, false, 1), 301, DT_END_ELLIPSIS, EndCut},
        {"end with tabs", Varied(3000, true, 2), 517, DT_END_ELLIPSIS | DT_EXPANDTABS, EndCut},
        {"end, barely too wide", Varied(60, false, 3), Width(Varied(60, false, 3), false) - 1, DT_END_ELLIPSIS, EndCut},
        {"end, only dots fit", Varied(2000, false, 4), 7, DT_END_ELLIPSIS, EndCut},
        {"middle", Varied(3000, false, 5), 203, DT_PATH_ELLIPSIS, MiddleCut},
        {"middle with tabs", Varied(2500, true, 6), 250, DT_PATH_ELLIPSIS | DT_EXPANDTABS, MiddleCut},
        {"path", Varied(2000, false, 7) + "\\" + Varied(20, false, 8), 160, DT_PATH_ELLIPSIS, PathCut},
        {"path with tabs", Varied(2000, true, 9) + "\\" + Varied(15, true, 10), 200, DT_PATH_ELLIPSIS | DT_EXPANDTABS,
         PathCut},
    };
    for (const TCase& c : cases) {
        const bool tabs = (c.Format & DT_EXPANDTABS) != 0;
        const TTextLayout l = LayoutText(c.Text, {0, 0, c.Avail, 20}, c.Format | DT_NOPREFIX, FakeFont());
        ASSERT_EQ(l.Lines.size(), 1u) << c.Name;
        const std::string expected = c.Reference(c.Text, c.Avail, tabs);
        EXPECT_EQ(l.Lines[0].Text, expected) << c.Name;
        // Measured over the finished string, so tabs behind the dots count from their real
        // position.
        EXPECT_EQ(l.Lines[0].Width, Width(expected, tabs)) << c.Name;
        EXPECT_TRUE(l.Ellipsised) << c.Name;
    }
}

// An end ellipsis on a long text measures about what fits, not the whole text; word breaking
// and laying the lines out measure each character a few times.
TEST_F(LongTextFitting, MeasuresOnlyWhatCanBeSeen)
{
    long calls = 0;
    TTextLayoutFont font = FakeFont();
    // The old function has to be copied before it is replaced. A call to font.CharWidth inside the
    // new one would call itself without end.
    const auto widths = font.CharWidth;
    font.CharWidth = [&](unsigned char c) {
        ++calls;
        return widths(c);
    };
    const std::string text = Varied(1000000, false, 11);
    const TTextLayout cut = LayoutText(text, {0, 0, 200, 20}, DT_END_ELLIPSIS | DT_VCENTER, font);
    // The first 200 characters are enough for the reference: each is at least 2 pixels wide, so
    // they take 400 pixels or more and the cut falls well inside them.
    EXPECT_EQ(cut.Lines.front().Text, EndCut(text.substr(0, 200), 200, false));
    EXPECT_EQ(cut.LengthDrawn, 1000000);
    EXPECT_LT(calls, 1000) << "a 200-pixel box shows at most 100 characters";

    // The count starts afresh so that the ellipsis layout above does not use up part of the next
    // limit.
    calls = 0;
    const std::string words = Varied(20000, false, 12);
    const TTextLayout wrapped = LayoutText(words, {0, 0, 1500, 20}, DT_WORDBREAK | DT_CALCRECT, font);
    EXPECT_GT(wrapped.Lines.size(), 20u);
    // No character is wider than 6 pixels, so a full line holds roughly 250 or more. Measuring the
    // line again for each of its words would go far past this limit.
    EXPECT_LT(calls, 5 * 20000) << "a few measurements per character, not one per word of its line";
}

}  // namespace
}  // namespace vantrel::gdi
