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
    const TCase Cases[] = {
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
    for (const TCase& C : Cases) {
        const TColor Expected = C.SysIndex < 0 ? C.Color : static_cast<TColor>(gdi::GetSysColor(C.SysIndex));
        EXPECT_EQ(ColorToRGB(C.Color), Expected) << ColorToString(C.Color);
        EXPECT_EQ(ColorToColorRef(C.Color), static_cast<win::COLORREF>(Expected));
    }
    EXPECT_NE(ColorToRGB(clWindow), ColorToRGB(clWindowText)) << "the scheme's values, not the indexes";
}

}  // namespace
}  // namespace vantrel::vcl
