// TControl: drag and drop, and docking, on the control's side. The drag itself is the
// application's TDragManager.

#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/control.h>
#include <vantrel/platform/vcl/controls/drag_manager.h>

namespace vantrel::vcl {

void TControl::BeginDrag(bool Immediate, int Threshold)
{
    Application()->DragManager().Begin(this, Immediate, Threshold);
}

void TControl::EndDrag(bool Drop)
{
    TDragManager& drag = Application()->DragManager();
    // The drag ends only if the manager says it is this control's, so a call on another control
    // leaves it running.
    if (drag.Dragging(this)) drag.End(Drop);
}

bool TControl::Dragging() const
{
    const TDragManager& drag = Application()->DragManager();
    // False for a drag that has begun but not yet started; EndDrag tests only the first condition,
    // so it can still end one.
    return drag.Dragging(this) && drag.Started();
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    Accept = false;
    if (OnDragOver) {
        // A handler that leaves Accept alone therefore accepts, while without a handler the answer
        // stays false.
        Accept = true;
        OnDragOver(this, Source, X, Y, State, Accept);
    }
}

void TControl::DragDrop(TObject* Source, int X, int Y)
{
    if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TDragObject*& DragObject)
{
    // DragObject is passed by reference, so what the handler assigns reaches the caller; without a
    // handler it keeps its value.
    if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y)
{
    if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void TControl::DoStartDock(TDragObject*& DragObject)
{
    if (OnStartDock) OnStartDock(this, DragObject);
}

void TControl::DoEndDock(TObject* Target, int X, int Y)
{
    if (OnEndDock) OnEndDock(this, Target, X, Y);
}

}  // namespace vantrel::vcl
