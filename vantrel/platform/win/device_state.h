#pragma once
// The input device's state: the pointer, both key-state tables, the last click (for
// double-clicks) and the cursor shape (the arrow from the start). input_device.cpp works on it.

#include <array>

#include <vantrel/platform/win/types.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::win {

struct TClickRecord {
    bool Valid = false;
    HWND Hwnd = nullptr;
    TMouseButton Button = mbLeft;
    bool Client = true;
    DWORD Time = 0;
    TPoint Pos;
};

struct TDeviceState {
    TPoint CursorPos;
    std::array<BYTE, 256> AsyncKeys{};  // bit 0x80 down, bit 0x01 toggled
    std::array<BYTE, 256> SyncKeys{};   // as of the last message retrieved
    TClickRecord LastClick;
    UINT DoubleClickTime = 500;
    // A desktop always shows a cursor: the arrow until someone sets another.
    HCURSOR Cursor = LoadCursorA(nullptr, IDC_ARROW);

    // Presses or releases a key in one of the tables, keeping generic and sided modifiers in step.
    static void SetKeyDown(std::array<BYTE, 256>& state, WORD vk, bool down);
    WPARAM MouseKeyFlags() const;  // MK_ flags from the asynchronous state

    // The window is gone: a click on it no longer pairs with the next one.
    void Forget(HWND hwnd);
    void Reset() { *this = TDeviceState{}; }
};

}  // namespace vantrel::win
