#include <gtest/gtest.h>

#include <vantrel/platform/vcl/set.h>

namespace vantrel::vcl {
namespace {

enum TColour { cRed, cGreen, cBlue, cFar = 63 };
using TColours = TSet<TColour>;

TEST(CoreSet, BraceConstructionAndMembership)
{
    const TColours S{cRed, cBlue};
    EXPECT_TRUE(S.Contains(cRed));
    EXPECT_FALSE(S.Contains(cGreen));
    EXPECT_TRUE(S.Contains(cBlue));
    EXPECT_EQ(S.Count(), 2);
    EXPECT_EQ(S.Bits(), 0b101u);
    EXPECT_TRUE(TColours{}.Empty());
    EXPECT_TRUE((TColours{cFar}.Contains(cFar)));
    EXPECT_EQ(TColours{cFar}.Bits(), std::uint64_t{1} << 63);
}

TEST(CoreSet, Operators)
{
    const TColours A{cRed, cGreen};
    const TColours B{cGreen, cBlue};
    EXPECT_EQ(A | B, (TColours{cRed, cGreen, cBlue}));
    EXPECT_EQ(A & B, TColours{cGreen});
    EXPECT_EQ(A - B, TColours{cRed});
    EXPECT_FALSE(A == B);
    EXPECT_TRUE((A | B).ContainsAll(A));
    EXPECT_FALSE(A.ContainsAll(B));

    TColours S;
    S.Include(cBlue).Include(cRed).Exclude(cBlue);
    EXPECT_EQ(S, TColours{cRed});
    S |= TColours{cGreen};
    S -= TColours{cRed};
    EXPECT_EQ(S, TColours{cGreen});
    EXPECT_EQ(TColours::FromBits(S.Bits()), S);

    static_assert((TColours{cRed} | TColours{cBlue}).Contains(cBlue), "sets work in constant expressions");
}

}  // namespace
}  // namespace vantrel::vcl
