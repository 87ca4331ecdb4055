/*
 * Runs the message loop of the program and is the last stop for exceptions that reach it. Each
 * pending message goes to the drag manager if it is a key press, then to OnMessage, then to the
 * focused control as a CN_ message, and is dispatched normally only if none of them took it. When
 * the queue is empty, Idle updates which control the mouse is over, frees device contexts and
 * calls OnIdle before the loop blocks. FTerminated ends Run, while FMouseControl and FMainForm are
 * plain pointers that ControlDestroyed must clear.
 */
#include <vantrel/platform/vcl/controls/application.h>

#include <cxxabi.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <typeinfo>

#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/vcl/controls/control.h>
#include <vantrel/platform/vcl/controls/control_canvas.h>
#include <vantrel/platform/vcl/controls/drag_manager.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/controls/screen.h>
#include <vantrel/platform/vcl/controls/win_control.h>

namespace vantrel::vcl {

using namespace win;

TApplication::TApplication() : TComponent(nullptr), FDragManager(std::make_unique<TDragManager>())
{
    // The singletons the owned forms use while they are destroyed must outlive this one, so
    // they are made before it is complete.
    (void)Screen();
    (void)GetDesktopWindow();
    (void)gdi::GdiCounters();
}

// The owned forms go first, while the drag manager they report to still exists.
TApplication::~TApplication() { DestroyComponents(); }

// ---------------------------------------------------------------------------------------------
// The loop

bool TApplication::IsKeyMsg(MSG& Msg)
{
    if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST) return false;
    // A window holding the capture gets the key in place of the message's own window. If it
    // belongs to no control, the message is left to normal dispatch.
    HWND wnd = GetCapture();
    if (wnd == nullptr) {
        // The nearest window of a control: other windows would not know the CN_ messages.
        wnd = Msg.hwnd;
        while (wnd != nullptr && TWinControl::FindControl(wnd) == nullptr) wnd = GetParent(wnd);
        if (wnd == nullptr) return false;
    } else if (TWinControl::FindControl(wnd) == nullptr) {
        return false;
    }
    // The control sees the key under a shifted number, so WM_KEYDOWN arrives as CN_BASE +
    // WM_KEYDOWN. A nonzero answer means it used the key, and the caller then neither translates
    // nor dispatches it.
    return SendMessageA(wnd, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

// Returns true when a message was taken from the queue, whether or not anyone handled it, and
// false only when the queue was empty.
bool TApplication::ProcessMessage(MSG& Msg)
{
    if (!PeekMessageA(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (Msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    bool handled = false;
    // While a drag is on, the keys are its own: Esc cancels it.
    if (Msg.message == WM_KEYDOWN && FDragManager->KeyDown(Msg.wParam)) return true;
    if (OnMessage) {
        try {
            OnMessage(Msg, handled);
        } catch (...) {
            HandleException(this);
            // A message whose handler raised counts as handled, so it is not dispatched after the
            // failure.
            handled = true;
        }
    }
    if (!handled && !IsKeyMsg(Msg)) {
        TranslateMessage(&Msg);
        DispatchMessageA(&Msg);
    }
    return true;
}

void TApplication::ProcessMessages()
{
    MSG msg;
    // Drains the queue without looking at FTerminated; a WM_QUIT met on the way sets the flag, and
    // Run sees it later.
    while (ProcessMessage(msg)) {}
    Idle();
}

void TApplication::HandleMessage()
{
    MSG msg;
    if (ProcessMessage(msg)) return;
    // Idle work is done before the wait, because GetMessageA may block for a long time.
    Idle();
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
        FTerminated = true;
    } else if (got > 0 && !IsKeyMsg(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void TApplication::Run()
{
    MSG msg;
    while (!FTerminated) {
        if (ProcessMessage(msg)) continue;
        Idle();
        // An idle handler may have called Terminate and then ProcessMessages, which takes WM_QUIT
        // off the queue. Without this test the wait below could block with no quit message left to
        // end it.
        if (FTerminated) break;
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            FTerminated = true;
        } else if (got < 0) {
            // Nothing pending and nothing that can wait for input: the run is over.
            break;
        } else if (!IsKeyMsg(msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

void TApplication::Terminate()
{
    FTerminated = true;
    // The flag is only read between messages; the posted WM_QUIT wakes a loop that is blocked in
    // GetMessageA.
    PostQuitMessage(0);
}

// Exceptions from the mouse update and from OnIdle are caught separately, so a failure in the
// first does not keep the other steps from running.
void TApplication::Idle()
{
    try {
        DoMouseIdle();
    } catch (...) {
        HandleException(this);
    }
    FreeDeviceContexts();
    bool done = true;
    if (OnIdle) {
        try {
            OnIdle(this, done);
        } catch (...) {
            HandleException(this);
        }
    }
}

void TApplication::DoMouseIdle()
{
    POINT p;
    GetCursorPos(&p);
    TControl* current = TWinControl::FindControl(WindowFromPoint(p));
    // Controls being designed count as no control and get no enter or leave messages.
    if (current != nullptr && current->ComponentState().Contains(csDesigning)) current = nullptr;
    TControl* captured = TWinControl::FindControl(GetCapture());
    if (current == FMouseControl) return;
    // While a control holds the capture, only it hears of its own leaving and entering.
    TControl* previous = FMouseControl;
    // If A holds the capture and the pointer moves to B, A hears the leave but B hears no enter.
    // Moving back to A sends B no leave and A an enter.
    if (previous != nullptr && (captured == nullptr || captured == previous)) {
        // Cleared before the message goes out, so a leave handler that raises does not get the
        // same leave again at the next idle.
        FMouseControl = nullptr;
        previous->Perform(CM_MOUSELEAVE, 0, 0);
    }
    FMouseControl = current;
    if (current != nullptr && (captured == nullptr || captured == current)) current->Perform(CM_MOUSEENTER, 0, 0);
}

// Must be called for a control before its memory is gone; the drag manager and the two pointers
// here would otherwise go on referring to it.
void TApplication::ControlDestroyed(TControl* Control)
{
    FDragManager->ControlDestroyed(Control);
    if (FMouseControl == Control) FMouseControl = nullptr;
    if (FMainForm == Control) FMainForm = nullptr;
}

// The vcl:: qualifier reaches the free function; the bare name would call this member again.
void TApplication::FreeDeviceContexts() { vcl::FreeDeviceContexts(); }

// ---------------------------------------------------------------------------------------------
// Exceptions

namespace {

// Gives the dynamic type's name without its namespaces, so vantrel::vcl::EConvertError reads
// EConvertError. If demangling fails, the name from typeid is used as it is.
String TypeNameOf(const std::exception& E)
{
    const char* mangled = typeid(E).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    String name = status == 0 && demangled ? String(demangled.get()) : String(mangled);
    // Class names read as the library writes them, without the namespaces.
    if (const auto colon = name.rfind("::"); colon != String::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace

String TApplication::ExceptionReport(const std::exception& E) { return "Exception " + TypeNameOf(E) + ": " + E.what(); }

void TApplication::HandleException(TObject* Sender)
{
    // Null outside a catch block, so calling this where no exception is being handled does
    // nothing.
    const std::exception_ptr current = std::current_exception();
    if (!current) return;
    // A handler that raises in turn is reported plainly: nothing leaves the barrier.
    try {
        Report(Sender, current);
    } catch (const std::exception& e) {
        std::cerr << ExceptionReport(e) << std::endl;
    } catch (...) {
        std::cerr << "Exception: unknown exception" << std::endl;
    }
}

void TApplication::Report(TObject* Sender, const std::exception_ptr& Current)
{
    try {
        // Rethrowing lets the catch clauses sort the exception by type. Exception must come before
        // std::exception, its base, or that clause would take it first.
        std::rethrow_exception(Current);
    } catch (const Exception& e) {
        if (OnException)
            OnException(Sender, e);
        else
            std::cerr << ExceptionReport(e) << std::endl;
    } catch (const std::exception& e) {
        // OnException takes the library's Exception, so a foreign one is wrapped. Only its text
        // survives; the original type name appears just in the plain report below.
        if (OnException)
            OnException(Sender, Exception(e.what()));
        else
            std::cerr << ExceptionReport(e) << std::endl;
    } catch (...) {
        if (OnException)
            OnException(Sender, Exception("Unknown exception"));
        else
            std::cerr << "Exception: unknown exception" << std::endl;
    }
}

TApplication* Application()
{
    // Built at the first call and destroyed at program exit, which is when the forms it still owns
    // are freed.
    static TApplication instance;
    return &instance;
}

}  // namespace vantrel::vcl
