#pragma once
// The program's clip region of a device context. Regions given here are in the DC's device
// units: for window DCs (0, 0) is the window's top-left, for client DCs the client's top-left.
// ExcludeClipRect and IntersectClipRect take logical coordinates; GetClipBox answers in them.

#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/win/rect_set.h>

namespace vantrel::gdi {

// nullptr removes the program clip; the region is copied. An invalid handle fails with ERROR.
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int OffsetClipRgn(HDC dc, int dx, int dy);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// Bounds of the pixels drawing may reach, logical coordinates; returns the region type.
int GetClipBox(HDC dc, RECT* rect);
// 1 and a copy of the program clip, 0 when none is selected, -1 on error.
int GetClipRgn(HDC dc, HRGN region);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

// For layers inside the platform: the pixels drawing may reach (window, update and program
// clip together), in logical coordinates, rectangle by rectangle. False for an unknown DC.
bool ClipPixels(HDC dc, win::TRectSet& outLogical);

}  // namespace vantrel::gdi
