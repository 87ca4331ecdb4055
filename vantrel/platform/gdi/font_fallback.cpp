/*
 * Finds, through fontconfig, an installed face that can draw a given character. FaceFor asks
 * StyleFor for the faces sorted by closeness to a family and style, then takes the first one whose
 * character set holds the character. The sort runs once for each family, bold and italic
 * combination, and each answer is remembered beside its list, so repeated lookups cost only map
 * searches.
 */
#include <vantrel/platform/gdi/font_fallback.h>

#include <fontconfig/fontconfig.h>

#include <unordered_map>

namespace vantrel::gdi {

// Config is null when fontconfig cannot load its configuration; StyleFor then leaves the list
// empty and every lookup answers nullptr.
struct TFontFallback::TConfigHolder {
    FcConfig* Config = FcInitLoadConfigAndFonts();
    TConfigHolder() = default;
    ~TConfigHolder()
    {
        if (Config) FcConfigDestroy(Config);
    }
    TConfigHolder(const TConfigHolder&) = delete;
    TConfigHolder& operator=(const TConfigHolder&) = delete;
};

// One face of the sorted list, with its character set kept referenced.
struct TFontFallback::TCandidate {
    TFallbackFace Face;
    FcCharSet* Chars = nullptr;
    // FcCharSetCopy adds a reference instead of duplicating the set. The set read from a pattern
    // belongs to that pattern, so without this reference it could vanish with the sorted list.
    TCandidate(TFallbackFace face, FcCharSet* chars) : Face(std::move(face)), Chars(FcCharSetCopy(chars)) {}
    ~TCandidate()
    {
        if (Chars) FcCharSetDestroy(Chars);
    }
    TCandidate(const TCandidate&) = delete;
    TCandidate& operator=(const TCandidate&) = delete;
};

// The faces sorted for one family and style, and the answers already given for it.
struct TFontFallback::TStyle {
    std::vector<std::unique_ptr<TCandidate>> Candidates;
    // Answers point into Candidates, whose elements sit on the heap and so stay put while the
    // vector grows. A null answer records that no candidate has the character.
    std::unordered_map<char32_t, const TFallbackFace*> Answers;
};

namespace {

// Owners of fontconfig's objects for the length of one sort.
struct TPatternHolder {
    FcPattern* Pattern = FcPatternCreate();
    TPatternHolder() = default;
    ~TPatternHolder()
    {
        if (Pattern) FcPatternDestroy(Pattern);
    }
    TPatternHolder(const TPatternHolder&) = delete;
    TPatternHolder& operator=(const TPatternHolder&) = delete;
};

struct TFontSetHolder {
    FcFontSet* Set = nullptr;
    explicit TFontSetHolder(FcFontSet* set) : Set(set) {}
    ~TFontSetHolder()
    {
        if (Set) FcFontSetDestroy(Set);
    }
    TFontSetHolder(const TFontSetHolder&) = delete;
    TFontSetHolder& operator=(const TFontSetHolder&) = delete;
};

}  // namespace

TFontFallback::TFontFallback() : FConfig(std::make_unique<TConfigHolder>()) {}

TFontFallback::~TFontFallback() = default;

TFontFallback::TStyle& TFontFallback::StyleFor(const std::string& family, bool bold, bool italic)
{
    auto key = std::make_tuple(family, bold, italic);
    auto it = FStyles.find(key);
    if (it != FStyles.end()) return *it->second;
    auto style = std::make_unique<TStyle>();
    if (FConfig->Config) {
        TPatternHolder pattern;
        if (pattern.Pattern) {
            FcPatternAddString(pattern.Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
            FcPatternAddInteger(pattern.Pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
            FcPatternAddInteger(pattern.Pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
            // The configuration's rules must run before the defaults, which fill in only what is
            // still unset; FcFontSort expects both to have been applied.
            FcConfigSubstitute(FConfig->Config, pattern.Pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern.Pattern);
            FcResult result = FcResultNoMatch;
            // FcFalse turns trimming off, so faces that add no characters beyond the earlier ones
            // stay in the list.
            const TFontSetHolder sorted(FcFontSort(FConfig->Config, pattern.Pattern, FcFalse, nullptr, &result));
            for (int i = 0; sorted.Set && i < sorted.Set->nfont; ++i) {
                FcPattern* font = sorted.Set->fonts[i];
                FcChar8* file = nullptr;
                FcCharSet* chars = nullptr;
                FcBool scalable = FcFalse;
                FcBool colour = FcFalse;
                int index = 0;
                if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
                if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) continue;
                // Only an explicit false drops the face; one that does not state the property is
                // kept.
                if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
                if (FcPatternGetBool(font, FC_COLOR, 0, &colour) == FcResultMatch && colour) continue;
                FcPatternGetInteger(font, FC_INDEX, 0, &index);
                style->Candidates.push_back(
                    std::make_unique<TCandidate>(TFallbackFace{reinterpret_cast<const char*>(file), index}, chars));
            }
        }
    }
    // An empty list is stored too, so a failed sort is not tried again.
    return *FStyles.emplace(std::move(key), std::move(style)).first->second;
}

const TFallbackFace* TFontFallback::FaceFor(char32_t c, const std::string& family, bool bold, bool italic)
{
    TStyle& style = StyleFor(family, bold, italic);
    if (auto known = style.Answers.find(c); known != style.Answers.end()) return known->second;
    const TFallbackFace* found = nullptr;
    // List order is the preference: if the first candidate lacks c and the second and third have
    // it, the second wins.
    for (const auto& candidate : style.Candidates)
        if (FcCharSetHasChar(candidate->Chars, static_cast<FcChar32>(c))) {
            found = &candidate->Face;
            break;
        }
    style.Answers.emplace(c, found);
    return found;
}

}  // namespace vantrel::gdi
