#include <vantrel/platform/vcl/menus/menu_window.h>

#include <vantrel/platform/vcl/menus/menu_tracker.h>

namespace vantrel::vcl {

using namespace win;

// FTracker is a plain reference, so the tracker's destructor destroys the handles of its open
// levels before their objects can outlive it.
TMenuWindow::TMenuWindow(TMenuTracker& Tracker, TComponent* AOwner) : TCustomControl(AOwner), FTracker(Tracker)
{
    // The tracker owns the capture; the library's own press bookkeeping must not take or
    // release it.
    FControlStyle = TControlStyle{};
    // OpenLevel shows the window once it is measured and placed.
    SetVisible(false);
    SetColor(clMenu);
    SetParentColor(false);
}

void TMenuWindow::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // Replaces the inherited style, so the base call has to come first.
    Params.Style = WS_POPUP | WS_CLIPSIBLINGS;
    Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    Params.WindowClass.style |= CS_SAVEBITS;
}

TMessageTable<TMenuWindow> TMenuWindow::MessageRoutes()
{
    static constexpr auto routes = MakeRoutes(std::to_array<TMessageRoute<TMenuWindow>>({
        VANTREL_ROUTE(TMenuWindow, CN_SYSKEYDOWN, CNSysKeyDown),
        VANTREL_ROUTE(TMenuWindow, CN_SYSKEYUP, CNSysKeyUp),
        VANTREL_ROUTE(TMenuWindow, WM_CAPTURECHANGED, WMCaptureChanged),
        VANTREL_ROUTE(TMenuWindow, WM_MOUSEACTIVATE, WMMouseActivate),
    }));
    return routes.Table();
}

void TMenuWindow::Dispatch(TMessage& Message)
{
    if (!RouteMessage(*this, MessageRoutes(), Message)) TCustomControl::Dispatch(Message);
}

// The root window holds the capture and gets messages for points over other levels too, so the
// tracker needs coordinates that all the windows share.
TPoint TMenuWindow::ScreenPoint(const TWMMouse& Message) const { return ClientToScreen(Message.Pos()); }

// Mouse: not passed on, so no mouse event fires and no button release turns into a context
// menu request.

void TMenuWindow::WMMouseMove(TWMMouse& Message) { FTracker.MouseMove(ScreenPoint(Message)); }

void TMenuWindow::WMLButtonDown(TWMMouse& Message) { FTracker.MouseDown(ScreenPoint(Message)); }

// The second press of a double click arrives as this message in place of a button-down.
void TMenuWindow::WMLButtonDblClk(TWMMouse& Message) { FTracker.MouseDown(ScreenPoint(Message)); }

void TMenuWindow::WMLButtonUp(TWMMouse& Message) { FTracker.MouseUp(ScreenPoint(Message)); }

void TMenuWindow::WMRButtonDown(TWMMouse& Message) { FTracker.MouseDown(ScreenPoint(Message)); }

void TMenuWindow::WMRButtonDblClk(TWMMouse& Message) { FTracker.MouseDown(ScreenPoint(Message)); }

void TMenuWindow::WMRButtonUp(TWMMouse& Message) { FTracker.MouseUp(ScreenPoint(Message)); }

void TMenuWindow::WMMButtonDown(TWMMouse& Message) { FTracker.MouseDown(ScreenPoint(Message)); }

void TMenuWindow::WMCancelMode(TMessage& Message)
{
    TCustomControl::WMCancelMode(Message);
    FTracker.Cancel();
}

// Keys: every one is consumed while the menu is open, so nothing reaches the focused control.

void TMenuWindow::CNKeyDown(TWMKey& Message)
{
    FTracker.KeyDown(Message.CharCode);
    Message.Result = 1;
}

void TMenuWindow::CNKeyUp(TWMKey& Message) { Message.Result = 1; }

void TMenuWindow::CNChar(TWMKey& Message)
{
    FTracker.Char(static_cast<char>(static_cast<WORD>(Message.CharCode)));
    Message.Result = 1;
}

void TMenuWindow::CNSysChar(TWMKey& Message)
{
    FTracker.Char(static_cast<char>(static_cast<WORD>(Message.CharCode)));
    Message.Result = 1;
}

void TMenuWindow::CNSysKeyDown(TWMKey& Message)
{
    // Alt and F10 arrive as system keys, so this is how they reach their cases in KeyDown.
    FTracker.KeyDown(Message.CharCode);
    Message.Result = 1;
}

void TMenuWindow::CNSysKeyUp(TWMKey& Message) { Message.Result = 1; }

void TMenuWindow::WMCaptureChanged(TMessage& Message)
{
    DefaultHandler(Message);
    // When the tracker itself released the capture, FClosing is set and this call does nothing.
    FTracker.Cancel();
}

// A click on the menu leaves the activation where it was.
void TMenuWindow::WMMouseActivate(TMessage& Message) { Message.Result = MA_NOACTIVATE; }

}  // namespace vantrel::vcl
