#pragma once
// TDragManager: the one drag in progress, owned by the application.
//
// A drag has a source control and goes through two phases. Armed (BeginDrag with Immediate
// false, or a press on a dmAutomatic control): the source goes on hearing its mouse messages as
// usual, and the drag starts once the pointer has moved the threshold with the left button held;
// a release before that ends it without an event. Started: the source holds the mouse capture
// and its mouse messages are the drag's. Every move finds the control under the pointer and
// tells it dsDragEnter, dsDragMove or (the one left) dsDragLeave through DragOver; the cursor
// shows the source's DragCursor over a target that accepts and crNoDrop elsewhere. The release
// drops on an accepting target (DragDrop) and ends the drag (OnEndDrag on the source); Esc, a
// lost capture or EndDrag(false) cancel it. A docking drag (dkDock) looks for no targets: it
// fires OnStartDock and, at the release, OnEndDock with the control left floating.

#include <vector>

#include <vantrel/platform/vcl/controls/drag_types.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

class TControl;

class TDragManager {
public:
    TDragManager();
    ~TDragManager();
    TDragManager(const TDragManager&) = delete;
    TDragManager& operator=(const TDragManager&) = delete;

    // Arms (or, with Immediate, starts) a drag of Source; ignored while another drag is on. An
    // armed drag also ends at a move without the left button, or when another control arms one.
    // A negative Threshold takes DefaultDragThreshold.
    void Begin(TControl* Source, bool Immediate, int Threshold);
    // Ends the drag: with Drop, as a release at the pointer would; else cancelled.
    void End(bool Drop);

    // Source is the control being dragged (armed or started).
    bool Dragging(const TControl* Source) const { return Source != nullptr && FSource == Source; }
    bool Started() const { return FStarted; }
    TControl* Source() const { return FSource; }
    // The control under the pointer that heard dsDragEnter last, and whether it accepted.
    TControl* Target() const { return FTarget; }
    bool Accepted() const { return FAccepted; }

    // A mouse message that reached the source: true when the drag took it (the source does
    // not see it).
    bool SourceMouseMessage(win::TMessage& Message);
    // A key pressed anywhere while a drag is on: true when the drag took it (Esc cancels).
    bool KeyDown(win::WPARAM Key);
    // The source lost the capture or was told to cancel its modes.
    void CancelMode(const TControl* Control);
    // Forgets Control, which is being destroyed: a drag of it is cancelled without events to
    // it, a target that goes away is simply no longer the target.
    void ControlDestroyed(const TControl* Control);

private:
    void Start();
    void MoveTo(win::TPoint ScreenPoint);
    void Finish(bool Drop, win::TPoint ScreenPoint);
    bool AskTarget(TControl* Target, win::TPoint ScreenPoint, TDragState State);
    TObject* SourceArgument() const;
    void Reset();

    TControl* FSource = nullptr;
    TControl* FTarget = nullptr;
    bool FStarted = false;
    bool FAccepted = false;
    TDragKind FKind = dkDrag;
    win::TPoint FStart{};
    int FThreshold = DefaultDragThreshold;
    // The handler's own drag object; nil when the source control stands for itself.
    TDragObject* FObject = nullptr;
    // The target being told it was left, and the parties of drags being finished, which
    // ControlDestroyed clears when a handler frees one.
    TControl* FLeaving = nullptr;
    struct TEnding {
        TControl* Source;
        TControl* Target;
    };
    std::vector<TEnding*> FEndings;
};

}  // namespace vantrel::vcl
