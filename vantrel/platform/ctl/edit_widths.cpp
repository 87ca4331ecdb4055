#include <vantrel/platform/ctl/edit_widths.h>

#include <algorithm>

namespace vantrel::ctl {

void TEditWidths::SetAdvances(const TAdvances& Advances)
{
    FAdvances = Advances;
    FHaveAdvances = true;
    FLines.clear();
}

void TEditWidths::Reset()
{
    FHaveAdvances = false;
    FLines.clear();
}

std::int64_t TEditWidths::WidthOf(const std::string& Text, int From, int To, char Mask) const
{
    std::int64_t width = 0;
    for (int i = From; i < To; ++i) width += Advance(Text[static_cast<std::size_t>(i)], Mask);
    return width;
}

TEditWidths::TLine& TEditWidths::LineAt(int Start, char Mask)
{
    if (Mask != FMask) {
        FLines.clear();
        FMask = Mask;
    }
    if (FLines.size() >= MaxLines && FLines.find(Start) == FLines.end()) FLines.clear();
    return FLines[Start];
}

void TEditWidths::Extend(TLine& Line, const std::string& Text, int Start, int Pos, char Mask) const
{
    auto& prefix = Line.Prefix;
    for (int i = Start + static_cast<int>(prefix.size()) - 1; i < Pos; ++i)
        prefix.push_back(prefix.back() + Advance(Text[static_cast<std::size_t>(i)], Mask));
}

void TEditWidths::Replacing(const std::string& Text, int From, int To, const std::string& With, char Mask)
{
    if (FLines.empty()) return;
    if (Mask != FMask) {
        FLines.clear();
        return;
    }
    const auto isBreak = [](char C) { return C == '\n' || C == '\r'; };
    const bool breaks =
        std::any_of(Text.begin() + From, Text.begin() + To, isBreak) || std::any_of(With.begin(), With.end(), isBreak);
    const int delta = static_cast<int>(With.size()) - (To - From);
    std::unordered_map<int, TLine> kept;
    for (auto& [start, line] : FLines) {
        if (start > To) {
            // Wholly after the edit: the same characters, further on.
            if (line.End >= 0) line.End += delta;
            kept.emplace(start + delta, std::move(line));
        } else if (start <= From) {
            // The characters before From keep their widths; the edit may lie past this line's end,
            // which only a known end can tell.
            if (line.End >= 0 && line.End < From) {
                kept.emplace(start, std::move(line));
                continue;
            }
            const auto keep = static_cast<std::size_t>(From - start) + 1;
            if (line.Prefix.size() > keep) line.Prefix.resize(keep);
            if (line.Width >= 0 && !breaks) {
                line.Width += WidthOf(With, 0, static_cast<int>(With.size()), Mask) - WidthOf(Text, From, To, Mask);
                line.End += delta;
            } else {
                line.Width = -1;
                line.End = -1;
            }
            kept.emplace(start, std::move(line));
        }
        // A line starting inside the replaced characters is gone.
    }
    FLines = std::move(kept);
}

std::int64_t TEditWidths::Prefix(const std::string& Text, int Start, int Pos, char Mask)
{
    if (Pos <= Start) return 0;
    TLine& line = LineAt(Start, Mask);
    Extend(line, Text, Start, Pos, Mask);
    return line.Prefix[static_cast<std::size_t>(Pos - Start)];
}

std::int64_t TEditWidths::LineWidth(const std::string& Text, int Start, int End, char Mask)
{
    TLine& line = LineAt(Start, Mask);
    if (line.Width >= 0 && line.End == End) return line.Width;
    Extend(line, Text, Start, End, Mask);
    line.Width = End <= Start ? 0 : line.Prefix[static_cast<std::size_t>(End - Start)];
    line.End = End;
    return line.Width;
}

int TEditWidths::PositionReaching(const std::string& Text, int Start, int End, std::int64_t X, char Mask)
{
    TLine& line = LineAt(Start, Mask);
    auto& prefix = line.Prefix;
    // Measured only as far as the answer.
    while (prefix.back() < X && Start + static_cast<int>(prefix.size()) - 1 < End)
        prefix.push_back(prefix.back() + Advance(Text[static_cast<std::size_t>(Start) + prefix.size() - 1], Mask));
    const int known = std::min<int>(End - Start, static_cast<int>(prefix.size()) - 1);
    const auto first = prefix.begin();
    return std::min(End, Start + static_cast<int>(std::lower_bound(first, first + known + 1, X) - first));
}

int TEditWidths::NearestBoundary(const std::string& Text, int Start, int End, std::int64_t X, char Mask)
{
    // Character k is entered when X is past (Prefix[k] + Prefix[k + 1]) / 2, which grows with k
    // and is past X at the first position whose prefix is: the prefixes are measured one
    // character beyond that position, then searched.
    const int past = PositionReaching(Text, Start, End, X + 1, Mask);
    const int reach = past < End ? past + 1 : End;
    TLine& line = LineAt(Start, Mask);
    Extend(line, Text, Start, reach, Mask);
    const auto& prefix = line.Prefix;
    int low = Start;
    int high = reach;
    while (low < high) {
        const int k = low + (high - low) / 2;
        const auto at = static_cast<std::size_t>(k - Start);
        if (X < (prefix[at] + prefix[at + 1]) / 2)
            high = k;
        else
            low = k + 1;
    }
    return low;
}

}  // namespace vantrel::ctl
