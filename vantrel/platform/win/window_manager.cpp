// The manager itself: the desktop, creation and destruction of windows (with the one sweep that
// makes every owner forget a destroyed window), the tree queries of the interface, and reset.
//
// Index: desktop and singleton, CreateWindowExA, DestroyWindow and the sweep, tree queries, reset.

#include <algorithm>
#include <cctype>
#include <cstring>

#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

namespace {

// Builds the window tree under one desktop window and takes it down again. CreateWindowExA stores
// and links the record before sending the first message, so handlers can already use the handle.
// DestroyWindow deals with owned windows, hides the window, gives up activation, focus and
// capture, sends WM_DESTROY from the parent down and then frees from the children up. Handlers run
// during these steps and may destroy windows, so handles are looked up again after messages
// instead of trusting old pointers.
constexpr const char* DesktopClassName = "#32769";

LRESULT DesktopProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Takes the manager as a parameter because it runs from the manager's constructor. The desktop
// gets no Parent, which makes it the root of the tree.
void CreateDesktop(TWindowManager& m)
{
    auto cls = std::make_unique<TWindowClass>();
    cls->Name = DesktopClassName;
    cls->Proc = DesktopProc;
    cls->Background = HandleFromValue<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BACKGROUND + 1));
    cls->Cursor = LoadCursorA(nullptr, IDC_ARROW);
    // Taken before the move empties cls; the record itself stays at the same address.
    TWindowClass* c = cls.get();
    m.Table.Classes[TWindowTable::ClassKey(DesktopClassName)] = std::move(cls);
    auto w = std::make_unique<TWindow>();
    w->Handle = m.Table.NewHandle();
    w->Class = c;
    w->Proc = DesktopProc;
    w->Style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    w->Rect = {0, 0, m.Table.Screen.cx, m.Table.Screen.cy};
    w->Client = w->Rect;
    m.Table.Desktop = w->Handle;
    m.Table.Windows[HandleValue(w->Handle)] = std::move(w);
}

// A parent hears WM_DESTROY before its children. The caller marks the top window as Destroying and
// this function marks those below, so a DestroyWindow call from a handler on a marked window
// returns FALSE.
void SendDestroyTree(HWND hwnd)
{
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    TWindow* w = WM().Find(hwnd);
    if (!w) return;
    // A copy, because handlers can change the real list during the walk.
    const std::vector<HWND> children = w->Children;
    for (HWND c : children) {
        TWindow* cw = WM().Find(c);
        if (!cw || cw->Destroying) continue;
        cw->Destroying = true;
        SendDestroyTree(c);
    }
}

// Works from the bottom up, so children are gone before their parent receives WM_NCDESTROY.
void FreeTree(HWND hwnd)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return;
    const std::vector<HWND> children = w->Children;
    for (HWND c : children) FreeTree(c);
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    // Runs after WM_NCDESTROY so that a handle stored by its handler is dropped too, and before
    // the record is erased.
    m.ForgetWindow(hwnd);
    w = m.Find(hwnd);
    if (!w) return;
    // Unlinking needs the record, so it must come before the erase that frees it.
    m.Table.Unlink(*w);
    m.Table.Windows.erase(HandleValue(hwnd));
    m.Table.Touch();
}

}  // namespace

TWindowManager::TWindowManager() { CreateDesktop(*this); }

// ---------------------------------------------------------------------------------------------
// Creation and destruction

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    auto& m = WM();
    if (!className) return nullptr;
    TWindowClass* cls = m.Table.FindClass(className);
    if (!cls) return nullptr;
    HWND realParent = m.Table.Desktop;
    HWND owner = nullptr;
    // A child needs a live parent. For other windows the parent argument becomes the owner, raised
    // to its root: passing a button inside a dialog makes the dialog the owner. Passing the
    // desktop means no owner.
    if (style & WS_CHILD) {
        if (!parent || !m.Find(parent)) return nullptr;
        realParent = parent;
    } else if (parent && parent != m.Table.Desktop) {
        if (!m.Find(parent)) return nullptr;
        owner = m.Table.Root(parent);
    }
    if (!(style & WS_CHILD)) {
        // A default x also replaces y, and a default width also replaces height. Child windows get
        // no such defaults, so their values go straight to the clamping.
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) {
            width = 640;
            height = 480;
        }
    }
    width = std::max(0, width);
    height = std::max(0, height);
    // The creation record passes the request on as given; the window keeps it clamped.
    const TRect placed = CoordRect(x, y, width, height);

    auto rec = std::make_unique<TWindow>();
    TWindow& w = *rec;
    w.Handle = m.Table.NewHandle();
    w.Class = cls;
    w.Proc = cls->Proc;
    // Visibility is held back until the creation messages have succeeded; the showing step at the
    // end sets it. The creation record still carries the requested style.
    w.Style = style & ~WS_VISIBLE;
    w.ExStyle = exStyle;
    w.Parent = realParent;
    w.Owner = owner;
    // For a child window the menu argument carries its control id, which GetDlgItem compares.
    w.Id = (style & WS_CHILD) ? static_cast<LONG_PTR>(HandleValue(menu)) : 0;
    w.Instance = instance;
    w.Extra.assign(static_cast<std::size_t>(cls->WndExtra), 0);
    w.Rect = placed;
    w.Client = {0, 0, placed.Width(), placed.Height()};
    const HWND hwnd = w.Handle;
    // Moving the pointer into the table does not move the record, so the reference w stays valid.
    m.Table.Windows[HandleValue(hwnd)] = std::move(rec);
    // New child windows go to the bottom of their siblings, new top-level windows to the top.
    m.Table.LinkAtZ(w, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
    m.Table.Touch();

    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        // Marked first so that a DestroyWindow call from a WM_NCDESTROY handler is refused. This
        // path sends no WM_DESTROY.
        if (TWindow* d = m.Find(hwnd)) d->Destroying = true;
        FreeTree(hwnd);
        return nullptr;
    }
    if (TWindow* c = m.Find(hwnd)) {
        // Goes out as the window rectangle in parent coordinates and comes back as the client
        // rectangle. Until then Client covers the whole window.
        RECT r = c->Rect;
        SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
        if ((c = m.Find(hwnd)) != nullptr) {
            r = ClampRect(r);
            // An inverted answer becomes an empty rectangle instead of a negative size.
            r.Right = std::max(r.Right, r.Left);
            r.Bottom = std::max(r.Bottom, r.Top);
            // Stored relative to the window: with the window at (100, 50) and a client corner at
            // (104, 70), Client starts at (4, 20).
            c->Client = OffsetRectBy(r, -c->Rect.Left, -c->Rect.Top);
            m.Table.Touch();
        }
    }
    if (!m.Find(hwnd)) return nullptr;
    // Unlike a refused WM_NCCREATE, this failure takes the full DestroyWindow route, WM_DESTROY
    // included.
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    TWindow* c = m.Find(hwnd);
    if (!c) return nullptr;
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(c->Client.Width()), static_cast<WORD>(c->Client.Height())));
    if ((c = m.Find(hwnd)) == nullptr) return nullptr;
    // Reports the client corner in parent coordinates, such as (100, 50) plus (4, 20) giving (104,
    // 70).
    SendMessageA(hwnd, WM_MOVE, 0,
                 PointToLParam(CoordOffset(TPoint{c->Rect.Left, c->Rect.Top}, c->Client.Left, c->Client.Top)));
    if (!m.Find(hwnd)) return nullptr;
    if (style & WS_VISIBLE) {
        // A child is shown without activation or a z-order change.
        if (style & WS_CHILD)
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        else
            ShowWindow(hwnd, SW_SHOW);
    }
    return m.Find(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    // The Destroying flag stops a handler from starting a second teardown of the same window.
    if (!w || hwnd == m.Table.Desktop || w->Destroying) return FALSE;
    w->Destroying = true;

    // Owned windows go first.
    std::vector<HWND> owned;
    // Handles are gathered first because destroying a window erases it from the map being walked.
    for (auto& [value, o] : m.Table.Windows)
        if (o->Owner == hwnd) owned.push_back(o->Handle);
    for (HWND o : owned) DestroyWindow(o);

    // Destroying the owned windows ran handlers, so this window may already be gone; that counts
    // as success.
    if ((w = m.Find(hwnd)) == nullptr) return TRUE;
    if (w->Style & WS_VISIBLE)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m.LeaveBeforeDestroy(hwnd);

    if (!m.Find(hwnd)) return TRUE;
    SendDestroyTree(hwnd);
    FreeTree(hwnd);
    return TRUE;
}

void TWindowManager::LeaveBeforeDestroy(HWND hwnd)
{
    // The tree's windows still exist here, so the usual messages go out: the next window is
    // activated, the focus window hears WM_KILLFOCUS, the capture holder WM_CAPTURECHANGED.
    if (Activation.Active && Table.IsDescendant(hwnd, Activation.Active)) ActivateNextAfter(Activation.Active);
    if (Activation.Focus && Table.IsDescendant(hwnd, Activation.Focus)) {
        const HWND old = Activation.Focus;
        // Cleared before the message, so a focus set by the handler is not overwritten afterwards.
        Activation.Focus = nullptr;
        SendMessageA(old, WM_KILLFOCUS, 0, 0);
    }
    if (Activation.Capture && Table.IsDescendant(hwnd, Activation.Capture)) ReleaseCapture();
    if (ScrollTrack.Hwnd && Table.IsDescendant(hwnd, ScrollTrack.Hwnd)) EndScrollTrack(false);
}

void TWindowManager::ForgetWindow(HWND hwnd)
{
    // A handler of the messages above may have handed any of these to the dying window again;
    // after WM_NCDESTROY nothing may keep its handle.
    Activation.Forget(hwnd);
    ScrollTrack.Forget(hwnd);
    Device.Forget(hwnd);
    Queue.Forget(hwnd);
    Clipboard.Forget(hwnd);
    Caret.Forget(hwnd);
    Table.Forget(hwnd);
}

BOOL IsWindow(HWND hwnd) { return WM().Find(hwnd) ? TRUE : FALSE; }

// ---------------------------------------------------------------------------------------------
// Tree queries

HWND GetParent(HWND hwnd)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return nullptr;
    // A top-level window's parent is the desktop, which is passed over in favour of the owner.
    if (w->Parent && w->Parent != m.Table.Desktop) return w->Parent;
    return w->Owner;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w || hwnd == m.Table.Desktop) return nullptr;
    switch (flags) {
    // Unlike GetParent, this gives the desktop for a top-level window and does not consider the
    // owner.
    case GA_PARENT: return w->Parent;
    case GA_ROOT: return m.Table.Root(hwnd);
    case GA_ROOTOWNER: {
        HWND r = m.Table.Root(hwnd);
        // Climbs from root to owner to that owner's root until a window has no owner. A button in
        // a dialog owned by a frame leads to the dialog, then to the frame.
        while (TWindow* rw = m.Find(r)) {
            if (!rw->Owner) break;
            r = m.Table.Root(rw->Owner);
        }
        return r;
    }
    default: return nullptr;
    }
}

HWND SetParent(HWND hwnd, HWND newParent)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w || hwnd == m.Table.Desktop) return nullptr;
    if (!newParent) newParent = m.Table.Desktop;
    // Moving a window below one of its own descendants would close the tree into a loop.
    if (!m.Find(newParent) || m.Table.IsDescendant(hwnd, newParent)) return nullptr;
    const HWND old = w->Parent;
    const bool wasVisible = (w->Style & WS_VISIBLE) != 0;
    // Hidden at the old place and shown again at the new one. Hiding can run handlers, hence the
    // new look-up before relinking.
    if (wasVisible) ShowWindow(hwnd, SW_HIDE);
    if ((w = m.Find(hwnd)) == nullptr) return nullptr;
    m.Table.Unlink(*w);
    w->Parent = newParent;
    // A window that becomes top-level starts without an owner.
    if (newParent == m.Table.Desktop) w->Owner = nullptr;
    m.Table.LinkAtZ(*w, HWND_TOP);
    m.Table.Touch();
    if (wasVisible) ShowWindow(hwnd, SW_SHOWNA);
    return old == m.Table.Desktop ? m.Table.Desktop : old;
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_CHILD) return w->Children.empty() ? nullptr : w->Children.front();
    if (cmd == GW_OWNER) return w->Owner;
    if (cmd == GW_ENABLEDPOPUP) return nullptr;
    // The remaining commands need the window's place in its parent's list, so the desktop, having
    // no parent, gets nullptr.
    TWindow* p = m.Find(w->Parent);
    if (!p) return nullptr;
    const auto& v = p->Children;
    auto it = std::find(v.begin(), v.end(), hwnd);
    if (it == v.end()) return nullptr;
    switch (cmd) {
    case GW_HWNDFIRST: return v.front();
    case GW_HWNDLAST: return v.back();
    // Children run from top to bottom, so the next entry is the sibling just below.
    case GW_HWNDNEXT: return (it + 1) == v.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == v.begin() ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    TWindow* w = WM().Table.FindOrDesktop(hwnd);
    if (!w || w->Children.empty()) return nullptr;
    return w->Children.front();
}

HWND GetDesktopWindow() { return WM().Table.Desktop; }

BOOL IsChild(HWND parent, HWND hwnd)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w || !m.Find(parent) || parent == hwnd) return FALSE;
    // Only the chain of child windows counts, not ownership.
    while (w && (w->Style & WS_CHILD) && w->Parent != m.Table.Desktop) {
        if (w->Parent == parent) return TRUE;
        w = m.Find(w->Parent);
    }
    return FALSE;
}

namespace {
// Visits a window before its descendants. A false result from the callback passes up through the
// recursion and ends the whole walk.
bool EnumChildren(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    TWindow* w = WM().Find(parent);
    if (!w) return true;
    const std::vector<HWND> children = w->Children;
    for (HWND c : children) {
        // The callback may have destroyed a window that is still in the copied list.
        if (!WM().Find(c)) continue;
        if (!proc(c, lParam)) return false;
        if (!EnumChildren(c, proc, lParam)) return false;
    }
    return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc) return FALSE;
    // The result is ignored, so the caller gets TRUE even when the callback stopped the walk.
    EnumChildren(parent ? parent : WM().Table.Desktop, proc, lParam);
    return TRUE;
}

int GetDlgCtrlID(HWND hwnd)
{
    TWindow* w = WM().Find(hwnd);
    return w ? static_cast<int>(w->Id) : 0;
}

HWND GetDlgItem(HWND parent, int id)
{
    TWindow* w = WM().Find(parent);
    if (!w) return nullptr;
    // Searches direct children only, from the top down; if two share an id, the upper one is
    // returned.
    for (HWND c : w->Children)
        if (TWindow* cw = WM().Find(c); cw && cw->Id == id) return c;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Window longs

// ---------------------------------------------------------------------------------------------
// Reset

void ResetWindowManager()
{
    auto& m = WM();
    m.EndScrollTrack(false);
    // The front child is read anew on each pass because destroying a window can change the list
    // through handlers or owned windows.
    for (;;) {
        TWindow* d = m.Find(m.Table.Desktop);
        if (!d || d->Children.empty()) break;
        const HWND h = d->Children.front();
        if (!DestroyWindow(h)) {
            // A window already being torn down: drop it without further messages.
            if (TWindow* w = m.Find(h)) {
                // Taking it out by hand removes it from the desktop's list, so the loop does not
                // meet the same window again.
                m.Table.Unlink(*w);
                m.Table.Windows.erase(HandleValue(h));
            }
        }
    }
    // Anything left over (windows whose parent vanished) is dropped silently.
    m.Table.Reset();
    m.Activation.Reset();
    m.Queue.Reset();
    m.Clock.Reset();
    m.Device.Reset();
    m.ScrollTrack.Reset();
    m.Clipboard.Reset();
    m.Recorded.Reset();
    m.Caret.Reset();
}

// The desktop has its own entry in the table, hence the minus one.
int LiveWindowCount() { return static_cast<int>(WM().Table.Windows.size()) - 1; }

}  // namespace vantrel::win
