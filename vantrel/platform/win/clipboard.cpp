// The text clipboard.

#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

// The two roles are cleared separately, since a window may hold either or both. Open is not
// changed.
void TClipboard::Forget(HWND hwnd)
{
    if (OpenedBy == hwnd) OpenedBy = nullptr;
    if (Owner == hwnd) Owner = nullptr;
}

BOOL OpenClipboard(HWND owner)
{
    auto& c = WM().Clipboard;
    // Opening does not nest: a second call fails, even for the same window.
    if (c.Open) return FALSE;
    c.Open = true;
    c.OpenedBy = WM().Find(owner) ? owner : nullptr;
    return TRUE;
}

BOOL CloseClipboard()
{
    auto& c = WM().Clipboard;
    if (!c.Open) return FALSE;
    c.Open = false;
    c.OpenedBy = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    auto& c = WM().Clipboard;
    if (!c.Open) return FALSE;
    c.HasText = false;
    c.Text.clear();
    // Ownership changes here, not on opening; it becomes null if no known window opened the
    // clipboard.
    c.Owner = c.OpenedBy;
    return TRUE;
}

HWND GetClipboardOwner() { return WM().Clipboard.Owner; }
HWND GetOpenClipboardWindow() { return WM().Clipboard.Open ? WM().Clipboard.OpenedBy : nullptr; }

BOOL IsClipboardFormatAvailable(UINT format)
{
    return ((format == CF_TEXT || format == CF_UNICODETEXT) && WM().Clipboard.HasText) ? TRUE : FALSE;
}

// Does not require an open clipboard and keeps the owner. HasText tells empty text from no text.
void SetClipboardText(const std::string& text)
{
    WM().Clipboard.Text = text;
    WM().Clipboard.HasText = true;
}

std::string GetClipboardText() { return WM().Clipboard.HasText ? WM().Clipboard.Text : std::string(); }

}  // namespace vantrel::win
