#pragma once
// The platform's own classes that form files name: the form, the button, the edit
// control, the list boxes, the tree view, the image list, and the popup menu with its items.

#include <vector>

#include <vantrel/platform/vcl/object.h>

namespace vantrel::vcl {

// The classes RegisterPlatformClasses (class_registry.h) registers, in that order.
std::vector<TClass> PlatformFormClasses();

}  // namespace vantrel::vcl
