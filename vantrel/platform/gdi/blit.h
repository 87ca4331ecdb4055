#pragma once
// Copying pixels between device contexts with a ternary raster operation.

#include <vantrel/platform/gdi/gdi_types.h>

namespace vantrel::gdi {

// Between memory, window and screen DCs. Monochrome sources take the destination's text colour
// for black and background colour for white; colour sources into monochrome bitmaps become white
// where they match the source DC's background colour.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// BitBlt from a bitmap as from a new memory DC holding it, reading its pixels in place where the
// copy allows (a colour bitmap, no pattern), so drawing a picture makes no DC.
BOOL BitBltFromBitmap(HDC dest, int x, int y, int width, int height, HBITMAP bitmap, int srcX, int srcY, DWORD rop);
// Nearest-pixel scaling; negative sizes mirror.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop);

}  // namespace vantrel::gdi
