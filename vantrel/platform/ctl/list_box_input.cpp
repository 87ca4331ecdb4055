// A list box's mouse and keyboard: a left press selects the item under the pointer and captures
// the mouse, dragging moves the selection (scrolling a row per move outside the client area), the
// release ends the drag; arrow, page, Home and End keys move the selection, and a typed character
// (of any script, its case ignored) selects the next item that begins with it.

#include <algorithm>
#include <string>

#include <vantrel/platform/ctl/list_box_control.h>
#include <vantrel/platform/text/utf8.h>

namespace vantrel::ctl {

using namespace win;

void TListBoxControl::MouseDown(POINT pt, bool doubleClick)
{
    const HWND self = FHwnd;
    if (!FFocused) {
        SetFocus(self);
        if (!IsWindow(self)) return;  // a focus handler destroyed the list box
    }
    FTracking = true;
    SetCapture(self);
    if (!IsWindow(self) || FItems.Count() == 0) return;
    bool outside = false;
    const int index = ItemFromPoint(pt, outside);
    Select(index, false);
    // Every press on an item reports it, even on the item already selected.
    if (FStyle & LBS_NOTIFY) {
        Notify(LBN_SELCHANGE);
        if (!IsWindow(self)) return;
        if (doubleClick) Notify(LBN_DBLCLK);
    }
}

void TListBoxControl::MouseMove(POINT pt)
{
    if (!FTracking || FItems.Count() == 0) return;
    RECT client;
    GetClientRect(FHwnd, &client);
    int index;
    if (pt.Y < 0) {
        SetTop(FTop - 1);
        index = FTop;
    } else if (pt.Y >= client.Bottom) {
        SetTop(FTop + 1);
        index = std::min(FTop + FullyVisible() - 1, FItems.Count() - 1);
    } else {
        bool outside = false;
        index = ItemFromPoint(pt, outside);
    }
    Select(index, true);
}

void TListBoxControl::MouseUp()
{
    if (!FTracking) return;
    FTracking = false;
    if (GetCapture() == FHwnd) ReleaseCapture();
}

void TListBoxControl::KeyDown(WPARAM vk)
{
    const int count = FItems.Count();
    if (count == 0) return;
    const int page = std::max(1, FullyVisible() - 1);
    int target;
    // A single column has no neighbour to either side: Left and Right step like Up and Down.
    switch (vk) {
    case VK_LEFT:
    case VK_UP: target = FCaret - 1; break;
    case VK_RIGHT:
    case VK_DOWN: target = FCaret + 1; break;
    case VK_PRIOR: target = FCaret - page; break;
    case VK_NEXT: target = FCaret + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return;
    }
    // Without a selection the first arrow selects the caret item itself.
    if (FSelected < 0 && (vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT)) target = FCaret;
    Select(std::clamp(target, 0, count - 1), true);
}

void TListBoxControl::Char(char32_t ch)
{
    if (ch < ' ' || !HasStrings()) return;
    const int found = FItems.Find(FSelected, text::ToUtf8(ch), false);
    if (found >= 0) Select(found, true);
}

}  // namespace vantrel::ctl
