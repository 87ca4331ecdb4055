#pragma once
// What a test must give back: its windows, device contexts and drawing objects. A fixture takes
// a snapshot in SetUp and checks it again in TearDown; a test may take one around a single step.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::testing {

// The drawing layer's live objects only, for tests that make no windows or that allow a window
// to stay behind.
class TDrawingObjectSnapshot {
public:
    TDrawingObjectSnapshot() : FGdi(gdi::GdiCounters()) {}

    // What names the step in the failure messages.
    void ExpectUnchanged(std::string_view What = {}) const
    {
        const std::string at = What.empty() ? std::string() : std::string(What) + ": ";
        const gdi::TGdiCounters now = gdi::GdiCounters();
        EXPECT_EQ(now.dcs, FGdi.dcs) << at << "device contexts";
        EXPECT_EQ(now.pens, FGdi.pens) << at << "pens";
        EXPECT_EQ(now.brushes, FGdi.brushes) << at << "brushes";
        EXPECT_EQ(now.fonts, FGdi.fonts) << at << "fonts";
        EXPECT_EQ(now.regions, FGdi.regions) << at << "regions";
        EXPECT_EQ(now.bitmaps, FGdi.bitmaps) << at << "bitmaps";
    }

    const gdi::TGdiCounters& Counts() const { return FGdi; }

private:
    gdi::TGdiCounters FGdi;
};

class TResourceSnapshot {
public:
    TResourceSnapshot() : FWindows(win::LiveWindowCount()) {}

    void ExpectUnchanged(std::string_view What = {}) const
    {
        EXPECT_EQ(win::LiveWindowCount(), FWindows) << What << (What.empty() ? "" : ": ") << "windows";
        FGdi.ExpectUnchanged(What);
    }

private:
    int FWindows;
    TDrawingObjectSnapshot FGdi;
};

}  // namespace vantrel::testing
