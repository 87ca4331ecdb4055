#include <vantrel/platform/ctl/edit_widths.h>

#include <algorithm>
#include <utility>

#include <vantrel/platform/text/graphemes.h>

namespace vantrel::ctl {

namespace {

bool IsAscii(char C) { return static_cast<unsigned char>(C) < 0x80; }

}  // namespace

void TEditWidths::SetAdvances(const TAdvances& Advances, TMeasure Measure)
{
    FAdvances = Advances;
    FMeasure = std::move(Measure);
    FHaveAdvances = true;
    FLines.clear();
    FClusters.clear();
}

void TEditWidths::Reset()
{
    FHaveAdvances = false;
    FMeasure = {};
    FLines.clear();
    FClusters.clear();
}

int TEditWidths::ClusterWidth(std::string_view Cluster, char Mask)
{
    if (Mask != '\0') return Advance(Mask, Mask);
    const bool ascii = std::all_of(Cluster.begin(), Cluster.end(), IsAscii);
    if (ascii || !FMeasure) {
        int width = 0;
        for (const char c : Cluster) width += Advance(c, Mask);
        return width;
    }
    std::string key(Cluster);
    if (const auto found = FClusters.find(key); found != FClusters.end()) return found->second;
    const int width = FMeasure(Cluster);
    if (FClusters.size() >= MaxClusters) FClusters.clear();
    FClusters.emplace(std::move(key), width);
    return width;
}

int TEditWidths::Cluster(const std::string& Text, int Pos, char Mask, std::int64_t& Width)
{
    const auto size = static_cast<int>(Text.size());
    const auto byteAt = [&](int I) { return static_cast<unsigned char>(Text[static_cast<std::size_t>(I)]); };
    const unsigned char first = byteAt(Pos);
    // An ASCII character followed by another (CR LF excepted) is a cluster of its own.
    if (first < 0x80 && (Pos + 1 == size || (byteAt(Pos + 1) < 0x80 && !(first == '\r' && byteAt(Pos + 1) == '\n')))) {
        Width = Advance(static_cast<char>(first), Mask);
        return Pos + 1;
    }
    // Pos is where a cluster starts, so the clusters of what follows it are those of the text.
    const std::string_view rest = std::string_view(Text).substr(static_cast<std::size_t>(Pos));
    const int end = Pos + static_cast<int>(text::NextGraphemeBoundary(rest, 0));
    Width = ClusterWidth(rest.substr(0, static_cast<std::size_t>(end - Pos)), Mask);
    return end;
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

void TEditWidths::ExtendOne(TLine& Line, const std::string& Text, int Start, char Mask)
{
    const int at = Start + static_cast<int>(Line.Prefix.size()) - 1;
    std::int64_t width = 0;
    const int end = Cluster(Text, at, Mask, width);
    const std::int64_t before = Line.Prefix.back();
    for (int i = at + 1; i < end; ++i) {
        Line.Prefix.push_back(before);
        Line.Boundary.push_back(false);
    }
    Line.Prefix.push_back(before + width);
    Line.Boundary.push_back(true);
}

void TEditWidths::Extend(TLine& Line, const std::string& Text, int Start, int Pos, char Mask)
{
    while (Start + static_cast<int>(Line.Prefix.size()) - 1 < Pos) ExtendOne(Line, Text, Start, Mask);
}

void TEditWidths::Replacing(const std::string& Text, int From, int To, const std::string& With, char Mask)
{
    if (FLines.empty()) return;
    if (Mask != FMask) {
        FLines.clear();
        return;
    }
    const auto first = Text.begin();
    const auto isBreak = [](char C) { return C == '\n' || C == '\r'; };
    const bool breaks =
        std::any_of(first + From, first + To, isBreak) || std::any_of(With.begin(), With.end(), isBreak);
    // ASCII replaced by ASCII after an ASCII character other than CR and before an ASCII
    // character: every cluster stays where it was or is one ASCII character, and From stays a
    // boundary. Anything else may join the edit to the clusters around it (a combining mark
    // typed after its letter, bytes that now make one UTF-8 sequence), so the prefixes go back
    // to a boundary far enough before From that no character there changes.
    const bool plain =
        std::all_of(first + From, first + To, IsAscii) && std::all_of(With.begin(), With.end(), IsAscii) &&
        (From == 0 ||
         (IsAscii(Text[static_cast<std::size_t>(From) - 1]) && Text[static_cast<std::size_t>(From) - 1] != '\r')) &&
        (To == static_cast<int>(Text.size()) || IsAscii(Text[static_cast<std::size_t>(To)]));
    // A character starting four bytes or more before From is made of bytes before From.
    constexpr int kLongestSequence = 4;
    const int delta = static_cast<int>(With.size()) - (To - From);
    std::unordered_map<int, TLine> kept;
    for (auto& [start, line] : FLines) {
        if (start > To) {
            // Wholly after the edit (a line break lies between): the same characters, further on.
            if (line.End >= 0) line.End += delta;
            kept.emplace(start + delta, std::move(line));
        } else if (start <= From) {
            // The characters before From keep their widths; the edit may lie past this line's end,
            // which only a known end can tell.
            if (line.End >= 0 && line.End < From) {
                kept.emplace(start, std::move(line));
                continue;
            }
            int keep = plain ? From - start : std::max(0, From - kLongestSequence - start);
            keep = std::min(keep, static_cast<int>(line.Prefix.size()) - 1);
            while (keep > 0 && !line.Boundary[static_cast<std::size_t>(keep)]) --keep;
            line.Prefix.resize(static_cast<std::size_t>(keep) + 1);
            line.Boundary.resize(static_cast<std::size_t>(keep) + 1);
            if (line.Width >= 0 && plain && !breaks) {
                for (const char c : With) line.Width += Advance(c, Mask);
                for (int i = From; i < To; ++i) line.Width -= Advance(Text[static_cast<std::size_t>(i)], Mask);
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

bool TEditWidths::IsBoundary(const std::string& Text, int Start, int Pos, char Mask)
{
    if (Pos <= Start) return true;
    TLine& line = LineAt(Start, Mask);
    Extend(line, Text, Start, Pos, Mask);
    return line.Boundary[static_cast<std::size_t>(Pos - Start)];
}

int TEditWidths::BoundaryBefore(const std::string& Text, int Start, int Pos, char Mask)
{
    if (Pos <= Start) return Start;
    TLine& line = LineAt(Start, Mask);
    Extend(line, Text, Start, Pos, Mask);
    auto k = static_cast<std::size_t>(Pos - Start - 1);
    while (k > 0 && !line.Boundary[k]) --k;
    return Start + static_cast<int>(k);
}

int TEditWidths::BoundaryAfter(const std::string& Text, int Start, int End, int Pos, char Mask)
{
    if (Pos >= End) return End;
    if (Pos < Start) Pos = Start;
    TLine& line = LineAt(Start, Mask);
    // Measured to the end of the cluster that holds Pos, which is a boundary.
    Extend(line, Text, Start, Pos + 1, Mask);
    auto k = static_cast<std::size_t>(Pos - Start + 1);
    while (!line.Boundary[k]) ++k;
    return std::min(End, Start + static_cast<int>(k));
}

int TEditWidths::PositionReaching(const std::string& Text, int Start, int End, std::int64_t X, char Mask)
{
    TLine& line = LineAt(Start, Mask);
    // Measured only as far as the answer.
    while (line.Prefix.back() < X && Start + static_cast<int>(line.Prefix.size()) - 1 < End)
        ExtendOne(line, Text, Start, Mask);
    const int known = std::min<int>(End - Start, static_cast<int>(line.Prefix.size()) - 1);
    // A position inside a cluster measures as the cluster's start, which comes first: the
    // answer is a boundary.
    const auto first = line.Prefix.begin();
    return std::min(End, Start + static_cast<int>(std::lower_bound(first, first + known + 1, X) - first));
}

int TEditWidths::NearestBoundary(const std::string& Text, int Start, int End, std::int64_t X, char Mask)
{
    // The first boundary whose prefix is past X ends the cluster X falls in; that cluster is
    // passed when X is at or past its middle.
    const int past = PositionReaching(Text, Start, End, X + 1, Mask);
    if (past <= Start) return Start;
    const TLine& line = LineAt(Start, Mask);
    auto before = static_cast<std::size_t>(past - Start - 1);
    while (before > 0 && !line.Boundary[before]) --before;
    const auto& prefix = line.Prefix;
    return X < (prefix[before] + prefix[static_cast<std::size_t>(past - Start)]) / 2 ? Start + static_cast<int>(before)
                                                                                     : past;
}

}  // namespace vantrel::ctl
