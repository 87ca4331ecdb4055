#pragma once
// Blending glyph coverage over surface pixels in one text colour.
//
// A coverage value a mixes each channel as (text * a + under * (255 - a) + 127) / 255. Text is
// nearly always drawn over a flat background, so for one background and one text colour the 256
// possible results are worked out once and a pixel of that background costs a table read; any
// other pixel is mixed channel by channel with the same formula, so both give the same bytes.

#include <array>
#include <cstddef>
#include <cstdint>

#include <vantrel/platform/gdi/surface.h>

namespace vantrel::gdi {

// One channel-wise mix of `over` onto `under` at coverage `alpha` (0..255).
constexpr TPixel BlendPixel(TPixel under, TPixel over, unsigned alpha)
{
    if (alpha == 0) return under;
    if (alpha >= 255) return over;
    const unsigned inv = 255 - alpha;
    auto channel = [&](int shift) {
        const unsigned s = (over >> shift) & 0xFF;
        const unsigned d = (under >> shift) & 0xFF;
        return ((s * alpha + d * inv + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// The 256 mixes of one text colour over one background.
struct TBlendTable {
    TPixel Under = 0;
    TPixel Over = 0;
    std::array<TPixel, 256> Mix{};

    void Make(TPixel under, TPixel over);
    // Blends `count` coverage values over the pixels from `row` on.
    void BlendRun(TPixel* row, const std::uint8_t* coverage, int count) const
    {
        // Locals: the pixel stores could otherwise alias the table's fields.
        const TPixel under = Under;
        const TPixel* mix = Mix.data();
        for (int i = 0; i < count; ++i) {
            const TPixel d = row[i];
            row[i] = d == under ? mix[coverage[i]] : BlendOther(d, coverage[i]);
        }
    }

private:
    // Kept out of line so the loop over the common pixels stays in registers.
    TPixel BlendOther(TPixel under, unsigned alpha) const;
};

// A few tables, kept for the pairs of colours used last: a repaint draws its texts in a handful
// of colour pairs (rows, the selection, the header), so each table is made once and reused.
class TBlendTables {
public:
    const TBlendTable& For(TPixel under, TPixel over);

private:
    static constexpr std::size_t kCount = 4;
    std::array<TBlendTable, kCount> FTables{};
    std::array<bool, kCount> FMade{};
    std::size_t FNext = 0;
};

}  // namespace vantrel::gdi
