#pragma once
// Every graphics test must leave the drawing layer with as many live objects as it found.

#include <gtest/gtest.h>

#include <vantrel/platform/gdi/objects.h>

namespace vantrel::vcl::testing {

class TGdiLeakTest : public ::testing::Test {
protected:
    void SetUp() override { FBefore = gdi::GdiCounters(); }
    void TearDown() override
    {
        ReleaseObjects();
        const gdi::TGdiCounters after = gdi::GdiCounters();
        EXPECT_EQ(after.dcs, FBefore.dcs);
        EXPECT_EQ(after.pens, FBefore.pens);
        EXPECT_EQ(after.brushes, FBefore.brushes);
        EXPECT_EQ(after.fonts, FBefore.fonts);
        EXPECT_EQ(after.regions, FBefore.regions);
        EXPECT_EQ(after.bitmaps, FBefore.bitmaps);
    }
    // Fixtures free what they hold here, before the counters are compared.
    virtual void ReleaseObjects() {}

    gdi::TGdiCounters FBefore;
};

}  // namespace vantrel::vcl::testing
