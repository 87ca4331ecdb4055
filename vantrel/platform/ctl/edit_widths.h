#pragma once
// The edit control's measuring: the advance of every ASCII character in the control's font,
// read once per font, the widths of other grapheme clusters as the drawing layer measures them,
// and for each line measured lately the widths of its prefixes, extended only as far as a
// question needs and kept across edits. Typing at the caret re-measures only what the edit
// changed, and a line the edit did not touch is not measured again.
//
// Text is UTF-8 and positions are byte offsets. Widths add up cluster by cluster: a cluster of
// ASCII bytes is the sum of their advances (the drawing layer places each such glyph at the sum of
// the advances before it), any other cluster (a letter with its marks, an emoji sequence, a byte
// that is not UTF-8) is as wide as the drawing layer measures its bytes. A position inside a
// cluster measures as the cluster's start. Mask, when it is not '\0', is the character every
// cluster shows as (a password).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vantrel::ctl {

class TEditWidths {
public:
    using TAdvances = std::array<int, 256>;
    // The width of one cluster that is not plain ASCII, in the control's font.
    using TMeasure = std::function<int(std::string_view Cluster)>;

    bool HasAdvances() const { return FHaveAdvances; }
    // A new font: the advances and the measuring of other clusters, and nothing measured with
    // the old ones stays. Without Measure a cluster is the sum of its bytes' advances.
    void SetAdvances(const TAdvances& Advances, TMeasure Measure = {});
    // The font changed: everything goes, the advances too.
    void Reset();
    // The whole text or the mask changed: the lines go, the advances stay.
    void ForgetLines() { FLines.clear(); }

    // Called before Text's [From, To) becomes With: the lines after the edit move, the line
    // holding it keeps what lies before the edit's clusters, and its width follows when the edit
    // is plain ASCII between ASCII characters and involves no line break.
    void Replacing(const std::string& Text, int From, int To, const std::string& With, char Mask);

    // The width of Text[Start, Pos), where Start is the first character of a line.
    std::int64_t Prefix(const std::string& Text, int Start, int Pos, char Mask);
    // The width of the line Text[Start, End).
    std::int64_t LineWidth(const std::string& Text, int Start, int End, char Mask);
    // The first cluster boundary in [Start, End] whose prefix reaches X, or End.
    int PositionReaching(const std::string& Text, int Start, int End, std::int64_t X, char Mask);
    // The cluster boundary nearest to X in the line: a cluster counts as passed once X is past
    // its middle.
    int NearestBoundary(const std::string& Text, int Start, int End, std::int64_t X, char Mask);

    // The cluster boundaries of the line starting at Start, from what measuring it found: whether
    // Pos is one, the last one before Pos (Start at least) and the first one after Pos (End at
    // most).
    bool IsBoundary(const std::string& Text, int Start, int Pos, char Mask);
    int BoundaryBefore(const std::string& Text, int Start, int Pos, char Mask);
    int BoundaryAfter(const std::string& Text, int Start, int End, int Pos, char Mask);

private:
    struct TLine {
        std::vector<std::int64_t> Prefix{0};  // Prefix[k]: width of the line's first k bytes
        std::vector<bool> Boundary{true};     // Boundary[k]: a cluster starts or ends at byte k
        std::int64_t Width = -1;              // of the whole line up to End, when known
        int End = -1;
    };

    // Lines kept at most; past that the oldest measurements are simply dropped.
    static constexpr std::size_t MaxLines = 64;
    // Clusters whose widths are remembered at most; past that they are measured again.
    static constexpr std::size_t MaxClusters = 4096;

    int Advance(char C, char Mask) const { return FAdvances[static_cast<unsigned char>(Mask != '\0' ? Mask : C)]; }
    // The end of the cluster that starts at Pos, with its width.
    int Cluster(const std::string& Text, int Pos, char Mask, std::int64_t& Width);
    int ClusterWidth(std::string_view Cluster, char Mask);
    // The line's measurements, for the mask in use; a different mask forgets all lines.
    TLine& LineAt(int Start, char Mask);
    // Extends the line's prefixes by one cluster.
    void ExtendOne(TLine& Line, const std::string& Text, int Start, char Mask);
    // Extends the line's prefixes to Pos, or to the end of the cluster Pos falls in.
    void Extend(TLine& Line, const std::string& Text, int Start, int Pos, char Mask);

    TAdvances FAdvances{};
    TMeasure FMeasure;
    bool FHaveAdvances = false;
    char FMask = '\0';
    std::unordered_map<int, TLine> FLines;
    std::unordered_map<std::string, int> FClusters;
};

}  // namespace vantrel::ctl
