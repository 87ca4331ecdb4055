#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <vantrel/platform/gdi/font_engine.h>
#include <vantrel/platform/gdi/glyph_blend.h>
#include <vantrel/platform/gdi/glyph_cache.h>

namespace vantrel::gdi {
namespace {

// The mix written out channel by channel, the way a reader would check it by hand.
TPixel Reference(TPixel under, TPixel over, unsigned alpha)
{
    if (alpha == 0) return under;
    TPixel out = 0;
    for (int shift : {16, 8, 0}) {
        const unsigned s = (over >> shift) & 0xFF, d = (under >> shift) & 0xFF;
        out |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

// Every coverage value over the table's own background and over other pixels gives the mix.
TEST(GlyphBlend, RunsMatchTheChannelFormulaOnAndOffTheTableBackground)
{
    const TPixel pairs[][2] = {{0xFFFFFF, 0x000000}, {0x000080, 0xFFFFFF}, {0x3C7FC3, 0xF0A50F}};
    for (const auto& pair : pairs) {
        TBlendTables tables;
        const TBlendTable& table = tables.For(pair[0], pair[1]);
        EXPECT_EQ(&tables.For(pair[0], pair[1]), &table) << "the table is kept for the pair";
        std::vector<std::uint8_t> coverage(256);
        for (unsigned a = 0; a < 256; ++a) coverage[a] = static_cast<std::uint8_t>(a);
        for (const TPixel under : {pair[0], TPixel{0x123456}, pair[1]}) {
            std::vector<TPixel> row(256, under);
            table.BlendRun(row.data(), coverage.data(), 256);
            for (unsigned a = 0; a < 256; ++a)
                ASSERT_EQ(row[a], Reference(under, pair[1], a)) << std::hex << under << " alpha " << std::dec << a;
        }
    }
}

// The runs hold every inked column and no column outside a glyph row's ink; zero columns
// inside a run are only short gaps.
TEST(GlyphBlend, RunsCoverExactlyTheInkOfEachRow)
{
    const std::vector<std::string> rows = {"..##..#.....##", "..............", "#............#", "#.#..#...#####"};
    TGlyph g;
    g.Width = static_cast<int>(rows[0].size());
    g.Rows = static_cast<int>(rows.size());
    for (const std::string& r : rows)
        for (char c : r) g.Coverage.push_back(c == '#' ? 200 : 0);
    g.IndexRuns();
    ASSERT_EQ(g.RowRuns.size(), rows.size() + 1);
    for (int y = 0; y < g.Rows; ++y) {
        std::string covered(rows[static_cast<std::size_t>(y)].size(), '.');
        for (std::uint32_t i = g.RowRuns[static_cast<std::size_t>(y)]; i < g.RowRuns[static_cast<std::size_t>(y) + 1];
             ++i) {
            const TCoverageRun& run = g.Runs[i];
            EXPECT_EQ(run.Row, y);
            EXPECT_EQ(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(run.Begin)], '#');
            EXPECT_EQ(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(run.End - 1)], '#');
            for (int x = run.Begin; x < run.End; ++x) covered[static_cast<std::size_t>(x)] = 'r';
        }
        for (std::size_t x = 0; x < covered.size(); ++x)
            if (rows[static_cast<std::size_t>(y)][x] == '#') {
                EXPECT_EQ(covered[x], 'r') << "row " << y << " col " << x;
            }
    }
    // Row 2's ink is 12 columns apart: two runs, not one across the gap.
    EXPECT_EQ(g.RowRuns[3] - g.RowRuns[2], 2u);
}

// Straightforward text: every pixel of every glyph box that is in the clip and has coverage,
// mixed in turn.
void ReferenceText(TSurface& s, const TFont& font, int x, int y, const std::string& text, TPixel colour,
                   const win::TRectSet& clip)
{
    const int baseline = y + static_cast<int>(font.Metrics().tmAscent);
    int pen = x;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const TGlyph& g = font.Glyph(c);
        for (int row = 0; row < g.Rows; ++row)
            for (int col = 0; col < g.Width; ++col) {
                const int px = pen + g.Left + col, py = baseline - g.Top + row;
                const unsigned a = g.Coverage[static_cast<std::size_t>(row * g.Width + col)];
                if (a != 0 && s.Contains(px, py) && clip.Contains({px, py}))
                    s.Set(px, py, Reference(s.Get(px, py), colour, a));
            }
        pen += font.CharWidth(c);
    }
}

// Text cut by the clip on each side, by one-pixel strips and by several rectangles paints
// exactly the straightforward result; over a flat background and over a striped one (pixels
// off the blend table).
TEST(GlyphBlend, ClippedTextMatchesTheStraightforwardBlend)
{
    TFontRequest request;
    request.Height = -13;
    request.FaceName = "MS Sans Serif";
    const auto font = TFontEngine::Instance().Font(request);
    ASSERT_TRUE(font);
    constexpr int surfaceW = 64, surfaceH = 24;
    const std::vector<win::TRectSet> clips = [] {
        std::vector<win::TRectSet> c;
        for (const win::TRect& r :
             {win::TRect{5, 0, surfaceW, surfaceH}, win::TRect{0, 0, 9, surfaceH}, win::TRect{0, 8, surfaceW, surfaceH},
              win::TRect{0, 0, surfaceW, 10}, win::TRect{7, 0, 8, surfaceH}, win::TRect{0, 9, surfaceW, 10},
              win::TRect{6, 5, 13, 11}, win::TRect{-50, -50, 200, 200}})
            c.emplace_back(r);
        win::TRectSet two(win::TRect{0, 0, 10, surfaceH});
        two.Union(win::TRect{14, 3, 30, 12});
        c.push_back(two);
        return c;
    }();
    auto background = [](bool striped) {
        TSurface s(surfaceW, surfaceH, 0xFFFFFF);
        if (striped)
            for (int y = 0; y < surfaceH; ++y)
                for (int x = 0; x < surfaceW; ++x)
                    if ((x + y) % 3 == 0) s.Set(x, y, 0x3060C0);
        return s;
    };
    for (const bool striped : {false, true})
        for (const win::TRectSet& clip : clips) {
            const TSurface plain = background(striped);
            TSurface drawn = plain;
            TSurface expected = plain;
            font->DrawText(drawn, 3, 4, "Wag|j", 0x000000, clip);
            ReferenceText(expected, *font, 3, 4, "Wag|j", 0x000000, clip);
            int inked = 0;
            for (int y = 0; y < surfaceH; ++y)
                for (int x = 0; x < surfaceW; ++x) {
                    ASSERT_EQ(drawn.Get(x, y), expected.Get(x, y))
                        << "at " << x << "," << y << " clip bounds " << clip.Bounds().Left << "," << clip.Bounds().Top
                        << "," << clip.Bounds().Right << "," << clip.Bounds().Bottom << (striped ? " striped" : "");
                    inked += drawn.Get(x, y) != plain.Get(x, y);
                }
            EXPECT_GT(inked, 0) << "every clip shows some of the text";
        }
}

}  // namespace
}  // namespace vantrel::gdi
