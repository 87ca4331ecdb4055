#pragma once
// The "EDIT" class on its own: a single- or multi-line edit control driven only by messages.
// RegisterSystemClasses registers it with the others; tests and callers that need nothing else
// may register it alone (once per window manager reset).

namespace vantrel::ctl {

void RegisterEditClass();

}  // namespace vantrel::ctl
