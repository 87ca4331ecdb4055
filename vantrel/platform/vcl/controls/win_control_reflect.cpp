// TWinControl: windows of the system's control classes under a control, and the notifications
// and owner-draw requests a parent hands back to the child control they concern.

#include <vantrel/platform/ctl/system_classes.h>
#include <vantrel/platform/vcl/controls/win_control.h>

namespace vantrel::vcl {

using namespace win;

void TWinControl::CreateSubClass(TCreateParams& Params, const char* ControlClassName)
{
    ctl::RegisterSystemClasses();
    const HINSTANCE instance = Params.WindowClass.hInstance;
    WNDCLASSA info;
    if (GetClassInfoA(nullptr, ControlClassName, &info) == FALSE) return;
    Params.WindowClass = info;
    Params.WindowClass.hInstance = instance;
    // The control's own window class is redrawn whole when it is resized.
    Params.WindowClass.style = info.style | CS_VREDRAW | CS_HREDRAW;
}

bool TWinControl::DoControlMsg(HWND ControlHandle, TMessage& Message)
{
    TWinControl* control = FindControl(ControlHandle);
    if (control == nullptr || control == this) return false;
    Message.Result = control->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
    return true;
}

void TWinControl::WMCommand(TWMCommand& Message)
{
    if (!DoControlMsg(Message.Ctl(), Message)) DefaultHandler(Message);
}

void TWinControl::WMDrawItem(TWMDrawItem& Message)
{
    const DRAWITEMSTRUCT* draw = Message.DrawItemStruct();
    if (draw == nullptr || !DoControlMsg(draw->hwndItem, Message)) DefaultHandler(Message);
}

void TWinControl::WMMeasureItem(TWMMeasureItem& Message)
{
    const MEASUREITEMSTRUCT* measure = Message.MeasureItemStruct();
    HWND target = nullptr;
    if (measure != nullptr) {
        for (const TWinControl* child : FTabList) {
            if (child->FHandle == nullptr) continue;
            if (child->FControlState.Contains(csCreating)) {
                target = child->FHandle;
                break;
            }
            if (target == nullptr && measure->CtlID != 0 &&
                GetDlgCtrlID(child->FHandle) == static_cast<int>(measure->CtlID))
                target = child->FHandle;
        }
    }
    if (target == nullptr || !DoControlMsg(target, Message)) DefaultHandler(Message);
}

}  // namespace vantrel::vcl
