#include <vantrel/platform/gdi/screen.h>

#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/gdi/object_table.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/standard_painter.h>
#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/gdi/window_access.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel::gdi {

namespace {

TSurface& RawScreen()
{
    static TSurface screen(1024, 768, PixelFromColorRef(GetSysColor(win::COLOR_BACKGROUND)));
    return screen;
}

}  // namespace

TSurface& ScreenSurface()
{
    InitGraphics();
    TSurface& s = RawScreen();
    const win::TSize size = wm::ScreenSize();
    if (size.cx > 0 && size.cy > 0 && (size.cx != s.Width() || size.cy != s.Height()))
        s.Resize(size.cx, size.cy, PixelFromColorRef(GetSysColor(win::COLOR_BACKGROUND)));
    return s;
}

win::COLORREF GetScreenPixel(int x, int y)
{
    const TSurface& s = ScreenSurface();
    if (!s.Contains(x, y)) return CLR_INVALID;
    return ColorRefFromPixel(s.Get(x, y));
}

void InitGraphics()
{
    static bool started = false;
    if (started) return;
    started = true;
    InstallStandardPainter();
    SetGdiObjectQuota(DefaultGdiObjectQuota);
}

void ResetGraphics()
{
    InitGraphics();
    ResetSysColors();
    TSurface& s = ScreenSurface();
    s.Resize(s.Width(), s.Height(), PixelFromColorRef(GetSysColor(win::COLOR_BACKGROUND)));
    // Cached clips follow the window manager's version counter and the surface size, so there
    // is nothing else to drop; the painter is put back in case a test removed it.
    InstallStandardPainter();
}

}  // namespace vantrel::gdi
