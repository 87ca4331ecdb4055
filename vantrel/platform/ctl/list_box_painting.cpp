// Painting a list box: the background from the owner's WM_CTLCOLORLISTBOX answer, each row on
// screen (text in the highlight colours when selected) or the owner's WM_DRAWITEM for it, and
// the focus rectangle around the caret item while the list box considers itself focused.

#include <vantrel/platform/ctl/list_box_control.h>

#include <cstdint>

#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/owner_draw.h>

namespace vantrel::ctl {

using namespace win;

namespace {

// Text starts this far right of the row's left edge.
constexpr int kTextIndent = 2;

class TPaintGuard {
public:
    explicit TPaintGuard(HWND hwnd) : FHwnd(hwnd), FDc(gdi::BeginPaint(hwnd, &FPaint)) {}
    ~TPaintGuard() { gdi::EndPaint(FHwnd, &FPaint); }
    TPaintGuard(const TPaintGuard&) = delete;
    TPaintGuard& operator=(const TPaintGuard&) = delete;
    HDC DC() const { return FDc; }

private:
    HWND FHwnd;
    gdi::PAINTSTRUCT FPaint;
    HDC FDc;
};

// Sets the text colour and puts the old one back on scope exit.
class TTextColorGuard {
public:
    TTextColorGuard(HDC dc, COLORREF color) : FDc(dc), FOld(gdi::SetTextColor(dc, color)) {}
    ~TTextColorGuard() { gdi::SetTextColor(FDc, FOld); }
    TTextColorGuard(const TTextColorGuard&) = delete;
    TTextColorGuard& operator=(const TTextColorGuard&) = delete;

private:
    HDC FDc;
    COLORREF FOld;
};

}  // namespace

void TListBoxControl::Paint()
{
    TPaintGuard paint(FHwnd);
    const HDC dc = paint.DC();
    if (!dc) return;
    gdi::TSelectObjectGuard font(dc, FFont ? FFont : gdi::GetStockObject(gdi::SYSTEM_FONT));
    gdi::SetTextColor(dc, gdi::GetSysColor(COLOR_WINDOWTEXT));
    gdi::SetBkColor(dc, gdi::GetSysColor(COLOR_WINDOW));
    auto background =
        IsWindow(FOwner)
            ? reinterpret_cast<HBRUSH>(SendMessageA(FOwner, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                                    reinterpret_cast<LPARAM>(FHwnd)))
            : nullptr;
    if (!background) background = gdi::GetSysColorBrush(COLOR_WINDOW);

    RECT client;
    GetClientRect(FHwnd, &client);
    LONG bottom = 0;
    for (int i = FTop; i < FItems.Count(); ++i) {
        const RECT row = ItemRect(i);
        if (row.Top >= client.Bottom) break;
        PaintItem(dc, i, background);
        bottom = row.Bottom;
    }
    const RECT rest{0, bottom, client.Right, client.Bottom};
    if (rest.Bottom > rest.Top) gdi::FillRect(dc, &rest, background);

    // An empty list shows that it has the focus with a rectangle where the first item would be.
    if (FItems.Count() == 0 && FFocused) {
        RECT row = ItemRect(0);
        if (OwnerDraw() && IsWindow(FOwner)) {
            DRAWITEMSTRUCT draw;
            draw.CtlType = ODT_LISTBOX;
            draw.CtlID = static_cast<UINT>(GetDlgCtrlID(FHwnd));
            draw.itemID = static_cast<UINT>(-1);
            draw.itemAction = ODA_FOCUS;
            draw.itemState = ODS_FOCUS;
            draw.hwndItem = FHwnd;
            draw.hDC = dc;
            draw.rcItem = row;
            SendMessageA(FOwner, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        } else {
            gdi::DrawFocusRect(dc, &row);
        }
    }
}

void TListBoxControl::PaintItem(HDC dc, int index, HBRUSH background)
{
    const RECT row = ItemRect(index);
    const bool selected = index == FSelected;
    const bool focusRect = FFocused && index == FCaret;
    const bool enabled = IsWindowEnabled(FHwnd) != FALSE;

    if (OwnerDraw()) {
        if (!IsWindow(FOwner)) return;
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_LISTBOX;
        draw.CtlID = static_cast<UINT>(GetDlgCtrlID(FHwnd));
        draw.itemID = static_cast<UINT>(index);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = (selected ? ODS_SELECTED : 0) | (focusRect ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        draw.hwndItem = FHwnd;
        draw.hDC = dc;
        draw.rcItem = row;
        draw.itemData = FItems[index].Data;
        // The owner draws inside the row only.
        gdi::TSaveDCGuard saved(dc);
        gdi::IntersectClipRect(dc, row.Left, row.Top, row.Right, row.Bottom);
        SendMessageA(FOwner, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        return;
    }

    gdi::FillRect(dc, &row, selected ? gdi::GetSysColorBrush(COLOR_HIGHLIGHT) : background);
    const COLORREF ink = !enabled   ? gdi::GetSysColor(COLOR_GRAYTEXT)
                         : selected ? gdi::GetSysColor(COLOR_HIGHLIGHTTEXT)
                                    : gdi::GetTextColor(dc);
    TTextColorGuard color(dc, ink);
    gdi::TBkModeGuard mode(dc, gdi::TRANSPARENT);
    const std::string& text = FItems[index].Text;
    // Right-to-left reading orders the text from the right; right alignment puts it against the
    // row's right edge.
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(FHwnd, GWL_EXSTYLE));
    const UINT reading = (exStyle & WS_EX_RTLREADING) != 0 ? gdi::ETO_RTLREADING : 0;
    int x = row.Left + kTextIndent;
    if ((exStyle & WS_EX_RIGHT) != 0) {
        SIZE extent{};
        gdi::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        x = win::ClampCoord(std::int64_t{row.Right} - kTextIndent - extent.cx);
    }
    gdi::ExtTextOutA(dc, x, row.Top, gdi::ETO_CLIPPED | reading, &row, text.c_str(), static_cast<UINT>(text.size()),
                     nullptr);
    if (focusRect) gdi::DrawFocusRect(dc, &row);
}

}  // namespace vantrel::ctl
