#pragma once
// The text clipboard: whether it is open and by which window, its owner and its text, which is
// UTF-8 and is kept byte for byte, bytes that are not UTF-8 included. clipboard.cpp works on it.

#include <string>

#include <vantrel/platform/win/types.h>

namespace vantrel::win {

struct TClipboard {
    bool Open = false;
    HWND OpenedBy = nullptr;  // the window given to OpenClipboard
    HWND Owner = nullptr;     // the window that opened it when it was last emptied
    bool HasText = false;
    std::string Text;

    // The window is gone: it neither has the clipboard open nor owns it. The contents stay.
    void Forget(HWND hwnd);
    void Reset() { *this = TClipboard{}; }
};

}  // namespace vantrel::win
