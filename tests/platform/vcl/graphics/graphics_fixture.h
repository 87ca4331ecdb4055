#pragma once
// Every graphics test must leave the drawing layer with as many live objects as it found.

#include <gtest/gtest.h>

#include "support/resource_counters.h"

namespace vantrel::vcl::testing {

class TGdiLeakTest : public ::testing::Test {
protected:
    void SetUp() override { FBefore = vantrel::testing::TDrawingObjectSnapshot(); }
    void TearDown() override
    {
        ReleaseObjects();
        FBefore.ExpectUnchanged();
    }
    // Fixtures free what they hold here, before the counters are compared.
    virtual void ReleaseObjects() {}

    vantrel::testing::TDrawingObjectSnapshot FBefore;
};

}  // namespace vantrel::vcl::testing
