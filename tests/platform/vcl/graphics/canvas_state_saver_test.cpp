// TCanvasStateSaver: the pen, brush and font come back however the scope ends, and a canvas
// that was not changed keeps the drawing objects it had realised.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "graphics_fixture.h"
#include "support/canvas_state.h"
#include <vantrel/platform/vcl/graphics/bitmap.h>
#include <vantrel/platform/vcl/graphics/canvas_state_saver.h>

namespace vantrel::vcl {
namespace {

using vantrel::testing::TCanvasValues;

class CanvasStateSaverTest : public testing::TGdiLeakTest {
protected:
    void SetUp() override
    {
        TGdiLeakTest::SetUp();
        FBitmap = std::make_unique<TBitmap>(8, 8);
    }
    void ReleaseObjects() override { FBitmap.reset(); }

    TCanvas& Canvas() { return *FBitmap->Canvas(); }

    std::unique_ptr<TBitmap> FBitmap;
};

TEST_F(CanvasStateSaverTest, PenBrushAndFontComeBackOnEveryExit)
{
    for (const bool raise : {false, true}) {
        SCOPED_TRACE(raise ? "exception" : "normal exit");
        TCanvasValues::SetUnusual(Canvas());
        const TCanvasValues before = TCanvasValues::Of(Canvas());
        try {
            const TCanvasStateSaver saved(Canvas());
            Canvas().Pen()->SetColor(clRed);
            Canvas().Pen()->SetWidth(1);
            Canvas().Pen()->SetMode(pmCopy);
            Canvas().Brush()->SetStyle(bsClear);
            Canvas().Font()->SetHeight(-11);
            Canvas().Font()->SetStyle(TFontStyles{fsBold});
            Canvas().FillRect(win::Rect(0, 0, 4, 4));
            if (raise) throw std::runtime_error("painter failed");
        } catch (const std::runtime_error&) {}
        EXPECT_EQ(TCanvasValues::Of(Canvas()), before);
    }
}

// Drawing realised the pen and the brush; a saver around a scope that changed nothing for good
// assigns nothing back, so the same handles stay.
TEST_F(CanvasStateSaverTest, UnchangedCanvasKeepsItsHandles)
{
    Canvas().Pen()->SetColor(clBlue);
    Canvas().Rectangle(0, 0, 6, 6);
    const gdi::HPEN pen = Canvas().Pen()->Handle();
    const gdi::HBRUSH brush = Canvas().Brush()->Handle();
    const gdi::HFONT font = Canvas().Font()->Handle();
    {
        const TCanvasStateSaver saved(Canvas());
        Canvas().MoveTo(0, 0);
        Canvas().LineTo(5, 5);
    }
    EXPECT_EQ(Canvas().Pen()->Handle(), pen);
    EXPECT_EQ(Canvas().Brush()->Handle(), brush);
    EXPECT_EQ(Canvas().Font()->Handle(), font);
}

}  // namespace
}  // namespace vantrel::vcl
