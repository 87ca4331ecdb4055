// The header bar and the flat frame. Both live in the non-client area of the view's window:
// WMNCCalcSize reserves the band above the items and the flat border, RedrawBorder paints the
// two header cells and the three rings of the flat frame, and the hot-tracking handlers switch
// the frame between its normal and hot looks.

#include <vantrel/component/row_layout.h>
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/edges.h>
#include <vantrel/platform/gdi/rect_helpers.h>
#include <vantrel/platform/gdi/regions.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/vcl/controls/control_messages.h>
#include <vantrel/platform/vcl/graphics/canvas_state_saver.h>
#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel {

using namespace vcl;
using win::TRect;

void TVantrelView::SetFlat(bool Value)
{
    if (Value == FFlat) return;
    FFlat = Value;
    if (Value) {
        SetCtl3D(false);
        SetBorderStyle(bsNone);
    } else {
        SetCtl3D(true);
        SetBorderStyle(bsSingle);
    }
    RecreateWnd();
}

void TVantrelView::WMNCCalcSize(TWMNCCalcSize& Message)
{
    inherited::WMNCCalcSize(Message);
    TRect& r = *Message.Rect();
    if (FFlat) {
        gdi::InflateRect(&r, -1, -1);
        r.Top -= 1;
    }
    if (FShowHeaders) r.Top = win::CoordAdd(r.Top, FHeadersHeight);
    if (BorderStyle() != bsNone) r.Top -= 1;
}

void TVantrelView::WMNCPaint(TWMNCPaint& Message)
{
    inherited::WMNCPaint(Message);
    RedrawBorder(Message.RGN());
}

namespace {

// One header cell: button-face fill, raised edge, caption moved 2 right and centred by the
// height of "W" (DrawTextEx leaves DT_VCENTER alone without DT_SINGLELINE).
void PaintHeaderCell(win::HDC DC, TRect Cell, win::HBRUSH Face, const String& Caption, int TextHeight,
                     win::UINT Reading)
{
    gdi::FillRect(DC, &Cell, Face);
    gdi::DrawEdge(DC, &Cell, gdi::EDGE_RAISED, gdi::BF_RECT);
    gdi::OffsetRect(&Cell, 2, win::ClampCoord((std::int64_t{Cell.Bottom} - Cell.Top - TextHeight) / 2));
    String text = Caption;
    gdi::DrawTextExA(DC, text.data(), static_cast<int>(text.size()), &Cell,
                     gdi::DT_END_ELLIPSIS | gdi::DT_VCENTER | Reading, nullptr);
}

}  // namespace

void TVantrelView::RedrawBorder(win::HRGN Clip)
{
    const win::HWND wnd = Handle();
    gdi::TWindowDCGuard guard(wnd);
    const win::HDC dc = guard.DC();
    if (dc == nullptr) return;

    TRect windowRect;
    win::GetWindowRect(wnd, &windowRect);
    if (FFlat && Clip != nullptr) {
        // The region comes in screen coordinates; 1 (the whole frame) is not a region and fails.
        if (gdi::SelectClipRgn(dc, Clip) == gdi::ERROR) {
            gdi::TGdiObjectGuard whole(gdi::CreateRectRgnIndirect(&windowRect));
            gdi::SelectClipRgn(dc, whole.Get());
        }
        gdi::OffsetClipRgn(dc, -windowRect.Left, -windowRect.Top);
    }

    const win::HBRUSH face = gdi::GetSysColorBrush(win::COLOR_BTNFACE);
    const win::HBRUSH window = gdi::GetSysColorBrush(win::COLOR_WINDOW);
    const int w = win::RectWidth(windowRect);
    const int h = win::RectHeight(windowRect);
    TRect r{0, 0, w, h};

    if (FShowHeaders) {
        gdi::TBkModeGuard mode(dc, gdi::TRANSPARENT);
        // The captions take the control's font, whatever the canvas's last painter left on it;
        // the saver is made before the selection, so the font is deselected before it goes.
        TCanvas& canvas = *Canvas();
        const TCanvasStateSaver saved(canvas);
        canvas.Font()->Assign(Font());
        gdi::TSelectObjectGuard font(dc, canvas.Font()->Handle());
        const int textHeight = canvas.TextHeight("W");
        const TVantrelHeaderLayout header = VantrelHeaderLayout(*this, w);
        const win::UINT reading = DrawTextBiDiModeFlagsReadingOnly();
        PaintHeaderCell(dc, header.NameCell, face, FPropText, textHeight, reading);
        if (header.HasValueCell) PaintHeaderCell(dc, header.ValueCell, face, FValuesText, textHeight, reading);
    }

    if (!FFlat) return;
    const bool designing = ComponentState().Contains(csDesigning);
    const bool hot = designing ? Enabled() : (Focused() || FMouseInControl);
    if (hot) {
        gdi::DrawEdge(dc, &r, gdi::BDR_SUNKENOUTER, gdi::BF_RECT | gdi::BF_ADJUST);
        TRect left{1, 1, 2, h - 2};
        gdi::FillRect(dc, &left, face);
        TRect top{1, 1, w - 2, 2};
        gdi::FillRect(dc, &top, face);
        gdi::DrawEdge(dc, &r, gdi::BDR_SUNKENINNER, gdi::BF_BOTTOMRIGHT);
        gdi::InflateRect(&r, -1, -1);
        gdi::FrameRect(dc, &r, window);
    } else {
        gdi::FrameRect(dc, &r, face);
        gdi::InflateRect(&r, -1, -1);
        gdi::FrameRect(dc, &r, face);
        gdi::InflateRect(&r, -1, -1);
        gdi::FrameRect(dc, &r, window);
    }
}

void TVantrelView::CMMouseEnter(win::TMessage& Message)
{
    inherited::CMMouseEnter(Message);
    if (FFlat) {
        FMouseInControl = true;
        RedrawBorder(nullptr);
    }
    if (OnMouseEnter) OnMouseEnter(this);
}

void TVantrelView::CMMouseLeave(win::TMessage& Message)
{
    if (FFlat) {
        FMouseInControl = false;
        RedrawBorder(nullptr);
    }
    inherited::CMMouseLeave(Message);
    if (OnMouseLeave) OnMouseLeave(this);
}

void TVantrelView::aWMSetFocus()
{
    if (FFlat && !ComponentState().Contains(csDesigning)) RedrawBorder(nullptr);
}

void TVantrelView::aWMKillFocus()
{
    if (FFlat && !ComponentState().Contains(csDesigning)) RedrawBorder(nullptr);
}

void TVantrelView::CMEnabledChanged(win::TMessage& Message)
{
    inherited::CMEnabledChanged(Message);
    SetColor(Enabled() ? clWindow : clBtnFace);
}

}  // namespace vantrel
