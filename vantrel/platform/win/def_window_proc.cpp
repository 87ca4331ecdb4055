// DefWindowProcA: the default handling of every message the system uses.

#include <algorithm>
#include <cstring>

#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/default_painter.h>
#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

namespace {

// Yields a parent just for a WS_CHILD window that does not sit on the desktop. A message passed up
// through it climbs one level per default handler and stops at a top-level window or at a child
// floating on the desktop.
HWND ChildParent(HWND hwnd)
{
    TWindow* w = WM().Find(hwnd);
    if (!w || !(w->Style & WS_CHILD) || w->Parent == WM().Table.Desktop) return nullptr;
    return w->Parent;
}

// The area and erase flag handed back are dropped, since nothing can be drawn without a painter.
void ValidateWithoutPainter(HWND hwnd)
{
    TRectSet area;
    bool erase = false;
    BeginPaintRegion(hwnd, area, erase);
}

}  // namespace

LRESULT DefaultSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The parent has the first word over the cursor of its children.
    if (HWND parent = ChildParent(hwnd)) {
        // A non-zero answer ends the matter, zero lets the child choose. wParam goes up unchanged,
        // so it still names the window under the pointer at each level.
        if (SendMessageA(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    }
    // The hit code can be negative: HTERROR is -2 and travels as 0xFFFE, so without the signed
    // 16-bit cast it would read as 65534 and miss its case.
    const auto hit = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    const UINT mouseMsg = HIWORD(static_cast<std::uintptr_t>(lParam));
    // Looked up after the parent was asked, because the parent's handler may have destroyed this
    // window.
    TWindow* w = WM().Find(hwnd);
    if (!w) return FALSE;
    switch (hit) {
    case HTERROR:
        // Only the window under the pointer beeps, not the parents asked on its behalf.
        if (reinterpret_cast<HWND>(wParam) == hwnd &&
            (mouseMsg == WM_LBUTTONDOWN || mouseMsg == WM_RBUTTONDOWN || mouseMsg == WM_MBUTTONDOWN))
            MessageBeep(0);
        return FALSE;
    case HTCLIENT:
        // FALSE is returned even when a cursor was set: the parent runs first, and its zero answer
        // lets the child's class cursor replace the parent's. A class without a cursor leaves the
        // shape as it is.
        if (w->Class->Cursor) SetCursor(w->Class->Cursor);
        return FALSE;
    case HTLEFT:
    case HTRIGHT: SetCursor(LoadCursorA(nullptr, IDC_SIZEWE)); return TRUE;
    case HTTOP:
    case HTBOTTOM: SetCursor(LoadCursorA(nullptr, IDC_SIZENS)); return TRUE;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: SetCursor(LoadCursorA(nullptr, IDC_SIZENWSE)); return TRUE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: SetCursor(LoadCursorA(nullptr, IDC_SIZENESW)); return TRUE;
    default: SetCursor(LoadCursorA(nullptr, IDC_ARROW)); return FALSE;
    }
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs && cs->lpszName) w->Text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE:
        if (wParam) {
            auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
            p->rgrc[0] = DefaultClientRect(*w, p->rgrc[0]);
        } else {
            auto* r = reinterpret_cast<RECT*>(lParam);
            *r = DefaultClientRect(*w, *r);
        }
        return 0;
    case WM_NCHITTEST: return DefaultHitTest(hwnd, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        if (TDefaultPainter* p = DefaultPainter()) p->PaintNonClient(hwnd, wParam);
        return 0;
    case WM_ERASEBKGND:
        if (TDefaultPainter* p = DefaultPainter()) return p->EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PAINT:
        if (TDefaultPainter* p = DefaultPainter())
            p->ValidatePaint(hwnd);
        else
            ValidateWithoutPainter(hwnd);
        return 0;
    case WM_SETCURSOR: return DefaultSetCursor(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // Presses on other non-client parts, such as the caption or a border, have no effect here.
        if (static_cast<LRESULT>(wParam) == HTVSCROLL || static_cast<LRESULT>(wParam) == HTHSCROLL)
            ScrollBarMouseDown(hwnd, static_cast<LRESULT>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEWHEEL:
        if (HWND parent = ChildParent(hwnd)) return SendMessageA(parent, msg, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // WM_RBUTTONUP carries client coordinates while WM_CONTEXTMENU takes screen ones.
        // WM_NCRBUTTONUP already has screen coordinates, so its lParam is passed on as it is.
        ClientToScreen(hwnd, &p);
        SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), PointToLParam(p));
        return 0;
    }
    case WM_NCRBUTTONUP: SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam); return 0;
    case WM_CONTEXTMENU:
        if (HWND parent = ChildParent(hwnd)) return SendMessageA(parent, msg, wParam, lParam);
        return 0;
    case WM_KEYUP:
        // -1 in place of a position tells the receiver that the menu was asked for from the
        // keyboard.
        if (wParam == VK_APPS) SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000))
            SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
        return 0;
    case WM_SETTEXT:
        w->Text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // WS_CAPTION is made of two bits, so the whole mask is compared; a plain non-zero test
        // would also accept a window that has just a border.
        if (m.Table.Visible(hwnd) && (w->Style & WS_CAPTION) == WS_CAPTION)
            RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
        return TRUE;
    case WM_GETTEXT: {
        auto* buf = reinterpret_cast<char*>(lParam);
        const auto max = static_cast<std::size_t>(wParam);
        if (!buf || max == 0) return 0;
        // One byte is kept for the terminator: "Hello" with a buffer of 4 copies "Hel", puts the
        // zero in the fourth byte and returns 3.
        const std::size_t n = std::min(w->Text.size(), max - 1);
        std::memcpy(buf, w->Text.data(), n);
        buf[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->Text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are not part of its code: 0xF063 masks to 0xF060,
        // which is SC_CLOSE.
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_MOUSEACTIVATE:
        if (HWND parent = ChildParent(hwnd)) {
            if (LRESULT r = SendMessageA(parent, msg, wParam, lParam)) return r;
        }
        return MA_ACTIVATE;
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!wp) return 0;
        // WM_MOVE carries the client corner, found by adding the client offset to the window's
        // corner: Rect.Left 100 and Client.Left 4 give 104.
        if (!(wp->flags & SWP_NOCLIENTMOVE))
            SendMessageA(hwnd, WM_MOVE, 0,
                         PointToLParam(CoordOffset(TPoint{w->Rect.Left, w->Rect.Top}, w->Client.Left, w->Client.Top)));
        // The WM_MOVE handler may have destroyed the window, so the pointer is fetched again
        // before its client size is read.
        if ((w = m.Find(hwnd)) != nullptr && !(wp->flags & SWP_NOCLIENTSIZE))
            SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
                         MAKELPARAM(static_cast<WORD>(w->Client.Width()), static_cast<WORD>(w->Client.Height())));
        return 0;
    }
    case WM_CANCELMODE:
        if (m.ScrollTrack.Hwnd == hwnd) m.EndScrollTrack(true);
        if (m.Activation.Capture == hwnd) ReleaseCapture();
        return 0;
    case WM_GETDLGCODE: return 0;
    case WM_NCACTIVATE: return TRUE;
    case WM_ACTIVATE:
        // A focus already inside the window stays where it is; otherwise the window takes it
        // itself. ActivateWindow has set Active by then, so SetFocus does not activate it a second
        // time.
        if (LOWORD(wParam) != WA_INACTIVE && !(m.Activation.Focus && m.Table.IsDescendant(hwnd, m.Activation.Focus)))
            SetFocus(hwnd);
        return 0;
    default: return 0;
    }
}

}  // namespace vantrel::win
