/*
 * Turns pixels into letters so that tests can compare drawings as strings, and fills a new canvas
 * with its starting colour.
 */
#include "gdi_fixture.h"

#include <vantrel/platform/gdi/drawing.h>

namespace vantrel::gdi::test {

void TCanvas::PatBltFill(int width, int height, HBRUSH brush)
{
    RECT r{0, 0, width, height};
    FillRect(FDc, &r, brush);
}

char Letter(COLORREF c)
{
    switch (c) {
    case 0xFFFFFF: return 'W';
    case 0x000000: return 'K';
    case 0x808080: return 'G';
    case 0xC0C0C0: return 'L';
    case 0x800000: return 'N';  // COLORREF of RGB(0, 0, 0x80)
    case 0x0000FF: return 'R';
    case 0xFF0000: return 'B';
    // Also catches the CLR_INVALID that GetPixel returns for a point outside the clip.
    default: return '?';
    }
}

std::string Picture(HDC dc, int left, int top, int right, int bottom)
{
    std::string out;
    for (int y = top; y < bottom; ++y) {
        // The separator goes before every row but the first, so none trails.
        if (y != top) out += '|';
        for (int x = left; x < right; ++x) out += Letter(GetPixel(dc, x, y));
    }
    return out;
}

COLORREF TCanvas::GetPixelOf(int x, int y) const { return GetPixel(FDc, x, y); }

}  // namespace vantrel::gdi::test
