// Calls that are only recorded: beeps, keyboard layouts and the input method's composition
// window.

#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

// The setters write to the Recorded part of the shared window manager state, and the getters
// beside them read it back unchanged. Since the functions all go through that one record,
// TRecordedCalls::Reset puts them back to their defaults together.
BOOL MessageBeep(UINT type)
{
    ++WM().Recorded.Beeps;
    WM().Recorded.LastBeep = type;
    return TRUE;
}

int BeepCount() { return WM().Recorded.Beeps; }
UINT LastBeepType() { return WM().Recorded.LastBeep; }

HKL ActivateKeyboardLayout(HKL layout, UINT)
{
    auto& m = WM();
    ++m.Recorded.LayoutActivations;
    const HKL old = m.Recorded.KeyboardLayout;
    // A null layout keeps the current one, yet the call still counts as an activation.
    if (layout) m.Recorded.KeyboardLayout = layout;
    return old;
}

HKL GetKeyboardLayout(DWORD) { return WM().Recorded.KeyboardLayout; }
int KeyboardLayoutActivations() { return WM().Recorded.LayoutActivations; }

BOOL SetImeCompositionWindow(HWND hwnd, POINT)
{
    // A handle that does not resolve fails before the counter, so only successful calls are
    // counted.
    if (!WM().Find(hwnd)) return FALSE;
    ++WM().Recorded.ImeCalls;
    return TRUE;
}

int ImeCompositionWindowCalls() { return WM().Recorded.ImeCalls; }

bool SysLocaleFarEast() { return WM().Recorded.FarEast; }
void SetSysLocaleFarEast(bool farEast) { WM().Recorded.FarEast = farEast; }
bool SysLocaleMiddleEast() { return WM().Recorded.MiddleEast; }
void SetSysLocaleMiddleEast(bool middleEast) { WM().Recorded.MiddleEast = middleEast; }

}  // namespace vantrel::win
