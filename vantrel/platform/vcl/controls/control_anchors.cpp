// Anchors and size constraints: how a control keeps its distances to its parent's edges and
// its size within limits (control.h, "Anchors and constraints").

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include <vantrel/platform/vcl/controls/control.h>
#include <vantrel/platform/vcl/controls/win_control.h>
#include <vantrel/platform/vcl/scoped_change.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::vcl {

using namespace win;

namespace {

// One axis of an anchored placement: the near edge is left or top, the far edge right or
// bottom. Pos and Size are the control's when its distances were taken, in a parent of
// ParentSize; NewParentSize is the parent's now.
void AnchorAxis(bool Near, bool Far, int Pos, int Size, int ParentSize, int NewParentSize, LONG& OutPos, LONG& OutSize)
{
    const std::int64_t delta = std::int64_t{NewParentSize} - ParentSize;
    OutPos = Pos;
    OutSize = Size;
    if (Near && Far) {
        OutSize = CoordAdd(Size, delta);
        if (OutSize < 0) OutSize = 0;
    } else if (Far) {
        OutPos = CoordAdd(Pos, delta);
    } else if (!Near && ParentSize > 0) {
        // The centre keeps its fraction of the parent's extent; twice the centre keeps the
        // half pixel of an odd size exact.
        const std::int64_t twiceCentre = (2 * std::int64_t{Pos} + Size) * NewParentSize / ParentSize;
        OutPos = ClampCoord((twiceCentre - Size) / 2);
    }
}

}  // namespace

void TControl::SetAnchors(TAnchors Value)
{
    if (FAnchors == Value) return;
    FAnchors = Value;
    // The distances count from where the control stands when its anchors change.
    FAnchorRules.Valid = false;
    UpdateAnchorRules();
}

void TControl::SetConstraints(TSizeConstraints* Value) { FConstraints->Assign(Value); }

void TControl::ConstraintsChanged(TObject*)
{
    // Placed again at its own bounds, which SetBounds brings within the new limits.
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::ConstrainSize(int& AWidth, int& AHeight) const
{
    AWidth = FConstraints->ConstrainWidth(AWidth);
    AHeight = FConstraints->ConstrainHeight(AHeight);
}

void TControl::UpdateAnchorRules()
{
    if (FAnchorPlacing) return;
    if (FParent == nullptr || !FParent->HandleAllocated() || FAlign != alNone) {
        FAnchorRules.Valid = false;
        return;
    }
    const TRect client = FParent->ClientRect();
    FAnchorRules = {
        true, FLeft, FTop, FWidth, FHeight, static_cast<int>(client.Right), static_cast<int>(client.Bottom)};
}

bool TControl::AnchoredBounds(const TPoint& ParentSize, TRect& Bounds) const
{
    // A control anchored to the top-left stays where it was put.
    if (!FAnchorRules.Valid || FAlign != alNone || FAnchors == TAnchors{akLeft, akTop}) return false;
    const TAnchorRules& r = FAnchorRules;
    LONG left = 0, top = 0, width = 0, height = 0;
    AnchorAxis(FAnchors.Contains(akLeft), FAnchors.Contains(akRight), r.Left, r.Width, r.ParentWidth, ParentSize.X,
               left, width);
    AnchorAxis(FAnchors.Contains(akTop), FAnchors.Contains(akBottom), r.Top, r.Height, r.ParentHeight, ParentSize.Y,
               top, height);
    Bounds = Rect(left, top, CoordAdd(left, width), CoordAdd(top, height));
    return true;
}

void TWinControl::AnchorControls()
{
    const TRect client = ClientRect();
    const TPoint size = Point(client.Right, client.Bottom);
    std::vector<TControl*> children(FControls);
    std::uint64_t removed = FControlsRemoved;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A handler of an earlier child's resize may have taken children away: those left to
        // visit are checked against the list once for every time that happened.
        if (FControlsRemoved != removed) {
            removed = FControlsRemoved;
            const std::unordered_set<TControl*> present(FControls.begin(), FControls.end());
            for (std::size_t k = i; k < children.size(); ++k)
                if (present.count(children[k]) == 0) children[k] = nullptr;
        }
        TControl* c = children[i];
        if (c == nullptr || c->FAlign != alNone) continue;
        // First seen with this parent's window: the distances are taken where it stands.
        if (!c->FAnchorRules.Valid) {
            c->UpdateAnchorRules();
            continue;
        }
        TRect b;
        if (!c->AnchoredBounds(size, b)) continue;
        const TScopedChange placing(c->FAnchorPlacing, true);
        c->SetBounds(b.Left, b.Top, CoordSub(b.Right, b.Left), CoordSub(b.Bottom, b.Top));
    }
}

}  // namespace vantrel::vcl
