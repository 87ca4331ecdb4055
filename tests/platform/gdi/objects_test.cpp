/*
 * Exercises the life of drawing objects: creation, selection into a DC, description, saving and
 * deletion. Handles are checked through what the API reports about them, and the counters show
 * whether objects were really created and freed. Most tests follow the same order, putting the
 * DC's previous objects back before deleting their own, since a selected object refuses deletion.
 * The fixture compares the counters once more after each test, so skipping a cleanup step fails
 * it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/regions.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel::gdi::test {
namespace {

using ObjectTest = TGdiTest;

TEST_F(ObjectTest, ClassicSystemColours)
{
    // A COLORREF keeps red in the low byte, so RGB(0, 0, 0x80) is 0x800000. Greys read the same
    // both ways and are written as plain numbers.
    const std::pair<int, COLORREF> expected[] = {
        {win::COLOR_BTNFACE, 0xC0C0C0},
        {win::COLOR_BTNSHADOW, 0x808080},
        {win::COLOR_BTNHIGHLIGHT, 0xFFFFFF},
        {win::COLOR_3DDKSHADOW, 0x000000},
        {win::COLOR_3DLIGHT, 0xC0C0C0},
        {win::COLOR_WINDOW, 0xFFFFFF},
        {win::COLOR_WINDOWTEXT, 0x000000},
        {win::COLOR_WINDOWFRAME, 0x000000},
        {win::COLOR_HIGHLIGHT, win::RGB(0, 0, 0x80)},
        {win::COLOR_HIGHLIGHTTEXT, 0xFFFFFF},
        {win::COLOR_GRAYTEXT, 0x808080},
        {win::COLOR_BTNTEXT, 0x000000},
        {win::COLOR_SCROLLBAR, 0xC0C0C0},
        {win::COLOR_APPWORKSPACE, 0x808080},
        {win::COLOR_BACKGROUND, win::RGB(0, 0x80, 0x80)},
        {win::COLOR_ACTIVECAPTION, win::RGB(0, 0, 0x80)},
        {win::COLOR_CAPTIONTEXT, 0xFFFFFF},
        {win::COLOR_INACTIVECAPTION, 0x808080},
        {win::COLOR_INFOBK, win::RGB(0xFF, 0xFF, 0xE1)},
        {win::COLOR_INFOTEXT, 0x000000},
        {win::COLOR_MENU, 0xC0C0C0},
        {win::COLOR_MENUTEXT, 0x000000},
    };
    for (const auto& [index, color] : expected) {
        EXPECT_EQ(GetSysColor(index), color) << index;
        LOGBRUSH lb;
        // GetObjectA returns the number of bytes it wrote; stopping on any other result keeps the
        // next line from reading an unfilled structure.
        ASSERT_EQ(GetObjectA(GetSysColorBrush(index), sizeof lb, &lb), static_cast<int>(sizeof lb));
        EXPECT_EQ(lb.lbColor, color) << index;
    }
}

TEST_F(ObjectTest, StockObjectsAreNotCountedAndSurviveDeletion)
{
    const TGdiCounters before = GdiCounters();
    for (int index : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                      BLACK_PEN, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT, ANSI_VAR_FONT}) {
        HGDIOBJ o = GetStockObject(index);
        ASSERT_NE(o, nullptr) << index;
        // Deleting a stock object reports success but leaves it alive, as the next check shows;
        // the system colour brushes below behave the same way.
        EXPECT_TRUE(DeleteObject(o)) << index;
        EXPECT_NE(GetObjectType(o), 0u) << index;
    }
    EXPECT_TRUE(DeleteObject(GetSysColorBrush(win::COLOR_BTNFACE)));
    EXPECT_EQ(GetObjectType(GetSysColorBrush(win::COLOR_BTNFACE)), OBJ_BRUSH);
    // Neither fetching shared objects nor trying to delete them may move any counter.
    EXPECT_EQ(GdiCounters(), before);
    LOGBRUSH lb;
    GetObjectA(GetStockObject(GRAY_BRUSH), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, 0x808080u);
}

TEST_F(ObjectTest, CountersFollowCreationAndDeletion)
{
    const TGdiCounters before = GdiCounters();
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HBRUSH brush = CreateSolidBrush(0);
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    HRGN rgn = CreateRectRgn(0, 0, 1, 1);
    HBITMAP bmp = CreateBitmap(2, 2, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    // Taken while exactly one object of each kind is alive, so each counter must stand one higher
    // than before.
    const TGdiCounters during = GdiCounters();
    EXPECT_EQ(during.pens, before.pens + 1);
    EXPECT_EQ(during.brushes, before.brushes + 1);
    EXPECT_EQ(during.fonts, before.fonts + 1);
    EXPECT_EQ(during.regions, before.regions + 1);
    EXPECT_EQ(during.bitmaps, before.bitmaps + 1);
    EXPECT_EQ(during.dcs, before.dcs + 1);
    for (HGDIOBJ o : {pen, brush, font, rgn, bmp}) EXPECT_TRUE(DeleteObject(o));
    EXPECT_FALSE(DeleteObject(pen)) << "a deleted handle stops resolving";
    EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_TRUE(DeleteDC(dc));
    // A DC's handle stops resolving after deletion too, so the second call fails.
    EXPECT_FALSE(DeleteDC(dc));
}

TEST_F(ObjectTest, SelectObjectReturnsPreviousOfEachKind)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_DASH, 1, win::RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(win::RGB(4, 5, 6));
    HFONT font = CreateFontA(12, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HBITMAP bmp = CreateBitmap(4, 4, 1, 32, nullptr);

    // A new memory DC starts with the black pen, white brush and system font, and each selection
    // hands back the object it replaces.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
    // The bitmap a new memory DC starts with is 1 pixel wide with 1 bit per pixel. It has to be
    // kept, as selecting it again is what releases bmp later.
    HGDIOBJ startBitmap = SelectObject(dc, bmp);
    BITMAP bm;
    ASSERT_EQ(GetObjectA(startBitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bmp);

    // Selected objects refuse deletion and stay usable.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_FALSE(DeleteObject(bmp));
    EXPECT_EQ(GetObjectType(pen), OBJ_PEN);

    // Selecting the defaults again returns the test's own objects and frees them, so the deletions
    // that were refused above now succeed.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
    EXPECT_EQ(SelectObject(dc, startBitmap), bmp);
    for (HGDIOBJ o : {pen, brush, font, bmp}) EXPECT_TRUE(DeleteObject(o));
    // A deleted handle cannot be selected, and the call returns null instead of a previous object.
    EXPECT_EQ(SelectObject(dc, pen), nullptr);
    DeleteDC(dc);
}

TEST_F(ObjectTest, SelectingRegionActsAsClipAndReturnsType)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateBitmap(10, 10, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    HRGN rgn = CreateRectRgn(0, 0, 3, 3);
    // For a region, SelectObject returns the kind of region as a number in place of a previous
    // handle, hence the conversion before comparing.
    EXPECT_EQ(win::HandleValue(SelectObject(dc, rgn)), static_cast<std::uintptr_t>(SIMPLEREGION));
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT{0, 0, 3, 3}));
    EXPECT_TRUE(DeleteObject(rgn)) << "the clip is a copy, the region is not selected";
    // The bitmap must leave the DC first, or its deletion would be refused and the fixture would
    // count a leaked bitmap.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

TEST_F(ObjectTest, GetObjectDescribesPensBrushesFontsAndBitmaps)
{
    HPEN pen = CreatePen(PS_DOT, 1, win::RGB(9, 8, 7));
    LOGPEN lp;
    EXPECT_EQ(GetObjectA(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DOT);
    EXPECT_EQ(lp.lopnWidth.X, 1);
    EXPECT_EQ(lp.lopnColor, win::RGB(9, 8, 7));

    // A hollow brush can only be made through the structure here, since CreateSolidBrush takes
    // just a colour.
    LOGBRUSH lb{BS_NULL, 0, 0};
    HBRUSH hollow = CreateBrushIndirect(&lb);
    LOGBRUSH out;
    GetObjectA(hollow, sizeof out, &out);
    EXPECT_EQ(out.lbStyle, BS_NULL);

    LOGFONTA lf;
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    // The name field holds 32 characters with the terminating zero, so this name of 13 fits.
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    HFONT font = CreateFontIndirectA(&lf);
    LOGFONTA back;
    EXPECT_EQ(GetObjectA(font, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lfHeight, -13);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_STREQ(back.lfFaceName, "MS Sans Serif");
    // ResolveFont gives access to the stored description without a copy through GetObjectA; a null
    // result would make the next line crash, hence the assertion.
    ASSERT_NE(ResolveFont(font), nullptr);
    EXPECT_EQ(ResolveFont(font)->lfWeight, FW_BOLD);
    EXPECT_NE(ResolveFont(GetStockObject(DEFAULT_GUI_FONT)), nullptr);

    const unsigned char bits[] = {0xA0, 0x00, 0x40, 0x00};  // rows padded to 16 bits
    HBITMAP mono = CreateBitmap(3, 2, 1, 1, bits);
    BITMAP bm;
    GetObjectA(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    // Three pixels at 1 bit need one byte, rounded up to a 16-bit row of two; two such rows make
    // up the four bytes above.
    EXPECT_EQ(bm.bmWidthBytes, 2);
    EXPECT_EQ(bm.bmBitsPixel, 1);

    for (HGDIOBJ o : {pen, hollow, font, mono}) DeleteObject(o);
    // Once deleted, the handle no longer resolves to a description.
    EXPECT_EQ(ResolveFont(font), nullptr);
}

TEST_F(ObjectTest, SaveAndRestoreDcBringBackAttributesAndObjects)
{
    TCanvas c(4, 4);
    HPEN pen = CreatePen(PS_SOLID, 1, win::RGB(255, 0, 0));
    const int level = SaveDC(c.Dc());
    // SaveDC returns the depth of the saved states, so the first save on a new DC gives 1.
    EXPECT_EQ(level, 1);
    HGDIOBJ old = SelectObject(c.Dc(), pen);
    SetBkColor(c.Dc(), win::RGB(1, 1, 1));
    SetViewportOrgEx(c.Dc(), 2, 2, nullptr);
    // The viewport origin is already (2, 2), so this clips to the single device pixel at that
    // point. Restoring must undo both, which the checks of origin and clip box confirm.
    IntersectClipRect(c.Dc(), 0, 0, 1, 1);
    // A negative level counts back from the current state, so -1 restores the latest save and
    // removes it; the second attempt below finds nothing left and fails.
    EXPECT_TRUE(RestoreDC(c.Dc(), -1));
    EXPECT_EQ(GetCurrentObject(c.Dc(), OBJ_PEN), old);
    EXPECT_EQ(GetBkColor(c.Dc()), 0xFFFFFFu);
    POINT org;
    GetViewportOrgEx(c.Dc(), &org);
    EXPECT_EQ(org, (POINT{0, 0}));
    RECT box;
    GetClipBox(c.Dc(), &box);
    EXPECT_EQ(box, (RECT{0, 0, 4, 4}));
    EXPECT_FALSE(RestoreDC(c.Dc(), -1));
    // Succeeds only because restoring the DC took the pen out of it.
    EXPECT_TRUE(DeleteObject(pen));
}

TEST_F(ObjectTest, DeviceCaps)
{
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    // The expected width comes from the screen surface itself, so the test holds for any screen
    // size.
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), ScreenSurface().Width());
    ReleaseDC(nullptr, screen);
    DeleteDC(dc);
}

TEST_F(ObjectTest, MemoryDcWithStartBitmapMakesMonochromeCompatibleBitmaps)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // The new bitmap takes its format from the DC, and a fresh memory DC still holds its 1-bit
    // start bitmap. Code that wants colour has to pass a screen DC, as below, or first select a
    // colour bitmap.
    HBITMAP mono = CreateCompatibleBitmap(dc, 4, 4);
    BITMAP bm;
    GetObjectA(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateCompatibleBitmap(screen, 4, 4);
    GetObjectA(color, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    ReleaseDC(nullptr, screen);
    DeleteObject(mono);
    DeleteObject(color);
    DeleteDC(dc);
}

}  // namespace
}  // namespace vantrel::gdi::test
