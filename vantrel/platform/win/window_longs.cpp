// Window longs (styles, procedure, user data, extra bytes) and window text.

#include <cstring>

#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

// Reads and writes values kept per window: negative indexes name fields of TWindow, and indexes
// from 0 up are byte offsets into its Extra bytes. The LONG calls handle extra bytes themselves
// and forward negative indexes to the LONG_PTR calls. Style writes pass through ChangeStyle, which
// sends a message before and after the store. The text calls hold no text; they ask the window
// procedure by message.
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->Style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->ExStyle));
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->Proc);
    case GWLP_USERDATA: return w->UserData;
    case GWLP_ID: return w->Id;
    case GWLP_HINSTANCE: return static_cast<LONG_PTR>(HandleValue(w->Instance));
    case GWLP_HWNDPARENT: return static_cast<LONG_PTR>(HandleValue(GetParent(hwnd)));
    default: break;
    }
    // The whole value must fit: with 12 extra bytes and an 8-byte LONG_PTR, index 4 is the last
    // accepted. memcpy allows offsets that are not aligned.
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->Extra.size()) return 0;
    LONG_PTR v = 0;
    std::memcpy(&v, w->Extra.data() + index, sizeof v);
    return v;
}

namespace {
// The caller must already have checked that hwnd resolves. WM_STYLECHANGING receives a pointer to
// ss, so its handler can alter styleNew, and the altered value is what gets stored.
void ChangeStyle(HWND hwnd, int index, DWORD value)
{
    STYLESTRUCT ss;
    TWindow* w = WM().Find(hwnd);
    ss.styleOld = index == GWL_STYLE ? w->Style : w->ExStyle;
    ss.styleNew = value;
    SendMessageA(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    // The handler may have destroyed the window, so the earlier pointer cannot be reused.
    if ((w = WM().Find(hwnd)) == nullptr) return;
    if (index == GWL_STYLE)
        w->Style = ss.styleNew;
    else
        w->ExStyle = ss.styleNew;
    WM().Table.Touch();
    SendMessageA(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
}
}  // namespace

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return 0;
    const LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: ChangeStyle(hwnd, index, static_cast<DWORD>(value)); return old;
    case GWLP_WNDPROC: w->Proc = reinterpret_cast<WNDPROC>(value); return old;
    case GWLP_USERDATA: w->UserData = value; return old;
    case GWLP_ID: w->Id = value; return old;
    case GWLP_HINSTANCE: w->Instance = HandleFromValue<HINSTANCE>(static_cast<std::uintptr_t>(value)); return old;
    case GWLP_HWNDPARENT:
        // Only a top-level window takes a new owner, and the given window is first raised to its
        // root. For a child window nothing changes, yet the current parent is still returned.
        if (m.Table.IsTopLevel(*w)) w->Owner = m.Table.Root(HandleFromValue<HWND>(static_cast<std::uintptr_t>(value)));
        return old;
    default: break;
    }
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->Extra.size()) return 0;
    std::memcpy(w->Extra.data() + index, &value, sizeof value);
    return old;
}

LONG GetWindowLongA(HWND hwnd, int index)
{
    // Extra bytes are accessed in LONG units here. With 4 extra bytes, index 0 passes this check,
    // while a pointer-sized access of 8 bytes would be refused.
    if (index >= 0) {
        TWindow* w = WM().Find(hwnd);
        if (!w || static_cast<std::size_t>(index) + sizeof(LONG) > w->Extra.size()) return 0;
        LONG v = 0;
        std::memcpy(&v, w->Extra.data() + index, sizeof v);
        return v;
    }
    return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value)
{
    if (index >= 0) {
        TWindow* w = WM().Find(hwnd);
        if (!w || static_cast<std::size_t>(index) + sizeof(LONG) > w->Extra.size()) return 0;
        LONG old = 0;
        std::memcpy(&old, w->Extra.data() + index, sizeof old);
        std::memcpy(w->Extra.data() + index, &value, sizeof value);
        return old;
    }
    // Going through DWORD avoids sign extension of styles with the top bit set, such as WS_POPUP;
    // ChangeStyle receives the same 32 bits.
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
        return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

// ---------------------------------------------------------------------------------------------
// Text

BOOL SetWindowTextA(HWND hwnd, const char* text)
{
    if (!WM().Find(hwnd)) return FALSE;
    return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, char* buffer, int maxCount)
{
    if (!buffer || maxCount <= 0) return 0;
    // The buffer becomes an empty string first, so it is terminated even when the handle does not
    // resolve or the procedure writes nothing.
    buffer[0] = '\0';
    if (!WM().Find(hwnd)) return 0;
    return static_cast<int>(
        SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd)
{
    if (!WM().Find(hwnd)) return 0;
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

}  // namespace vantrel::win
