#pragma once
// Drawing with pens and brushes. Right and bottom edges of rectangles are exclusive; lines leave
// out their end point.

#include <vantrel/platform/gdi/gdi_types.h>

namespace vantrel::gdi {

// The brush may be a system colour index + 1.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
// The dotted focus frame, drawn by inverting; drawing it twice removes it.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
// Raster operations that use no source: BLACKNESS, WHITENESS, PATCOPY, PATINVERT, DSTINVERT ...
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);

BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL PolylineTo(HDC dc, const POINT* points, DWORD count);
BOOL Polygon(HDC dc, const POINT* points, int count);

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y);

}  // namespace vantrel::gdi
