// The push button's face as the focus comes and goes: the black frame of the button Enter
// clicks, the focus rectangle only while it has the focus, and the same pixels whenever it paints
// again.

#include "controls_fixture.h"

#include <vector>

#include <vantrel/platform/vcl/controls/button.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using ButtonPaintTest = ControlsTest;

// Reads the pixels from the screen, row by row from the top left, so pixel (x, y) is element y *
// Width + x and front() is the corner. A 75 by 25 button gives 1875 entries. Pending paints must
// be pumped first, or the picture shows the old face.
std::vector<COLORREF> Picture(TControl& Control)
{
    std::vector<COLORREF> pixels;
    const TPoint origin = Control.ClientOrigin();
    for (int y = 0; y < Control.Height(); ++y)
        for (int x = 0; x < Control.Width(); ++x) pixels.push_back(gdi::GetScreenPixel(origin.X + x, origin.Y + y));
    return pixels;
}

TEST_F(ButtonPaintTest, FrameAndFocusRectangleFollowTheFocusThroughRepaints)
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
        // Moves the focus off the button, so that the first picture is an unfocused one.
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
        // A default button has a black corner even without the focus, so for it this difference
        // has to come from something other than the corner, such as the focus rectangle.
        EXPECT_NE(focused, unfocused);
        // A mark drawn by inverting pixels would cancel itself if painted twice over the same
        // background, so the second paint must match the first.
        button->Repaint();
        EXPECT_EQ(Picture(*button), focused) << "a focused button painted again";

        other->SetFocus();
        Pump();
        EXPECT_EQ(Picture(*button), unfocused) << "the button gave the focus away";
    }
}

}  // namespace
}  // namespace vantrel::vcl::testing
