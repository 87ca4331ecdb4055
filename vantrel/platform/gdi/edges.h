#pragma once
// Three-dimensional edges and the standard frame controls (scroll arrows, buttons, check boxes).

#include <vantrel/platform/gdi/gdi_types.h>

namespace vantrel::gdi {

// Outer ring first, inner ring inside it. Top and left lines stop one pixel short of the far
// corners, which belong to the bottom and right lines.
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);

}  // namespace vantrel::gdi
