// TWinControl: the keyboard. Key messages reach the control twice: first reflected (CN_KEYDOWN,
// CN_CHAR ...), where a key that is the shortcut of an item of a pop-up menu of the control or
// of a parent fires that item, and the dialog keys go to the parent form unless the control wants them,
// then as window messages that become KeyDown / KeyPress / KeyUp and the OnKey events, the
// parent form's KeyPreview first (see win_control.h).

#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/controls/win_control.h>
#include <vantrel/platform/vcl/menus/popup_menu.h>

namespace vantrel::vcl {

using namespace win;

bool TWinControl::DoKeyDown(TWMKey& Message)
{
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyDown(Message))
        return true;
    if (FControlStyle.Contains(csNoStdEvents)) return false;
    WORD code = Message.CharCode;
    KeyDown(code, KeyDataToShiftState(Message.KeyData));
    Message.CharCode = code;
    return code == 0;
}

bool TWinControl::DoKeyPress(TWMChar& Message)
{
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyPress(Message))
        return true;
    if (FControlStyle.Contains(csNoStdEvents)) return false;
    TChar c = Message.CharCode;
    KeyPress(c);
    Message.CharCode = c;
    return c == 0;
}

bool TWinControl::DoKeyUp(TWMKey& Message)
{
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyUp(Message))
        return true;
    if (FControlStyle.Contains(csNoStdEvents)) return false;
    WORD code = Message.CharCode;
    KeyUp(code, KeyDataToShiftState(Message.KeyData));
    Message.CharCode = code;
    return code == 0;
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift)
{
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(TChar& Key)
{
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift)
{
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::WMKeyDown(TWMKey& Message)
{
    if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyDown(TWMKey& Message)
{
    if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TWMKey& Message)
{
    if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyUp(TWMKey& Message)
{
    if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TWMChar& Message)
{
    if (!DoKeyPress(Message)) DefaultHandler(Message);
}

namespace {

// The shortcut of an item of the pop-up menu of the control or of one of its parents.
bool IsMenuKey(TWinControl& Control, const TWMKey& Message)
{
    const TShiftState shift = KeyDataToShiftState(Message.KeyData);
    for (TControl* c = &Control; c != nullptr; c = c->Parent())
        if (TPopupMenu* menu = c->PopupMenu(); menu != nullptr && menu->IsShortCut(Message.CharCode, shift))
            return true;
    return false;
}

}  // namespace

void TWinControl::CNKeyDown(TWMKey& Message)
{
    Message.Result = 1;
    if (!ComponentState().Contains(csDesigning)) {
        if (IsMenuKey(*this, Message)) return;
        LRESULT mask = 0;
        const WORD code = Message.CharCode;
        switch (code) {
        case VK_TAB: mask = DLGC_WANTTAB; break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: mask = DLGC_WANTARROWS; break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
        default: break;
        }
        const LPARAM data = Message.KeyData;
        if (mask != 0 && Perform(CM_WANTSPECIALKEY, code, data) == 0 && (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0) {
            TCustomForm* form = GetParentForm(this);
            if (form != nullptr && form->Perform(CM_DIALOGKEY, code, data) != 0) return;
        }
    }
    Message.Result = 0;
}

void TWinControl::CNKeyUp(TWMKey& Message) { Message.Result = 0; }

void TWinControl::CNChar(TWMKey& Message)
{
    Message.Result = 0;
    if (ComponentState().Contains(csDesigning)) return;
    if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) != 0) return;
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0) Message.Result = 1;
}

void TWinControl::CNSysChar(TWMKey& Message)
{
    Message.Result = 0;
    if (ComponentState().Contains(csDesigning)) return;
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0) Message.Result = 1;
}

void TWinControl::CMDialogKey(TWMKey& Message) { Broadcast(Message); }

void TWinControl::CMDialogChar(TWMKey& Message) { Broadcast(Message); }

}  // namespace vantrel::vcl
