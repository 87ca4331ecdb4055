// DoubleBuffered: a control that paints itself paints off the window and reaches it in one
// copy, with the same pixels and only inside what was invalid.

#include "controls_fixture.h"

#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/vcl/graphics/canvas.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using DoubleBufferTest = ControlsTest;

// Fills its left half with Fill and draws a black line across, noting where it painted.
class TPainter : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    TColor Fill = clRed;
    HWND PaintedOnWindow = nullptr;
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        PaintedOnWindow = gdi::WindowFromDC(Canvas()->Handle());
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(Rect(0, 0, Width() / 2, Height()));
        Canvas()->Pen()->SetColor(clBlack);
        Canvas()->MoveTo(0, 10);
        Canvas()->LineTo(Width(), 10);
    }
};

TEST_F(DoubleBufferTest, PaintsOffTheWindowWithTheSamePixelsInsideTheInvalidPart)
{
    auto form = MakeForm();
    form->SetColor(clWhite);
    auto* painter = new TPainter(form.get());
    painter->SetParent(form.get());
    painter->SetBounds(0, 0, 40, 20);
    painter->SetColor(clSilver);
    form->Show();
    Pump();

    auto picture = [&] {
        std::vector<COLORREF> pixels;
        const TPoint origin = painter->ClientOrigin();
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) pixels.push_back(gdi::GetScreenPixel(origin.X + x, origin.Y + y));
        return pixels;
    };
    std::vector<COLORREF> pictures[2];
    for (bool buffered : {false, true}) {
        SCOPED_TRACE(buffered);
        painter->SetDoubleBuffered(buffered);
        painter->Fill = clRed;
        painter->Repaint();
        EXPECT_EQ(painter->PaintedOnWindow != nullptr, !buffered);
        // Only the top-left corner is invalid: the new fill shows there and nowhere else.
        painter->Fill = clBlue;
        const RECT corner = Rect(0, 0, 5, 5);
        InvalidateRect(painter->Handle(), &corner, FALSE);
        painter->Update();
        pictures[buffered ? 1 : 0] = picture();
        EXPECT_EQ(pictures[buffered ? 1 : 0][0], ColorToColorRef(clBlue));
        EXPECT_EQ(pictures[buffered ? 1 : 0][6], ColorToColorRef(clRed));
        EXPECT_EQ(pictures[buffered ? 1 : 0][39], ColorToColorRef(clSilver));  // the erased right half
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

}  // namespace
}  // namespace vantrel::vcl::testing
