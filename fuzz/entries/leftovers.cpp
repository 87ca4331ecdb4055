/*
 * Takes the window and drawing-object counts a second time and compares them, kind by kind, with
 * those stored when the object was built, throwing at the first difference.
 */
#include "fuzz/entries/leftovers.h"

#include "fuzz/entries/fuzz_entries.h"

namespace vantrel::fuzz {

namespace {

void Compare(const char* After, const char* What, int Before, int Now)
{
    // Any difference counts, not only growth: 3 pens before and 2 after throws as well, since a
    // run must not free what it did not make.
    if (Before != Now)
        throw EFuzzFault(std::string(After) + " left " + What + " behind: " + std::to_string(Before) + " before, " +
                         std::to_string(Now) + " after");
}

}  // namespace

void TLeftovers::Check(const char* After) const
{
    const gdi::TGdiCounters now = gdi::GdiCounters();
    Compare(After, "windows", FWindows, win::LiveWindowCount());
    Compare(After, "device contexts", FGdi.dcs, now.dcs);
    Compare(After, "pens", FGdi.pens, now.pens);
    Compare(After, "brushes", FGdi.brushes, now.brushes);
    Compare(After, "fonts", FGdi.fonts, now.fonts);
    Compare(After, "regions", FGdi.regions, now.regions);
    Compare(After, "bitmaps", FGdi.bitmaps, now.bitmaps);
}

}  // namespace vantrel::fuzz
