#pragma once
// Drawing objects: pens, brushes, fonts, bitmaps and their selection into device contexts.

#include <vantrel/platform/gdi/gdi_types.h>

namespace vantrel::gdi {

HGDIOBJ GetStockObject(int index);
HBRUSH GetSysColorBrush(int index);

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// The brush tiles the bitmap's pixels (copied now, 8x8 is the classic use).
HBRUSH CreatePatternBrush(HBITMAP bitmap);

// The font object only records what was asked for; the text layer picks glyphs.
HFONT CreateFontIndirectA(const LOGFONTA* font);
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const char* faceName);

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// 32-bit top-down or bottom-up DIB whose pixels the caller may write through *bits (0x00RRGGBB).
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);

// Selecting a region acts as SelectClipRgn and returns the region type.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Fails, keeping the object, while it is selected into a DC. Stock objects: succeeds, no effect.
BOOL DeleteObject(HGDIOBJ object);
int GetObjectA(HGDIOBJ object, int size, void* buffer);
DWORD GetObjectType(HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

TGdiCounters GdiCounters();

// At most this many pens, brushes, fonts and bitmaps live at once (10,000 by default, as the
// platform allows a process); creating one more fails and returns nullptr.
int GdiObjectQuota();
void SetGdiObjectQuota(int quota);
// How many creations the quota has refused since the process started; the count only grows, so
// a caller compares it before and after some work to learn whether that work ran out.
int GdiObjectRefusals();

}  // namespace vantrel::gdi
