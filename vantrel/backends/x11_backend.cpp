// The X11 backend: the framebuffer shown in an X window, X events fed to the input device.
//
// Index: key mapping (KeyTable, VirtualKeyFromKeySym, CodePointFromKeySym); Xlib's error
// handlers (TErrorHandlers); opening and closing the display, the window and the input method;
// the window's title, identity and size hints; the image and Present; waiting for and pumping
// events; translating them (pointer, leaving, buttons, focus, keys through the input method,
// selections, close and resize requests, destruction); the clock and wait hook (Install).

#include <vantrel/backends/x11_backend.h>
#include <vantrel/backends/x11_clipboard.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <clocale>
#include <poll.h>
#include <unistd.h>

#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/text/utf8.h>
#include <vantrel/platform/win/char_codes.h>
#include <vantrel/platform/win/manager_state.h>
#include <vantrel/platform/win/window_manager.h>

// Xlib last: its macros would otherwise rewrite names in the headers above.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

namespace vantrel::backends {

namespace {

struct TKeyMapping {
    KeySym Sym;
    win::WORD Vk;
};

// Keys that are not letters or digits. Shifted symbols share their key's code, so a keysym
// looked up with or without Shift gives the same virtual key.
constexpr std::array KeyTable{
    TKeyMapping{XK_BackSpace, win::VK_BACK},
    TKeyMapping{XK_Tab, win::VK_TAB},
    TKeyMapping{XK_ISO_Left_Tab, win::VK_TAB},
    TKeyMapping{XK_Return, win::VK_RETURN},
    TKeyMapping{XK_KP_Enter, win::VK_RETURN},
    TKeyMapping{XK_Escape, win::VK_ESCAPE},
    TKeyMapping{XK_space, win::VK_SPACE},
    TKeyMapping{XK_Pause, win::VK_PAUSE},
    TKeyMapping{XK_Caps_Lock, win::VK_CAPITAL},
    TKeyMapping{XK_Num_Lock, win::VK_NUMLOCK},
    TKeyMapping{XK_Scroll_Lock, win::VK_SCROLL},
    TKeyMapping{XK_Print, win::VK_SNAPSHOT},
    TKeyMapping{XK_Prior, win::VK_PRIOR},
    TKeyMapping{XK_Next, win::VK_NEXT},
    TKeyMapping{XK_End, win::VK_END},
    TKeyMapping{XK_Home, win::VK_HOME},
    TKeyMapping{XK_Left, win::VK_LEFT},
    TKeyMapping{XK_Up, win::VK_UP},
    TKeyMapping{XK_Right, win::VK_RIGHT},
    TKeyMapping{XK_Down, win::VK_DOWN},
    TKeyMapping{XK_Insert, win::VK_INSERT},
    TKeyMapping{XK_Delete, win::VK_DELETE},
    TKeyMapping{XK_Shift_L, win::VK_SHIFT},
    TKeyMapping{XK_Shift_R, win::VK_SHIFT},
    TKeyMapping{XK_Control_L, win::VK_CONTROL},
    TKeyMapping{XK_Control_R, win::VK_CONTROL},
    TKeyMapping{XK_Alt_L, win::VK_MENU},
    TKeyMapping{XK_Alt_R, win::VK_MENU},
    TKeyMapping{XK_Meta_L, win::VK_MENU},
    TKeyMapping{XK_Meta_R, win::VK_MENU},
    TKeyMapping{XK_Super_L, win::VK_LWIN},
    TKeyMapping{XK_Super_R, win::VK_RWIN},
    TKeyMapping{XK_Menu, win::VK_APPS},
    // Keypad with Num Lock on and off.
    TKeyMapping{XK_KP_Multiply, win::VK_MULTIPLY},
    TKeyMapping{XK_KP_Add, win::VK_ADD},
    TKeyMapping{XK_KP_Subtract, win::VK_SUBTRACT},
    TKeyMapping{XK_KP_Decimal, win::VK_DECIMAL},
    TKeyMapping{XK_KP_Divide, win::VK_DIVIDE},
    TKeyMapping{XK_KP_Separator, win::VK_SEPARATOR},
    TKeyMapping{XK_KP_Home, win::VK_HOME},
    TKeyMapping{XK_KP_End, win::VK_END},
    TKeyMapping{XK_KP_Prior, win::VK_PRIOR},
    TKeyMapping{XK_KP_Next, win::VK_NEXT},
    TKeyMapping{XK_KP_Left, win::VK_LEFT},
    TKeyMapping{XK_KP_Up, win::VK_UP},
    TKeyMapping{XK_KP_Right, win::VK_RIGHT},
    TKeyMapping{XK_KP_Down, win::VK_DOWN},
    TKeyMapping{XK_KP_Insert, win::VK_INSERT},
    TKeyMapping{XK_KP_Delete, win::VK_DELETE},
    TKeyMapping{XK_KP_Begin, win::VK_CLEAR},
    // US punctuation, unshifted and shifted.
    TKeyMapping{XK_semicolon, win::VK_OEM_1},
    TKeyMapping{XK_colon, win::VK_OEM_1},
    TKeyMapping{XK_equal, win::VK_OEM_PLUS},
    TKeyMapping{XK_plus, win::VK_OEM_PLUS},
    TKeyMapping{XK_comma, win::VK_OEM_COMMA},
    TKeyMapping{XK_less, win::VK_OEM_COMMA},
    TKeyMapping{XK_minus, win::VK_OEM_MINUS},
    TKeyMapping{XK_underscore, win::VK_OEM_MINUS},
    TKeyMapping{XK_period, win::VK_OEM_PERIOD},
    TKeyMapping{XK_greater, win::VK_OEM_PERIOD},
    TKeyMapping{XK_slash, win::VK_OEM_2},
    TKeyMapping{XK_question, win::VK_OEM_2},
    TKeyMapping{XK_grave, win::VK_OEM_3},
    TKeyMapping{XK_asciitilde, win::VK_OEM_3},
    TKeyMapping{XK_bracketleft, win::VK_OEM_4},
    TKeyMapping{XK_braceleft, win::VK_OEM_4},
    TKeyMapping{XK_backslash, win::VK_OEM_5},
    TKeyMapping{XK_bar, win::VK_OEM_5},
    TKeyMapping{XK_bracketright, win::VK_OEM_6},
    TKeyMapping{XK_braceright, win::VK_OEM_6},
    TKeyMapping{XK_apostrophe, win::VK_OEM_7},
    TKeyMapping{XK_quotedbl, win::VK_OEM_7},
    // Shifted digits.
    TKeyMapping{XK_parenright, '0'},
    TKeyMapping{XK_exclam, '1'},
    TKeyMapping{XK_at, '2'},
    TKeyMapping{XK_numbersign, '3'},
    TKeyMapping{XK_dollar, '4'},
    TKeyMapping{XK_percent, '5'},
    TKeyMapping{XK_asciicircum, '6'},
    TKeyMapping{XK_ampersand, '7'},
    TKeyMapping{XK_asterisk, '8'},
    TKeyMapping{XK_parenleft, '9'},
};

// Places an 8-bit channel into the bits of `mask`.
unsigned long ToChannel(std::uint32_t value8, unsigned long mask)
{
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long v = bits >= 8 ? static_cast<unsigned long>(value8) << (bits - 8) : value8 >> (8 - bits);
    return (v << shift) & mask;
}

// Xlib's default would end the process when the server goes away; the backend reports it
// through PumpEvents instead.
void OnConnectionLost(Display*, void* userData) { *static_cast<bool*>(userData) = true; }

constexpr unsigned HeldButtonsMask = Button1Mask | Button2Mask | Button3Mask;

// The input method reads the locale's character set and compose table when it opens; it is
// opened under a UTF-8 character type so that every layout's characters and compose sequences
// are there, and the program's own locale is put back at once.
class TScopedUtf8CType {
public:
    TScopedUtf8CType()
    {
        if (const char* current = std::setlocale(LC_CTYPE, nullptr)) FPrevious = current;
        if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "");
    }
    ~TScopedUtf8CType()
    {
        if (!FPrevious.empty()) std::setlocale(LC_CTYPE, FPrevious.c_str());
    }
    TScopedUtf8CType(const TScopedUtf8CType&) = delete;
    TScopedUtf8CType& operator=(const TScopedUtf8CType&) = delete;

private:
    std::string FPrevious;
};

// Whether a character typed with a key is one the key's virtual key translates to itself: the
// control characters of Return, Tab, Backspace, Escape, Delete and Ctrl+letter come from the
// virtual key, never as packets.
bool IsControlChar(char32_t c) { return c < U' ' || c == win::CharDelete; }

}  // namespace

// Xlib hands a broken connection and protocol errors to process-wide handlers whose defaults end
// the process. While a backend lives both are replaced: the I/O error handler returns, so that
// the display's exit handler records the loss and the loop ends. A request on the window that
// crossed its destruction from outside fails with BadWindow or BadDrawable; it is dropped, as
// the DestroyNotify that follows ends the run. Other protocol errors are reported on standard
// error and the run goes on.
class TX11Backend::TErrorHandlers {
public:
    TErrorHandlers() : FPreviousError(XSetErrorHandler(OnError)), FPreviousIOError(XSetIOErrorHandler(OnIOError)) {}
    ~TErrorHandlers()
    {
        XSetIOErrorHandler(FPreviousIOError);
        XSetErrorHandler(FPreviousError);
    }
    TErrorHandlers(const TErrorHandlers&) = delete;
    TErrorHandlers& operator=(const TErrorHandlers&) = delete;

private:
    static int OnError(::Display* display, XErrorEvent* error)
    {
        if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
        char text[256] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "X11 backend: X error %s (request %d.%d)\n", text, error->request_code, error->minor_code);
        return 0;
    }
    static int OnIOError(::Display*) { return 0; }

    XErrorHandler FPreviousError;
    XIOErrorHandler FPreviousIOError;
};

win::WORD VirtualKeyFromKeySym(unsigned long keySym)
{
    if (keySym >= XK_a && keySym <= XK_z) return static_cast<win::WORD>('A' + (keySym - XK_a));
    if (keySym >= XK_A && keySym <= XK_Z) return static_cast<win::WORD>('A' + (keySym - XK_A));
    if (keySym >= XK_0 && keySym <= XK_9) return static_cast<win::WORD>('0' + (keySym - XK_0));
    if (keySym >= XK_F1 && keySym <= XK_F12) return static_cast<win::WORD>(win::VK_F1 + (keySym - XK_F1));
    if (keySym >= XK_KP_0 && keySym <= XK_KP_9) return static_cast<win::WORD>(win::VK_NUMPAD0 + (keySym - XK_KP_0));
    for (const TKeyMapping& m : KeyTable)
        if (m.Sym == keySym) return m.Vk;
    return 0;
}

char32_t CodePointFromKeySym(unsigned long keySym)
{
    // The Unicode keysyms: 0x01000000 plus the code point, for the characters beyond Latin-1.
    constexpr unsigned long unicodeKeySyms = 0x01000000;
    if ((keySym >= XK_space && keySym <= XK_asciitilde) || (keySym >= XK_nobreakspace && keySym <= XK_ydiaeresis))
        return static_cast<char32_t>(keySym);
    if (keySym > unicodeKeySyms && keySym - unicodeKeySyms <= text::MaxCodePoint)
        return static_cast<char32_t>(keySym - unicodeKeySyms);
    return 0;
}

TX11Backend::TX11Backend(const std::string& displayName, const std::string& title)
{
    const char* env = std::getenv("DISPLAY");
    const std::string name = !displayName.empty() ? displayName : (env ? env : "");
    if (name.empty())
        throw EX11Error(
            "X11 backend: DISPLAY is not set and no display was named; run under an X server "
            "(for example Xvfb) or stay headless");
    FErrorHandlers = std::make_unique<TErrorHandlers>();
    FDisplay = XOpenDisplay(name.c_str());
    if (!FDisplay) throw EX11Error("X11 backend: cannot open display \"" + name + "\"");
    XSetIOErrorExitHandler(FDisplay, OnConnectionLost, &FConnectionLost);
    try {
        CreateWindowAndImage(title);
    } catch (...) {
        Disconnect();
        throw;
    }
}

void TX11Backend::CreateWindowAndImage(const std::string& title)
{
    const int screen = DefaultScreen(FDisplay);
    Visual* visual = DefaultVisual(FDisplay, screen);
    if (visual->c_class != TrueColor && visual->c_class != DirectColor)
        throw EX11Error("X11 backend: the display's default visual is not a true-colour visual");
    FRedMask = visual->red_mask;
    FGreenMask = visual->green_mask;
    FBlueMask = visual->blue_mask;

    const gdi::TSurface& surface = gdi::ScreenSurface();
    FWidth = std::max(1, surface.Width());
    FHeight = std::max(1, surface.Height());

    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(FDisplay, screen);
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | EnterWindowMask | LeaveWindowMask | StructureNotifyMask |
                            FocusChangeMask;
    FWindow = XCreateWindow(FDisplay, RootWindow(FDisplay, screen), 0, 0, static_cast<unsigned>(FWidth),
                            static_cast<unsigned>(FHeight), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixel | CWEventMask, &attributes);
    SetIdentity();
    SetTitle(title);

    FProtocolsAtom = XInternAtom(FDisplay, "WM_PROTOCOLS", False);
    FDeleteAtom = XInternAtom(FDisplay, "WM_DELETE_WINDOW", False);
    Atom deleteAtom = FDeleteAtom;
    XSetWMProtocols(FDisplay, FWindow, &deleteAtom, 1);
    // Auto-repeat then arrives as repeated presses, which is how the input device models it.
    XkbSetDetectableAutoRepeat(FDisplay, True, nullptr);

    OpenInputMethod();
    FClipboard = std::make_unique<TX11Clipboard>(FDisplay, FWindow, [this] { return Connected(); });

    FGC = XCreateGC(FDisplay, FWindow, 0, nullptr);
    ResizeTo(FWidth, FHeight);
    XMapWindow(FDisplay, FWindow);
    XSync(FDisplay, False);
}

int CursorFontShape(const std::string& cursorName)
{
    static const std::pair<const char*, int> shapes[] = {
        {"IDC_ARROW", XC_left_ptr},
        {"IDC_IBEAM", XC_xterm},
        {"IDC_WAIT", XC_watch},
        {"IDC_CROSS", XC_crosshair},
        {"IDC_UPARROW", XC_center_ptr},
        {"IDC_SIZENWSE", XC_bottom_right_corner},
        {"IDC_SIZENESW", XC_bottom_left_corner},
        {"IDC_SIZEWE", XC_sb_h_double_arrow},
        {"IDC_SIZENS", XC_sb_v_double_arrow},
        {"IDC_SIZEALL", XC_fleur},
        {"IDC_NO", XC_circle},
        {"IDC_HAND", XC_hand2},
    };
    for (const auto& [name, shape] : shapes)
        if (cursorName == name) return shape;
    return -1;
}

void TX11Backend::ShowCursorShape()
{
    // Runs at every presentation: only a change of cursor is looked up.
    const win::HCURSOR cursor = win::GetCursor();
    if (FCursorKnown && cursor == FShownCursor) return;
    FCursorKnown = true;
    FShownCursor = cursor;
    const int shape = CursorFontShape(win::CursorName(cursor));
    if (shape < 0) {
        XUndefineCursor(FDisplay, FWindow);
        return;
    }
    auto made = std::find_if(FCursors.begin(), FCursors.end(), [shape](const auto& c) { return c.first == shape; });
    if (made == FCursors.end()) {
        FCursors.emplace_back(shape, XCreateFontCursor(FDisplay, static_cast<unsigned>(shape)));
        made = FCursors.end() - 1;
    }
    XDefineCursor(FDisplay, FWindow, made->second);
}

TX11Backend::~TX11Backend()
{
    Uninstall();
    Disconnect();
}

void TX11Backend::OpenInputMethod()
{
    {
        const TScopedUtf8CType utf8;
        if (XSupportsLocale()) {
            XSetLocaleModifiers("");
            FInputMethod = XOpenIM(FDisplay, nullptr, nullptr, nullptr);
            // A named input method that is not running leaves the built-in one, which still
            // knows dead keys and compose sequences.
            if (!FInputMethod && XSetLocaleModifiers("@im=none"))
                FInputMethod = XOpenIM(FDisplay, nullptr, nullptr, nullptr);
        }
    }
    if (!FInputMethod) return;
    FInputContext = XCreateIC(FInputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, FWindow,
                              XNFocusWindow, FWindow, nullptr);
    if (!FInputContext) {
        CloseInputMethod();
        return;
    }
    // The input method may need events of its own on the window.
    unsigned long filtered = 0;
    XGetICValues(FInputContext, XNFilterEvents, &filtered, nullptr);
    XWindowAttributes attributes;
    XGetWindowAttributes(FDisplay, FWindow, &attributes);
    XSelectInput(FDisplay, FWindow, attributes.your_event_mask | static_cast<long>(filtered));
    XSetICFocus(FInputContext);
}

void TX11Backend::CloseInputMethod()
{
    if (FInputContext && !FConnectionLost) XDestroyIC(FInputContext);
    FInputContext = nullptr;
    if (FInputMethod && !FConnectionLost) XCloseIM(FInputMethod);
    FInputMethod = nullptr;
}

void TX11Backend::Disconnect()
{
    if (!FDisplay) return;
    if (FClipboard && win::ClipboardProvider() == FClipboard.get()) win::SetClipboardProvider(nullptr);
    FClipboard.reset();
    CloseInputMethod();
    DestroyImage();
    if (!FConnectionLost)
        for (const auto& cursor : FCursors) XFreeCursor(FDisplay, cursor.second);
    FCursors.clear();
    FCursorKnown = false;
    // XFreeGC also releases Xlib's own record of the GC, so it is needed on a dead connection too.
    if (FGC) XFreeGC(FDisplay, FGC);
    if (FWindow && !FConnectionLost) XDestroyWindow(FDisplay, FWindow);
    FGC = nullptr;
    FWindow = 0;
    XCloseDisplay(FDisplay);
    FDisplay = nullptr;
    FConnectionLost = false;
    FErrorHandlers.reset();
}

std::string TX11Backend::LostReason() const
{
    if (FDisplay != nullptr && FConnectionLost) return "the connection to the X display was lost";
    if (FDestroyedFromOutside) return "the window was destroyed from outside";
    return {};
}

void TX11Backend::CreateImage(int width, int height)
{
    const int screen = DefaultScreen(FDisplay);
    FShown.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    FImage =
        XCreateImage(FDisplay, DefaultVisual(FDisplay, screen), static_cast<unsigned>(DefaultDepth(FDisplay, screen)),
                     ZPixmap, 0, nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!FImage) throw EX11Error("X11 backend: cannot create an image of the screen's size");
    // The pixels are ours and in host byte order; Xlib swaps them for the server if it must.
    FImage->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    FNativeLayout = FImage->bits_per_pixel == 32 && FImage->bytes_per_line == width * 4 && FRedMask == 0xFF0000 &&
                    FGreenMask == 0x00FF00 && FBlueMask == 0x0000FF;
    if (FNativeLayout) {
        FConverted.clear();
        FImage->data = reinterpret_cast<char*>(FShown.data());
    } else {
        FConverted.assign(static_cast<std::size_t>(FImage->bytes_per_line) * static_cast<std::size_t>(height) / 4 + 1,
                          0);
        FImage->data = reinterpret_cast<char*>(FConverted.data());
    }
}

void TX11Backend::DestroyImage()
{
    if (!FImage) return;
    // The buffer belongs to the vectors, not to Xlib.
    FImage->data = nullptr;
    XDestroyImage(FImage);
    FImage = nullptr;
}

void TX11Backend::ResizeTo(int width, int height)
{
    DestroyImage();
    FWidth = width;
    FHeight = height;
    XResizeWindow(FDisplay, FWindow, static_cast<unsigned>(width), static_cast<unsigned>(height));
    ApplySizeHints();
    CreateImage(width, height);
}

void TX11Backend::SetSizeLimits(const TSizeLimits& limits)
{
    if (limits == FLimits) return;
    FLimits = limits;
    if (Connected()) ApplySizeHints();
}

void TX11Backend::ApplySizeHints()
{
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    hints->flags = PMinSize;
    hints->min_width = std::max(1, FLimits.MinWidth);
    hints->min_height = std::max(1, FLimits.MinHeight);
    if (FLimits.MaxWidth > 0 || FLimits.MaxHeight > 0) {
        // An open maximum in one direction is as large as X sizes go.
        constexpr int largest = 32767;
        hints->flags |= PMaxSize;
        hints->max_width = FLimits.MaxWidth > 0 ? std::max(hints->min_width, FLimits.MaxWidth) : largest;
        hints->max_height = FLimits.MaxHeight > 0 ? std::max(hints->min_height, FLimits.MaxHeight) : largest;
    }
    XSetWMNormalHints(FDisplay, FWindow, hints);
    XFree(hints);
}

void TX11Backend::SetTitle(const std::string& title)
{
    FTitle = title;
    if (!Connected()) return;
    const std::string latin1 = Latin1FromUtf8(title);
    XStoreName(FDisplay, FWindow, latin1.c_str());
    XChangeProperty(FDisplay, FWindow, XInternAtom(FDisplay, "_NET_WM_NAME", False),
                    XInternAtom(FDisplay, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XFlush(FDisplay);
}

void TX11Backend::SetIdentity()
{
    // The class names the program to the desktop; the process id with the host lets it find
    // the process of a window that stopped answering.
    std::string instance = "vantrel";
    std::string className = "Vantrel";
    XClassHint classHint{instance.data(), className.data()};
    XSetClassHint(FDisplay, FWindow, &classHint);
    const long pid = static_cast<long>(getpid());
    XChangeProperty(FDisplay, FWindow, XInternAtom(FDisplay, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        XTextProperty machine{};
        char* hostName = host;
        if (XStringListToTextProperty(&hostName, 1, &machine)) {
            XSetWMClientMachine(FDisplay, FWindow, &machine);
            XFree(machine.value);
        }
    }
}

bool TX11Backend::Present(bool force)
{
    if (!Connected()) return false;
    const gdi::TSurface& surface = gdi::ScreenSurface();
    if (surface.Width() <= 0 || surface.Height() <= 0) return false;
    if (surface.Width() != FWidth || surface.Height() != FHeight) {
        ResizeTo(surface.Width(), surface.Height());
        force = true;
    }
    ShowCursorShape();
    const std::size_t rowBytes = static_cast<std::size_t>(FWidth) * sizeof(std::uint32_t);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < FHeight; ++y) {
        std::uint32_t* shown = FShown.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth);
        if (!force && std::memcmp(shown, surface.Row(y), rowBytes) == 0) continue;
        std::memcpy(shown, surface.Row(y), rowBytes);
        if (top < 0) top = y;
        bottom = y + 1;
    }
    if (top < 0) return false;
    PutRows(top, bottom);
    return true;
}

void TX11Backend::PutRows(int top, int bottom)
{
    if (!FNativeLayout) {
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t* row = FShown.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth);
            for (int x = 0; x < FWidth; ++x) {
                const std::uint32_t p = row[x];
                XPutPixel(FImage, x, y,
                          ToChannel((p >> 16) & 0xFF, FRedMask) | ToChannel((p >> 8) & 0xFF, FGreenMask) |
                              ToChannel(p & 0xFF, FBlueMask));
            }
        }
    }
    XPutImage(FDisplay, FWindow, FGC, FImage, 0, top, 0, top, static_cast<unsigned>(FWidth),
              static_cast<unsigned>(bottom - top));
    XFlush(FDisplay);
}

bool TX11Backend::WaitForEvents(std::chrono::milliseconds timeout)
{
    if (!Connected()) return false;
    if (XPending(FDisplay) > 0) return Connected();
    pollfd fd{};
    fd.fd = ConnectionNumber(FDisplay);
    fd.events = POLLIN;
    const int rc = poll(&fd, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, timeout.count())));
    if (rc > 0 && (fd.revents & (POLLERR | POLLHUP | POLLNVAL))) FConnectionLost = true;
    return Connected();
}

bool TX11Backend::PumpEvents(bool wait)
{
    if (!Connected()) return false;
    if (wait) {
        while (Connected() && XPending(FDisplay) == 0)
            if (!WaitForEvents(std::chrono::milliseconds(1000))) return false;
    }
    while (Connected() && XPending(FDisplay) > 0) {
        XEvent event;
        XNextEvent(FDisplay, &event);
        // The input method takes the keys of a dead-key or compose sequence and its own events.
        if (FInputContext && XFilterEvent(&event, None)) continue;
        TranslateEvent(event);
    }
    return Connected();
}

void TX11Backend::MovePointer(int x, int y)
{
    // The window shows the whole screen at (0, 0), so window and screen coordinates agree.
    win::MouseMoveTo(x, y);
}

void TX11Backend::PointerLeft(const XEvent& event)
{
    // While a button is held the pointer is grabbed: its motion outside keeps arriving and the
    // window system follows it at the screen's edge. The leave that counts comes when the grab
    // ends with the pointer outside.
    if (event.xcrossing.mode == NotifyNormal && (event.xcrossing.state & HeldButtonsMask) != 0) return;
    win::MouseLeaveScreen();
}

void TX11Backend::ReleaseHeldInput()
{
    // Whatever is held now is let go where the focus went; the window system hears the
    // releases here, so that nothing stays down.
    constexpr std::pair<int, win::TMouseButton> buttons[] = {
        {win::VK_LBUTTON, win::mbLeft}, {win::VK_RBUTTON, win::mbRight}, {win::VK_MBUTTON, win::mbMiddle}};
    for (const auto& [vk, button] : buttons)
        if (win::GetAsyncKeyState(vk) < 0) win::MouseButtonUp(button);
    for (int vk = 1; vk < 256; ++vk) {
        if (vk == win::VK_LBUTTON || vk == win::VK_RBUTTON || vk == win::VK_MBUTTON) continue;
        if (win::GetAsyncKeyState(vk) < 0) win::KeyUp(static_cast<win::WORD>(vk));
    }
    FPressed.fill({});
}

void TX11Backend::TranslateButton(const XEvent& event, bool down)
{
    MovePointer(event.xbutton.x, event.xbutton.y);
    const auto press = [down](win::TMouseButton button, int vk) {
        if (down)
            win::MouseButtonDown(button);
        else if (win::GetAsyncKeyState(vk) < 0)  // not already released when the focus left
            win::MouseButtonUp(button);
    };
    switch (event.xbutton.button) {
    case Button1: press(win::mbLeft, win::VK_LBUTTON); break;
    case Button2: press(win::mbMiddle, win::VK_MBUTTON); break;
    case Button3: press(win::mbRight, win::VK_RBUTTON); break;
    // The wheel comes as presses and releases of buttons 4 and 5; one notch per press.
    case Button4:
        if (down) win::MouseWheel(win::WHEEL_DELTA);
        break;
    case Button5:
        if (down) win::MouseWheel(-win::WHEEL_DELTA);
        break;
    default: break;
    }
}

win::WORD TX11Backend::LayoutVirtualKey(const XEvent& event) const
{
    // The key's symbol in the layout in use, unshifted and then shifted, so that a letter's
    // virtual key is the layout's letter. A key with no virtual key there (a letter of another
    // script) takes the one of the first layout, so that shortcuts keep their keys.
    const auto keyCode = static_cast<KeyCode>(event.xkey.keycode);
    const auto group = static_cast<int>(XkbGroupForCoreState(event.xkey.state));
    for (const int g : {group, 0})
        for (const int level : {0, 1})
            if (const win::WORD vk = VirtualKeyFromKeySym(XkbKeycodeToKeysym(FDisplay, keyCode, g, level))) return vk;
    return 0;
}

std::u32string TX11Backend::LookUpText(const XEvent& event)
{
    XKeyEvent key = event.xkey;
    std::string typed(32, '\0');
    KeySym sym = NoSymbol;
    int length = 0;
    if (FInputContext) {
        Status status = 0;
        length = Xutf8LookupString(FInputContext, &key, typed.data(), static_cast<int>(typed.size()), &sym, &status);
        if (status == XBufferOverflow) {
            typed.resize(static_cast<std::size_t>(length) + 1);
            length =
                Xutf8LookupString(FInputContext, &key, typed.data(), static_cast<int>(typed.size()), &sym, &status);
        }
        if (status != XLookupChars && status != XLookupBoth) length = 0;
        typed.resize(static_cast<std::size_t>(std::max(0, length)));
        std::u32string chars;
        text::ForEachChar(typed, [&chars](const text::TDecoded& d, std::size_t) { chars += d.Char; });
        return chars;
    }
    // Without an input method the keysym the modifiers choose names the character.
    XLookupString(&key, typed.data(), static_cast<int>(typed.size()), &sym, nullptr);
    const char32_t ch = CodePointFromKeySym(sym);
    if (ch) return std::u32string(1, ch);
    // Control characters (Ctrl+letter, Return ...) come from their keys' virtual keys.
    return {};
}

void TX11Backend::TranslateKey(const XEvent& event, bool down)
{
    const unsigned keyCode = event.xkey.keycode;
    if (keyCode >= FPressed.size()) return;
    TPressedKey& pressed = FPressed[keyCode];
    if (!down) {
        if (pressed.Vk == win::VK_PACKET)
            win::PacketKeyUp(pressed.Char);
        else if (pressed.Vk != 0)
            win::KeyUp(pressed.Vk);
        pressed = {};
        return;
    }
    const win::WORD vk = LayoutVirtualKey(event);
    const std::u32string chars = LookUpText(event);
    const unsigned state = event.xkey.state;
    const bool shift = (state & ShiftMask) != 0;
    const bool ctrl = (state & ControlMask) != 0;
    const bool alt = (state & Mod1Mask) != 0;
    const bool caps = (state & LockMask) != 0;
    // The virtual key alone when it gives what was typed, when nothing printable was typed, and
    // for shortcuts; the typed characters as packets otherwise (the layout's own characters,
    // dead keys and compose sequences, an input method's text).
    const bool printable = std::any_of(chars.begin(), chars.end(), [](char32_t c) { return !IsControlChar(c); });
    const bool same = chars.size() == 1 && win::CharFromKey(vk, shift, ctrl, alt, caps) == static_cast<int>(chars[0]);
    if (vk != 0 && (!printable || same || ctrl || alt)) {
        if (pressed.Vk == win::VK_PACKET) win::PacketKeyUp(pressed.Char);
        win::KeyDown(vk);
        pressed = {vk, 0};
        return;
    }
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (IsControlChar(c)) continue;
        if (pressed.Vk == win::VK_PACKET) win::PacketKeyUp(pressed.Char);
        win::PacketKeyDown(c);
        pressed = {win::VK_PACKET, c};
        // Only the last character stays down until the key is released.
        if (i + 1 < chars.size()) {
            win::PacketKeyUp(c);
            pressed = {};
        }
    }
}

void TX11Backend::TranslateEvent(const XEvent& event)
{
    switch (event.type) {
    case MotionNotify: MovePointer(event.xmotion.x, event.xmotion.y); break;
    case EnterNotify: MovePointer(event.xcrossing.x, event.xcrossing.y); break;
    case LeaveNotify: PointerLeft(event); break;
    case FocusOut:
        // NotifyInferior: the focus went to a window inside this one, which it has none of.
        if (event.xfocus.detail != NotifyInferior) ReleaseHeldInput();
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == FWindow) {
            // Destroyed from outside: nothing is shown any more, and the run ends as when the
            // window is closed.
            FWindow = 0;
            FDestroyedFromOutside = true;
            win::PostQuitMessage(0);
        }
        break;
    case ButtonPress: TranslateButton(event, true); break;
    case ButtonRelease: TranslateButton(event, false); break;
    case MappingNotify:
        // Another layout, or a key given new symbols: the keys are looked up in the new map.
        if (event.xmapping.request != MappingPointer) {
            XMappingEvent changed = event.xmapping;
            XRefreshKeyboardMapping(&changed);
        }
        break;
    case SelectionRequest:
    case SelectionClear:
        if (FClipboard) FClipboard->HandleEvent(event);
        break;
    case KeyPress: TranslateKey(event, true); break;
    case KeyRelease: TranslateKey(event, false); break;
    case Expose:
        if (event.xexpose.count == 0) Present(true);
        break;
    case ClientMessage:
        if (event.xclient.message_type == FProtocolsAtom && event.xclient.format == 32 &&
            static_cast<Atom>(event.xclient.data.l[0]) == FDeleteAtom) {
            if (OnCloseRequest)
                OnCloseRequest();
            else
                win::PostQuitMessage(0);
        }
        break;
    case ConfigureNotify:
        // The desktop gave the window another size; the screen (and what the handler lays out
        // on it) follows, and the next presentation shows it at that size.
        if (event.xconfigure.window == FWindow &&
            (event.xconfigure.width != FWidth || event.xconfigure.height != FHeight) && event.xconfigure.width > 0 &&
            event.xconfigure.height > 0) {
            if (OnResize)
                OnResize(event.xconfigure.width, event.xconfigure.height);
            else
                win::SetScreenSize(event.xconfigure.width, event.xconfigure.height);
        }
        break;
    default: break;
    }
}

void TX11Backend::Install()
{
    if (FInstalled) return;
    FInstalled = true;
    if (FClipboard) win::SetClipboardProvider(FClipboard.get());
    win::SetClockSource([] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<win::DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    });
    win::SetMessageWaitHook([this] {
        Present();
        // Whatever arrived or not, GetMessage looks again: timers may have come due meanwhile.
        if (!WaitForEvents(FWaitTimeout)) return false;
        return PumpEvents(false);
    });
}

void TX11Backend::Uninstall()
{
    if (!FInstalled) return;
    FInstalled = false;
    if (FClipboard && win::ClipboardProvider() == FClipboard.get()) win::SetClipboardProvider(nullptr);
    win::SetMessageWaitHook(nullptr);
    win::SetClockSource(nullptr);
}

}  // namespace vantrel::backends
