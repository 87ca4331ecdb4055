#pragma once
// Which windows hold the keyboard focus, the activation, the mouse capture and the pointer, all
// kept as handles so that a destroyed window simply stops resolving. focus.cpp works on it.

#include <vantrel/platform/win/messages.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::win {

struct TMouseTracking {
    HWND Hwnd = nullptr;
    DWORD Flags = 0;  // TME_LEAVE, TME_NONCLIENT
};

struct TFocusState {
    HWND Focus = nullptr;
    HWND Active = nullptr;
    HWND Capture = nullptr;
    HWND Hover = nullptr;  // the window under the pointer as of the last mouse message
    LRESULT HoverHit = HTNOWHERE;
    TMouseTracking MouseTrack;

    // The window is gone: it holds none of these any more. No messages are sent.
    void Forget(HWND hwnd);
    void Reset() { *this = TFocusState{}; }
};

}  // namespace vantrel::win
