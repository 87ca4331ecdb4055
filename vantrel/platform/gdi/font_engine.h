#pragma once
// Outline fonts through FreeType: realising a logical font at a pixel size, its metrics, integer
// advances and anti-aliased glyphs blended onto a surface.
//
// Text bytes are UTF-8. A byte that is not part of a valid UTF-8 sequence is a character of its
// own and draws U+FFFD. Strings are shaped (text_shaper.h): put in reading order by the bidi
// algorithm, with marks on their bases and Arabic joined; a character the font's face lacks is
// drawn from another face of the system that has it, found through fontconfig (font_fallback.h)
// and realised at the same pixel size, and only when no face has it does the face's .notdef glyph
// show. Advances are hinted and rounded to whole pixels, and Latin, Greek and Cyrillic are shaped
// without kerning or ligatures, so the width of such a string is the sum of its characters'
// widths; measuring and drawing agree to the pixel in every script, since both use the same
// shaped run. Glyphs are hinted by the face's own hinter (no forced auto-hinting) and rendered
// with 8-bit coverage, which is blended over the existing pixels in the text colour.
//
// Measuring works on units: grapheme clusters, joined further where shaping made one glyph of
// several. A unit is never cut in two. The callers' lengths and positions stay byte counts (the
// A functions take byte lengths), but every position they get back (how much fits, where an
// ellipsis cuts, where a line breaks) is a unit boundary; a byte inside a unit measures as the
// unit's end. ASCII strings in a left-to-right paragraph take a path without shaping, whose
// result is the same: each byte one glyph at its hinted advance.
//
// Shaped strings are kept per font (kShapeCacheSize of them within kShapeCacheBudget bytes, the
// least recently used going first), so painting the same texts again does not shape them again.
//
// Sizes are bounded: a font is realised at no more than kMaxFontPixelSize pixels per em (and at
// least 1); a request for more, however it is written, gets a font of exactly that size, whose
// metrics describe what is drawn. Creating a font measures advances only; a glyph bitmap is
// rendered the first time the glyph is drawn where its ink can reach the clip, and is kept in one
// engine-wide cache of at most kGlyphCacheBudget bytes.
//
// The face files come from one directory: the one the program gives SetFontDirectory, else the
// one the environment variable VANTREL_FONT_DIR names, else the built-in default. A face file
// that cannot be loaded is an EFontError naming its path and the reason, raised by every request
// that needs it, so text never goes missing without a word.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <vantrel/platform/gdi/glyph_blend.h>
#include <vantrel/platform/gdi/glyph_cache.h>
#include <vantrel/platform/gdi/shape_cache.h>
#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/gdi/text_shaper.h>
#include <vantrel/platform/win/rect_set.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::gdi {

// The largest em size a font is realised at, in pixels: one glyph bitmap stays within a few
// megabytes, far above any size a control uses.
constexpr int kMaxFontPixelSize = 2048;
// What the rendered glyphs of all fonts together may occupy.
constexpr std::size_t kGlyphCacheBudget = std::size_t{16} << 20;
// How many realised fonts the engine keeps for reuse; fonts handed out stay usable regardless.
constexpr std::size_t kMaxCachedFonts = 64;
// How many shaped strings each font keeps, and what they may take together.
constexpr std::size_t kShapeCacheSize = 1024;
constexpr std::size_t kShapeCacheBudget = std::size_t{2} << 20;

// The environment variable that names the font directory when the program sets none.
constexpr const char* kFontDirectoryVariable = "VANTREL_FONT_DIR";

// Where the font directory in use came from.
enum class TFontDirectorySource { fdsBuiltIn, fdsEnvironment, fdsProgram };

// A face file that cannot be loaded: where it was looked for, and why it failed.
class EFontError : public std::runtime_error {
public:
    EFontError(const std::string& path, const std::string& reason, TFontDirectorySource source);
    const std::string& Path() const { return FPath; }
    const std::string& Reason() const { return FReason; }

private:
    std::string FPath;
    std::string FReason;
};

// Physical font metrics (GetTextMetricsA), in pixels.
struct TEXTMETRICA {
    win::LONG tmHeight = 0;
    win::LONG tmAscent = 0;
    win::LONG tmDescent = 0;
    win::LONG tmInternalLeading = 0;
    win::LONG tmExternalLeading = 0;
    win::LONG tmAveCharWidth = 0;
    win::LONG tmMaxCharWidth = 0;
    win::LONG tmWeight = 0;
    win::LONG tmOverhang = 0;
    win::LONG tmDigitizedAspectX = 0;
    win::LONG tmDigitizedAspectY = 0;
    win::BYTE tmFirstChar = 0;
    win::BYTE tmLastChar = 0;
    win::BYTE tmDefaultChar = 0;
    win::BYTE tmBreakChar = 0;
    win::BYTE tmItalic = 0;
    win::BYTE tmUnderlined = 0;
    win::BYTE tmStruckOut = 0;
    win::BYTE tmPitchAndFamily = 0;
    win::BYTE tmCharSet = 0;
};

// tmPitchAndFamily bits; TMPF_FIXED_PITCH set means the font is variable-pitch.
constexpr win::BYTE TMPF_FIXED_PITCH = 0x01;
constexpr win::BYTE TMPF_VECTOR = 0x02;
constexpr win::BYTE TMPF_TRUETYPE = 0x04;
constexpr win::BYTE TMPF_DEVICE = 0x08;

// The logical description a font is realised from (the LOGFONTA fields that matter here).
struct TFontRequest {
    int Height = 0;  // < 0: em size in pixels; > 0: cell height; 0: the default 13-pixel cell
    int Weight = 0;  // >= 600 selects the bold face
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int PitchAndFamily = 0;  // picks the family when the face name is empty
    std::string FaceName;

    friend bool operator==(const TFontRequest&, const TFontRequest&) = default;
};

// The face families the system's face names map onto.
enum class TFontFamily { ffSans, ffMono, ffSerif };

TFontFamily FamilyForFaceName(std::string_view faceName, int pitchAndFamily = 0);
// File name (inside the font directory) of a family in a style.
std::string FontFileName(TFontFamily family, bool bold, bool italic);

class TFontFile;
class TFontFallback;

// A face realised at one pixel size and style, with the fallback faces it has needed at the same
// size. The advances of the ASCII characters are measured when the font is made; other glyphs
// are measured as they are shaped. Glyph bitmaps are rendered on first use and kept in the
// shared cache.
class TFont {
public:
    // The font's rendered glyphs are kept in `cache`.
    TFont(std::shared_ptr<TFontFile> file, const TFontRequest& request, std::shared_ptr<TGlyphCache> cache);
    ~TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    const TEXTMETRICA& Metrics() const { return FMetrics; }
    int PixelSize() const { return FPixelSize; }
    const std::string& FaceName() const { return FFaceName; }
    bool Underline() const { return FUnderline; }
    bool StrikeOut() const { return FStrikeOut; }

    // The advance of a one-byte string: an ASCII character, or U+FFFD for any other byte.
    int CharWidth(unsigned char c) const { return FAdvances[c]; }
    int TextWidth(std::string_view text) const;
    // The width of each unit of text, at the byte it starts at; -1 for the other bytes.
    void UnitWidths(std::string_view text, std::vector<int>& widths) const;
    // The shaped string, from the font's cache or shaped now.
    std::shared_ptr<const TShapedRun> Shape(std::string_view text, bool rightToLeft = false) const;
    // The rendered glyph of an ASCII character (other bytes: U+FFFD), from the cache or rendered
    // now; valid until the next glyph of any font is rendered.
    const TGlyph& Glyph(unsigned char c) const
    {
        if (const TGlyph* kept = FSlots[c].Use()) return *kept;
        return RenderAndKeep(c);
    }
    // The name of the family the face of c comes from: the font's own, or a fallback face's.
    std::string FaceNameFor(char32_t c) const;

    // Draws text with its cell's top-left at (x, y) in surface pixels, clipped to `clip`, in a
    // left-to-right or right-to-left paragraph. Underline and strike-out lines follow the font's
    // style. Returns the advance drawn. Glyphs that cannot reach a pixel of the clip are neither
    // rendered nor visited.
    int DrawText(TSurface& surface, int x, int y, std::string_view text, TPixel colour, const win::TRectSet& clip,
                 bool rightToLeft = false) const;
    // The one-pixel line under a character cell span, as for a mnemonic character.
    void DrawUnderline(TSurface& surface, int x, int y, int width, TPixel colour, const win::TRectSet& clip) const;

    // Rows (from the cell top) of the underline and strike-out lines.
    int UnderlineRow() const { return FUnderlineRow; }
    int StrikeOutRow() const { return FStrikeOutRow; }

private:
    struct TSizeHolder;
    struct TFace;
    class TShapingFaces;

    // `table` is the blend table of the text being drawn, chosen at its first blended pixel.
    void DrawGlyph(TSurface& surface, int penX, int baselineY, const TGlyph& glyph, TPixel colour,
                   const win::TRectSet& clip, const TBlendTable*& table) const;
    void DrawLine(TSurface& surface, int x, int y, int width, TPixel colour, const win::TRectSet& clip) const;
    int DrawAscii(TSurface& surface, int x, int baseline, std::string_view text, TPixel colour,
                  const win::TRectSet& clip, const win::TRect& bounds, bool rowsVisible) const;
    void DrawShaped(TSurface& surface, int x, int baseline, const TShapedRun& run, TPixel colour,
                    const win::TRectSet& clip, const win::TRect& bounds) const;

    int LoadAdvance(const TFace& face, std::uint32_t glyph) const;
    int Advance(std::uint32_t face, std::uint32_t glyph) const;
    void RenderGlyph(const TFace& face, std::uint32_t glyph, TGlyph& out) const;
    const TGlyph& RenderAndKeep(unsigned char c) const;
    const TGlyph& FaceGlyph(std::uint32_t face, std::uint32_t glyph) const;
    std::uint32_t FaceFor(char32_t c) const;
    std::uint32_t GlyphIndexOf(unsigned char c) const;
    std::unique_ptr<TFace> MakeFace(std::shared_ptr<TFontFile> file) const;

    std::shared_ptr<TGlyphCache> FCache;
    // Face 0 is the font's own; the others are fallback faces, added as characters need them.
    mutable std::vector<std::unique_ptr<TFace>> FFaces;
    mutable std::map<char32_t, std::uint32_t> FFaceOfChar;
    mutable TShapeCache FShapes{kShapeCacheSize, kShapeCacheBudget};
    mutable std::array<TGlyphCache::TSlot, 256> FSlots;
    mutable TBlendTables FBlend;
    // The last glyph rendered that was too large for the cache to keep.
    mutable std::shared_ptr<const TGlyph> FUnkept;
    int FPixelSize = 0;
    bool FBold = false;
    bool FItalic = false;
    bool FUnderline = false;
    bool FStrikeOut = false;
    int FUnderlineRow = 0;
    int FStrikeOutRow = 0;
    std::string FFaceName;
    TEXTMETRICA FMetrics;
    std::array<int, 256> FAdvances{};
};

// The process-wide font engine: the FreeType library, the loaded face files and the realised
// fonts, all cached.
class TFontEngine {
public:
    static TFontEngine& Instance();

    TFontEngine(const TFontEngine&) = delete;
    TFontEngine& operator=(const TFontEngine&) = delete;
    ~TFontEngine();

    // The font for a request. When no face of the family can be loaded, nor of the sans family
    // it falls back to, raises EFontError for the face file asked for first.
    std::shared_ptr<const TFont> Font(const TFontRequest& request);

    // The program's choice of font directory, over VANTREL_FONT_DIR and the built-in default; an
    // empty path takes the choice back, and the variable is read again. Either drops every
    // cached face, failure and font (fonts already handed out stay usable).
    void SetFontDirectory(const std::string& path);
    const std::string& FontDirectory() const { return FDirectory; }
    TFontDirectorySource FontDirectorySource() const { return FSource; }
    // The directory compiled in, used when neither the program nor the environment names one.
    static std::string BuiltInFontDirectory();

    // The rendered glyphs of every font (for inspecting its size and how many were rendered).
    const TGlyphCache& GlyphCache() const { return *FGlyphCache; }

    // A face of the system that has c, nearest to the family and style, loaded; nullptr when
    // none has it or it cannot be loaded. Each face file is loaded once.
    std::shared_ptr<TFontFile> FallbackFile(char32_t c, const std::string& family, bool bold, bool italic);

private:
    TFontEngine();
    // The face file, or nullptr with the reason it cannot be loaded in `failure`.
    std::shared_ptr<TFontFile> File(const std::string& fileName, std::string& failure);
    std::string PathOf(const std::string& fileName) const;
    struct TLoadedFile;
    // Loads face `index` of the file at path.
    TLoadedFile LoadFile(const std::string& path, int index) const;
    void DropCaches();

    // A face file as loaded, or why it could not be.
    struct TLoadedFile {
        std::shared_ptr<TFontFile> File;
        std::string Failure;
    };

    struct TLibraryHolder;
    std::shared_ptr<TLibraryHolder> FLibrary;
    std::unique_ptr<TFontFallback> FFallback;           // made when a character first needs it
    std::map<std::string, TLoadedFile> FFallbackFiles;  // by path and face index
    std::string FDirectory;
    TFontDirectorySource FSource = TFontDirectorySource::fdsBuiltIn;
    std::shared_ptr<TGlyphCache> FGlyphCache;
    std::map<std::string, TLoadedFile> FFiles;  // by file name
    // At most kMaxCachedFonts; the least recently used goes first.
    struct TCachedFont {
        TFontRequest Request;
        std::shared_ptr<const TFont> Font;
        std::uint64_t LastUse = 0;
    };
    std::vector<TCachedFont> FFonts;
    std::uint64_t FUseClock = 0;
};

// Convenience for TFontEngine::Instance().SetFontDirectory(path): the font directory for the rest
// of the run (an empty path goes back to VANTREL_FONT_DIR or the built-in default).
void SetFontDirectory(const std::string& path);

}  // namespace vantrel::gdi
