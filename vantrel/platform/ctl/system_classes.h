#pragma once
// The window system's own control classes, "EDIT" and "LISTBOX": window procedures driven only
// by messages, painting through the drawing layer. They sit above both the window manager and
// the drawing layer, so they are registered on demand rather than when the window manager
// starts; RegisterSystemClasses is cheap once they exist and may be called before every
// CreateWindowExA of one of them (and again after the window manager was reset).

namespace vantrel::ctl {

inline constexpr const char* kEditClass = "EDIT";
inline constexpr const char* kListBoxClass = "LISTBOX";

void RegisterSystemClasses();

}  // namespace vantrel::ctl
