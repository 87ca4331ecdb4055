#include <vantrel/platform/vcl/controls/application.h>

#include <cxxabi.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <typeinfo>

#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/vcl/controls/control.h>
#include <vantrel/platform/vcl/controls/control_canvas.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/controls/screen.h>
#include <vantrel/platform/vcl/controls/win_control.h>

namespace vantrel::vcl {

using namespace win;

TApplication::TApplication() : TComponent(nullptr)
{
    // The singletons the owned forms use while they are destroyed must outlive this one, so
    // they are made before it is complete.
    (void)Screen();
    (void)GetDesktopWindow();
    (void)gdi::GdiCounters();
}

TApplication::~TApplication() = default;

// ---------------------------------------------------------------------------------------------
// The loop

bool TApplication::IsKeyMsg(MSG& Msg)
{
    if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST) return false;
    HWND Wnd = GetCapture();
    if (Wnd == nullptr) {
        // The nearest window of a control: other windows would not know the CN_ messages.
        Wnd = Msg.hwnd;
        while (Wnd != nullptr && TWinControl::FindControl(Wnd) == nullptr) Wnd = GetParent(Wnd);
        if (Wnd == nullptr) return false;
    } else if (TWinControl::FindControl(Wnd) == nullptr) {
        return false;
    }
    return SendMessageA(Wnd, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

bool TApplication::ProcessMessage(MSG& Msg)
{
    if (!PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (Msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    bool Handled = false;
    if (OnMessage) {
        try {
            OnMessage(Msg, Handled);
        } catch (...) {
            HandleException(this);
            Handled = true;
        }
    }
    if (!Handled && !IsKeyMsg(Msg)) {
        TranslateMessage(&Msg);
        DispatchMessageA(&Msg);
    }
    return true;
}

void TApplication::ProcessMessages()
{
    MSG Msg;
    while (ProcessMessage(Msg)) {}
    Idle();
}

void TApplication::HandleMessage()
{
    MSG Msg;
    if (ProcessMessage(Msg)) return;
    Idle();
    const BOOL Got = GetMessageA(&Msg, nullptr, 0, 0);
    if (Got == 0) {
        FTerminated = true;
    } else if (Got > 0 && !IsKeyMsg(Msg)) {
        TranslateMessage(&Msg);
        DispatchMessageA(&Msg);
    }
}

void TApplication::Run()
{
    MSG Msg;
    while (!FTerminated) {
        if (ProcessMessage(Msg)) continue;
        Idle();
        if (FTerminated) break;
        const BOOL Got = GetMessageA(&Msg, nullptr, 0, 0);
        if (Got == 0) {
            FTerminated = true;
        } else if (Got < 0) {
            // Nothing pending and nothing that can wait for input: the run is over.
            break;
        } else if (!IsKeyMsg(Msg)) {
            TranslateMessage(&Msg);
            DispatchMessageA(&Msg);
        }
    }
}

void TApplication::Terminate()
{
    FTerminated = true;
    PostQuitMessage(0);
}

void TApplication::Idle()
{
    try {
        DoMouseIdle();
    } catch (...) {
        HandleException(this);
    }
    FreeDeviceContexts();
    bool Done = true;
    if (OnIdle) {
        try {
            OnIdle(this, Done);
        } catch (...) {
            HandleException(this);
        }
    }
}

void TApplication::DoMouseIdle()
{
    POINT P;
    GetCursorPos(&P);
    TControl* Current = TWinControl::FindControl(WindowFromPoint(P));
    if (Current != nullptr && Current->ComponentState().Contains(csDesigning)) Current = nullptr;
    TControl* Captured = TWinControl::FindControl(GetCapture());
    if (Current == FMouseControl) return;
    // While a control holds the capture, only it hears of its own leaving and entering.
    TControl* Previous = FMouseControl;
    if (Previous != nullptr && (Captured == nullptr || Captured == Previous)) {
        FMouseControl = nullptr;
        Previous->Perform(CM_MOUSELEAVE, 0, 0);
    }
    FMouseControl = Current;
    if (Current != nullptr && (Captured == nullptr || Captured == Current)) Current->Perform(CM_MOUSEENTER, 0, 0);
}

void TApplication::ControlDestroyed(TControl* Control)
{
    if (FMouseControl == Control) FMouseControl = nullptr;
    if (FMainForm == Control) FMainForm = nullptr;
}

void TApplication::FreeDeviceContexts() { vcl::FreeDeviceContexts(); }

// ---------------------------------------------------------------------------------------------
// Exceptions

namespace {

String TypeNameOf(const std::exception& E)
{
    const char* Mangled = typeid(E).name();
    int Status = 0;
    std::unique_ptr<char, void (*)(void*)> Demangled(abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status),
                                                     std::free);
    String Name = Status == 0 && Demangled ? String(Demangled.get()) : String(Mangled);
    // Class names read as the library writes them, without the namespaces.
    if (const auto Colon = Name.rfind("::"); Colon != String::npos) Name.erase(0, Colon + 2);
    return Name;
}

}  // namespace

String TApplication::ExceptionReport(const std::exception& E) { return "Exception " + TypeNameOf(E) + ": " + E.what(); }

void TApplication::HandleException(TObject* Sender)
{
    const std::exception_ptr Current = std::current_exception();
    if (!Current) return;
    // A handler that raises in turn is reported plainly: nothing leaves the barrier.
    try {
        Report(Sender, Current);
    } catch (const std::exception& E) {
        std::cerr << ExceptionReport(E) << std::endl;
    } catch (...) {
        std::cerr << "Exception: unknown exception" << std::endl;
    }
}

void TApplication::Report(TObject* Sender, const std::exception_ptr& Current)
{
    try {
        std::rethrow_exception(Current);
    } catch (const Exception& E) {
        if (OnException)
            OnException(Sender, E);
        else
            std::cerr << ExceptionReport(E) << std::endl;
    } catch (const std::exception& E) {
        if (OnException)
            OnException(Sender, Exception(E.what()));
        else
            std::cerr << ExceptionReport(E) << std::endl;
    } catch (...) {
        if (OnException)
            OnException(Sender, Exception("Unknown exception"));
        else
            std::cerr << "Exception: unknown exception" << std::endl;
    }
}

TApplication* Application()
{
    static TApplication Instance;
    return &Instance;
}

}  // namespace vantrel::vcl
