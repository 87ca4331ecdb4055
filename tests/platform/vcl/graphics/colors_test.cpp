/*
 * Runs a table of colours through ColorToRGB: system colours must give what GetSysColor returns at
 * that moment, while plain colours, clNone and clDefault come back unchanged.
 */
#include <gtest/gtest.h>

#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel::vcl {
namespace {

TEST(GraphicsColors, ColorToRGBResolvesSystemColoursOnly)
{
    struct TCase {
        TColor Color;
        int SysIndex;  // -1: passes unchanged
    };
    const TCase cases[] = {
        {clWindow, win::COLOR_WINDOW},
        {clWindowText, win::COLOR_WINDOWTEXT},
        {clHighlight, win::COLOR_HIGHLIGHT},
        {clBtnFace, win::COLOR_BTNFACE},
        {cl3DDkShadow, win::COLOR_3DDKSHADOW},
        {clInfoBk, win::COLOR_INFOBK},
        {clRed, -1},
        {clGray, -1},
        {static_cast<TColor>(0x123456), -1},
        {clNone, -1},
        {clDefault, -1},
    };
    for (const TCase& c : cases) {
        const TColor expected = c.SysIndex < 0 ? c.Color : static_cast<TColor>(gdi::GetSysColor(c.SysIndex));
        EXPECT_EQ(ColorToRGB(c.Color), expected) << ColorToString(c.Color);
        // The same value under another type, so clNone and clDefault are passed on here too and a
        // caller has to deal with them beforehand.
        EXPECT_EQ(ColorToColorRef(c.Color), static_cast<win::COLORREF>(expected));
    }
    EXPECT_NE(ColorToRGB(clWindow), ColorToRGB(clWindowText)) << "the scheme's values, not the indexes";
}

}  // namespace
}  // namespace vantrel::vcl
