/*
 * Exercises measuring and drawing text with fonts taken from the shared TFontEngine. A test asks
 * for a font through FontOf, draws on a small in-memory surface and compares the pixels, often
 * through InkOf, with what the font itself measures. The engine and its glyph cache are a single
 * instance, so state carries over from test to test. For that reason insertion counts are compared
 * with a value read earlier in the same test, and the test that changes the font directory puts it
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <vantrel/platform/gdi/font_engine.h>

namespace vantrel::gdi {
namespace {

// A negative height gives the em size in pixels, a positive one the height of the whole cell.
// Underline and StrikeOut keep the request's defaults, so a test that needs them fills in its own
// TFontRequest.
std::shared_ptr<const TFont> FontOf(int height, int weight = 400, std::string face = "MS Sans Serif",
                                    bool italic = false)
{
    TFontRequest r;
    r.Height = height;
    r.Weight = weight;
    r.Italic = italic;
    r.FaceName = std::move(face);
    return TFontEngine::Instance().Font(r);
}

// Rightmost and bottom-most inked columns/rows of a surface, -1 when blank.
struct TInk {
    // All four values are inclusive: Right and Bottom name the last inked column and row
    // themselves, so they are compared with "less than" against an exclusive edge.
    int Left = -1, Top = -1, Right = -1, Bottom = -1;
};
TInk InkOf(const TSurface& s, TPixel background)
{
    TInk ink;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Get(x, y) != background) {
                if (ink.Left < 0 || x < ink.Left) ink.Left = x;
                // Rows are scanned downwards, so the first inked row is the top and the latest one
                // the bottom. Columns start over on each row and need a real comparison.
                if (ink.Top < 0) ink.Top = y;
                ink.Right = std::max(ink.Right, x);
                ink.Bottom = y;
            }
    return ink;
}

TEST(TextEngine, DefaultControlFontMetrics)
{
    const auto font = FontOf(-11);
    ASSERT_NE(font, nullptr);
    const TEXTMETRICA& m = font->Metrics();
    EXPECT_EQ(font->PixelSize(), 11);
    EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
    // Internal leading is what the cell has beyond the em: a 13-pixel cell around an 11-pixel em
    // leaves 2.
    EXPECT_EQ(m.tmInternalLeading, m.tmHeight - 11);
    EXPECT_GE(m.tmHeight, 12);
    EXPECT_LE(m.tmHeight, 15);
    EXPECT_GT(m.tmDescent, 0);
    EXPECT_GE(m.tmExternalLeading, 0);
    EXPECT_GT(m.tmAveCharWidth, 0);
    EXPECT_GE(m.tmMaxCharWidth, font->CharWidth('W'));
    EXPECT_EQ(m.tmWeight, 400);
    EXPECT_EQ(font->FaceName(), "DejaVu Sans");
    EXPECT_NE(m.tmPitchAndFamily & TMPF_TRUETYPE, 0);
    EXPECT_NE(m.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // set means variable pitch

    const int w = font->CharWidth('W');
    EXPECT_GT(w, font->CharWidth('i'));
    // Holds because widths are plain sums of advances, with no kerning between W and i.
    EXPECT_EQ(font->TextWidth("WiW"), 2 * w + font->CharWidth('i'));
    EXPECT_EQ(FontOf(-11)->CharWidth('W'), w);  // cached and stable
    // The same request must return the same object, not an equal copy; `font` is still held here,
    // so the addresses can be compared.
    EXPECT_EQ(FontOf(-11).get(), font.get());
}

TEST(TextEngine, HeightConventions)
{
    // Zero asks for the default 13-pixel cell, a positive height for a cell that tall.
    const auto def = FontOf(0);
    const auto cell = FontOf(13);
    const auto em = FontOf(-11);
    EXPECT_EQ(def->Metrics().tmHeight, 13);
    EXPECT_EQ(cell->Metrics().tmHeight, 13);
    // A 13-pixel cell and an 11-pixel em are two ways to ask for the same size.
    EXPECT_EQ(cell->PixelSize(), em->PixelSize());
    const auto big = FontOf(-24);
    EXPECT_GT(big->Metrics().tmHeight, em->Metrics().tmHeight);
    EXPECT_GT(big->CharWidth('W'), em->CharWidth('W'));
    // The em is a whole number of pixels, so the cell may miss the requested height by one: 29 to
    // 31 pass.
    EXPECT_NEAR(FontOf(30)->Metrics().tmHeight, 30, 1);
}

TEST(TextEngine, StylesAndFamilies)
{
    const auto regular = FontOf(-11);
    const auto bold = FontOf(-11, 700);
    EXPECT_EQ(bold->Metrics().tmWeight, 700);
    EXPECT_GT(bold->TextWidth("Hello World"), regular->TextWidth("Hello World"));
    // tmWeight reports the weight of the face that was realised, not the number asked for: 599
    // still gives the regular face and reads 400.
    EXPECT_EQ(FontOf(-11, 599)->Metrics().tmWeight, 400);

    const auto mono = FontOf(-11, 400, "Courier New");
    EXPECT_EQ(mono->FaceName(), "DejaVu Sans Mono");
    EXPECT_EQ(mono->CharWidth('i'), mono->CharWidth('W'));
    EXPECT_EQ(mono->Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
    EXPECT_EQ(FontOf(-11, 400, "Times New Roman")->FaceName(), "DejaVu Serif");
    EXPECT_EQ(FontOf(-11, 400, "No Such Face")->FaceName(), "DejaVu Sans");
    EXPECT_EQ(FontOf(-11, 400, "tahoma")->FaceName(), "DejaVu Sans");

    const struct {
        const char* Face;
        TFontFamily Family;
    } names[] = {{"MS Sans Serif", TFontFamily::ffSans}, {"Tahoma", TFontFamily::ffSans},
                 {"Arial", TFontFamily::ffSans},         {"Microsoft Sans Serif", TFontFamily::ffSans},
                 {"System", TFontFamily::ffSans},        {"Courier", TFontFamily::ffMono},
                 {"COURIER NEW", TFontFamily::ffMono},   {"Times New Roman", TFontFamily::ffSerif},
                 {"Wingdings", TFontFamily::ffSans}};
    for (const auto& n : names) EXPECT_EQ(FamilyForFaceName(n.Face), n.Family) << n.Face;
    // The slanted sans face is named Oblique and the serif one Italic, so the suffix depends on
    // the family as well as on the style.
    EXPECT_EQ(FontFileName(TFontFamily::ffSans, true, true), "DejaVuSans-BoldOblique.ttf");
    EXPECT_EQ(FontFileName(TFontFamily::ffSerif, false, true), "DejaVuSerif-Italic.ttf");
}

TEST(TextEngine, DrawnInkLiesInsideMeasuredCell)
{
    const auto font = FontOf(-11);
    const TPixel white = 0xFFFFFF;
    for (const char* text : {"W", "Hello, World", "gjpqy|", "ÀÉÖ", "mmmm"}) {
        TSurface s(100, 30, white);
        const int advance = font->DrawText(s, 10, 5, text, 0x000000, win::TRectSet(s.Bounds()));
        EXPECT_EQ(advance, font->TextWidth(text));
        const TInk ink = InkOf(s, white);
        // Stops on a blank surface, where Right and Bottom stay -1 and would pass the upper-bound
        // checks below.
        ASSERT_GE(ink.Right, 0) << text;
        EXPECT_GE(ink.Left, 10) << text;
        EXPECT_LT(ink.Right, 10 + advance) << text;
        // The top bound is one row looser than the others: ink may start at row 4 for a cell that
        // starts at row 5.
        EXPECT_GE(ink.Top, 5 - 1) << text;
        EXPECT_LT(ink.Bottom, 5 + font->Metrics().tmHeight) << text;
    }
}

TEST(TextEngine, BlendsInTextColourAndHonoursClip)
{
    const auto font = FontOf(-11);
    TSurface s(60, 20, 0x000000);
    font->DrawText(s, 2, 2, "HHHH", 0xFF0000, win::TRectSet(s.Bounds()));
    bool solid = false;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            const TPixel p = s.Get(x, y);
            // The mask keeps green and blue. Partly covered pixels may hold any shade of red, but
            // the other two channels must stay at zero.
            EXPECT_EQ(p & 0x00FFFF, 0u) << "only red blends over black";
            if (p == 0xFF0000) solid = true;
        }
    EXPECT_TRUE(solid) << "the stems of H are fully covered";

    // Two disjoint clip rectangles: nothing outside them changes.
    TSurface c(60, 20, 0xFFFFFF);
    // The clip leaves a gap at columns 8 to 13 and ends at column 20, while the text starts at 2
    // and runs on past both. Clipping to the bounds of the two rectangles together would ink the
    // gap and fail.
    win::TRectSet clip(win::TRect{0, 0, 8, 20});
    clip.Union(win::TRect{14, 0, 20, 20});
    font->DrawText(c, 2, 2, "WWWWWW", 0x000000, clip);
    bool inked = false;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            if (c.Get(x, y) == 0xFFFFFF) continue;
            inked = true;
            EXPECT_TRUE(clip.Contains({x, y})) << x << "," << y;
        }
    // Without this, drawing nothing at all would pass the loop above.
    EXPECT_TRUE(inked);

    // Drawing off the surface edges is safe and clipped.
    TSurface edge(10, 10, 0xFFFFFF);
    // This clip reaches far beyond the 10 by 10 surface, so the surface's own edges have to limit
    // the drawing. The next call runs off the right and bottom instead.
    font->DrawText(edge, -5, -6, "WWWW", 0x000000, win::TRectSet(win::TRect{-100, -100, 100, 100}));
    font->DrawText(edge, 7, 6, "WWWW", 0x000000, win::TRectSet(edge.Bounds()));
}

TEST(TextEngine, UnderlineAndStrikeOutLines)
{
    TFontRequest r;
    r.Height = -11;
    r.Underline = true;
    r.StrikeOut = true;
    const auto font = TFontEngine::Instance().Font(r);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Metrics().tmUnderlined, 1);
    // Rows count from the top of the cell, and tmAscent is the first row below the baseline. The
    // underline lies there or lower but inside the cell, the strike-out above the baseline.
    EXPECT_GE(font->UnderlineRow(), font->Metrics().tmAscent);
    EXPECT_LT(font->UnderlineRow(), font->Metrics().tmHeight);
    EXPECT_LT(font->StrikeOutRow(), font->Metrics().tmAscent);
    TSurface s(60, 20, 0xFFFFFF);
    const int w = font->DrawText(s, 3, 1, "a b", 0x000000, win::TRectSet(s.Bounds()));
    // The text is drawn at y 1, hence 1 + row. Comparing the two conditions for equality checks
    // both directions: black in every column from 3 up to 3 + w, the space between the letters
    // included, and not black outside.
    for (int row : {font->UnderlineRow(), font->StrikeOutRow()})
        for (int x = 0; x < s.Width(); ++x)
            EXPECT_EQ(s.Get(x, 1 + row) == 0, x >= 3 && x < 3 + w) << "row " << row << " x " << x;
}

// However a size beyond the engine's range is asked for, the font is realised at the largest
// size, without rendering a glyph to make it.
TEST(TextEngine, ExtremeHeightsRealiseAtTheBoundedSizes)
{
    const TGlyphCache& cache = TFontEngine::Instance().GlyphCache();
    const std::size_t rendered = cache.Insertions();
    const auto largest = FontOf(-kMaxFontPixelSize);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(largest->PixelSize(), kMaxFontPixelSize);
    struct TCase {
        int Height;
        int PixelSize;
    };
    // The point sizes assume 96 pixels to the inch: 5000 * 96 / 72 is about 6667. The last two
    // cases check the lower end, where neither convention may go below one pixel.
    const TCase cases[] = {{-6667, kMaxFontPixelSize},   // 5000 pt
                           {-26667, kMaxFontPixelSize},  // 20000 pt
                           {-kMaxFontPixelSize - 1, kMaxFontPixelSize},
                           {INT_MIN, kMaxFontPixelSize},  // its negation overflows an int
                           {INT_MAX, kMaxFontPixelSize},  // a cell height
                           {100000, kMaxFontPixelSize},
                           {-1, 1},
                           {1, 1}};
    for (const TCase& c : cases) {
        const auto font = FontOf(c.Height);
        ASSERT_NE(font, nullptr) << c.Height;
        EXPECT_EQ(font->PixelSize(), c.PixelSize) << c.Height;
        // Only the sizes held at the maximum can be compared with `largest`; the one-pixel cases
        // end here.
        if (c.PixelSize != kMaxFontPixelSize) continue;
        EXPECT_EQ(font->Metrics().tmHeight, largest->Metrics().tmHeight) << c.Height;
        EXPECT_EQ(font->Metrics().tmMaxCharWidth, largest->Metrics().tmMaxCharWidth) << c.Height;
        EXPECT_EQ(font->TextWidth("Wide"), largest->TextWidth("Wide")) << c.Height;
    }
    EXPECT_GE(largest->Metrics().tmMaxCharWidth, largest->CharWidth('W'));
    EXPECT_EQ(cache.Insertions(), rendered) << "making and measuring fonts renders no glyph";
}

// Large glyphs and many distinct ones: the rendered bitmaps never exceed the cache's budget, and
// an evicted glyph draws the same when it is rendered again.
TEST(TextEngine, GlyphMemoryStaysWithinBudget)
{
    const TGlyphCache& cache = TFontEngine::Instance().GlyphCache();
    const auto huge = FontOf(-kMaxFontPixelSize);
    ASSERT_NE(huge, nullptr);
    // The middle of each glyph lands on a small surface, so every glyph is rendered whole.
    auto drawHuge = [&](char c) {
        TSurface s(64, 64, 0xFFFFFF);
        // The cell starts 400 pixels left of the surface and 1000 above it, so the surface shows
        // columns 400 to 463 and rows 1000 to 1063 of the cell.
        huge->DrawText(s, -400, -1000, std::string(1, c), 0x000000, win::TRectSet(s.Bounds()));
        return s;
    };
    const TSurface first = drawHuge('W');
    EXPECT_NE(InkOf(first, 0xFFFFFF).Right, -1) << "the glyph reaches the surface";
    for (char c = 'a'; c <= 'z'; ++c) {
        drawHuge(c);
        EXPECT_LE(cache.Bytes(), cache.Budget()) << c;
    }
    const std::size_t rendered = cache.Insertions();
    const TSurface again = drawHuge('W');
    // The exact count needs the 26 letters drawn since to push W out. With a larger budget or a
    // smaller kMaxFontPixelSize, W could still be cached and nothing would be added.
    EXPECT_EQ(cache.Insertions(), rendered + 1) << "W was evicted and is rendered again";
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(again.Get(x, y), first.Get(x, y)) << x << "," << y;

    std::string all;
    // The counter is an int because a signed char could not reach 0x100.
    for (int c = 0x20; c < 0x100; ++c) all.push_back(static_cast<char>(c));
    for (int size = 40; size <= 400; size += 40) {
        const auto font = FontOf(-size);
        ASSERT_NE(font, nullptr);
        TSurface s(64, 64, 0xFFFFFF);
        for (char c : all) font->DrawText(s, 0, 0, std::string(1, c), 0x000000, win::TRectSet(s.Bounds()));
        EXPECT_LE(cache.Bytes(), cache.Budget()) << size;
    }
}

// Text far outside the clip costs no rendering, and glyphs past the right edge are not visited:
// a long text draws exactly as its visible start does.
TEST(TextEngine, InvisibleGlyphsAreNotRendered)
{
    // No other test in this file asks for this slanted 13-pixel font. Glyphs already cached would
    // leave the insertion count unchanged even if they were drawn.
    const auto font = FontOf(-13, 400, "MS Sans Serif", true);
    ASSERT_NE(font, nullptr);
    const TGlyphCache& cache = TFontEngine::Instance().GlyphCache();
    TSurface s(40, 20, 0xFFFFFF);
    const std::size_t rendered = cache.Insertions();
    font->DrawText(s, -5000, 2, "far to the left", 0x000000, win::TRectSet(s.Bounds()));
    font->DrawText(s, 100, 2, "to the right", 0x000000, win::TRectSet(s.Bounds()));
    font->DrawText(s, 2, 40, "below", 0x000000, win::TRectSet(s.Bounds()));
    EXPECT_EQ(cache.Insertions(), rendered);
    EXPECT_EQ(InkOf(s, 0xFFFFFF).Right, -1);

    std::string longText(100000, 'm');
    TSurface shortDrawn(40, 20, 0xFFFFFF);
    TSurface longDrawn(40, 20, 0xFFFFFF);
    // Ten letters are enough to fill the view: 37 columns remain from x 3, so an advance of 4
    // already covers them.
    font->DrawText(shortDrawn, 3, 2, longText.substr(0, 10), 0x000000, win::TRectSet(shortDrawn.Bounds()));
    // The returned advance still counts all 100000 letters, although drawing stops at the right
    // edge.
    EXPECT_EQ(font->DrawText(longDrawn, 3, 2, longText, 0x000000, win::TRectSet(longDrawn.Bounds())),
              font->TextWidth(longText));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(longDrawn.Get(x, y), shortDrawn.Get(x, y)) << x << "," << y;
}

// Fonts nobody holds any more are let go once enough others have been realised.
TEST(TextEngine, RealisedFontsAreBounded)
{
    // The returned shared_ptr dies at the end of this statement, so from here on only the engine
    // can keep the font alive.
    std::weak_ptr<const TFont> first = FontOf(-21, 400, "Times New Roman");
    ASSERT_FALSE(first.expired()) << "the engine keeps a font it made";
    // Each pass asks for a different height, so each one realises another font, and the result is
    // dropped at once.
    for (std::size_t i = 0; i < kMaxCachedFonts; ++i) FontOf(-30 - static_cast<int>(i));
    EXPECT_TRUE(first.expired());
}

TEST(TextEngine, MissingDirectoryRaisesAndRecovers)
{
    const std::string saved = TFontEngine::Instance().FontDirectory();
    SetFontDirectory("/nonexistent-font-dir");
    // Earlier tests may have realised this same font, so the throw also shows that a change of
    // directory stops fonts from the old one being handed out. EXPECT rather than ASSERT lets the
    // test go on to restore the directory when this fails; otherwise later tests would find no
    // fonts.
    EXPECT_THROW(FontOf(-11), EFontError);
    SetFontDirectory(saved);
    const auto font = FontOf(-11);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->CharWidth('W'), 0);
}

}  // namespace
}  // namespace vantrel::gdi
