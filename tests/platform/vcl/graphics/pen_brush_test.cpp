/*
 * Checks that a pen or brush makes its GDI object when Handle is called, gives it up when a
 * property changes, and makes a new one at the next call. The tests read the GDI counters and ask
 * GetObjectA what a handle describes, so they see the drawing objects themselves and not just the
 * stored properties. The last test compares with the counts the fixture holds in FBefore.
 */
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
    TPen pen;
    EXPECT_EQ(pen.Color(), clBlack);
    EXPECT_EQ(pen.Width(), 1);
    // Taken after construction: the pen costs no GDI object until Handle is called.
    const int pens = gdi::GdiCounters().pens;
    const gdi::HPEN first = pen.Handle();
    EXPECT_EQ(gdi::GdiCounters().pens, pens + 1);

    pen.SetColor(clRed);
    pen.SetStyle(psDash);
    // Type 0 means the handle no longer names an object. No Handle call followed the two setters,
    // so the old pen is gone and no new one exists yet.
    EXPECT_EQ(gdi::GetObjectType(first), 0u);
    EXPECT_EQ(gdi::GdiCounters().pens, pens);
    gdi::LOGPEN log;
    ASSERT_NE(gdi::GetObjectA(pen.Handle(), sizeof log, &log), 0);
    EXPECT_EQ(log.lopnColor, win::RGB(255, 0, 0));
    EXPECT_EQ(log.lopnStyle & gdi::PS_STYLE_MASK, gdi::PS_DASH);
    pen.SetWidth(3);
    ASSERT_NE(gdi::GetObjectA(pen.Handle(), sizeof log, &log), 0);
    EXPECT_EQ(log.lopnWidth.X, 3);
    // SetWidth freed the dashed pen, so of the handles made since the count was taken just the
    // newest is alive.
    EXPECT_EQ(gdi::GdiCounters().pens, pens + 1);
}

TEST_F(PenBrushTest, BrushHandleFollowsItsProperties)
{
    TBrush brush;
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(brush.Style(), bsSolid);
    const int brushes = gdi::GdiCounters().brushes;
    const gdi::HBRUSH first = brush.Handle();
    brush.SetColor(clBtnFace);
    EXPECT_EQ(gdi::GetObjectType(first), 0u);
    gdi::LOGBRUSH log;
    ASSERT_NE(gdi::GetObjectA(brush.Handle(), sizeof log, &log), 0);
    EXPECT_EQ(log.lbStyle, gdi::BS_SOLID);
    EXPECT_EQ(log.lbColor, ColorToColorRef(clBtnFace)) << "system colours are resolved";

    brush.SetStyle(bsClear);
    ASSERT_NE(gdi::GetObjectA(brush.Handle(), sizeof log, &log), 0);
    EXPECT_EQ(log.lbStyle, gdi::BS_NULL);
    brush.SetStyle(bsCross);
    ASSERT_NE(gdi::GetObjectA(brush.Handle(), sizeof log, &log), 0);
    EXPECT_EQ(log.lbStyle, gdi::BS_HATCHED);
    EXPECT_EQ(log.lbHatch, static_cast<gdi::ULONG_PTR>(gdi::HS_CROSS));
    // Four handles were asked for since the count was taken, yet just the last still counts.
    EXPECT_EQ(gdi::GdiCounters().brushes, brushes + 1);
}

TEST_F(PenBrushTest, BrushColourAndClearStyleGoTogether)
{
    TBrush brush;
    brush.SetStyle(bsClear);
    // Setting a colour makes a clear brush solid, so code that wants a clear brush must set
    // bsClear after the colour, or set clNone.
    brush.SetColor(clYellow);
    EXPECT_EQ(brush.Style(), bsSolid);
    brush.SetColor(clNone);
    EXPECT_EQ(brush.Style(), bsClear);
}

TEST_F(PenBrushTest, AssignCopiesEverythingAndNotifies)
{
    TPen sourcePen;
    sourcePen.SetColor(clNavy);
    sourcePen.SetWidth(2);
    sourcePen.SetStyle(psDot);
    sourcePen.SetMode(pmXor);
    TPen pen;
    bool notified = false;
    pen.OnChange = [&](TObject* Sender) { notified = Sender == &pen; };
    pen.Assign(&sourcePen);
    EXPECT_TRUE(notified);
    EXPECT_EQ(pen.Color(), clNavy);
    EXPECT_EQ(pen.Width(), 2);
    EXPECT_EQ(pen.Style(), psDot);
    EXPECT_EQ(pen.Mode(), pmXor);

    TBrush sourceBrush;
    sourceBrush.SetColor(clTeal);
    sourceBrush.SetStyle(bsVertical);
    TBrush brush;
    brush.Assign(&sourceBrush);
    EXPECT_EQ(brush.Color(), clTeal);
    EXPECT_EQ(brush.Style(), bsVertical);
    // The call compiles with a pen as its source, so the mismatch is refused at run time.
    EXPECT_THROW(brush.Assign(&sourcePen), EConvertError);
}

// A listener that fails (its own new handle could not be made) does not keep the old handle
// alive: nothing refers to it once the change has begun.
TEST_F(PenBrushTest, AChangeWhoseListenerThrowsStillFreesTheOldHandle)
{
    TPen pen;
    TBrush brush;
    // Both handles must exist before the change, or there would be no old handle to free and the
    // counts below would prove nothing.
    pen.Handle();
    brush.Handle();
    pen.OnChange = [](TObject*) { throw EOutOfResources("Out of system resources"); };
    brush.OnChange = pen.OnChange;
    EXPECT_THROW(pen.SetColor(clRed), EOutOfResources);
    EXPECT_THROW(brush.SetColor(clRed), EOutOfResources);
    EXPECT_EQ(gdi::GdiCounters().pens, FBefore.Counts().pens);
    EXPECT_EQ(gdi::GdiCounters().brushes, FBefore.Counts().brushes);
}

}  // namespace
}  // namespace vantrel::vcl
