/*
 * Copies pixels between small canvases, bitmaps and the screen, then compares what arrived with
 * pictures or colours worked out beforehand. The early tests use a few hand-set pixels for raster
 * codes, offsets, overlap, monochrome conversion and stretching. Two broader tests go through
 * tables of positions: one predicts each pixel with its own arithmetic, the other performs the
 * same copy by two routes and compares the results. GDI objects are selected into a DC, used,
 * swapped back out and then deleted, and that order matters throughout.
 */
#include <gtest/gtest.h>

#include <string>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/blit.h>
#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/regions.h>

namespace vantrel::gdi::test {
namespace {

using BlitTest = TGdiTest;

// A 2 by 2 block is written at (1, 1) of a 4 by 4 canvas for each code. Both its corners must hold
// the combined colour, while (0, 0) and (3, 3), just outside it, must keep the old one.
TEST_F(BlitTest, RasterOperationsCombineSourceAndDestination)
{
    struct TCase {
        DWORD Rop;
        COLORREF Expected;
    };
    // The bit patterns overlap in part, so the codes give different results: SRCPAINT yields
    // 0xFCBDCF, SRCAND 0x302403, SRCINVERT 0xCC99CC and MERGECOPY 0x00A500. Inverted values are
    // masked to 24 bits because a COLORREF keeps its top byte zero.
    const COLORREF src = 0x00F0A50F, dst = 0x003C3CC3, pat = 0x0000FF00;
    const TCase cases[] = {
        {SRCCOPY, src},         {SRCPAINT, src | dst},         {SRCAND, src & dst},
        {SRCINVERT, src ^ dst}, {NOTSRCCOPY, ~src & 0xFFFFFF}, {DSTINVERT, ~dst & 0xFFFFFF},
        {BLACKNESS, 0},         {WHITENESS, 0xFFFFFF},         {PATCOPY, pat},
        {MERGECOPY, src & pat},
    };
    for (const TCase& t : cases) {
        TCanvas from(3, 3, src);
        TCanvas to(4, 4, dst);
        HBRUSH b = CreateSolidBrush(pat);
        // PATCOPY and MERGECOPY take their pattern from the brush selected in the destination DC.
        // The old brush goes back before this one is deleted, as a selected object must not be
        // deleted.
        HGDIOBJ old = SelectObject(to.Dc(), b);
        EXPECT_TRUE(BitBlt(to.Dc(), 1, 1, 2, 2, from.Dc(), 0, 0, t.Rop)) << std::hex << t.Rop;
        EXPECT_EQ(to.At(1, 1), t.Expected) << std::hex << t.Rop;
        EXPECT_EQ(to.At(2, 2), t.Expected) << std::hex << t.Rop;
        EXPECT_EQ(to.At(3, 3), dst) << std::hex << t.Rop;
        EXPECT_EQ(to.At(0, 0), dst) << std::hex << t.Rop;
        SelectObject(to.Dc(), old);
        DeleteObject(b);
    }
}

// A COLORREF stores red in its low byte, so the source reads red, blue, black. Two pixels from x =
// 1 land at x = 2, giving grey, grey, blue, black.
TEST_F(BlitTest, CopiesPixelPositionsWithOffsets)
{
    TCanvas from(3, 1);
    SetPixel(from.Dc(), 0, 0, 0x0000FF);
    SetPixel(from.Dc(), 1, 0, 0xFF0000);
    SetPixel(from.Dc(), 2, 0, 0x000000);
    TCanvas to(4, 1, 0x808080);
    BitBlt(to.Dc(), 2, 0, 2, 1, from.Dc(), 1, 0, SRCCOPY);
    EXPECT_EQ(Picture(to.Dc(), 0, 0, 4, 1), "GGBK");
}

// The row starts as K R W W W and moves right by one within itself. Copying in place from left to
// right would spread the first pixel and give KKKKK, so the source has to be read before it is
// overwritten.
TEST_F(BlitTest, OverlappingCopyOnOneSurface)
{
    TCanvas c(5, 1);
    SetPixel(c.Dc(), 0, 0, 0);
    SetPixel(c.Dc(), 1, 0, 0x0000FF);
    BitBlt(c.Dc(), 1, 0, 4, 1, c.Dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(Picture(c.Dc(), 0, 0, 5, 1), "KKRWW");
}

TEST_F(BlitTest, MonochromeSourceTakesDestinationTextAndBackgroundColours)
{
    // The highest bit is the leftmost pixel, so 0x80 sets the first one. Rows of a bitmap are
    // padded to 16 bits, which is why two pixels need two bytes.
    const unsigned char bits[] = {0x80, 0x00};  // one white pixel then black
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, bits);
    HDC monoDc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(monoDc, mono);
    TCanvas to(2, 1);
    SetTextColor(to.Dc(), 0x0000FF);
    SetBkColor(to.Dc(), 0xFF0000);
    BitBlt(to.Dc(), 0, 0, 2, 1, monoDc, 0, 0, SRCCOPY);
    // A set bit takes the background colour, here blue, and a clear bit the text colour, here red.
    // Both come from the destination DC.
    EXPECT_EQ(Picture(to.Dc(), 0, 0, 2, 1), "BR");

    // Colour to monochrome: the source background colour becomes white, the rest black.
    TCanvas from(2, 1, 0x00FF00);
    // The second pixel differs from the background colour set on the source DC, so it must become
    // black, while the untouched green one matches and becomes white.
    SetPixel(from.Dc(), 1, 0, 0x123456);
    SetBkColor(from.Dc(), 0x00FF00);
    BitBlt(monoDc, 0, 0, 2, 1, from.Dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDc, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(GetPixel(monoDc, 1, 0), 0x000000u);
    SelectObject(monoDc, old);
    DeleteObject(mono);
    DeleteDC(monoDc);
}

// The block covers screen pixels 10 and 11 in both directions, so (11, 11) is its last pixel and
// (12, 12) lies outside. Copying it back shows that a screen DC works as a source too.
TEST_F(BlitTest, ScreenDcToMemoryAndBack)
{
    HDC screen = GetDC(nullptr);
    TCanvas c(2, 2, 0x0000FF);
    BitBlt(screen, 10, 10, 2, 2, c.Dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetScreenPixel(11, 11), 0x0000FFu);
    EXPECT_NE(GetScreenPixel(12, 12), 0x0000FFu);
    TCanvas back(2, 2);
    BitBlt(back.Dc(), 0, 0, 2, 2, screen, 10, 10, SRCCOPY);
    EXPECT_EQ(back.At(0, 0), 0x0000FFu);
    ReleaseDC(nullptr, screen);
}

TEST_F(BlitTest, StretchBltScalesAndMirrors)
{
    TCanvas from(2, 1);
    SetPixel(from.Dc(), 0, 0, 0x000000);
    SetPixel(from.Dc(), 1, 0, 0x0000FF);
    TCanvas to(4, 2);
    StretchBlt(to.Dc(), 0, 0, 4, 2, from.Dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(Picture(to.Dc(), 0, 0, 4, 2), "KKRR|KKRR");
    // A negative width runs leftwards from x = 4, so it covers 3 down to 0 and mirrors the source.
    // The height of 1 changes the top row alone, and just that row is read back.
    StretchBlt(to.Dc(), 4, 0, -4, 1, from.Dc(), 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(Picture(to.Dc(), 0, 0, 4, 1), "RRKK");
}

// Unscaled copies whose source lies partly off the source bitmap, cut by a clip region, one
// pixel wide or tall, by each common code: every destination pixel is the code applied to its
// own source pixel, and pixels without one keep what they had.
TEST_F(BlitTest, RowCopiesMatchThePixelByPixelResult)
{
    constexpr int srcW = 7, srcH = 5, dstW = 12, dstH = 9;
    // The row steps of 8 and 13 exceed the widths 7 and 12, so each position has its own index.
    // The odd factors keep the colours distinct after the 24-bit mask, and a pixel taken from the
    // wrong place shows up.
    auto source = [](int x, int y) { return static_cast<COLORREF>(0x0F1E2D * (x + 8 * y + 3)) & 0xFFFFFF; };
    auto dest = [](int x, int y) { return static_cast<COLORREF>(0x2A1907 * (x + 13 * y + 1)) & 0xFFFFFF; };
    struct TCase {
        int X, Y, W, H, SrcX, SrcY;
    };
    // The third entry overruns the source on all sides: with SrcX = -3, columns 0 to 2 have no
    // source, 3 to 9 take source columns 0 to 6, and 10 and 11 again have none.
    const TCase cases[] = {
        {0, 0, 7, 5, 0, 0},  {2, 1, 7, 5, 0, 0},   {0, 0, 12, 9, -3, -2}, {4, 3, 10, 10, 2, 1},
        {5, 0, 1, 9, 3, -1}, {0, 4, 12, 1, -5, 2}, {1, 1, 4, 4, 5, 3},    {-2, -2, 6, 6, 0, 0},
    };
    const DWORD rops[] = {SRCCOPY, SRCINVERT, SRCAND, SRCPAINT, NOTSRCCOPY};
    const RECT clipRect{2, 1, 9, 7};
    for (const bool clipped : {false, true})
        for (const DWORD rop : rops)
            for (const TCase& t : cases) {
                TCanvas from(srcW, srcH);
                for (int y = 0; y < srcH; ++y)
                    for (int x = 0; x < srcW; ++x) SetPixel(from.Dc(), x, y, source(x, y));
                TCanvas to(dstW, dstH);
                for (int y = 0; y < dstH; ++y)
                    for (int x = 0; x < dstW; ++x) SetPixel(to.Dc(), x, y, dest(x, y));
                HRGN region = CreateRectRgn(clipRect.Left, clipRect.Top, clipRect.Right, clipRect.Bottom);
                if (clipped) SelectClipRgn(to.Dc(), region);
                EXPECT_TRUE(BitBlt(to.Dc(), t.X, t.Y, t.W, t.H, from.Dc(), t.SrcX, t.SrcY, rop));
                // The clip is lifted before the pixels are compared, so that it limits the copy
                // and not the reading back. SelectClipRgn works on a copy of the region, so the
                // handle can be deleted separately.
                SelectClipRgn(to.Dc(), nullptr);
                DeleteObject(region);
                for (int y = 0; y < dstH; ++y)
                    for (int x = 0; x < dstW; ++x) {
                        // Maps a destination pixel back to its source. For the entry at (-2, -2),
                        // destination (0, 0) takes source (2, 2), because the first two columns
                        // and rows fall off the canvas.
                        const int sx = x - t.X + t.SrcX, sy = y - t.Y + t.SrcY;
                        // A pixel changes if it lies in the destination rectangle, has a source
                        // pixel and is within the clip when there is one. Right and bottom edges
                        // are exclusive.
                        const bool inside = x >= t.X && x < t.X + t.W && y >= t.Y && y < t.Y + t.H && sx >= 0 &&
                                            sx < srcW && sy >= 0 && sy < srcH &&
                                            (!clipped || (x >= clipRect.Left && x < clipRect.Right &&
                                                          y >= clipRect.Top && y < clipRect.Bottom));
                        COLORREF want = dest(x, y);
                        if (inside) {
                            const COLORREF s = source(sx, sy);
                            switch (rop) {
                            case SRCCOPY: want = s; break;
                            case SRCINVERT: want = s ^ want; break;
                            case SRCAND: want = s & want; break;
                            case SRCPAINT: want = s | want; break;
                            // Stands for NOTSRCCOPY, the one code in the list without its own
                            // case. A code added to rops needs a case here, or it would be checked
                            // as an inversion.
                            default: want = ~s & 0xFFFFFF; break;
                            }
                        }
                        ASSERT_EQ(to.At(x, y), want)
                            << "pixel " << x << "," << y << " rop " << std::hex << rop << (clipped ? " clipped" : "");
                    }
            }
}

// A bitmap of its own (selected nowhere) whose pixels all differ.
HBITMAP SeededBitmap(int width, int height, int bitsPixel)
{
    HBITMAP bitmap = CreateBitmap(width, height, 1, static_cast<UINT>(bitsPixel), nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The colour index steps by 5 per row, so colours are distinct for widths up to 5. One bit per
    // pixel cannot do that, and a checkerboard is drawn instead.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(dc, x, y,
                     bitsPixel == 1 ? ((x + y) % 2 ? 0xFFFFFF : 0) : 0x00102030u * (x + 5 * y + 1) & 0xFFFFFF);
    // A bitmap can be selected into one memory DC at a time, so it is released here for the caller
    // to select again. The caller also deletes it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// Copying from a bitmap's pixels matches copying from a memory DC that holds it, whatever the
// destination's mapping, clipping, colours and brush: in the fast path (colour bitmaps, no
// pattern) and through the memory DC it falls back to.
TEST_F(BlitTest, FromBitmapMatchesFromAMemoryDcHoldingIt)
{
    struct TCase {
        const char* Name;
        int BitsPixel;
        DWORD Rop;
        int X, Y, Width, Height, SrcX, SrcY;
        POINT Viewport;
        bool Clip;
    };
    // Edge cases include a zero width, which must still succeed, and DSTINVERT, which ignores the
    // source. "PastTheSource" asks for 7 by 6 pixels from (1, 1), where the 5 by 4 bitmap has 4 by
    // 3 left.
    const TCase cases[] = {
        {"Copy", 32, SRCCOPY, 1, 1, 5, 4, 0, 0, {0, 0}, false},
        {"SourceOffset", 32, SRCCOPY, 0, 0, 3, 2, 2, 1, {0, 0}, false},
        {"PastTheSource", 32, SRCCOPY, 2, 2, 7, 6, 1, 1, {0, 0}, false},
        {"PastTheDestination", 32, SRCCOPY, 6, 5, 5, 4, 0, 0, {0, 0}, false},
        {"NegativeSource", 32, SRCCOPY, 2, 2, 5, 4, -2, -1, {0, 0}, false},
        {"Viewport", 32, SRCINVERT, 0, 0, 5, 4, 0, 0, {3, 2}, false},
        {"Clipped", 32, SRCAND, 0, 0, 5, 4, 0, 0, {0, 0}, true},
        {"AnyRop", 32, NOTSRCCOPY, 1, 0, 5, 4, 0, 0, {0, 0}, true},
        {"Pattern", 32, MERGECOPY, 1, 1, 5, 4, 0, 0, {1, 0}, false},
        {"Monochrome", 1, SRCCOPY, 1, 1, 5, 4, 0, 0, {0, 1}, true},
        {"Empty", 32, SRCCOPY, 1, 1, 0, 4, 0, 0, {0, 0}, false},
        {"NoSource", 32, DSTINVERT, 1, 1, 3, 3, 0, 0, {0, 0}, false},
    };
    constexpr int kW = 9, kH = 7;
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        HBITMAP bitmap = SeededBitmap(5, 4, t.BitsPixel);
        HBRUSH brush = CreateSolidBrush(0x0000FF00);
        std::string pictures[2];
        // Each pass starts from a freshly painted canvas with the same settings, so the copying
        // call is the only difference between the two pictures.
        for (int way = 0; way < 2; ++way) {
            TCanvas to(kW, kH);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) SetPixel(to.Dc(), x, y, 0x00030507u * (x + kW * y + 1) & 0xFFFFFF);
            HGDIOBJ oldBrush = SelectObject(to.Dc(), brush);
            SetTextColor(to.Dc(), 0x000000FF);
            SetBkColor(to.Dc(), 0x00FF0000);
            SetViewportOrgEx(to.Dc(), t.Viewport.X, t.Viewport.Y, nullptr);
            // Clip coordinates are logical, so the viewport set before it moves them. In
            // "Monochrome", with an origin of (0, 1), the rectangle 2,1 to 5,3 limits device
            // pixels 2,2 to 5,4.
            if (t.Clip) IntersectClipRect(to.Dc(), 2, 1, 5, 3);
            if (way == 0) {
                EXPECT_TRUE(BitBltFromBitmap(to.Dc(), t.X, t.Y, t.Width, t.Height, bitmap, t.SrcX, t.SrcY, t.Rop));
            } else {
                HDC source = CreateCompatibleDC(nullptr);
                HGDIOBJ old = SelectObject(source, bitmap);
                EXPECT_TRUE(BitBlt(to.Dc(), t.X, t.Y, t.Width, t.Height, source, t.SrcX, t.SrcY, t.Rop));
                SelectObject(source, old);
                DeleteDC(source);
            }
            // Mapping and clip return to their defaults so that the loop below reads the whole
            // canvas in device positions, including pixels the copy should have left alone.
            SetViewportOrgEx(to.Dc(), 0, 0, nullptr);
            SelectClipRgn(to.Dc(), nullptr);
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) pictures[way] += std::to_string(to.At(x, y)) + " ";
            SelectObject(to.Dc(), oldBrush);
        }
        EXPECT_EQ(pictures[0], pictures[1]);
        DeleteObject(brush);
        DeleteObject(bitmap);
    }
}

// Each call has one wrong argument: a null bitmap, a live brush passed under a bitmap's type, and
// a null DC. The brush shows that the kind of object is checked and not just whether the handle is
// valid. The canvas must stay white.
TEST_F(BlitTest, FromBitmapRefusesWhatIsNoBitmapOrNoDc)
{
    TCanvas to(3, 3);
    HBITMAP bitmap = SeededBitmap(2, 2, 32);
    HBRUSH brush = CreateSolidBrush(0);
    EXPECT_FALSE(BitBltFromBitmap(to.Dc(), 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(
        BitBltFromBitmap(to.Dc(), 0, 0, 2, 2, win::HandleFromValue<HBITMAP>(win::HandleValue(brush)), 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBltFromBitmap(nullptr, 0, 0, 2, 2, bitmap, 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(to.Dc(), 0, 0, 3, 3), "WWW|WWW|WWW");
    DeleteObject(brush);
    DeleteObject(bitmap);
}

}  // namespace
}  // namespace vantrel::gdi::test
