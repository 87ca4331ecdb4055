#pragma once
// Drag and drop, and docking: the modes a control starts a drag in, the states a target hears
// of, the object that travels with a drag and the events around it.

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/object.h>

namespace vantrel::vcl {

class TControl;
struct TEnumInfo;

// dmAutomatic: a press with the left button arms a drag, which starts once the pointer has
// moved DefaultDragThreshold pixels with the button held; dmManual: only BeginDrag starts one.
enum TDragMode { dmManual, dmAutomatic };
// What a drag of the control does: drop on a target (dkDrag) or dock the control (dkDock).
enum TDragKind { dkDrag, dkDock };
// What a target hears: the pointer came over it, moved over it, or left it.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

const TEnumInfo& EnumInfo(TDragMode);
const TEnumInfo& EnumInfo(TDragKind);
const TEnumInfo& EnumInfo(TDragState);

// Pixels the pointer must move, in either direction, before a drag that is not immediate starts.
constexpr int DefaultDragThreshold = 5;

// What is being dragged. An OnStartDrag (or OnStartDock) handler may hand over an object of its
// own; it stays the handler's to free, after OnEndDrag. Otherwise the targets' events see the
// source control itself as their Source. TDragControlObject is there for a handler that wants an
// object naming a control.
class TDragObject : public TObject {
public:
    ~TDragObject() override = default;
};

class TDragControlObject : public TDragObject {
public:
    explicit TDragControlObject(TControl* AControl) : FControl(AControl) {}
    TControl* Control() const { return FControl; }

private:
    TControl* FControl;
};

using TDragOverEvent = TClosure<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = TClosure<void(TObject* Sender, TObject* Source, int X, int Y)>;
// Target is nil when the drag ended on nothing that took it, or was cancelled; X and Y are then 0.
using TEndDragEvent = TClosure<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDragEvent = TClosure<void(TObject* Sender, TDragObject*& DragObject)>;
using TStartDockEvent = TClosure<void(TObject* Sender, TDragObject*& DragObject)>;
// Target is nil for a control left floating; X and Y are the screen point it was let go at.
using TEndDockEvent = TClosure<void(TObject* Sender, TObject* Target, int X, int Y)>;

}  // namespace vantrel::vcl
