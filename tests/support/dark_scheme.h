#pragma once
// A dark colour scheme set through the system colours for the length of a scope, for tests of
// what follows the scheme and what stays.

#include <array>
#include <cstddef>

#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel::testing {

// The dark scheme's colours, each far from its classic value, so a pixel shows which one it took.
struct TDarkColors {
    static constexpr win::COLORREF Window = win::RGB(0x20, 0x20, 0x20);
    static constexpr win::COLORREF WindowText = win::RGB(0xE0, 0xE0, 0xE0);
    static constexpr win::COLORREF Highlight = win::RGB(0x2A, 0x5F, 0xA8);
    static constexpr win::COLORREF HighlightText = win::RGB(0xF0, 0xF0, 0x40);
    static constexpr win::COLORREF BtnFace = win::RGB(0x38, 0x38, 0x38);
    static constexpr win::COLORREF BtnText = win::RGB(0xD0, 0xD0, 0xD0);
    static constexpr win::COLORREF BtnShadow = win::RGB(0x10, 0x10, 0x10);
    static constexpr win::COLORREF BtnHighlight = win::RGB(0x58, 0x58, 0x58);
    static constexpr win::COLORREF GrayText = win::RGB(0x90, 0x90, 0x90);
};

// While it lives the scheme is dark (every window told, as by the system); the colours in force
// before come back when it goes.
class TDarkScheme {
public:
    TDarkScheme()
    {
        for (std::size_t i = 0; i < kIndexes.size(); ++i) FOld[i] = gdi::GetSysColor(kIndexes[i]);
        const std::array<win::COLORREF, kCount> dark = {
            TDarkColors::Window,        TDarkColors::WindowText,   TDarkColors::Highlight,
            TDarkColors::HighlightText, TDarkColors::BtnFace,      TDarkColors::BtnText,
            TDarkColors::BtnShadow,     TDarkColors::BtnHighlight, TDarkColors::GrayText};
        gdi::SetSysColors(static_cast<int>(kCount), kIndexes.data(), dark.data());
    }
    ~TDarkScheme() { gdi::SetSysColors(static_cast<int>(kCount), kIndexes.data(), FOld.data()); }
    TDarkScheme(const TDarkScheme&) = delete;
    TDarkScheme& operator=(const TDarkScheme&) = delete;

private:
    static constexpr std::size_t kCount = 9;
    static constexpr std::array<int, kCount> kIndexes = {
        win::COLOR_WINDOW,        win::COLOR_WINDOWTEXT,   win::COLOR_HIGHLIGHT,
        win::COLOR_HIGHLIGHTTEXT, win::COLOR_BTNFACE,      win::COLOR_BTNTEXT,
        win::COLOR_BTNSHADOW,     win::COLOR_BTNHIGHLIGHT, win::COLOR_GRAYTEXT};
    std::array<win::COLORREF, kCount> FOld{};
};

}  // namespace vantrel::testing
