// TScopedChange: the variable holds the new value while the guard lives and its old value again
// afterwards, whether the scope ends normally or by an exception; nested guards unwind in order.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <vantrel/platform/vcl/scoped_change.h>

namespace vantrel::vcl {
namespace {

TEST(ScopedChange, OldValueComesBackOnEveryExit)
{
    for (const bool raise : {false, true}) {
        SCOPED_TRACE(raise ? "exception" : "normal exit");
        std::string text = "before";
        try {
            const TScopedChange<std::string> change(text, "during");
            EXPECT_EQ(text, "during");
            EXPECT_EQ(change.Old(), "before");
            if (raise) throw std::runtime_error("call failed");
        } catch (const std::runtime_error&) {}
        EXPECT_EQ(text, "before");
    }
}

TEST(ScopedChange, NestedChangesUnwindInnermostFirst)
{
    int depth = 0;
    {
        const TScopedChange<int> outer(depth, 1);
        {
            const TScopedChange<int> inner(depth, 2);
            EXPECT_EQ(inner.Old(), 1);
        }
        EXPECT_EQ(depth, 1);
    }
    EXPECT_EQ(depth, 0);
}

}  // namespace
}  // namespace vantrel::vcl
