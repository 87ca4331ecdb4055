// Keyboard focus, activation of top-level windows, mouse capture, enabling, and mouse-leave
// tracking. Focus, active, capture and hover windows are kept as handles.

#include <vantrel/platform/win/window_table.h>

namespace vantrel::win {

HWND TWindowManager::ActivateWindow(HWND hwnd, WPARAM how)
{
    const HWND prev = Find(Active) ? Active : nullptr;
    if (hwnd == prev) return prev;
    if (hwnd && !Find(hwnd)) return prev;
    if (prev) {
        SendMessageA(prev, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hwnd));
        SendMessageA(prev, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(WA_INACTIVE), 0), reinterpret_cast<LPARAM>(hwnd));
    }
    Active = hwnd;
    if (hwnd && Find(hwnd)) {
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessageA(hwnd, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(prev));
        SendMessageA(hwnd, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(how), 0), reinterpret_cast<LPARAM>(prev));
    }
    // The focus never stays behind in a window that is no longer active.
    if (Focus && (!Find(Focus) || !Active || !IsDescendant(Active, Focus))) {
        const HWND old = Focus;
        Focus = nullptr;
        SendMessageA(old, WM_KILLFOCUS, 0, 0);
    }
    return prev;
}

HWND SetActiveWindow(HWND hwnd)
{
    auto& m = WM();
    if (hwnd) {
        TWindow* w = m.Find(hwnd);
        if (!w || hwnd == m.Desktop) return nullptr;
        hwnd = m.Root(hwnd);
        if (!m.EnabledChain(hwnd)) return nullptr;
    }
    return m.ActivateWindow(hwnd, WA_ACTIVE);
}

HWND GetActiveWindow() { return WM().Find(WM().Active) ? WM().Active : nullptr; }

BOOL SetForegroundWindow(HWND hwnd)
{
    if (!WM().Find(hwnd)) return FALSE;
    SetActiveWindow(hwnd);
    return GetActiveWindow() == WM().Root(hwnd) ? TRUE : FALSE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

HWND SetFocus(HWND hwnd)
{
    auto& m = WM();
    const HWND old = m.Find(m.Focus) ? m.Focus : nullptr;
    if (!hwnd) {
        if (old) {
            m.Focus = nullptr;
            SendMessageA(old, WM_KILLFOCUS, 0, 0);
        }
        return old;
    }
    if (!m.Find(hwnd) || hwnd == m.Desktop) return nullptr;
    // A disabled window, or one inside a disabled window, cannot take the focus.
    if (!m.EnabledChain(hwnd)) return nullptr;
    if (hwnd == old) return old;
    const HWND top = m.Root(hwnd);
    if (top != m.Active) {
        m.ActivateWindow(top, WA_ACTIVE);
        if (!m.Find(hwnd) || m.Focus == hwnd) return old;
    }
    const HWND current = m.Find(m.Focus) ? m.Focus : nullptr;
    if (current) SendMessageA(current, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (!m.Find(hwnd)) return old;
    m.Focus = hwnd;
    SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(current), 0);
    return old;
}

HWND GetFocus() { return WM().Find(WM().Focus) ? WM().Focus : nullptr; }

HWND SetCapture(HWND hwnd)
{
    auto& m = WM();
    const HWND prev = m.Find(m.Capture) ? m.Capture : nullptr;
    if (!m.Find(hwnd)) return prev;
    m.Capture = hwnd;
    if (prev && prev != hwnd) SendMessageA(prev, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return prev;
}

BOOL ReleaseCapture()
{
    auto& m = WM();
    const HWND prev = m.Find(m.Capture) ? m.Capture : nullptr;
    m.Capture = nullptr;
    if (prev) SendMessageA(prev, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return WM().Find(WM().Capture) ? WM().Capture : nullptr; }

BOOL IsWindowVisible(HWND hwnd) { return WM().Visible(hwnd) ? TRUE : FALSE; }

BOOL IsWindowEnabled(HWND hwnd)
{
    TWindow* w = WM().Find(hwnd);
    return (w && !(w->Style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->Style & WS_DISABLED) ? TRUE : FALSE;
    if ((enable != FALSE) == !wasDisabled) return wasDisabled;
    if (!enable) {
        SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
        if ((w = m.Find(hwnd)) == nullptr) return wasDisabled;
        w->Style |= WS_DISABLED;
        if (m.Focus && m.IsDescendant(hwnd, m.Focus)) SetFocus(nullptr);
    } else {
        w->Style &= ~WS_DISABLED;
    }
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// ---------------------------------------------------------------------------------------------
// Mouse leave tracking

BOOL TrackMouseEvent(TRACKMOUSEEVENT* event)
{
    auto& m = WM();
    if (!event) return FALSE;
    if (event->dwFlags & TME_QUERY) {
        event->dwFlags = m.MouseTrack.Hwnd ? m.MouseTrack.Flags : 0;
        event->hwndTrack = m.MouseTrack.Hwnd;
        return TRUE;
    }
    if (!m.Find(event->hwndTrack)) return FALSE;
    const DWORD kind = event->dwFlags & (TME_LEAVE | TME_NONCLIENT);
    if (event->dwFlags & TME_CANCEL) {
        if (m.MouseTrack.Hwnd == event->hwndTrack) m.MouseTrack = {};
        return TRUE;
    }
    if (!(kind & TME_LEAVE)) return TRUE;  // hover tracking is not provided
    // A pointer that is not over the requested part already left it.
    const bool nonClient = (kind & TME_NONCLIENT) != 0;
    const bool over = m.HoverHwnd == event->hwndTrack && ((m.HoverHit == HTCLIENT) != nonClient);
    if (!over) {
        PostMessageA(event->hwndTrack, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    m.MouseTrack = {event->hwndTrack, kind};
    return TRUE;
}

void TWindowManager::CheckMouseLeave(HWND target, LRESULT hit, TPoint pt)
{
    if (Capture && target == Capture) {
        // Under capture no hit test runs: the pointer's place is judged from the rectangles.
        if (PtIn(ClientRectOnScreen(target), pt))
            hit = HTCLIENT;
        else if (PtIn(WindowRectOnScreen(target), pt))
            hit = HTBORDER;
        else
            target = nullptr;
    }
    HoverHwnd = target;
    HoverHit = hit;
    if (!MouseTrack.Hwnd) return;
    const bool nonClient = (MouseTrack.Flags & TME_NONCLIENT) != 0;
    const bool stillOver = target == MouseTrack.Hwnd && ((hit == HTCLIENT) != nonClient);
    if (stillOver) return;
    const HWND h = MouseTrack.Hwnd;
    MouseTrack = {};
    PostMessageA(h, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

}  // namespace vantrel::win
