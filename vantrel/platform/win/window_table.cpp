// The window table: lookup by handle and class name, fresh handles, the tree and z-order links,
// and the sweep of a destroyed window's ownership links.

#include <algorithm>
#include <cctype>

#include <vantrel/platform/win/window_table.h>

namespace vantrel::win {

TWindow* TWindowTable::Find(HWND hwnd)
{
    auto it = Windows.find(HandleValue(hwnd));
    return it == Windows.end() ? nullptr : it->second.get();
}

// Class names match without regard to case, so "Button" and "BUTTON" share one key.
std::string TWindowTable::ClassKey(const std::string& name)
{
    std::string k = name;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

TWindowClass* TWindowTable::FindClass(const std::string& name)
{
    auto it = Classes.find(ClassKey(name));
    return it == Classes.end() ? nullptr : it->second.get();
}

HWND TWindowTable::NewHandle()
{
    // Handles are never reused, so a stale handle cannot reach a newer window.
    NextHandleValue += 4;
    return HandleFromValue<HWND>(NextHandleValue);
}

bool TWindowTable::IsDescendant(HWND ancestor, HWND hwnd)
{
    for (TWindow* w = Find(hwnd); w; w = Find(w->Parent))
        if (w->Handle == ancestor) return true;
    return false;
}

// The desktop and unknown handles have no root. If a parent is missing from the table, the last
// window reached is the answer.
HWND TWindowTable::Root(HWND hwnd)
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

bool TWindowTable::Visible(HWND hwnd)
{
    TWindow* w = Find(hwnd);
    if (!w) return false;
    for (; w; w = Find(w->Parent))
        if (!(w->Style & WS_VISIBLE)) return false;
    return true;
}

bool TWindowTable::EnabledChain(HWND hwnd)
{
    TWindow* w = Find(hwnd);
    if (!w) return false;
    // Only a child window depends on its parent being enabled; for others the climb ends after
    // their own check.
    for (; w && w->Handle != Desktop; w = (w->Style & WS_CHILD) ? Find(w->Parent) : nullptr)
        if (w->Style & WS_DISABLED) return false;
    return true;
}

// Only the parent's list changes; w.Parent stays set, so LinkAtZ can put the window back.
void TWindowTable::Unlink(TWindow& w)
{
    if (TWindow* p = Find(w.Parent)) {
        auto& v = p->Children;
        v.erase(std::remove(v.begin(), v.end(), w.Handle), v.end());
    }
}

void TWindowTable::LinkAtZ(TWindow& w, HWND insertAfter)
{
    TWindow* p = Find(w.Parent);
    if (!p) return;
    auto& v = p->Children;
    // Removing the window first prevents a duplicate entry and keeps it out of the band limits
    // computed below.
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
        // The first window that is not topmost divides the bands. In T1, T2, N1, N2 that is index
        // 2: where the normal band begins and the topmost one ends.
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
        // An insertAfter that is not a sibling acts like HWND_TOP.
        if (it == v.end()) {
            v.insert(bandBegin, w.Handle);
            return;
        }
        auto pos = it + 1;
        const auto bi = bandBegin - v.begin();
        const auto ei = bandEnd - v.begin();
        auto idx = pos - v.begin();
        // Keeps the window in its own band. In that list a normal window placed after T1 moves
        // from index 1 to 2, and a topmost one placed after N1 from 3 to 2.
        idx = std::clamp(idx, bi, ei);
        v.insert(v.begin() + idx, w.Handle);
    }
}

void TWindowTable::Forget(HWND hwnd)
{
    for (auto& [value, o] : Windows)
        if (o->Owner == hwnd) o->Owner = nullptr;
}

void TWindowTable::Reset()
{
    // Windows go before classes because each holds a plain pointer to its class. NextHandleValue
    // is left alone, so handles from before the reset stay unknown.
    for (auto it = Windows.begin(); it != Windows.end();) {
        if (it->second->Handle != Desktop)
            it = Windows.erase(it);
        else
            ++it;
    }
    TWindow* d = Find(Desktop);
    for (auto it = Classes.begin(); it != Classes.end();) {
        // The desktop survives and still points to its class, so that one record must stay.
        if (it->second.get() != d->Class)
            it = Classes.erase(it);
        else
            ++it;
    }
    d->Children.clear();
    d->Update.Clear();
    d->Erase = d->NcWhole = d->InternalPaint = false;
    Screen = {1024, 768};
    d->Rect = d->Client = {0, 0, Screen.cx, Screen.cy};
    Touch();
}

}  // namespace vantrel::win
