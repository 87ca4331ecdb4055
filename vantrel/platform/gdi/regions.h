#pragma once
// Region objects: sets of pixels made of rectangles.

#include <cstdint>

#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/win/rect_set.h>

namespace vantrel::gdi {

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// dest = src1 op src2; returns NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
int GetRgnBox(HRGN region, RECT* box);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL PaintRgn(HDC dc, HRGN region);
BOOL InvertRgn(HDC dc, HRGN region);
// Draws the border of each piece of the region's outline, width x height thick.
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
// Copies the window's update region, in client coordinates and rectangle by rectangle, into
// region; the update stays pending. Returns the region's type, or ERROR for an unknown window or
// region. The erase flag is taken and ignored: nothing is painted here.
int GetUpdateRgn(win::HWND hwnd, HRGN region, BOOL erase);

// For layers inside the platform: a region's pixels, and a region made from a set.
bool RegionPixels(HRGN region, win::TRectSet& out);
HRGN CreateRegionFromSet(const win::TRectSet& set);
// Moves every rectangle of a set by (dx, dy), its edges clamped to the coordinate range;
// pieces pushed wholly beyond the range vanish.
void OffsetRegionSet(win::TRectSet& set, std::int64_t dx, std::int64_t dy);
// NULLREGION / SIMPLEREGION / COMPLEXREGION of a set.
int RegionType(const win::TRectSet& set);

}  // namespace vantrel::gdi
