#pragma once
// The interactive backend: shows the screen framebuffer in an X11 window and feeds the user's
// mouse and keyboard into the window manager's input device.
//
// Headless is the default; a program opts in by constructing a TX11Backend and calling Install()
// (or RunInteractive). Xlib's own header is kept out of this one because its macros (KeyPress,
// None, Bool ...) collide with the window system's names.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <vantrel/platform/win/types.h>

struct _XDisplay;
struct _XGC;
struct _XImage;
struct _XIM;
struct _XIC;
union _XEvent;

namespace vantrel::backends {

class TX11Clipboard;

class EX11Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Virtual-key code of an X keysym on the US layout (shifted symbols give their key's code);
// 0 when the key has no virtual key.
win::WORD VirtualKeyFromKeySym(unsigned long keySym);
// The character of an X keysym: Latin-1 keysyms are their own code points, and keysyms from
// 0x01000000 on carry one in their low bits; 0 for a keysym that is no character (a function
// key, a dead key, a legacy keysym of another script that no table here maps).
char32_t CodePointFromKeySym(unsigned long keySym);

// The X cursor-font shape (XC_...) shown for a window-system cursor, named as CursorName names
// it ("IDC_SIZEWE" ...); -1 for a name without a shape of its own, which shows the arrow.
int CursorFontShape(const std::string& cursorName);

class TX11Backend {
public:
    // Opens `displayName`, or $DISPLAY when it is empty, and maps a window of the screen's size.
    // Raises EX11Error when no display is named or it cannot be opened.
    explicit TX11Backend(const std::string& displayName = {}, const std::string& title = "Vantrel");
    ~TX11Backend();
    TX11Backend(const TX11Backend&) = delete;
    TX11Backend& operator=(const TX11Backend&) = delete;

    // The window's title as the desktop shows it (WM_NAME in Latin-1, _NET_WM_NAME in UTF-8).
    void SetTitle(const std::string& title);
    std::string Title() const { return FTitle; }
    // The sizes the desktop may give the window (WM_NORMAL_HINTS); 0 leaves a limit open.
    struct TSizeLimits {
        int MinWidth = 0;
        int MinHeight = 0;
        int MaxWidth = 0;
        int MaxHeight = 0;
        bool operator==(const TSizeLimits&) const = default;
    };
    void SetSizeLimits(const TSizeLimits& limits);
    // Called when the desktop asks the window to close (its close button); without a handler the
    // request posts WM_QUIT.
    std::function<void()> OnCloseRequest;
    // Called when the desktop resized the window to width x height; without a handler the screen
    // takes that size.
    std::function<void(int, int)> OnResize;

    // Copies the rows of the framebuffer that changed since the last call to the window (all of
    // them when forced). Follows a change of the screen size, and shows the window system's
    // current cursor over the window. Returns true if pixels were sent.
    bool Present(bool force = false);
    // Translates every queued X event; with `wait`, blocks until at least one arrives. Returns
    // false once the connection to the display is lost or the window is gone.
    bool PumpEvents(bool wait);
    // Waits up to `timeout` for an X event; false when the display or the window is gone.
    bool WaitForEvents(std::chrono::milliseconds timeout);
    // One X event into the input device: mouse, buttons, wheel and keys; the pointer leaving the
    // window leaves the screen; losing the focus releases every key and button still held.
    // Present on Expose; OnCloseRequest (or PostQuitMessage) when the desktop asks the window to
    // close, OnResize when it resized the window; PostQuitMessage when the window is destroyed
    // from outside. The selections' requests go to Clipboard().
    void TranslateEvent(const _XEvent& event);

    // Real milliseconds for the window manager's clock, continuing from its current tick count,
    // and a GetMessage wait hook that presents and then waits for X events (at most
    // WaitTimeout(), so timers keep firing). Undone by Uninstall() and the destructor.
    void Install();
    void Uninstall();
    bool Installed() const { return FInstalled; }
    std::chrono::milliseconds WaitTimeout() const { return FWaitTimeout; }
    void SetWaitTimeout(std::chrono::milliseconds value) { FWaitTimeout = value; }

    // Whether the window is still up: false once the connection is lost or the window was
    // destroyed from outside.
    bool Connected() const { return FDisplay != nullptr && !FConnectionLost && FWindow != 0; }
    // Why the window went away when that was a failure: the connection to the display was lost,
    // or the window was destroyed from outside. Empty while the window is up and after the
    // window manager asked it to close.
    std::string LostReason() const;
    _XDisplay* Display() const { return FDisplay; }
    // The CLIPBOARD selection; the window system's clipboard while the backend is installed.
    TX11Clipboard& Clipboard() const { return *FClipboard; }
    unsigned long Window() const { return FWindow; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

private:
    void CreateWindowAndImage(const std::string& title);
    void CreateImage(int width, int height);
    void DestroyImage();
    void ResizeTo(int width, int height);
    void ApplySizeHints();
    void SetIdentity();
    void PutRows(int top, int bottom);
    void OpenInputMethod();
    void CloseInputMethod();
    void TranslateKey(const _XEvent& event, bool down);
    win::WORD LayoutVirtualKey(const _XEvent& event) const;
    std::u32string LookUpText(const _XEvent& event);
    void TranslateButton(const _XEvent& event, bool down);
    void MovePointer(int x, int y);
    void PointerLeft(const _XEvent& event);
    void ReleaseHeldInput();
    void ShowCursorShape();
    void Disconnect();

    // Xlib's process-wide error handlers, replaced while the backend lives (x11_backend.cpp).
    class TErrorHandlers;

    std::unique_ptr<TErrorHandlers> FErrorHandlers;
    std::unique_ptr<TX11Clipboard> FClipboard;
    _XDisplay* FDisplay = nullptr;
    unsigned long FWindow = 0;
    _XGC* FGC = nullptr;
    _XImage* FImage = nullptr;
    unsigned long FDeleteAtom = 0;
    unsigned long FProtocolsAtom = 0;
    int FWidth = 0;
    int FHeight = 0;
    std::string FTitle;
    TSizeLimits FLimits;
    // Whether the visual stores 0x00RRGGBB in 32 bits, so the framebuffer goes out unconverted.
    bool FNativeLayout = false;
    unsigned long FRedMask = 0;
    unsigned long FGreenMask = 0;
    unsigned long FBlueMask = 0;
    std::vector<std::uint32_t> FShown;      // the framebuffer as last presented
    std::vector<std::uint32_t> FConverted;  // in the visual's layout, when it differs
    // The window system's cursor last shown, and the X cursors made for the shapes so far (by
    // cursor-font shape), freed with the connection.
    win::HCURSOR FShownCursor = nullptr;
    bool FCursorKnown = false;
    std::vector<std::pair<int, unsigned long>> FCursors;
    // The input method and its context on the window; null without one (XLookupString then).
    _XIM* FInputMethod = nullptr;
    _XIC* FInputContext = nullptr;
    // What each key code's press gave, so that its release lets go of the same: a virtual key,
    // or VK_PACKET with the character it typed last.
    struct TPressedKey {
        win::WORD Vk = 0;
        char32_t Char = 0;
    };
    std::array<TPressedKey, 256> FPressed{};
    bool FInstalled = false;
    bool FConnectionLost = false;  // set by Xlib's I/O error exit handler
    bool FDestroyedFromOutside = false;
    std::chrono::milliseconds FWaitTimeout{10};
};

}  // namespace vantrel::backends
