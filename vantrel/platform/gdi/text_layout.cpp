#include <vantrel/platform/gdi/text_layout.h>

#include <algorithm>
#include <cstdint>

#include <vantrel/platform/win/coord_range.h>

namespace vantrel::gdi {

namespace {

// One shown character: its byte, whether it carries the mnemonic underline, and where it came
// from in the source text.
struct TCh {
    char C = 0;
    bool Underline = false;
    int Source = 0;
};
using TChars = std::vector<TCh>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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
    // The pen position after the character, with tabs jumping to the next stop from the line start.
    int Advance(int x, char c) const
    {
        if (c == '\t' && ExpandTabs()) return win::CoordMul(x / FTabWidth + 1, FTabWidth);
        return win::CoordAdd(x, CharWidth(c));
    }
    int Width(const TChars& chars, std::size_t begin, std::size_t end) const
    {
        int x = 0;
        for (std::size_t i = begin; i < end; ++i) x = Advance(x, chars[i].C);
        return x;
    }
    int Width(const TChars& chars) const { return Width(chars, 0, chars.size()); }

    TChars Prefixes(std::string_view text, int begin, int end) const;
    void Wrap(const TChars& para, std::vector<TChars>& lines) const;
    bool Ellipsise(TChars& line, bool last) const;
    TChars EndEllipsis(const TChars& line) const;
    TChars PathEllipsis(const TChars& line) const;
    TTextLine Place(const TChars& chars, int y) const;

    win::TRect FRect;
    win::UINT FFormat;
    const TTextLayoutFont& FFont;
    TTextLayoutOptions FOptions;
    int FTabWidth = 1;
    int FAvail = 0;
    int FLineHeight = 0;
};

// Resolves '&' mnemonics in text[begin, end): "&&" shows one '&', "&x" shows an underlined x,
// a lone '&' at the end shows nothing.
TChars TLayouter::Prefixes(std::string_view text, int begin, int end) const
{
    TChars out;
    out.reserve(static_cast<std::size_t>(end - begin));
    const bool prefixes = (FFormat & DT_NOPREFIX) == 0;
    for (int i = begin; i < end; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (prefixes && c == '&') {
            if (i + 1 >= end) break;
            ++i;
            const char next = text[static_cast<std::size_t>(i)];
            out.push_back({next, next != '&', i});
            continue;
        }
        out.push_back({c, false, i});
    }
    return out;
}

// Greedy breaking at blanks; the blanks at a break belong to neither line. A word wider than
// the rectangle stands alone on its line, or with DT_EDITCONTROL is broken between characters.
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
        std::size_t lineEnd = n;
        std::size_t next = n;
        while (true) {
            std::size_t j = i;
            while (j < n && IsBlank(para[j].C)) ++j;
            std::size_t k = j;
            while (k < n && !IsBlank(para[k].C)) ++k;
            if (k == j) {
                // Only blanks remain: keep them if they fit, else they are the break.
                lineEnd = (!haveWord || Width(para, start, n) <= FAvail) ? n : fitEnd;
                next = n;
                break;
            }
            if (Width(para, start, k) <= FAvail) {
                fitEnd = k;
                haveWord = true;
                i = k;
                continue;
            }
            if (haveWord) {
                lineEnd = fitEnd;
                next = fitEnd;
                break;
            }
            if ((FFormat & DT_EDITCONTROL) != 0) {
                // Break inside the word, keeping at least one character on the line.
                std::size_t m = j + 1;
                while (m < k && Width(para, start, m + 1) <= FAvail) ++m;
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
        while (start < n && IsBlank(para[start].C)) ++start;
    }
}

// Drops characters from the end until the rest and "..." fit; when not even "..." fits, as many
// of its dots as fit are shown.
TChars TLayouter::EndEllipsis(const TChars& line) const
{
    const int dot = CharWidth('.');
    std::size_t keep = line.size();
    while (keep > 0 && Width(line, 0, keep) + 3 * dot > FAvail) --keep;
    TChars out(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(keep));
    int dots = 3;
    if (keep == 0)
        while (dots > 0 && dots * dot > FAvail) --dots;
    const int source = line.empty() ? 0 : line[std::min(keep, line.size() - 1)].Source;
    for (int d = 0; d < dots; ++d) out.push_back({'.', false, source});
    return out;
}

// Keeps the text after the last backslash and removes characters before it; without a
// backslash the middle of the text goes.
TChars TLayouter::PathEllipsis(const TChars& line) const
{
    const int dot = CharWidth('.');
    auto dots = [&](TChars& out, int source) {
        for (int d = 0; d < 3; ++d) out.push_back({'.', false, source});
    };
    std::size_t slash = line.size();
    for (std::size_t i = line.size(); i > 0; --i)
        if (line[i - 1].C == '\\') {
            slash = i - 1;
            break;
        }
    if (slash < line.size()) {
        const TChars tail(line.begin() + static_cast<std::ptrdiff_t>(slash), line.end());
        const int tailWidth = Width(tail);
        for (std::size_t keep = slash;; --keep) {
            TChars out(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(keep));
            if (Width(out) + 3 * dot + tailWidth <= FAvail) {
                dots(out, line[keep].Source);
                out.insert(out.end(), tail.begin(), tail.end());
                return out;
            }
            if (keep == 0) break;
        }
        return EndEllipsis(line);
    }
    const std::size_t n = line.size();
    for (std::size_t k = n; k-- > 0;) {
        const std::size_t head = (k + 1) / 2;
        const std::size_t tail = k / 2;
        TChars out(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(head));
        TChars rest(line.end() - static_cast<std::ptrdiff_t>(tail), line.end());
        if (Width(out) + 3 * dot + Width(rest) <= FAvail) {
            dots(out, line[head].Source);
            out.insert(out.end(), rest.begin(), rest.end());
            return out;
        }
    }
    return EndEllipsis(line);
}

// DT_END_ELLIPSIS shortens only the line holding the end of the text; words cut elsewhere are
// just clipped. DT_WORD_ELLIPSIS and DT_PATH_ELLIPSIS shorten every line that is too wide.
bool TLayouter::Ellipsise(TChars& line, bool last) const
{
    const win::UINT any = (FFormat & (DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) | (last ? (FFormat & DT_END_ELLIPSIS) : 0);
    if (any == 0) return false;
    if (line.empty() || Width(line) <= FAvail) return false;
    line = (FFormat & DT_PATH_ELLIPSIS) ? PathEllipsis(line) : EndEllipsis(line);
    return true;
}

TTextLine TLayouter::Place(const TChars& chars, int y) const
{
    TTextLine line;
    line.Y = y;
    line.Width = Width(chars);
    const int left = FRect.Left + FOptions.LeftMargin;
    if (FFormat & DT_CENTER)
        line.X = left + (FAvail - line.Width) / 2;
    else if (FFormat & DT_RIGHT)
        line.X = FRect.Right - FOptions.RightMargin - line.Width;
    else
        line.X = left;

    const bool showText = (FFormat & DT_PREFIXONLY) == 0;
    const bool showUnderlines = (FFormat & DT_HIDEPREFIX) == 0;
    int x = 0;
    bool runOpen = false;
    for (const TCh& ch : chars) {
        line.Text.push_back(ch.C);
        const int after = Advance(x, ch.C);
        if (ch.C == '\t' && ExpandTabs()) {
            runOpen = false;
        } else {
            if (showText) {
                if (!runOpen) line.Runs.push_back({line.X + x, {}});
                line.Runs.back().Text.push_back(ch.C);
                runOpen = true;
            }
            if (ch.Underline && showUnderlines) line.Underlines.push_back({line.X + x, after - x});
        }
        x = after;
    }
    return line;
}

TTextLayout TLayouter::Run(std::string_view text)
{
    TTextLayout out;
    out.LineHeight = FLineHeight;
    const bool single = (FFormat & DT_SINGLELINE) != 0;
    const int n = static_cast<int>(text.size());

    // Paragraphs: CR, LF and CR LF end one, unless the text is a single line.
    std::vector<TChars> lines;
    std::vector<int> lineSourceEnds;
    int begin = 0;
    while (true) {
        int end = begin;
        if (!single)
            while (end < n && text[static_cast<std::size_t>(end)] != '\r' &&
                   text[static_cast<std::size_t>(end)] != '\n')
                ++end;
        else
            end = n;
        const TChars para = Prefixes(text, begin, end);
        const std::size_t before = lines.size();
        if ((FFormat & DT_WORDBREAK) && !single)
            Wrap(para, lines);
        else
            lines.push_back(para);
        int next = end;
        if (next < n) {
            if (text[static_cast<std::size_t>(next)] == '\r' && next + 1 < n &&
                text[static_cast<std::size_t>(next) + 1] == '\n')
                next += 2;
            else
                ++next;
        }
        for (std::size_t i = before; i < lines.size(); ++i)
            lineSourceEnds.push_back(i + 1 < lines.size() && !lines[i].empty() ? lines[i].back().Source + 1 : next);
        if (end >= n) break;
        begin = next;
        if (begin >= n) break;  // a break at the very end starts no further line
    }

    for (std::size_t i = 0; i < lines.size(); ++i)
        if (Ellipsise(lines[i], i + 1 == lines.size())) out.Ellipsised = true;

    const bool calc = (FFormat & DT_CALCRECT) != 0;
    std::size_t shown = lines.size();
    if ((FFormat & DT_EDITCONTROL) && !calc) {
        // An edit control shows no partly visible last line, but always its first.
        const int room = FRect.Height() / std::max(1, FLineHeight);
        shown = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(room, 1)), 1, lines.size());
    }

    int top = FRect.Top;
    if (single) {
        if (FFormat & DT_VCENTER)
            top = FRect.Top + (FRect.Height() - FLineHeight) / 2;
        else if (FFormat & DT_BOTTOM)
            top = FRect.Bottom - FLineHeight;
    }

    int widest = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        TTextLine line = Place(lines[i], win::CoordAdd(top, win::CoordMul(static_cast<std::int64_t>(i), FLineHeight)));
        widest = std::max(widest, line.Width);
        out.Lines.push_back(std::move(line));
    }
    const int height = win::CoordMul(static_cast<std::int64_t>(shown), FLineHeight);
    out.Result = (top - FRect.Top) + height;
    out.CalcRect = {FRect.Left, FRect.Top, FRect.Left + FOptions.LeftMargin + widest + FOptions.RightMargin,
                    FRect.Top + height};
    out.LengthDrawn = shown == lines.size() ? n : lineSourceEnds[shown - 1];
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
