#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/regions.h>

namespace vantrel::gdi::test {
namespace {

using BrushFillTest = TGdiTest;

constexpr int kPatternW = 3, kPatternH = 2;
constexpr std::array<COLORREF, kPatternW* kPatternH> kColours = {0x0000FF, 0x00FF00, 0xFF0000,
                                                                 0x808080, 0x123456, 0xC0C0C0};
constexpr COLORREF kText = 0x000080, kBk = 0x00C0FF;

// A colour pattern of six distinct pixels, or a monochrome one with set bits where the colour
// pattern's index is odd.
HBITMAP MakePattern(bool mono)
{
    HBITMAP bitmap = CreateBitmap(kPatternW, kPatternH, 1, mono ? 1 : 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < kPatternH; ++y)
        for (int x = 0; x < kPatternW; ++x) {
            const int i = y * kPatternW + x;
            SetPixel(dc, x, y, mono ? (i % 2 ? 0xFFFFFF : 0x000000) : kColours[static_cast<std::size_t>(i)]);
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

// The canvas before the fill: every pixel different, so a misplaced write shows.
COLORREF Before(int x, int y) { return static_cast<COLORREF>(0x010203 * (x + 16 * y + 1)) & 0xFFFFFF; }

// The brush pixel a surface pixel takes, worked out from the brush origin alone.
COLORREF Expected(bool mono, int x, int y, POINT origin)
{
    auto mod = [](int a, int m) { return ((a % m) + m) % m; };
    const int i = mod(y - origin.Y, kPatternH) * kPatternW + mod(x - origin.X, kPatternW);
    if (mono) return i % 2 ? kBk : kText;
    return kColours[static_cast<std::size_t>(i)];
}

// Pattern fills at brush origins of every phase and beyond the pattern, over rectangles one
// pixel wide or tall and cut by a clip region, with PATCOPY and PATINVERT, give each pixel the
// brush pixel its own position selects, and leave every other pixel alone.
TEST_F(BrushFillTest, PatternRowsFollowTheBrushOriginAndTheClip)
{
    struct TCase {
        POINT Origin;
        RECT Rect;
        DWORD Rop;
    };
    const TCase cases[] = {
        {{0, 0}, {0, 0, 16, 10}, PATCOPY},   {{1, 0}, {2, 1, 13, 9}, PATCOPY},  {{2, 1}, {5, 0, 6, 10}, PATCOPY},
        {{-7, 5}, {0, 4, 16, 5}, PATCOPY},   {{4, -3}, {3, 3, 4, 4}, PATCOPY},  {{0, 0}, {1, 1, 15, 9}, PATINVERT},
        {{5, 2}, {-4, -4, 30, 30}, PATCOPY}, {{1, 1}, {7, 2, 8, 9}, PATINVERT},
    };
    const RECT clipRect{3, 2, 12, 8};
    for (const bool mono : {false, true})
        for (const bool clipped : {false, true})
            for (const TCase& t : cases) {
                TCanvas canvas(16, 10);
                for (int y = 0; y < 10; ++y)
                    for (int x = 0; x < 16; ++x) SetPixel(canvas.Dc(), x, y, Before(x, y));
                HBITMAP pattern = MakePattern(mono);
                HBRUSH brush = CreatePatternBrush(pattern);
                HGDIOBJ oldBrush = SelectObject(canvas.Dc(), brush);
                SetTextColor(canvas.Dc(), kText);
                SetBkColor(canvas.Dc(), kBk);
                SetBrushOrgEx(canvas.Dc(), t.Origin.X, t.Origin.Y, nullptr);
                HRGN region = CreateRectRgn(clipRect.Left, clipRect.Top, clipRect.Right, clipRect.Bottom);
                if (clipped) SelectClipRgn(canvas.Dc(), region);
                if (t.Rop == PATCOPY)
                    FillRect(canvas.Dc(), &t.Rect, brush);
                else
                    PatBlt(canvas.Dc(), t.Rect.Left, t.Rect.Top, t.Rect.Right - t.Rect.Left, t.Rect.Bottom - t.Rect.Top,
                           t.Rop);
                SelectClipRgn(canvas.Dc(), nullptr);
                for (int y = 0; y < 10; ++y)
                    for (int x = 0; x < 16; ++x) {
                        const bool inside =
                            x >= t.Rect.Left && x < t.Rect.Right && y >= t.Rect.Top && y < t.Rect.Bottom &&
                            (!clipped ||
                             (x >= clipRect.Left && x < clipRect.Right && y >= clipRect.Top && y < clipRect.Bottom));
                        COLORREF want = Before(x, y);
                        if (inside) {
                            const COLORREF p = Expected(mono, x, y, t.Origin);
                            want = t.Rop == PATCOPY ? p : (p ^ want) & 0xFFFFFF;
                        }
                        ASSERT_EQ(canvas.At(x, y), want)
                            << "pixel " << x << "," << y << " origin " << t.Origin.X << "," << t.Origin.Y
                            << (mono ? " mono" : "") << (clipped ? " clipped" : "");
                    }
                SelectObject(canvas.Dc(), oldBrush);
                DeleteObject(region);
                DeleteObject(brush);
                DeleteObject(pattern);
            }
}

}  // namespace
}  // namespace vantrel::gdi::test
