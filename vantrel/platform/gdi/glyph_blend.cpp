/*
 * Builds the mix table for a colour pair and hands out cached ones, replacing them in turn.
 */
#include <vantrel/platform/gdi/glyph_blend.h>

namespace vantrel::gdi {

void TBlendTable::Make(TPixel under, TPixel over)
{
    Under = under;
    Over = over;
    for (unsigned a = 0; a < 256; ++a) Mix[a] = BlendPixel(under, over, a);
}

TPixel TBlendTable::BlendOther(TPixel under, unsigned alpha) const { return BlendPixel(under, Over, alpha); }

const TBlendTable& TBlendTables::For(TPixel under, TPixel over)
{
    for (std::size_t i = 0; i < kCount; ++i)
        if (FMade[i] && FTables[i].Under == under && FTables[i].Over == over) return FTables[i];
    // A hit leaves FNext alone, so the fourth miss after this one overwrites the table returned
    // here.
    TBlendTable& t = FTables[FNext];
    FMade[FNext] = true;
    FNext = (FNext + 1) % kCount;
    t.Make(under, over);
    return t;
}

}  // namespace vantrel::gdi
