#pragma once
// Filling runs and rectangles of surface pixels with one value at store bandwidth: the shared
// path of every solid fill (brushes, pens, text backgrounds, underlines).

#include <cstddef>

#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::gdi {

// Sets `count` pixels from `first` on to `value`.
void FillPixels(TPixel* first, std::size_t count, TPixel value);

// Sets every pixel of `rect` to `value`; `rect` lies inside the surface (callers clip first).
// A rectangle that spans whole rows is one contiguous run, since the rows follow each other.
void FillSurfaceRect(TSurface& surface, const win::TRect& rect, TPixel value);

}  // namespace vantrel::gdi
