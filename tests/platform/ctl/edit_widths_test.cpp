// The edit control's measuring cache against plain sums of advances: every answer after random
// edits, masks and questions in any order must be what measuring from scratch gives.

#include <vantrel/platform/ctl/edit_widths.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace vantrel::ctl {
namespace {

class EditWidthsTest : public ::testing::Test {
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

    TEditWidths::TAdvances Advances{};
    TEditWidths Widths;
    std::string Text;
    std::mt19937 Rng{7};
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

}  // namespace
}  // namespace vantrel::ctl
