#pragma once
// Finding a face for a character the chosen face lacks, through fontconfig: the system's faces
// sorted by closeness to a family and style, the first one whose character set holds the
// character wins. Only outline faces without colour bitmaps qualify, since glyphs are rendered
// as 8-bit coverage at any size.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vantrel::gdi {

// A face file on the system, and the face's index inside it (a collection holds several).
struct TFallbackFace {
    std::string Path;
    int Index = 0;
};

class TFontFallback {
public:
    TFontFallback();
    ~TFontFallback();
    TFontFallback(const TFontFallback&) = delete;
    TFontFallback& operator=(const TFontFallback&) = delete;

    // The face nearest to the family and style that has `c`, or nullptr when no face has it.
    // The answer stays valid as long as this object.
    const TFallbackFace* FaceFor(char32_t c, const std::string& family, bool bold, bool italic);

private:
    struct TCandidate;
    struct TStyle;
    TStyle& StyleFor(const std::string& family, bool bold, bool italic);

    struct TConfigHolder;
    std::unique_ptr<TConfigHolder> FConfig;
    std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<TStyle>> FStyles;
};

}  // namespace vantrel::gdi
