#include "controls_fixture.h"

#include <vantrel/platform/vcl/controls/win_control.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using BiDiModeTest = ControlsTest;

// A control whose window carries the extended styles of its bidirectional mode.
class TBiDiControl : public TWinControl {
public:
    using TWinControl::TWinControl;

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TWinControl::CreateParams(Params);
        AddBiDiModeExStyle(Params.ExStyle);
    }
};

constexpr DWORD kBiDiStyles = WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR | WS_EX_RIGHT;

DWORD BiDiStylesOf(TWinControl& Control)
{
    return static_cast<DWORD>(GetWindowLongA(Control.Handle(), GWL_EXSTYLE)) & kBiDiStyles;
}

TEST_F(BiDiModeTest, OnlyAMiddleEastLocaleTurnsTheModeIntoWindowStyles)
{
    struct TCase {
        TBiDiMode Mode;
        bool MiddleEast;
        bool Reading, ScrollBar, Alignment;
        DWORD Styles;
    };
    const TCase cases[] = {
        {bdLeftToRight, false, false, false, false, 0},
        {bdRightToLeft, false, false, false, false, 0},
        {bdRightToLeftNoAlign, false, false, false, false, 0},
        {bdRightToLeftReadingOnly, false, false, false, false, 0},
        {bdLeftToRight, true, false, false, false, 0},
        {bdRightToLeft, true, true, true, true, kBiDiStyles},
        {bdRightToLeftNoAlign, true, true, true, false, WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
        {bdRightToLeftReadingOnly, true, true, false, false, WS_EX_RTLREADING},
    };
    auto form = MakeForm();
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.Mode << (c.MiddleEast ? ", middle east" : ", plain"));
        SetSysLocaleMiddleEast(c.MiddleEast);
        EXPECT_EQ(SysLocale().MiddleEast, c.MiddleEast);
        auto control = std::make_unique<TBiDiControl>(nullptr);
        control->SetParent(form.get());
        control->SetBiDiMode(c.Mode);
        EXPECT_EQ(control->UseRightToLeftReading(), c.Reading);
        EXPECT_EQ(control->UseRightToLeftScrollBar(), c.ScrollBar);
        EXPECT_EQ(control->UseRightToLeftAlignment(), c.Alignment);
        EXPECT_EQ(BiDiStylesOf(*control), c.Styles);
    }
}

TEST_F(BiDiModeTest, ANewModeTakesANewWindow)
{
    SetSysLocaleMiddleEast(true);
    auto form = MakeForm();
    auto* control = new TBiDiControl(form.get());
    control->SetParent(form.get());
    ASSERT_EQ(BiDiStylesOf(*control), 0U);
    control->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(BiDiStylesOf(*control), kBiDiStyles);
    control->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(BiDiStylesOf(*control), 0U);
}

TEST_F(BiDiModeTest, TheLocaleIsPlainAgainAfterAReset)
{
    SetSysLocaleMiddleEast(true);
    ResetWindowManager();
    EXPECT_FALSE(SysLocale().MiddleEast);
}

}  // namespace
}  // namespace vantrel::vcl::testing
