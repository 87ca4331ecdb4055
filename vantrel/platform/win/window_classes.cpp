// Window classes: registration, queries and class longs.

#include <algorithm>
#include <cstring>

#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

// Keeps window classes in the manager's table under the key made by TWindowTable::ClassKey and
// answers queries about them. Registration copies the caller's record into a TWindowClass that the
// table owns, while windows hold a plain pointer to that entry. Calls taking a name search the
// table; calls taking a window follow its Class pointer, so a change made through one window shows
// in all windows of the class.
ATOM RegisterClassExA(const WNDCLASSEXA* wc)
{
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
    auto& m = WM();
    const std::string key = TWindowTable::ClassKey(wc->lpszClassName);
    // A second registration under the same key fails and leaves the first class as it was.
    if (m.Table.Classes.count(key)) return 0;
    auto c = std::make_unique<TWindowClass>();
    c->Name = wc->lpszClassName;
    c->Style = wc->style;
    c->Proc = wc->lpfnWndProc;
    // Negative sizes become 0 here because CreateWindowExA casts WndExtra to an unsigned byte
    // count.
    c->ClsExtra = std::max(0, wc->cbClsExtra);
    c->WndExtra = std::max(0, wc->cbWndExtra);
    c->Instance = wc->hInstance;
    c->Icon = wc->hIcon;
    c->Cursor = wc->hCursor;
    c->Background = wc->hbrBackground;
    m.Table.Classes[key] = std::move(c);
    // The count is taken after the insertion, so two classes in the table give 0xC002. The mask
    // keeps the result within 0xC000 to 0xFFFF, distinct from the 0 that means failure.
    return static_cast<ATOM>(0xC000 + (m.Table.Classes.size() & 0x3FFF));
}

ATOM RegisterClassA(const WNDCLASSA* wc)
{
    if (!wc) return 0;
    WNDCLASSEXA ex;
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(const char* className, HINSTANCE)
{
    if (!className) return FALSE;
    auto& m = WM();
    TWindowClass* c = m.Table.FindClass(className);
    if (!c || m.Find(m.Table.Desktop)->Class == c) return FALSE;
    // Windows point straight at the class record, so erasing one in use would leave them with a
    // dangling pointer.
    for (auto& [value, w] : m.Table.Windows)
        if (w->Class == c) return FALSE;  // still in use
    m.Table.Classes.erase(TWindowTable::ClassKey(className));
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE, const char* className, WNDCLASSA* out)
{
    if (!className || !out) return FALSE;
    TWindowClass* c = WM().Table.FindClass(className);
    if (!c) return FALSE;
    out->style = c->Style;
    out->lpfnWndProc = c->Proc;
    out->cbClsExtra = c->ClsExtra;
    out->cbWndExtra = c->WndExtra;
    out->hInstance = c->Instance;
    out->hIcon = c->Icon;
    out->hCursor = c->Cursor;
    out->hbrBackground = c->Background;
    out->lpszMenuName = nullptr;
    // This points into the class's own string, so it must not be used after the class is
    // unregistered.
    out->lpszClassName = c->Name.c_str();
    return TRUE;
}

int GetClassNameA(HWND hwnd, char* buffer, int maxCount)
{
    TWindow* w = WM().Find(hwnd);
    if (!w || !buffer || maxCount <= 0) return 0;
    // One byte is kept for the terminator: "Button" with maxCount 4 gives "But" and returns 3.
    const int n = std::min<int>(static_cast<int>(w->Class->Name.size()), maxCount - 1);
    std::memcpy(buffer, w->Class->Name.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

LONG_PTR GetClassLongPtrA(HWND hwnd, int index)
{
    TWindow* w = WM().Find(hwnd);
    if (!w) return 0;
    switch (index) {
    case GCL_STYLE: return static_cast<LONG_PTR>(w->Class->Style);
    case GCLP_HCURSOR: return static_cast<LONG_PTR>(HandleValue(w->Class->Cursor));
    case GCLP_HBRBACKGROUND: return static_cast<LONG_PTR>(HandleValue(w->Class->Background));
    default: return 0;
    }
}

LONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    TWindow* w = WM().Find(hwnd);
    if (!w) return 0;
    // Read before the switch overwrites it. A result of 0 can mean failure or a previous value of
    // 0.
    const LONG_PTR old = GetClassLongPtrA(hwnd, index);
    switch (index) {
    case GCL_STYLE: w->Class->Style = static_cast<UINT>(value); break;
    case GCLP_HCURSOR: w->Class->Cursor = HandleFromValue<HCURSOR>(static_cast<std::uintptr_t>(value)); break;
    case GCLP_HBRBACKGROUND: w->Class->Background = HandleFromValue<HBRUSH>(static_cast<std::uintptr_t>(value)); break;
    default: return 0;
    }
    return old;
}

}  // namespace vantrel::win
