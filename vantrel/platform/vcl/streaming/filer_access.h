#pragma once
// What the form reader and writer may do to a component beyond its public face: mark the
// streaming state and call the protected streaming hooks.

#include <vantrel/platform/vcl/component.h>

namespace vantrel::vcl {

class TFilerAccess {
public:
    static void Include(TComponent& C, TComponentStateItem Item) { C.FComponentState.Include(Item); }
    static void Exclude(TComponent& C, TComponentStateItem Item) { C.FComponentState.Exclude(Item); }
    static void SetParentComponent(TComponent& C, TComponent* Parent) { C.SetParentComponent(Parent); }
    static void Loaded(TComponent& C) { C.Loaded(); }
    static void Updating(TComponent& C) { C.Updating(); }
    static void Updated(TComponent& C) { C.Updated(); }
    static void GetChildren(TComponent& C, const TGetChildProc& Proc, TComponent* Root) { C.GetChildren(Proc, Root); }
};

}  // namespace vantrel::vcl
