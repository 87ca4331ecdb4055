#pragma once
// How each system class keeps one object of its own per window. The object is made at
// WM_NCCREATE from the window and its creation data, lives in the window's extra bytes, is
// handed every later message through its Dispatch(msg, wParam, lParam) and is freed at
// WM_NCDESTROY. A class registers with RegisterWindowObjectClass<T>; messages that reach the
// window before WM_NCCREATE or after WM_NCDESTROY go to the default procedure.

#include <memory>

#include <vantrel/platform/win/window_manager.h>

namespace vantrel::ctl {

namespace detail {

constexpr int kWindowObjectSlot = 0;

template <class T>
T* WindowObjectOf(win::HWND hwnd)
{
    return reinterpret_cast<T*>(win::GetWindowLongPtrA(hwnd, kWindowObjectSlot));
}

template <class T>
win::LRESULT WindowObjectProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam)
{
    if (msg == win::WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const win::CREATESTRUCTA*>(lParam);
        if (cs == nullptr) return win::FALSE;
        // A window that has its object keeps it; a second WM_NCCREATE makes no other.
        if (WindowObjectOf<T>(hwnd) == nullptr) {
            auto object = std::make_unique<T>(hwnd, *cs);
            win::SetWindowLongPtrA(hwnd, kWindowObjectSlot, reinterpret_cast<win::LONG_PTR>(object.release()));
        }
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    if (msg == win::WM_NCDESTROY) {
        const std::unique_ptr<T> object(WindowObjectOf<T>(hwnd));
        win::SetWindowLongPtrA(hwnd, kWindowObjectSlot, 0);
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    T* object = WindowObjectOf<T>(hwnd);
    return object != nullptr ? object->Dispatch(msg, wParam, lParam) : win::DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace detail

// Registers className with double clicks, the given cursor and room for the window's object.
template <class T>
void RegisterWindowObjectClass(const char* className, const char* cursor)
{
    win::WNDCLASSA wc;
    wc.style = win::CS_DBLCLKS;
    wc.lpfnWndProc = &detail::WindowObjectProc<T>;
    wc.cbWndExtra = sizeof(T*);
    wc.hCursor = win::LoadCursorA(nullptr, cursor);
    wc.lpszClassName = className;
    win::RegisterClassA(&wc);
}

}  // namespace vantrel::ctl
