// The edit control's geometry: the line table, measuring in the control's font, character
// positions and hit testing, scrolling to keep the caret in view and the caret's place, which
// always stays inside the formatting rectangle.

#include <vantrel/platform/ctl/edit_control.h>

#include <algorithm>
#include <string_view>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/text/graphemes.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::ctl {

using namespace win;

namespace {

// Line breaks count as blanks, so a word ends at its line and moving by words crosses from line to
// line.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// A device context of the control with its font selected, for measuring.
class TMeasureDC {
public:
    TMeasureDC(HWND hwnd, HFONT font) : FDC(hwnd, gdi::TWindowDCGuard::aClient), FFont(FDC.DC(), font) {}
    HDC DC() const { return FDC.DC(); }

private:
    // Declared before FFont because members are destroyed in reverse: the old font is selected
    // back while the device context is still held.
    gdi::TWindowDCGuard FDC;
    gdi::TSelectObjectGuard FFont;
};

// Floor division, for points above the formatting rectangle.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

HFONT TEditControl::Font() const { return FFont ? FFont : static_cast<HFONT>(gdi::GetStockObject(gdi::SYSTEM_FONT)); }

// Leaves at least one line, which the code indexing FLines relies on. "ab\r\ncd" gives {0, 2} and
// {4, 6}; a text that ends in a line break gets an empty last line.
void TEditControl::BuildLines()
{
    FLines.clear();
    const std::string& t = FText.Text();
    if (!Multiline()) {
        FLines.push_back({0, FText.Length()});
        return;
    }
    int start = 0;
    for (int i = 0; i < FText.Length(); ++i) {
        if (t[static_cast<std::size_t>(i)] != '\n') continue;
        // A CR before the LF belongs to the break. The test against start also keeps the index
        // from going below zero when the text begins with LF.
        const int end = (i > start && t[static_cast<std::size_t>(i - 1)] == '\r') ? i - 1 : i;
        FLines.push_back({start, end});
        start = i + 1;
    }
    FLines.push_back({start, FText.Length()});
    // After a deletion the first visible line may no longer exist.
    FTopLine = std::min(FTopLine, static_cast<int>(FLines.size()) - 1);
}

int TEditControl::LineOf(int pos) const
{
    auto it = std::upper_bound(FLines.begin(), FLines.end(), pos, [](int p, const TLine& l) { return p < l.Start; });
    return std::max(0, static_cast<int>(it - FLines.begin()) - 1);
}

std::string TEditControl::Displayed(int from, int to) const
{
    if (to <= from) return {};
    const std::string_view shown =
        std::string_view(FText.Text()).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    // A password shows one mask character for every cluster.
    if (Password()) return std::string(text::GraphemeCount(shown), FPasswordChar);
    return std::string(shown);
}

int TEditControl::LineHeight() const
{
    TMeasureDC dc(FHwnd, Font());
    gdi::TEXTMETRICA tm{};
    gdi::GetTextMetricsA(dc.DC(), &tm);
    // At least 1, because VisibleLines and CharFromPoint divide by it.
    return std::max<int>(1, tm.tmHeight);
}

int TEditControl::TextWidth(const std::string& s) const
{
    if (s.empty()) return 0;
    TMeasureDC dc(FHwnd, Font());
    SIZE size;
    gdi::GetTextExtentPoint32A(dc.DC(), s.data(), static_cast<int>(s.size()), &size);
    return size.cx;
}

TEditWidths& TEditControl::Widths() const
{
    if (!FWidths.HasAdvances()) {
        TEditWidths::TAdvances advances{};
        TMeasureDC dc(FHwnd, Font());
        for (std::size_t c = 0; c < advances.size(); ++c) {
            const char ch = static_cast<char>(c);
            SIZE size{};
            if (dc.DC() && gdi::GetTextExtentPoint32A(dc.DC(), &ch, 1, &size)) advances[c] = size.cx;
        }
        // Clusters other than ASCII are measured as the drawing layer shapes them.
        FWidths.SetAdvances(advances, [this](std::string_view cluster) { return TextWidth(std::string(cluster)); });
    }
    return FWidths;
}

void TEditControl::ReplacingSelection(const std::string& with) const
{
    Widths().Replacing(FText.Text(), FText.SelStart(), FText.SelEnd(), with, Mask());
}

int TEditControl::XOf(int pos) const
{
    const TLine& l = FLines[static_cast<std::size_t>(LineOf(pos))];
    return ClampCoord(Widths().Prefix(FText.Text(), l.Start, std::min(pos, l.End), Mask()));
}

int TEditControl::CharFromPoint(POINT client) const
{
    int line = 0;
    if (Multiline())
        line = std::clamp(FTopLine + FloorDiv(client.Y - FFormat.Top, LineHeight()), 0,
                          static_cast<int>(FLines.size()) - 1);
    const TLine& l = FLines[static_cast<std::size_t>(line)];
    const int x = client.X - FFormat.Left + FScrollX;
    // The boundary nearest to x: a character is entered past its middle.
    return Widths().NearestBoundary(FText.Text(), l.Start, l.End, x, Mask());
}

// The point may lie outside the formatting rectangle when pos is scrolled out of view; PlaceCaret
// clamps it.
POINT TEditControl::PosFromChar(int pos) const
{
    const int line = LineOf(pos);
    return {FFormat.Left + XOf(pos) - FScrollX, FFormat.Top + (line - FTopLine) * LineHeight()};
}

RECT TEditControl::DefaultFormatRect() const
{
    RECT client;
    GetClientRect(FHwnd, &client);
    client.Left += FLeftMargin;
    // Margins wider than the client leave an empty rectangle instead of an inverted one: 60 and 60
    // in a width of 100 give left and right both 60.
    client.Right = std::max(client.Left, client.Right - FRightMargin);
    return client;
}

// A partly visible line does not count, but the result is at least 1: a height of 50 with lines of
// 16 gives 3.
int TEditControl::VisibleLines() const { return std::max(1, static_cast<int>(FFormat.Height()) / LineHeight()); }

void TEditControl::ScrollToCaret()
{
    const int caret = FText.Caret();
    if (Multiline() || (Style() & ES_AUTOHSCROLL)) {
        const int width = std::max(1, static_cast<int>(FFormat.Width()));
        const int x = XOf(caret);
        // A jump leaves a third of the width on the far side of the caret.
        if (x < FScrollX) FScrollX = std::max(0, x - width / 3);
        if (x >= FScrollX + width) FScrollX = x - width + width / 3;
        // Never scrolled further than the caret's line needs: once the rectangle is wide enough
        // (it grew, or the text shrank) the line's end comes back to the right edge, or its
        // start to the left one.
        const TLine& line = FLines[static_cast<std::size_t>(LineOf(caret))];
        const int lineWidth = ClampCoord(Widths().LineWidth(FText.Text(), line.Start, line.End, Mask()));
        FScrollX = std::min(FScrollX, std::max(0, lineWidth - width + 1));
    } else {
        FScrollX = 0;
    }
    if (Multiline()) {
        const int line = LineOf(caret);
        if (line < FTopLine) FTopLine = line;
        if (line >= FTopLine + VisibleLines()) FTopLine = line - VisibleLines() + 1;
    }
}

void TEditControl::PlaceCaret()
{
    if (!FFocused) return;
    const int height = std::min<int>(LineHeight(), std::max<int>(1, FFormat.Height()));
    // The font or rectangle has changed since the caret was made. A new caret replaces the old one
    // and starts hidden, so it must be shown again.
    if (height != FCaretHeight) {
        FCaretHeight = height;
        CreateCaret(FHwnd, nullptr, 1, height);
        ShowCaret(FHwnd);
    }
    POINT p = PosFromChar(FText.Caret());
    // The caret is one pixel wide, hence Right - 1. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow, when the rectangle is empty.
    p.X = std::clamp<LONG>(p.X, FFormat.Left, std::max<LONG>(FFormat.Left, FFormat.Right - 1));
    p.Y = std::clamp<LONG>(p.Y, FFormat.Top, std::max<LONG>(FFormat.Top, FFormat.Bottom - height));
    SetCaretPos(p.X, p.Y);
}

bool TEditControl::Fits(const std::string& text) const
{
    const std::string shown = Password() ? std::string(text::GraphemeCount(text), FPasswordChar) : text;
    return TextWidth(shown) < FFormat.Width();
}

int TEditControl::ClusterBefore(int pos) const
{
    const std::string& t = FText.Text();
    if (pos <= 0) return 0;
    const TLine& l = FLines[static_cast<std::size_t>(LineOf(pos))];
    if (pos <= l.Start || pos > l.End) {
        // In or after a line break: "\r\n" is one step.
        if (t[static_cast<std::size_t>(pos - 1)] == '\n' && pos >= 2 && t[static_cast<std::size_t>(pos - 2)] == '\r')
            return pos - 2;
        return pos - 1;
    }
    // Between ASCII characters (other than CR LF) every character is a cluster of its own.
    const auto at = [&](int i) { return t[static_cast<std::size_t>(i)]; };
    if (IsAscii(at(pos - 1)) && (pos - 1 == l.Start || (IsAscii(at(pos - 2)) && at(pos - 2) != '\r')) &&
        (pos == FText.Length() || IsAscii(at(pos))))
        return pos - 1;
    // Measuring the line found its clusters.
    return Widths().BoundaryBefore(t, l.Start, pos, Mask());
}

int TEditControl::ClusterAfter(int pos) const
{
    const std::string& t = FText.Text();
    const int length = FText.Length();
    if (pos >= length) return length;
    const TLine& l = FLines[static_cast<std::size_t>(LineOf(pos))];
    if (pos < l.Start || pos >= l.End) {
        if (t[static_cast<std::size_t>(pos)] == '\r' && pos + 1 < length &&
            t[static_cast<std::size_t>(pos + 1)] == '\n')
            return pos + 2;
        return pos + 1;
    }
    const auto at = [&](int i) { return t[static_cast<std::size_t>(i)]; };
    if (IsAscii(at(pos)) && (pos == l.Start || (IsAscii(at(pos - 1)) && at(pos - 1) != '\r')) &&
        (pos + 1 == length || (IsAscii(at(pos + 1)) && !(at(pos) == '\r' && at(pos + 1) == '\n'))))
        return pos + 1;
    return Widths().BoundaryAfter(t, l.Start, l.End, pos, Mask());
}

int TEditControl::ClusterEdge(int pos, bool up) const
{
    pos = std::clamp(pos, 0, FText.Length());
    const TLine& l = FLines[static_cast<std::size_t>(LineOf(pos))];
    // Line starts and ends are always edges, and so is every place in a line break.
    if (pos <= l.Start || pos >= l.End) return pos;
    TEditWidths& widths = Widths();
    const std::string& t = FText.Text();
    if (widths.IsBoundary(t, l.Start, pos, Mask())) return pos;
    return up ? widths.BoundaryAfter(t, l.Start, l.End, pos, Mask()) : widths.BoundaryBefore(t, l.Start, pos, Mask());
}

void TEditControl::WordAt(int pos, int& start, int& end) const
{
    const std::string& t = FText.Text();
    const int length = FText.Length();
    if (length == 0) {
        start = end = 0;
        return;
    }
    // Blanks are ASCII, so the runs end on character boundaries; a run that ends between a blank
    // and a mark combining with it still takes the whole cluster.
    const int at = std::clamp(pos, 0, length - 1);
    const bool blank = IsBlank(t[static_cast<std::size_t>(at)]);
    start = at;
    while (start > 0 && IsBlank(t[static_cast<std::size_t>(start - 1)]) == blank) --start;
    end = at + 1;
    while (end < length && IsBlank(t[static_cast<std::size_t>(end)]) == blank) ++end;
    start = ClusterEdge(start, false);
    end = ClusterEdge(end, true);
}

int TEditControl::NextLeft(int pos, bool byWord) const
{
    const std::string& t = FText.Text();
    if (pos <= 0) return 0;
    if (!byWord) return ClusterBefore(pos);
    int p = pos;
    while (p > 0 && IsBlank(t[static_cast<std::size_t>(p - 1)])) --p;
    while (p > 0 && !IsBlank(t[static_cast<std::size_t>(p - 1)])) --p;
    return ClusterEdge(p, false);
}

int TEditControl::NextRight(int pos, bool byWord) const
{
    const std::string& t = FText.Text();
    const int length = FText.Length();
    if (pos >= length) return length;
    if (!byWord) return ClusterAfter(pos);
    int p = pos;
    while (p < length && !IsBlank(t[static_cast<std::size_t>(p)])) ++p;
    while (p < length && IsBlank(t[static_cast<std::size_t>(p)])) ++p;
    return ClusterEdge(p, true);
}

}  // namespace vantrel::ctl
