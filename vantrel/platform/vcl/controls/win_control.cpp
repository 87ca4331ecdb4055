// TWinControl: the window behind a control and what comes with it. The focus and the tab order
// are in win_control_focus.cpp, the keyboard in win_control_keys.cpp.
//
// Index
//   (first, unheaded)    the control table, the window procedure every control class
//                        registers, construction and destruction
//   Handles              creating, destroying and recreating the window
//   Showing              showing and hiding the window as Visible and the parents change;
//                        the property notifications the children hear of
//   Children             the child lists, hit testing among them, broadcasts, Loaded
//   Geometry and alignment
//   Window messages      erasing, the cursor, the non-client defaults, size and position
//   Message machinery    MainWndProc, WndProc, Dispatch, DefaultHandler

#include <vantrel/platform/vcl/controls/win_control.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/control_canvas.h>
#include <vantrel/platform/vcl/controls/control_state_guard.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/controls/screen.h>
#include <vantrel/platform/vcl/erase_last.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/graphics/brush.h>
#include <vantrel/platform/vcl/graphics/font.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/scoped_change.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::vcl {

using namespace win;

namespace {

// Every control window, by handle.
std::unordered_map<HWND, TWinControl*>& ControlTable()
{
    // A function-local static is built at the first call, so the table is ready even for a control
    // created during static initialisation.
    static std::unordered_map<HWND, TWinControl*> table;
    return table;
}

// The control whose window is being created: its first messages arrive before
// CreateWindowExA has returned the handle.
TWinControl* CreationControl = nullptr;

// Names the control under creation for the length of one CreateWindowHandle call. Restoring the
// previous value lets creations nest, and it also clears the pointer when creation fails before
// the first message arrives.
class TCreationGuard {
public:
    explicit TCreationGuard(TWinControl* Control) : FPrevious(CreationControl) { CreationControl = Control; }
    ~TCreationGuard() { CreationControl = FPrevious; }
    TCreationGuard(const TCreationGuard&) = delete;
    TCreationGuard& operator=(const TCreationGuard&) = delete;

private:
    TWinControl* FPrevious;
};

}  // namespace

struct TWinControlAccess {
    // Routes a message to its control. A handle not yet in the table belongs to CreationControl
    // when one is set: the first message binds the two, and later ones find the table entry.
    static LRESULT WindowProcedure(HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam)
    {
        auto& table = ControlTable();
        TWinControl* control = nullptr;
        if (auto it = table.find(Hwnd); it != table.end()) {
            control = it->second;
        } else if (CreationControl != nullptr) {
            control = CreationControl;
            // Cleared at the first message, so that a further unknown window created by this
            // control's own handlers is not bound to it as well.
            CreationControl = nullptr;
            control->FHandle = Hwnd;
            table[Hwnd] = control;
        } else {
            return DefWindowProcA(Hwnd, Msg, WParam, LParam);
        }
        TMessage message{Msg, WParam, LParam, 0};
        control->MainWndProc(message);
        if (Msg == WM_NCDESTROY) {
            // The handler may have changed the table, so the entry is looked up again instead of
            // reusing the earlier iterator or control pointer. The FHandle test spares a control
            // that has meanwhile taken another window.
            if (auto it = table.find(Hwnd); it != table.end()) {
                if (it->second->FHandle == Hwnd) it->second->FHandle = nullptr;
                table.erase(it);
            }
        }
        return message.Result;
    }
};

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FDefWndProc(&DefWindowProcA) {}

// The order matters: the focus is given up while the control still has a parent, and the window
// goes while the children still exist, so each of them can close its own window through
// DestroyHandle.
TWinControl::~TWinControl()
{
    Destroying();
    if (FParent != nullptr) RemoveFocus(true);
    DestroyHandle();
    Screen()->ControlRemoved(this);
    // Children go with their parent, the last first.
    while (!FControls.empty()) {
        TControl* child = FControls.back();
        // Taking the child off the lists first clears its FParent, so its destructor neither moves
        // the focus nor edits and realigns this half-destroyed parent.
        RemoveFromList(child);
        delete child;
    }
    if (FParent != nullptr) {
        TWinControl* oldParent = FParent;
        oldParent->RemoveFromList(this);
        oldParent->Realign();
    }
}

TClass TWinControl::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TWinControl, TControl>("TWinControl")
                                       .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                                       .Stored([](TWinControl& C) { return C.Parent() != nullptr; })
                                       .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
                                       .Property("OnEnter", &TWinControl::OnEnter)
                                       .Property("OnExit", &TWinControl::OnExit)
                                       .Property("OnKeyDown", &TWinControl::OnKeyDown)
                                       .Property("OnKeyPress", &TWinControl::OnKeyPress)
                                       .Property("OnKeyUp", &TWinControl::OnKeyUp);
    return &info;
}

TClass TWinControl::ClassType() const { return StaticClass(); }

// Matches only a control's own window handle; a window inside a control that has no entry of its
// own gives null.
TWinControl* TWinControl::FindControl(HWND Hwnd)
{
    if (Hwnd == nullptr) return nullptr;
    auto& table = ControlTable();
    auto it = table.find(Hwnd);
    return it == table.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------------
// Handles

HWND TWinControl::Handle()
{
    // Asking for the handle creates the window, ancestors first, because a child window needs its
    // parent's handle. Code that only wants to know whether a window exists must test FHandle or
    // HandleAllocated instead.
    if (FHandle == nullptr) {
        if (FParent != nullptr) FParent->HandleNeeded();
        CreateHandle();
    }
    return FHandle;
}

// Describes the window from the control's current state. It runs again for each creation, so a
// change made while no window exists takes effect with the next one.
void TWinControl::CreateParams(TCreateParams& Params)
{
    Params.Caption = FText;
    Params.Style = (FParent != nullptr ? WS_CHILD : WS_POPUP) | WS_CLIPSIBLINGS;
    if (FControlStyle.Contains(csAcceptsControls)) Params.Style |= WS_CLIPCHILDREN;
    if (!Enabled()) Params.Style |= WS_DISABLED;
    if (FTabStop) Params.Style |= WS_TABSTOP;
    // The placement the window will hold; clamping first also keeps a Left or Width of the
    // lowest int from reading as CW_USEDEFAULT.
    const TRect bounds = BoundsRect();
    Params.X = bounds.Left;
    Params.Y = bounds.Top;
    Params.Width = bounds.Width();
    Params.Height = bounds.Height();
    Params.WndParent = FParent != nullptr ? FParent->Handle() : nullptr;
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    // This is the procedure DefaultHandler will call, not the one that gets registered: CreateWnd
    // saves it in FDefWndProc and registers WindowProcedure in its place. An override that sets
    // another procedure here thereby makes it the default handling.
    Params.WindowClass.lpfnWndProc = &DefWindowProcA;
    Params.WindowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // No class brush is needed, since WMEraseBkgnd fills the background in the control's colour.
    Params.WindowClass.hbrBackground = nullptr;
    Params.WinClassName = ClassName();
    AddBiDiModeExStyle(Params.ExStyle);
}

// Only adds bits and never clears any, so a caller wanting the exact set starts from 0, as
// CMBiDiModeChanged does.
void TWinControl::AddBiDiModeExStyle(DWORD& ExStyle) const
{
    if (UseRightToLeftReading()) ExStyle |= WS_EX_RTLREADING;
    if (UseRightToLeftScrollBar()) ExStyle |= WS_EX_LEFTSCROLLBAR;
    if (UseRightToLeftAlignment()) ExStyle |= WS_EX_RIGHT;
}

void TWinControl::CMBiDiModeChanged(TMessage& Message)
{
    TControl::CMBiDiModeChanged(Message);
    if (FHandle != nullptr) {
        constexpr DWORD bidiStyles = WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR | WS_EX_RIGHT;
        DWORD wanted = 0;
        AddBiDiModeExStyle(wanted);
        // Only the three bidi bits are compared, so other extended styles cannot force a
        // recreation. If the window has just WS_EX_RTLREADING and the new mode also wants
        // WS_EX_RIGHT, the sets differ and the window is made anew.
        if ((static_cast<DWORD>(GetWindowLongA(FHandle, GWL_EXSTYLE)) & bidiStyles) != wanted) RecreateWnd();
    }
    NotifyControls(CM_PARENTBIDIMODECHANGED);
}

void TWinControl::CreateHandle()
{
    // Windows are made on demand, in an order that need not match the child list. Once the window
    // exists it is therefore moved to its place among its siblings' windows.
    if (FHandle != nullptr) return;
    CreateWnd();
    if (FParent != nullptr)
        SetWindowPos(FHandle, FParent->PrecedingWindow(this), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    if (params.WndParent == nullptr && (params.Style & WS_CHILD) != 0)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    FDefWndProc = params.WindowClass.lpfnWndProc != nullptr ? params.WindowClass.lpfnWndProc : &DefWindowProcA;

    WNDCLASSA existing;
    const bool registered =
        GetClassInfoA(params.WindowClass.hInstance, params.WinClassName.c_str(), &existing) != FALSE;
    if (!registered || existing.lpfnWndProc != &TWinControlAccess::WindowProcedure) {
        if (registered) UnregisterClassA(params.WinClassName.c_str(), params.WindowClass.hInstance);
        WNDCLASSA windowClass = params.WindowClass;
        windowClass.lpfnWndProc = &TWinControlAccess::WindowProcedure;
        windowClass.lpszClassName = params.WinClassName.c_str();
        if (RegisterClassA(&windowClass) == 0)
            throw EOutOfResources("Cannot register the window class " + params.WinClassName);
    }

    // The font is made before the window: when it cannot be made, no window exists that a later
    // Handle() would take as finished.
    const gdi::HFONT font = NeedsWindowFont() ? Font()->Handle() : nullptr;
    {
        TControlStateGuard creating(*this, csCreating);
        TCreationGuard guard(this);
        CreateWindowHandle(params);
    }
    if (FHandle == nullptr) throw EOutOfResources("Error creating window");
    UpdateBounds();
    if (font != nullptr) Perform(WM_SETFONT, HandleValue(font), 1);
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params)
{
    const HWND created = CreateWindowExA(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                                         Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                                         Params.WndParent, nullptr, Params.WindowClass.hInstance, Params.Param);
    // WindowProcedure has normally set FHandle at the first message. The IsWindow test keeps a
    // window that was destroyed by a handler during its own creation from being recorded as alive.
    if (created != nullptr && IsWindow(created)) FHandle = created;
}

// The text is saved first because CreateParams takes the caption of the next window from FText;
// without this, a recreated window would come back with outdated text. The device context is
// likewise released while the window still exists.
void TWinControl::DestroyWnd()
{
    FText = Text();
    FreeDeviceContext(this);
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle()
{
    if (FHandle == nullptr) return;
    {
        // The flag tells WMWindowPosChanged to leave the bounds alone while the window is being
        // taken down.
        TControlStateGuard destroying(*this, csDestroyingHandle);
        DestroyWindow(FHandle);
    }
    // WMNCDestroy normally clears both fields already; repeating it here covers a derived handler
    // that does not pass the message on.
    FHandle = nullptr;
    FShowing = false;
}

void TWinControl::DestroyHandle()
{
    if (FHandle == nullptr) return;
    // Destroying a parent window also destroys its child windows. Going through the children first
    // lets each one run its own DestroyWnd and so keep its text.
    for (TWinControl* child : FTabList) child->DestroyHandle();
    DestroyWnd();
}

void TWinControl::RecreateWnd()
{
    // Without a window there is nothing to replace: the next creation uses the current settings
    // anyway.
    if (FHandle != nullptr) Perform(CM_RECREATEWND, 0, 0);
}

void TWinControl::CMRecreateWnd(TMessage& Message)
{
    (void)Message;
    // The focus is remembered only when it lies in this control or below it, since only then do
    // the lost windows take it away. It has to be read before DestroyHandle.
    TWinControl* focusedOne = FindControl(GetFocus());
    if (focusedOne != nullptr && !ContainsControl(focusedOne)) focusedOne = nullptr;
    std::vector<TWinControl*> hadHandles;
    CollectHandles(hadHandles);

    // Clears csRecreating on the whole subtree even when creating a window throws.
    struct TRecreatingGuard {
        TWinControl* Control;
        ~TRecreatingGuard() { Control->SetRecreating(false); }
    };
    SetRecreating(true);
    {
        TRecreatingGuard guard{this};
        DestroyHandle();
        // This brings back what should be showing. The loop after it restores windows that existed
        // without being shown, such as those of hidden controls, so that no control which had a
        // handle ends up without one.
        UpdateControlState();
        for (TWinControl* control : hadHandles) control->HandleNeeded();
    }
    if (focusedOne == nullptr) return;
    // A child that comes back hidden or disabled (a window that only shows itself on demand)
    // cannot hold the keyboard focus: keys would reach a window nobody sees. This control takes
    // the focus instead.
    const win::HWND child = focusedOne->HandleAllocated() ? focusedOne->Handle() : nullptr;
    if (child != nullptr && win::IsWindowVisible(child) && win::IsWindowEnabled(child))
        win::SetFocus(child);
    else if (FHandle != nullptr)
        win::SetFocus(FHandle);
}

// FTabList holds every windowed child, so the recursion reaches all windows below this control;
// children without a window are passed over.
void TWinControl::SetRecreating(bool Value)
{
    if (Value)
        FControlState.Include(csRecreating);
    else
        FControlState.Exclude(csRecreating);
    for (TWinControl* child : FTabList) child->SetRecreating(Value);
}

// Lists a parent before its children, so that CMRecreateWnd, walking the list in order, remakes
// each parent window first.
void TWinControl::CollectHandles(std::vector<TWinControl*>& List)
{
    if (FHandle != nullptr) List.push_back(this);
    for (TWinControl* child : FTabList) child->CollectHandles(List);
}

// FControls runs from the back to the front, so the window to go behind is that of the next later
// sibling that has one. With children A, B and C where only C has a window, A goes behind C.
// HWND_TOP means nobody is in front.
HWND TWinControl::PrecedingWindow(const TWinControl* Control) const
{
    auto it = std::find(FControls.begin(), FControls.end(), Control);
    if (it == FControls.end()) return HWND_TOP;
    for (++it; it != FControls.end(); ++it) {
        auto* win = dynamic_cast<TWinControl*>(*it);
        if (win != nullptr && win->FHandle != nullptr) return win->FHandle;
    }
    return HWND_TOP;
}

// Copies the window's real placement into the fields, but keeps the numbers that were asked for
// when the window shows exactly what they lead to. Otherwise, values cut to the coordinate range
// would overwrite the request.
void TWinControl::UpdateBounds()
{
    if (FHandle == nullptr) return;
    RECT r;
    GetWindowRect(FHandle, &r);
    if ((static_cast<DWORD>(GetWindowLongA(FHandle, GWL_STYLE)) & WS_CHILD) != 0) {
        // The rectangle comes in screen coordinates, while a child's bounds are relative to its
        // parent. With the parent's client area at (200, 100), a corner at (210, 120) becomes (10,
        // 20).
        POINT corners[2] = {Point(r.Left, r.Top), Point(r.Right, r.Bottom)};
        MapWindowPoints(nullptr, GetParent(FHandle), corners, 2);
        r = Rect(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y);
    }
    const TBounds stored{FLeft, FTop, FWidth, FHeight};
    const TBounds* kept = nullptr;
    // The request of a SetBounds in progress is tried first, because the fields still hold the old
    // placement at that moment.
    if (FPlacing != nullptr && HoldsPlacement(FHandle, r, *FPlacing))
        kept = FPlacing;
    else if (HoldsPlacement(FHandle, r, stored))
        kept = &stored;
    if (kept != nullptr) {
        // A window's size is never negative, whatever was asked for.
        FLeft = kept->Left;
        FTop = kept->Top;
        FWidth = std::max(kept->Width, 0);
        FHeight = std::max(kept->Height, 0);
        return;
    }
    FLeft = r.Left;
    FTop = r.Top;
    FWidth = r.Width();
    FHeight = r.Height();
}

// Tells whether Read is what the window system reports for a window placed at Bounds. It repeats
// the system's conversions on the wanted bounds instead of undoing them on the rectangle read,
// since a clamped coordinate cannot be recovered.
bool TWinControl::HoldsPlacement(HWND Wnd, const TRect& Read, const TBounds& Bounds)
{
    const TRect placed = CoordRect(Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
    if ((static_cast<DWORD>(GetWindowLongA(Wnd, GWL_STYLE)) & WS_CHILD) == 0) return Read == placed;
    // A child's rectangle is read through the screen and back, clamped on either way.
    const TPoint origin = ClientOriginOnScreen(GetParent(Wnd));
    // With a parent origin of 200, a Left of 10 becomes 210 on the screen and 10 again on the way
    // back. A value clamped on the way out returns different, and the rectangle read shows the
    // same difference.
    const TRect onScreen =
        CoordRect(CoordAdd(placed.Left, origin.X), CoordAdd(placed.Top, origin.Y), placed.Width(), placed.Height());
    return Read == CoordOffset(onScreen, -std::int64_t{origin.X}, -std::int64_t{origin.Y});
}

// ---------------------------------------------------------------------------------------------
// Showing

void TWinControl::UpdateShowing()
{
    // While the state is being read the control counts as hidden, whatever Visible says.
    const bool showControl = Visible() && !FControlState.Contains(csReadingState);
    if (showControl) {
        if (FHandle == nullptr) CreateHandle();
        // The children get ready before this control shows, so their windows are in place when it
        // appears. The loop walks a copy because the handlers run by showing a child may change
        // FTabList.
        for (TWinControl* child : std::vector<TWinControl*>(FTabList)) child->UpdateShowing();
    }
    if (FHandle != nullptr && FShowing != showControl) {
        // Set before the message because CMShowingChanged chooses between showing and hiding by
        // it. If a handler throws, the old value returns, so a later call sees the difference and
        // tries again.
        FShowing = showControl;
        try {
            Perform(CM_SHOWINGCHANGED, 0, 0);
        } catch (...) {
            FShowing = !showControl;
            throw;
        }
    }
}

// Applies Visible only when every ancestor is showing and the topmost one is a form. Under a
// hidden panel nothing happens now; when the panel is shown, its UpdateShowing reaches this
// control.
void TWinControl::UpdateControlState()
{
    TWinControl* control = this;
    while (control->FParent != nullptr) {
        control = control->FParent;
        if (!control->FShowing) return;
    }
    if (dynamic_cast<TCustomForm*>(control) != nullptr) UpdateShowing();
}

void TWinControl::CMShowingChanged(TMessage& Message)
{
    (void)Message;
    SetWindowPos(
        FHandle, nullptr, 0, 0, 0, 0,
        SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void TWinControl::CMVisibleChanged(TMessage& Message)
{
    (void)Message;
    // The focus moves away before the window is hidden, so the keyboard is not left with a window
    // that cannot be seen.
    if (!Visible() && FParent != nullptr) RemoveFocus(false);
    UpdateControlState();
}

void TWinControl::CMEnabledChanged(TMessage& Message)
{
    // As with hiding, the focus has to leave before the window is disabled. The base handler runs
    // last, when the window already has its new state.
    if (!Enabled() && FParent != nullptr) RemoveFocus(false);
    if (FHandle != nullptr) EnableWindow(FHandle, Enabled() ? TRUE : FALSE);
    TControl::CMEnabledChanged(Message);
}

void TWinControl::CMColorChanged(TMessage& Message)
{
    TControl::CMColorChanged(Message);
    // The control's own brush is updated before the children are told, so a child that reacts by
    // looking at its parent finds the new colour.
    if (FBrush != nullptr) FBrush->SetColor(Color());
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message)
{
    TControl::CMFontChanged(Message);
    if (FHandle != nullptr && NeedsWindowFont()) Perform(WM_SETFONT, HandleValue(Font()->Handle()), 0);
    NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMSysColorChange(TMessage& Message)
{
    TControl::CMSysColorChange(Message);
    // A copy: a handler may remove controls.
    const std::vector<TControl*> controls = FControls;
    for (TControl* control : controls)
        if (dynamic_cast<TWinControl*>(control) == nullptr &&
            std::find(FControls.begin(), FControls.end(), control) != FControls.end())
            control->Perform(CM_SYSCOLORCHANGE, 0, 0);
}

void TWinControl::CMCtl3DChanged(TMessage& Message)
{
    (void)Message;
    NotifyControls(CM_PARENTCTL3DCHANGED);
}

// ---------------------------------------------------------------------------------------------
// Children

TControl* TWinControl::Controls(int Index) const
{
    if (Index < 0 || Index >= ControlCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FControls[static_cast<std::size_t>(Index)];
}

// Does nothing for null or for a control already here. It does not take the control off a former
// parent's lists, so the caller must have done that.
void TWinControl::InsertControl(TControl* AControl)
{
    if (AControl == nullptr || AControl->FParent == this) return;
    AControl->FParent = this;
    FControls.push_back(AControl);
    auto* win = dynamic_cast<TWinControl*>(AControl);
    if (win != nullptr) FTabList.push_back(win);
    // While reading, only the links are made; showing and aligning are left to Loaded.
    if (AControl->ComponentState().Contains(csReading)) return;
    // The inherited properties are settled before the control is shown, so its window is created
    // with the parent's colour, font and reading direction instead of being changed or recreated
    // afterwards.
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
    AControl->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    if (win != nullptr)
        win->UpdateControlState();
    else
        AControl->Invalidate();
    Realign();
}

void TWinControl::RemoveControl(TControl* AControl)
{
    if (AControl == nullptr || AControl->FParent != this) return;
    // The focus, the window and the painted area are dealt with while the control still has its
    // parent; RemoveFromList cuts that link.
    if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
        win->RemoveFocus(true);
        win->DestroyHandle();
    } else {
        AControl->Invalidate();
    }
    RemoveFromList(AControl);
    Realign();
}

void TWinControl::RemoveFromList(TControl* AControl)
{
    ++FControlsRemoved;
    EraseLast(FControls, AControl);
    EraseLast(FTabList, AControl);
    AControl->FParent = nullptr;
}

void TWinControl::SetParent(TWinControl* AParent) { TControl::SetParent(AParent); }

// A control contains itself, and null is contained in nothing.
bool TWinControl::ContainsControl(const TControl* Control) const
{
    while (Control != nullptr && Control != this) Control = Control->Parent();
    return Control != nullptr;
}

// Searches from the end of the list, so the frontmost of overlapping children is found. Pos is
// relative to the same origin as the children's bounds. The right and bottom edges are outside: a
// child at Left 10 with Width 20 covers 10 to 29.
TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled) const
{
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible() || (!AllowDisabled && !c->Enabled())) continue;
        const TRect r = c->BoundsRect();
        if (Pos.X >= r.Left && Pos.X < r.Right && Pos.Y >= r.Top && Pos.Y < r.Bottom) return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message)
{
    // A child's handler may remove or delete siblings. The loop therefore walks a copy, and each
    // pointer is first looked for in the live list, which only compares it, before it is used.
    const std::vector<TControl*> snapshot(FControls);
    for (TControl* child : snapshot) {
        if (std::find(FControls.begin(), FControls.end(), child) == FControls.end()) continue;
        child->WindowProc(Message);
        // A nonzero result means the message was taken, and the remaining children do not get it.
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg)
{
    TMessage message{Msg, 0, 0, 0};
    Broadcast(message);
}

// Children owned by another component are skipped, so a caller sees only those that belong to
// Root.
void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    for (TControl* child : FControls)
        if (child->Owner() == Root) Proc(child);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    // A value of -1 means that no tab order is waiting. The field is reset before SetTabOrder
    // runs, so the waiting position is used once.
    if (FPendingTabOrder >= 0) {
        const int pending = FPendingTabOrder;
        FPendingTabOrder = -1;
        SetTabOrder(pending);
    }
    // A control read from a form file joined its parent without showing (InsertControl leaves
    // that while reading); a parent that is already showing, as a form read with
    // Visible = True is, shows it now.
    if (FParent != nullptr) UpdateControlState();
    Realign();
}

// ---------------------------------------------------------------------------------------------
// Geometry and alignment

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The limits are applied before the comparison. If they bring a requested width of 150 down to
    // the current 100 and nothing else differs, the call ends without touching the window.
    ConstrainSize(AWidth, AHeight);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    if (FHandle != nullptr) {
        const TBounds placing{ALeft, ATop, AWidth, AHeight};
        // With a window the fields are not written here: SetWindowPos sends WM_WINDOWPOSCHANGED
        // before it returns, and UpdateBounds then takes the values through FPlacing. The guard is
        // declared after placing, so the pointer is restored before its target goes away.
        const TScopedChange<const TBounds*> guard(FPlacing, &placing);
        SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // Without its window the control holds the size its window will be made with, never
        // negative: its bounds read (and are written to a form file) the same before the window
        // exists as after.
        AWidth = std::max(AWidth, 0);
        AHeight = std::max(AHeight, 0);
        const bool sized = AWidth != FWidth || AHeight != FHeight;
        FLeft = ALeft;
        FTop = ATop;
        FWidth = AWidth;
        FHeight = AHeight;
        // Without a window no WM_SIZE arrives, so Resize is called here directly, and only when
        // the size really changed.
        if (sized && !ComponentState().Contains(csLoading)) Resize();
    }
    UpdateAnchorRules();
    RequestAlign();
}

TRect TWinControl::ClientRect() const
{
    auto* self = const_cast<TWinControl*>(this);
    // The size of the client area depends on the window's frame, so a const call may create the
    // window. During destruction and loading it must not, and the base class answers from the
    // stored bounds.
    if (FHandle == nullptr && !ComponentState().Contains(csDestroying) && !ComponentState().Contains(csLoading))
        self->HandleNeeded();
    if (FHandle == nullptr) return TControl::ClientRect();
    RECT r;
    GetClientRect(FHandle, &r);
    return r;
}

TPoint TWinControl::ClientOrigin() const
{
    if (FHandle == nullptr) return TControl::ClientOrigin();
    return ClientOriginOnScreen(FHandle);
}

void TWinControl::Updated()
{
    TControl::Updated();
    if (FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::EnableAlign()
{
    // The level never falls below 0. At level 2 with a request waiting, the first call only lowers
    // it to 1, and the second reaches 0 and aligns once for all the requests.
    if (FAlignLevel > 0) --FAlignLevel;
    if (FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign()
{
    if (FHandle == nullptr || ComponentState().Contains(csDestroying)) return;
    if (FAlignLevel != 0 || ComponentState().Contains(csLoading) || ComponentState().Contains(csUpdating)) {
        FControlState.Include(csAlignmentNeeded);
        return;
    }
    ++FAlignLevel;
    TRect r = ClientRect();
    AdjustClientRect(r);
    AlignControls(nullptr, r);
    AnchorControls();
    FControlState.Exclude(csAlignmentNeeded);
    --FAlignLevel;
}

// Hands out R by side, each child taking its strip from what is left. From (0, 0, 300, 200), an
// alTop child 30 high leaves (0, 30, 300, 200), an alLeft child 50 wide then leaves (50, 30, 300,
// 200), and an alClient child gets 250 by 170.
void TWinControl::AlignControls(TControl* AControl, TRect& R)
{
    (void)AControl;
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        // The list is a copy, so the order stays fixed while the children move. Sorting is stable:
        // children at equal positions keep their order in FControls.
        std::vector<TControl*> list;
        for (TControl* c : FControls)
            if (c->Align() == kind && c->Visible()) list.push_back(c);
        // Earlier on their side first, as they stand now.
        std::stable_sort(list.begin(), list.end(), [kind](const TControl* A, const TControl* B) {
            switch (kind) {
            case alTop: return A->Top() < B->Top();
            case alBottom: return A->BoundsRect().Bottom > B->BoundsRect().Bottom;
            case alLeft: return A->Left() < B->Left();
            case alRight: return A->BoundsRect().Right > B->BoundsRect().Right;
            default: return false;
            }
        });
        for (TControl* c : list) {
            // R may come from a derived AdjustClientRect: its extent is taken in 64 bits.
            const int width = CoordSub(R.Right, R.Left);
            const int height = CoordSub(R.Bottom, R.Top);
            switch (kind) {
            case alTop:
                c->SetBounds(R.Left, R.Top, width, c->Height());
                // The height is read again after SetBounds because the child's limits may have
                // changed it; the strip taken is the size the child really has.
                R.Top = CoordAdd(R.Top, c->Height());
                break;
            case alBottom:
                c->SetBounds(R.Left, CoordSub(R.Bottom, c->Height()), width, c->Height());
                R.Bottom = CoordSub(R.Bottom, c->Height());
                break;
            case alLeft:
                c->SetBounds(R.Left, R.Top, c->Width(), height);
                R.Left = CoordAdd(R.Left, c->Width());
                break;
            case alRight:
                c->SetBounds(CoordSub(R.Right, c->Width()), R.Top, c->Width(), height);
                R.Right = CoordSub(R.Right, c->Width());
                break;
            // R is not reduced here, so several alClient children all get the same rectangle and
            // overlap.
            default: c->SetBounds(R.Left, R.Top, width, height); break;
            }
        }
    }
}

void TWinControl::Invalidate()
{
    // An opaque control paints its whole area itself, so the background is not erased first, which
    // avoids flicker.
    if (FHandle != nullptr) InvalidateRect(FHandle, nullptr, FControlStyle.Contains(csOpaque) ? FALSE : TRUE);
}

void TWinControl::Update()
{
    if (FHandle != nullptr) UpdateWindow(FHandle);
}

void TWinControl::Repaint()
{
    Invalidate();
    Update();
}

// ---------------------------------------------------------------------------------------------
// Window messages

void TWinControl::WMEraseBkgnd(TWMEraseBkgnd& Message)
{
    const TColor value = Color();
    // System colours have shared brushes; any other colour gets a brush for this fill only.
    struct TBrushHolder {
        HBRUSH Handle = nullptr;
        bool Owned = false;
        ~TBrushHolder()
        {
            if (Owned) gdi::DeleteObject(Handle);
        }
    } brush;
    if (IsSystemColor(value)) {
        brush.Handle = gdi::GetSysColorBrush(value & 0xFF);
    } else {
        brush.Handle = gdi::CreateSolidBrush(ColorToColorRef(value));
        brush.Owned = true;
    }
    const TRect r = ClientRect();
    gdi::FillRect(Message.DC(), &r, brush.Handle);
    Message.Result = 1;
}

void TWinControl::WMSysColorChange(TMessage& Message)
{
    Perform(CM_SYSCOLORCHANGE, 0, 0);
    DefaultHandler(Message);
}

void TWinControl::WMSetCursor(TWMSetCursor& Message)
{
    // The message also reaches a parent for its child windows, and for the frame. Only this
    // window's own client area gets the control's cursor; borders keep their sizing cursors from
    // the default handling.
    if (Message.CursorWnd() == FHandle &&
        static_cast<LRESULT>(static_cast<std::int16_t>(Message.HitTest)) == HTCLIENT) {
        TCursor shape = Screen()->Cursor();
        // A cursor set on the screen object overrides the control's own. If both are crDefault,
        // the choice falls to DefaultHandler.
        if (shape == crDefault) shape = Cursor();
        if (shape != crDefault) {
            win::SetCursor(Screen()->Cursors(shape));
            Message.Result = 1;
            return;
        }
    }
    DefaultHandler(Message);
}

// This handler and the three after it add nothing, but give derived classes a typed method to
// override for each message.
void TWinControl::WMGetDlgCode(TWMGetDlgCode& Message) { DefaultHandler(Message); }

void TWinControl::WMNCHitTest(TWMNCHitTest& Message) { DefaultHandler(Message); }

void TWinControl::WMNCCalcSize(TWMNCCalcSize& Message) { DefaultHandler(Message); }

void TWinControl::WMNCPaint(TWMNCPaint& Message) { DefaultHandler(Message); }

void TWinControl::WMWindowPosChanging(TWMWindowPosChanging& Message)
{
    // The default handling goes first, so the control's limits have the last word. This also
    // covers size changes that do not come through SetBounds, such as the user dragging a border.
    DefaultHandler(Message);
    WINDOWPOS* pos = Message.WindowPos();
    // With SWP_NOSIZE the size fields are ignored by the window system and may hold anything.
    if (pos == nullptr || (pos->flags & SWP_NOSIZE) != 0) return;
    int width = pos->cx;
    int height = pos->cy;
    ConstrainSize(width, height);
    pos->cx = width;
    pos->cy = height;
}

void TWinControl::WMWindowPosChanged(TWMWindowPosChanged& Message)
{
    // The fields are updated first because the default procedure answers this message by sending
    // WM_SIZE, whose handlers expect current bounds.
    if (!FControlState.Contains(csDestroyingHandle)) UpdateBounds();
    DefaultHandler(Message);
}

void TWinControl::WMSize(TWMSize& Message)
{
    UpdateBounds();
    DefaultHandler(Message);
    // The children are aligned before Resize, so its handlers find them in their new places.
    Realign();
    if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::PaintHandler(TWMPaint& Message)
{
    // A DC that comes with the message is painted into directly; without one the guard begins and
    // ends a paint cycle on the window.
    gdi::TPaintDCGuard paint(FHandle, Message.DC());
    if (paint) PaintWindow(paint.DC());
    Message.Result = 0;
}

void TWinControl::PaintWindow(HDC DC)
{
    // Goes to DefaultHandler instead of WindowProc, which would lead back to the paint handler.
    // The DC travels in wParam, where window procedures that support it look for a target.
    TMessage message{WM_PAINT, HandleValue(DC), 0, 0};
    DefaultHandler(message);
}

void TWinControl::WMNCDestroy(TMessage& Message)
{
    // Must come first, since DefaultHandler needs FHandle to reach the window's procedure.
    // WindowProcedure removes the table entry once this returns.
    DefaultHandler(Message);
    FHandle = nullptr;
    FShowing = false;
}

// ---------------------------------------------------------------------------------------------
// Message machinery

void TWinControl::MainWndProc(TMessage& Message)
{
    // An exception must not travel through the window system's own frames, so it ends here and is
    // handed to the application. The caller then gets whatever Result held at that point.
    try {
        WindowProc(Message);
    } catch (...) {
        Application()->HandleException(this);
    }
}

void TWinControl::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SETFOCUS:
        // When the form turns the focus change down, the message ends here and WMSetFocus does not
        // run.
        if (TCustomForm* form = GetParentForm(this); form != nullptr && !form->SetFocusedControl(this)) return;
        break;
    case WM_KILLFOCUS: {
        // While csFocusing is set, the loss of focus is not passed on to the handlers.
        if (FControlState.Contains(csFocusing)) return;
        // The window system still names this window as the focus while it tells it of the
        // loss; the control's own handlers already see it as unfocused.
        const TScopedChange losing(FLosingFocus, true);
        TControl::WndProc(Message);
        return;
    }
    default: break;
    }
    TControl::WndProc(Message);
}

TMessageTable<TWinControl> TWinControl::MessageRoutes()
{
    static constexpr auto routes = MakeRoutes(std::to_array<TMessageRoute<TWinControl>>({
        VANTREL_ROUTE(TWinControl, WM_SETFOCUS, WMSetFocus),
        VANTREL_ROUTE(TWinControl, WM_KILLFOCUS, WMKillFocus),
        VANTREL_ROUTE(TWinControl, WM_KEYDOWN, WMKeyDown),
        VANTREL_ROUTE(TWinControl, WM_KEYUP, WMKeyUp),
        VANTREL_ROUTE(TWinControl, WM_CHAR, WMChar),
        VANTREL_ROUTE(TWinControl, WM_SYSKEYDOWN, WMSysKeyDown),
        VANTREL_ROUTE(TWinControl, WM_SYSKEYUP, WMSysKeyUp),
        VANTREL_ROUTE(TWinControl, CN_KEYDOWN, CNKeyDown),
        VANTREL_ROUTE(TWinControl, CN_KEYUP, CNKeyUp),
        VANTREL_ROUTE(TWinControl, CN_CHAR, CNChar),
        VANTREL_ROUTE(TWinControl, CN_SYSCHAR, CNSysChar),
        VANTREL_ROUTE(TWinControl, WM_GETDLGCODE, WMGetDlgCode),
        VANTREL_ROUTE(TWinControl, WM_ERASEBKGND, WMEraseBkgnd),
        VANTREL_ROUTE(TWinControl, WM_SYSCOLORCHANGE, WMSysColorChange),
        VANTREL_ROUTE(TWinControl, WM_SETCURSOR, WMSetCursor),
        VANTREL_ROUTE(TWinControl, WM_NCHITTEST, WMNCHitTest),
        VANTREL_ROUTE(TWinControl, WM_NCCALCSIZE, WMNCCalcSize),
        VANTREL_ROUTE(TWinControl, WM_NCPAINT, WMNCPaint),
        VANTREL_ROUTE(TWinControl, WM_WINDOWPOSCHANGING, WMWindowPosChanging),
        VANTREL_ROUTE(TWinControl, WM_WINDOWPOSCHANGED, WMWindowPosChanged),
        VANTREL_ROUTE(TWinControl, WM_SIZE, WMSize),
        VANTREL_ROUTE(TWinControl, WM_NCDESTROY, WMNCDestroy),
        VANTREL_ROUTE(TWinControl, CM_ENTER, CMEnter),
        VANTREL_ROUTE(TWinControl, CM_EXIT, CMExit),
        VANTREL_ROUTE(TWinControl, CM_SHOWINGCHANGED, CMShowingChanged),
        VANTREL_ROUTE(TWinControl, CM_DIALOGKEY, CMDialogKey),
        VANTREL_ROUTE(TWinControl, CM_DIALOGCHAR, CMDialogChar),
        VANTREL_ROUTE(TWinControl, CM_WANTSPECIALKEY, CMWantSpecialKey),
        VANTREL_ROUTE(TWinControl, CM_FOCUSCHANGED, CMFocusChanged),
        VANTREL_ROUTE(TWinControl, CM_RECREATEWND, CMRecreateWnd),
        VANTREL_ROUTE(TWinControl, WM_COMMAND, WMCommand),
        VANTREL_ROUTE(TWinControl, WM_DRAWITEM, WMDrawItem),
        VANTREL_ROUTE(TWinControl, WM_MEASUREITEM, WMMeasureItem),
        VANTREL_ROUTE(TWinControl, WM_CTLCOLOREDIT, WMCtlColor),
        VANTREL_ROUTE(TWinControl, WM_CTLCOLORLISTBOX, WMCtlColor),
        VANTREL_ROUTE(TWinControl, WM_CTLCOLORSTATIC, WMCtlColor),
        VANTREL_ROUTE(TWinControl, CN_CTLCOLOREDIT, CNCtlColor),
        VANTREL_ROUTE(TWinControl, CN_CTLCOLORLISTBOX, CNCtlColor),
        VANTREL_ROUTE(TWinControl, CN_CTLCOLORSTATIC, CNCtlColor),
    }));
    return routes.Table();
}

void TWinControl::Dispatch(TMessage& Message)
{
    if (!RouteMessage(*this, MessageRoutes(), Message)) TControl::Dispatch(Message);
}

// The end of the chain for a message nobody consumed. Without a window the base class handles it,
// and messages from CM_BASE up to the end of the CN_ range stop here with Result unchanged.
void TWinControl::DefaultHandler(TMessage& Message)
{
    if (FHandle == nullptr) {
        TControl::DefaultHandler(Message);
        return;
    }
    // The library's own notifications mean nothing to the window system.
    if (Message.Msg >= CM_BASE && Message.Msg < CN_BASE + 0x400) return;
    // Calls the procedure saved by CreateWnd. Sending the message to the window again would enter
    // WindowProcedure and loop.
    Message.Result = CallWindowProcA(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
}

}  // namespace vantrel::vcl
