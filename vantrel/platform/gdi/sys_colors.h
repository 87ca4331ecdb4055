#pragma once
// The system colours: the classic scheme until SetSysColors changes them.

#include <vantrel/platform/win/types.h>

namespace vantrel::gdi {

constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;
constexpr int SYS_COLOR_COUNT = 31;

// 0 for an unknown index, as the platform does.
win::COLORREF GetSysColor(int index);
// Sets count colours, elements[i] to values[i]; the system colour brushes follow, and every window
// is told (WM_SYSCOLORCHANGE) and repainted. FALSE, and nothing changed, when any index is unknown.
win::BOOL SetSysColors(int count, const int* elements, const win::COLORREF* values);
// Goes up whenever the colours change, so that whoever made a drawing object from a system colour
// can tell that it is out of date.
unsigned SysColorsVersion();
// Puts the classic scheme back without telling any window (for a reset of the whole system).
void ResetSysColors();

}  // namespace vantrel::gdi
