/*
 * Resolves colours for the drawing layer, looking system colours up afresh on each call.
 */
#include <vantrel/platform/vcl/graphics/colors.h>

#include <cstdint>

#include <vantrel/platform/gdi/sys_colors.h>

namespace vantrel::vcl {

TColor ColorToRGB(TColor Color)
{
    // System colours are the negative values; their low byte is the GetSysColor index.
    if (Color < 0) return static_cast<TColor>(gdi::GetSysColor(Color & 0xFF));
    return Color;
}

win::COLORREF ColorToColorRef(TColor Color)
{
    return static_cast<win::COLORREF>(static_cast<std::uint32_t>(ColorToRGB(Color)));
}

}  // namespace vantrel::vcl
