// Telling every window that the system colours changed.

#include <vector>

#include <vantrel/platform/win/window_manager.h>

namespace vantrel::win {

void NotifySysColorChange()
{
    // The windows are collected first: a handler may create or destroy windows.
    std::vector<HWND> windows;
    EnumChildWindows(
        GetDesktopWindow(),
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (HWND hwnd : windows)
        if (IsWindow(hwnd)) SendMessageA(hwnd, WM_SYSCOLORCHANGE, 0, 0);
    for (HWND hwnd : windows)
        if (IsWindow(hwnd) && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) == 0)
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace vantrel::win
