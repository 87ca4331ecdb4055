// The FreeType font engine.
//   - helpers: face names, scaling, blending; the face file and size holders
//   - family and file names for a logical font
//   - TFont: realising a size, metrics and advances, rendered glyphs, drawing
//   - TFontEngine: the font directory, the face files and the realised fonts, cached

#include <vantrel/platform/gdi/font_engine.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <vantrel/platform/gdi/font_fallback.h>
#include <vantrel/platform/gdi/pixel_fill.h>
#include <vantrel/platform/text/utf8.h>
#include <vantrel/platform/win/coord_range.h>

#ifndef VANTREL_DEFAULT_FONT_DIR
// Used only when the build does not define the macro itself, and at run time only when neither the
// program nor the environment names a directory.
#define VANTREL_DEFAULT_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace vantrel::gdi {

namespace {

// Stands in for a requested height of 0. It is positive, so it is taken as a cell height rather
// than an em size.
constexpr int kDefaultCellHeight = 13;

std::string Lower(std::string_view s)
{
    std::string out(s);
    // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
    // past ASCII are where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Scales font units to pixels, rounding half away from zero.
int Scale(long units, int ppem, int unitsPerEm)
{
    // The product is formed in 64 bits, as units times size can exceed 32. Negative values are
    // negated, rounded and negated back, because integer division truncates towards zero: with
    // 2048 units per em, 1024 units at size 1 give 1 and -1024 give -1.
    const long long n = static_cast<long long>(units) * ppem;
    const long long half = unitsPerEm / 2;
    return static_cast<int>(n >= 0 ? (n + half) / unitsPerEm : -((-n + half) / unitsPerEm));
}

// What the message of a font error says about the directory, so the reader knows what to change.
std::string DirectoryNote(TFontDirectorySource source)
{
    // The built-in case leaves the switch for the final return, the one message that also tells
    // the reader how to choose another directory.
    switch (source) {
    case TFontDirectorySource::fdsProgram: return "the font directory set by the program";
    case TFontDirectorySource::fdsEnvironment:
        return std::string("the font directory named by ") + kFontDirectoryVariable;
    case TFontDirectorySource::fdsBuiltIn: break;
    }
    return std::string("the built-in font directory; set ") + kFontDirectoryVariable +
           " or call SetFontDirectory to use another";
}

// Why FreeType refused a file it could read.
std::string FreeTypeFailure(FT_Error error)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(error));
    std::string text = std::string("not a font file FreeType can open (error ") + code;
#if FREETYPE_MAJOR > 2 || (FREETYPE_MAJOR == 2 && FREETYPE_MINOR >= 10)
    // FT_Error_String returns null when FreeType was built without its error texts; the number
    // alone is then reported.
    if (const char* detail = FT_Error_String(error)) text += std::string(": ") + detail;
#endif
    return text + ")";
}

}  // namespace

EFontError::EFontError(const std::string& path, const std::string& reason, TFontDirectorySource source)
    : std::runtime_error("cannot load font " + path + ": " + reason + " (" + DirectoryNote(source) + ")"),
      FPath(path),
      FReason(reason)
{}

// A loaded face file; the library it came from lives at least as long.
class TFontFile {
public:
    // Takes ownership of the face, which must not be released by the caller afterwards. The
    // destructor body runs before FLibrary is dropped, so the face is always released while its
    // library is still there.
    TFontFile(std::shared_ptr<void> library, FT_Face face) : FLibrary(std::move(library)), FFace(face) {}
    ~TFontFile() { FT_Done_Face(FFace); }
    TFontFile(const TFontFile&) = delete;
    TFontFile& operator=(const TFontFile&) = delete;

    FT_Face Face() const { return FFace; }
    bool IsBold() const { return (FFace->style_flags & FT_STYLE_FLAG_BOLD) != 0; }

private:
    std::shared_ptr<void> FLibrary;
    FT_Face FFace;
};

// Owns the FreeType library. A failed start is recorded as a null handle instead of an exception,
// and LoadFile turns that into a readable failure for each file asked for.
struct TFontEngine::TLibraryHolder {
    FT_Library Library = nullptr;
    TLibraryHolder()
    {
        if (FT_Init_FreeType(&Library) != 0) Library = nullptr;
    }
    ~TLibraryHolder()
    {
        if (Library) FT_Done_FreeType(Library);
    }
    TLibraryHolder(const TLibraryHolder&) = delete;
    TLibraryHolder& operator=(const TLibraryHolder&) = delete;
};

// Each font owns its own size object on the shared face, so fonts of one file at different
// sizes do not disturb each other.
struct TFont::TSizeHolder {
    FT_Size Size = nullptr;
    explicit TSizeHolder(FT_Face face)
    {
        // On failure the handle stays null, which Activate reports as false, so the font measures
        // and draws nothing instead of using another font's size.
        if (FT_New_Size(face, &Size) != 0) Size = nullptr;
    }
    ~TSizeHolder()
    {
        if (Size) FT_Done_Size(Size);
    }
    TSizeHolder(const TSizeHolder&) = delete;
    TSizeHolder& operator=(const TSizeHolder&) = delete;
};

// Matches the whole name without regard to case, so "Courier New" is found but "Courier New Bold"
// is not. A name that is not listed gives sans whatever the pitch bits say; those count only for
// an empty name.
TFontFamily FamilyForFaceName(std::string_view faceName, int pitchAndFamily)
{
    const std::string name = Lower(faceName);
    static constexpr std::string_view monoNames[] = {"courier new",    "courier",  "fixedsys",        "terminal",
                                                     "lucida console", "consolas", "dejavu sans mono"};
    static constexpr std::string_view serifNames[] = {"times new roman", "times", "ms serif", "georgia",
                                                      "dejavu serif"};
    for (std::string_view n : monoNames)
        if (name == n) return TFontFamily::ffMono;
    for (std::string_view n : serifNames)
        if (name == n) return TFontFamily::ffSerif;
    if (name.empty()) {
        // With no name the pitch and family bits choose, as the font mapper does.
        if ((pitchAndFamily & 0x03) == 1 || (pitchAndFamily & 0xF0) == 0x30) return TFontFamily::ffMono;
        // Reached only if fixed pitch did not already choose mono: 0x11, roman with fixed pitch,
        // gives mono, while 0x12, roman with variable pitch, gives serif.
        if ((pitchAndFamily & 0xF0) == 0x10) return TFontFamily::ffSerif;
    }
    return TFontFamily::ffSans;
}

// The slanted serif files are called Italic, while the mono and sans ones are called Oblique, so
// the name cannot be put together from one common suffix.
std::string FontFileName(TFontFamily family, bool bold, bool italic)
{
    switch (family) {
    case TFontFamily::ffMono:
        return bold ? (italic ? "DejaVuSansMono-BoldOblique.ttf" : "DejaVuSansMono-Bold.ttf")
                    : (italic ? "DejaVuSansMono-Oblique.ttf" : "DejaVuSansMono.ttf");
    case TFontFamily::ffSerif:
        return bold ? (italic ? "DejaVuSerif-BoldItalic.ttf" : "DejaVuSerif-Bold.ttf")
                    : (italic ? "DejaVuSerif-Italic.ttf" : "DejaVuSerif.ttf");
    case TFontFamily::ffSans: break;
    }
    return bold ? (italic ? "DejaVuSans-BoldOblique.ttf" : "DejaVuSans-Bold.ttf")
                : (italic ? "DejaVuSans-Oblique.ttf" : "DejaVuSans.ttf");
}

// ---------------------------------------------------------------------------------------------

// One face of a font at the font's pixel size: its own size object, its HarfBuzz font, the
// advances measured and the slots of the glyphs rendered.
struct TFont::TFace {
    // The order of File and Size matters. Size is built from the face in File, and members are
    // destroyed in reverse, so the size object goes before the reference that keeps its face
    // loaded.
    std::shared_ptr<TFontFile> File;
    TSizeHolder Size;
    // Null when the size could not be activated in MakeFace. When set, it holds its own reference
    // on the FreeType face, which the destructor gives back.
    hb_font_t* Shaping = nullptr;
    std::map<std::uint32_t, int> Advances;
    // A map keeps its nodes in place, so a reference to a slot stays good while further glyphs are
    // added.
    std::map<std::uint32_t, TGlyphCache::TSlot> Slots;
    // How far any glyph's ink may reach from the pen: left and right of it, above and below the
    // baseline (the face's bounding box with a margin for hinting).
    int InkLeft = 0;
    int InkRight = 0;
    int InkAbove = 0;
    int InkBelow = 0;

    explicit TFace(std::shared_ptr<TFontFile> file) : File(std::move(file)), Size(File->Face()) {}
    ~TFace()
    {
        if (Shaping) hb_font_destroy(Shaping);
    }
    TFace(const TFace&) = delete;
    TFace& operator=(const TFace&) = delete;

    // Makes the face's size the one FreeType (and HarfBuzz through it) works with.
    bool Activate() const { return Size.Size && FT_Activate_Size(Size.Size) == 0; }
};

// Glyphs are loaded the same way for measuring and for rendering, so advances and bitmaps agree.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// The font's faces as shaping sees them.
class TFont::TShapingFaces final : public TShapeFaces {
public:
    explicit TShapingFaces(const TFont& font) : FFont(font) {}
    std::uint32_t FaceFor(char32_t c) override { return FFont.FaceFor(c); }
    bool HasChar(std::uint32_t face, char32_t c) override
    {
        return FT_Get_Char_Index(FFont.FFaces[face]->File->Face(), c) != 0;
    }
    hb_font_t* ShapingFont(std::uint32_t face) override
    {
        const TFace& f = *FFont.FFaces[face];
        // HarfBuzz reads metrics through the shared FreeType face, so this font's size has to be
        // current before shaping starts; another font of the same file may have switched it.
        f.Activate();
        return f.Shaping;
    }
    int Advance(std::uint32_t face, std::uint32_t glyph) override { return FFont.Advance(face, glyph); }

private:
    const TFont& FFont;
};

// Builds a face at FPixelSize, which must already be set. It serves both the font's own file and
// the fallback files added later by FaceFor, so every face of a font has the same pixel size.
std::unique_ptr<TFont::TFace> TFont::MakeFace(std::shared_ptr<TFontFile> file) const
{
    auto face = std::make_unique<TFace>(std::move(file));
    FT_Face ft = face->File->Face();
    if (face->Activate()) {
        // This changes whichever size is active on the face, so it has to follow Activate;
        // otherwise it would resize another font of the same file. A width of 0 means the same as
        // the height.
        FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(FPixelSize));
        face->Shaping = hb_ft_font_create_referenced(ft);
        hb_ft_font_set_load_flags(face->Shaping, kLoadFlags);
    }
    const int upem = ft->units_per_EM > 0 ? ft->units_per_EM : 2048;
    // The margin grows with the font: 2 pixels at size 13, 4 at size 32. With 2048 units per em, a
    // lowest point of -483 at size 13 scales to -3, so InkBelow becomes 3 + 2 = 5.
    const int margin = 2 + FPixelSize / 16;
    face->InkLeft = Scale(ft->bbox.xMin, FPixelSize, upem) - margin;
    face->InkRight = Scale(ft->bbox.xMax, FPixelSize, upem) + margin;
    face->InkAbove = Scale(ft->bbox.yMax, FPixelSize, upem) + margin;
    face->InkBelow = -Scale(ft->bbox.yMin, FPixelSize, upem) + margin;
    return face;
}

// Settles the pixel size first, then builds face 0, then fills the metrics, and finally measures
// the 256 single-byte advances. The order is fixed, since each step reads what the one before it
// stored.
TFont::TFont(std::shared_ptr<TFontFile> file, const TFontRequest& request, std::shared_ptr<TGlyphCache> cache)
    : FCache(std::move(cache)), FItalic(request.Italic), FUnderline(request.Underline), FStrikeOut(request.StrikeOut)
{
    // This plain pointer stays valid after the file is moved away below, because the face stored
    // in FFaces then holds the file.
    FT_Face face = file->Face();
    // True if either the file is bold or bold was asked for, so fallback faces are sought in the
    // requested weight even when the main file is a plain one.
    FBold = file->IsBold() || request.Weight >= 600;
    const int upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    // The cell is the face's OS/2 clipping ascent and descent, which bound every glyph the face
    // draws, so no accent is cut off; faces without that table use the hhea values.
    const long winAscent = os2 && os2->version != 0xFFFF ? static_cast<long>(os2->usWinAscent) : face->ascender;
    const long winDescent = os2 && os2->version != 0xFFFF ? static_cast<long>(os2->usWinDescent) : -face->descender;
    // Kept at 1 or more because the cell height is a divisor below.
    const long cellUnits = std::max(1L, winAscent + winDescent);

    // Wide arithmetic: the height may be any int, its negation included.
    const long long height = request.Height == 0 ? kDefaultCellHeight : request.Height;
    // A negative height is the em size itself; a positive one is the cell height and is converted.
    // With 2048 units per em and a cell of 2384 units, height 13 gives 13 * 2048 / 2384 = 11.17,
    // so 11, while height -13 gives 13.
    const double pixels = height < 0 ? -static_cast<double>(height)
                                     : std::round(static_cast<double>(height) * upem / static_cast<double>(cellUnits));
    FPixelSize = static_cast<int>(std::clamp(pixels, 1.0, static_cast<double>(kMaxFontPixelSize)));
    // Has to be read before the next step moves the file away.
    const bool fileIsBold = file->IsBold();
    // The requested file becomes face 0, which ASCII text, the single-byte advances and the
    // vertical metrics rely on. Fallback faces are only ever appended, so the indices stored
    // elsewhere stay right.
    FFaces.push_back(MakeFace(std::move(file)));

    TEXTMETRICA& m = FMetrics;
    m.tmAscent = Scale(winAscent, FPixelSize, upem);
    m.tmDescent = Scale(winDescent, FPixelSize, upem);
    // The height is the sum of the two rounded parts, so that ascent and descent always add up to
    // it. For 1901 and 483 units of 2048 at size 11 they are 10 and 3: height 13, and internal
    // leading 2.
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = std::max(0, static_cast<int>(m.tmHeight) - FPixelSize);
    if (hhea) {
        // The cell may already be taller than the hhea ascent and descent together, so that excess
        // is taken off the line gap and only the rest counts as external leading. Descender is
        // negative below the baseline, so subtracting it adds its depth.
        const long gap = hhea->Line_Gap - (cellUnits - (hhea->Ascender - hhea->Descender));
        m.tmExternalLeading = std::max(0, Scale(gap, FPixelSize, upem));
    }
    // Reports the weight of the file that was loaded: a bold request served by a plain file says
    // 400, though FBold is true.
    m.tmWeight = fileIsBold ? 700 : 400;
    m.tmDigitizedAspectX = 96;
    m.tmDigitizedAspectY = 96;
    m.tmFirstChar = 0x1E;
    m.tmLastChar = 0xFF;
    m.tmDefaultChar = 0x1F;
    m.tmBreakChar = 0x20;
    m.tmItalic = request.Italic ? 1 : 0;
    m.tmUnderlined = request.Underline ? 1 : 0;
    m.tmStruckOut = request.StrikeOut ? 1 : 0;
    const bool fixedPitch = FT_IS_FIXED_WIDTH(face);
    const TFontFamily family = FamilyForFaceName(request.FaceName, request.PitchAndFamily);
    const win::BYTE familyBits = family == TFontFamily::ffMono ? 0x30 : family == TFontFamily::ffSerif ? 0x10 : 0x20;
    // Despite its name, TMPF_FIXED_PITCH is set for fonts of variable pitch, as Windows defines
    // it. The pitch comes from the loaded face, while the family bits come from the request.
    m.tmPitchAndFamily =
        static_cast<win::BYTE>(familyBits | TMPF_TRUETYPE | TMPF_VECTOR | (fixedPitch ? 0 : TMPF_FIXED_PITCH));
    m.tmCharSet = 0;

    // Advances need the hinted outline only; nothing is rendered to measure the font.
    for (int c = 0; c < 256; ++c)
        FAdvances[static_cast<std::size_t>(c)] = Advance(0, GlyphIndexOf(static_cast<unsigned char>(c)));
    // Looks at 0x20 to 0x7F only, so the replacement glyph that stands for bytes past ASCII cannot
    // widen the result.
    m.tmMaxCharWidth = *std::max_element(FAdvances.begin() + 0x20, FAdvances.begin() + 0x80);
    if (os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0)
        m.tmAveCharWidth = Scale(os2->xAvgCharWidth, FPixelSize, upem);
    else
        m.tmAveCharWidth = CharWidth('x');

    // The underline sits just under the baseline at small sizes and moves down as the font grows.
    const double underlinePx = -static_cast<double>(face->underline_position) * FPixelSize / upem;
    // Rows count from the top of the cell, so tmAscent is the first row below the baseline. A
    // position of -130 units of 2048 is 0.7 pixels at size 11 and adds nothing; at size 32 it is
    // 2.03 and adds 2. The clamp keeps the line inside the cell.
    FUnderlineRow = std::clamp(static_cast<int>(m.tmAscent) + std::max(0, static_cast<int>(underlinePx)), 0,
                               std::max(0, static_cast<int>(m.tmHeight) - 1));
    // Without a usable strikeout position in the OS/2 table, the line goes a third of the ascent
    // above the baseline.
    const int strikeUp = os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0
                             ? Scale(os2->yStrikeoutPosition, FPixelSize, upem)
                             : static_cast<int>(m.tmAscent) / 3;
    FStrikeOutRow =
        std::clamp(static_cast<int>(m.tmAscent) - strikeUp, 0, std::max(0, static_cast<int>(m.tmHeight) - 1));

    FFaceName = face->family_name ? face->family_name : "DejaVu Sans";
}

TFont::~TFont()
{
    // The glyph cache is shared and can outlive this font, so every slot is handed back before its
    // memory goes: those of the single-byte glyphs here, and those of each face in the loop after
    // it.
    for (TGlyphCache::TSlot& slot : FSlots) FCache->Release(slot);
    for (const auto& face : FFaces)
        for (auto& [glyph, slot] : face->Slots) FCache->Release(slot);
}

std::uint32_t TFont::GlyphIndexOf(unsigned char c) const
{
    // A byte past ASCII on its own is not UTF-8: it draws U+FFFD.
    const FT_ULong code = c < 0x80 ? c : static_cast<FT_ULong>(text::ReplacementCharacter);
    return FT_Get_Char_Index(FFaces[0]->File->Face(), code);  // 0 (.notdef) when the face lacks it
}

// Measures one glyph with this font's size active. It returns 0 if the size or the glyph cannot be
// loaded, and Advance stores that 0 like any other result, so the load is not repeated.
int TFont::LoadAdvance(const TFace& face, std::uint32_t glyph) const
{
    if (!face.Activate()) return 0;
    FT_Face ft = face.File->Face();
    if (FT_Load_Glyph(ft, glyph, kLoadFlags) != 0) return 0;
    // FreeType gives advances in 64ths of a pixel; adding 32 before the shift rounds to the
    // nearest pixel. 480 (7.5 pixels) gives 8, and 476 gives 7.
    return static_cast<int>((ft->glyph->advance.x + 32) >> 6);
}

int TFont::Advance(std::uint32_t face, std::uint32_t glyph) const
{
    TFace& f = *FFaces[face];
    auto it = f.Advances.find(glyph);
    if (it == f.Advances.end()) it = f.Advances.emplace(glyph, LoadAdvance(f, glyph)).first;
    return it->second;
}

// Picks the face that draws a character and may append a fallback face to FFaces, though the
// method is const. ASCII stays on face 0 even where that face lacks the glyph, in line with the
// plain ASCII drawing path.
std::uint32_t TFont::FaceFor(char32_t c) const
{
    if (c < 0x80) return 0;
    if (const auto known = FFaceOfChar.find(c); known != FFaceOfChar.end()) return known->second;
    std::uint32_t found = 0;
    if (FT_Get_Char_Index(FFaces[0]->File->Face(), c) == 0) {
        if (std::shared_ptr<TFontFile> file = TFontEngine::Instance().FallbackFile(c, FFaceName, FBold, FItalic)) {
            // The engine returns the same file object for the same path and index while it stays
            // cached, so comparing pointers finds a face already added and avoids a second copy.
            const auto same = std::find_if(FFaces.begin(), FFaces.end(),
                                           [&](const std::unique_ptr<TFace>& f) { return f->File == file; });
            if (same != FFaces.end()) {
                found = static_cast<std::uint32_t>(same - FFaces.begin());
            } else if (FT_Get_Char_Index(file->Face(), c) != 0) {
                FFaces.push_back(MakeFace(std::move(file)));
                found = static_cast<std::uint32_t>(FFaces.size() - 1);
            }
            // A final check that the chosen face has the character. If not, face 0 is used and
            // draws its missing-glyph box.
            if (FT_Get_Char_Index(FFaces[found]->File->Face(), c) == 0) found = 0;
        }
    }
    // The answer is kept for misses too, so a character that no font has is searched for only once
    // per font.
    FFaceOfChar.emplace(c, found);
    return found;
}

// Goes through FaceFor, so merely asking for the name can load a fallback face. A face without a
// family name is reported under the font's own.
std::string TFont::FaceNameFor(char32_t c) const
{
    const FT_Face face = FFaces[FaceFor(c)]->File->Face();
    return face->family_name ? face->family_name : FFaceName;
}

const TGlyph& TFont::RenderAndKeep(unsigned char c) const
{
    TGlyphCache::TSlot& slot = FSlots[c];
    auto made = std::make_shared<TGlyph>();
    RenderGlyph(*FFaces[0], GlyphIndexOf(c), *made);
    // An empty glyph (a space, or one that failed) is kept as well: it need not be tried again.
    FCache->Insert(slot, made);
    // If the cache did not keep the glyph, FUnkept holds it so that the returned reference is
    // valid. The next glyph that is not kept replaces it, so callers must finish with the
    // reference before asking for another.
    if (!slot.Held()) FUnkept = made;
    return *made;
}

// Serves shaped text, where glyphs are known by face and index rather than by byte. A kept bitmap
// is returned at once; otherwise it is rendered and stored under the same lifetime rule as in
// RenderAndKeep.
const TGlyph& TFont::FaceGlyph(std::uint32_t face, std::uint32_t glyph) const
{
    TFace& f = *FFaces[face];
    TGlyphCache::TSlot& slot = f.Slots[glyph];
    if (const TGlyph* kept = slot.Use()) return *kept;
    auto made = std::make_shared<TGlyph>();
    RenderGlyph(f, glyph, *made);
    FCache->Insert(slot, made);
    if (!slot.Held()) FUnkept = made;
    return *made;
}

// Fills g from FreeType's rendering. Every early return leaves g as it was passed in, an empty
// glyph, which DrawGlyph skips. The pixels are copied because the face has a single glyph slot
// that the next load overwrites.
void TFont::RenderGlyph(const TFace& face, std::uint32_t glyph, TGlyph& g) const
{
    if (!face.Activate()) return;
    FT_Face ft = face.File->Face();
    if (FT_Load_Glyph(ft, glyph, kLoadFlags) != 0) return;
    FT_GlyphSlot gs = ft->glyph;
    if (FT_Render_Glyph(gs, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = gs->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return;
    g.Left = gs->bitmap_left;
    g.Top = gs->bitmap_top;
    g.Width = static_cast<int>(bm.width);
    g.Rows = static_cast<int>(bm.rows);
    g.Coverage.resize(static_cast<std::size_t>(g.Width) * static_cast<std::size_t>(g.Rows));
    // The highest grey level in the bitmap, used to stretch coverage to 0 to 255. With 17 levels
    // this is 16, and a value of 8 becomes 8 * 255 / 16 = 127.
    const int grays = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
    for (int row = 0; row < g.Rows; ++row) {
        // A negative pitch means the rows are stored bottom-up.
        const int srcRow = bm.pitch >= 0 ? row : g.Rows - 1 - row;
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(srcRow) * std::abs(bm.pitch);
        for (int col = 0; col < g.Width; ++col)
            g.Coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.Width) +
                       static_cast<std::size_t>(col)] =
                static_cast<std::uint8_t>(grays == 255 ? src[col] : src[col] * 255 / grays);
    }
    // Must come after the coverage is complete: DrawGlyph walks the runs this builds and draws
    // nothing without them.
    g.IndexRuns();
}

std::shared_ptr<const TShapedRun> TFont::Shape(std::string_view text, bool rightToLeft) const
{
    // Text and direction together form the key, since the same string shapes differently each way.
    // The result is shared, so a caller can go on using a run whatever happens to the cache.
    if (auto kept = FShapes.Find(text, rightToLeft)) return kept;
    TShapingFaces faces(*this);
    auto run = std::make_shared<const TShapedRun>(ShapeText(text, rightToLeft, faces));
    FShapes.Insert(text, rightToLeft, run);
    return run;
}

int TFont::TextWidth(std::string_view text) const
{
    // ASCII adds up its advances; the first other byte sends the whole string to shaping.
    std::int64_t w = 0;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // The sum so far is dropped, because shaping measures the string as a whole, ASCII part
        // included.
        if (b >= 0x80) return Shape(text)->Width;
        w += FAdvances[b];
    }
    return win::ClampCoord(w);
}

// For ASCII there is one width per byte, taken from the same advances TextWidth adds up. Other
// text takes the widths recorded when it was shaped.
void TFont::UnitWidths(std::string_view text, std::vector<int>& widths) const
{
    if (IsAscii(text)) {
        widths.resize(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) widths[i] = FAdvances[static_cast<unsigned char>(text[i])];
        return;
    }
    widths = Shape(text)->UnitWidths;
}

void TFont::DrawGlyph(TSurface& surface, int penX, int baselineY, const TGlyph& glyph, TPixel colour,
                      const win::TRectSet& clip, const TBlendTable*& table) const
{
    // RowRuns needs one entry more than there are rows, because the end of the last row is read
    // from it below.
    if (glyph.Runs.empty() || glyph.RowRuns.size() != static_cast<std::size_t>(glyph.Rows) + 1) return;
    // The glyph box on the surface; the pen and the glyph offsets are small, so they add in int.
    const int boxLeft = penX + glyph.Left;
    const int boxTop = baselineY - glyph.Top;
    const int left = std::max(boxLeft, 0);
    const int top = std::max(boxTop, 0);
    const int right = std::min(boxLeft + glyph.Width, surface.Width());
    const int bottom = std::min(boxTop + glyph.Rows, surface.Height());
    if (left >= right || top >= bottom) return;
    // Locals for everything the loop reads: the pixel stores could otherwise alias them.
    const std::uint8_t* coverage = glyph.Coverage.data();
    const auto width = static_cast<std::size_t>(glyph.Width);
    // Pixels are addressed from the first row with the width as the stride, which relies on the
    // surface rows lying one after another without padding.
    TPixel* const pixels = surface.Row(0);
    const auto stride = static_cast<std::size_t>(surface.Width());
    const TCoverageRun* const runs = glyph.Runs.data();
    const std::uint32_t* const rowRuns = glyph.RowRuns.data();
    const TBlendTable* blend = table;
    // The rectangles need to be disjoint: a pixel lying in two of them would be blended twice and
    // come out too strong.
    for (const win::TRect& c : clip.Rects()) {
        // Glyph rows and columns inside this clip rectangle.
        const int rowBegin = std::max<int>(top, c.Top) - boxTop;
        const int rowEnd = std::min<int>(bottom, c.Bottom) - boxTop;
        const int clipBegin = std::max<int>(left, c.Left) - boxLeft;
        const int clipEnd = std::min<int>(right, c.Right) - boxLeft;
        if (rowBegin >= rowEnd || clipBegin >= clipEnd) continue;
        // RowRuns gives the index of the first run of each row, so rows 2 to 4 are the runs from
        // RowRuns[2] up to, but not including, RowRuns[5]. Rows outside the clip cost nothing.
        const TCoverageRun* run = runs + rowRuns[rowBegin];
        const TCoverageRun* const end = runs + rowRuns[rowEnd];
        for (; run != end; ++run) {
            // Cuts the run to the clip columns: a run from 3 to 9 with a clip from 5 to 20 leaves
            // 5 to 9, four pixels.
            const int b = std::max(run->Begin, clipBegin);
            const int e = std::min(run->End, clipEnd);
            if (b >= e) continue;
            TPixel* at =
                pixels + static_cast<std::size_t>(boxTop + run->Row) * stride + static_cast<std::size_t>(boxLeft + b);
            // The table is looked up at the first pixel actually drawn and handed back through the
            // parameter, so the later glyphs of the same string reuse it.
            if (!blend) blend = &FBlend.For(*at, colour);
            blend->BlendRun(at, coverage + static_cast<std::size_t>(run->Row) * width + static_cast<std::size_t>(b),
                            e - b);
        }
    }
    table = blend;
}

// Draws a line one pixel high for underline and strikeout. It is cut to the surface first and then
// to each clip rectangle, so the row pointer is never taken outside the surface.
void TFont::DrawLine(TSurface& surface, int x, int y, int width, TPixel colour, const win::TRectSet& clip) const
{
    if (width <= 0) return;
    const win::TRect line = win::IntersectRects({x, y, x + width, y + 1}, surface.Bounds());
    if (win::IsRectEmpty(line)) return;
    for (const win::TRect& c : clip.Rects()) {
        const win::TRect r = win::IntersectRects(line, c);
        if (win::IsRectEmpty(r)) continue;
        FillPixels(surface.Row(r.Top) + r.Left, static_cast<std::size_t>(r.Right - r.Left), colour);
    }
}

int TFont::DrawAscii(TSurface& surface, int x, int baseline, std::string_view text, TPixel colour,
                     const win::TRectSet& clip, const win::TRect& bounds, bool rowsVisible) const
{
    // Advances never go left, so once the pen is past the right bound nothing further can show.
    const TFace& face = *FFaces[0];
    // The pen is 64 bits wide so that a long string cannot overflow it; it is narrowed to int only
    // for glyphs near the visible bounds.
    std::int64_t pen = x;
    std::size_t i = 0;
    const TBlendTable* table = nullptr;
    if (rowsVisible)
        for (; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (pen + face.InkLeft >= bounds.Right) break;
            if (pen + face.InkRight > bounds.Left)
                DrawGlyph(surface, static_cast<int>(pen), baseline, Glyph(c), colour, clip, table);
            pen += FAdvances[c];
        }
    // The result is the full width even when drawing stopped early: the distance covered plus the
    // width of the text not reached. When no row is visible, i is still 0 and the whole string is
    // simply measured.
    return win::CoordAdd(pen - x, TextWidth(text.substr(i)));
}

void TFont::DrawShaped(TSurface& surface, int x, int baseline, const TShapedRun& run, TPixel colour,
                       const win::TRectSet& clip, const win::TRect& bounds) const
{
    const TBlendTable* table = nullptr;
    for (const TShapedGlyph& g : run.Glyphs) {
        const TFace& face = *FFaces[g.Face];
        const std::int64_t pen = std::int64_t{x} + g.X;
        // Shaped offsets grow upwards while surface rows grow downwards, so Y is subtracted.
        const std::int64_t base = std::int64_t{baseline} - g.Y;
        // Each glyph is tested on its own and skipped, without ending the loop as DrawAscii does,
        // because shaped positions need not increase from glyph to glyph. The limits are those of
        // the glyph's own face, which may be a fallback.
        if (pen + face.InkLeft >= bounds.Right || pen + face.InkRight <= bounds.Left) continue;
        if (base - face.InkAbove >= bounds.Bottom || base + face.InkBelow <= bounds.Top) continue;
        DrawGlyph(surface, static_cast<int>(pen), static_cast<int>(base), FaceGlyph(g.Face, g.Glyph), colour, clip,
                  table);
    }
}

// Takes y as the top of the cell, not the baseline, and returns the advance width whether or not
// anything was visible.
int TFont::DrawText(TSurface& surface, int x, int y, std::string_view text, TPixel colour, const win::TRectSet& clip,
                    bool rightToLeft) const
{
    const int baseline = y + static_cast<int>(FMetrics.tmAscent);
    // Only glyphs whose ink can reach the clip's bounds are rendered.
    const win::TRect bounds = win::IntersectRects(clip.Bounds(), surface.Bounds());
    const TFace& face = *FFaces[0];
    // Tests the rows against face 0 alone, which is enough because only the ASCII path uses the
    // result; DrawShaped tests each glyph with its own face.
    const bool rowsVisible =
        !win::IsRectEmpty(bounds) &&
        static_cast<std::int64_t>(baseline) -
            face.InkAbove<bounds.Bottom&& static_cast<std::int64_t>(baseline) + face.InkBelow> bounds.Top;
    int width = 0;
    // Right-to-left text is shaped even if it is all ASCII, since adding up advances cannot
    // reorder it.
    if (!rightToLeft && IsAscii(text)) {
        width = DrawAscii(surface, x, baseline, text, colour, clip, bounds, rowsVisible);
    } else {
        const std::shared_ptr<const TShapedRun> run = Shape(text, rightToLeft);
        // Shaping has already been done at this point even if nothing shows, because the width is
        // needed for the result.
        if (!win::IsRectEmpty(bounds)) DrawShaped(surface, x, baseline, *run, colour, clip, bounds);
        width = run->Width;
    }
    if (FUnderline) DrawLine(surface, x, y + FUnderlineRow, width, colour, clip);
    if (FStrikeOut) DrawLine(surface, x, y + FStrikeOutRow, width, colour, clip);
    return width;
}

// Draws only the underline row, whatever FUnderline says, for a width given by the caller. It uses
// the same row as DrawText, so the two line up.
void TFont::DrawUnderline(TSurface& surface, int x, int y, int width, TPixel colour, const win::TRectSet& clip) const
{
    DrawLine(surface, x, y + FUnderlineRow, width, colour, clip);
}

// ---------------------------------------------------------------------------------------------

TFontEngine& TFontEngine::Instance()
{
    static TFontEngine engine;
    return engine;
}

TFontEngine::TFontEngine()
    : FLibrary(std::make_shared<TLibraryHolder>()), FGlyphCache(std::make_shared<TGlyphCache>(kGlyphCacheBudget))
{
    // An empty path selects the environment variable or the built-in directory. Nothing is loaded
    // here, so a bad directory shows up only when a font is asked for.
    SetFontDirectory({});
}

TFontEngine::~TFontEngine() = default;

std::string TFontEngine::BuiltInFontDirectory() { return VANTREL_DEFAULT_FONT_DIR; }

void TFontEngine::SetFontDirectory(const std::string& path)
{
    // Read on each call, so passing an empty path later picks up the variable's current value. A
    // variable that is set but empty counts as unset.
    const char* named = std::getenv(kFontDirectoryVariable);
    if (!path.empty()) {
        FDirectory = path;
        FSource = TFontDirectorySource::fdsProgram;
    } else if (named != nullptr && *named != '\0') {
        FDirectory = named;
        FSource = TFontDirectorySource::fdsEnvironment;
    } else {
        FDirectory = BuiltInFontDirectory();
        FSource = TFontDirectorySource::fdsBuiltIn;
    }
    // Files are cached under their bare names, so entries from the old directory would otherwise
    // be served for the new one.
    DropCaches();
}

void TFontEngine::DropCaches()
{
    // Fonts already handed out survive this, since callers share ownership of them and they hold
    // their own files.
    FFonts.clear();
    FFiles.clear();
    FFallbackFiles.clear();
}

std::string TFontEngine::PathOf(const std::string& fileName) const
{
    std::string path = FDirectory;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + fileName;
}

// Never throws for a bad file: the result carries either a file or the reason there is none. The
// checks go from general to specific, so the message names the first thing that stands in the way.
TFontEngine::TLoadedFile TFontEngine::LoadFile(const std::string& path, int index) const
{
    TLoadedFile loaded;
    std::error_code ignored;
    if (!FLibrary->Library) {
        loaded.Failure = "FreeType could not be started";
    } else if (std::filesystem::is_directory(path, ignored)) {
        loaded.Failure = "is a directory";
    } else if (std::FILE* probe = std::fopen(path.c_str(), "rb"); probe == nullptr) {
        // The system's own words: no such file, permission denied, not a directory.
        loaded.Failure = std::strerror(errno);
    } else {
        // The file was opened only to learn whether the system allows it, as FreeType's own error
        // would not give the system's reason; FreeType opens it again by path.
        std::fclose(probe);
        FT_Face face = nullptr;
        if (const FT_Error error = FT_New_Face(FLibrary->Library, path.c_str(), index, &face); error != 0) {
            loaded.Failure = FreeTypeFailure(error);
        } else if (!FT_IS_SCALABLE(face)) {
            // Until a TFontFile takes over, the face has no owner, so each rejection has to
            // release it by hand.
            FT_Done_Face(face);
            loaded.Failure = "not an outline font";
        } else if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
            FT_Done_Face(face);
            loaded.Failure = "the font has no Unicode character map";
        } else {
            // The aliasing constructor keeps the library alive while any face of it is.
            loaded.File = std::make_shared<TFontFile>(std::shared_ptr<void>(FLibrary, FLibrary.get()), face);
        }
    }
    return loaded;
}

std::shared_ptr<TFontFile> TFontEngine::File(const std::string& fileName, std::string& failure)
{
    auto it = FFiles.find(fileName);
    // Failures are stored as well, so a missing file is tried once and not again until the caches
    // are dropped.
    if (it == FFiles.end()) it = FFiles.emplace(fileName, LoadFile(PathOf(fileName), 0)).first;
    failure = it->second.Failure;
    return it->second.File;
}

std::shared_ptr<TFontFile> TFontEngine::FallbackFile(char32_t c, const std::string& family, bool bold, bool italic)
{
    // The fallback search is created the first time a character needs it, so programs whose fonts
    // cover their text never pay for it.
    if (!FFallback) FFallback = std::make_unique<TFontFallback>();
    const TFallbackFace* face = FFallback->FaceFor(c, family, bold, italic);
    if (!face) return nullptr;
    // The index is part of the key because one font collection file can hold several faces.
    const std::string key = face->Path + '#' + std::to_string(face->Index);
    auto it = FFallbackFiles.find(key);
    if (it == FFallbackFiles.end()) it = FFallbackFiles.emplace(key, LoadFile(face->Path, face->Index)).first;
    return it->second.File;
}

// Returns a cached font for an equal request or builds one. It throws EFontError if none of the
// candidate files can be loaded, and failed requests are not stored.
std::shared_ptr<const TFont> TFontEngine::Font(const TFontRequest& request)
{
    for (TCachedFont& cached : FFonts)
        if (cached.Request == request) {
            cached.LastUse = ++FUseClock;
            return cached.Font;
        }

    const TFontFamily family = FamilyForFaceName(request.FaceName, request.PitchAndFamily);
    const bool bold = request.Weight >= 600;
    const bool italic = request.Italic;
    // A style or family whose file is missing falls back to the plain face, then to sans; the
    // error names the file asked for first, the one the text would have been drawn with.
    const std::string wanted = FontFileName(family, bold, italic);
    std::string failure;
    std::string fallbackFailure;
    // Bold italic "Courier New" tries DejaVuSansMono-BoldOblique, then DejaVuSansMono,
    // DejaVuSans-BoldOblique and DejaVuSans. The later attempts write to a separate string, so the
    // first reason is still there for the error.
    std::shared_ptr<TFontFile> file = File(wanted, failure);
    if (!file) file = File(FontFileName(family, false, false), fallbackFailure);
    if (!file) file = File(FontFileName(TFontFamily::ffSans, bold, italic), fallbackFailure);
    if (!file) file = File(FontFileName(TFontFamily::ffSans, false, false), fallbackFailure);
    if (!file) throw EFontError(PathOf(wanted), failure, FSource);

    // Built before anything is evicted, so an exception here leaves the cache as it was.
    auto font = std::make_shared<const TFont>(file, request, FGlyphCache);
    // A full cache gives up the font with the oldest use before the new one is added, so it never
    // exceeds kMaxCachedFonts. Callers still holding the evicted font keep it alive.
    if (FFonts.size() >= kMaxCachedFonts)
        FFonts.erase(std::min_element(FFonts.begin(), FFonts.end(), [](const TCachedFont& a, const TCachedFont& b) {
            return a.LastUse < b.LastUse;
        }));
    FFonts.push_back({request, font, ++FUseClock});
    return font;
}

void SetFontDirectory(const std::string& path) { TFontEngine::Instance().SetFontDirectory(path); }

}  // namespace vantrel::gdi
