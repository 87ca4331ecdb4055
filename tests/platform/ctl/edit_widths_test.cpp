// The edit control's measuring cache against plain sums of advances: every answer after random
// edits, masks and questions in any order must be what measuring from scratch gives.

#include <vantrel/platform/ctl/edit_widths.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <vantrel/platform/text/graphemes.h>

namespace vantrel::ctl {
namespace {

// A text edited at random, and the measuring cache under test.
class RandomTextTest : public ::testing::Test {
protected:
    // Line starts and ends as the control finds them: a line ends at '\n', or at "\r\n".
    void LineOf(int Pos, int& Start, int& End) const
    {
        Start = Pos;
        while (Start > 0 && Text[static_cast<std::size_t>(Start) - 1] != '\n') --Start;
        End = Pos;
        while (End < static_cast<int>(Text.size()) && Text[static_cast<std::size_t>(End)] != '\n') ++End;
        if (End > Start && Text[static_cast<std::size_t>(End) - 1] == '\r') --End;
    }

    int Random(int Bound) { return static_cast<int>(Rng() % static_cast<unsigned>(Bound)); }

    TEditWidths::TAdvances Advances{};
    TEditWidths Widths;
    std::string Text;
    std::mt19937 Rng{7};
};

class EditWidthsTest : public RandomTextTest {
protected:
    void SetUp() override
    {
        for (std::size_t c = 0; c < Advances.size(); ++c) Advances[c] = static_cast<int>(c % 7) + (c == 'z' ? 0 : 1);
        Widths.SetAdvances(Advances);
    }

    std::int64_t Plain(int From, int To, char Mask) const
    {
        std::int64_t w = 0;
        for (int i = From; i < To; ++i)
            w += Advances[static_cast<unsigned char>(Mask != '\0' ? Mask : Text[static_cast<std::size_t>(i)])];
        return w;
    }

    std::string RandomText(int Length)
    {
        static const char letters[] = "abcz  W\n\r.";
        std::string s;
        for (int i = 0; i < Length; ++i) s += letters[Random(static_cast<int>(sizeof letters) - 1)];
        return s;
    }

    // Asks every kind of question about the line holding Pos and compares with plain sums.
    void Check(int Pos, char Mask)
    {
        int start = 0;
        int end = 0;
        LineOf(Pos, start, end);
        const int at = std::min(Pos, end);
        ASSERT_EQ(Widths.Prefix(Text, start, at, Mask), Plain(start, at, Mask)) << "prefix at " << at;
        ASSERT_EQ(Widths.LineWidth(Text, start, end, Mask), Plain(start, end, Mask));
        const std::int64_t x = Random(static_cast<int>(Plain(start, end, Mask)) + 20) - 10;
        int reaching = end;
        for (int k = start; k <= end; ++k)
            if (Plain(start, k, Mask) >= x) {
                reaching = k;
                break;
            }
        ASSERT_EQ(Widths.PositionReaching(Text, start, end, x, Mask), reaching) << "reaching " << x;
        int nearest = end;
        for (int k = start; k < end; ++k)
            if (x < (Plain(start, k, Mask) + Plain(start, k + 1, Mask)) / 2) {
                nearest = k;
                break;
            }
        ASSERT_EQ(Widths.NearestBoundary(Text, start, end, x, Mask), nearest) << "nearest " << x;
    }
};

TEST_F(EditWidthsTest, AnswersMatchPlainMeasuringThroughRandomEdits)
{
    Text = RandomText(300);
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const char mask = step % 500 < 60 ? '*' : '\0';
        // Questions first, so the edit below finds lines measured before it.
        for (int q = 0; q < 3; ++q) Check(Random(static_cast<int>(Text.size()) + 1), mask);
        const int from = Random(static_cast<int>(Text.size()) + 1);
        const int to = std::min<int>(static_cast<int>(Text.size()), from + Random(4));
        // Mostly typing one character, sometimes pasting a few or deleting.
        const std::string with = Random(4) == 0 ? RandomText(Random(5)) : RandomText(1);
        Widths.Replacing(Text, from, to, with, mask);
        Text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), with);
        Check(from, mask);
        Check(static_cast<int>(Text.size()), mask);
    }
}

// Typing at the end of one long line, and then in its middle, with its width asked every time.
TEST_F(EditWidthsTest, TypingKeepsTheLineWidthExact)
{
    Text = std::string(2000, 'a');
    for (const int at : {2000, 1000, 0}) {
        SCOPED_TRACE(at);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(Widths.LineWidth(Text, 0, static_cast<int>(Text.size()), '\0'),
                      Plain(0, static_cast<int>(Text.size()), '\0'));
            const std::string c(1, "bcW."[i % 4]);
            Widths.Replacing(Text, at + i, at + i, c, '\0');
            Text.insert(static_cast<std::size_t>(at + i), c);
            ASSERT_EQ(Widths.Prefix(Text, 0, at + i + 1, '\0'), Plain(0, at + i + 1, '\0'));
        }
    }
}

// UTF-8 text: a cluster of ASCII bytes is the sum of their advances, any other cluster what the
// drawing layer measures for it (here ten per byte and three more, so that a cluster measured
// byte by byte, or cut in two, shows).
class EditClusterWidthsTest : public RandomTextTest {
protected:
    static int Measured(std::string_view Cluster) { return 10 * static_cast<int>(Cluster.size()) + 3; }

    void SetUp() override
    {
        for (std::size_t c = 0; c < Advances.size(); ++c) Advances[c] = static_cast<int>(c % 5) + 1;
        Widths.SetAdvances(Advances, [this](std::string_view Cluster) {
            ++Measures;
            return Measured(Cluster);
        });
    }

    // The cluster boundaries of the line Text[Start, End), measured from scratch.
    std::vector<int> Boundaries(int Start, int End) const
    {
        const std::string_view line(Text.data() + Start, static_cast<std::size_t>(End - Start));
        std::vector<int> result{Start};
        for (std::size_t p = 0; p < line.size();) {
            p = text::NextGraphemeBoundary(line, p);
            result.push_back(Start + static_cast<int>(p));
        }
        return result;
    }

    std::int64_t ClusterWidth(int From, int To, char Mask) const
    {
        if (Mask != '\0') return Advances[static_cast<unsigned char>(Mask)];
        const std::string_view cluster(Text.data() + From, static_cast<std::size_t>(To - From));
        std::int64_t sum = 0;
        for (const char c : cluster) {
            if (static_cast<unsigned char>(c) >= 0x80) return Measured(cluster);
            sum += Advances[static_cast<unsigned char>(c)];
        }
        return sum;
    }

    std::string RandomText(int Pieces)
    {
        static const char* const pieces[] = {"a",        "b",          " ",      "\n",         "\r",   "é",    "e",
                                             "\u0301",   "\U0001F600", "\u200D", "\U0001F469", "\xC3", "\xFF", "\xB6",
                                             "\xF0\x9F", "\x98\x80",   "日",     "\U0001F1E9", "z"};
        std::string s;
        for (int i = 0; i < Pieces; ++i) s += pieces[Random(static_cast<int>(std::size(pieces)))];
        return s;
    }

    // A random cluster boundary of the text, where the control's edits and questions happen.
    int RandomBoundary()
    {
        std::vector<int> all{0};
        for (std::size_t p = 0; p < Text.size();) {
            p = text::NextGraphemeBoundary(Text, p);
            all.push_back(static_cast<int>(p));
        }
        return all[static_cast<std::size_t>(Random(static_cast<int>(all.size())))];
    }

    void Check(int Pos, char Mask)
    {
        int start = 0;
        int end = 0;
        LineOf(Pos, start, end);
        const std::vector<int> bounds = Boundaries(start, end);
        std::vector<std::int64_t> prefix{0};
        for (std::size_t k = 1; k < bounds.size(); ++k)
            prefix.push_back(prefix.back() + ClusterWidth(bounds[k - 1], bounds[k], Mask));
        for (std::size_t k = 0; k < bounds.size(); ++k) {
            if (bounds[k] == std::min(Pos, end)) {
                ASSERT_EQ(Widths.Prefix(Text, start, bounds[k], Mask), prefix[k]) << "prefix at " << bounds[k];
            }
        }
        ASSERT_EQ(Widths.LineWidth(Text, start, end, Mask), prefix.back());
        const std::int64_t x = Random(static_cast<int>(prefix.back()) + 20) - 10;
        int reaching = end;
        for (std::size_t k = 0; k < bounds.size(); ++k)
            if (prefix[k] >= x) {
                reaching = bounds[k];
                break;
            }
        ASSERT_EQ(Widths.PositionReaching(Text, start, end, x, Mask), reaching) << "reaching " << x;
        int nearest = end;
        for (std::size_t k = 0; k + 1 < bounds.size(); ++k)
            if (x < (prefix[k] + prefix[k + 1]) / 2) {
                nearest = bounds[k];
                break;
            }
        ASSERT_EQ(Widths.NearestBoundary(Text, start, end, x, Mask), nearest) << "nearest " << x;
        // The boundaries around any byte of the line.
        const int at = start + Random(end - start + 1);
        int before = start;
        int after = end;
        for (const int b : bounds) {
            if (b < at) before = b;
            if (b > at && after == end) after = b;
        }
        const bool boundary = std::find(bounds.begin(), bounds.end(), at) != bounds.end();
        ASSERT_EQ(Widths.IsBoundary(Text, start, at, Mask), boundary) << "boundary " << at;
        ASSERT_EQ(Widths.BoundaryBefore(Text, start, at, Mask), at == start ? start : before) << "before " << at;
        ASSERT_EQ(Widths.BoundaryAfter(Text, start, end, at, Mask), after) << "after " << at;
    }

    int Measures = 0;
};

TEST_F(EditClusterWidthsTest, AnswersMatchMeasuringByClustersThroughRandomEdits)
{
    Text = RandomText(80);
    for (int step = 0; step < 800; ++step) {
        SCOPED_TRACE(step);
        const char mask = step % 400 < 50 ? '*' : '\0';
        for (int q = 0; q < 3; ++q) Check(RandomBoundary(), mask);
        // Between clusters, as the control edits: typing a piece (a mark joining the cluster
        // before it, a byte completing a sequence), pasting a few, deleting a cluster or two.
        const int from = RandomBoundary();
        int to = from;
        for (int n = Random(3); n > 0 && to < static_cast<int>(Text.size()); --n)
            to = static_cast<int>(text::NextGraphemeBoundary(Text, static_cast<std::size_t>(to)));
        const std::string with = RandomText(Random(4) == 0 ? Random(4) : 1);
        Widths.Replacing(Text, from, to, with, mask);
        Text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), with);
        Check(from, mask);
        Check(static_cast<int>(Text.size()), mask);
    }
}

TEST_F(EditClusterWidthsTest, EachDistinctClusterIsMeasuredOnceUntilTheFontChanges)
{
    Text = "日本語 日本語 e\u0301e\u0301";
    const auto end = static_cast<int>(Text.size());
    EXPECT_EQ(Widths.LineWidth(Text, 0, end, '\0'), 6 * Measured("日") + 2 * Measured("e\u0301") + 2 * Advances[' ']);
    EXPECT_EQ(Measures, 4) << "日, 本, 語 and e with its mark";
    Widths.ForgetLines();
    Widths.LineWidth(Text, 0, end, '\0');
    EXPECT_EQ(Measures, 4) << "a forgotten line is measured again from the clusters' widths";
    Widths.SetAdvances(Advances, [this](std::string_view Cluster) {
        ++Measures;
        return Measured(Cluster) + 1;
    });
    EXPECT_EQ(Widths.LineWidth(Text, 0, end, '\0'),
              6 * (Measured("日") + 1) + 2 * (Measured("e\u0301") + 1) + 2 * Advances[' ']);
    EXPECT_EQ(Measures, 8);
}

}  // namespace
}  // namespace vantrel::ctl
