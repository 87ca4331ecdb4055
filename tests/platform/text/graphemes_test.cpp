// Grapheme clusters: the caret's stops and what one deletion takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <vantrel/platform/text/graphemes.h>

namespace {

using namespace vantrel::text;

// The cluster boundaries of Text found walking forwards, and checked against the backward walk
// and the boundary test.
std::vector<std::size_t> Boundaries(const std::string& Text)
{
    std::vector<std::size_t> forward{0};
    // The position is assigned inside the call, so each step starts from the boundary just found;
    // a step that made no progress would loop forever.
    for (std::size_t pos = 0; pos < Text.size();) forward.push_back(pos = NextGraphemeBoundary(Text, pos));
    // Starts from the end and inserts at the front, which gives ascending order; for empty text
    // both lists are just {0}.
    std::vector<std::size_t> backward{Text.size()};
    for (std::size_t pos = Text.size(); pos > 0;)
        backward.insert(backward.begin(), pos = PrevGraphemeBoundary(Text, pos));
    EXPECT_EQ(forward, backward) << Text;
    // Runs up to and including the size, since the end of the text is a boundary too.
    for (std::size_t pos = 0; pos <= Text.size(); ++pos) {
        const bool listed = std::find(forward.begin(), forward.end(), pos) != forward.end();
        EXPECT_EQ(IsGraphemeBoundary(Text, pos), listed) << Text << " at " << pos;
    }
    // Boundaries enclose clusters, so there is one more of them: {0, 3, 4} means two clusters.
    EXPECT_EQ(GraphemeCount(Text), forward.size() - 1);
    EXPECT_EQ(GraphemeBoundaries(Text), forward) << Text;
    return forward;
}

// Boundaries are byte offsets and include both 0 and the size of the text.
struct TClusterCase {
    const char* Name;
    std::string Text;
    std::vector<std::size_t> Boundaries;
};

TEST(Graphemes, ClustersOfEveryKind)
{
    // Four regional indicators of 4 bytes each pair up into flags, giving 0, 8, 16. An invalid
    // byte is a cluster of its own and takes no accent, so the mark after \xFF stands alone from 2
    // to 4.
    const TClusterCase cases[] = {
        {"ascii", "ab", {0, 1, 2}},
        {"precomposed", "\xC3\xB6x", {0, 2, 3}},
        {"combining accent", "e\xCC\x81x", {0, 3, 4}},                         // e + U+0301
        {"two combining marks", "a\xCC\x81\xCC\xA3", {0, 5}},                  // a + U+0301 + U+0323
        {"hangul jamo", "\xE1\x84\x80\xE1\x85\xA1", {0, 6}},                   // U+1100 U+1161
        {"emoji with skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", {0, 8}},  // U+1F44D U+1F3FD
        {"zero width joiner sequence", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", {0, 11}},
        {"two flags", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", {0, 8, 16}},
        {"carriage return and line feed", "\r\nx", {0, 2, 3}},
        {"an invalid byte between", "a\xFF\xCC\x81", {0, 1, 2, 4}},
        {"a combining mark alone at the start",
         "\xCC\x81"
         "a",
         {0, 2, 3}},
        {"empty", "", {0}},
    };
    for (const TClusterCase& c : cases) EXPECT_EQ(Boundaries(c.Text), c.Boundaries) << c.Name;
}

TEST(Graphemes, PositionsInsideAClusterGoToItsEdges)
{
    // By bytes: x at 0, the cluster from 1 to 4 with its accent at 2 and 3, y at 4, the end at 5.
    const std::string text = "xe\xCC\x81y";  // x, e + U+0301, y
    EXPECT_EQ(NextGraphemeBoundary(text, 2), 4u);
    EXPECT_EQ(NextGraphemeBoundary(text, 3), 4u);
    EXPECT_EQ(PrevGraphemeBoundary(text, 3), 1u);
    EXPECT_EQ(PrevGraphemeBoundary(text, 4), 1u);
    // A position past the end counts as the end, 5, and the boundary before that is 4.
    EXPECT_EQ(PrevGraphemeBoundary(text, 99), 4u);
}

}  // namespace
