#include <vantrel/platform/vcl/controls/win_control.h>

#include <algorithm>
#include <unordered_map>

#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/control_canvas.h>
#include <vantrel/platform/vcl/controls/control_state_guard.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/controls/screen.h>
#include <vantrel/platform/vcl/controls/typed_messages.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/graphics/font.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

using namespace win;

namespace {

// Every control window, by handle.
std::unordered_map<HWND, TWinControl*>& ControlTable()
{
    static std::unordered_map<HWND, TWinControl*> Table;
    return Table;
}

// The control whose window is being created: its first messages arrive before
// CreateWindowExA has returned the handle.
TWinControl* CreationControl = nullptr;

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
    static LRESULT WindowProcedure(HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam)
    {
        auto& Table = ControlTable();
        TWinControl* Control = nullptr;
        if (auto It = Table.find(Hwnd); It != Table.end()) {
            Control = It->second;
        } else if (CreationControl != nullptr) {
            Control = CreationControl;
            CreationControl = nullptr;
            Control->FHandle = Hwnd;
            Table[Hwnd] = Control;
        } else {
            return DefWindowProcA(Hwnd, Msg, WParam, LParam);
        }
        TMessage Message{Msg, WParam, LParam, 0};
        Control->MainWndProc(Message);
        if (Msg == WM_NCDESTROY) {
            if (auto It = Table.find(Hwnd); It != Table.end()) {
                if (It->second->FHandle == Hwnd) It->second->FHandle = nullptr;
                Table.erase(It);
            }
        }
        return Message.Result;
    }
};

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner), FDefWndProc(&DefWindowProcA) {}

TWinControl::~TWinControl()
{
    Destroying();
    if (FParent != nullptr) RemoveFocus(true);
    DestroyHandle();
    Screen()->ControlRemoved(this);
    // Children go with their parent, the last first.
    while (!FControls.empty()) {
        TControl* Child = FControls.back();
        RemoveFromList(Child);
        delete Child;
    }
    if (FParent != nullptr) {
        TWinControl* OldParent = FParent;
        OldParent->RemoveFromList(this);
        OldParent->Realign();
    }
}

TClass TWinControl::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TWinControl, TControl>("TWinControl")
                                       .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                                       .Stored([](TWinControl& C) { return C.Parent() != nullptr; })
                                       .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
                                       .Property("OnEnter", &TWinControl::OnEnter)
                                       .Property("OnExit", &TWinControl::OnExit)
                                       .Property("OnKeyDown", &TWinControl::OnKeyDown)
                                       .Property("OnKeyPress", &TWinControl::OnKeyPress)
                                       .Property("OnKeyUp", &TWinControl::OnKeyUp);
    return &Info;
}

TClass TWinControl::ClassType() const { return StaticClass(); }

TWinControl* TWinControl::FindControl(HWND Hwnd)
{
    if (Hwnd == nullptr) return nullptr;
    auto& Table = ControlTable();
    auto It = Table.find(Hwnd);
    return It == Table.end() ? nullptr : It->second;
}

// ---------------------------------------------------------------------------------------------
// Handles

HWND TWinControl::Handle()
{
    if (FHandle == nullptr) {
        if (FParent != nullptr) FParent->HandleNeeded();
        CreateHandle();
    }
    return FHandle;
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    Params.Caption = FText;
    Params.Style = (FParent != nullptr ? WS_CHILD : WS_POPUP) | WS_CLIPSIBLINGS;
    if (FControlStyle.Contains(csAcceptsControls)) Params.Style |= WS_CLIPCHILDREN;
    if (!Enabled()) Params.Style |= WS_DISABLED;
    if (FTabStop) Params.Style |= WS_TABSTOP;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    Params.WndParent = FParent != nullptr ? FParent->Handle() : nullptr;
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    Params.WindowClass.lpfnWndProc = &DefWindowProcA;
    Params.WindowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    Params.WindowClass.hbrBackground = nullptr;
    Params.WinClassName = ClassName();
}

void TWinControl::CreateHandle()
{
    if (FHandle != nullptr) return;
    CreateWnd();
    if (FParent != nullptr)
        SetWindowPos(FHandle, FParent->PrecedingWindow(this), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::CreateWnd()
{
    TCreateParams Params;
    CreateParams(Params);
    if (Params.WndParent == nullptr && (Params.Style & WS_CHILD) != 0)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    FDefWndProc = Params.WindowClass.lpfnWndProc != nullptr ? Params.WindowClass.lpfnWndProc : &DefWindowProcA;

    WNDCLASSA Existing;
    const bool Registered =
        GetClassInfoA(Params.WindowClass.hInstance, Params.WinClassName.c_str(), &Existing) != FALSE;
    if (!Registered || Existing.lpfnWndProc != &TWinControlAccess::WindowProcedure) {
        if (Registered) UnregisterClassA(Params.WinClassName.c_str(), Params.WindowClass.hInstance);
        WNDCLASSA Class = Params.WindowClass;
        Class.lpfnWndProc = &TWinControlAccess::WindowProcedure;
        Class.lpszClassName = Params.WinClassName.c_str();
        if (RegisterClassA(&Class) == 0)
            throw EOutOfResources("Cannot register the window class " + Params.WinClassName);
    }

    {
        TControlStateGuard Creating(*this, csCreating);
        TCreationGuard Guard(this);
        CreateWindowHandle(Params);
    }
    if (FHandle == nullptr) throw EOutOfResources("Error creating window");
    UpdateBounds();
    Perform(WM_SETFONT, HandleValue(Font()->Handle()), 1);
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params)
{
    const HWND Created = CreateWindowExA(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                                         Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                                         Params.WndParent, nullptr, Params.WindowClass.hInstance, Params.Param);
    if (Created != nullptr && IsWindow(Created)) FHandle = Created;
}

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
        TControlStateGuard Destroying(*this, csDestroyingHandle);
        DestroyWindow(FHandle);
    }
    FHandle = nullptr;
    FShowing = false;
}

void TWinControl::DestroyHandle()
{
    if (FHandle == nullptr) return;
    for (TWinControl* Child : FTabList) Child->DestroyHandle();
    DestroyWnd();
}

void TWinControl::RecreateWnd()
{
    if (FHandle != nullptr) Perform(CM_RECREATEWND, 0, 0);
}

void TWinControl::CMRecreateWnd(TMessage& Message)
{
    (void)Message;
    TWinControl* FocusedOne = FindControl(GetFocus());
    if (FocusedOne != nullptr && !ContainsControl(FocusedOne)) FocusedOne = nullptr;
    std::vector<TWinControl*> HadHandles;
    CollectHandles(HadHandles);

    struct TRecreatingGuard {
        TWinControl* Control;
        ~TRecreatingGuard() { Control->SetRecreating(false); }
    };
    SetRecreating(true);
    {
        TRecreatingGuard Guard{this};
        DestroyHandle();
        UpdateControlState();
        for (TWinControl* Control : HadHandles) Control->HandleNeeded();
    }
    if (FocusedOne != nullptr) win::SetFocus(FocusedOne->Handle());
}

void TWinControl::SetRecreating(bool Value)
{
    if (Value)
        FControlState.Include(csRecreating);
    else
        FControlState.Exclude(csRecreating);
    for (TWinControl* Child : FTabList) Child->SetRecreating(Value);
}

void TWinControl::CollectHandles(std::vector<TWinControl*>& List)
{
    if (FHandle != nullptr) List.push_back(this);
    for (TWinControl* Child : FTabList) Child->CollectHandles(List);
}

HWND TWinControl::PrecedingWindow(const TWinControl* Control) const
{
    auto It = std::find(FControls.begin(), FControls.end(), Control);
    if (It == FControls.end()) return HWND_TOP;
    for (++It; It != FControls.end(); ++It) {
        auto* Win = dynamic_cast<TWinControl*>(*It);
        if (Win != nullptr && Win->FHandle != nullptr) return Win->FHandle;
    }
    return HWND_TOP;
}

void TWinControl::UpdateBounds()
{
    if (FHandle == nullptr) return;
    RECT R;
    GetWindowRect(FHandle, &R);
    if ((static_cast<DWORD>(GetWindowLongA(FHandle, GWL_STYLE)) & WS_CHILD) != 0) {
        POINT Corners[2] = {Point(R.Left, R.Top), Point(R.Right, R.Bottom)};
        MapWindowPoints(nullptr, GetParent(FHandle), Corners, 2);
        R = Rect(Corners[0].X, Corners[0].Y, Corners[1].X, Corners[1].Y);
    }
    FLeft = R.Left;
    FTop = R.Top;
    FWidth = R.Width();
    FHeight = R.Height();
}

// ---------------------------------------------------------------------------------------------
// Showing

void TWinControl::UpdateShowing()
{
    const bool ShowControl = Visible() && !FControlState.Contains(csReadingState);
    if (ShowControl) {
        if (FHandle == nullptr) CreateHandle();
        for (TWinControl* Child : std::vector<TWinControl*>(FTabList)) Child->UpdateShowing();
    }
    if (FHandle != nullptr && FShowing != ShowControl) {
        FShowing = ShowControl;
        try {
            Perform(CM_SHOWINGCHANGED, 0, 0);
        } catch (...) {
            FShowing = !ShowControl;
            throw;
        }
    }
}

void TWinControl::UpdateControlState()
{
    TWinControl* Control = this;
    while (Control->FParent != nullptr) {
        Control = Control->FParent;
        if (!Control->FShowing) return;
    }
    if (dynamic_cast<TCustomForm*>(Control) != nullptr) UpdateShowing();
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
    if (!Visible() && FParent != nullptr) RemoveFocus(false);
    UpdateControlState();
}

void TWinControl::CMEnabledChanged(TMessage& Message)
{
    if (!Enabled() && FParent != nullptr) RemoveFocus(false);
    if (FHandle != nullptr) EnableWindow(FHandle, Enabled() ? TRUE : FALSE);
    TControl::CMEnabledChanged(Message);
}

void TWinControl::CMColorChanged(TMessage& Message)
{
    TControl::CMColorChanged(Message);
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMFontChanged(TMessage& Message)
{
    TControl::CMFontChanged(Message);
    if (FHandle != nullptr) Perform(WM_SETFONT, HandleValue(Font()->Handle()), 0);
    NotifyControls(CM_PARENTFONTCHANGED);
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

void TWinControl::InsertControl(TControl* AControl)
{
    if (AControl == nullptr || AControl->FParent == this) return;
    AControl->FParent = this;
    FControls.push_back(AControl);
    auto* Win = dynamic_cast<TWinControl*>(AControl);
    if (Win != nullptr) FTabList.push_back(Win);
    if (AControl->ComponentState().Contains(csReading)) return;
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
    if (Win != nullptr)
        Win->UpdateControlState();
    else
        AControl->Invalidate();
    Realign();
}

void TWinControl::RemoveControl(TControl* AControl)
{
    if (AControl == nullptr || AControl->FParent != this) return;
    if (auto* Win = dynamic_cast<TWinControl*>(AControl)) {
        Win->RemoveFocus(true);
        Win->DestroyHandle();
    } else {
        AControl->Invalidate();
    }
    RemoveFromList(AControl);
    Realign();
}

void TWinControl::RemoveFromList(TControl* AControl)
{
    std::erase(FControls, AControl);
    std::erase(FTabList, AControl);
    AControl->FParent = nullptr;
}

void TWinControl::SetParent(TWinControl* AParent) { TControl::SetParent(AParent); }

bool TWinControl::ContainsControl(const TControl* Control) const
{
    while (Control != nullptr && Control != this) Control = Control->Parent();
    return Control != nullptr;
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const
{
    for (TWinControl* Child : FTabList) {
        List.push_back(Child);
        Child->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const
{
    std::vector<TWinControl*> List;
    GetTabOrderList(List);
    if (List.empty()) return nullptr;
    const int Count = static_cast<int>(List.size());
    auto Found = std::find(List.begin(), List.end(), CurControl);
    int Start = Found == List.end() ? (GoForward ? Count - 1 : 0) : static_cast<int>(Found - List.begin());
    int I = Start;
    do {
        I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
        TWinControl* Candidate = List[static_cast<std::size_t>(I)];
        if (Candidate->CanFocus() && (!CheckTabStop || Candidate->TabStop()) &&
            (!CheckParent || Candidate->Parent() == this))
            return Candidate;
    } while (I != Start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop)
{
    if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) Next->SetFocus();
}

TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled) const
{
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
        TControl* C = *It;
        if (!C->Visible() || (!AllowDisabled && !C->Enabled())) continue;
        const TRect R = C->BoundsRect();
        if (Pos.X >= R.Left && Pos.X < R.Right && Pos.Y >= R.Top && Pos.Y < R.Bottom) return C;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message)
{
    const std::vector<TControl*> Snapshot(FControls);
    for (TControl* Child : Snapshot) {
        if (std::find(FControls.begin(), FControls.end(), Child) == FControls.end()) continue;
        Child->WindowProc(Message);
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg)
{
    TMessage Message{Msg, 0, 0, 0};
    Broadcast(Message);
}

int TWinControl::TabOrder() const
{
    if (FParent == nullptr) return -1;
    const auto& List = FParent->FTabList;
    auto It = std::find(List.begin(), List.end(), this);
    return It == List.end() ? -1 : static_cast<int>(It - List.begin());
}

void TWinControl::SetTabOrder(int Value)
{
    if (ComponentState().Contains(csReading)) {
        FPendingTabOrder = Value;
        return;
    }
    if (FParent == nullptr) return;
    auto& List = FParent->FTabList;
    const int Count = static_cast<int>(List.size());
    const int Current = TabOrder();
    if (Current < 0) return;
    if (Value < 0 || Value >= Count) Value = Count - 1;
    if (Value == Current) return;
    List.erase(List.begin() + Current);
    List.insert(List.begin() + Value, this);
}

void TWinControl::SetTabStop(bool Value)
{
    if (FTabStop == Value) return;
    FTabStop = Value;
    if (FHandle != nullptr) {
        const DWORD Style = static_cast<DWORD>(GetWindowLongA(FHandle, GWL_STYLE));
        SetWindowLongA(FHandle, GWL_STYLE, static_cast<LONG>(Value ? Style | WS_TABSTOP : Style & ~WS_TABSTOP));
    }
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    for (TControl* Child : FControls)
        if (Child->Owner() == Root) Proc(Child);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    if (FPendingTabOrder >= 0) {
        const int Pending = FPendingTabOrder;
        FPendingTabOrder = -1;
        SetTabOrder(Pending);
    }
    Realign();
}

// ---------------------------------------------------------------------------------------------
// Geometry and alignment

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    if (FHandle != nullptr) {
        SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        const bool Sized = AWidth != FWidth || AHeight != FHeight;
        FLeft = ALeft;
        FTop = ATop;
        FWidth = AWidth;
        FHeight = AHeight;
        if (Sized && !ComponentState().Contains(csLoading)) Resize();
    }
    RequestAlign();
}

TRect TWinControl::ClientRect() const
{
    auto* Self = const_cast<TWinControl*>(this);
    if (FHandle == nullptr && !ComponentState().Contains(csDestroying) && !ComponentState().Contains(csLoading))
        Self->HandleNeeded();
    if (FHandle == nullptr) return TControl::ClientRect();
    RECT R;
    GetClientRect(FHandle, &R);
    return R;
}

TPoint TWinControl::ClientOrigin() const
{
    if (FHandle == nullptr) return TControl::ClientOrigin();
    return ClientOriginOnScreen(FHandle);
}

void TWinControl::EnableAlign()
{
    if (FAlignLevel > 0) --FAlignLevel;
    if (FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign()
{
    if (FHandle == nullptr || ComponentState().Contains(csDestroying)) return;
    if (FAlignLevel != 0 || ComponentState().Contains(csLoading)) {
        FControlState.Include(csAlignmentNeeded);
        return;
    }
    ++FAlignLevel;
    TRect R = ClientRect();
    AdjustClientRect(R);
    AlignControls(nullptr, R);
    FControlState.Exclude(csAlignmentNeeded);
    --FAlignLevel;
}

void TWinControl::AlignControls(TControl* AControl, TRect& R)
{
    (void)AControl;
    for (TAlign Kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> List;
        for (TControl* C : FControls)
            if (C->Align() == Kind && C->Visible()) List.push_back(C);
        // Earlier on their side first, as they stand now.
        std::stable_sort(List.begin(), List.end(), [Kind](const TControl* A, const TControl* B) {
            switch (Kind) {
            case alTop: return A->Top() < B->Top();
            case alBottom: return A->Top() + A->Height() > B->Top() + B->Height();
            case alLeft: return A->Left() < B->Left();
            case alRight: return A->Left() + A->Width() > B->Left() + B->Width();
            default: return false;
            }
        });
        for (TControl* C : List) {
            switch (Kind) {
            case alTop:
                C->SetBounds(R.Left, R.Top, R.Width(), C->Height());
                R.Top += C->Height();
                break;
            case alBottom:
                C->SetBounds(R.Left, R.Bottom - C->Height(), R.Width(), C->Height());
                R.Bottom -= C->Height();
                break;
            case alLeft:
                C->SetBounds(R.Left, R.Top, C->Width(), R.Height());
                R.Left += C->Width();
                break;
            case alRight:
                C->SetBounds(R.Right - C->Width(), R.Top, C->Width(), R.Height());
                R.Right -= C->Width();
                break;
            default: C->SetBounds(R.Left, R.Top, R.Width(), R.Height()); break;
            }
        }
    }
}

void TWinControl::Invalidate()
{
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
// Focus

bool TWinControl::Focused() const { return FHandle != nullptr && !FLosingFocus && GetFocus() == FHandle; }

bool TWinControl::CanFocus() const
{
    const TCustomForm* Form = GetParentForm(this);
    for (const TControl* C = this; C != nullptr && C != Form; C = C->Parent())
        if (!C->Visible() || !C->Enabled()) return false;
    if (Form != nullptr) return Form->Visible() && Form->Enabled();
    return true;
}

void TWinControl::SetFocus()
{
    if (TCustomForm* Form = GetParentForm(this))
        Form->FocusControl(this);
    else
        win::SetFocus(Handle());
}

void TWinControl::RemoveFocus(bool Removing)
{
    if (TCustomForm* Form = GetParentForm(this); Form != nullptr && Form != this) Form->DefocusControl(this, Removing);
}

void TWinControl::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit) OnExit(this);
}

void TWinControl::CMEnter(TMessage& Message)
{
    (void)Message;
    DoEnter();
}

void TWinControl::CMExit(TMessage& Message)
{
    (void)Message;
    DoExit();
}

void TWinControl::WMSetFocus(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::WMKillFocus(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::CMFocusChanged(TMessage& Message) { Broadcast(Message); }

// ---------------------------------------------------------------------------------------------
// Keys

bool TWinControl::DoKeyDown(TMessage& Message)
{
    TCustomForm* Form = GetParentForm(this);
    if (Form != nullptr && Form != this && Form->KeyPreview() && static_cast<TWinControl*>(Form)->DoKeyDown(Message))
        return true;
    if (FControlStyle.Contains(csNoStdEvents)) return false;
    TWMKey Key(Message);
    WORD Code = Key.CharCode;
    KeyDown(Code, KeyDataToShiftState(Key.KeyData));
    Key.CharCode = Code;
    return Code == 0;
}

bool TWinControl::DoKeyPress(TMessage& Message)
{
    TCustomForm* Form = GetParentForm(this);
    if (Form != nullptr && Form != this && Form->KeyPreview() && static_cast<TWinControl*>(Form)->DoKeyPress(Message))
        return true;
    if (FControlStyle.Contains(csNoStdEvents)) return false;
    TWMKey Key(Message);
    char C = static_cast<char>(static_cast<WORD>(Key.CharCode) & 0xFF);
    KeyPress(C);
    Key.CharCode = static_cast<WORD>(static_cast<unsigned char>(C));
    return C == 0;
}

bool TWinControl::DoKeyUp(TMessage& Message)
{
    TCustomForm* Form = GetParentForm(this);
    if (Form != nullptr && Form != this && Form->KeyPreview() && static_cast<TWinControl*>(Form)->DoKeyUp(Message))
        return true;
    if (FControlStyle.Contains(csNoStdEvents)) return false;
    TWMKey Key(Message);
    WORD Code = Key.CharCode;
    KeyUp(Code, KeyDataToShiftState(Key.KeyData));
    Key.CharCode = Code;
    return Code == 0;
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift)
{
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key)
{
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift)
{
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::WMKeyDown(TMessage& Message)
{
    if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyDown(TMessage& Message)
{
    if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message)
{
    if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyUp(TMessage& Message)
{
    if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message)
{
    if (!DoKeyPress(Message)) DefaultHandler(Message);
}

void TWinControl::CNKeyDown(TMessage& Message)
{
    TWMKey Key(Message);
    Message.Result = 1;
    if (!ComponentState().Contains(csDesigning)) {
        LRESULT Mask = 0;
        switch (static_cast<WORD>(Key.CharCode)) {
        case VK_TAB: Mask = DLGC_WANTTAB; break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN: Mask = DLGC_WANTARROWS; break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL: Mask = DLGC_WANTALLKEYS; break;
        default: break;
        }
        const WORD Code = Key.CharCode;
        const LPARAM Data = Key.KeyData;
        if (Mask != 0 && Perform(CM_WANTSPECIALKEY, Code, Data) == 0 && (Perform(WM_GETDLGCODE, 0, 0) & Mask) == 0) {
            TCustomForm* Form = GetParentForm(this);
            if (Form != nullptr && Form->Perform(CM_DIALOGKEY, Code, Data) != 0) return;
        }
    }
    Message.Result = 0;
}

void TWinControl::CNKeyUp(TMessage& Message) { Message.Result = 0; }

void TWinControl::CNChar(TMessage& Message)
{
    Message.Result = 0;
    if (ComponentState().Contains(csDesigning)) return;
    if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) != 0) return;
    TCustomForm* Form = GetParentForm(this);
    if (Form != nullptr && Form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0) Message.Result = 1;
}

void TWinControl::CMDialogKey(TMessage& Message) { Broadcast(Message); }

void TWinControl::CMDialogChar(TMessage& Message) { Broadcast(Message); }

// ---------------------------------------------------------------------------------------------
// Window messages

void TWinControl::WMEraseBkgnd(TMessage& Message)
{
    TWMEraseBkgnd Erase(Message);
    const TColor Value = Color();
    // System colours have shared brushes; any other colour gets a brush for this fill only.
    struct TBrushHolder {
        HBRUSH Handle = nullptr;
        bool Owned = false;
        ~TBrushHolder()
        {
            if (Owned) gdi::DeleteObject(Handle);
        }
    } Brush;
    if ((Value & clSystemColor) != 0 && Value != clNone) {
        Brush.Handle = gdi::GetSysColorBrush(Value & 0xFF);
    } else {
        Brush.Handle = gdi::CreateSolidBrush(ColorToColorRef(Value));
        Brush.Owned = true;
    }
    const TRect R = ClientRect();
    gdi::FillRect(Erase.DC(), &R, Brush.Handle);
    Message.Result = 1;
}

void TWinControl::WMSetCursor(TMessage& Message)
{
    TWMSetCursor Msg(Message);
    if (Msg.CursorWnd() == FHandle && static_cast<LRESULT>(static_cast<std::int16_t>(Msg.HitTest)) == HTCLIENT) {
        TCursor Shape = Screen()->Cursor();
        if (Shape == crDefault) Shape = Cursor();
        if (Shape != crDefault) {
            win::SetCursor(Screen()->Cursors(Shape));
            Message.Result = 1;
            return;
        }
    }
    DefaultHandler(Message);
}

void TWinControl::WMWindowPosChanged(TMessage& Message)
{
    if (!FControlState.Contains(csDestroyingHandle)) UpdateBounds();
    DefaultHandler(Message);
}

void TWinControl::WMSize(TMessage& Message)
{
    UpdateBounds();
    DefaultHandler(Message);
    Realign();
    if (!ComponentState().Contains(csLoading)) Resize();
}

void TWinControl::WMNCDestroy(TMessage& Message)
{
    DefaultHandler(Message);
    FHandle = nullptr;
    FShowing = false;
}

// ---------------------------------------------------------------------------------------------
// Message machinery

void TWinControl::MainWndProc(TMessage& Message)
{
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
        if (TCustomForm* Form = GetParentForm(this); Form != nullptr && !Form->SetFocusedControl(this)) return;
        break;
    case WM_KILLFOCUS: {
        if (FControlState.Contains(csFocusing)) return;
        // The window system still names this window as the focus while it tells it of the
        // loss; the control's own handlers already see it as unfocused.
        const bool wasLosing = FLosingFocus;
        FLosingFocus = true;
        struct TRestore {
            bool& Flag;
            bool Value;
            ~TRestore() { Flag = Value; }
        } restore{FLosingFocus, wasLosing};
        TControl::WndProc(Message);
        return;
    }
    default: break;
    }
    TControl::WndProc(Message);
}

void TWinControl::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SETFOCUS: return WMSetFocus(Message);
    case WM_KILLFOCUS: return WMKillFocus(Message);
    case WM_KEYDOWN: return WMKeyDown(Message);
    case WM_KEYUP: return WMKeyUp(Message);
    case WM_CHAR: return WMChar(Message);
    case WM_SYSKEYDOWN: return WMSysKeyDown(Message);
    case WM_SYSKEYUP: return WMSysKeyUp(Message);
    case CN_KEYDOWN: return CNKeyDown(Message);
    case CN_KEYUP: return CNKeyUp(Message);
    case CN_CHAR: return CNChar(Message);
    case WM_ERASEBKGND: return WMEraseBkgnd(Message);
    case WM_SETCURSOR: return WMSetCursor(Message);
    case WM_WINDOWPOSCHANGED: return WMWindowPosChanged(Message);
    case WM_SIZE: return WMSize(Message);
    case WM_NCDESTROY: return WMNCDestroy(Message);
    case CM_ENTER: return CMEnter(Message);
    case CM_EXIT: return CMExit(Message);
    case CM_SHOWINGCHANGED: return CMShowingChanged(Message);
    case CM_DIALOGKEY: return CMDialogKey(Message);
    case CM_DIALOGCHAR: return CMDialogChar(Message);
    case CM_FOCUSCHANGED: return CMFocusChanged(Message);
    case CM_RECREATEWND: return CMRecreateWnd(Message);
    default: break;
    }
    TControl::Dispatch(Message);
}

void TWinControl::DefaultHandler(TMessage& Message)
{
    if (FHandle == nullptr) {
        TControl::DefaultHandler(Message);
        return;
    }
    // The library's own notifications mean nothing to the window system.
    if (Message.Msg >= CM_BASE && Message.Msg < CN_BASE + 0x400) return;
    Message.Result = CallWindowProcA(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
}

}  // namespace vantrel::vcl
