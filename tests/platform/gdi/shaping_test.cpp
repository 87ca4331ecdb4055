// Shaped text in the font engine: scripts, fallback faces, reading order, marks, bytes that are
// not UTF-8, and the cache of shaped strings.

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <vantrel/platform/gdi/font_engine.h>
#include <vantrel/platform/gdi/font_fallback.h>
#include <vantrel/platform/gdi/shape_cache.h>
#include <vantrel/platform/text/graphemes.h>

namespace vantrel::gdi {
namespace {

constexpr TPixel kWhite = 0xFFFFFF;
constexpr TPixel kBlack = 0x000000;
constexpr int kPenX = 10;
constexpr int kTop = 5;

const char* const kHebrew = "עברית";
const char* const kArabic = "العربية";

std::shared_ptr<const TFont> SansFont(int pixels = 16)
{
    TFontRequest r;
    r.Height = -pixels;
    r.FaceName = "MS Sans Serif";
    return TFontEngine::Instance().Font(r);
}

// A white strip with the text drawn in black at (kPenX, kTop).
struct TDrawn {
    TSurface Surface{360, 40, kWhite};
    int Advance = 0;
};
TDrawn Draw(const TFont& font, std::string_view text, bool rightToLeft = false)
{
    TDrawn d;
    d.Advance = font.DrawText(d.Surface, kPenX, kTop, text, kBlack, win::TRectSet(d.Surface.Bounds()), rightToLeft);
    return d;
}

// The inked pixels' bounds (right and bottom exclusive); empty when nothing is inked.
win::TRect InkOf(const TSurface& s)
{
    win::TRect r{s.Width(), s.Height(), 0, 0};
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Get(x, y) != kWhite)
                r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
    return win::IsRectEmpty(r) ? win::TRect{} : r;
}

bool SamePixels(const TSurface& a, const TSurface& b)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Get(x, y) != b.Get(x, y)) return false;
    return true;
}

// The glyph drawing the characters that start at byte `cluster`.
const TShapedGlyph& GlyphAt(const TShapedRun& run, std::uint32_t cluster)
{
    const auto it =
        std::find_if(run.Glyphs.begin(), run.Glyphs.end(), [&](const TShapedGlyph& g) { return g.Cluster == cluster; });
    EXPECT_NE(it, run.Glyphs.end()) << "no glyph for byte " << cluster;
    return it == run.Glyphs.end() ? run.Glyphs.front() : *it;
}

TEST(Shaping, EveryScriptMeasuresAsItDrawsAndInks)
{
    const auto font = SansFont();
    const std::vector<std::string> texts = {"Größe",
                                            "Ελληνικά",
                                            "Русский",
                                            "日本語",
                                            kHebrew,
                                            kArabic,
                                            "e\u0301",
                                            "😀",
                                            "J\xC3",
                                            "\xFF",
                                            std::string("abc ") + kHebrew + " 123"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const TDrawn d = Draw(*font, text);
        EXPECT_EQ(d.Advance, font->TextWidth(text));
        const win::TRect ink = InkOf(d.Surface);
        ASSERT_FALSE(win::IsRectEmpty(ink));
        EXPECT_GE(ink.Left, kPenX - 1);
        EXPECT_LE(ink.Right, kPenX + d.Advance + 1);

        // The units cover the text from its first byte, start on grapheme boundaries and add up
        // to its width.
        std::vector<int> units;
        font->UnitWidths(text, units);
        ASSERT_EQ(units.size(), text.size());
        EXPECT_GE(units[0], 0);
        long sum = 0;
        for (std::size_t i = 0; i < units.size(); ++i)
            if (units[i] >= 0) {
                EXPECT_TRUE(text::IsGraphemeBoundary(text, i)) << "unit at byte " << i;
                sum += units[i];
            }
        EXPECT_EQ(sum, font->TextWidth(text));
    }
}

TEST(Shaping, LatinGreekAndCyrillicAddUpLetterByLetter)
{
    // Without kerning and ligatures a string of these scripts is as wide as its letters, as
    // ASCII always was; "AV", "To" and "fi" are pairs the face kerns or ligates.
    const auto font = SansFont();
    for (const std::string text : {"AV", "To", "fi", "ffl", "Größe", "Ελληνικά", "Русский", "ÀVÀ"}) {
        SCOPED_TRACE(text);
        int sum = 0;
        for (std::size_t i = 0; i < text.size(); i = text::NextGraphemeBoundary(text, i))
            sum += font->TextWidth(text.substr(i, text::NextGraphemeBoundary(text, i) - i));
        const auto run = font->Shape(text);
        EXPECT_EQ(run->Width, sum);
        EXPECT_EQ(run->Glyphs.size(), text::GraphemeCount(text)) << "one glyph per letter, no ligature";
    }
}

TEST(Shaping, AsciiShapedDrawsAsTheUnshapedPath)
{
    // A right-to-left paragraph of left-to-right words keeps their order, and goes through
    // shaping: it must draw exactly what the direct ASCII path draws.
    const auto font = SansFont(13);
    for (const char* text : {"Hello World", "Tree View 42", "AVAVA Wolf"}) {
        SCOPED_TRACE(text);
        const TDrawn direct = Draw(*font, text);
        const TDrawn shaped = Draw(*font, text, true);
        EXPECT_EQ(shaped.Advance, direct.Advance);
        EXPECT_TRUE(SamePixels(direct.Surface, shaped.Surface));
    }
}

TEST(Shaping, FallbackFacesDrawWhatTheFontLacks)
{
    const auto font = SansFont();
    struct TCase {
        char32_t Char;
        const char* Family;
    };
    // The font's own face stays the first choice for whatever it has, emoji included.
    for (const TCase& c : {TCase{U'A', "DejaVu Sans"}, TCase{U'Ж', "DejaVu Sans"}, TCase{U'א', "DejaVu Sans"},
                           TCase{U'😀', "DejaVu Sans"}, TCase{U'日', "WenQuanYi Micro Hei"}, TCase{U'🚀', "Symbola"}})
        EXPECT_EQ(font->FaceNameFor(c.Char), c.Family) << static_cast<unsigned>(c.Char);
}

TEST(Shaping, CjkDrawsTheFallbackFacesGlyphNotTheMissingBox)
{
    const auto font = SansFont();
    const TDrawn cjk = Draw(*font, "日");
    // A character no installed face has shows the .notdef box instead.
    const TDrawn missing = Draw(*font, "\U0010FFFD");
    EXPECT_FALSE(SamePixels(cjk.Surface, missing.Surface));

    // The inked pixels are exactly those of the face's own glyph, rendered by FreeType at the
    // same size on the same baseline.
    TFontFallback fallback;
    const TFallbackFace* face = fallback.FaceFor(U'日', "DejaVu Sans", false, false);
    ASSERT_NE(face, nullptr);
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face ft = nullptr;
    ASSERT_EQ(FT_New_Face(library, face->Path.c_str(), face->Index, &ft), 0);
    FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(font->PixelSize()));
    ASSERT_EQ(FT_Load_Char(ft, U'日', FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL | FT_LOAD_RENDER), 0);
    const FT_Bitmap& bm = ft->glyph->bitmap;
    const int left = kPenX + ft->glyph->bitmap_left;
    const int top = kTop + font->Metrics().tmAscent - ft->glyph->bitmap_top;
    int mismatches = 0;
    int inked = 0;
    for (int y = 0; y < cjk.Surface.Height(); ++y)
        for (int x = 0; x < cjk.Surface.Width(); ++x) {
            const int col = x - left;
            const int row = y - top;
            const bool inside =
                col >= 0 && row >= 0 && col < static_cast<int>(bm.width) && row < static_cast<int>(bm.rows);
            const bool covered = inside && bm.buffer[row * bm.pitch + col] > 0;
            inked += covered ? 1 : 0;
            if (covered != (cjk.Surface.Get(x, y) != kWhite)) ++mismatches;
        }
    FT_Done_Face(ft);
    FT_Done_FreeType(library);
    EXPECT_GT(inked, 0);
    EXPECT_EQ(mismatches, 0);
}

TEST(Shaping, RightToLeftWordsReadFromTheRight)
{
    // The first letter of a Hebrew or Arabic word is its rightmost glyph in either paragraph
    // direction; left-to-right text around it keeps its order.
    const auto font = SansFont();
    for (bool rightToLeft : {false, true})
        for (const char* word : {kHebrew, kArabic}) {
            SCOPED_TRACE(std::string(word) + (rightToLeft ? " rtl" : " ltr"));
            const auto run = font->Shape(word, rightToLeft);
            const int first = GlyphAt(*run, 0).X;
            for (const TShapedGlyph& g : run->Glyphs)
                if (g.Cluster != 0) {
                    EXPECT_LT(g.X, first) << "glyph of byte " << g.Cluster;
                }
        }
    const std::string mixed = std::string("abc ") + kHebrew;
    const auto run = font->Shape(mixed);
    EXPECT_LT(GlyphAt(*run, 0).X, GlyphAt(*run, 1).X);
    EXPECT_LT(GlyphAt(*run, 2).X, GlyphAt(*run, 4).X);
    EXPECT_GT(GlyphAt(*run, 4).X, GlyphAt(*run, 4 + 2 * 4).X) << "the Hebrew reads right to left";

    // In a right-to-left paragraph the closing mark of a left-to-right sentence goes to its left.
    const auto sentence = font->Shape("abc!", true);
    EXPECT_LT(GlyphAt(*sentence, 3).X, GlyphAt(*sentence, 0).X);
}

TEST(Shaping, HebrewFirstLetterIsDrawnRightmost)
{
    const auto font = SansFont();
    const TDrawn word = Draw(*font, kHebrew);
    const std::string firstLetter = "ע";
    // The letter on its own, placed where the word ends: each of its inked pixels is inked in
    // the word too.
    TSurface alone(word.Surface.Width(), word.Surface.Height(), kWhite);
    font->DrawText(alone, kPenX + word.Advance - font->TextWidth(firstLetter), kTop, firstLetter, kBlack,
                   win::TRectSet(alone.Bounds()));
    int inked = 0;
    for (int y = 0; y < alone.Height(); ++y)
        for (int x = 0; x < alone.Width(); ++x)
            if (alone.Get(x, y) != kWhite) {
                ++inked;
                EXPECT_EQ(word.Surface.Get(x, y), alone.Get(x, y)) << x << "," << y;
            }
    EXPECT_GT(inked, 0);
}

TEST(Shaping, ArabicLettersJoin)
{
    const auto font = SansFont();
    const std::string beh = "ب";
    const auto alone = font->Shape(beh);
    const auto pair = font->Shape(beh + beh);
    ASSERT_EQ(alone->Glyphs.size(), 1u);
    ASSERT_EQ(pair->Glyphs.size(), 2u);
    // The initial and final forms differ from each other and from the isolated letter.
    EXPECT_NE(pair->Glyphs[0].Glyph, pair->Glyphs[1].Glyph);
    EXPECT_NE(pair->Glyphs[0].Glyph, alone->Glyphs[0].Glyph);
    EXPECT_NE(pair->Glyphs[1].Glyph, alone->Glyphs[0].Glyph);
}

TEST(Shaping, CombiningAccentSitsOnItsBase)
{
    const auto font = SansFont(20);
    const TDrawn base = Draw(*font, "e");
    const TDrawn accented = Draw(*font, "e\u0301");
    EXPECT_EQ(accented.Advance, base.Advance) << "the mark takes no room of its own";
    const win::TRect e = InkOf(base.Surface);
    const win::TRect both = InkOf(accented.Surface);
    EXPECT_LT(both.Top, e.Top) << "the accent is drawn above the letter";
    EXPECT_GE(both.Left, kPenX - 1);
    EXPECT_LE(both.Right, kPenX + base.Advance + 1) << "the accent stays within the letter's cell";
    std::vector<int> units;
    font->UnitWidths("e\u0301", units);
    EXPECT_EQ(units, (std::vector<int>{base.Advance, -1, -1}));
}

TEST(Shaping, BytesThatAreNotUtf8DrawTheReplacementCharacter)
{
    const auto font = SansFont();
    struct TCase {
        std::string Bytes;
        std::string Shown;
    };
    for (const TCase& c : {TCase{"J\xC3", "J\uFFFD"}, TCase{"\xFF", "\uFFFD"}, TCase{"a\x80z", "a\uFFFDz"},
                           TCase{"\xE6\x97", "\uFFFD\uFFFD"}}) {
        SCOPED_TRACE(c.Shown);
        const TDrawn bytes = Draw(*font, c.Bytes);
        const TDrawn shown = Draw(*font, c.Shown);
        EXPECT_EQ(bytes.Advance, shown.Advance);
        EXPECT_TRUE(SamePixels(bytes.Surface, shown.Surface));
    }
    EXPECT_EQ(font->CharWidth(0xC3), font->TextWidth("\uFFFD"));
}

TEST(ShapeCache, KeepsTheMostRecentlyUsedWithinItsCapacity)
{
    TShapeCache cache(2, std::size_t{1} << 20);
    auto run = [](int width) {
        auto r = std::make_shared<TShapedRun>();
        r->Width = width;
        return r;
    };
    cache.Insert("one", false, run(1));
    cache.Insert("two", false, run(2));
    ASSERT_NE(cache.Find("one", false), nullptr);  // "two" is now the least recent
    cache.Insert("three", false, run(3));
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find("two", false), nullptr);
    ASSERT_NE(cache.Find("one", false), nullptr);
    EXPECT_EQ(cache.Find("one", false)->Width, 1);
    EXPECT_EQ(cache.Find("three", false)->Width, 3);
    // The paragraph direction is part of the key.
    EXPECT_EQ(cache.Find("one", true), nullptr);
    cache.Insert("one", true, run(4));
    EXPECT_EQ(cache.Find("one", true)->Width, 4);
    EXPECT_EQ(cache.Find("one", false), nullptr) << "the older entry went to make room";
}

TEST(ShapeCache, StaysWithinItsBytes)
{
    // Runs of a long text take more than two fit in the budget: the least recent goes, and a run
    // larger than the whole budget is not kept at all.
    const auto run = [](std::size_t bytes) {
        auto r = std::make_shared<TShapedRun>();
        r->UnitWidths.assign(bytes, 0);
        r->Width = static_cast<int>(bytes);
        return r;
    };
    const std::size_t budget = 3 * TShapeCache::CostOf("a", *run(1000)) - 1;
    TShapeCache cache(100, budget);
    for (const char* key : {"a", "b", "c"}) cache.Insert(key, false, run(1000));
    EXPECT_LE(cache.Bytes(), budget);
    EXPECT_EQ(cache.Find("a", false), nullptr);
    EXPECT_NE(cache.Find("b", false), nullptr);
    EXPECT_NE(cache.Find("c", false), nullptr);
    cache.Insert("huge", false, run(budget));
    EXPECT_EQ(cache.Find("huge", false), nullptr);
    EXPECT_NE(cache.Find("c", false), nullptr) << "a run that cannot be kept evicts nothing";
    // Replacing a kept run counts its bytes once.
    const std::size_t before = cache.Bytes();
    cache.Insert("c", false, run(1000));
    EXPECT_EQ(cache.Bytes(), before);
}

}  // namespace
}  // namespace vantrel::gdi
