#pragma once
// A probe for the routing of messages to their handlers. TCountingControl<Base> overrides every
// virtual message handler the library gives a windowed control, counts each entry and runs
// the handler of Base as "inherited"; HandlerRows() names, for each of those handlers, a
// message that reaches it. Sending one message must enter its handler exactly once: never
// (the class's Dispatch took the message past the handler) and more than once (a handler
// ran its ancestors through Dispatch, which called the override again) are both faults.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/vcl/controls/control_messages.h>
#include <vantrel/platform/vcl/controls/win_control.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl::testing {

struct THandlerLog {
    std::map<std::string, int> Entries;
    std::map<std::string, int> Depth;
    bool Destroyed = false;
};

// The override of Handler: counts the entry, then runs BaseClass's handler. A handler entered
// again while it runs goes one level deeper at most, so a routing loop shows as a count
// instead of overflowing the stack. The log is reached through a local reference: a handler
// may free the control (CM_RELEASE).
#define VANTREL_COUNTED_HANDLER(BaseClass, Handler, View)            \
    void Handler(View& Message) override                             \
    {                                                                \
        THandlerLog& log = this->FLog;                               \
        ++log.Entries[#Handler];                                     \
        if (++log.Depth[#Handler] <= 2) BaseClass::Handler(Message); \
        --log.Depth[#Handler];                                       \
    }

// Overrides the handlers of TControl and TWinControl.
template <class Base>
class TCountingControl : public Base {
public:
    TCountingControl(TComponent* AOwner, THandlerLog& ALog) : Base(AOwner), FLog(ALog) {}
    ~TCountingControl() override { FLog.Destroyed = true; }

protected:
    THandlerLog& FLog;

    VANTREL_COUNTED_HANDLER(Base, WMLButtonDown, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMLButtonDblClk, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMLButtonUp, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMRButtonDown, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMRButtonDblClk, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMRButtonUp, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMMButtonDown, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMMButtonDblClk, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMMButtonUp, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMMouseMove, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMMouseWheel, TWMMouseWheel)
    VANTREL_COUNTED_HANDLER(Base, WMNCLButtonDown, TWMNCHitMessage)
    VANTREL_COUNTED_HANDLER(Base, WMCancelMode, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMVisibleChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMEnabledChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMColorChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMFontChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMParentColorChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMParentFontChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMParentCtl3DChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMCtl3DChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMParentShowHintChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMTextChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMMouseEnter, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMMouseLeave, win::TMessage)

    VANTREL_COUNTED_HANDLER(Base, WMSetFocus, TWMSetFocus)
    VANTREL_COUNTED_HANDLER(Base, WMKillFocus, TWMKillFocus)
    VANTREL_COUNTED_HANDLER(Base, WMKeyDown, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, WMKeyUp, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, WMChar, TWMChar)
    VANTREL_COUNTED_HANDLER(Base, WMSysKeyDown, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, WMSysKeyUp, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CNKeyDown, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CNKeyUp, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CNChar, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CNSysChar, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, WMGetDlgCode, TWMGetDlgCode)
    VANTREL_COUNTED_HANDLER(Base, WMEraseBkgnd, TWMEraseBkgnd)
    VANTREL_COUNTED_HANDLER(Base, WMSetCursor, TWMSetCursor)
    VANTREL_COUNTED_HANDLER(Base, WMNCHitTest, TWMNCHitTest)
    VANTREL_COUNTED_HANDLER(Base, WMNCCalcSize, TWMNCCalcSize)
    VANTREL_COUNTED_HANDLER(Base, WMNCPaint, TWMNCPaint)
    VANTREL_COUNTED_HANDLER(Base, WMWindowPosChanged, TWMWindowPosChanged)
    VANTREL_COUNTED_HANDLER(Base, WMSize, TWMSize)
    VANTREL_COUNTED_HANDLER(Base, WMNCDestroy, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMEnter, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMExit, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMShowingChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMDialogKey, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CMDialogChar, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CMFocusChanged, TCMFocusChanged)
    VANTREL_COUNTED_HANDLER(Base, CMRecreateWnd, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, WMCommand, TWMCommand)
    VANTREL_COUNTED_HANDLER(Base, WMCtlColor, TWMCtlColor)
    VANTREL_COUNTED_HANDLER(Base, CNCtlColor, TWMCtlColor)
};

// One handler and how to reach it: the message with its parameters, or, where the message
// needs more than numbers, what sends it.
struct THandlerRow {
    const char* Handler;
    win::UINT Msg;
    win::WPARAM WParam = 0;
    win::LPARAM LParam = 0;
    std::function<void(TWinControl&)> Send = nullptr;
};

// The library's own notifications are performed, window messages go through the window.
inline void SendRow(TWinControl& Control, const THandlerRow& Row)
{
    if (Row.Send)
        Row.Send(Control);
    else if (Row.Msg >= CM_BASE)
        Control.Perform(Row.Msg, Row.WParam, Row.LParam);
    else
        win::SendMessageA(Control.Handle(), Row.Msg, Row.WParam, Row.LParam);
}

// A message for every handler of TCountingControl.
inline std::vector<THandlerRow> HandlerRows()
{
    using namespace win;
    const LPARAM at = MAKELPARAM(5, 5);
    return {
        {"WMLButtonDown", WM_LBUTTONDOWN, 0, at},
        {"WMLButtonDblClk", WM_LBUTTONDBLCLK, 0, at},
        {"WMLButtonUp", WM_LBUTTONUP, 0, at},
        {"WMRButtonDown", WM_RBUTTONDOWN, 0, at},
        {"WMRButtonDblClk", WM_RBUTTONDBLCLK, 0, at},
        {"WMRButtonUp", WM_RBUTTONUP, 0, at},
        {"WMMButtonDown", WM_MBUTTONDOWN, 0, at},
        {"WMMButtonDblClk", WM_MBUTTONDBLCLK, 0, at},
        {"WMMButtonUp", WM_MBUTTONUP, 0, at},
        {"WMMouseMove", WM_MOUSEMOVE, 0, at},
        {"WMMouseWheel", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), at},
        // A press on the frame: screen coordinates, with the hit-test code in wParam.
        {"WMNCLButtonDown", WM_NCLBUTTONDOWN, HTBORDER, at},
        {"WMCancelMode", WM_CANCELMODE},
        {"CMVisibleChanged", CM_VISIBLECHANGED, 1},
        {"CMEnabledChanged", CM_ENABLEDCHANGED},
        {"CMColorChanged", CM_COLORCHANGED},
        {"CMFontChanged", CM_FONTCHANGED},
        {"CMParentColorChanged", CM_PARENTCOLORCHANGED},
        {"CMParentFontChanged", CM_PARENTFONTCHANGED},
        {"CMParentCtl3DChanged", CM_PARENTCTL3DCHANGED},
        {"CMCtl3DChanged", CM_CTL3DCHANGED},
        {"CMParentShowHintChanged", CM_PARENTSHOWHINTCHANGED},
        {"CMTextChanged", CM_TEXTCHANGED},
        {"CMMouseEnter", CM_MOUSEENTER},
        {"CMMouseLeave", CM_MOUSELEAVE},
        {"WMSetFocus", WM_SETFOCUS},
        {"WMKillFocus", WM_KILLFOCUS},
        {"WMKeyDown", WM_KEYDOWN, 'A'},
        {"WMKeyUp", WM_KEYUP, 'A'},
        {"WMChar", WM_CHAR, 'a'},
        {"WMSysKeyDown", WM_SYSKEYDOWN, 'A'},
        {"WMSysKeyUp", WM_SYSKEYUP, 'A'},
        {"CNKeyDown", CN_KEYDOWN, 'A'},
        {"CNKeyUp", CN_KEYUP, 'A'},
        {"CNChar", CN_CHAR, 'a'},
        {"CNSysChar", CN_SYSCHAR, 'a'},
        {"WMGetDlgCode", WM_GETDLGCODE},
        {"WMEraseBkgnd", WM_ERASEBKGND, 0, 0,
         [](TWinControl& C) {
             const gdi::TWindowDCGuard dc(C.Handle(), gdi::TWindowDCGuard::aClient);
             SendMessageA(C.Handle(), WM_ERASEBKGND, HandleValue(dc.DC()), 0);
         }},
        {"WMSetCursor", WM_SETCURSOR, 0, 0,
         [](TWinControl& C) {
             SendMessageA(C.Handle(), WM_SETCURSOR, HandleValue(C.Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
         }},
        {"WMNCHitTest", WM_NCHITTEST, 0, at},
        {"WMNCCalcSize", WM_NCCALCSIZE, 0, 0,
         [](TWinControl& C) {
             RECT r = Rect(0, 0, C.Width(), C.Height());
             SendMessageA(C.Handle(), WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
         }},
        {"WMNCPaint", WM_NCPAINT, 1},
        {"WMWindowPosChanged", WM_WINDOWPOSCHANGED},
        {"WMSize", WM_SIZE, 0, 0,
         [](TWinControl& C) {
             SendMessageA(C.Handle(), WM_SIZE, SIZE_RESTORED,
                          MAKELPARAM(static_cast<WORD>(C.ClientWidth()), static_cast<WORD>(C.ClientHeight())));
         }},
        // WM_NCDESTROY comes only with the end of the window.
        {"WMNCDestroy", WM_NCDESTROY, 0, 0, [](TWinControl& C) { C.DestroyHandle(); }},
        {"CMEnter", CM_ENTER},
        {"CMExit", CM_EXIT},
        {"CMShowingChanged", CM_SHOWINGCHANGED},
        {"CMDialogKey", CM_DIALOGKEY, 'A'},
        {"CMDialogChar", CM_DIALOGCHAR, 'a'},
        {"CMFocusChanged", CM_FOCUSCHANGED},
        {"CMRecreateWnd", CM_RECREATEWND},
        // A command from no control (a menu's) stays with the window that got it.
        {"WMCommand", WM_COMMAND, 1},
        {"WMCtlColor", WM_CTLCOLOREDIT, 0, 0,
         [](TWinControl& C) {
             const gdi::TWindowDCGuard dc(C.Handle(), gdi::TWindowDCGuard::aClient);
             SendMessageA(C.Handle(), WM_CTLCOLOREDIT, HandleValue(dc.DC()), 0);
         }},
        {"CNCtlColor", CN_CTLCOLORSTATIC, 0, 0,
         [](TWinControl& C) {
             const gdi::TWindowDCGuard dc(C.Handle(), gdi::TWindowDCGuard::aClient);
             C.Perform(CN_CTLCOLORSTATIC, HandleValue(dc.DC()), 0);
         }},
    };
}

}  // namespace vantrel::vcl::testing
