#pragma once
// The text clipboard: whether it is open and by which window, its owner and its text, which is
// UTF-8 and is kept byte for byte, bytes that are not UTF-8 included. clipboard.cpp works on it.
//
// A backend that shows the screen on a real desktop plugs the desktop's clipboard in as a
// provider: text the program puts on the clipboard is offered to other programs, and while
// another program holds the clipboard its text is read from there.

#include <optional>
#include <string>

#include <vantrel/platform/win/types.h>

namespace vantrel::win {

class TClipboardProvider {
public:
    virtual ~TClipboardProvider() = default;
    // The program's clipboard now holds `text`: other programs may have it.
    virtual void Offer(const std::string& text) = 0;
    // Whether the clipboard's text is still the program's own (no other program took it since).
    virtual bool HoldsOwnText() = 0;
    // Another program's clipboard text; nullopt when it has none or does not answer in time.
    virtual std::optional<std::string> ReadForeignText() = 0;
    // The desktop's selection (the text last selected, pasted by a middle click): the program's
    // user selected `text`, and the selection's text, the program's own or another's.
    virtual void OfferSelection(const std::string& text) = 0;
    virtual std::optional<std::string> ReadSelection() = 0;
};

struct TClipboard {
    bool Open = false;
    HWND OpenedBy = nullptr;  // the window given to OpenClipboard
    HWND Owner = nullptr;     // the window that opened it when it was last emptied
    bool HasText = false;
    std::string Text;
    // The desktop's clipboard while a backend provides one; the text above is the program's own.
    TClipboardProvider* Provider = nullptr;

    // The window is gone: it neither has the clipboard open nor owns it. The contents stay.
    void Forget(HWND hwnd);
    void Reset() { *this = TClipboard{}; }
};

// Plugs a desktop clipboard in (nullptr unplugs it; the program's own text stays).
void SetClipboardProvider(TClipboardProvider* provider);
TClipboardProvider* ClipboardProvider();
// The desktop's selection while a provider is plugged in: the text the user just selected goes
// there, and a middle click pastes from there. Nothing happens, and nullopt is read, without one.
void SetSelectionText(const std::string& text);
std::optional<std::string> GetSelectionText();

}  // namespace vantrel::win
