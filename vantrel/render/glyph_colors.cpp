/*
 * Draws a glyph with four classic colours replaced by the current system colours paired with them
 * in a table. If all the pairs already agree, or the glyph is empty, the bitmap is drawn directly;
 * otherwise a copy is recoloured pixel by pixel and drawn in its place.
 */
#include <vantrel/render/glyph_colors.h>

#include <algorithm>
#include <array>
#include <iterator>

#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel {

using namespace vcl;

namespace {

struct TGlyphColor {
    TColor Classic;
    int SysColor;
};

constexpr std::array<TGlyphColor, 4> kGlyphColors = {{
    {clBlack, win::COLOR_WINDOWTEXT},
    {clGray, win::COLOR_BTNSHADOW},
    {clSilver, win::COLOR_BTNFACE},
    {clWhite, win::COLOR_WINDOW},
}};

bool SchemeKeepsGlyphColors()
{
    return std::all_of(kGlyphColors.begin(), kGlyphColors.end(), [](const TGlyphColor& c) {
        return static_cast<TColor>(gdi::GetSysColor(c.SysColor)) == c.Classic;
    });
}

}  // namespace

void DrawSchemeGlyph(TCanvas& Canvas, int X, int Y, TBitmap* Glyph)
{
    if (Glyph == nullptr) return;
    if (SchemeKeepsGlyphColors() || Glyph->Empty()) {
        Canvas.Draw(X, Y, Glyph);
        return;
    }
    // A full-colour copy: a palette picture could not take the scheme's colours.
    TBitmap mapped(Glyph->Width(), Glyph->Height());
    mapped.Canvas()->Draw(0, 0, Glyph);
    const bool transparent = Glyph->Transparent();
    const TColor keep = transparent ? Glyph->TransparentColor() : clNone;
    for (int y = 0; y < Glyph->Height(); ++y)
        for (int x = 0; x < Glyph->Width(); ++x) {
            const TColor pixel = mapped.Canvas()->Pixels(x, y);
            // The transparent colour stays even when it is one of the four; recoloured, those
            // pixels would no longer match it and would show up.
            if (transparent && pixel == keep) continue;
            // Only exact matches are mapped, so in-between shades keep their colour.
            const auto* c = std::find_if(kGlyphColors.begin(), kGlyphColors.end(),
                                         [&](const TGlyphColor& g) { return g.Classic == pixel; });
            if (c != kGlyphColors.end())
                mapped.Canvas()->SetPixels(x, y, static_cast<TColor>(gdi::GetSysColor(c->SysColor)));
        }
    if (transparent) {
        mapped.SetTransparentColor(keep);
        mapped.SetTransparent(true);
    }
    Canvas.Draw(X, Y, &mapped);
}

}  // namespace vantrel
