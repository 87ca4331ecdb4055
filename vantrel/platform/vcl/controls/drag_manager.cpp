#include <vantrel/platform/vcl/controls/drag_manager.h>

#include <cstdlib>
#include <exception>

#include <vantrel/platform/vcl/controls/control.h>
#include <vantrel/platform/vcl/controls/cursors.h>
#include <vantrel/platform/vcl/controls/typed_messages.h>
#include <vantrel/platform/vcl/controls/win_control.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {

using namespace win;

namespace {

// The control a drop at ScreenPoint would land on: the innermost enabled control under it.
TControl* ControlUnder(TPoint ScreenPoint)
{
    for (HWND wnd = WindowFromPoint(ScreenPoint); wnd != nullptr; wnd = GetParent(wnd)) {
        TWinControl* windowed = TWinControl::FindControl(wnd);
        if (windowed == nullptr) continue;
        // A control without a window of its own is found through its parent's list.
        TControl* inner = windowed->ControlAtPos(windowed->ScreenToClient(ScreenPoint), false);
        if (inner != nullptr && dynamic_cast<TWinControl*>(inner) == nullptr) return inner;
        return windowed->Enabled() ? windowed : nullptr;
    }
    return nullptr;
}

TPoint PointerPos()
{
    TPoint p;
    GetCursorPos(&p);
    return p;
}

}  // namespace

TDragManager::TDragManager() = default;
TDragManager::~TDragManager() = default;

void TDragManager::Begin(TControl* Source, bool Immediate, int Threshold)
{
    if (Source == nullptr || FStarted) return;
    // An armed drag whose release went elsewhere gives way to the new press.
    Reset();
    FSource = Source;
    FKind = Source->DragKind();
    FStart = PointerPos();
    FThreshold = Threshold < 0 ? DefaultDragThreshold : Threshold;
    if (Immediate) Start();
}

void TDragManager::End(bool Drop)
{
    if (FSource == nullptr) return;
    if (!FStarted) {
        Reset();
        return;
    }
    Finish(Drop, PointerPos());
}

bool TDragManager::SourceMouseMessage(TMessage& Message)
{
    if (FSource == nullptr) return false;
    const TPoint screen = FSource->ClientToScreen(TWMMouse(Message).Pos());
    if (!FStarted) {
        // Armed: the source goes on with its own handling; only a move far enough with the
        // button held turns into the drag, and a release disarms.
        if (Message.Msg == WM_LBUTTONUP || (Message.Msg == WM_MOUSEMOVE && (Message.WParam & MK_LBUTTON) == 0)) {
            Reset();
        } else if (Message.Msg == WM_MOUSEMOVE && (Message.WParam & MK_LBUTTON) != 0 &&
                   (std::abs(screen.X - FStart.X) >= FThreshold || std::abs(screen.Y - FStart.Y) >= FThreshold)) {
            Start();
            if (FSource != nullptr) MoveTo(screen);
            return true;
        }
        return false;
    }
    switch (Message.Msg) {
    case WM_MOUSEMOVE: MoveTo(screen); break;
    case WM_LBUTTONUP: Finish(true, screen); break;
    default: break;  // other buttons do nothing while the drag is on
    }
    return true;
}

bool TDragManager::KeyDown(WPARAM Key)
{
    if (FSource == nullptr || !FStarted) return false;
    if (Key != VK_ESCAPE) return true;  // the keyboard belongs to the drag while it is on
    Finish(false, PointerPos());
    return true;
}

void TDragManager::CancelMode(const TControl* Control)
{
    if (FSource == nullptr || Control != FSource) return;
    // A source on its way out loses the capture with its window: no events to anyone then.
    if (Control->ComponentState().Contains(csDestroying)) return ControlDestroyed(Control);
    End(false);
}

void TDragManager::ControlDestroyed(const TControl* Control)
{
    if (Control == nullptr) return;
    // Events in progress skip a party that a handler freed.
    if (Control == FLeaving) FLeaving = nullptr;
    for (TEnding* ending : FEndings) {
        if (ending->Source == Control) ending->Source = nullptr;
        if (ending->Target == Control) ending->Target = nullptr;
    }
    if (Control == FSource) {
        Reset();
        SetCursor(CursorToHandle(crDefault));
    } else if (Control == FTarget) {
        FTarget = nullptr;
        FAccepted = false;
    }
}

void TDragManager::Start()
{
    TControl* source = FSource;
    FStarted = true;
    // The press that armed the drag is no longer a click.
    TControlState state = source->ControlState();
    state.Exclude(csLButtonDown);
    state.Exclude(csClicked);
    source->SetControlState(state);
    TDragObject* object = nullptr;
    try {
        if (FKind == dkDock)
            source->DoStartDock(object);
        else
            source->DoStartDrag(object);
    } catch (...) {
        Reset();
        throw;
    }
    if (FSource != source) return;  // the handler ended the drag
    FObject = object;
    if (!source->MouseCapture()) source->SetMouseCapture(true);
}

TObject* TDragManager::SourceArgument() const
{
    if (FObject != nullptr) return FObject;
    return FSource;
}

bool TDragManager::AskTarget(TControl* Target, TPoint ScreenPoint, TDragState State)
{
    const TPoint p = Target->ScreenToClient(ScreenPoint);
    bool accept = false;
    Target->DragOver(SourceArgument(), p.X, p.Y, State, accept);
    return accept;
}

void TDragManager::MoveTo(TPoint ScreenPoint)
{
    if (FSource == nullptr) return;
    if (FKind == dkDock) {
        SetCursor(CursorToHandle(FSource->DragCursor()));
        return;
    }
    try {
        TControl* now = ControlUnder(ScreenPoint);
        if (now != FTarget) {
            // Either handler may free the other control, or the source: ControlDestroyed clears
            // FLeaving, FTarget and FSource as it does.
            FLeaving = FTarget;
            FTarget = now;
            FAccepted = false;
            if (FLeaving != nullptr) AskTarget(FLeaving, ScreenPoint, dsDragLeave);
            FLeaving = nullptr;
            if (FSource != nullptr && FTarget != nullptr) FAccepted = AskTarget(FTarget, ScreenPoint, dsDragEnter);
        } else if (now != nullptr) {
            FAccepted = AskTarget(now, ScreenPoint, dsDragMove);
        }
    } catch (...) {
        FLeaving = nullptr;
        // A faulty handler cancels the drag, and the message loop reports the fault. The source
        // still hears the end; should that handler fail too, the first fault is the one reported.
        const std::exception_ptr fault = std::current_exception();
        TControl* source = FSource;
        Reset();
        SetCursor(CursorToHandle(crDefault));
        if (source != nullptr) {
            if (source->MouseCapture()) source->SetMouseCapture(false);
            try {
                source->DoEndDrag(nullptr, 0, 0);
            } catch (...) {}
        }
        std::rethrow_exception(fault);
    }
    if (FSource == nullptr) return;  // a handler ended the drag
    SetCursor(CursorToHandle(FTarget != nullptr && FAccepted ? FSource->DragCursor() : crNoDrop));
}

void TDragManager::Finish(bool Drop, TPoint ScreenPoint)
{
    // The parties are watched while their events run: a drop that frees the source, or a
    // handler that frees the target, leaves nothing to call on.
    TEnding ending{FSource, FTarget};
    FEndings.push_back(&ending);
    struct TUnwatch {
        std::vector<TEnding*>& Endings;
        ~TUnwatch() { Endings.pop_back(); }
    } unwatch{FEndings};
    TObject* const object = FObject;
    const bool accepted = FAccepted;
    const TDragKind kind = FKind;
    // What the targets see as the source: the handler's object, else the source control.
    const auto argument = [&]() -> TObject* {
        if (object != nullptr) return object;
        return ending.Source;
    };
    Reset();
    if (ending.Source->MouseCapture()) ending.Source->SetMouseCapture(false);
    SetCursor(CursorToHandle(crDefault));
    if (kind == dkDock) {
        if (ending.Source) ending.Source->DoEndDock(nullptr, Drop ? ScreenPoint.X : 0, Drop ? ScreenPoint.Y : 0);
        return;
    }
    if (ending.Target == nullptr) {
        if (ending.Source) ending.Source->DoEndDrag(nullptr, 0, 0);
        return;
    }
    const TPoint p = ending.Target->ScreenToClient(ScreenPoint);
    if (Drop && accepted) {
        ending.Target->DragDrop(argument(), p.X, p.Y);
        if (ending.Source && ending.Target)
            ending.Source->DoEndDrag(ending.Target, p.X, p.Y);
        else if (ending.Source)
            ending.Source->DoEndDrag(nullptr, 0, 0);
    } else {
        bool ignored = false;
        ending.Target->DragOver(argument(), p.X, p.Y, dsDragLeave, ignored);
        if (ending.Source) ending.Source->DoEndDrag(nullptr, 0, 0);
    }
}

void TDragManager::Reset()
{
    FSource = nullptr;
    FTarget = nullptr;
    FStarted = false;
    FAccepted = false;
    FObject = nullptr;
}

}  // namespace vantrel::vcl
