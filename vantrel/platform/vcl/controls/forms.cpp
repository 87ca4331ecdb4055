// TCustomForm and TForm.
//
// Index
//   (first, unheaded)      the run-time methods' class builder, the focus message helper,
//                          creation, the window's parameters, the client size, Loaded
//   Showing and closing    Show, OnShow / OnHide, Close and its queries, CM_RELEASE
//   Activation and focus   WM_ACTIVATE, the active and focused control, the dialog keys,
//                          the form's Dispatch
//   TForm                  the handlers a program adds at run time

#include <vantrel/platform/vcl/controls/forms.h>

#include <algorithm>

#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/control_state_guard.h>
#include <vantrel/platform/vcl/controls/screen.h>
#include <vantrel/platform/vcl/controls/typed_messages.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::vcl {

// A form's own class description: the class builder is the one party that may shape a
// TClassInfo, so the run-time methods of a TForm go in through a builder of their own.
struct TRuntimeMethodsTag {};

// StaticClass returns one description shared by every TForm, so a handler added there would be
// offered by all of them. Derive makes a copy for one form, and AddMethod edits that copy.
template <>
class TClassBuilder<TRuntimeMethodsTag, void> {
public:
    // A class named like Base that derives from it and publishes the same.
    static std::unique_ptr<TClassInfo> Derive(TClass Base)
    {
        auto info = std::make_unique<TClassInfo>(*Base);
        info->FParent = Base;
        info->FFactory = nullptr;
        return info;
    }

    static void AddMethod(TClassInfo& Info, TMethodInfo Method)
    {
        // SameText ignores case, so adding "viewexpanded" after "ViewExpanded" overwrites that
        // entry in place. Methods copied from Base are in the same list and are replaced alike.
        for (TMethodInfo& existing : Info.FMethods)
            if (SameText(existing.Name, Method.Name)) {
                existing = std::move(Method);
                return;
            }
        Info.FMethods.push_back(std::move(Method));
    }
};

using namespace win;

namespace {

const char* const SCannotFocus = "Cannot focus a disabled or invisible window";

// Bumped by every SetFocusedControl, so a focus notification can tell whether its handler
// moved the focus elsewhere.
int FocusCount = 0;

// Returns false when SetFocusedControl ran while the message was handled. SendMessageA returns
// once the handlers are done, so if the counter was 7 and a handler focused another control, it is
// now 8 and the caller must stop. All forms share the counter, so a move to another form shows
// too.
bool SendFocusMessage(HWND Window, UINT Msg)
{
    const int count = FocusCount;
    SendMessageA(Window, Msg, 0, 0);
    return FocusCount == count;
}

}  // namespace

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner)
{
    FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetBounds(0, 0, 320, 240);
    Screen()->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    Destroying();
    if (OnDestroy) {
        // An exception that leaves a destructor ends the program, so one raised by OnDestroy goes
        // to the application and the clean-up continues.
        try {
            OnDestroy(this);
        } catch (...) {
            Application()->HandleException(this);
        }
    }
    if (Application()->MainForm() == this) Application()->SetMainForm(nullptr);
    // While the form is still a form: its window's last messages reach its own handlers.
    DestroyHandle();
    Screen()->RemoveForm(this);
}

TClass TCustomForm::StaticClass()
{
    static const TClassInfo info =
        TClassBuilder<TCustomForm, TWinControl>("TCustomForm")
            .Property("ClientWidth", &TCustomForm::StoredClientWidth, &TCustomForm::SetClientWidth)
            .Property("ClientHeight", &TCustomForm::StoredClientHeight, &TCustomForm::SetClientHeight)
            .Color("Color", &TCustomForm::Color, &TCustomForm::SetColor, clBtnFace)
            .Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsNone)
            .Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
            .Property("Visible", &TCustomForm::Visible, &TCustomForm::SetVisible, false)
            .Property("OnActivate", &TCustomForm::OnActivate)
            .Property("OnClose", &TCustomForm::OnClose)
            .Property("OnCloseQuery", &TCustomForm::OnCloseQuery)
            .Property("OnCreate", &TCustomForm::OnCreate)
            .Property("OnDeactivate", &TCustomForm::OnDeactivate)
            .Property("OnDestroy", &TCustomForm::OnDestroy)
            .Property("OnHide", &TCustomForm::OnHide)
            .Property("OnShow", &TCustomForm::OnShow);
    return &info;
}

TClass TCustomForm::ClassType() const { return StaticClass(); }

namespace {

// The frame a top-level form's window takes for its border style.
DWORD BorderFrameStyle(TBorderStyle Style)
{
    switch (Style) {
    case bsSingle:
    case bsToolWindow: return WS_BORDER;
    case bsSizeable:
    case bsSizeToolWin: return WS_THICKFRAME;
    case bsDialog: return WS_DLGFRAME;
    default: return 0;
    }
}

}  // namespace

void TCustomForm::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    if (Parent() != nullptr) return;
    Params.Style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (Params.Style & (WS_DISABLED | WS_TABSTOP)) |
                   BorderFrameStyle(FBorderStyle);
}

void TCustomForm::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    RecreateWnd();
}

void TCustomForm::SetClientWidth(int Value)
{
    if (ComponentState().Contains(csLoading))
        FPendingClientWidth = Value;
    else
        TWinControl::SetClientWidth(Value);
}

void TCustomForm::SetClientHeight(int Value)
{
    if (ComponentState().Contains(csLoading))
        FPendingClientHeight = Value;
    else
        TWinControl::SetClientHeight(Value);
}

TRect TCustomForm::StoredClientRect() const
{
    if (HandleAllocated()) return ClientRect();
    // A form placed inside a control is a child window, without a frame of its own.
    RECT frame{};
    AdjustWindowRectEx(&frame, Parent() != nullptr ? 0 : BorderFrameStyle(FBorderStyle), FALSE, 0);
    const TRect bounds = BoundsRect();
    return Rect(0, 0, std::max<LONG>(0, CoordSub(bounds.Width(), frame.Width())),
                std::max<LONG>(0, CoordSub(bounds.Height(), frame.Height())));
}

int TCustomForm::StoredClientWidth() const
{
    return FPendingClientWidth >= 0 ? FPendingClientWidth : StoredClientRect().Right;
}

int TCustomForm::StoredClientHeight() const
{
    return FPendingClientHeight >= 0 ? FPendingClientHeight : StoredClientRect().Bottom;
}

void TCustomForm::Loaded()
{
    TWinControl::Loaded();
    if (FPendingClientWidth >= 0 || FPendingClientHeight >= 0) {
        const int w = FPendingClientWidth;
        const int h = FPendingClientHeight;
        FPendingClientWidth = FPendingClientHeight = -1;
        // Sized from the stored client area: a form inside a control that has no window yet
        // must not have to make one.
        const TRect client = StoredClientRect();
        SetClientSizeFrom(client, w >= 0 ? w : client.Right, h >= 0 ? h : client.Bottom);
    }
    if (OnCreate) OnCreate(this);
}

void TCustomForm::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    TWinControl::GetChildren(Proc, Root);
    if (Root != this) return;
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* owned = Components(i);
        // A component with a parent is reported by that parent, so passing it here as well would
        // list it twice.
        if (!owned->HasParent()) Proc(owned);
    }
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void TCustomForm::Show()
{
    SetVisible(true);
    // For a form that is already visible SetVisible has nothing to change, and this call is what
    // brings it to the front.
    if (HandleAllocated() && Parent() == nullptr) BringWindowToTop(FHandle);
}

void TCustomForm::CMShowingChanged(TMessage& Message)
{
    if (Parent() != nullptr) {
        TWinControl::CMShowingChanged(Message);
        return;
    }
    // OnShow runs before the window appears, so its changes are there at the first paint, and
    // OnHide runs while the window is still on screen. SW_SHOW also activates the window, which
    // leads to SetActive.
    if (Showing()) {
        if (OnShow) OnShow(this);
        ShowWindow(FHandle, SW_SHOW);
    } else {
        if (OnHide) OnHide(this);
        ShowWindow(FHandle, SW_HIDE);
    }
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& Action)
{
    if (OnClose) OnClose(this, Action);
}

void TCustomForm::Close()
{
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    if (Application()->MainForm() == this) Application()->Terminate();
    // caMinimize hides the form as caHide does. For caFree the release is posted, not sent,
    // because Close may be running inside one of the form's own handlers and the form must outlive
    // it.
    if (action == caHide || action == caMinimize)
        Hide();
    else if (action == caFree)
        PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::WMClose(TMessage& Message)
{
    (void)Message;
    Close();
}

void TCustomForm::CMRelease(TMessage& Message)
{
    (void)Message;
    // Dispatch returns right after this handler, and nothing on that path may touch a member any
    // more.
    delete this;
}

// ---------------------------------------------------------------------------------------------
// Activation and focus

void TCustomForm::WMActivate(TWMActivate& Message) { SetActive(static_cast<WORD>(Message.Active) != WA_INACTIVE); }

// Deactivation leaves FActiveControl as it is, so the same control gets the focus back next time.
// With none set, the first tab stop is chosen, except at design time.
void TCustomForm::SetActive(bool Value)
{
    FActive = Value;
    if (!Value) return;
    if (FActiveControl == nullptr && !ComponentState().Contains(csDesigning))
        FActiveControl = FindNextControl(nullptr, true, true, false);
    SetWindowFocus();
}

void TCustomForm::SetWindowFocus()
{
    TWinControl* target = FActiveControl != nullptr ? FActiveControl : this;
    // Inside the class a plain SetFocus names the member, hence the qualified system call.
    win::SetFocus(target->Handle());
}

void TCustomForm::CMActivate(TMessage& Message)
{
    (void)Message;
    // SetFocusedControl sends CM_ACTIVATE when the focus arrives from another form, so OnActivate
    // follows the focused form, not WM_ACTIVATE itself.
    Activate();
}

void TCustomForm::CMDeactivate(TMessage& Message)
{
    (void)Message;
    Deactivate();
}

void TCustomForm::Activate()
{
    if (OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate()
{
    if (OnDeactivate) OnDeactivate(this);
}

void TCustomForm::CancelActiveControlMode(TControl* Sender)
{
    if (FActive && FActiveControl != nullptr)
        FActiveControl->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(Sender));
}

bool TCustomForm::CanFocus() const { return Visible() && Enabled(); }

void TCustomForm::SetFocus()
{
    if (FActive) return;
    if (!CanFocus()) throw EInvalidOperation(SCannotFocus);
    SetWindowFocus();
}

void TCustomForm::SetActiveControl(TWinControl* Control)
{
    if (FActiveControl == Control) return;
    // nullptr passes, the form itself does not. While loading, CanFocus is not asked because the
    // controls may not be ready yet, but the control must still belong to this form.
    if (Control != nullptr && !(Control != this && GetParentForm(Control) == this &&
                                (ComponentState().Contains(csLoading) || Control->CanFocus())))
        throw EInvalidOperation(SCannotFocus);
    FActiveControl = Control;
    if (!ComponentState().Contains(csLoading) && FActive) SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control)
{
    // Read first: on an active form SetActiveControl moves the focus itself, and the handlers this
    // runs may change FActive.
    const bool wasActive = FActive;
    SetActiveControl(Control);
    if (!wasActive) SetFocus();
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing)
{
    // A control being removed must not stay recorded as focused, so the record moves up to its
    // parent.
    if (Removing && FFocusedControl != nullptr && Control->ContainsControl(FFocusedControl))
        FFocusedControl = Control->Parent();
    if (FActiveControl != nullptr && Control->ContainsControl(FActiveControl)) SetActiveControl(nullptr);
}

bool TCustomForm::SetFocusedControl(TWinControl* Control)
{
    if (Control == nullptr || ComponentState().Contains(csDestroying)) return false;
    // Counted before the csFocusing test, so even a nested call that is refused tells the outer
    // one that the focus has moved.
    ++FocusCount;
    if (!ComponentState().Contains(csDesigning)) FActiveControl = Control != this ? Control : nullptr;
    Screen()->SetFocused(this, Control);
    if (Control->ControlState().Contains(csFocusing)) return false;
    {
        TControlStateGuard focusing(*Control, csFocusing);
        TScreen& s = *Screen();
        if (s.FFocusedForm != this) {
            if (s.FFocusedForm != nullptr) {
                const HWND previous = s.FFocusedForm->FHandle;
                // Cleared before CM_DEACTIVATE goes out, so a nested call from its handler does
                // not deactivate the same form a second time.
                s.FFocusedForm = nullptr;
                if (previous != nullptr && !SendFocusMessage(previous, CM_DEACTIVATE)) return false;
            }
            s.FFocusedForm = this;
            if (!SendFocusMessage(Handle(), CM_ACTIVATE)) return false;
        }
        if (FFocusedControl == nullptr) FFocusedControl = this;
        if (FFocusedControl != Control) {
            // With Edit1 in PanelA focused and Edit2 in PanelB as Control, CM_EXIT goes to Edit1,
            // then PanelA, and the loop stops at the form, which contains both. FFocusedControl
            // moves up before each message, so a nested call starts from the right place.
            while (FFocusedControl != nullptr && !FFocusedControl->ContainsControl(Control)) {
                const HWND leaving = FFocusedControl->Handle();
                FFocusedControl = FFocusedControl->Parent();
                if (!SendFocusMessage(leaving, CM_EXIT)) return false;
            }
            // Each round climbs from Control to the child directly below FFocusedControl and
            // enters it: PanelB first, then Edit2. The climb ends because FFocusedControl contains
            // Control by now.
            while (FFocusedControl != Control) {
                TWinControl* entering = Control;
                while (entering->Parent() != FFocusedControl) entering = entering->Parent();
                FFocusedControl = entering;
                if (!SendFocusMessage(entering->Handle(), CM_ENTER)) return false;
            }
            Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
        }
    }
    return true;
}

void TCustomForm::CMDialogKey(TWMKey& Message)
{
    // GetKeyState is negative while the key is down, so this branch takes keys pressed without
    // Alt.
    if (GetKeyState(VK_MENU) >= 0) {
        switch (static_cast<WORD>(Message.CharCode)) {
        case VK_TAB:
            if (GetKeyState(VK_CONTROL) >= 0) {
                SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
                Message.Result = 1;
                return;
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            // Arrow keys move among the active control's siblings, whether or not they are tab
            // stops. Without an active control Result stays untouched and the key counts as
            // unhandled.
            if (FActiveControl != nullptr && FActiveControl->Parent() != nullptr) {
                const WORD code = Message.CharCode;
                FActiveControl->Parent()->SelectNext(FActiveControl, code == VK_RIGHT || code == VK_DOWN, false);
                Message.Result = 1;
            }
            return;
        default: break;
        }
    }
    TWinControl::CMDialogKey(Message);
}

TMessageTable<TCustomForm> TCustomForm::MessageRoutes()
{
    static constexpr auto routes = MakeRoutes(std::to_array<TMessageRoute<TCustomForm>>({
        VANTREL_ROUTE(TCustomForm, WM_ACTIVATE, WMActivate),
        VANTREL_ROUTE(TCustomForm, WM_CLOSE, WMClose),
        VANTREL_ROUTE(TCustomForm, CM_ACTIVATE, CMActivate),
        VANTREL_ROUTE(TCustomForm, CM_DEACTIVATE, CMDeactivate),
        VANTREL_ROUTE(TCustomForm, CM_RELEASE, CMRelease),
    }));
    return routes.Table();
}

void TCustomForm::Dispatch(TMessage& Message)
{
    if (!RouteMessage(*this, MessageRoutes(), Message)) TWinControl::Dispatch(Message);
}

// ---------------------------------------------------------------------------------------------
// TForm

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

// FRuntimeClass is gone before ~TCustomForm fires OnDestroy. An event bound to an added handler
// still works there, because it holds its own copy of the closure.
TForm::~TForm() = default;

TClass TForm::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TForm, TCustomForm>("TForm");
    return &info;
}

TClass TForm::ClassType() const { return FRuntimeClass != nullptr ? FRuntimeClass.get() : StaticClass(); }

void TForm::AddMethodInfo(const String& Name, const std::type_info* Signature, std::function<void(void* Out)> Assign)
{
    using TMethods = TClassBuilder<TRuntimeMethodsTag, void>;
    if (FRuntimeClass == nullptr) FRuntimeClass = TMethods::Derive(StaticClass());
    TMethodInfo method;
    method.Name = Name;
    method.Signature = Signature;
    // Assign already carries the closure, so the component is ignored. Out must point to a closure
    // of the type given in Signature.
    method.Bind = [Assign](TComponent&, void* Out) { Assign(Out); };
    TMethods::AddMethod(*FRuntimeClass, std::move(method));
}

}  // namespace vantrel::vcl
