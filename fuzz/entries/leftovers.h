#pragma once
// What an entry must give back: the windows and drawing objects alive before it ran.

#include <string>

#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::fuzz {

class TLeftovers {
public:
    TLeftovers() : FWindows(win::LiveWindowCount()), FGdi(gdi::GdiCounters()) {}

    // Raises EFuzzFault naming the first kind of object that is not back to its count.
    void Check(const char* After) const;

private:
    int FWindows;
    gdi::TGdiCounters FGdi;
};

}  // namespace vantrel::fuzz
