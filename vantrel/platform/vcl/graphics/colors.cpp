/*
 * Resolves system colours at the moment of the call, and detects a scheme change by comparing
 * version numbers.
 */
#include <vantrel/platform/vcl/graphics/colors.h>

#include <cstdint>

#include <vantrel/platform/gdi/sys_colors.h>

namespace vantrel::vcl {

TColor ColorToRGB(TColor Color)
{
    // The low byte is the index GetSysColor takes, so the system flag is masked off.
    if (IsSystemColor(Color)) return static_cast<TColor>(gdi::GetSysColor(Color & 0xFF));
    return Color;
}

win::COLORREF ColorToColorRef(TColor Color)
{
    return static_cast<win::COLORREF>(static_cast<std::uint32_t>(ColorToRGB(Color)));
}

void TSchemeStamp::Take() { FVersion = gdi::SysColorsVersion(); }

bool TSchemeStamp::Stale(TColor Color) const { return IsSystemColor(Color) && FVersion != gdi::SysColorsVersion(); }

}  // namespace vantrel::vcl
