#pragma once
// The edit control's measuring: the advance of every character in the control's font, read
// once per font, and for each line measured lately the widths of its prefixes, extended only as
// far as a question needs and kept across edits. Typing at the caret re-measures only what the
// edit changed, and a line the edit did not touch is not measured again.
//
// Widths add up character by character (the drawing layer places each glyph at the sum of the
// advances before it), so a prefix width is the sum of the prefix's advances. Mask, when it is
// not '\0', is the character every character shows as (a password).

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vantrel::ctl {

class TEditWidths {
public:
    using TAdvances = std::array<int, 256>;

    bool HasAdvances() const { return FHaveAdvances; }
    // A new font: the advances, and nothing measured with the old ones stays.
    void SetAdvances(const TAdvances& Advances);
    // The font changed: everything goes, the advances too.
    void Reset();
    // The whole text or the mask changed: the lines go, the advances stay.
    void ForgetLines() { FLines.clear(); }

    // Called before Text's [From, To) becomes With: the lines after the edit move, the line
    // holding it keeps what lies before From, and its width follows when no line break is
    // involved.
    void Replacing(const std::string& Text, int From, int To, const std::string& With, char Mask);

    // The width of Text[Start, Pos), where Start is the first character of a line.
    std::int64_t Prefix(const std::string& Text, int Start, int Pos, char Mask);
    // The width of the line Text[Start, End).
    std::int64_t LineWidth(const std::string& Text, int Start, int End, char Mask);
    // The first position in [Start, End] whose prefix reaches X, or End.
    int PositionReaching(const std::string& Text, int Start, int End, std::int64_t X, char Mask);
    // The boundary nearest to X in the line: a character counts as passed once X is past its
    // middle.
    int NearestBoundary(const std::string& Text, int Start, int End, std::int64_t X, char Mask);

private:
    struct TLine {
        std::vector<std::int64_t> Prefix{0};  // Prefix[k]: width of the line's first k characters
        std::int64_t Width = -1;              // of the whole line up to End, when known
        int End = -1;
    };

    // Lines kept at most; past that the oldest measurements are simply dropped.
    static constexpr std::size_t MaxLines = 64;

    int Advance(char C, char Mask) const { return FAdvances[static_cast<unsigned char>(Mask != '\0' ? Mask : C)]; }
    std::int64_t WidthOf(const std::string& Text, int From, int To, char Mask) const;
    // The line's measurements, for the mask in use; a different mask forgets all lines.
    TLine& LineAt(int Start, char Mask);
    // Extends the line's prefixes to Pos.
    void Extend(TLine& Line, const std::string& Text, int Start, int Pos, char Mask) const;

    TAdvances FAdvances{};
    bool FHaveAdvances = false;
    char FMask = '\0';
    std::unordered_map<int, TLine> FLines;
};

}  // namespace vantrel::ctl
