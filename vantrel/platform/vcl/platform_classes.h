#pragma once
// The platform's own classes that form files name: the form, the button, the edit
// control, the list boxes, the tree view, the image list, and the popup menu with its items.

#include <vector>

#include <vantrel/platform/vcl/object.h>

namespace vantrel::vcl {

// The one list of them: the class registry (class_registry.h) takes them, in this order, at its
// first use.
std::vector<TClass> PlatformFormClasses();

}  // namespace vantrel::vcl
