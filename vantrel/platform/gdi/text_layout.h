#pragma once
// DrawText's formatting rules as a pure function: lines, breaks, alignment, tabs, mnemonic
// prefixes and ellipses, over a callback that measures characters. Nothing here draws.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <vantrel/platform/win/types.h>

namespace vantrel::gdi {

// DrawText / DrawTextEx format flags.
constexpr win::UINT DT_TOP = 0x00000000;
constexpr win::UINT DT_LEFT = 0x00000000;
constexpr win::UINT DT_CENTER = 0x00000001;
constexpr win::UINT DT_RIGHT = 0x00000002;
constexpr win::UINT DT_VCENTER = 0x00000004;
constexpr win::UINT DT_BOTTOM = 0x00000008;
constexpr win::UINT DT_WORDBREAK = 0x00000010;
constexpr win::UINT DT_SINGLELINE = 0x00000020;
constexpr win::UINT DT_EXPANDTABS = 0x00000040;
constexpr win::UINT DT_TABSTOP = 0x00000080;
constexpr win::UINT DT_NOCLIP = 0x00000100;
constexpr win::UINT DT_EXTERNALLEADING = 0x00000200;
constexpr win::UINT DT_CALCRECT = 0x00000400;
constexpr win::UINT DT_NOPREFIX = 0x00000800;
constexpr win::UINT DT_INTERNAL = 0x00001000;
constexpr win::UINT DT_EDITCONTROL = 0x00002000;
constexpr win::UINT DT_PATH_ELLIPSIS = 0x00004000;
constexpr win::UINT DT_END_ELLIPSIS = 0x00008000;
constexpr win::UINT DT_MODIFYSTRING = 0x00010000;
constexpr win::UINT DT_RTLREADING = 0x00020000;
constexpr win::UINT DT_WORD_ELLIPSIS = 0x00040000;
constexpr win::UINT DT_NOFULLWIDTHCHARBREAK = 0x00080000;
constexpr win::UINT DT_HIDEPREFIX = 0x00100000;
constexpr win::UINT DT_PREFIXONLY = 0x00200000;

// What the layout needs to know of the font. Widths are additive: a string is as wide as the
// sum of its units. A unit's width is never negative, so a longer prefix of a line is never
// narrower than a shorter one; the fitting of ellipses relies on it.
//
// With UnitWidths the layout measures each paragraph (prefixes resolved) as a whole and cuts,
// breaks and fits it only between units: the callback gives, for each byte, the width of the
// unit starting there, or -1 for a byte inside a unit. Without it, and for a paragraph of ASCII
// (whose bytes are units of their own), every byte is a unit of CharWidth. The ellipsis dots
// measure CharWidth('.').
struct TTextLayoutFont {
    int Height = 0;           // tmHeight
    int ExternalLeading = 0;  // added to each line with DT_EXTERNALLEADING
    int AveCharWidth = 0;     // tab stops are counted in these
    std::function<int(unsigned char)> CharWidth;
    std::function<void(std::string_view, std::vector<int>&)> UnitWidths;
};

struct TTextLayoutOptions {
    int TabLength = 0;  // tab stop spacing in average character widths; 0 = 8
    int LeftMargin = 0;
    int RightMargin = 0;
};

// A piece of a line drawn at one position (lines split at expanded tabs).
struct TTextRun {
    int X = 0;
    std::string Text;
};

// The span under a mnemonic character, in reading order; Segment and Offset say where the
// character is (its segment of the line, and its byte in that segment's text), so that a drawing
// that reorders the segment can find where the character went.
struct TTextUnderline {
    int X = 0;
    int Width = 0;
    std::size_t Segment = 0;
    std::size_t Offset = 0;
};

struct TTextLine {
    int X = 0;  // left of the line's first run
    int Y = 0;  // top of the line's cell
    int Width = 0;
    std::string Text;  // the characters shown, prefixes resolved, tabs kept
    std::vector<TTextRun> Runs;
    // The runs DT_PREFIXONLY keeps from being drawn; empty otherwise.
    std::vector<TTextRun> Hidden;
    std::vector<TTextUnderline> Underlines;

    // The pieces of the line between expanded tabs, drawn or not: what TTextUnderline::Segment
    // counts in.
    const std::vector<TTextRun>& Segments() const { return Runs.empty() ? Hidden : Runs; }
};

struct TTextLayout {
    std::vector<TTextLine> Lines;
    int LineHeight = 0;
    // DrawText's answer: the height of the text, or with DT_VCENTER / DT_BOTTOM the offset from
    // the rectangle's top to the bottom of the text.
    int Result = 0;
    // With DT_CALCRECT: the rectangle the text needs (left and top unchanged).
    win::TRect CalcRect;
    // Source characters consumed (DRAWTEXTPARAMS::uiLengthDrawn).
    int LengthDrawn = 0;
    // The single line's text as shown, when an ellipsis shortened it (DT_MODIFYSTRING).
    bool Ellipsised = false;
    std::string ShownText;
};

TTextLayout LayoutText(std::string_view text, const win::TRect& rect, win::UINT format, const TTextLayoutFont& font,
                       const TTextLayoutOptions& options = {});

}  // namespace vantrel::gdi
