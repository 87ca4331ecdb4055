/*
 * Answers the drawing layer's questions about a window by passing them on to the window manager in
 * win, and keeps no state of its own. A rectangle query that fails yields a default rectangle, so
 * a caller that must tell failure apart has to check the window first. The region queries report
 * success through their result and fill the caller's set.
 */
#include <vantrel/platform/gdi/window_access.h>

#include <vantrel/platform/win/coord_range.h>

#include <vantrel/platform/win/window_manager.h>

namespace vantrel::gdi::wm {

bool WindowExists(win::HWND hwnd) { return hwnd && win::IsWindow(hwnd); }

win::TPoint WindowOrigin(win::HWND hwnd) { return win::WindowOriginOnScreen(hwnd); }

win::TPoint ClientOrigin(win::HWND hwnd) { return win::ClientOriginOnScreen(hwnd); }

win::TRect WindowRectOnScreen(win::HWND hwnd)
{
    win::TRect r;
    if (!win::GetWindowRect(hwnd, &r)) return {};
    return r;
}

win::TRect ClientRectOnScreen(win::HWND hwnd)
{
    win::TRect r;
    if (!win::GetClientRect(hwnd, &r)) return {};
    // The client rectangle starts at 0,0 in its own coordinates, so the shift gives screen
    // coordinates: a 200 by 100 client area at 50,80 becomes 50,80 to 250,180.
    const win::TPoint o = win::ClientOriginOnScreen(hwnd);
    return win::CoordOffset(r, o.X, o.Y);
}

bool VisibleRegion(win::HWND hwnd, bool clientOnly, win::TRectSet& outScreen)
{
    return win::GetVisibleRegion(hwnd, clientOnly, outScreen);
}

bool UpdateRegion(win::HWND hwnd, win::TRectSet& outClient) { return win::GetUpdateRegion(hwnd, outClient); }

bool TakePaintRegion(win::HWND hwnd, win::TRectSet& outScreen, bool& erase)
{
    return win::BeginPaintRegion(hwnd, outScreen, erase);
}

std::uint64_t VisibleRegionsVersion() { return win::VisibleRegionsVersion(); }

win::TSize ScreenSize() { return win::ScreenSize(); }

win::DWORD Style(win::HWND hwnd) { return static_cast<win::DWORD>(win::GetWindowLongA(hwnd, win::GWL_STYLE)); }

win::DWORD ExStyle(win::HWND hwnd) { return static_cast<win::DWORD>(win::GetWindowLongA(hwnd, win::GWL_EXSTYLE)); }

win::HGDIOBJ ClassBackground(win::HWND hwnd)
{
    return win::HandleFromValue<win::HGDIOBJ>(
        static_cast<std::uintptr_t>(win::GetClassLongPtrA(hwnd, win::GCLP_HBRBACKGROUND)));
}

win::LRESULT Send(win::HWND hwnd, win::UINT msg, win::WPARAM wp, win::LPARAM lp)
{
    return win::SendMessageA(hwnd, msg, wp, lp);
}

// The win:: qualifier is needed in both caret wrappers: the bare name would find the wrapper
// itself.
void HideCaret(win::HWND hwnd) { win::HideCaret(hwnd); }
void ShowCaret(win::HWND hwnd) { win::ShowCaret(hwnd); }

}  // namespace vantrel::gdi::wm
