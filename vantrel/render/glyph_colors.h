#pragma once
// The view's glyphs in the system colours: a glyph's black, grey, silver and white are the
// classic scheme's window text, button shadow, button face and window colours, and draw as the
// scheme in force has them, the way the platform's own check boxes and buttons follow it.

#include <vantrel/platform/vcl/graphics/bitmap.h>
#include <vantrel/platform/vcl/graphics/canvas.h>

namespace vantrel {

// Draws Glyph at (X, Y) with its four scheme colours mapped; in the classic scheme it is drawn
// as it is.
void DrawSchemeGlyph(vcl::TCanvas& Canvas, int X, int Y, vcl::TBitmap* Glyph);

}  // namespace vantrel
