// The text clipboard.

#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

// Open is left as it is: after the opening window is destroyed, OpenClipboard still fails until
// CloseClipboard is called.
void TClipboard::Forget(HWND hwnd)
{
    if (OpenedBy == hwnd) OpenedBy = nullptr;
    if (Owner == hwnd) Owner = nullptr;
}

BOOL OpenClipboard(HWND owner)
{
    auto& c = WM().Clipboard;
    if (c.Open) return FALSE;
    c.Open = true;
    // A handle that does not resolve still opens the clipboard, but with no window; emptying it
    // then leaves it without an owner.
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
    // Ownership changes hands here, not on opening, so a window that opens the clipboard only to
    // read leaves the owner in place.
    c.Owner = c.OpenedBy;
    return TRUE;
}

HWND GetClipboardOwner() { return WM().Clipboard.Owner; }
HWND GetOpenClipboardWindow() { return WM().Clipboard.Open ? WM().Clipboard.OpenedBy : nullptr; }

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (format != CF_TEXT && format != CF_UNICODETEXT) return FALSE;
    auto& c = WM().Clipboard;
    // Another program's text has to be read to learn whether there is any, so this costs as much
    // as a paste; an empty string still counts as available.
    if (c.Provider && !c.Provider->HoldsOwnText()) return c.Provider->ReadForeignText() ? TRUE : FALSE;
    return c.HasText ? TRUE : FALSE;
}

void SetClipboardText(const std::string& text)
{
    auto& c = WM().Clipboard;
    c.Text = text;
    c.HasText = true;
    if (c.Provider) c.Provider->Offer(text);
}

std::string GetClipboardText()
{
    auto& c = WM().Clipboard;
    // No foreign text and an empty foreign text both come back as an empty string.
    if (c.Provider && !c.Provider->HoldsOwnText()) return c.Provider->ReadForeignText().value_or(std::string());
    return c.HasText ? c.Text : std::string();
}

void SetClipboardProvider(TClipboardProvider* provider) { WM().Clipboard.Provider = provider; }
TClipboardProvider* ClipboardProvider() { return WM().Clipboard.Provider; }

void SetSelectionText(const std::string& text)
{
    if (TClipboardProvider* provider = WM().Clipboard.Provider) provider->OfferSelection(text);
}

std::optional<std::string> GetSelectionText()
{
    if (TClipboardProvider* provider = WM().Clipboard.Provider) return provider->ReadSelection();
    return std::nullopt;
}

}  // namespace vantrel::win
