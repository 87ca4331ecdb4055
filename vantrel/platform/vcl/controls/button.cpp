#include <vantrel/platform/vcl/controls/button.h>

#include <vantrel/platform/gdi/edges.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/controls/typed_messages.h>
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/properties.h>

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
    static const TClassInfo Info = TClassBuilder<TButton, TCustomControl>("TButton")
                                       .Property("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
                                       .Property("Default", &TButton::Default, &TButton::SetDefault, false)
                                       .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0)
                                       .Property("TabStop", &TButton::TabStop, &TButton::SetTabStop, true);
    return &Info;
}

TClass TButton::ClassType() const { return StaticClass(); }

void TButton::SetDefault(bool Value)
{
    if (FDefault == Value) return;
    FDefault = Value;
    // Only a focused button takes Enter from the default one.
    TCustomForm* Form = GetParentForm(this);
    auto* FocusedButton = Form != nullptr ? dynamic_cast<TButton*>(Form->ActiveControl()) : nullptr;
    FActive = FocusedButton != nullptr ? FocusedButton == this : FDefault;
    Invalidate();
}

void TButton::Click()
{
    if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FModalResult);
    TCustomControl::Click();
}

void TButton::SetPressed(bool Value)
{
    if (FPressed == Value) return;
    FPressed = Value;
    Invalidate();
}

void TButton::Paint()
{
    TCanvas& C = *Canvas();
    TRect R = ClientRect();
    if (FActive) {
        C.Brush()->SetColor(clBlack);
        C.FrameRect(R);
        R = Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    }
    UINT State = gdi::DFCS_BUTTONPUSH;
    if (FPressed) State |= gdi::DFCS_PUSHED;
    if (!Enabled()) State |= gdi::DFCS_INACTIVE;
    gdi::DrawFrameControl(C.Handle(), &R, gdi::DFC_BUTTON, State);

    C.Font()->Assign(Font());
    if (!Enabled()) C.Font()->SetColor(clGrayText);
    C.Brush()->SetStyle(bsClear);
    const String Label = Caption();
    const TSize Extent = C.TextExtent(Label);
    const int Shift = FPressed ? 1 : 0;
    const int X = R.Left + (R.Width() - Extent.cx) / 2 + Shift;
    const int Y = R.Top + (R.Height() - Extent.cy) / 2 + Shift;
    C.TextRect(R, X, Y, Label);
    if (Focused()) C.DrawFocusRect(Rect(R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 3));
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        if (CanFocus()) SetFocus();
        SetPressed(true);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FControlState.Contains(csLButtonDown)) {
        const TRect R = ClientRect();
        SetPressed(X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) SetPressed(false);
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButton::KeyDown(WORD& Key, TShiftState Shift)
{
    if (Key == VK_SPACE) {
        FSpaceDown = true;
        SetPressed(true);
    }
    TCustomControl::KeyDown(Key, Shift);
}

void TButton::KeyUp(WORD& Key, TShiftState Shift)
{
    const bool Clicked = Key == VK_SPACE && FSpaceDown;
    if (Key == VK_SPACE) {
        FSpaceDown = false;
        SetPressed(false);
    }
    TCustomControl::KeyUp(Key, Shift);
    if (Clicked) Click();
}

void TButton::CMDialogKey(TMessage& Message)
{
    TWMKey Key(Message);
    const WORD Code = Key.CharCode;
    if (((Code == VK_RETURN && FActive) || (Code == VK_ESCAPE && FCancel)) &&
        KeyDataToShiftState(Key.KeyData).Empty() && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogKey(Message);
}

void TButton::CMFocusChanged(TMessage& Message)
{
    auto* Sender = reinterpret_cast<TWinControl*>(Message.LParam);
    auto* FocusedButton = dynamic_cast<TButton*>(Sender);
    const bool Active = FocusedButton != nullptr ? FocusedButton == this : FDefault;
    if (Active != FActive) {
        FActive = Active;
        Invalidate();
    }
    TCustomControl::CMFocusChanged(Message);
}

void TButton::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_GETDLGCODE: Message.Result = DLGC_BUTTON | (FActive ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON); return;
    case WM_KILLFOCUS:
        FSpaceDown = false;
        SetPressed(false);
        break;
    case WM_SETFOCUS: Invalidate(); break;
    default: break;
    }
    TCustomControl::Dispatch(Message);
}

}  // namespace vantrel::vcl
