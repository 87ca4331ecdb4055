#include <vantrel/platform/gdi/sys_colors.h>

#include <array>

namespace vantrel::gdi {

namespace {

constexpr std::array<win::COLORREF, SYS_COLOR_COUNT> kClassicScheme = {
    win::RGB(0xC0, 0xC0, 0xC0),  // COLOR_SCROLLBAR
    win::RGB(0x00, 0x80, 0x80),  // COLOR_BACKGROUND
    win::RGB(0x00, 0x00, 0x80),  // COLOR_ACTIVECAPTION
    win::RGB(0x80, 0x80, 0x80),  // COLOR_INACTIVECAPTION
    win::RGB(0xC0, 0xC0, 0xC0),  // COLOR_MENU
    win::RGB(0xFF, 0xFF, 0xFF),  // COLOR_WINDOW
    win::RGB(0x00, 0x00, 0x00),  // COLOR_WINDOWFRAME
    win::RGB(0x00, 0x00, 0x00),  // COLOR_MENUTEXT
    win::RGB(0x00, 0x00, 0x00),  // COLOR_WINDOWTEXT
    win::RGB(0xFF, 0xFF, 0xFF),  // COLOR_CAPTIONTEXT
    win::RGB(0xC0, 0xC0, 0xC0),  // COLOR_ACTIVEBORDER
    win::RGB(0xC0, 0xC0, 0xC0),  // COLOR_INACTIVEBORDER
    win::RGB(0x80, 0x80, 0x80),  // COLOR_APPWORKSPACE
    win::RGB(0x00, 0x00, 0x80),  // COLOR_HIGHLIGHT
    win::RGB(0xFF, 0xFF, 0xFF),  // COLOR_HIGHLIGHTTEXT
    win::RGB(0xC0, 0xC0, 0xC0),  // COLOR_BTNFACE
    win::RGB(0x80, 0x80, 0x80),  // COLOR_BTNSHADOW
    win::RGB(0x80, 0x80, 0x80),  // COLOR_GRAYTEXT
    win::RGB(0x00, 0x00, 0x00),  // COLOR_BTNTEXT
    win::RGB(0xC0, 0xC0, 0xC0),  // COLOR_INACTIVECAPTIONTEXT
    win::RGB(0xFF, 0xFF, 0xFF),  // COLOR_BTNHIGHLIGHT
    win::RGB(0x00, 0x00, 0x00),  // COLOR_3DDKSHADOW
    win::RGB(0xC0, 0xC0, 0xC0),  // COLOR_3DLIGHT
    win::RGB(0x00, 0x00, 0x00),  // COLOR_INFOTEXT
    win::RGB(0xFF, 0xFF, 0xE1),  // COLOR_INFOBK
    win::RGB(0xB5, 0xB5, 0xB5),  // 25: unused on the platform
    win::RGB(0x00, 0x00, 0x80),  // COLOR_HOTLIGHT
    win::RGB(0x10, 0x84, 0xD0),  // COLOR_GRADIENTACTIVECAPTION
    win::RGB(0xB5, 0xB5, 0xB5),  // COLOR_GRADIENTINACTIVECAPTION
    win::RGB(0x00, 0x00, 0x80),  // COLOR_MENUHILIGHT
    win::RGB(0xC0, 0xC0, 0xC0),  // COLOR_MENUBAR
};

}  // namespace

win::COLORREF GetSysColor(int index)
{
    if (index < 0 || index >= SYS_COLOR_COUNT) return 0;
    return kClassicScheme[static_cast<std::size_t>(index)];
}

}  // namespace vantrel::gdi
