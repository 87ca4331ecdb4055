#pragma once
// The one caret: its owner, shape, place, hide level and whether it is inverted on the screen
// right now. caret.cpp works on it.

#include <vantrel/platform/win/types.h>

namespace vantrel::win {

struct TCaretState {
    HWND Hwnd = nullptr;  // the owner; nullptr when there is no caret
    TPoint Pos;           // client coordinates of the owner
    int Width = 0;
    int Height = 0;
    int HideLevel = 0;     // ShowCaret undoes one HideCaret; the caret shows at level 0
    bool Drawn = false;    // its rectangle is inverted on the screen
    DWORD PhaseStart = 0;  // when it was last shown at once; blinking counts from here
    UINT BlinkTime = 530;  // survives the caret: a setting of the system

    // The window is gone: its caret goes with it, without touching the screen.
    void Forget(HWND hwnd)
    {
        if (hwnd == Hwnd) Drop();
    }
    void Drop()
    {
        const UINT blink = BlinkTime;
        *this = TCaretState{};
        BlinkTime = blink;
    }
    void Reset() { *this = TCaretState{}; }
};

}  // namespace vantrel::win
