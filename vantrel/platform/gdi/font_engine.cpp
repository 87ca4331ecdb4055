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

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <vantrel/platform/win/coord_range.h>

#ifndef VANTREL_DEFAULT_FONT_DIR
#define VANTREL_DEFAULT_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace vantrel::gdi {

namespace {

constexpr int kDefaultCellHeight = 13;

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Scales font units to pixels, rounding half away from zero.
int Scale(long units, int ppem, int unitsPerEm)
{
    const long long n = static_cast<long long>(units) * ppem;
    const long long half = unitsPerEm / 2;
    return static_cast<int>(n >= 0 ? (n + half) / unitsPerEm : -((-n + half) / unitsPerEm));
}

// What the message of a font error says about the directory, so the reader knows what to change.
std::string DirectoryNote(TFontDirectorySource source)
{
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
        if (FT_New_Size(face, &Size) != 0) Size = nullptr;
    }
    ~TSizeHolder()
    {
        if (Size) FT_Done_Size(Size);
    }
    TSizeHolder(const TSizeHolder&) = delete;
    TSizeHolder& operator=(const TSizeHolder&) = delete;
};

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
        if ((pitchAndFamily & 0xF0) == 0x10) return TFontFamily::ffSerif;
    }
    return TFontFamily::ffSans;
}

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

TFont::TFont(std::shared_ptr<TFontFile> file, const TFontRequest& request, std::shared_ptr<TGlyphCache> cache)
    : FFile(std::move(file)),
      FSize(std::make_unique<TSizeHolder>(FFile->Face())),
      FCache(std::move(cache)),
      FUnderline(request.Underline),
      FStrikeOut(request.StrikeOut)
{
    FT_Face face = FFile->Face();
    const int upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    // The cell is the face's OS/2 clipping ascent and descent, which bound every glyph the face
    // draws, so no accent is cut off; faces without that table use the hhea values.
    const long winAscent = os2 && os2->version != 0xFFFF ? static_cast<long>(os2->usWinAscent) : face->ascender;
    const long winDescent = os2 && os2->version != 0xFFFF ? static_cast<long>(os2->usWinDescent) : -face->descender;
    const long cellUnits = std::max(1L, winAscent + winDescent);

    // Wide arithmetic: the height may be any int, its negation included.
    const long long height = request.Height == 0 ? kDefaultCellHeight : request.Height;
    const double pixels = height < 0 ? -static_cast<double>(height)
                                     : std::round(static_cast<double>(height) * upem / static_cast<double>(cellUnits));
    FPixelSize = static_cast<int>(std::clamp(pixels, 1.0, static_cast<double>(kMaxFontPixelSize)));

    if (FSize->Size) {
        FT_Activate_Size(FSize->Size);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(FPixelSize));
    }

    TEXTMETRICA& m = FMetrics;
    m.tmAscent = Scale(winAscent, FPixelSize, upem);
    m.tmDescent = Scale(winDescent, FPixelSize, upem);
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = std::max(0, static_cast<int>(m.tmHeight) - FPixelSize);
    if (hhea) {
        const long gap = hhea->Line_Gap - (cellUnits - (hhea->Ascender - hhea->Descender));
        m.tmExternalLeading = std::max(0, Scale(gap, FPixelSize, upem));
    }
    m.tmWeight = FFile->IsBold() ? 700 : 400;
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
    m.tmPitchAndFamily =
        static_cast<win::BYTE>(familyBits | TMPF_TRUETYPE | TMPF_VECTOR | (fixedPitch ? 0 : TMPF_FIXED_PITCH));
    m.tmCharSet = 0;

    // Advances need the hinted outline only; nothing is rendered to measure the font.
    for (int c = 0; c < 256; ++c) FAdvances[static_cast<std::size_t>(c)] = LoadAdvance(static_cast<unsigned char>(c));
    m.tmMaxCharWidth = *std::max_element(FAdvances.begin() + 0x20, FAdvances.end());
    if (os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0)
        m.tmAveCharWidth = Scale(os2->xAvgCharWidth, FPixelSize, upem);
    else
        m.tmAveCharWidth = CharWidth('x');

    // The underline sits just under the baseline at small sizes and moves down as the font grows.
    const double underlinePx = -static_cast<double>(face->underline_position) * FPixelSize / upem;
    FUnderlineRow = std::clamp(static_cast<int>(m.tmAscent) + std::max(0, static_cast<int>(underlinePx)), 0,
                               std::max(0, static_cast<int>(m.tmHeight) - 1));
    const int strikeUp = os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0
                             ? Scale(os2->yStrikeoutPosition, FPixelSize, upem)
                             : static_cast<int>(m.tmAscent) / 3;
    FStrikeOutRow =
        std::clamp(static_cast<int>(m.tmAscent) - strikeUp, 0, std::max(0, static_cast<int>(m.tmHeight) - 1));

    // The face's box bounds every glyph's outline; hinting may move an edge by a pixel or so, and
    // the rendered bitmap rounds outwards.
    const int margin = 2 + FPixelSize / 16;
    FInkLeft = Scale(face->bbox.xMin, FPixelSize, upem) - margin;
    FInkRight = Scale(face->bbox.xMax, FPixelSize, upem) + margin;
    FInkAbove = Scale(face->bbox.yMax, FPixelSize, upem) + margin;
    FInkBelow = -Scale(face->bbox.yMin, FPixelSize, upem) + margin;

    FFaceName = face->family_name ? face->family_name : "DejaVu Sans";
}

TFont::~TFont()
{
    for (TGlyphCache::TSlot& slot : FSlots) FCache->Release(slot);
}

// Glyphs are loaded the same way for measuring and for rendering, so advances and bitmaps agree.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

int TFont::LoadAdvance(unsigned char c) const
{
    if (!FSize->Size) return 0;
    FT_Face face = FFile->Face();
    FT_Activate_Size(FSize->Size);
    const FT_UInt index = FT_Get_Char_Index(face, c);  // 0 (.notdef) when the face lacks it
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return 0;
    return static_cast<int>((face->glyph->advance.x + 32) >> 6);
}

const TGlyph& TFont::RenderAndKeep(unsigned char c) const
{
    TGlyphCache::TSlot& slot = FSlots[c];
    auto made = std::make_shared<TGlyph>();
    RenderGlyph(c, *made);
    // An empty glyph (a space, or one that failed) is kept as well: it need not be tried again.
    FCache->Insert(slot, made);
    if (!slot.Held()) FUnkept = made;
    return *made;
}

void TFont::RenderGlyph(unsigned char c, TGlyph& g) const
{
    if (!FSize->Size) return;
    FT_Face face = FFile->Face();
    FT_Activate_Size(FSize->Size);
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return;
    FT_GlyphSlot gs = face->glyph;
    if (FT_Render_Glyph(gs, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& bm = gs->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return;
    g.Left = gs->bitmap_left;
    g.Top = gs->bitmap_top;
    g.Width = static_cast<int>(bm.width);
    g.Rows = static_cast<int>(bm.rows);
    g.Coverage.resize(static_cast<std::size_t>(g.Width) * static_cast<std::size_t>(g.Rows));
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
    g.IndexRuns();
}

int TFont::TextWidth(std::string_view text) const
{
    std::int64_t w = 0;
    for (char c : text) w += FAdvances[static_cast<unsigned char>(c)];
    return win::ClampCoord(w);
}

void TFont::DrawGlyph(TSurface& surface, int penX, int baselineY, const TGlyph& glyph, TPixel colour,
                      const win::TRectSet& clip, const TBlendTable*& table) const
{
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
    TPixel* const pixels = surface.Row(0);
    const auto stride = static_cast<std::size_t>(surface.Width());
    const TCoverageRun* const runs = glyph.Runs.data();
    const std::uint32_t* const rowRuns = glyph.RowRuns.data();
    const TBlendTable* blend = table;
    for (const win::TRect& c : clip.Rects()) {
        // Glyph rows and columns inside this clip rectangle.
        const int rowBegin = std::max<int>(top, c.Top) - boxTop;
        const int rowEnd = std::min<int>(bottom, c.Bottom) - boxTop;
        const int clipBegin = std::max<int>(left, c.Left) - boxLeft;
        const int clipEnd = std::min<int>(right, c.Right) - boxLeft;
        if (rowBegin >= rowEnd || clipBegin >= clipEnd) continue;
        const TCoverageRun* run = runs + rowRuns[rowBegin];
        const TCoverageRun* const end = runs + rowRuns[rowEnd];
        for (; run != end; ++run) {
            const int b = std::max(run->Begin, clipBegin);
            const int e = std::min(run->End, clipEnd);
            if (b >= e) continue;
            TPixel* at =
                pixels + static_cast<std::size_t>(boxTop + run->Row) * stride + static_cast<std::size_t>(boxLeft + b);
            if (!blend) blend = &FBlend.For(*at, colour);
            blend->BlendRun(at, coverage + static_cast<std::size_t>(run->Row) * width + static_cast<std::size_t>(b),
                            e - b);
        }
    }
    table = blend;
}

void TFont::DrawLine(TSurface& surface, int x, int y, int width, TPixel colour, const win::TRectSet& clip) const
{
    if (width <= 0) return;
    const win::TRect line = win::IntersectRects({x, y, x + width, y + 1}, surface.Bounds());
    if (win::IsRectEmpty(line)) return;
    for (const win::TRect& c : clip.Rects()) {
        const win::TRect r = win::IntersectRects(line, c);
        if (win::IsRectEmpty(r)) continue;
        TPixel* row = surface.Row(r.Top);
        std::fill(row + r.Left, row + r.Right, colour);
    }
}

int TFont::DrawText(TSurface& surface, int x, int y, std::string_view text, TPixel colour,
                    const win::TRectSet& clip) const
{
    const int baseline = y + static_cast<int>(FMetrics.tmAscent);
    // Only glyphs whose ink can reach the clip's bounds are rendered; advances never go left, so
    // once the pen is past the right bound nothing further can show.
    const win::TRect bounds = win::IntersectRects(clip.Bounds(), surface.Bounds());
    const bool rowsVisible = !win::IsRectEmpty(bounds) &&
                             static_cast<std::int64_t>(baseline) -
                                 FInkAbove<bounds.Bottom&& static_cast<std::int64_t>(baseline) + FInkBelow> bounds.Top;
    std::int64_t pen = x;
    std::size_t i = 0;
    const TBlendTable* table = nullptr;
    if (rowsVisible)
        for (; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (pen + FInkLeft >= bounds.Right) break;
            if (pen + FInkRight > bounds.Left)
                DrawGlyph(surface, static_cast<int>(pen), baseline, Glyph(c), colour, clip, table);
            pen += FAdvances[c];
        }
    const int width = win::CoordAdd(pen - x, TextWidth(text.substr(i)));
    if (FUnderline) DrawLine(surface, x, y + FUnderlineRow, width, colour, clip);
    if (FStrikeOut) DrawLine(surface, x, y + FStrikeOutRow, width, colour, clip);
    return width;
}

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
    SetFontDirectory({});
}

TFontEngine::~TFontEngine() = default;

std::string TFontEngine::BuiltInFontDirectory() { return VANTREL_DEFAULT_FONT_DIR; }

void TFontEngine::SetFontDirectory(const std::string& path)
{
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
    DropCaches();
}

void TFontEngine::DropCaches()
{
    FFonts.clear();
    FFiles.clear();
}

std::string TFontEngine::PathOf(const std::string& fileName) const
{
    std::string path = FDirectory;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + fileName;
}

std::shared_ptr<TFontFile> TFontEngine::File(const std::string& fileName, std::string& failure)
{
    auto it = FFiles.find(fileName);
    if (it == FFiles.end()) {
        TLoadedFile loaded;
        const std::string path = PathOf(fileName);
        std::error_code ignored;
        if (!FLibrary->Library) {
            loaded.Failure = "FreeType could not be started";
        } else if (std::filesystem::is_directory(path, ignored)) {
            loaded.Failure = "is a directory";
        } else if (std::FILE* probe = std::fopen(path.c_str(), "rb"); probe == nullptr) {
            // The system's own words: no such file, permission denied, not a directory.
            loaded.Failure = std::strerror(errno);
        } else {
            std::fclose(probe);
            FT_Face face = nullptr;
            if (const FT_Error error = FT_New_Face(FLibrary->Library, path.c_str(), 0, &face); error != 0) {
                loaded.Failure = FreeTypeFailure(error);
            } else if (!FT_IS_SCALABLE(face)) {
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
        it = FFiles.emplace(fileName, std::move(loaded)).first;
    }
    failure = it->second.Failure;
    return it->second.File;
}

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
    std::shared_ptr<TFontFile> file = File(wanted, failure);
    if (!file) file = File(FontFileName(family, false, false), fallbackFailure);
    if (!file) file = File(FontFileName(TFontFamily::ffSans, bold, italic), fallbackFailure);
    if (!file) file = File(FontFileName(TFontFamily::ffSans, false, false), fallbackFailure);
    if (!file) throw EFontError(PathOf(wanted), failure, FSource);

    auto font = std::make_shared<const TFont>(file, request, FGlyphCache);
    if (FFonts.size() >= kMaxCachedFonts)
        FFonts.erase(std::min_element(FFonts.begin(), FFonts.end(), [](const TCachedFont& a, const TCachedFont& b) {
            return a.LastUse < b.LastUse;
        }));
    FFonts.push_back({request, font, ++FUseClock});
    return font;
}

void SetFontDirectory(const std::string& path) { TFontEngine::Instance().SetFontDirectory(path); }

}  // namespace vantrel::gdi
