// The edit control's mouse: a press places the caret (Shift extends) and captures the mouse,
// dragging extends the selection and keeps scrolling while the pointer is past the edges, a
// double-click selects a word.

#include <vantrel/platform/ctl/edit_control.h>

namespace vantrel::ctl {

using namespace win;

void TEditControl::LButtonDown(POINT pt, WPARAM keys)
{
    // SetFocus runs the focus handlers before it returns, and one may destroy this control; the
    // local copy lets IsWindow be asked without reading a member.
    const HWND hwnd = FHwnd;
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!IsWindow(hwnd)) return;
    }
    const int pos = CharFromPoint(pt);
    // With Shift the anchor stays and only the caret goes to the click.
    FText.SetSelection((keys & MK_SHIFT) ? FText.Anchor() : pos, pos);
    FTracking = true;
    FDragPoint = pt;
    SetCapture(hwnd);
    SelectionMoved();
}

void TEditControl::MouseMove(POINT pt)
{
    if (!FTracking || GetCapture() != FHwnd) return;
    FDragPoint = pt;
    const bool outside =
        pt.X < FFormat.Left || pt.X >= FFormat.Right || (Multiline() && (pt.Y < FFormat.Top || pt.Y >= FFormat.Bottom));
    // Setting the running timer again restarts its interval.
    if (outside)
        SetTimer(FHwnd, kDragTimer, kDragInterval, nullptr);
    else
        KillTimer(FHwnd, kDragTimer);
    const int pos = CharFromPoint(pt);
    if (pos == FText.Caret()) return;
    FText.SetSelection(FText.Anchor(), pos);
    SelectionMoved();
}

void TEditControl::DragTimer()
{
    if (!FTracking) return EndDrag();
    // A pointer at rest sends no moves, so each tick works from the last point seen.
    const POINT pt = FDragPoint;
    int pos = FText.Caret();
    if (Multiline() && pt.Y < FFormat.Top) {
        // One line height above the top is line FTopLine - 1: with a height of 16, FloorDiv(-16,
        // 16) is -1. CharFromPoint clamps it to the first line.
        pos = CharFromPoint({pt.X, FFormat.Top - LineHeight()});
    } else if (Multiline() && pt.Y >= FFormat.Bottom) {
        pos = CharFromPoint({pt.X, FFormat.Top + VisibleLines() * LineHeight()});
    } else if (pt.X < FFormat.Left) {
        pos = NextLeft(pos, false);
    } else if (pt.X >= FFormat.Right) {
        pos = NextRight(pos, false);
    } else {
        return static_cast<void>(KillTimer(FHwnd, kDragTimer));
    }
    if (pos == FText.Caret()) return;
    FText.SetSelection(FText.Anchor(), pos);
    SelectionMoved();
}

void TEditControl::EndDrag()
{
    FTracking = false;
    KillTimer(FHwnd, kDragTimer);
}

void TEditControl::LButtonUp()
{
    if (!FTracking) return;
    // Tracking ends first, as ReleaseCapture sends WM_CAPTURECHANGED before it returns.
    EndDrag();
    if (GetCapture() == FHwnd) ReleaseCapture();
    OfferSelection();
}

void TEditControl::LButtonDblClk(POINT pt)
{
    int start = 0;
    int end = 0;
    // On a blank this takes the whole run of blanks, line breaks included; empty text gives 0, 0.
    WordAt(CharFromPoint(pt), start, end);
    FText.SetSelection(start, end);
    SelectionMoved();
    OfferSelection();
}

}  // namespace vantrel::ctl
