// Window table, classes, creation and destruction, the window tree and z-order, window longs
// and text.
//
// Index: singleton and helpers, classes, CreateWindowExA, DestroyWindow, tree queries, z-order
// links, window longs, text, reset.

#include <algorithm>
#include <cctype>
#include <cstring>

#include <vantrel/platform/win/window_table.h>

namespace vantrel::win {

namespace {

constexpr const char* DesktopClassName = "#32769";

LRESULT DesktopProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void CreateDesktop(TWindowManager& m)
{
    auto cls = std::make_unique<TWindowClass>();
    cls->Name = DesktopClassName;
    cls->Proc = DesktopProc;
    cls->Background = HandleFromValue<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BACKGROUND + 1));
    cls->Cursor = LoadCursorA(nullptr, IDC_ARROW);
    TWindowClass* c = cls.get();
    m.Classes[TWindowManager::ClassKey(DesktopClassName)] = std::move(cls);
    auto w = std::make_unique<TWindow>();
    w->Handle = m.NewHandle();
    w->Class = c;
    w->Proc = DesktopProc;
    w->Style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    w->Rect = {0, 0, m.Screen.cx, m.Screen.cy};
    w->Client = w->Rect;
    m.Desktop = w->Handle;
    m.Windows[HandleValue(w->Handle)] = std::move(w);
}

void SendDestroyTree(HWND hwnd)
{
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    TWindow* w = WM().Find(hwnd);
    if (!w) return;
    const std::vector<HWND> children = w->Children;
    for (HWND c : children) {
        TWindow* cw = WM().Find(c);
        if (!cw || cw->Destroying) continue;
        cw->Destroying = true;
        SendDestroyTree(c);
    }
}

void FreeTree(HWND hwnd)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return;
    const std::vector<HWND> children = w->Children;
    for (HWND c : children) FreeTree(c);
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    m.ForgetWindow(hwnd);
    w = m.Find(hwnd);
    if (!w) return;
    m.Unlink(*w);
    m.Windows.erase(HandleValue(hwnd));
    m.Touch();
}

}  // namespace

TWindowManager::TWindowManager() { CreateDesktop(*this); }

TWindowManager& TWindowManager::Instance()
{
    static TWindowManager manager;
    return manager;
}

TWindow* TWindowManager::Find(HWND hwnd)
{
    auto it = Windows.find(HandleValue(hwnd));
    return it == Windows.end() ? nullptr : it->second.get();
}

std::string TWindowManager::ClassKey(const std::string& name)
{
    std::string k = name;
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

TWindowClass* TWindowManager::FindClass(const std::string& name)
{
    auto it = Classes.find(ClassKey(name));
    return it == Classes.end() ? nullptr : it->second.get();
}

HWND TWindowManager::NewHandle()
{
    // Handles are never reused, so a stale handle cannot reach a newer window.
    NextHandleValue += 4;
    return HandleFromValue<HWND>(NextHandleValue);
}

bool TWindowManager::IsDescendant(HWND ancestor, HWND hwnd)
{
    for (TWindow* w = Find(hwnd); w; w = Find(w->Parent))
        if (w->Handle == ancestor) return true;
    return false;
}

HWND TWindowManager::Root(HWND hwnd)
{
    TWindow* w = Find(hwnd);
    if (!w || w->Handle == Desktop) return nullptr;
    while (w->Parent && w->Parent != Desktop) {
        TWindow* p = Find(w->Parent);
        if (!p) break;
        w = p;
    }
    return w->Handle;
}

void TWindowManager::Unlink(TWindow& w)
{
    if (TWindow* p = Find(w.Parent)) {
        auto& v = p->Children;
        v.erase(std::remove(v.begin(), v.end(), w.Handle), v.end());
    }
}

void TWindowManager::LinkAtZ(TWindow& w, HWND insertAfter)
{
    TWindow* p = Find(w.Parent);
    if (!p) return;
    auto& v = p->Children;
    v.erase(std::remove(v.begin(), v.end(), w.Handle), v.end());
    const bool topLevel = w.Parent == Desktop;
    auto isTopmost = [&](HWND h) {
        TWindow* s = Find(h);
        return topLevel && s && (s->ExStyle & WS_EX_TOPMOST);
    };
    const bool mine = topLevel && (w.ExStyle & WS_EX_TOPMOST);
    // Top-level windows keep the topmost band above the others.
    auto bandBegin = v.begin();
    auto bandEnd = v.end();
    if (topLevel) {
        auto firstNormal = std::find_if(v.begin(), v.end(), [&](HWND h) { return !isTopmost(h); });
        if (mine)
            bandEnd = firstNormal;
        else
            bandBegin = firstNormal;
    }
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        v.insert(bandBegin, w.Handle);
    } else if (insertAfter == HWND_BOTTOM) {
        v.insert(bandEnd, w.Handle);
    } else {
        auto it = std::find(v.begin(), v.end(), insertAfter);
        if (it == v.end()) {
            v.insert(bandBegin, w.Handle);
            return;
        }
        auto pos = it + 1;
        const auto bi = bandBegin - v.begin();
        const auto ei = bandEnd - v.begin();
        auto idx = pos - v.begin();
        idx = std::clamp(idx, bi, ei);
        v.insert(v.begin() + idx, w.Handle);
    }
}

void TWindowManager::ActivateNextAfter(HWND leaving)
{
    TWindow* l = Find(leaving);
    HWND next = nullptr;
    if (l && l->Owner && Visible(l->Owner) && EnabledChain(l->Owner)) next = l->Owner;
    if (!next) {
        if (TWindow* d = Find(Desktop)) {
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

// ---------------------------------------------------------------------------------------------
// Classes

ATOM RegisterClassExA(const WNDCLASSEXA* wc)
{
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
    auto& m = WM();
    const std::string key = TWindowManager::ClassKey(wc->lpszClassName);
    if (m.Classes.count(key)) return 0;
    auto c = std::make_unique<TWindowClass>();
    c->Name = wc->lpszClassName;
    c->Style = wc->style;
    c->Proc = wc->lpfnWndProc;
    c->ClsExtra = std::max(0, wc->cbClsExtra);
    c->WndExtra = std::max(0, wc->cbWndExtra);
    c->Instance = wc->hInstance;
    c->Icon = wc->hIcon;
    c->Cursor = wc->hCursor;
    c->Background = wc->hbrBackground;
    m.Classes[key] = std::move(c);
    return static_cast<ATOM>(0xC000 + (m.Classes.size() & 0x3FFF));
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
    TWindowClass* c = m.FindClass(className);
    if (!c || m.Find(m.Desktop)->Class == c) return FALSE;
    for (auto& [value, w] : m.Windows)
        if (w->Class == c) return FALSE;  // still in use
    m.Classes.erase(TWindowManager::ClassKey(className));
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE, const char* className, WNDCLASSA* out)
{
    if (!className || !out) return FALSE;
    TWindowClass* c = WM().FindClass(className);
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
    out->lpszClassName = c->Name.c_str();
    return TRUE;
}

int GetClassNameA(HWND hwnd, char* buffer, int maxCount)
{
    TWindow* w = WM().Find(hwnd);
    if (!w || !buffer || maxCount <= 0) return 0;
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
    const LONG_PTR old = GetClassLongPtrA(hwnd, index);
    switch (index) {
    case GCL_STYLE: w->Class->Style = static_cast<UINT>(value); break;
    case GCLP_HCURSOR: w->Class->Cursor = HandleFromValue<HCURSOR>(static_cast<std::uintptr_t>(value)); break;
    case GCLP_HBRBACKGROUND: w->Class->Background = HandleFromValue<HBRUSH>(static_cast<std::uintptr_t>(value)); break;
    default: return 0;
    }
    return old;
}

// ---------------------------------------------------------------------------------------------
// Creation and destruction

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    auto& m = WM();
    if (!className) return nullptr;
    TWindowClass* cls = m.FindClass(className);
    if (!cls) return nullptr;
    HWND realParent = m.Desktop;
    HWND owner = nullptr;
    if (style & WS_CHILD) {
        if (!parent || !m.Find(parent)) return nullptr;
        realParent = parent;
    } else if (parent && parent != m.Desktop) {
        if (!m.Find(parent)) return nullptr;
        owner = m.Root(parent);
    }
    if (!(style & WS_CHILD)) {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) {
            width = 640;
            height = 480;
        }
    }
    width = std::max(0, width);
    height = std::max(0, height);

    auto rec = std::make_unique<TWindow>();
    TWindow& w = *rec;
    w.Handle = m.NewHandle();
    w.Class = cls;
    w.Proc = cls->Proc;
    w.Style = style & ~WS_VISIBLE;
    w.ExStyle = exStyle;
    w.Parent = realParent;
    w.Owner = owner;
    w.Id = (style & WS_CHILD) ? static_cast<LONG_PTR>(HandleValue(menu)) : 0;
    w.Instance = instance;
    w.Extra.assign(static_cast<std::size_t>(cls->WndExtra), 0);
    w.Rect = {x, y, x + width, y + height};
    w.Client = {0, 0, width, height};
    const HWND hwnd = w.Handle;
    m.Windows[HandleValue(hwnd)] = std::move(rec);
    // New child windows go to the bottom of their siblings, new top-level windows to the top.
    m.LinkAtZ(w, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
    m.Touch();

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
        if (TWindow* d = m.Find(hwnd)) d->Destroying = true;
        FreeTree(hwnd);
        return nullptr;
    }
    if (TWindow* c = m.Find(hwnd)) {
        RECT r = c->Rect;
        SendMessageA(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
        if ((c = m.Find(hwnd)) != nullptr) {
            r.Right = std::max(r.Right, r.Left);
            r.Bottom = std::max(r.Bottom, r.Top);
            c->Client = OffsetRectBy(r, -c->Rect.Left, -c->Rect.Top);
        }
    }
    if (!m.Find(hwnd)) return nullptr;
    if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    TWindow* c = m.Find(hwnd);
    if (!c) return nullptr;
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(static_cast<WORD>(c->Client.Width()), static_cast<WORD>(c->Client.Height())));
    if ((c = m.Find(hwnd)) == nullptr) return nullptr;
    SendMessageA(hwnd, WM_MOVE, 0, PointToLParam({c->Rect.Left + c->Client.Left, c->Rect.Top + c->Client.Top}));
    if (!m.Find(hwnd)) return nullptr;
    if (style & WS_VISIBLE) {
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
    if (!w || hwnd == m.Desktop || w->Destroying) return FALSE;
    w->Destroying = true;

    // Owned windows go first.
    std::vector<HWND> owned;
    for (auto& [value, o] : m.Windows)
        if (o->Owner == hwnd) owned.push_back(o->Handle);
    for (HWND o : owned) DestroyWindow(o);

    if ((w = m.Find(hwnd)) == nullptr) return TRUE;
    if (w->Style & WS_VISIBLE)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m.Active && m.IsDescendant(hwnd, m.Active)) m.ActivateNextAfter(m.Active);
    if (m.Focus && m.IsDescendant(hwnd, m.Focus)) {
        const HWND old = m.Focus;
        m.Focus = nullptr;
        SendMessageA(old, WM_KILLFOCUS, 0, 0);
    }
    if (m.Capture && m.IsDescendant(hwnd, m.Capture)) ReleaseCapture();
    if (m.ScrollTrack.Hwnd && m.IsDescendant(hwnd, m.ScrollTrack.Hwnd)) m.EndScrollTrack(false);

    if (!m.Find(hwnd)) return TRUE;
    SendDestroyTree(hwnd);
    FreeTree(hwnd);
    return TRUE;
}

void TWindowManager::ForgetWindow(HWND hwnd)
{
    if (Focus == hwnd) Focus = nullptr;
    if (Active == hwnd) Active = nullptr;
    if (Capture == hwnd) Capture = nullptr;
    if (HoverHwnd == hwnd) HoverHwnd = nullptr;
    if (MouseTrack.Hwnd == hwnd) MouseTrack = {};
    if (ScrollTrack.Hwnd == hwnd) ScrollTrack = {};
    if (LastClick.Hwnd == hwnd) LastClick = {};
    Timers.erase(std::remove_if(Timers.begin(), Timers.end(), [&](const TTimer& t) { return t.Hwnd == hwnd; }),
                 Timers.end());
    for (auto& [value, o] : Windows)
        if (o->Owner == hwnd) o->Owner = nullptr;
}

BOOL IsWindow(HWND hwnd) { return WM().Find(hwnd) ? TRUE : FALSE; }

// ---------------------------------------------------------------------------------------------
// Tree queries

HWND GetParent(HWND hwnd)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return nullptr;
    if (w->Parent && w->Parent != m.Desktop) return w->Parent;
    return w->Owner;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w || hwnd == m.Desktop) return nullptr;
    switch (flags) {
    case GA_PARENT: return w->Parent;
    case GA_ROOT: return m.Root(hwnd);
    case GA_ROOTOWNER: {
        HWND r = m.Root(hwnd);
        while (TWindow* rw = m.Find(r)) {
            if (!rw->Owner) break;
            r = m.Root(rw->Owner);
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
    if (!w || hwnd == m.Desktop) return nullptr;
    if (!newParent) newParent = m.Desktop;
    if (!m.Find(newParent) || m.IsDescendant(hwnd, newParent)) return nullptr;
    const HWND old = w->Parent;
    const bool wasVisible = (w->Style & WS_VISIBLE) != 0;
    if (wasVisible) ShowWindow(hwnd, SW_HIDE);
    if ((w = m.Find(hwnd)) == nullptr) return nullptr;
    m.Unlink(*w);
    w->Parent = newParent;
    if (newParent == m.Desktop) w->Owner = nullptr;
    m.LinkAtZ(*w, HWND_TOP);
    m.Touch();
    if (wasVisible) ShowWindow(hwnd, SW_SHOWNA);
    return old == m.Desktop ? m.Desktop : old;
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_CHILD) return w->Children.empty() ? nullptr : w->Children.front();
    if (cmd == GW_OWNER) return w->Owner;
    if (cmd == GW_ENABLEDPOPUP) return nullptr;
    TWindow* p = m.Find(w->Parent);
    if (!p) return nullptr;
    const auto& v = p->Children;
    auto it = std::find(v.begin(), v.end(), hwnd);
    if (it == v.end()) return nullptr;
    switch (cmd) {
    case GW_HWNDFIRST: return v.front();
    case GW_HWNDLAST: return v.back();
    case GW_HWNDNEXT: return (it + 1) == v.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == v.begin() ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    TWindow* w = WM().FindOrDesktop(hwnd);
    if (!w || w->Children.empty()) return nullptr;
    return w->Children.front();
}

HWND GetDesktopWindow() { return WM().Desktop; }

BOOL IsChild(HWND parent, HWND hwnd)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w || !m.Find(parent) || parent == hwnd) return FALSE;
    // Only the chain of child windows counts, not ownership.
    while (w && (w->Style & WS_CHILD) && w->Parent != m.Desktop) {
        if (w->Parent == parent) return TRUE;
        w = m.Find(w->Parent);
    }
    return FALSE;
}

namespace {
bool EnumChildren(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    TWindow* w = WM().Find(parent);
    if (!w) return true;
    const std::vector<HWND> children = w->Children;
    for (HWND c : children) {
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
    EnumChildren(parent ? parent : WM().Desktop, proc, lParam);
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
    for (HWND c : w->Children)
        if (TWindow* cw = WM().Find(c); cw && cw->Id == id) return c;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Window longs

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
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->Extra.size()) return 0;
    LONG_PTR v = 0;
    std::memcpy(&v, w->Extra.data() + index, sizeof v);
    return v;
}

namespace {
void ChangeStyle(HWND hwnd, int index, DWORD value)
{
    STYLESTRUCT ss;
    TWindow* w = WM().Find(hwnd);
    ss.styleOld = index == GWL_STYLE ? w->Style : w->ExStyle;
    ss.styleNew = value;
    SendMessageA(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    if ((w = WM().Find(hwnd)) == nullptr) return;
    if (index == GWL_STYLE)
        w->Style = ss.styleNew;
    else
        w->ExStyle = ss.styleNew;
    WM().Touch();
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
        if (m.IsTopLevel(*w)) w->Owner = m.Root(HandleFromValue<HWND>(static_cast<std::uintptr_t>(value)));
        return old;
    default: break;
    }
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->Extra.size()) return 0;
    std::memcpy(w->Extra.data() + index, &value, sizeof value);
    return old;
}

LONG GetWindowLongA(HWND hwnd, int index)
{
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

// ---------------------------------------------------------------------------------------------
// Reset

void ResetWindowManager()
{
    auto& m = WM();
    m.EndScrollTrack(false);
    for (;;) {
        TWindow* d = m.Find(m.Desktop);
        if (!d || d->Children.empty()) break;
        const HWND h = d->Children.front();
        if (!DestroyWindow(h)) {
            // A window already being torn down: drop it without further messages.
            if (TWindow* w = m.Find(h)) {
                m.Unlink(*w);
                m.Windows.erase(HandleValue(h));
            }
        }
    }
    // Anything left over (windows whose parent vanished) is dropped silently.
    for (auto it = m.Windows.begin(); it != m.Windows.end();) {
        if (it->second->Handle != m.Desktop)
            it = m.Windows.erase(it);
        else
            ++it;
    }
    const HWND desktop = m.Desktop;
    TWindowClass* desktopClass = m.Find(desktop)->Class;
    for (auto it = m.Classes.begin(); it != m.Classes.end();) {
        if (it->second.get() != desktopClass)
            it = m.Classes.erase(it);
        else
            ++it;
    }
    TWindow* d = m.Find(desktop);
    d->Children.clear();
    d->Update.Clear();
    d->Erase = d->NcWhole = d->InternalPaint = false;
    m.Screen = {1024, 768};
    d->Rect = d->Client = {0, 0, m.Screen.cx, m.Screen.cy};
    m.Focus = m.Active = m.Capture = nullptr;
    m.Cursor = nullptr;
    m.Posted.clear();
    m.Input.clear();
    m.QuitPending = false;
    m.QuitCode = 0;
    m.WaitHook = nullptr;
    m.LastMessageTime = 0;
    m.LastMessagePos = {};
    m.Timers.clear();
    m.Clock = 1000;
    m.ClockSource = nullptr;
    m.DoubleClickTime = 500;
    m.CursorPos = {};
    m.AsyncKeys.fill(0);
    m.SyncKeys.fill(0);
    m.LastClick = {};
    m.MouseTrack = {};
    m.HoverHwnd = nullptr;
    m.HoverHit = HTNOWHERE;
    m.ScrollTrack = {};
    m.ClipboardOpen = false;
    m.ClipboardHasText = false;
    m.ClipboardText.clear();
    m.Beeps = 0;
    m.LastBeep = 0;
    m.KeyboardLayout = HandleFromValue<HKL>(0x04090409);
    m.LayoutActivations = 0;
    m.ImeCalls = 0;
    m.Touch();
}

int LiveWindowCount() { return static_cast<int>(WM().Windows.size()) - 1; }

}  // namespace vantrel::win
