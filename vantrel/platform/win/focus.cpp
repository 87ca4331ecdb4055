// Keyboard focus, activation of top-level windows, mouse capture, enabling, and mouse-leave
// tracking. Focus, active, capture and hover windows are kept as handles.

#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

// One window can hold several of these at once, so each is tested on its own. HoverHit keeps its
// old value, which TrackMouseEvent takes into account only when Hover matches the window asked
// about.
void TFocusState::Forget(HWND hwnd)
{
    if (Focus == hwnd) Focus = nullptr;
    if (Active == hwnd) Active = nullptr;
    if (Capture == hwnd) Capture = nullptr;
    if (Hover == hwnd) Hover = nullptr;
    if (MouseTrack.Hwnd == hwnd) MouseTrack = {};
}

// Runs in a fixed order: the old window is told it loses activation, Active changes, the new
// window is raised and told, and last a focus left outside it is dropped. A null handle leaves no
// window active. The result is the previously active window on each path, so it does not show
// whether the change was refused.
HWND TWindowManager::ActivateWindow(HWND hwnd, WPARAM how)
{
    const HWND prev = Find(Activation.Active) ? Activation.Active : nullptr;
    if (hwnd == prev) return prev;
    if (hwnd && !Find(hwnd)) return prev;
    // A child window is never the active window, not even one floating on the desktop as a
    // pop-up: clicks and focus changes inside it leave the active window where it is.
    if (hwnd && (Find(hwnd)->Style & WS_CHILD)) return prev;
    if (prev) {
        SendMessageA(prev, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hwnd));
        SendMessageA(prev, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(WA_INACTIVE), 0), reinterpret_cast<LPARAM>(hwnd));
    }
    // Set before the new window hears of it, so that a SetFocus from its WM_ACTIVATE handler finds
    // its root already active and does not come back here.
    Activation.Active = hwnd;
    // The deactivation handlers above may have destroyed the new window, so it is looked up again.
    if (hwnd && Find(hwnd)) {
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessageA(hwnd, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(prev));
        SendMessageA(hwnd, WM_ACTIVATE, MAKEWPARAM(static_cast<WORD>(how), 0), reinterpret_cast<LPARAM>(prev));
    }
    // The focus never stays behind in a window that is no longer active.
    if (Activation.Focus &&
        (!Find(Activation.Focus) || !Activation.Active || !Table.IsDescendant(Activation.Active, Activation.Focus))) {
        const HWND old = Activation.Focus;
        // Cleared before the message, so a handler that calls GetFocus gets null and one that sets
        // a new focus does not have it wiped afterwards.
        Activation.Focus = nullptr;
        SendMessageA(old, WM_KILLFOCUS, 0, 0);
    }
    return prev;
}

// Prefers the owner if it is visible and enabled. Failing that, it takes the first desktop child,
// in list order, that is visible, enabled and not being destroyed. With no candidate, null is
// passed on and no window stays active.
void TWindowManager::ActivateNextAfter(HWND leaving)
{
    TWindow* l = Find(leaving);
    HWND next = nullptr;
    if (l && l->Owner && Table.Visible(l->Owner) && Table.EnabledChain(l->Owner)) next = l->Owner;
    if (!next) {
        if (TWindow* d = Find(Table.Desktop)) {
            for (HWND h : d->Children) {
                TWindow* c = Find(h);
                if (h == leaving || !c || c->Destroying || !(c->Style & WS_VISIBLE) || (c->Style & WS_DISABLED))
                    continue;
                next = h;
                break;
            }
        }
    }
    ActivateWindow(next, WA_ACTIVE);
}

HWND SetActiveWindow(HWND hwnd)
{
    auto& m = WM();
    if (hwnd) {
        TWindow* w = m.Find(hwnd);
        if (!w || hwnd == m.Table.Desktop) return nullptr;
        // An inner window stands for its top-level window, since activation belongs to the root.
        hwnd = m.Table.Root(hwnd);
        if (!m.Table.EnabledChain(hwnd)) return nullptr;
    }
    return m.ActivateWindow(hwnd, WA_ACTIVE);
}

HWND GetActiveWindow() { return WM().Find(WM().Activation.Active) ? WM().Activation.Active : nullptr; }

BOOL SetForegroundWindow(HWND hwnd)
{
    if (!WM().Find(hwnd)) return FALSE;
    SetActiveWindow(hwnd);
    // Judged by the outcome, because SetActiveWindow returns the previous window and null can mean
    // either a refusal or that none was active.
    return GetActiveWindow() == WM().Table.Root(hwnd) ? TRUE : FALSE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

// Moves the focus after activating the window's root if needed, and returns the focus window from
// before the call, or null when the request is refused. Moving from a child of A to a child of B,
// with default handling, first gives B the focus through WM_ACTIVATE; B then loses it to its
// child.
HWND SetFocus(HWND hwnd)
{
    auto& m = WM();
    const HWND old = m.Find(m.Activation.Focus) ? m.Activation.Focus : nullptr;
    if (!hwnd) {
        if (old) {
            m.Activation.Focus = nullptr;
            SendMessageA(old, WM_KILLFOCUS, 0, 0);
        }
        return old;
    }
    if (!m.Find(hwnd) || hwnd == m.Table.Desktop) return nullptr;
    // A disabled window, or one inside a disabled window, cannot take the focus.
    if (!m.Table.EnabledChain(hwnd)) return nullptr;
    if (hwnd == old) return old;
    const HWND top = m.Table.Root(hwnd);
    if (top != m.Activation.Active) {
        m.ActivateWindow(top, WA_ACTIVE);
        // Activation runs handlers that may destroy the window or already have given it the focus;
        // a second WM_SETFOCUS would be wrong in the latter case.
        if (!m.Find(hwnd) || m.Activation.Focus == hwnd) return old;
    }
    // Read again because activation may have moved the focus since old was taken.
    const HWND current = m.Find(m.Activation.Focus) ? m.Activation.Focus : nullptr;
    if (current) SendMessageA(current, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (!m.Find(hwnd)) return old;
    m.Activation.Focus = hwnd;
    SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(current), 0);
    return old;
}

HWND GetFocus() { return WM().Find(WM().Activation.Focus) ? WM().Activation.Focus : nullptr; }

HWND SetCapture(HWND hwnd)
{
    auto& m = WM();
    const HWND prev = m.Find(m.Activation.Capture) ? m.Activation.Capture : nullptr;
    if (!m.Find(hwnd)) return prev;
    // Stored before the loser is told, so GetCapture in its WM_CAPTURECHANGED handler already
    // gives the new holder. Capturing again for the same window sends nothing.
    m.Activation.Capture = hwnd;
    if (prev && prev != hwnd) SendMessageA(prev, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return prev;
}

BOOL ReleaseCapture()
{
    auto& m = WM();
    const HWND prev = m.Find(m.Activation.Capture) ? m.Activation.Capture : nullptr;
    // Cleared first, so a WM_CAPTURECHANGED handler that calls ReleaseCapture finds no holder and
    // sends no further message.
    m.Activation.Capture = nullptr;
    if (prev) SendMessageA(prev, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return WM().Find(WM().Activation.Capture) ? WM().Activation.Capture : nullptr; }

BOOL IsWindowVisible(HWND hwnd) { return WM().Table.Visible(hwnd) ? TRUE : FALSE; }

BOOL IsWindowEnabled(HWND hwnd)
{
    TWindow* w = WM().Find(hwnd);
    // Looks at the window's own flag alone: a child of a disabled parent still counts as enabled
    // here, though SetFocus refuses it through EnabledChain.
    return (w && !(w->Style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->Style & WS_DISABLED) ? TRUE : FALSE;
    // No change means no messages: enabling a window that is not disabled compares true with true
    // and returns FALSE, its earlier state.
    if ((enable != FALSE) == !wasDisabled) return wasDisabled;
    if (!enable) {
        // Sent while the window is still enabled; the default handling ends its scroll tracking
        // and releases its capture. The handler may destroy the window, hence the new lookup.
        SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
        if ((w = m.Find(hwnd)) == nullptr) return wasDisabled;
        w->Style |= WS_DISABLED;
        // A focus anywhere inside the disabled window is given up, not moved to another window.
        if (m.Activation.Focus && m.Table.IsDescendant(hwnd, m.Activation.Focus)) SetFocus(nullptr);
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
        event->dwFlags = m.Activation.MouseTrack.Hwnd ? m.Activation.MouseTrack.Flags : 0;
        event->hwndTrack = m.Activation.MouseTrack.Hwnd;
        return TRUE;
    }
    if (!m.Find(event->hwndTrack)) return FALSE;
    const DWORD kind = event->dwFlags & (TME_LEAVE | TME_NONCLIENT);
    if (event->dwFlags & TME_CANCEL) {
        // The cancel applies if the window matches, whichever part of it was being tracked.
        if (m.Activation.MouseTrack.Hwnd == event->hwndTrack) m.Activation.MouseTrack = {};
        return TRUE;
    }
    if (!(kind & TME_LEAVE)) return TRUE;  // hover tracking is not provided
    // A pointer that is not over the requested part already left it.
    const bool nonClient = (kind & TME_NONCLIENT) != 0;
    // Over the requested part means a client hit for a client request or a non-client hit for
    // TME_NONCLIENT. HTBORDER with TME_NONCLIENT gives false != true, so it counts as over.
    const bool over = m.Activation.Hover == event->hwndTrack && ((m.Activation.HoverHit == HTCLIENT) != nonClient);
    if (!over) {
        PostMessageA(event->hwndTrack, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    // There is a single slot, so a new request replaces the one before it, even for another
    // window.
    m.Activation.MouseTrack = {event->hwndTrack, kind};
    return TRUE;
}

void TWindowManager::CheckMouseLeave(HWND target, LRESULT hit, TPoint pt)
{
    if (Activation.Capture && target == Activation.Capture) {
        // Under capture no hit test runs: the pointer's place is judged from the rectangles.
        if (PtIn(ClientRectOnScreen(target), pt))
            hit = HTCLIENT;
        else if (PtIn(WindowRectOnScreen(target), pt))
            hit = HTBORDER;
        else
            target = nullptr;
    }
    // Recorded even when nothing is tracked, because a later TrackMouseEvent call decides from
    // these two whether the pointer is already outside.
    Activation.Hover = target;
    Activation.HoverHit = hit;
    if (!Activation.MouseTrack.Hwnd) return;
    const bool nonClient = (Activation.MouseTrack.Flags & TME_NONCLIENT) != 0;
    const bool stillOver = target == Activation.MouseTrack.Hwnd && ((hit == HTCLIENT) != nonClient);
    if (stillOver) return;
    const HWND h = Activation.MouseTrack.Hwnd;
    // A request is good for one leave message; the window has to call TrackMouseEvent again to get
    // another.
    Activation.MouseTrack = {};
    PostMessageA(h, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

}  // namespace vantrel::win
