// The text clipboard, and the calls that are only recorded: beeps, keyboard layouts and the
// input method's composition window.

#include <vantrel/platform/win/window_table.h>

namespace vantrel::win {

BOOL OpenClipboard(HWND)
{
    if (WM().ClipboardOpen) return FALSE;
    WM().ClipboardOpen = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!WM().ClipboardOpen) return FALSE;
    WM().ClipboardOpen = false;
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!WM().ClipboardOpen) return FALSE;
    WM().ClipboardHasText = false;
    WM().ClipboardText.clear();
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    return ((format == CF_TEXT || format == CF_UNICODETEXT) && WM().ClipboardHasText) ? TRUE : FALSE;
}

void SetClipboardText(const std::string& text)
{
    WM().ClipboardText = text;
    WM().ClipboardHasText = true;
}

std::string GetClipboardText() { return WM().ClipboardHasText ? WM().ClipboardText : std::string(); }

BOOL MessageBeep(UINT type)
{
    ++WM().Beeps;
    WM().LastBeep = type;
    return TRUE;
}

int BeepCount() { return WM().Beeps; }
UINT LastBeepType() { return WM().LastBeep; }

HKL ActivateKeyboardLayout(HKL layout, UINT)
{
    auto& m = WM();
    ++m.LayoutActivations;
    const HKL old = m.KeyboardLayout;
    if (layout) m.KeyboardLayout = layout;
    return old;
}

HKL GetKeyboardLayout(DWORD) { return WM().KeyboardLayout; }
int KeyboardLayoutActivations() { return WM().LayoutActivations; }

BOOL SetImeCompositionWindow(HWND hwnd, POINT)
{
    if (!WM().Find(hwnd)) return FALSE;
    ++WM().ImeCalls;
    return TRUE;
}

int ImeCompositionWindowCalls() { return WM().ImeCalls; }

bool SysLocaleFarEast() { return false; }

}  // namespace vantrel::win
