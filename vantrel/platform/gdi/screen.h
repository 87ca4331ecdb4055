#pragma once
// The screen: one framebuffer every window draws into at its place.

#include <optional>
#include <string>

#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::gdi {

// The framebuffer, sized to the window manager's screen size (1024x768 unless changed).
TSurface& ScreenSurface();
// COLORREF of a screen pixel; CLR_INVALID outside the screen.
win::COLORREF GetScreenPixel(int x, int y);

// Starts the drawing layer: installs the standard painter into the window manager. Using the
// screen does this too; calling it again is harmless.
void InitGraphics();
// For tests: paints the screen in the desktop colour and drops cached clip state. Objects that
// someone still owns stay alive and counted.
void ResetGraphics();

}  // namespace vantrel::gdi
