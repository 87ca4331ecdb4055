// TVantrelInplaceEdit: the button at the right end of the editor. A left press on it captures the
// mouse and tracks it (the button shows pressed while the pointer is over it); for the list styles
// it drops the list down, and a drag from the button into the open list hands the press over to
// the list. Releasing over the ellipsis button fires OnEditButtonClick.
//
// The button is painted into the edit's own window, before the edit control paints its text
// into the same device context with the button's strip clipped away.

#include <algorithm>

#include <vantrel/component/vantrel_view.h>
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/edges.h>
#include <vantrel/platform/gdi/rect_helpers.h>

namespace vantrel {

using namespace win;

TRect TVantrelInplaceEdit::ButtonRect() { return Rect(Width() - FButtonWidth, 0, Width(), Height()); }

bool TVantrelInplaceEdit::OverButton(const TPoint& P)
{
    const RECT r = ButtonRect();
    return gdi::PtInRect(&r, P) != FALSE;
}

void TVantrelInplaceEdit::MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && FEditStyle != etsSimple && OverButton(Point(X, Y))) {
        if (FListVisible) {
            // Pressing the button never closes the check list: several items can be toggled.
            if (FEditStyle != etsCheckList) CloseUp(false);
        } else {
            SetMouseCapture(true);
            FTracking = true;
            TrackButton(X, Y);
            if (FActiveList != nullptr) DropDown();
        }
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TVantrelInplaceEdit::MouseMove(vcl::TShiftState Shift, int X, int Y)
{
    if (FTracking) {
        TrackButton(X, Y);
        if (FListVisible) {
            const TPoint inList = FActiveList->ScreenToClient(ClientToScreen(Point(X, Y)));
            const RECT client = FActiveList->ClientRect();
            if (gdi::PtInRect(&client, inList)) {
                // The list takes the drag over and tracks its own selection.
                StopTracking();
                SendMessageA(FActiveList->Handle(), WM_LBUTTONDOWN, 0,
                             MAKELPARAM(static_cast<WORD>(inList.X), static_cast<WORD>(inList.Y)));
                return;
            }
        }
    }
    inherited::MouseMove(Shift, X, Y);
}

void TVantrelInplaceEdit::MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y)
{
    const bool wasPressed = FPressed;
    StopTracking();
    if (Button == mbLeft && FEditStyle == etsEllipsis && wasPressed) Tree()->AEditButtonClick(Tree()->Selected());
    inherited::MouseUp(Button, Shift, X, Y);
}

void TVantrelInplaceEdit::TrackButton(int X, int Y)
{
    const bool pressed = OverButton(Point(X, Y));
    if (pressed == FPressed) return;
    FPressed = pressed;
    const RECT r = ButtonRect();
    InvalidateRect(Handle(), &r, FALSE);
}

void TVantrelInplaceEdit::StopTracking()
{
    if (!FTracking) return;
    TrackButton(-1, -1);
    FTracking = false;
    SetMouseCapture(false);
}

// ---------------------------------------------------------------------------------------------
// Painting

void TVantrelInplaceEdit::WMPaint(vcl::TWMPaint& Message) { PaintHandler(Message); }

void TVantrelInplaceEdit::PaintWindow(HDC DC)
{
    if (FEditStyle != etsSimple) {
        RECT r = ButtonRect();
        if (FEditStyle == etsPickList || FEditStyle == etsCheckList) {
            const UINT state = FPressed ? gdi::DFCS_FLAT | gdi::DFCS_PUSHED : 0;
            gdi::DrawFrameControl(DC, &r, gdi::DFC_SCROLL, gdi::DFCS_SCROLLCOMBOBOX | state);
        } else {
            const UINT flat = FPressed ? gdi::BF_FLAT : 0;
            gdi::DrawEdge(DC, &r, gdi::EDGE_RAISED, gdi::BF_RECT | gdi::BF_MIDDLE | flat);
            // Three dots, one pixel right and down while pressed.
            const int shift = FPressed ? 1 : 0;
            const int x = r.Left + (r.Right - r.Left) / 2 - 1 + shift;
            const int y = r.Top + (r.Bottom - r.Top) / 2 - 1 + shift;
            const int w = std::max(FButtonWidth / 8, 1);
            gdi::PatBlt(DC, x, y, w, w, gdi::BLACKNESS);
            gdi::PatBlt(DC, x - 2 * w, y, w, w, gdi::BLACKNESS);
            gdi::PatBlt(DC, x + 2 * w, y, w, w, gdi::BLACKNESS);
        }
        gdi::ExcludeClipRect(DC, r.Left, r.Top, r.Right, r.Bottom);
    }
    inherited::PaintWindow(DC);
}

}  // namespace vantrel
