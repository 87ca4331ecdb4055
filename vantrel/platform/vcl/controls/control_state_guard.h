#pragma once
// Sets a control state flag for the lifetime of the guard, so the flag is cleared again when
// what runs meanwhile raises.

#include <vantrel/platform/vcl/controls/control.h>

namespace vantrel::vcl {

class TControlStateGuard {
public:
    TControlStateGuard(TControl& Control, TControlStateItem Item) : FControl(Control), FItem(Item)
    {
        FControl.SetControlState(FControl.ControlState() | TControlState{FItem});
    }
    ~TControlStateGuard() { FControl.SetControlState(FControl.ControlState() - TControlState{FItem}); }
    TControlStateGuard(const TControlStateGuard&) = delete;
    TControlStateGuard& operator=(const TControlStateGuard&) = delete;

private:
    TControl& FControl;
    TControlStateItem FItem;
};

}  // namespace vantrel::vcl
