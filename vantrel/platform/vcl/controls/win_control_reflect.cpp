// TWinControl: windows of the system's control classes under a control, and the notifications
// colour questions and owner-draw requests a parent hands back to the child control they concern.

#include <vantrel/platform/ctl/system_classes.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/vcl/controls/win_control.h>
#include <vantrel/platform/vcl/graphics/brush.h>

namespace vantrel::vcl {

using namespace win;

TBrush* TWinControl::Brush()
{
    if (FBrush == nullptr) {
        FBrush = std::make_unique<TBrush>();
        FBrush->SetColor(Color());
    }
    return FBrush.get();
}

void TWinControl::CreateSubClass(TCreateParams& Params, const char* ControlClassName)
{
    ctl::RegisterSystemClasses();
    const HINSTANCE instance = Params.WindowClass.hInstance;
    WNDCLASSA info;
    if (GetClassInfoA(nullptr, ControlClassName, &info) == FALSE) return;
    Params.WindowClass = info;
    Params.WindowClass.hInstance = instance;
    // A resized control is redrawn whole, as every other control is.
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

void TWinControl::WMCtlColor(TWMCtlColor& Message)
{
    if (!DoControlMsg(Message.ChildWnd(), Message)) DefaultHandler(Message);
}

void TWinControl::CNCtlColor(TWMCtlColor& Message)
{
    gdi::SetTextColor(Message.ChildDC(), ColorToColorRef(Font()->Color()));
    gdi::SetBkColor(Message.ChildDC(), ColorToColorRef(Brush()->Color()));
    Message.Result = HandleValue(Brush()->Handle());
}

}  // namespace vantrel::vcl
