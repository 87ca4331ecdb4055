#pragma once
// A scope in which the drawing layer runs out of objects, for tests of what a failure to make one
// does.

#include <vantrel/platform/gdi/objects.h>

namespace vantrel::testing {

// While it lives, the drawing layer cannot create a single pen, brush, font or bitmap (objects
// freed meanwhile make no room); the quota in force before comes back when it goes.
class TNoNewDrawingObjects {
public:
    TNoNewDrawingObjects() : FOld(gdi::GdiObjectQuota()) { gdi::SetGdiObjectQuota(0); }
    ~TNoNewDrawingObjects() { gdi::SetGdiObjectQuota(FOld); }
    TNoNewDrawingObjects(const TNoNewDrawingObjects&) = delete;
    TNoNewDrawingObjects& operator=(const TNoNewDrawingObjects&) = delete;

private:
    int FOld;
};

}  // namespace vantrel::testing
