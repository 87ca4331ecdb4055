#pragma once
// The few window-manager facts the drawing layer needs, gathered in one place so the rest of
// the layer does not care how the window manager spells them.

#include <cstdint>

#include <vantrel/platform/win/rect_set.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::gdi::wm {

bool WindowExists(win::HWND hwnd);
// Top-left of the whole window and of the client area, in screen coordinates.
win::TPoint WindowOrigin(win::HWND hwnd);
win::TPoint ClientOrigin(win::HWND hwnd);
win::TRect WindowRectOnScreen(win::HWND hwnd);
win::TRect ClientRectOnScreen(win::HWND hwnd);
// Pixels of the window (or its client area) not covered by anything, in screen coordinates.
bool VisibleRegion(win::HWND hwnd, bool clientOnly, win::TRectSet& outScreen);
// The pending update region in client coordinates, left pending.
bool UpdateRegion(win::HWND hwnd, win::TRectSet& outClient);
// Takes the pending update region (screen coordinates) and whether an erase is pending.
bool TakePaintRegion(win::HWND hwnd, win::TRectSet& outScreen, bool& erase);
std::uint64_t VisibleRegionsVersion();
win::TSize ScreenSize();
win::DWORD Style(win::HWND hwnd);
win::DWORD ExStyle(win::HWND hwnd);
// The class background brush as stored (a brush handle or a colour index + 1), or nullptr.
win::HGDIOBJ ClassBackground(win::HWND hwnd);
win::LRESULT Send(win::HWND hwnd, win::UINT msg, win::WPARAM wp, win::LPARAM lp);
// Painting takes the window's caret off the screen and puts it back afterwards.
void HideCaret(win::HWND hwnd);
void ShowCaret(win::HWND hwnd);

}  // namespace vantrel::gdi::wm
