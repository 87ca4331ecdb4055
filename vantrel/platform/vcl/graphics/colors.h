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

// Whether Color names a system colour (clWindow, clBtnFace ...) rather than a fixed one.
constexpr bool IsSystemColor(TColor Color) { return (Color & clSystemColor) != 0; }

// Remembers which system colour scheme a drawing object was made in, so that an object made from a
// system colour can tell that the scheme has changed since and remake itself.
class TSchemeStamp {
public:
    void Take();
    bool Stale(TColor Color) const;

private:
    unsigned FVersion = 0;
};

}  // namespace vantrel::vcl
