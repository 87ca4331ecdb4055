#pragma once
// The component module: its instance handle carries the eight glyph bitmaps and the palette icon.

#include <vantrel/platform/gdi/gdi_types.h>

namespace vantrel {

// The component module's instance handle; its resources are registered on first use.
win::HINSTANCE ComponentModule();

}  // namespace vantrel
