// The edit control's painting: colours asked from the parent (WM_CTLCOLOREDIT, or
// WM_CTLCOLORSTATIC when read-only or disabled), the background, then each visible line in the
// control's font, clipped to the formatting rectangle, with the selection in the highlight
// colours while focused (always with ES_NOHIDESEL) and grey text when disabled. WM_PAINT with a
// DC in wParam paints into that DC, within its clipping, and leaves the update region alone.

#include <vantrel/platform/ctl/edit_control.h>

#include <algorithm>
#include <cstdint>

#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::ctl {

using namespace win;

namespace {

void Draw(HDC dc, int x, int y, const std::string& s)
{
    if (!s.empty()) gdi::TextOutA(dc, x, y, s.data(), static_cast<int>(s.size()));
}

}  // namespace

void TEditControl::Paint(HDC given)
{
    // The DC in WM_PAINT's wParam, when there is one, is painted into instead of BeginPaint's;
    // it gets its clipping and colours back afterwards, as the caller may go on drawing into it.
    const gdi::TSaveDCGuard saved(given);
    gdi::TPaintDCGuard paint(FHwnd, given);
    const HDC dc = paint.DC();
    if (!dc) return;
    const bool enabled = IsWindowEnabled(FHwnd) != FALSE;
    const bool asStatic = ReadOnly() || !enabled;

    // The parent may set the DC's colours and answers the background brush; these are the
    // colours when it does not.
    gdi::SetTextColor(dc, gdi::GetSysColor(COLOR_WINDOWTEXT));
    gdi::SetBkColor(dc, gdi::GetSysColor(asStatic ? COLOR_3DFACE : COLOR_WINDOW));
    HBRUSH brush = nullptr;
    if (const HWND parent = GetParent(FHwnd))
        brush = reinterpret_cast<HBRUSH>(SendMessageA(parent, asStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                      reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(FHwnd)));
    if (!IsWindow(FHwnd)) return;
    if (!brush) brush = gdi::GetSysColorBrush(asStatic ? COLOR_3DFACE : COLOR_WINDOW);
    const COLORREF textColor = enabled ? gdi::GetTextColor(dc) : gdi::GetSysColor(COLOR_GRAYTEXT);

    RECT client;
    GetClientRect(FHwnd, &client);
    gdi::FillRect(dc, &client, brush);

    gdi::IntersectClipRect(dc, FFormat.Left, FFormat.Top, FFormat.Right, FFormat.Bottom);
    gdi::TSelectObjectGuard font(dc, Font());
    gdi::TBkModeGuard transparent(dc, gdi::TRANSPARENT);
    const bool showSelection = FText.HasSelection() && (FFocused || (Style() & ES_NOHIDESEL));
    const int selStart = FText.SelStart();
    const int selEnd = FText.SelEnd();
    const int height = LineHeight();
    const int last = std::min<int>(static_cast<int>(FLines.size()), FTopLine + VisibleLines() + 1);
    HBRUSH highlight = gdi::GetSysColorBrush(COLOR_HIGHLIGHT);
    // Only the characters that can show are drawn: those whose cells come within a margin of
    // the formatting rectangle, wide enough for any glyph reaching out of its cell.
    gdi::TEXTMETRICA tm{};
    gdi::GetTextMetricsA(dc, &tm);
    const std::int64_t margin = 2 * std::int64_t{std::max<LONG>(tm.tmMaxCharWidth, height)};
    const std::int64_t shownLeft = std::int64_t{FScrollX} - margin;
    const std::int64_t shownRight = std::int64_t{FScrollX} + FFormat.Width() + margin;
    TEditWidths& widths = Widths();
    const std::string& text = FText.Text();
    const char mask = Mask();
    for (int i = Multiline() ? FTopLine : 0; i < last; ++i) {
        const TLine& l = FLines[static_cast<std::size_t>(i)];
        const int y = FFormat.Top + (i - FTopLine) * height;
        const int x0 = FFormat.Left - FScrollX;
        const auto xOf = [&](int pos) {
            return ClampCoord(std::int64_t{x0} + widths.Prefix(text, l.Start, pos, mask));
        };
        // Whole clusters, one more on either side.
        const int from =
            std::max(l.Start, ClusterBefore(widths.PositionReaching(text, l.Start, l.End, shownLeft, mask)));
        const int to = std::min(l.End, ClusterAfter(widths.PositionReaching(text, l.Start, l.End, shownRight, mask)));
        // The part of [s, e) that can show.
        const auto drawShown = [&](int s, int e) {
            s = std::max(s, from);
            e = std::min(e, to);
            if (s < e) Draw(dc, xOf(s), y, Displayed(s, e));
        };
        if (!showSelection || selEnd <= l.Start || selStart > l.End) {
            gdi::SetTextColor(dc, textColor);
            drawShown(l.Start, l.End);
            continue;
        }
        // Before, inside and after the selection; a selected line break shows as a little
        // highlighted space after the line.
        const int a = std::max(selStart, l.Start);
        const int b = std::min(selEnd, l.End);
        const int xa = xOf(a);
        const int xb = xOf(b);
        gdi::SetTextColor(dc, textColor);
        drawShown(l.Start, a);
        RECT band{xa, y, xb + (selEnd > l.End ? height / 4 : 0), y + height};
        gdi::FillRect(dc, &band, highlight);
        gdi::SetTextColor(dc, gdi::GetSysColor(COLOR_HIGHLIGHTTEXT));
        drawShown(a, b);
        gdi::SetTextColor(dc, textColor);
        drawShown(b, l.End);
    }
}

}  // namespace vantrel::ctl
