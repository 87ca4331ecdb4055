/*
 * Splits text into grapheme clusters by decoding it character by character and asking utf8proc
 * whether a break lies between two valid neighbours. The queries share one walk from the string's
 * first byte and differ in what their callback keeps and when it returns false to stop. Clusters
 * are byte ranges that touch, so the end of one is the start of the next.
 */
#include <vantrel/platform/text/graphemes.h>

#include <utf8proc.h>

#include <vantrel/platform/text/utf8.h>

namespace vantrel::text {

namespace {

// Walks the clusters of Text from its start (cluster breaks depend on what came before: a run of
// regional indicators pairs up from its first) and calls Visit(start, end) for each until it
// returns false.
template <class F>
void ForEachCluster(std::string_view Text, F&& Visit)
{
    std::size_t start = 0;
    std::size_t pos = 0;
    utf8proc_int32_t state = 0;
    bool previousValid = false;
    utf8proc_int32_t previous = 0;
    while (pos < Text.size()) {
        const TDecoded d = DecodeAt(Text, pos);
        if (pos > start) {
            // An invalid byte breaks on both sides.
            const bool breaks =
                !d.Valid || !previousValid ||
                utf8proc_grapheme_break_stateful(previous, static_cast<utf8proc_int32_t>(d.Char), &state);
            if (breaks) {
                if (!Visit(start, pos)) return;
                start = pos;
                // utf8proc was not asked about this pair, so the state still describes text before
                // the invalid byte and must not carry over.
                if (!d.Valid || !previousValid) state = 0;
            }
        }
        previous = static_cast<utf8proc_int32_t>(d.Char);
        previousValid = d.Valid;
        pos += d.Length;
    }
    // No break follows the last cluster, so it is reported here; empty text reports none.
    if (pos > start) Visit(start, pos);
}

}  // namespace

std::size_t NextGraphemeBoundary(std::string_view Text, std::size_t Pos)
{
    if (Pos >= Text.size()) return Text.size();
    std::size_t result = Text.size();
    ForEachCluster(Text, [&](std::size_t, std::size_t End) {
        if (End <= Pos) return true;
        // The first end past Pos: for "e", U+0301 (two bytes), "x" the clusters are [0,3) and
        // [3,4), so Pos 1 gives 3 and Pos 3 gives 4.
        result = End;
        return false;
    });
    return result;
}

std::size_t PrevGraphemeBoundary(std::string_view Text, std::size_t Pos)
{
    if (Pos > Text.size()) Pos = Text.size();
    std::size_t result = 0;
    ForEachCluster(Text, [&](std::size_t Start, std::size_t) {
        if (Start >= Pos) return false;
        // Overwritten until a start reaches Pos, which leaves the last start before it.
        result = Start;
        return true;
    });
    return result;
}

bool IsGraphemeBoundary(std::string_view Text, std::size_t Pos)
{
    if (Pos == 0 || Pos == Text.size()) return true;
    if (Pos > Text.size()) return false;
    bool boundary = false;
    ForEachCluster(Text, [&](std::size_t Start, std::size_t) {
        // The walk stops at the first start at or past Pos, so only an exact hit leaves this true.
        boundary = Start == Pos;
        return Start < Pos;
    });
    return boundary;
}

std::vector<std::size_t> GraphemeBoundaries(std::string_view Text)
{
    std::vector<std::size_t> boundaries{0};
    ForEachCluster(Text, [&](std::size_t, std::size_t End) {
        boundaries.push_back(End);
        return true;
    });
    return boundaries;
}

std::size_t GraphemeCount(std::string_view Text)
{
    std::size_t count = 0;
    ForEachCluster(Text, [&](std::size_t, std::size_t) {
        ++count;
        return true;
    });
    return count;
}

}  // namespace vantrel::text
