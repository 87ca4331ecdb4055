#pragma once
// Turning a UTF-8 string into positioned glyphs: the characters are put in reading order by the
// Unicode bidirectional algorithm (FriBidi), split into runs of one level, script and face, and
// each run is shaped by HarfBuzz. Positions are whole pixels: a glyph HarfBuzz leaves at its own
// advance keeps the face's hinted, rounded advance, so text without kerning measures as the sum
// of its characters; a glyph whose advance shaping changed (a mark, a joined Arabic form) takes
// the shaped advance rounded.
//
// Latin, Greek and Cyrillic are shaped without kerning and ligatures, which keeps their width the
// sum of their letters; marks are positioned on their bases in every script.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct hb_font_t;

namespace vantrel::gdi {

// One glyph of a shaped string: which face of the font draws it, its index in that face, and
// where its origin lies relative to the string's left edge and baseline (Y up), and the byte
// at which the characters it draws start.
struct TShapedGlyph {
    std::uint32_t Face = 0;
    std::uint32_t Glyph = 0;
    int X = 0;
    int Y = 0;
    std::uint32_t Cluster = 0;
};

// A shaped string. Its units are the pieces it can be measured and cut in: grapheme clusters,
// joined further where shaping made one glyph of several (a ligature).
struct TShapedRun {
    std::vector<TShapedGlyph> Glyphs;  // left to right as drawn
    int Width = 0;
    // One entry per byte: the width of the unit that starts at the byte, or -1 for a byte inside
    // a unit. Units are in reading order; their widths add up to Width.
    std::vector<int> UnitWidths;
};

// What shaping needs of a font's faces. Face 0 is the font's own face.
class TShapeFaces {
public:
    // The face that draws c (0 when no face has it: its .notdef is drawn).
    virtual std::uint32_t FaceFor(char32_t c) = 0;
    virtual bool HasChar(std::uint32_t face, char32_t c) = 0;
    // The face's HarfBuzz font, ready to shape at the font's size.
    virtual hb_font_t* ShapingFont(std::uint32_t face) = 0;
    // The face's hinted advance of the glyph, in whole pixels.
    virtual int Advance(std::uint32_t face, std::uint32_t glyph) = 0;

protected:
    ~TShapeFaces() = default;
};

// Shapes text with the paragraph direction left to right, or right to left.
TShapedRun ShapeText(std::string_view text, bool rightToLeft, TShapeFaces& faces);

// Whether every byte of text is ASCII, which the engine draws without shaping.
bool IsAscii(std::string_view text);

}  // namespace vantrel::gdi
