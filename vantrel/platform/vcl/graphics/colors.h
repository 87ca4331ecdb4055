#pragma once
// What the drawing side adds to TColor (vantrel/platform/vcl/colors.h holds the values and names):
// turning a colour into the COLORREF the drawing layer takes.

#include <vantrel/platform/vcl/colors.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

// A system colour becomes the scheme's current value (GetSysColor); anything else passes
// unchanged, clNone and clDefault included.
TColor ColorToRGB(TColor Color);
// ColorToRGB as a COLORREF.
win::COLORREF ColorToColorRef(TColor Color);

}  // namespace vantrel::vcl
