#include <gtest/gtest.h>

#include "graphics_fixture.h"
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/graphics/brush.h>
#include <vantrel/platform/vcl/graphics/pen.h>

namespace vantrel::vcl {
namespace {

using PenBrushTest = testing::TGdiLeakTest;

TEST_F(PenBrushTest, PenHandleFollowsItsProperties)
{
    TPen Pen;
    EXPECT_EQ(Pen.Color(), clBlack);
    EXPECT_EQ(Pen.Width(), 1);
    const int Pens = gdi::GdiCounters().pens;
    const gdi::HPEN First = Pen.Handle();
    EXPECT_EQ(gdi::GdiCounters().pens, Pens + 1);

    Pen.SetColor(clRed);
    Pen.SetStyle(psDash);
    EXPECT_EQ(gdi::GetObjectType(First), 0u);
    EXPECT_EQ(gdi::GdiCounters().pens, Pens);
    gdi::LOGPEN Log;
    ASSERT_NE(gdi::GetObjectA(Pen.Handle(), sizeof Log, &Log), 0);
    EXPECT_EQ(Log.lopnColor, win::RGB(255, 0, 0));
    EXPECT_EQ(Log.lopnStyle & gdi::PS_STYLE_MASK, gdi::PS_DASH);
    Pen.SetWidth(3);
    ASSERT_NE(gdi::GetObjectA(Pen.Handle(), sizeof Log, &Log), 0);
    EXPECT_EQ(Log.lopnWidth.X, 3);
    EXPECT_EQ(gdi::GdiCounters().pens, Pens + 1);
}

TEST_F(PenBrushTest, BrushHandleFollowsItsProperties)
{
    TBrush Brush;
    EXPECT_EQ(Brush.Color(), clWhite);
    EXPECT_EQ(Brush.Style(), bsSolid);
    const int Brushes = gdi::GdiCounters().brushes;
    const gdi::HBRUSH First = Brush.Handle();
    Brush.SetColor(clBtnFace);
    EXPECT_EQ(gdi::GetObjectType(First), 0u);
    gdi::LOGBRUSH Log;
    ASSERT_NE(gdi::GetObjectA(Brush.Handle(), sizeof Log, &Log), 0);
    EXPECT_EQ(Log.lbStyle, gdi::BS_SOLID);
    EXPECT_EQ(Log.lbColor, ColorToColorRef(clBtnFace)) << "system colours are resolved";

    Brush.SetStyle(bsClear);
    ASSERT_NE(gdi::GetObjectA(Brush.Handle(), sizeof Log, &Log), 0);
    EXPECT_EQ(Log.lbStyle, gdi::BS_NULL);
    Brush.SetStyle(bsCross);
    ASSERT_NE(gdi::GetObjectA(Brush.Handle(), sizeof Log, &Log), 0);
    EXPECT_EQ(Log.lbStyle, gdi::BS_HATCHED);
    EXPECT_EQ(Log.lbHatch, static_cast<gdi::ULONG_PTR>(gdi::HS_CROSS));
    EXPECT_EQ(gdi::GdiCounters().brushes, Brushes + 1);
}

TEST_F(PenBrushTest, BrushColourAndClearStyleGoTogether)
{
    TBrush Brush;
    Brush.SetStyle(bsClear);
    Brush.SetColor(clYellow);
    EXPECT_EQ(Brush.Style(), bsSolid);
    Brush.SetColor(clNone);
    EXPECT_EQ(Brush.Style(), bsClear);
}

TEST_F(PenBrushTest, AssignCopiesEverythingAndNotifies)
{
    TPen SourcePen;
    SourcePen.SetColor(clNavy);
    SourcePen.SetWidth(2);
    SourcePen.SetStyle(psDot);
    SourcePen.SetMode(pmXor);
    TPen Pen;
    bool Notified = false;
    Pen.OnChange = [&](TObject* Sender) { Notified = Sender == &Pen; };
    Pen.Assign(&SourcePen);
    EXPECT_TRUE(Notified);
    EXPECT_EQ(Pen.Color(), clNavy);
    EXPECT_EQ(Pen.Width(), 2);
    EXPECT_EQ(Pen.Style(), psDot);
    EXPECT_EQ(Pen.Mode(), pmXor);

    TBrush SourceBrush;
    SourceBrush.SetColor(clTeal);
    SourceBrush.SetStyle(bsVertical);
    TBrush Brush;
    Brush.Assign(&SourceBrush);
    EXPECT_EQ(Brush.Color(), clTeal);
    EXPECT_EQ(Brush.Style(), bsVertical);
    EXPECT_THROW(Brush.Assign(&SourcePen), EConvertError);
}

}  // namespace
}  // namespace vantrel::vcl
