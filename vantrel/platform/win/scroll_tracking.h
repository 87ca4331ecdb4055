#pragma once
// A standard scroll bar being dragged or held down with the mouse. scroll_bars.cpp works on it.

#include <vantrel/platform/win/messages.h>
#include <vantrel/platform/win/types.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::win {

struct TScrollTracking {
    HWND Hwnd = nullptr;
    int Bar = SB_VERT;
    TScrollBarPart Part = sbpNone;
    int GrabOffset = 0;  // pointer position along the bar minus the thumb start

    // The window is gone: the tracking ends without notifications.
    void Forget(HWND hwnd);
    void Reset() { *this = TScrollTracking{}; }
};

}  // namespace vantrel::win
