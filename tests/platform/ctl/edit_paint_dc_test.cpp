// WM_PAINT with a device context in wParam: the edit paints into that DC, within the clipping
// the caller set, gives the DC back as it was and leaves the update region to the caller.

#include "edit_fixture.h"

#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/sys_colors.h>

namespace vantrel::ctl::test {

using namespace win;

using EditPaintDcTest = EditTest;

TEST_F(EditPaintDcTest, PaintsIntoTheGivenDcWithinItsClippingAndRestoresIt)
{
    Create(ES_AUTOHSCROLL, "", 120, 20);
    const COLORREF red = RGB(255, 0, 0);
    {
        gdi::TWindowDCGuard dc(FEdit, gdi::TWindowDCGuard::aClient);
        ASSERT_TRUE(dc);
        gdi::TGdiObjectGuard brush(gdi::CreateSolidBrush(red));
        RECT all = Rect(0, 0, 120, 20);
        gdi::FillRect(dc.DC(), &all, static_cast<HBRUSH>(brush.Get()));
        // The caller keeps a strip on the right for itself.
        gdi::ExcludeClipRect(dc.DC(), 100, 0, 120, 20);
        gdi::SetTextColor(dc.DC(), RGB(1, 2, 3));
        RECT clipBefore;
        gdi::GetClipBox(dc.DC(), &clipBefore);
        InvalidateRect(FEdit, nullptr, FALSE);

        SendMessageA(FEdit, WM_PAINT, HandleValue(dc.DC()), 0);

        EXPECT_EQ(Pixel(5, 10), gdi::GetSysColor(COLOR_WINDOW)) << "painted through the given DC";
        EXPECT_EQ(Pixel(110, 10), red) << "the excluded strip is left alone";
        RECT clipAfter;
        gdi::GetClipBox(dc.DC(), &clipAfter);
        EXPECT_EQ(clipAfter, clipBefore);
        EXPECT_EQ(gdi::GetTextColor(dc.DC()), RGB(1, 2, 3));
        RECT update;
        EXPECT_TRUE(GetUpdateRect(FEdit, &update, FALSE)) << "a given DC does not validate the window";
    }
    // Without a DC the edit paints by BeginPaint, which validates it.
    SendMessageA(FEdit, WM_PAINT, 0, 0);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(FEdit, &update, FALSE));
    EXPECT_EQ(Pixel(110, 10), gdi::GetSysColor(COLOR_WINDOW));
}

}  // namespace vantrel::ctl::test
