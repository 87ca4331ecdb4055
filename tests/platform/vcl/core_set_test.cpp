/*
 * Checks TSet, which keeps the members of an enumeration as bits of one 64-bit number, the member
 * with value n at bit n. The tests compare sets with each other and with their raw bits.
 */
#include <gtest/gtest.h>

#include <vantrel/platform/vcl/set.h>

namespace vantrel::vcl {
namespace {

// cFar takes the highest bit there is, 63.
enum TColour { cRed, cGreen, cBlue, cFar = 63 };
using TColours = TSet<TColour>;

TEST(CoreSet, BraceConstructionAndMembership)
{
    const TColours s{cRed, cBlue};
    EXPECT_TRUE(s.Contains(cRed));
    EXPECT_FALSE(s.Contains(cGreen));
    EXPECT_TRUE(s.Contains(cBlue));
    EXPECT_EQ(s.Count(), 2);
    // cRed is bit 0 and cBlue bit 2, which gives binary 101.
    EXPECT_EQ(s.Bits(), 0b101u);
    EXPECT_TRUE(TColours{}.Empty());
    EXPECT_TRUE((TColours{cFar}.Contains(cFar)));
    // The shift needs a 64-bit one; a plain int is too narrow for it.
    EXPECT_EQ(TColours{cFar}.Bits(), std::uint64_t{1} << 63);
}

TEST(CoreSet, Operators)
{
    const TColours a{cRed, cGreen};
    const TColours b{cGreen, cBlue};
    EXPECT_EQ(a | b, (TColours{cRed, cGreen, cBlue}));
    EXPECT_EQ(a & b, TColours{cGreen});
    EXPECT_EQ(a - b, TColours{cRed});
    EXPECT_FALSE(a == b);
    EXPECT_TRUE((a | b).ContainsAll(a));
    EXPECT_FALSE(a.ContainsAll(b));

    TColours s;
    // The calls chain on the same set: {cBlue}, then {cRed, cBlue}, then {cRed}.
    s.Include(cBlue).Include(cRed).Exclude(cBlue);
    EXPECT_EQ(s, TColours{cRed});
    s |= TColours{cGreen};
    s -= TColours{cRed};
    EXPECT_EQ(s, TColours{cGreen});
    EXPECT_EQ(TColours::FromBits(s.Bits()), s);

    static_assert((TColours{cRed} | TColours{cBlue}).Contains(cBlue), "sets work in constant expressions");
}

}  // namespace
}  // namespace vantrel::vcl
