#include <gtest/gtest.h>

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

TEST(GlyphCache, EvictsTheLeastRecentlyUsedToStayWithinBudget)
{
    const std::size_t cost = TGlyphCache::CostOf(*GlyphOf(1000));
    TGlyphCache cache(2 * cost + cost / 2);  // room for two
    cache.Insert(1, 'a', GlyphOf(1000, 'a'));
    cache.Insert(1, 'b', GlyphOf(1000, 'b'));
    ASSERT_NE(cache.Find(1, 'a'), nullptr);  // 'a' is now the most recent: 'b' goes first
    const std::shared_ptr<const TGlyph> held = cache.Find(1, 'b');
    ASSERT_NE(cache.Find(1, 'a'), nullptr);
    cache.Insert(2, 'a', GlyphOf(1000, 'c'));
    EXPECT_EQ(cache.Find(1, 'b'), nullptr);
    EXPECT_EQ(held->Coverage.front(), 'b') << "an evicted glyph stays valid for whoever holds it";
    ASSERT_NE(cache.Find(1, 'a'), nullptr);
    EXPECT_EQ(cache.Find(1, 'a')->Coverage.front(), 'a');
    EXPECT_EQ(cache.Find(2, 'a')->Coverage.front(), 'c') << "fonts do not share slots";
    EXPECT_EQ(cache.Bytes(), 2 * cost);

    // Replacing a glyph does not count it twice; a glyph over the whole budget is not kept.
    cache.Insert(2, 'a', GlyphOf(1000, 'd'));
    EXPECT_EQ(cache.Bytes(), 2 * cost);
    cache.Insert(3, 'x', GlyphOf(static_cast<int>(cache.Budget())));
    EXPECT_EQ(cache.Find(3, 'x'), nullptr);
    EXPECT_LE(cache.Bytes(), cache.Budget());
}

TEST(GlyphCache, DropForgetsOneFontOnly)
{
    TGlyphCache cache(1 << 20);
    for (int c = 0; c < 256; ++c) {
        cache.Insert(7, static_cast<unsigned char>(c), GlyphOf(10));
        cache.Insert(8, static_cast<unsigned char>(c), GlyphOf(10));
    }
    cache.Drop(7);
    EXPECT_EQ(cache.Find(7, 0), nullptr);
    EXPECT_EQ(cache.Find(7, 255), nullptr);
    EXPECT_NE(cache.Find(8, 0), nullptr);
    EXPECT_EQ(cache.Bytes(), 256 * TGlyphCache::CostOf(*GlyphOf(10)));
}

}  // namespace
}  // namespace vantrel::gdi
