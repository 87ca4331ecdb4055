#pragma once
// The desktop's clipboard for the X11 window: the CLIPBOARD selection, owned by the window while
// the program's own text is on it and read from its owner otherwise; and PRIMARY, the text the
// user selected last, in the same way.
//
// Offers the text as UTF8_STRING and STRING (Latin-1, '?' for what it cannot hold) and lists
// them under TARGETS. Reading asks the owner for UTF8_STRING, then STRING, and waits a bounded
// time for the answer, so that a program that never answers cannot hang the window.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <vantrel/platform/win/clipboard.h>

struct _XDisplay;
union _XEvent;

namespace vantrel::backends {

// UTF-8 as Latin-1, '?' for each character Latin-1 lacks (STRING properties are Latin-1).
std::string Latin1FromUtf8(const std::string& text);

class TX11Clipboard : public win::TClipboardProvider {
public:
    // `connected` tells whether the window is still up; once it is not, the clipboard falls back
    // to the program's own text and touches the display no more.
    TX11Clipboard(_XDisplay* display, unsigned long window, std::function<bool()> connected);

    void Offer(const std::string& text) override;
    bool HoldsOwnText() override { return FClipboard.Owned || !FConnected(); }
    std::optional<std::string> ReadForeignText() override;
    void OfferSelection(const std::string& text) override;
    std::optional<std::string> ReadSelection() override;

    // SelectionRequest (another program wants the text) and SelectionClear (it took the
    // clipboard); false for any other event.
    bool HandleEvent(const _XEvent& event);

    std::chrono::milliseconds ReadTimeout() const { return FReadTimeout; }
    void SetReadTimeout(std::chrono::milliseconds value) { FReadTimeout = value; }

private:
    struct TSelection {
        unsigned long Atom = 0;
        bool Owned = false;
        std::string Text;
    };
    void Own(TSelection& selection, const std::string& text);
    std::optional<std::string> Read(const TSelection& selection);
    std::optional<std::string> Convert(unsigned long selection, unsigned long target);
    void Answer(const _XEvent& request);

    _XDisplay* FDisplay;
    std::function<bool()> FConnected;
    unsigned long FWindow;
    unsigned long FTargetsAtom;
    unsigned long FUtf8Atom;
    unsigned long FIncrAtom;
    unsigned long FPropertyAtom;  // where the owner puts what the window asked for
    TSelection FClipboard;
    TSelection FPrimary;
    std::chrono::milliseconds FReadTimeout{500};
};

}  // namespace vantrel::backends
