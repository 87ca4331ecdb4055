// Shaping.
//   - decoding, faces, bidi levels and scripts per character
//   - runs of one level, face and script, shaped by HarfBuzz
//   - visual order of the runs, whole-pixel positions and the widths of the units

#include <vantrel/platform/gdi/text_shaper.h>

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <vantrel/platform/text/graphemes.h>
#include <vantrel/platform/text/utf8.h>

namespace vantrel::gdi {

namespace {

struct TBufferHolder {
    hb_buffer_t* Buffer = hb_buffer_create();
    TBufferHolder() = default;
    ~TBufferHolder() { hb_buffer_destroy(Buffer); }
    TBufferHolder(const TBufferHolder&) = delete;
    TBufferHolder& operator=(const TBufferHolder&) = delete;
};

// Characters that belong with the character before them whatever their own script or face:
// marks, joiners and variation selectors.
bool ClingsToPrevious(char32_t c)
{
    if (c == U'\u200C' || c == U'\u200D' || (c >= U'\uFE00' && c <= U'\uFE0F') || (c >= 0xE0100 && c <= 0xE01EF))
        return true;
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return false;
    }
}

// Scripts whose text must measure as the sum of its letters: no kerning, no ligatures.
bool IsSimpleScript(hb_script_t script)
{
    return script == HB_SCRIPT_LATIN || script == HB_SCRIPT_GREEK || script == HB_SCRIPT_CYRILLIC ||
           script == HB_SCRIPT_COMMON;
}

bool IsRealScript(hb_script_t script)
{
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

struct TRun {
    std::size_t Begin = 0;  // characters [Begin, End)
    std::size_t End = 0;
    FriBidiLevel Level = 0;
    std::uint32_t Face = 0;
    hb_script_t Script = HB_SCRIPT_COMMON;
};

// The bidi embedding levels of the characters; all zero for left-to-right text without a
// character of a right-to-left script.
std::vector<FriBidiLevel> Levels(const std::vector<FriBidiChar>& chars, bool rightToLeft)
{
    const auto n = static_cast<FriBidiStrIndex>(chars.size());
    std::vector<FriBidiLevel> levels(chars.size(), 0);
    std::vector<FriBidiCharType> types(chars.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    const bool anyRtl = std::any_of(types.begin(), types.end(), [](FriBidiCharType t) {
        return FRIBIDI_IS_RTL(t) || FRIBIDI_IS_ARABIC(t) || FRIBIDI_IS_EXPLICIT(t) || FRIBIDI_IS_ISOLATE(t);
    });
    if (!rightToLeft && !anyRtl) return levels;
    std::vector<FriBidiBracketType> brackets(chars.size());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0)
        std::fill(levels.begin(), levels.end(), rightToLeft ? 1 : 0);
    return levels;
}

// Reorders runs from reading order to the order they are drawn in, left to right: from the
// highest level down to the lowest odd one, every sequence of runs at that level or above turns
// round.
void ToVisualOrder(std::vector<TRun>& runs)
{
    if (runs.empty()) return;
    FriBidiLevel highest = 0;
    FriBidiLevel lowestOdd = FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 2;
    for (const TRun& r : runs) {
        highest = std::max(highest, r.Level);
        if (r.Level % 2 == 1) lowestOdd = std::min(lowestOdd, r.Level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level)
        for (std::size_t i = 0; i < runs.size();) {
            if (runs[i].Level < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < runs.size() && runs[j].Level >= level) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
}

int RoundPixels(hb_position_t v) { return static_cast<int>((static_cast<long long>(v) + 32) >> 6); }

}  // namespace

bool IsAscii(std::string_view text)
{
    // Eight bytes at a time: painting asks this of every string it draws or measures.
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof word);
        if ((word & highBits) != 0) return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

TShapedRun ShapeText(std::string_view text, bool rightToLeft, TShapeFaces& faces)
{
    TShapedRun out;
    out.UnitWidths.assign(text.size(), -1);
    if (text.empty()) return out;

    // Characters, where each starts, and the face and script of each.
    std::vector<FriBidiChar> chars;
    std::vector<std::size_t> offsets;
    chars.reserve(text.size());
    offsets.reserve(text.size() + 1);
    for (std::size_t pos = 0; pos < text.size();) {
        const text::TDecoded d = text::DecodeAt(text, pos);
        chars.push_back(d.Char);
        offsets.push_back(pos);
        pos += d.Length;
    }
    offsets.push_back(text.size());
    const std::size_t n = chars.size();

    std::vector<std::uint32_t> face(n);
    std::vector<hb_script_t> script(n);
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = chars[i];
        const bool clings = i > 0 && ClingsToPrevious(c);
        face[i] = clings && faces.HasChar(face[i - 1], c) ? face[i - 1] : faces.FaceFor(c);
        script[i] = hb_unicode_script(unicode, c);
        if (clings && i > 0) script[i] = script[i - 1];
    }
    // Common and inherited characters take the script around them: the one before, else the
    // first real one after.
    for (std::size_t i = 0; i < n; ++i)
        if (!IsRealScript(script[i]) && i > 0 && IsRealScript(script[i - 1])) script[i] = script[i - 1];
    for (std::size_t i = n; i-- > 0;)
        if (!IsRealScript(script[i]) && i + 1 < n && IsRealScript(script[i + 1])) script[i] = script[i + 1];
    for (hb_script_t& s : script)
        if (!IsRealScript(s)) s = HB_SCRIPT_COMMON;
    const std::vector<FriBidiLevel> levels = Levels(chars, rightToLeft);

    std::vector<TRun> runs;
    for (std::size_t i = 0; i < n; ++i) {
        if (runs.empty() || runs.back().Level != levels[i] || runs.back().Face != face[i] ||
            runs.back().Script != script[i])
            runs.push_back({i, i, levels[i], face[i], script[i]});
        runs.back().End = i + 1;
    }
    ToVisualOrder(runs);

    // Units: grapheme boundaries where shaping also starts a cluster. unitOf maps each character
    // to the byte its unit starts at.
    std::vector<bool> clusterStart(n, false);
    std::vector<hb_glyph_info_t> infos;
    std::vector<hb_glyph_position_t> positions;
    std::vector<std::uint32_t> glyphFaces;
    TBufferHolder buffer;
    static const hb_feature_t simpleFeatures[] = {
        {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    for (const TRun& run : runs) {
        hb_buffer_clear_contents(buffer.Buffer);
        hb_buffer_add_codepoints(buffer.Buffer, chars.data(), static_cast<int>(n), static_cast<unsigned>(run.Begin),
                                 static_cast<int>(run.End - run.Begin));
        hb_buffer_set_direction(buffer.Buffer, run.Level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer.Buffer, run.Script);
        hb_buffer_guess_segment_properties(buffer.Buffer);
        const bool simple = IsSimpleScript(run.Script);
        hb_shape(faces.ShapingFont(run.Face), buffer.Buffer, simple ? simpleFeatures : nullptr,
                 simple ? static_cast<unsigned>(std::size(simpleFeatures)) : 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.Buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer.Buffer, &count);
        for (unsigned g = 0; g < count; ++g) {
            infos.push_back(info[g]);
            positions.push_back(pos[g]);
            glyphFaces.push_back(run.Face);
            if (info[g].cluster < n) clusterStart[info[g].cluster] = true;
        }
    }
    const std::vector<std::size_t> graphemes = text::GraphemeBoundaries(text);
    std::vector<std::size_t> unitOf(n, 0);
    std::size_t nextGrapheme = 0;  // index into graphemes of the first boundary not before offsets[i]
    for (std::size_t i = 0; i < n; ++i) {
        while (nextGrapheme < graphemes.size() && graphemes[nextGrapheme] < offsets[i]) ++nextGrapheme;
        const bool atGrapheme = nextGrapheme < graphemes.size() && graphemes[nextGrapheme] == offsets[i];
        const bool starts = i == 0 || (clusterStart[i] && atGrapheme);
        unitOf[i] = starts ? offsets[i] : unitOf[i - 1];
        if (starts) out.UnitWidths[offsets[i]] = 0;
    }

    hb_font_t* nominal = nullptr;
    std::uint32_t nominalFace = 0;
    int pen = 0;
    out.Glyphs.reserve(infos.size());
    for (std::size_t g = 0; g < infos.size(); ++g) {
        const std::uint32_t f = glyphFaces[g];
        if (!nominal || nominalFace != f) {
            nominal = faces.ShapingFont(f);
            nominalFace = f;
        }
        const hb_codepoint_t id = infos[g].codepoint;
        // A glyph at its own advance keeps the face's hinted one; one that shaping moved takes
        // the shaped advance.
        const hb_position_t own = hb_font_get_glyph_h_advance(nominal, id);
        const int advance =
            positions[g].x_advance == own ? faces.Advance(f, id) : std::max(0, RoundPixels(positions[g].x_advance));
        const std::size_t cluster = std::min<std::size_t>(infos[g].cluster, n - 1);
        out.Glyphs.push_back({f, id, pen + RoundPixels(positions[g].x_offset), RoundPixels(positions[g].y_offset),
                              static_cast<std::uint32_t>(offsets[cluster])});
        pen += advance;
        out.UnitWidths[unitOf[cluster]] += advance;
    }
    out.Width = pen;
    return out;
}

}  // namespace vantrel::gdi
