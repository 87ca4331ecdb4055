#pragma once
// The "EDIT" class on its own: registers it (once per window manager reset) without the other
// system classes.

namespace vantrel::ctl {

void RegisterEditClass();

}  // namespace vantrel::ctl
