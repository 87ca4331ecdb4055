/*
 * Implements a push button that can be clicked by mouse, Space, Enter, Escape or its accelerator.
 * Mouse and keyboard handlers change FPressed through SetPressed, which repaints, while the
 * keyboard routes end in Click. FActive says whether Enter clicks this button and whether it gets
 * the black frame; it follows the focus and falls back to FDefault when no button is focused.
 * Paint reads these states afresh and draws frame, face, caption and focus rectangle in that
 * order.
 */
#include <vantrel/platform/vcl/controls/button.h>

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/edges.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::vcl {

using namespace win;

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner)
{
    FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csClickEvents, csCaptureMouse};
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetColor(clBtnFace);
}

TClass TButton::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TButton, TCustomControl>("TButton")
                                       .Property("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
                                       .Property("Default", &TButton::Default, &TButton::SetDefault, false)
                                       .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0)
                                       .Property("TabStop", &TButton::TabStop, &TButton::SetTabStop, true);
    return &info;
}

TClass TButton::ClassType() const { return StaticClass(); }

// A derived class may override Notification, so only an exact TButton that holds no owner
// references may answer false.
bool TButton::NeedsOwnerNotifications() const { return typeid(*this) != typeid(TButton) || HoldsOwnerReferences(); }

void TButton::SetDefault(bool Value)
{
    if (FDefault == Value) return;
    FDefault = Value;
    // Only a focused button takes Enter from the default one.
    TCustomForm* form = GetParentForm(this);
    // Without a form or a focused button this is null, and FActive then simply follows FDefault.
    auto* focusedButton = form != nullptr ? dynamic_cast<TButton*>(form->ActiveControl()) : nullptr;
    FActive = focusedButton != nullptr ? focusedButton == this : FDefault;
    Invalidate();
}

void TButton::Click()
{
    // The form gets its result before the inherited Click runs, so code called from there can
    // still replace it.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    TCustomControl::Click();
}

void TButton::SetPressed(bool Value)
{
    if (FPressed == Value) return;
    FPressed = Value;
    Invalidate();
}

void TButton::PaintWindow(HDC DC)
{
    // The guard lives until the method returns, so its release comes after the inherited painting
    // has finished with the canvas.
    const TCanvasObjectsRelease release(*Canvas());
    TCustomControl::PaintWindow(DC);
}

void TButton::Paint()
{
    TCanvas& c = *Canvas();
    TRect r = ClientRect();
    if (FActive) {
        // The canvas keeps the clear brush the caption left it from the last paint.
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clBlack);
        c.FrameRect(r);
        // Face, caption and focus rectangle all move inside the frame: a 75 by 25 button leaves 73
        // by 23 from (1, 1).
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    UINT state = gdi::DFCS_BUTTONPUSH;
    if (FPressed) state |= gdi::DFCS_PUSHED;
    if (!Enabled()) state |= gdi::DFCS_INACTIVE;
    gdi::DrawFrameControl(c.Handle(), &r, gdi::DFC_BUTTON, state);

    // Assigned on each paint because a disabled caption leaves the canvas font in the shadow
    // colour.
    c.Font()->Assign(Font());
    c.Brush()->SetStyle(bsClear);
    c.SetTextFlags(UseRightToLeftReading() ? gdi::ETO_RTLREADING : 0);
    // '&' marks the accelerator: the caption shows without it, the marked character underlined.
    const String label = Caption();
    const String shown = StripHotkey(label);
    const TSize extent = c.TextExtent(shown);
    const int shift = FPressed ? 1 : 0;
    // A caption wider than the button starts left of it; the sums are taken in 64 bits.
    const int x = ClampCoord(std::int64_t{r.Left} + (std::int64_t{r.Width()} - extent.cx) / 2 + shift);
    const int y = ClampCoord(std::int64_t{r.Top} + (std::int64_t{r.Height()} - extent.cy) / 2 + shift);
    const auto caption = [&](int X, int Y) {
        c.TextRect(r, X, Y, shown);
        // Equal lengths mean nothing was stripped, so there is no underline to draw.
        if (shown.size() == label.size()) return;
        // TextRect left the font and its colour selected; the underline is drawn where the
        // platform's text layout puts it.
        const gdi::TBkModeGuard transparent(c.Handle(), gdi::TRANSPARENT);
        RECT line = Rect(X, Y, std::min(ClampCoord(std::int64_t{X} + extent.cx), r.Right),
                         ClampCoord(std::int64_t{Y} + extent.cy));
        // Gets the label with its '&', not the stripped text, because DT_PREFIXONLY draws just the
        // underline and needs the mark to place it.
        gdi::DrawTextA(c.Handle(), label.c_str(), static_cast<int>(label.size()), &line,
                       DrawTextBiDiModeFlagsReadingOnly() | gdi::DT_SINGLELINE | gdi::DT_PREFIXONLY);
    };
    if (Enabled()) {
        caption(x, y);
    } else {
        // A disabled caption is etched: a highlight copy one pixel down and right under the shadow.
        c.Font()->SetColor(clBtnHighlight);
        caption(ClampCoord(std::int64_t{x} + 1), ClampCoord(std::int64_t{y} + 1));
        c.Font()->SetColor(clBtnShadow);
        caption(x, y);
    }
    // The inset counts from r, which is already smaller when the button is active: at 75 by 25
    // that gives (4, 4, 71, 21).
    if (Focused()) c.DrawFocusRect(Rect(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3));
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        if (CanFocus()) SetFocus();
        SetPressed(true);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButton::WMLButtonDblClk(TWMMouse& Message)
{
    TCustomControl::WMLButtonDblClk(Message);
    // The second press of a double-click is a press like the first: its release clicks too.
    if (FControlState.Contains(csLButtonDown)) FControlState.Include(csClicked);
}

void TButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FControlState.Contains(csLButtonDown)) {
        const TRect r = ClientRect();
        // Dragging off the button lifts it and dragging back presses it again. Right and bottom
        // edges are outside, so on a width of 75 the last X that counts is 74.
        SetPressed(X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The button comes up before the inherited handling, so it no longer looks pressed while that
    // runs.
    if (Button == mbLeft) SetPressed(false);
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButton::KeyDown(WORD& Key, TShiftState Shift)
{
    if (Key == VK_SPACE) {
        // Remembers that Space went down here. A release whose press happened while another
        // control had the focus does not click.
        FSpaceDown = true;
        SetPressed(true);
    }
    TCustomControl::KeyDown(Key, Shift);
}

void TButton::KeyUp(WORD& Key, TShiftState Shift)
{
    // Worked out first, because FSpaceDown is reset below and the inherited KeyUp receives Key by
    // reference and may change it.
    const bool clicked = Key == VK_SPACE && FSpaceDown;
    if (Key == VK_SPACE) {
        FSpaceDown = false;
        SetPressed(false);
    }
    TCustomControl::KeyUp(Key, Shift);
    // Click comes last, once the key state is settled, since a handler may do anything to the
    // form.
    if (clicked) Click();
}

void TButton::CMDialogKey(TWMKey& Message)
{
    const WORD code = Message.CharCode;
    // Enter goes by FActive, not FDefault, so a focused button takes it from the default one. With
    // Shift, Ctrl or Alt held, or when the button cannot take the focus, the key goes on to the
    // inherited handler.
    if (((code == VK_RETURN && FActive) || (code == VK_ESCAPE && FCancel)) &&
        KeyDataToShiftState(Message.KeyData).Empty() && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogKey(Message);
}

void TButton::CMDialogChar(TWMKey& Message)
{
    if (IsAccel(static_cast<WORD>(Message.CharCode), Caption()) && CanFocus()) {
        Click();
        // A non-zero result reports the character as handled.
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(Message);
}

void TButton::CMFocusChanged(TCMFocusChanged& Message)
{
    // Null when the focus went to something other than a button. If OK is the default and Cancel
    // gets the focus, Cancel becomes active and OK does not; when an edit field gets it next, OK
    // is active again.
    auto* focusedButton = dynamic_cast<TButton*>(Message.Sender());
    const bool active = focusedButton != nullptr ? focusedButton == this : FDefault;
    if (active != FActive) {
        FActive = active;
        Invalidate();
    }
    TCustomControl::CMFocusChanged(Message);
}

void TButton::CMTextChanged(TMessage& Message)
{
    TCustomControl::CMTextChanged(Message);
    Invalidate();
}

void TButton::WMGetDlgCode(TWMGetDlgCode& Message)
{
    // Reports the current Enter target, so the answer changes as the focus moves between buttons.
    Message.Result = DLGC_BUTTON | (FActive ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void TButton::WMSetFocus(TWMSetFocus& Message)
{
    Invalidate();
    TCustomControl::WMSetFocus(Message);
}

void TButton::WMKillFocus(TWMKillFocus& Message)
{
    // Forgets a half-finished Space press, so letting go of the key after the focus has left does
    // not click.
    FSpaceDown = false;
    SetPressed(false);
    // The focus rectangle goes, even when the button stays the one Enter clicks.
    Invalidate();
    TCustomControl::WMKillFocus(Message);
}

}  // namespace vantrel::vcl
