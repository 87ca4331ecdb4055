#pragma once
// The "LISTBOX" window class: a single-selection list of strings (or owner-drawn items) driven
// only by messages. RegisterSystemClasses registers it; tests and callers that need nothing else
// may register it alone.

namespace vantrel::ctl {

void RegisterListBoxClass();

}  // namespace vantrel::ctl
