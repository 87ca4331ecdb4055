#pragma once
// TButton: a push button. It draws its own raised face with the caption centred (a black
// frame marks the button Enter clicks, '&' underlines the accelerator), clicks on a left press
// and release over it and on Space, and answers CM_DIALOGKEY: Enter clicks the default button
// (or the focused button), Esc the Cancel button; CM_DIALOGCHAR: its accelerator clicks it.

#include <vantrel/platform/vcl/controls/custom_control.h>

namespace vantrel::vcl {

class TButton : public TCustomControl {
public:
    explicit TButton(TComponent* AOwner);

    static TClass StaticClass();
    TClass ClassType() const override;

    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int Value) { FModalResult = Value; }

    // Sets the parent form's ModalResult, then fires OnClick.
    void Click() override;

protected:
    // A plain button's Notification is the control's: a form of many buttons tells each only
    // what concerns it.
    bool NeedsOwnerNotifications() const override;
    // The button draws its caption through its canvas: its window needs no font.
    bool NeedsWindowFont() const override { return false; }
    // Forms hold many buttons, each painted seldom: between paints a button holds no pen, brush
    // or font.
    void PaintWindow(win::HDC DC) override;
    void Paint() override;
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void KeyUp(win::WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMLButtonDblClk(TWMMouse& Message) override;
    // Wants no key for itself (Tab, the arrows, Enter and Esc stay dialog keys) and tells
    // whether it is the button Enter clicks.
    void WMGetDlgCode(TWMGetDlgCode& Message) override;
    void WMSetFocus(TWMSetFocus& Message) override;
    // A press in progress ends with the focus.
    void WMKillFocus(TWMKillFocus& Message) override;
    void CMDialogKey(TWMKey& Message) override;
    // The character after '&' in the caption clicks the button, typed with Alt or, when the
    // focused control takes no characters, without.
    void CMDialogChar(TWMKey& Message) override;
    void CMFocusChanged(TCMFocusChanged& Message) override;
    void CMTextChanged(win::TMessage& Message) override;

private:
    void SetPressed(bool Value);

    bool FDefault = false;
    bool FCancel = false;
    // This is the button Enter clicks: the focused button, else the default one.
    bool FActive = false;
    bool FPressed = false;
    bool FSpaceDown = false;
    int FModalResult = 0;
};

}  // namespace vantrel::vcl
