#pragma once
// The "LISTBOX" class on its own: a single-selection list of strings (or owner-drawn items)
// driven only by messages. RegisterSystemClasses registers it with the others; tests and callers
// that need nothing else may register it alone (once per window manager reset).

namespace vantrel::ctl {

void RegisterListBoxClass();

}  // namespace vantrel::ctl
