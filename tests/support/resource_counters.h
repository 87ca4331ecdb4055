#pragma once
// What a test must give back: its windows, device contexts and drawing objects. A fixture takes
// a snapshot in SetUp and checks it again in TearDown.

#include <gtest/gtest.h>

#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::testing {

class TResourceSnapshot {
public:
    TResourceSnapshot() : FWindows(win::LiveWindowCount()), FGdi(gdi::GdiCounters()) {}

    void ExpectUnchanged() const
    {
        EXPECT_EQ(win::LiveWindowCount(), FWindows) << "windows";
        const gdi::TGdiCounters now = gdi::GdiCounters();
        EXPECT_EQ(now.dcs, FGdi.dcs) << "device contexts";
        EXPECT_EQ(now.pens, FGdi.pens) << "pens";
        EXPECT_EQ(now.brushes, FGdi.brushes) << "brushes";
        EXPECT_EQ(now.fonts, FGdi.fonts) << "fonts";
        EXPECT_EQ(now.regions, FGdi.regions) << "regions";
        EXPECT_EQ(now.bitmaps, FGdi.bitmaps) << "bitmaps";
    }

private:
    int FWindows;
    gdi::TGdiCounters FGdi;
};

}  // namespace vantrel::testing
