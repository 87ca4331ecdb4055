// The push button: its face as the focus comes and goes (the black frame of the button Enter
// clicks, the focus rectangle only while it has the focus, the same pixels whenever it paints
// again, the etched caption when disabled), and a click for every press, quick ones included.

#include "controls_fixture.h"

#include <algorithm>
#include <vector>

#include <vantrel/platform/vcl/controls/button.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using ButtonTest = ControlsTest;

std::vector<COLORREF> Picture(TControl& Control)
{
    std::vector<COLORREF> pixels;
    const TPoint origin = Control.ClientOrigin();
    for (int y = 0; y < Control.Height(); ++y)
        for (int x = 0; x < Control.Width(); ++x) pixels.push_back(gdi::GetScreenPixel(origin.X + x, origin.Y + y));
    return pixels;
}

TEST_F(ButtonTest, FrameAndFocusRectangleFollowTheFocusThroughRepaints)
{
    for (bool isDefault : {false, true}) {
        SCOPED_TRACE(isDefault ? "default button" : "plain button");
        auto form = MakeForm();
        auto* other = new TProbe(form.get(), nullptr, "Other");
        other->SetParent(form.get());
        auto* button = new TButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(60, 0, 75, 25);
        button->SetCaption("OK");
        button->SetDefault(isDefault);
        form->Show();
        Pump();
        other->SetFocus();
        Pump();
        const COLORREF black = ColorToRGB(clBlack);
        const COLORREF corner = gdi::GetScreenPixel(button->ClientOrigin().X, button->ClientOrigin().Y);
        EXPECT_EQ(corner == black, isDefault);

        const std::vector<COLORREF> unfocused = Picture(*button);
        button->Repaint();
        EXPECT_EQ(Picture(*button), unfocused) << "an unfocused button painted again";

        button->SetFocus();
        Pump();
        const std::vector<COLORREF> focused = Picture(*button);
        EXPECT_EQ(focused.front(), black) << "the focused button takes Enter";
        EXPECT_NE(focused, unfocused);
        button->Repaint();
        EXPECT_EQ(Picture(*button), focused) << "a focused button painted again";

        other->SetFocus();
        Pump();
        EXPECT_EQ(Picture(*button), unfocused) << "the button gave the focus away";
    }
}

// Inside the bevel, a disabled caption shows in the shadow colour with a highlight copy beside it
// and no caption colour left.
TEST_F(ButtonTest, ADisabledCaptionIsEtched)
{
    auto form = MakeForm();
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetCaption("HIH");
    form->Show();
    Pump();
    const auto insideColors = [&] {
        std::vector<COLORREF> colors;
        const TPoint origin = button->ClientOrigin();
        for (int y = 3; y < button->Height() - 3; ++y)
            for (int x = 3; x < button->Width() - 3; ++x)
                colors.push_back(gdi::GetScreenPixel(origin.X + x, origin.Y + y));
        return colors;
    };
    const auto has = [](const std::vector<COLORREF>& Colors, TColor Color) {
        return std::find(Colors.begin(), Colors.end(), ColorToRGB(Color)) != Colors.end();
    };
    const std::vector<COLORREF> enabled = insideColors();
    EXPECT_TRUE(has(enabled, clBtnText));
    EXPECT_FALSE(has(enabled, clBtnHighlight));

    button->SetEnabled(false);
    Pump();
    const std::vector<COLORREF> disabled = insideColors();
    EXPECT_FALSE(has(disabled, clBtnText));
    EXPECT_TRUE(has(disabled, clBtnShadow));
    EXPECT_TRUE(has(disabled, clBtnHighlight));
}

// The second press of a double-click is a press like the first: two clicks.
TEST_F(ButtonTest, EachPressOfADoubleClickClicks)
{
    auto form = MakeForm();
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    Pump();
    Click(*button);
    EXPECT_EQ(clicks, 1);
    win::MouseClick(win::mbLeft);
    Pump();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace vantrel::vcl::testing
