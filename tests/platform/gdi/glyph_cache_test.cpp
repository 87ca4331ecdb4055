#include <gtest/gtest.h>

#include <array>
#include <memory>

#include <vantrel/platform/gdi/glyph_cache.h>

namespace vantrel::gdi {
namespace {

std::shared_ptr<const TGlyph> GlyphOf(int bytes, std::uint8_t fill = 1)
{
    auto g = std::make_shared<TGlyph>();
    g->Width = bytes;
    g->Rows = 1;
    g->Coverage.assign(static_cast<std::size_t>(bytes), fill);
    return g;
}

// A glyph used since it was kept outlives one that was not.
TEST(GlyphCache, EvictsUnusedGlyphsFirstToStayWithinBudget)
{
    const std::size_t cost = TGlyphCache::CostOf(*GlyphOf(1000));
    TGlyphCache cache(2 * cost + cost / 2);  // room for two
    TGlyphCache::TSlot a, b, c;
    cache.Insert(a, GlyphOf(1000, 'a'));
    cache.Insert(b, GlyphOf(1000, 'b'));
    ASSERT_NE(a.Use(), nullptr);  // 'a' has been used: 'b' goes first
    cache.Insert(c, GlyphOf(1000, 'c'));
    EXPECT_FALSE(b.Held());
    EXPECT_EQ(b.Use(), nullptr);
    ASSERT_NE(a.Use(), nullptr);
    EXPECT_EQ(a.Use()->Coverage.front(), 'a');
    ASSERT_NE(c.Use(), nullptr);
    EXPECT_EQ(c.Use()->Coverage.front(), 'c');
    EXPECT_EQ(cache.Bytes(), 2 * cost);

    // Replacing a glyph does not count it twice; a glyph over the whole budget is not kept and
    // leaves the others alone.
    cache.Insert(c, GlyphOf(1000, 'd'));
    EXPECT_EQ(c.Use()->Coverage.front(), 'd');
    EXPECT_EQ(cache.Bytes(), 2 * cost);
    TGlyphCache::TSlot huge;
    cache.Insert(huge, GlyphOf(static_cast<int>(cache.Budget())));
    EXPECT_FALSE(huge.Held());
    EXPECT_TRUE(a.Held());
    EXPECT_EQ(cache.Bytes(), 2 * cost);

    cache.Release(a);
    cache.Release(c);
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_EQ(cache.Count(), 0u);
}

// Many slots and a budget for a tenth of them: unused glyphs go in the order they came, and a
// glyph in steady use is never the one dropped.
TEST(GlyphCache, KeepsWhatIsInUseWithinItsBudget)
{
    const std::size_t cost = TGlyphCache::CostOf(*GlyphOf(100));
    TGlyphCache cache(25 * cost);
    TGlyphCache::TSlot busy;
    cache.Insert(busy, GlyphOf(100, 'x'));
    std::array<TGlyphCache::TSlot, 256> slots;
    for (auto& slot : slots) {
        ASSERT_NE(busy.Use(), nullptr);
        cache.Insert(slot, GlyphOf(100));
        EXPECT_LE(cache.Bytes(), cache.Budget());
    }
    EXPECT_EQ(busy.Use()->Coverage.front(), 'x');
    for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i].Held(), i >= slots.size() - 24) << i;
    for (auto& slot : slots) cache.Release(slot);
    cache.Release(busy);
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_EQ(cache.Count(), 0u);
}

}  // namespace
}  // namespace vantrel::gdi
