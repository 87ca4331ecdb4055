#pragma once
// TCustomForm and TForm: top-level windows that hold controls and own the focus among them.
//
// A form's window is a pop-up (WS_POPUP | WS_CLIPCHILDREN, plus a border for BorderStyle
// bsSingle / bsSizeable; the default is bsNone, so the client area is the whole window).
// Forms start hidden; Show() makes one visible, creates the windows of its showing controls
// and activates it, and activation focuses ActiveControl (or the first tab stop).
//
// SetFocusedControl(Control) is called when Control's window receives the focus. It records
// Control as the form's focused and active control, then sends CM_EXIT to the controls the
// focus leaves (innermost first, up to the common parent) and CM_ENTER to those it enters
// (outermost first), then CM_FOCUSCHANGED to the form (which broadcasts it). It refuses
// (returns false, and the WM_SETFOCUS is dropped) when:
//   - the form is being destroyed;
//   - Control is already being focused (csFocusing: a reentrant call);
//   - a CM_ACTIVATE / CM_DEACTIVATE / CM_EXIT / CM_ENTER handler (OnExit, OnEnter ...) moved
//     the focus elsewhere meanwhile; the rest of the chain is then left to that newer call.

#include <functional>
#include <memory>
#include <typeinfo>

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/controls/win_control.h>

namespace vantrel::vcl {

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TClosure<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TClosure<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    static TClass StaticClass();
    TClass ClassType() const override;
    TCustomForm* AsCustomForm() override { return this; }

    void Show();
    // Asks OnCloseQuery, then OnClose; the default action hides the form.
    void Close();
    bool Active() const { return FActive; }

    TWinControl* ActiveControl() const { return FActiveControl; }
    // Raises EInvalidOperation "Cannot focus a disabled or invisible window" for a control of
    // another form or one that cannot take the focus (except while loading).
    void SetActiveControl(TWinControl* Control);
    virtual bool SetFocusedControl(TWinControl* Control);
    // Makes Control the active control and focuses the form if it was not active.
    void FocusControl(TWinControl* Control);
    // The focus leaves Control (and what it contains): the active control becomes nullptr.
    void DefocusControl(TWinControl* Control, bool Removing);
    // The control whose window had the focus last (the form itself when none).
    TWinControl* FocusedControl() const { return FFocusedControl; }

    bool CanFocus() const override;
    void SetFocus() override;

    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

    int ModalResult() const { return FModalResult; }
    void SetModalResult(int Value) { FModalResult = Value; }

    // While a form file is read the client size waits for Loaded, so Width / Height lines
    // anywhere in the file do not undo it.
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);
    // The client size a form file holds: while a file is read, the size waiting for Loaded;
    // else the window's while it exists, else what the form's border leaves of its bounds.
    // Reading it never makes a window, so writing a form that was never shown (or cannot be)
    // does not either.
    int StoredClientWidth() const;
    int StoredClientHeight() const;

    // The messages whose handlers this class introduces; Dispatch routes them and hands the rest on.
    static TMessageTable<TCustomForm> MessageRoutes();
    // Routes the messages only a form has handlers for (activation, closing, CM_RELEASE).
    void Dispatch(win::TMessage& Message) override;

    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Loaded() override;
    virtual void Activate();
    virtual void Deactivate();
    virtual bool CloseQuery();
    virtual void DoClose(TCloseAction& Action);
    // Focuses the active control's window, or the form's own.
    void SetWindowFocus();
    void SetActive(bool Value);
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    virtual void WMActivate(TWMActivate& Message);
    virtual void WMClose(win::TMessage& Message);
    virtual void CMRelease(win::TMessage& Message);
    virtual void CMActivate(win::TMessage& Message);
    virtual void CMDeactivate(win::TMessage& Message);
    void CMDialogKey(TWMKey& Message) override;
    void CMShowingChanged(win::TMessage& Message) override;

private:
    void CancelActiveControlMode(TControl* Sender) override;
    // The client area the window has, or would have for the current bounds and border.
    win::TRect StoredClientRect() const;

    bool FActive = false;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    bool FKeyPreview = false;
    TBorderStyle FBorderStyle = bsNone;
    int FModalResult = 0;
    // ClientWidth / ClientHeight read from a form file, applied in Loaded.
    int FPendingClientWidth = -1;
    int FPendingClientHeight = -1;
};

// A form whose handlers form files may name. Besides the methods a derived class publishes,
// a program can offer handlers at run time:
//
//   Form->AddMethod("ViewExpanded", TNotifyEvent([&](TObject* Sender) { ... }));
//
// after which an event line "OnExpanded = ViewExpanded" read into this form binds that
// closure (the event's type must match). The form then describes itself with a class of its
// own, named like its class and derived from it, that holds the added methods.
class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    // Adds or replaces the handler named Name (ignoring case).
    template <class Signature>
    void AddMethod(const String& Name, TClosure<Signature> Handler)
    {
        AddMethodInfo(Name, &typeid(Signature),
                      [Handler](void* Out) { *static_cast<TClosure<Signature>*>(Out) = Handler; });
    }

private:
    void AddMethodInfo(const String& Name, const std::type_info* Signature, std::function<void(void* Out)> Assign);

    std::unique_ptr<TClassInfo> FRuntimeClass;
};

}  // namespace vantrel::vcl
