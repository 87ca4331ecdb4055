/*
 * Holds the one colour table that GetSysColor reads, with a version number that rises when the
 * table is written. SetSysColors checks the whole request, stores the colours, raises the version,
 * recolours the system brushes and only then tells the windows. ResetSysColors takes the same
 * steps without the telling.
 */
#include <vantrel/platform/gdi/sys_colors.h>

#include <array>

#include <vantrel/platform/gdi/object_table.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::gdi {

namespace {

// The position is the colour index, so order matters: entry 5 is COLOR_WINDOW. A missing entry at
// the end would silently become 0, which is black.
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

// The scheme in force: the classic one until SetSysColors changes it.
struct TSysColorState {
    std::array<win::COLORREF, SYS_COLOR_COUNT> Colors = kClassicScheme;
    // Unsigned, so it wraps to 0 rather than overflowing; compare versions for equality, not
    // order.
    unsigned Version = 0;
};

TSysColorState& State()
{
    static TSysColorState state;
    return state;
}

bool ValidIndex(int index) { return index >= 0 && index < SYS_COLOR_COUNT; }

}  // namespace

win::COLORREF GetSysColor(int index)
{
    if (!ValidIndex(index)) return 0;
    return State().Colors[static_cast<std::size_t>(index)];
}

win::BOOL SetSysColors(int count, const int* elements, const win::COLORREF* values)
{
    if (count <= 0 || !elements || !values) return win::FALSE;
    // All indices are checked before the first store, so a bad one late in the list leaves no
    // half-changed scheme.
    for (int i = 0; i < count; ++i)
        if (!ValidIndex(elements[i])) return win::FALSE;
    auto& state = State();
    // The mask keeps the three colour bytes: 0x02C0C0C0 is stored as 0x00C0C0C0. When an index is
    // repeated, its last value wins.
    for (int i = 0; i < count; ++i) state.Colors[static_cast<std::size_t>(elements[i])] = values[i] & 0x00FFFFFF;
    ++state.Version;
    TGdiObjectTable::Instance().RecolorSysBrushes();
    // Comes last so that a window reading colours in response already gets the new ones.
    win::NotifySysColorChange();
    return win::TRUE;
}

unsigned SysColorsVersion() { return State().Version; }

void ResetSysColors()
{
    auto& state = State();
    // With the classic scheme already in force the version stays put, so objects made from these
    // colours do not look out of date.
    if (state.Colors == kClassicScheme) return;
    state.Colors = kClassicScheme;
    ++state.Version;
    TGdiObjectTable::Instance().RecolorSysBrushes();
}

}  // namespace vantrel::gdi
