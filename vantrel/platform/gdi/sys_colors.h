#pragma once
// System colours of the classic scheme.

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

}  // namespace vantrel::gdi
