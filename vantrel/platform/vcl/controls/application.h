#pragma once
// TApplication: the message loop, the idle step and the exception barrier of the program,
// reached through Application().
//
// The loop takes one message at a time. A key message first goes to its control as the CN_
// reflection (IsKeyMsg); when the control answers non-zero the message is consumed, else it
// is translated and dispatched. Exceptions that escape a message handler are caught in the
// control's MainWndProc and handed to HandleException; the loop goes on.
//
// The idle step runs when the queue is empty: it sends CM_MOUSELEAVE to the control the
// pointer left and CM_MOUSEENTER to the one it is over now (found at the cursor position;
// both with wParam 0 and lParam 0; while a control holds the mouse capture only it hears of
// its own leaving and entering), releases the device contexts that canvases obtained
// outside painting (FreeDeviceContexts) and fires OnIdle.

#include <exception>
#include <memory>

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {

class TControl;
class TCustomForm;
class TDragManager;

using TExceptionEvent = TClosure<void(TObject* Sender, const Exception& E)>;
using TIdleEvent = TClosure<void(TObject* Sender, bool& Done)>;
using TMessageEvent = TClosure<void(win::MSG& Msg, bool& Handled)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Handles every pending message, paint messages included, then runs the idle step.
    void ProcessMessages();
    // One message; when there is none, the idle step and a wait through GetMessage (which
    // returns at once unless the window manager has a wait hook).
    void HandleMessage();
    // HandleMessage until Terminated, or until nothing is pending and nothing can arrive.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // For tests and programs that run the loop again after Terminate.
    void ResetTerminated() { FTerminated = false; }

    // Call with the exception in flight (inside a catch). Reports it through OnException when
    // assigned, else writes "Exception EClass: message" to standard error. An exception that
    // is not the library's is reported as an Exception with its what() text.
    void HandleException(TObject* Sender);
    // The report of the standard-error path, without the newline.
    static String ExceptionReport(const std::exception& E);

    // The CN_ reflection of a key message; true when the control consumed it.
    bool IsKeyMsg(win::MSG& Msg);
    // One message off the queue; false when there was none.
    bool ProcessMessage(win::MSG& Msg);
    void Idle();
    // Releases every DC a control canvas obtained outside painting.
    void FreeDeviceContexts();

    TCustomForm* MainForm() const { return FMainForm; }
    void SetMainForm(TCustomForm* Form) { FMainForm = Form; }
    // Creates a form owned by the application; the first becomes MainForm.
    template <class T>
    T* CreateForm()
    {
        T* form = new T(this);
        if (FMainForm == nullptr) FMainForm = form;
        return form;
    }

    const String& Title() const { return FTitle; }
    void SetTitle(const String& Value) { FTitle = Value; }

    // The control the pointer was last seen over (after the idle step).
    TControl* MouseControl() const { return FMouseControl; }
    // Forgets every reference to Control; controls call it when they are destroyed.
    void ControlDestroyed(TControl* Control);

    // The drag in progress, if any (drag_manager.h).
    TDragManager& DragManager() const { return *FDragManager; }

    TExceptionEvent OnException;
    TIdleEvent OnIdle;
    TMessageEvent OnMessage;

private:
    void DoMouseIdle();
    void Report(TObject* Sender, const std::exception_ptr& Current);

    bool FTerminated = false;
    TCustomForm* FMainForm = nullptr;
    TControl* FMouseControl = nullptr;
    String FTitle;
    std::unique_ptr<TDragManager> FDragManager;
};

TApplication* Application();

}  // namespace vantrel::vcl
