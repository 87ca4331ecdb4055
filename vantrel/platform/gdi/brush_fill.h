#pragma once
// Filling surface rectangles with a brush, for every operation that paints with one.

#include <vector>

#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/gdi/object_table.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::gdi {

class TDeviceContext;

// A brush handle, or a system colour index + 1 as FillRect and class backgrounds accept.
TBrushData* ResolveFillBrush(HBRUSH brush);

// Brush colour at a surface pixel; false where the brush leaves the pixel alone (hollow brushes,
// hatch gaps in TRANSPARENT mode).
bool BrushPixelAt(const TBrushData& brush, TDeviceContext& dc, int x, int y, TPixel& out);

// Combines the brush with every clipped pixel of the surface rectangle by a ternary raster
// operation that does not use a source.
void FillWithBrush(TDeviceContext& dc, const win::TRect& deviceRect, const TBrushData* brush, DWORD rop3);

}  // namespace vantrel::gdi
