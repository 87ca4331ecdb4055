// DrawText's layout.
//   - TLayouter: measuring (advances, tab stops, fitting prefixes), mnemonic prefixes
//   - word breaking
//   - ellipses: end, path and middle
//   - placing a line: alignment, runs between tabs, underlines
//   - Run: paragraphs, ellipses, vertical placement and the results

#include <vantrel/platform/gdi/text_layout.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include <vantrel/platform/win/coord_range.h>

namespace vantrel::gdi {

namespace {

// One shown byte: the byte, whether it carries the mnemonic underline, where it came from in the
// source text, and its measure: the width of the unit it starts, or Inside for a byte within a
// unit (which is never cut from the byte before it). A blank that a mark follows is part of the
// mark's unit and no place to break.
struct TCh {
    char C = 0;
    bool Underline = false;
    int Source = 0;
    int W = 0;
    bool Inside = false;
    bool Blank = false;
};
using TChars = std::vector<TCh>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsBlank(const TCh& ch) { return ch.Blank; }

class TLayouter {
public:
    // The rectangle, margins, widths and heights are all kept in the coordinate range, so the
    // sums of a few of them below fit in 32 bits whatever the font or the caller asks for.
    TLayouter(const win::TRect& rect, win::UINT format, const TTextLayoutFont& font, const TTextLayoutOptions& options)
        : FRect(win::ClampRect(rect)), FFormat(format), FFont(font), FOptions(options)
    {
        FOptions.LeftMargin = win::ClampCoord(options.LeftMargin);
        FOptions.RightMargin = win::ClampCoord(options.RightMargin);
        const std::int64_t tabChars = options.TabLength > 0 ? options.TabLength : 8;
        FTabWidth = std::max(1, win::CoordMul(tabChars, std::max(1, font.AveCharWidth)));
        FAvail = win::ClampCoord(std::int64_t{FRect.Width()} - FOptions.LeftMargin - FOptions.RightMargin);
        FLineHeight = win::CoordAdd(font.Height, (format & DT_EXTERNALLEADING) ? font.ExternalLeading : 0);
    }

    TTextLayout Run(std::string_view text);

private:
    bool ExpandTabs() const { return (FFormat & DT_EXPANDTABS) != 0; }
    int CharWidth(char c) const
    {
        return FFont.CharWidth ? win::ClampCoord(FFont.CharWidth(static_cast<unsigned char>(c))) : 0;
    }
    bool IsTabStop(char c) const { return c == '\t' && ExpandTabs(); }
    // The pen position after the character, with tabs jumping to the next stop from the line start.
    // Positions are 64-bit: a long enough text is wider than an int. Advances are never negative,
    // so the pen only moves right and a prefix is never wider than a longer one.
    std::int64_t Advance(std::int64_t x, const TCh& ch) const
    {
        if (IsTabStop(ch.C)) return (x / FTabWidth + 1) * FTabWidth;
        return x + ch.W;
    }
    // Fills in the widths of the shown bytes, measured together so that shaping sees them in
    // context.
    void Measure(TChars& chars) const;
    TCh Dot(int source) const { return {'.', false, source, CharWidth('.'), false, false}; }
    std::int64_t Width(const TChars& chars, std::size_t begin, std::size_t end) const
    {
        std::int64_t x = 0;
        for (std::size_t i = begin; i < end; ++i) x = Advance(x, chars[i]);
        return x;
    }
    std::int64_t Width(const TChars& chars) const { return Width(chars, 0, chars.size()); }
    // Whether chars is wider than `limit`, measuring no further than it takes to tell.
    bool WiderThan(const TChars& chars, std::int64_t limit) const;
    // The longest prefix of chars[0, end) no wider than `limit`: its length, or -1 when not even
    // the empty prefix fits (a negative limit).
    std::ptrdiff_t FittingPrefix(const TChars& chars, std::size_t end, std::int64_t limit) const;

    TChars Prefixes(std::string_view text, int begin, int end, std::int64_t widthLimit, bool& wider) const;
    void Wrap(const TChars& para, std::vector<TChars>& lines) const;
    bool Ellipsise(TChars& line, bool last, bool fits) const;
    TChars EndEllipsis(const TChars& line) const;
    TChars PathEllipsis(const TChars& line) const;
    TTextLine Place(const TChars& chars, std::int64_t y) const;

    win::TRect FRect;
    win::UINT FFormat;
    const TTextLayoutFont& FFont;
    TTextLayoutOptions FOptions;
    int FTabWidth = 1;
    std::int64_t FAvail = 0;
    int FLineHeight = 0;
};

bool TLayouter::WiderThan(const TChars& chars, std::int64_t limit) const
{
    std::int64_t x = 0;
    for (const TCh& ch : chars)
        if ((x = Advance(x, ch)) > limit) return true;
    return x > limit;
}

std::ptrdiff_t TLayouter::FittingPrefix(const TChars& chars, std::size_t end, std::int64_t limit) const
{
    if (limit < 0) return -1;
    std::int64_t x = 0;
    std::size_t keep = 0;
    while (keep < end && (x = Advance(x, chars[keep])) <= limit) ++keep;
    return static_cast<std::ptrdiff_t>(keep);
}

void TLayouter::Measure(TChars& chars) const
{
    const bool ascii =
        std::all_of(chars.begin(), chars.end(), [](const TCh& ch) { return static_cast<unsigned char>(ch.C) < 0x80; });
    if (!FFont.UnitWidths || ascii) {
        for (TCh& ch : chars) {
            ch.W = CharWidth(ch.C);
            ch.Blank = IsBlank(ch.C);
        }
        return;
    }
    std::string shown;
    shown.reserve(chars.size());
    for (const TCh& ch : chars) shown.push_back(ch.C);
    std::vector<int> widths;
    FFont.UnitWidths(shown, widths);
    widths.resize(chars.size(), 0);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        chars[i].Inside = i > 0 && widths[i] < 0;
        chars[i].W = chars[i].Inside ? 0 : win::ClampCoord(widths[i]);
    }
    for (std::size_t i = 0; i < chars.size(); ++i)
        chars[i].Blank = IsBlank(chars[i].C) && !(i + 1 < chars.size() && chars[i + 1].Inside);
}

// Resolves '&' mnemonics in text[begin, end): "&&" shows one '&', "&x" shows an underlined x,
// a lone '&' at the end shows nothing. A line that will be cut to fit needs no characters far
// past the width limit (pass a negative limit for all of them): the rest could never be seen,
// and a long text is not copied in full. The characters are read in growing batches, each
// measuring the whole so far, until they pass the limit. `wider` tells whether it was passed.
TChars TLayouter::Prefixes(std::string_view text, int begin, int end, std::int64_t widthLimit, bool& wider) const
{
    wider = false;
    TChars out;
    const bool limited = widthLimit >= 0;
    out.reserve(static_cast<std::size_t>(limited ? std::min(end - begin, 256) : end - begin));
    const bool prefixes = (FFormat & DT_NOPREFIX) == 0;
    // ASCII is measured byte by byte as it is read; once another byte comes, the characters are
    // measured together in batches.
    bool ascii = true;
    std::int64_t x = 0;
    std::size_t batch = 256;
    for (int i = begin; i < end; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (prefixes && c == '&') {
            if (i + 1 >= end) break;
            ++i;
            const char next = text[static_cast<std::size_t>(i)];
            out.push_back({next, next != '&', i});
        } else {
            out.push_back({c, false, i});
        }
        TCh& added = out.back();
        if (ascii && static_cast<unsigned char>(added.C) < 0x80) {
            added.W = CharWidth(added.C);
            added.Blank = IsBlank(added.C);
            if (limited && (x = Advance(x, added)) > widthLimit) {
                wider = true;
                return out;
            }
            continue;
        }
        ascii = false;
        if (limited && out.size() >= batch) {
            Measure(out);
            if (WiderThan(out, widthLimit)) {
                wider = true;
                return out;
            }
            batch *= 2;
        }
    }
    if (!ascii) {
        Measure(out);
        if (limited) wider = WiderThan(out, widthLimit);
    }
    return out;
}

// Greedy breaking at blanks; the blanks at a break belong to neither line. A word wider than
// the rectangle stands alone on its line, or with DT_EDITCONTROL is broken between characters.
// The line's width grows word by word, so each character is measured at most twice.
void TLayouter::Wrap(const TChars& para, std::vector<TChars>& lines) const
{
    const std::size_t n = para.size();
    std::size_t start = 0;
    bool first = true;
    while (first || start < n) {
        first = false;
        std::size_t fitEnd = start;  // end of the last word that fits
        bool haveWord = false;
        std::size_t i = start;
        std::int64_t xi = 0;  // width of para[start, i)
        std::size_t lineEnd = n;
        std::size_t next = n;
        while (true) {
            std::size_t j = i;
            std::int64_t xj = xi;
            while (j < n && IsBlank(para[j])) xj = Advance(xj, para[j++]);
            std::size_t k = j;
            std::int64_t xk = xj;
            // Past the rectangle's width the exact figure no longer matters, only where the word ends.
            while (k < n && !IsBlank(para[k])) {
                if (xk <= FAvail) xk = Advance(xk, para[k]);
                ++k;
            }
            if (k == j) {
                // Only blanks remain: keep them if they fit, else they are the break.
                lineEnd = (!haveWord || xj <= FAvail) ? n : fitEnd;
                next = n;
                break;
            }
            if (xk <= FAvail) {
                fitEnd = k;
                haveWord = true;
                i = k;
                xi = xk;
                continue;
            }
            if (haveWord) {
                lineEnd = fitEnd;
                next = fitEnd;
                break;
            }
            if ((FFormat & DT_EDITCONTROL) != 0) {
                // Break inside the word, keeping at least one unit on the line and never
                // breaking inside one (the bytes inside a unit add no width).
                std::size_t m = j + 1;
                std::int64_t xm = Advance(xj, para[j]);
                while (m < k && para[m].Inside) ++m;
                while (m < k) {
                    const std::int64_t after = Advance(xm, para[m]);
                    if (after > FAvail) break;
                    xm = after;
                    ++m;
                }
                lineEnd = m;
                next = m;
            } else {
                lineEnd = k;
                next = k;
            }
            break;
        }
        lines.emplace_back(para.begin() + static_cast<std::ptrdiff_t>(start),
                           para.begin() + static_cast<std::ptrdiff_t>(lineEnd));
        start = next;
        while (start < n && IsBlank(para[start])) ++start;
    }
}

// Drops characters from the end until the rest and "..." fit; when not even "..." fits, as many
// of its dots as fit are shown.
TChars TLayouter::EndEllipsis(const TChars& line) const
{
    const int dot = CharWidth('.');
    const std::size_t keep =
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, FittingPrefix(line, line.size(), FAvail - 3 * dot)));
    TChars out(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(keep));
    int dots = 3;
    if (keep == 0)
        while (dots > 0 && dots * dot > FAvail) --dots;
    const int source = line.empty() ? 0 : line[std::min(keep, line.size() - 1)].Source;
    for (int d = 0; d < dots; ++d) out.push_back(Dot(source));
    return out;
}

// Keeps the text after the last backslash and removes characters before it; without a
// backslash the middle of the text goes. Both search for the most that can be kept: the width of
// the kept head and tail only grows with their length, so the search walks up from nothing and
// stops at the first length that no longer fits.
TChars TLayouter::PathEllipsis(const TChars& line) const
{
    const int dot = CharWidth('.');
    auto dots = [&](TChars& out, int source) {
        for (int d = 0; d < 3; ++d) out.push_back(Dot(source));
    };
    std::size_t slash = line.size();
    for (std::size_t i = line.size(); i > 0; --i)
        if (line[i - 1].C == '\\') {
            slash = i - 1;
            break;
        }
    if (slash < line.size()) {
        const TChars tail(line.begin() + static_cast<std::ptrdiff_t>(slash), line.end());
        const std::ptrdiff_t keep = FittingPrefix(line, slash, FAvail - 3 * dot - Width(tail));
        if (keep < 0) return EndEllipsis(line);
        TChars out(line.begin(), line.begin() + keep);
        dots(out, line[static_cast<std::size_t>(keep)].Source);
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    }

    // Removing all but k units keeps the first (k + 1) / 2 and the last k / 2. The tail is
    // measured on its own, from the left edge: prepending a character to it either widens the run
    // before its first tab stop or, for a tab, starts a new run whose stop lies on a multiple of the
    // tab width, beyond which the rest of the tail measures as it did alone. At least one unit
    // always goes.
    const std::size_t n = line.size();
    std::int64_t headWidth = 0;
    std::size_t head = 0;        // bytes kept at the start
    std::size_t tail = 0;        // bytes kept at the end
    std::int64_t beforeTab = 0;  // tail characters before its first tab stop
    std::int64_t fromTab = 0;    // the width of the tail from its first tab stop on
    bool tailHasTab = false;
    auto tailWidth = [&] { return tailHasTab ? (beforeTab / FTabWidth + 1) * FTabWidth + fromTab : beforeTab; };
    bool found = false;
    std::size_t bestHead = 0;
    std::size_t bestTail = 0;
    for (std::size_t k = 0;; ++k) {
        if (k % 2 == 1) {
            std::size_t next = head + 1;
            while (next < n && line[next].Inside) ++next;
            if (next + tail >= n) break;
            for (; head < next; ++head) headWidth = Advance(headWidth, line[head]);
        } else if (k > 0) {
            std::size_t start = n - 1 - tail;
            while (start > head && line[start].Inside) --start;
            if (start <= head) break;
            const TCh& ch = line[start];
            if (IsTabStop(ch.C)) {
                fromTab = tailWidth();
                beforeTab = 0;
                tailHasTab = true;
            } else {
                beforeTab += ch.W;
            }
            tail = n - start;
        }
        if (headWidth + 3 * dot + tailWidth() > FAvail) break;
        found = true;
        bestHead = head;
        bestTail = tail;
    }
    if (!found) return EndEllipsis(line);
    TChars out(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(bestHead));
    dots(out, line[bestHead].Source);
    out.insert(out.end(), line.end() - static_cast<std::ptrdiff_t>(bestTail), line.end());
    return out;
}

// DT_END_ELLIPSIS shortens only the line holding the end of the text; words cut elsewhere are
// just clipped. DT_WORD_ELLIPSIS and DT_PATH_ELLIPSIS shorten every line that is too wide.
// `fits` says the line is already known to fit.
bool TLayouter::Ellipsise(TChars& line, bool last, bool fits) const
{
    const win::UINT any = (FFormat & (DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) | (last ? (FFormat & DT_END_ELLIPSIS) : 0);
    if (any == 0 || fits) return false;
    if (line.empty() || !WiderThan(line, FAvail)) return false;
    line = (FFormat & DT_PATH_ELLIPSIS) ? PathEllipsis(line) : EndEllipsis(line);
    return true;
}

TTextLine TLayouter::Place(const TChars& chars, std::int64_t y) const
{
    TTextLine line;
    line.Y = win::ClampCoord(y);
    const std::int64_t width = Width(chars);
    line.Width = win::ClampCoord(width);
    const std::int64_t left = std::int64_t{FRect.Left} + FOptions.LeftMargin;
    std::int64_t lineX = left;
    if (FFormat & DT_CENTER)
        lineX = left + (FAvail - width) / 2;
    else if (FFormat & DT_RIGHT)
        lineX = std::int64_t{FRect.Right} - FOptions.RightMargin - width;
    line.X = win::ClampCoord(lineX);

    const bool showText = (FFormat & DT_PREFIXONLY) == 0;
    const bool showUnderlines = (FFormat & DT_HIDEPREFIX) == 0;
    line.Text.reserve(chars.size());
    std::int64_t x = 0;
    bool runOpen = false;
    for (const TCh& ch : chars) {
        line.Text.push_back(ch.C);
        const std::int64_t after = Advance(x, ch);
        if (IsTabStop(ch.C)) {
            runOpen = false;
        } else {
            if (!runOpen) line.Runs.push_back({win::ClampCoord(lineX + x), {}});
            TTextRun& segment = line.Runs.back();
            if (ch.Underline && showUnderlines)
                line.Underlines.push_back({win::ClampCoord(lineX + x), win::ClampCoord(after - x), line.Runs.size() - 1,
                                           segment.Text.size()});
            segment.Text.push_back(ch.C);
            runOpen = true;
        }
        x = after;
    }
    if (!showText) {
        line.Hidden = std::move(line.Runs);
        line.Runs.clear();
    }
    return line;
}

TTextLayout TLayouter::Run(std::string_view text)
{
    TTextLayout out;
    out.LineHeight = FLineHeight;
    const bool single = (FFormat & DT_SINGLELINE) != 0;
    const int n = static_cast<int>(std::min<std::size_t>(text.size(), std::numeric_limits<int>::max()));
    text = text.substr(0, static_cast<std::size_t>(n));
    const bool wrap = (FFormat & DT_WORDBREAK) && !single;
    // A line that an end or word ellipsis will cut is read only as far as it can be seen.
    const bool cutEvery = (FFormat & DT_WORD_ELLIPSIS) && !(FFormat & DT_PATH_ELLIPSIS) && !wrap;
    const bool cutLast = (FFormat & DT_END_ELLIPSIS) && !(FFormat & DT_PATH_ELLIPSIS) && !wrap;

    // Paragraphs: CR, LF and CR LF end one, unless the text is a single line. The next CR and LF
    // are found by memchr and remembered, so finding every break reads the text once.
    std::size_t nextCr = single ? std::string_view::npos : text.find('\r');
    std::size_t nextLf = single ? std::string_view::npos : text.find('\n');
    auto breakFrom = [&](int from) {
        const auto at = static_cast<std::size_t>(from);
        if (nextCr != std::string_view::npos && nextCr < at) nextCr = text.find('\r', at);
        if (nextLf != std::string_view::npos && nextLf < at) nextLf = text.find('\n', at);
        return static_cast<int>(std::min({nextCr, nextLf, text.size()}));
    };
    // Each line with the end of its source text and whether it fits: measured whole while read,
    // and no wider than the rectangle. Kept together so that a single line costs one vector.
    struct TLaidLine {
        TChars Chars;
        int SourceEnd = 0;
        bool Fits = false;
    };
    std::vector<TLaidLine> lines;
    std::vector<TChars> wrapped;
    int begin = 0;
    while (true) {
        const int end = breakFrom(begin);
        int next = end;
        if (next < n) {
            if (text[static_cast<std::size_t>(next)] == '\r' && next + 1 < n &&
                text[static_cast<std::size_t>(next) + 1] == '\n')
                next += 2;
            else
                ++next;
        }
        const bool last = end >= n || next >= n;
        const bool cut = cutEvery || (cutLast && last);
        bool wider = false;
        TChars para = Prefixes(text, begin, end, cut ? std::max<std::int64_t>(FAvail, 0) : -1, wider);
        const bool fits = cut && !wider && FAvail >= 0;
        if (wrap) {
            wrapped.clear();
            Wrap(para, wrapped);
            for (std::size_t i = 0; i < wrapped.size(); ++i) {
                const int sourceEnd =
                    i + 1 < wrapped.size() && !wrapped[i].empty() ? wrapped[i].back().Source + 1 : next;
                lines.push_back({std::move(wrapped[i]), sourceEnd, fits});
            }
        } else {
            lines.push_back({std::move(para), next, fits});
        }
        if (last) break;
        begin = next;
    }

    for (std::size_t i = 0; i < lines.size(); ++i)
        if (Ellipsise(lines[i].Chars, i + 1 == lines.size(), lines[i].Fits)) out.Ellipsised = true;

    const bool calc = (FFormat & DT_CALCRECT) != 0;
    std::size_t shown = lines.size();
    if ((FFormat & DT_EDITCONTROL) && !calc) {
        // An edit control shows no partly visible last line, but always its first.
        const int room = FRect.Height() / std::max(1, FLineHeight);
        shown = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(room, 1)), 1, lines.size());
    }

    std::int64_t top = FRect.Top;
    if (single) {
        if (FFormat & DT_VCENTER)
            top = FRect.Top + (std::int64_t{FRect.Height()} - FLineHeight) / 2;
        else if (FFormat & DT_BOTTOM)
            top = std::int64_t{FRect.Bottom} - FLineHeight;
    }

    int widest = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        TTextLine line = Place(lines[i].Chars, top + static_cast<std::int64_t>(i) * FLineHeight);
        widest = std::max(widest, line.Width);
        out.Lines.push_back(std::move(line));
    }
    const std::int64_t height = static_cast<std::int64_t>(shown) * FLineHeight;
    out.Result = win::ClampCoord(top - FRect.Top + height);
    out.CalcRect = {FRect.Left, FRect.Top,
                    win::ClampCoord(std::int64_t{FRect.Left} + FOptions.LeftMargin + widest + FOptions.RightMargin),
                    win::ClampCoord(FRect.Top + height)};
    out.LengthDrawn = shown == lines.size() ? n : lines[shown - 1].SourceEnd;
    if (out.Ellipsised && out.Lines.size() == 1) out.ShownText = out.Lines.front().Text;
    return out;
}

}  // namespace

TTextLayout LayoutText(std::string_view text, const win::TRect& rect, win::UINT format, const TTextLayoutFont& font,
                       const TTextLayoutOptions& options)
{
    TLayouter layouter(rect, format, font, options);
    return layouter.Run(text);
}

}  // namespace vantrel::gdi
