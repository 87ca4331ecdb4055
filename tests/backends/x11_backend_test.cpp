// The X11 backend: key mapping, pixels reaching the X window, X events reaching the input
// device (the pointer leaving, the focus going), the window or the connection going away, and
// the clock and wait hook it installs. Tests that need a display skip without one.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/win/win_fixture.h"
#include <vantrel/backends/x11_backend.h>
#include <vantrel/backends/x11_clipboard.h>
#include <vantrel/backends/x11_form_window.h>
#include <vantrel/backends/x11_run.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/win/window_manager.h>

// Xlib last: its KeyPress macro would rewrite the window manager's function of that name.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

namespace vantrel::backends::test {
namespace {

using namespace vantrel::win;

// Sets or clears an environment variable for one scope.
class TScopedEnv {
public:
    TScopedEnv(const char* name, const char* value) : FName(name)
    {
        // The old value is copied into a string because the pointer getenv returns may stop being
        // valid once setenv or unsetenv changes the environment.
        if (const char* old = std::getenv(name)) FOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~TScopedEnv()
    {
        // An empty optional means the variable was not set at all, so it is removed again rather
        // than set to an empty value.
        if (FOld)
            setenv(FName, FOld->c_str(), 1);
        else
            unsetenv(FName);
    }
    // Not copyable: a second object would restore the variable a second time, perhaps after its
    // scope has moved on.
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* FName;
    std::optional<std::string> FOld;
};

// Runs a table of keysyms through VirtualKeyFromKeySym. Letters of either case give the capital's
// code, and a shifted symbol gives the key that carries it on a US keyboard: both semicolon and
// colon give VK_OEM_1, and the exclamation mark gives '1'. An expected value of 0 means the keysym
// has no virtual key here, as with F13 or an accented letter.
TEST(X11KeyMapping, KeySymsGiveUsLayoutVirtualKeys)
{
    struct TCase {
        KeySym Sym;
        WORD Vk;
    };
    const TCase cases[] = {
        {XK_a, 'A'},
        {XK_z, 'Z'},
        {XK_A, 'A'},
        {XK_M, 'M'},
        {XK_0, '0'},
        {XK_9, '9'},
        {XK_F1, VK_F1},
        {XK_F7, VK_F7},
        {XK_F12, VK_F12},
        {XK_F13, 0},
        {XK_Left, VK_LEFT},
        {XK_Up, VK_UP},
        {XK_Right, VK_RIGHT},
        {XK_Down, VK_DOWN},
        {XK_Home, VK_HOME},
        {XK_End, VK_END},
        {XK_Prior, VK_PRIOR},
        {XK_Next, VK_NEXT},
        {XK_Insert, VK_INSERT},
        {XK_Delete, VK_DELETE},
        {XK_Return, VK_RETURN},
        {XK_KP_Enter, VK_RETURN},
        {XK_Escape, VK_ESCAPE},
        {XK_Tab, VK_TAB},
        {XK_ISO_Left_Tab, VK_TAB},
        {XK_BackSpace, VK_BACK},
        {XK_space, VK_SPACE},
        {XK_Shift_L, VK_SHIFT},
        {XK_Shift_R, VK_SHIFT},
        {XK_Control_L, VK_CONTROL},
        {XK_Control_R, VK_CONTROL},
        {XK_Alt_L, VK_MENU},
        {XK_Alt_R, VK_MENU},
        {XK_semicolon, VK_OEM_1},
        {XK_colon, VK_OEM_1},
        {XK_equal, VK_OEM_PLUS},
        {XK_plus, VK_OEM_PLUS},
        {XK_comma, VK_OEM_COMMA},
        {XK_less, VK_OEM_COMMA},
        {XK_minus, VK_OEM_MINUS},
        {XK_underscore, VK_OEM_MINUS},
        {XK_period, VK_OEM_PERIOD},
        {XK_greater, VK_OEM_PERIOD},
        {XK_slash, VK_OEM_2},
        {XK_question, VK_OEM_2},
        {XK_grave, VK_OEM_3},
        {XK_asciitilde, VK_OEM_3},
        {XK_bracketleft, VK_OEM_4},
        {XK_braceleft, VK_OEM_4},
        {XK_backslash, VK_OEM_5},
        {XK_bar, VK_OEM_5},
        {XK_bracketright, VK_OEM_6},
        {XK_braceright, VK_OEM_6},
        {XK_apostrophe, VK_OEM_7},
        {XK_quotedbl, VK_OEM_7},
        {XK_exclam, '1'},
        {XK_at, '2'},
        {XK_asciicircum, '6'},
        {XK_parenleft, '9'},
        {XK_parenright, '0'},
        {XK_KP_0, VK_NUMPAD0},
        {XK_KP_9, VK_NUMPAD9},
        {XK_KP_Add, VK_ADD},
        {XK_KP_Left, VK_LEFT},
        {XK_eacute, 0},
        {NoSymbol, 0},
    };
    for (const TCase& c : cases) {
        // XKeysymToString returns null for a keysym without a name, so NoSymbol gets its label by
        // hand.
        SCOPED_TRACE(XKeysymToString(c.Sym) ? XKeysymToString(c.Sym) : "NoSymbol");
        EXPECT_EQ(VirtualKeyFromKeySym(c.Sym), c.Vk);
    }
}

// Keys of other layouts type their characters: Latin-1 keysyms are their code points, Unicode
// keysyms carry theirs; function keys, dead keys and the end of the range are no character.
TEST(X11KeyMapping, KeySymsGiveTheirCharacters)
{
    const struct {
        KeySym Sym;
        char32_t Char;
    } cases[] = {
        {XK_space, U' '},
        {XK_a, U'a'},
        {XK_asciitilde, U'~'},
        {XK_nobreakspace, U'\u00A0'},
        {XK_adiaeresis, U'ä'},
        {XK_ssharp, U'ß'},
        {XK_ydiaeresis, U'ÿ'},
        {0x010003BB, U'λ'},
        {0x01000416, U'Ж'},
        {0x010065E5, U'日'},
        {0x0101F600, U'😀'},
        {0x0110FFFF, U'\U0010FFFF'},
        {0x01110000, 0},
        {0x01000000, 0},
        {XK_F1, 0},
        {XK_Return, 0},
        {XK_dead_acute, 0},
        {NoSymbol, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sym);
        EXPECT_EQ(CodePointFromKeySym(c.Sym), c.Char);
    }
}

// The live window shows the cursor the window system has up: the standard cursors by their
// cursor-font shapes, anything else as the arrow (no shape).
TEST(X11CursorShapes, StandardCursorsHaveTheirShapes)
{
    // Each row pairs a standard cursor id with the X cursor-font shape expected for it. The lookup
    // goes through the cursor's name, so the row covers both steps: loading the cursor and naming
    // it, then turning that name into a shape.
    const struct {
        const char* Id;
        int Shape;
    } cases[] = {{win::IDC_ARROW, XC_left_ptr},
                 {win::IDC_IBEAM, XC_xterm},
                 {win::IDC_SIZEWE, XC_sb_h_double_arrow},
                 {win::IDC_SIZENS, XC_sb_v_double_arrow},
                 {win::IDC_NO, XC_circle},
                 {win::IDC_HAND, XC_hand2},
                 {win::IDC_WAIT, XC_watch},
                 {win::IDC_SIZEALL, XC_fleur}};
    for (const auto& c : cases) {
        const std::string name = win::CursorName(win::LoadCursorA(nullptr, c.Id));
        EXPECT_EQ(CursorFontShape(name), c.Shape) << name;
    }
    // No shape is reported as -1 because 0 is itself a valid index in the X cursor font.
    EXPECT_EQ(CursorFontShape(""), -1);
    EXPECT_EQ(CursorFontShape("?"), -1);
}

// Checks that a missing display surfaces as EX11Error from the constructor, with a message that
// names the variable to set.
TEST(X11Backend, RefusesToStartWithoutADisplay)
{
    // Stays in force to the end of the test, so the second construction below also runs without
    // DISPLAY and depends on its argument alone.
    TScopedEnv noDisplay("DISPLAY", nullptr);
    try {
        TX11Backend backend;
        FAIL() << "constructed without a display";
    } catch (const EX11Error& e) {
        EXPECT_NE(std::string(e.what()).find("DISPLAY"), std::string::npos) << e.what();
    }
    // An explicit display name fails in the same way when no server answers there; the test counts
    // on nothing running as display 917.
    EXPECT_THROW(TX11Backend(":917"), EX11Error);
}

// A backend on $DISPLAY plus the window manager's recording windows.
class X11BackendTest : public win::test::TWinTest {
protected:
    // A server started without -noreset resets when its last client leaves and refuses
    // connections meanwhile; one connection held over the suite keeps it from doing so.
    static void SetUpTestSuite() { KeepAlive() = XOpenDisplay(nullptr); }
    // The connection may never have opened, and XCloseDisplay must not be given null. Clearing the
    // pointer keeps a closed connection from being used again.
    static void TearDownTestSuite()
    {
        if (KeepAlive()) XCloseDisplay(KeepAlive());
        KeepAlive() = nullptr;
    }
    // Returns the static by reference so that the suite's set-up and tear-down can assign to it.
    // It is null when no display could be opened, which is why the tests that act through this
    // second connection assert on it first.
    static Display*& KeepAlive()
    {
        static Display* display = nullptr;
        return display;
    }

    void SetUp() override
    {
        TWinTest::SetUp();
        gdi::ResetGraphics();
        // A few tries: the server may be in the middle of a reset after the previous program.
        std::string failure;
        for (int attempt = 0; attempt < 20 && !FBackend; ++attempt) {
            try {
                FBackend = std::make_unique<TX11Backend>();
            } catch (const EX11Error& e) {
                failure = e.what();
                if (!std::getenv("DISPLAY")) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        // Under CI's X server a display that does not open is a failure, not a reason to skip.
        if (!FBackend && std::getenv("VANTREL_REQUIRE_DISPLAY")) FAIL() << failure;
        if (!FBackend) GTEST_SKIP() << failure;
        WaitUntilViewable();
    }
    void TearDown() override
    {
        if (FBackend) ReleaseSpareKey();
        FBackend.reset();
        SetScreenSize(1024, 768);
        TWinTest::TearDown();
    }

    Display* Dpy() const { return FBackend->Display(); }

    // Polls the map state, since mapping a window takes effect on the server some time after the
    // request. With 200 rounds of up to 10 ms it waits about two seconds, and events are pumped in
    // between so that the backend keeps up. FAIL leaves only this helper, but when SetUp is the
    // caller the recorded failure still keeps the test body from running.
    void WaitUntilViewable()
    {
        for (int i = 0; i < 200; ++i) {
            XWindowAttributes a;
            XGetWindowAttributes(Dpy(), FBackend->Window(), &a);
            if (a.map_state == IsViewable) return;
            FBackend->WaitForEvents(std::chrono::milliseconds(10));
            FBackend->PumpEvents(false);
        }
        FAIL() << "the X window never became viewable";
    }

    // The window's pixel as 0x00RRGGBB, read back from the server.
    std::uint32_t WindowPixel(int x, int y) const
    {
        // Has the server finish every request already sent on this connection, so that the read
        // below sees the pixels of an earlier Present.
        XSync(Dpy(), False);
        XImage* image = XGetImage(Dpy(), FBackend->Window(), x, y, 1, 1, AllPlanes, ZPixmap);
        // A real result has a zero top byte, so this value can never equal an expected colour.
        if (!image) return 0xFFFFFFFF;
        const unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        Visual* v = DefaultVisual(Dpy(), DefaultScreen(Dpy()));
        // Brings one colour channel to 8 bits whatever the visual's layout. With a red mask of
        // 0xFF0000, pixel 0x123456 gives 0x12. With a 5-bit mask of 0xF800, a full channel shifts
        // down to 31 and then up by 3 to 248, so on such a visual the exact colours compared in
        // these tests would not all come back.
        const auto channel = [p](unsigned long mask) {
            unsigned long c = p & mask;
            // The test for a non-zero mask ends the loop for a visual without colour masks, where
            // no low bit would ever turn up.
            while (mask && !(mask & 1)) {
                mask >>= 1;
                c >>= 1;
            }
            int bits = 0;
            // The mask has already been shifted down to bit 0, so the number of shifts until it is
            // zero is the channel's width.
            for (unsigned long m = mask; m; m >>= 1) ++bits;
            return static_cast<std::uint32_t>(bits >= 8 ? c >> (bits - 8) : c << (8 - bits));
        };
        return (channel(v->red_mask) << 16) | (channel(v->green_mask) << 8) | channel(v->blue_mask);
    }

    // Builds a zeroed event aimed at the backend's window. The tests hand such events straight to
    // TranslateEvent instead of sending them through the server, so the real pointer, keyboard and
    // focus need not take part.
    XEvent Event(int type) const
    {
        XEvent e{};
        e.type = type;
        e.xany.display = Dpy();
        e.xany.window = FBackend->Window();
        return e;
    }
    // Root and window coordinates are given the same values, as if the X window sat at the corner
    // of the root window. The modifier state stays 0.
    XEvent Button(int type, unsigned button, int x, int y) const
    {
        XEvent e = Event(type);
        e.xbutton.button = button;
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.x_root = x;
        e.xbutton.y_root = y;
        return e;
    }
    // A key event for the key that carries `sym`; nullopt when the server's keymap lacks it.
    std::optional<XEvent> Key(int type, KeySym sym, unsigned state = 0) const
    {
        // XKeysymToKeycode returns 0 when no key carries the symbol. Keycodes differ between
        // servers, so they are looked up here and not written into the tests.
        const KeyCode code = XKeysymToKeycode(Dpy(), sym);
        if (code == 0) return std::nullopt;
        XEvent e = Event(type);
        e.xkey.keycode = code;
        e.xkey.state = state;
        return e;
    }

    // Gives an unused key code the two symbols for the test's time (undone by
    // ReleaseSpareKey and TearDown); 0 when the server has no unused key code.
    KeyCode SpareKeyWith(KeySym plain, KeySym shifted)
    {
        ReleaseSpareKey();
        int minCode = 0, maxCode = 0;
        XDisplayKeycodes(Dpy(), &minCode, &maxCode);
        for (int code = maxCode; code >= minCode && FSpare == 0; --code) {
            int perCode = 0;
            KeySym* syms = XGetKeyboardMapping(Dpy(), static_cast<KeyCode>(code), 1, &perCode);
            bool empty = true;
            for (int i = 0; i < perCode; ++i) empty = empty && syms[i] == NoSymbol;
            XFree(syms);
            if (empty) FSpare = static_cast<KeyCode>(code);
        }
        if (FSpare == 0) return 0;
        KeySym pair[] = {plain, shifted};
        MapSpareKey(pair);
        return FSpare;
    }
    void ReleaseSpareKey()
    {
        if (FSpare == 0) return;
        KeySym none[] = {NoSymbol, NoSymbol};
        MapSpareKey(none);
        FSpare = 0;
    }
    void MapSpareKey(KeySym (&syms)[2])
    {
        XChangeKeyboardMapping(Dpy(), FSpare, 2, syms, 1);
        XSync(Dpy(), False);
        // The backend hears of the new map as the server's clients do.
        XMappingEvent changed{};
        changed.type = MappingNotify;
        changed.display = Dpy();
        changed.request = MappingKeyboard;
        changed.first_keycode = FSpare;
        changed.count = 1;
        XEvent event{};
        event.xmapping = changed;
        FBackend->TranslateEvent(event);
    }
    // A press and release of the key code with the modifiers in `state` (Shift, Ctrl) held
    // around it, as a keyboard sends them; the log then holds the key's messages only.
    void PressAndRelease(KeyCode code, unsigned state)
    {
        std::vector<KeySym> held;
        if (state & ShiftMask) held.push_back(XK_Shift_L);
        if (state & ControlMask) held.push_back(XK_Control_L);
        for (const KeySym sym : held)
            if (const auto down = Key(KeyPress, sym)) FBackend->TranslateEvent(*down);
        Pump();
        ClearLog();
        XEvent e = Event(KeyPress);
        e.xkey.keycode = code;
        e.xkey.state = state;
        FBackend->TranslateEvent(e);
        e.type = KeyRelease;
        FBackend->TranslateEvent(e);
        Pump();
        FKeyLog = Log();
        for (const KeySym sym : held)
            if (const auto up = Key(KeyRelease, sym, state)) FBackend->TranslateEvent(*up);
        Pump();
        Log() = FKeyLog;
    }

    // Asks the selection's owner from another client for `target`, pumping the backend the
    // while, and returns the answer's type and bytes (atom lists as their names, each followed by
    // a blank); type None and no bytes when refused, "(no answer)" when none came.
    std::pair<Atom, std::string> RequestSelection(Display* other, Window requestor, Atom selection, Atom target)
    {
        const Atom property = XInternAtom(other, "TEST_PASTE", False);
        XConvertSelection(other, selection, target, property, requestor, CurrentTime);
        XFlush(other);
        XEvent answer{};
        bool answered = false;
        for (int i = 0; i < 200 && !answered; ++i) {
            FBackend->WaitForEvents(std::chrono::milliseconds(5));
            FBackend->PumpEvents(false);
            answered = XCheckTypedWindowEvent(other, requestor, SelectionNotify, &answer);
        }
        if (!answered) return {None, "(no answer)"};
        if (answer.xselection.property == None) return {};
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(other, requestor, property, 0, 1024, True, AnyPropertyType, &type, &format, &count, &after,
                           &data);
        const std::size_t bytes = format == 32 ? count * sizeof(long) : count;
        std::pair<Atom, std::string> got{type, std::string(reinterpret_cast<const char*>(data), data ? bytes : 0)};
        if (data) XFree(data);
        if (type == XA_ATOM) {
            std::string names;
            for (unsigned long i = 0; i < count; ++i) {
                char* name = XGetAtomName(other, reinterpret_cast<const Atom*>(got.second.data())[i]);
                names += std::string(name) + " ";
                XFree(name);
            }
            got.second = names;
        }
        return got;
    }

    // Makes a 400 by 300 window at the screen's origin, so event positions inside that area hit
    // it, and gives it the activation and focus that key input needs. The messages this causes are
    // pumped and dropped from the log, leaving only what the test itself triggers.
    HWND FullWindow()
    {
        HWND h = TopLevel(0, 0, 400, 300);
        SetActiveWindow(h);
        SetFocus(h);
        Pump();
        ClearLog();
        return h;
    }

    std::unique_ptr<TX11Backend> FBackend;
    KeyCode FSpare = 0;
    std::vector<win::test::TLogEntry> FKeyLog;
};

// Checks both the pixels and Present's result, which is true only when there was something to
// send. The second pixel, (1023, 767), is the last one of the 1024 by 768 screen, so an update
// that stops a row or column short is noticed.
TEST_F(X11BackendTest, PresentCopiesChangedFramebufferToTheWindow)
{
    gdi::TSurface& screen = gdi::ScreenSurface();
    screen.Set(10, 20, 0x123456);
    screen.Set(1023, 767, 0xFEDCBA);
    EXPECT_TRUE(FBackend->Present());
    EXPECT_EQ(WindowPixel(10, 20), 0x123456u);
    EXPECT_EQ(WindowPixel(1023, 767), 0xFEDCBAu);

    EXPECT_FALSE(FBackend->Present()) << "nothing changed, nothing to send";

    screen.Set(500, 400, 0x00FF80);
    EXPECT_TRUE(FBackend->Present());
    EXPECT_EQ(WindowPixel(500, 400), 0x00FF80u);
    // The earlier pixel must survive a later, partial change.
    EXPECT_EQ(WindowPixel(10, 20), 0x123456u);
}

// After the change to 320 by 200 the last pixel is (319, 199). The surface is fetched after the
// resize, not before, so the pixel is set in the screen of the new size.
TEST_F(X11BackendTest, PresentFollowsAScreenSizeChange)
{
    SetScreenSize(320, 200);
    gdi::ScreenSurface().Set(319, 199, 0xA0B0C0);
    EXPECT_TRUE(FBackend->Present());
    XWindowAttributes a;
    // The server handles one connection's requests in order, so this query is answered after any
    // resize request that Present sent.
    XGetWindowAttributes(Dpy(), FBackend->Window(), &a);
    EXPECT_EQ(a.width, 320);
    EXPECT_EQ(a.height, 200);
    EXPECT_EQ(WindowPixel(319, 199), 0xA0B0C0u);
}

// The pixel is set without calling Present, so it can reach the window only through the Expose
// handling. X's count field tells how many more Expose events follow: 1 must not repaint yet, 0
// must.
TEST_F(X11BackendTest, ExposeRepaintsTheWindow)
{
    gdi::ScreenSurface().Set(3, 4, 0x405060);
    XEvent e = Event(Expose);
    e.xexpose.width = 10;
    e.xexpose.height = 10;
    e.xexpose.count = 1;
    FBackend->TranslateEvent(e);
    EXPECT_NE(WindowPixel(3, 4), 0x405060u) << "waits for the last Expose of a series";
    e.xexpose.count = 0;
    FBackend->TranslateEvent(e);
    EXPECT_EQ(WindowPixel(3, 4), 0x405060u);
}

// Feeds made-up motion and button events to the backend and checks the messages that the window
// under them receives, including their coordinates.
TEST_F(X11BackendTest, MotionAndButtonsBecomeMouseMessages)
{
    HWND h = FullWindow();
    XEvent motion = Event(MotionNotify);
    motion.xmotion.x = 120;
    motion.xmotion.y = 80;
    FBackend->TranslateEvent(motion);
    Pump();
    auto moves = Only({WM_MOUSEMOVE}, h);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(moves[0].LParam), 120);
    EXPECT_EQ(GET_Y_LPARAM(moves[0].LParam), 80);

    struct TCase {
        unsigned Button;
        UINT Down;
        UINT Up;
    };
    // X numbers the buttons left, middle, right, so Button2 is the middle one and Button3 the
    // right one.
    const TCase cases[] = {
        {Button1, WM_LBUTTONDOWN, WM_LBUTTONUP},
        {Button2, WM_MBUTTONDOWN, WM_MBUTTONUP},
        {Button3, WM_RBUTTONDOWN, WM_RBUTTONUP},
    };
    int x = 30;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Button);
        ClearLog();
        x += 40;  // apart in place, so no double-clicks
        FBackend->TranslateEvent(Button(ButtonPress, c.Button, x, 50));
        FBackend->TranslateEvent(Button(ButtonRelease, c.Button, x, 50));
        Pump();
        // The filter lists the messages of all buttons and the wheel, so a press that produced a
        // wrong or extra message breaks the count of two.
        const auto v = Only(
            {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEWHEEL},
            h);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(v[0].Msg, c.Down);
        EXPECT_EQ(v[1].Msg, c.Up);
        // No motion event is sent before the press, so a backend that relied on the last known
        // pointer position would report the previous place.
        EXPECT_EQ(GET_X_LPARAM(v[0].LParam), x) << "the press carries its own position";
        EXPECT_EQ(GET_Y_LPARAM(v[0].LParam), 50);
    }
}

// X reports wheel turns as presses and releases of buttons 4 (up) and 5 (down). The four events
// must give exactly two messages: the releases add nothing, and neither button turns into a click.
TEST_F(X11BackendTest, WheelButtonsScrollOneNotchPerPress)
{
    HWND h = FullWindow();
    FBackend->TranslateEvent(Button(ButtonPress, Button4, 60, 60));
    FBackend->TranslateEvent(Button(ButtonRelease, Button4, 60, 60));
    FBackend->TranslateEvent(Button(ButtonPress, Button5, 60, 60));
    FBackend->TranslateEvent(Button(ButtonRelease, Button5, 60, 60));
    Pump();
    const auto v = Only({WM_MOUSEWHEEL, WM_LBUTTONDOWN, WM_LBUTTONUP}, h);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].Msg, static_cast<UINT>(WM_MOUSEWHEEL));
    EXPECT_EQ(static_cast<short>(HIWORD(v[0].WParam)), WHEEL_DELTA);
    // The cast to short restores the sign: with the usual WHEEL_DELTA of 120, a downward notch
    // sits in the high word as 65416, which reads back as -120.
    EXPECT_EQ(static_cast<short>(HIWORD(v[1].WParam)), -WHEEL_DELTA);
}

// Sends a press and a release for each key and expects one WM_KEYDOWN and one WM_KEYUP with the
// same virtual key. The rows with ShiftMask show that Shift does not change the code: Shift with
// the 1 key still gives '1', although the character would be another.
TEST_F(X11BackendTest, KeyEventsBecomeKeyMessagesWithVirtualKeys)
{
    HWND h = FullWindow();
    struct TCase {
        KeySym Sym;
        unsigned State;
        WORD Vk;
    };
    const TCase cases[] = {
        {XK_a, 0, 'A'},
        {XK_a, ShiftMask, 'A'},
        {XK_7, 0, '7'},
        {XK_1, ShiftMask, '1'},
        {XK_F5, 0, VK_F5},
        {XK_Left, 0, VK_LEFT},
        {XK_Next, 0, VK_NEXT},
        {XK_Delete, 0, VK_DELETE},
        {XK_Return, 0, VK_RETURN},
        {XK_Escape, 0, VK_ESCAPE},
        {XK_Tab, ShiftMask, VK_TAB},
        {XK_BackSpace, 0, VK_BACK},
        {XK_space, 0, VK_SPACE},
        {XK_Shift_L, 0, VK_SHIFT},
        {XK_Control_L, 0, VK_CONTROL},
        {XK_semicolon, ShiftMask, VK_OEM_1},
        {XK_slash, 0, VK_OEM_2},
        {XK_bracketright, 0, VK_OEM_6},
    };
    int tried = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(XKeysymToString(c.Sym));
        const auto down = Key(KeyPress, c.Sym, c.State);
        const auto up = Key(KeyRelease, c.Sym, c.State);
        if (!down || !up) continue;  // the server's keymap has no such key
        ++tried;
        ClearLog();
        FBackend->TranslateEvent(*down);
        FBackend->TranslateEvent(*up);
        Pump();
        // The system-key messages are in the filter so that a key wrongly taken for an Alt
        // combination shows up as a failure, not as a missing message.
        const auto v = Only({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}, h);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_EQ(v[0].Msg, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(v[0].WParam, c.Vk);
        EXPECT_EQ(v[1].Msg, static_cast<UINT>(WM_KEYUP));
        EXPECT_EQ(v[1].WParam, c.Vk);
    }
    // Keys absent from the keymap are skipped above, so without this check a server with an empty
    // keymap would pass the test with nothing tried.
    EXPECT_GT(tried, 0) << "the server's keymap has none of the keys";
}

// A key of another layout that the US layout lacks types its character as a packet key, the
// modifiers choosing it: WM_KEYDOWN of VK_PACKET, WM_CHAR with the code point, WM_KEYUP. The
// test gives a spare key code the two keysyms for the time it runs.
TEST_F(X11BackendTest, KeysTheUsLayoutLacksTypeTheirCharacters)
{
    HWND h = FullWindow();
    const KeyCode spare = SpareKeyWith(XK_adiaeresis, XK_Adiaeresis);
    if (spare == 0) GTEST_SKIP() << "the server has no spare key code";
    for (const auto& [state, ch] : {std::pair{0u, U'ä'}, std::pair{static_cast<unsigned>(ShiftMask), U'Ä'}}) {
        SCOPED_TRACE(state);
        ClearLog();
        PressAndRelease(spare, state);
        const auto v = Only({WM_KEYDOWN, WM_CHAR, WM_KEYUP}, h);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0].Msg, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(v[0].WParam, VK_PACKET);
        EXPECT_EQ(v[1].Msg, static_cast<UINT>(WM_CHAR));
        EXPECT_EQ(v[1].WParam, static_cast<WPARAM>(ch));
        EXPECT_EQ(v[2].Msg, static_cast<UINT>(WM_KEYUP));
        EXPECT_EQ(v[2].WParam, VK_PACKET);
    }
}

// A key follows the symbols the layout gives it, not its US position: a letter's virtual key is
// the layout's letter, a shifted symbol the US key would not give types itself as a packet key,
// and with Ctrl the virtual key stays, so that shortcuts keep working.
TEST_F(X11BackendTest, KeysFollowTheLayoutsSymbols)
{
    HWND h = FullWindow();
    struct TCase {
        const char* Name;
        KeySym Plain;
        KeySym Shifted;
        unsigned State;
        WORD Vk;
        WPARAM Char;
    };
    const TCase cases[] = {
        {"a letter where the US layout has another", XK_z, XK_Z, 0, 'Z', 'z'},
        {"the same letter shifted", XK_z, XK_Z, ShiftMask, 'Z', 'Z'},
        {"Ctrl with the layout's letter", XK_z, XK_Z, ControlMask, 'Z', 0x1A},
        {"a digit whose shifted symbol differs from the US one", XK_7, XK_slash, ShiftMask, VK_PACKET, '/'},
        {"the same digit unshifted", XK_7, XK_slash, 0, '7', '7'},
        {"a letter of another script", XK_Cyrillic_zhe, XK_Cyrillic_ZHE, ShiftMask, VK_PACKET, 0x416},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const KeyCode spare = SpareKeyWith(c.Plain, c.Shifted);
        if (spare == 0) GTEST_SKIP() << "the server has no spare key code";
        ClearLog();
        PressAndRelease(spare, c.State);
        const auto v = Only({WM_KEYDOWN, WM_CHAR, WM_KEYUP}, h);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0].Msg, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(v[0].WParam, c.Vk);
        EXPECT_EQ(v[1].Msg, static_cast<UINT>(WM_CHAR));
        EXPECT_EQ(v[1].WParam, c.Char);
        EXPECT_EQ(v[2].Msg, static_cast<UINT>(WM_KEYUP));
        EXPECT_EQ(v[2].WParam, c.Vk);
        ReleaseSpareKey();
    }
}

// Text copied while the backend is installed is offered on CLIPBOARD: another client asking for
// it gets UTF-8, Latin-1 with '?' for the rest, or the list of targets, and nothing for a target
// the window does not know. Once that client takes the clipboard, the program's text is no
// longer what the clipboard holds.
TEST_F(X11BackendTest, CopiedTextIsServedOnTheClipboardSelection)
{
    HWND h = FullWindow();
    FBackend->Install();
    ASSERT_TRUE(OpenClipboard(h));
    EmptyClipboard();
    SetClipboardText("Grüße €");
    CloseClipboard();

    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const Window requestor = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(other, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(other, "UTF8_STRING", False);
    EXPECT_EQ(XGetSelectionOwner(other, clipboard), FBackend->Window());

    // Asks for `target` and returns the property's type and bytes; type None when refused.
    const auto request = [&](Atom target) { return RequestSelection(other, requestor, clipboard, target); };
    struct TCase {
        const char* Target;
        Atom Type;
        std::string Data;
    };
    const TCase cases[] = {
        {"UTF8_STRING", utf8, "Grüße €"},
        {"STRING", XA_STRING,
         "Gr\xFC\xDF"
         "e ?"},
        {"TARGETS", XA_ATOM, "TARGETS UTF8_STRING STRING "},
        {"image/png", None, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Target);
        const auto [type, data] = request(XInternAtom(other, c.Target, False));
        EXPECT_EQ(type, c.Type);
        EXPECT_EQ(data, c.Data);
    }

    XSetSelectionOwner(other, clipboard, requestor, CurrentTime);
    XSync(other, False);
    for (int i = 0; i < 200 && FBackend->Clipboard().HoldsOwnText(); ++i) {
        FBackend->WaitForEvents(std::chrono::milliseconds(5));
        FBackend->PumpEvents(false);
    }
    EXPECT_FALSE(FBackend->Clipboard().HoldsOwnText());
    XDestroyWindow(other, requestor);
    XCloseDisplay(other);
}

// The window stands for a form: its title is the form's Caption and follows it, its size limits
// are the form's Constraints widened by the screen around the form, a resize by the desktop
// resizes the screen and the form with its anchored controls, and the close button asks the
// form, whose OnCloseQuery may refuse.
TEST_F(X11BackendTest, WindowFollowsTheFormsCaptionSizeConstraintsAndCloseQuery)
{
    ASSERT_NE(KeepAlive(), nullptr);
    SetScreenSize(400, 300);
    FBackend->Present();
    auto form = std::make_unique<vcl::TForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
    auto* button = new vcl::TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(10, 10, 100, 50);
    button->SetAnchors(vcl::TAnchors{vcl::akLeft, vcl::akTop, vcl::akRight, vcl::akBottom});
    form->Show();
    vcl::Application()->ProcessMessages();
    TX11FormWindow formWindow(*vcl::Application(), *FBackend);
    const Window window = FBackend->Window();

    const auto names = [&] {
        XSync(Dpy(), False);
        char* name = nullptr;
        std::string wmName = XFetchName(KeepAlive(), window, &name) && name ? name : "";
        if (name) XFree(name);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(KeepAlive(), window, XInternAtom(KeepAlive(), "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(KeepAlive(), "UTF8_STRING", False), &type, &format, &count, &after, &data);
        std::string netName(data ? reinterpret_cast<const char*>(data) : "", data ? count : 0);
        if (data) XFree(data);
        return std::pair{wmName, netName};
    };
    for (const char* caption : {"Grüße", "Second"}) {
        SCOPED_TRACE(caption);
        form->SetCaption(caption);
        formWindow.Follow();
        const auto [wmName, netName] = names();
        EXPECT_EQ(netName, caption);
        EXPECT_EQ(wmName, Latin1FromUtf8(caption));
    }

    form->Constraints()->SetMinWidth(200);
    form->Constraints()->SetMinHeight(150);
    form->Constraints()->SetMaxWidth(500);
    formWindow.Follow();
    XSync(Dpy(), False);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(KeepAlive(), window, &hints, &supplied));
    ASSERT_TRUE(hints.flags & PMinSize);
    ASSERT_TRUE(hints.flags & PMaxSize);
    EXPECT_EQ(hints.min_width, 300);
    EXPECT_EQ(hints.min_height, 250);
    EXPECT_EQ(hints.max_width, 600);
    EXPECT_GE(hints.max_height, 10000) << "no maximum height was set";

    XResizeWindow(KeepAlive(), window, 500, 420);
    XSync(KeepAlive(), False);
    for (int i = 0; i < 200 && ScreenSize().cx != 500; ++i) {
        FBackend->WaitForEvents(std::chrono::milliseconds(5));
        FBackend->PumpEvents(false);
    }
    vcl::Application()->ProcessMessages();
    EXPECT_EQ(ScreenSize().cx, 500);
    EXPECT_EQ(ScreenSize().cy, 420);
    EXPECT_EQ(form->Width(), 400);
    EXPECT_EQ(form->Height(), 320);
    EXPECT_EQ(button->Width(), 200);
    EXPECT_EQ(button->Height(), 170);
    FBackend->Present();
    EXPECT_EQ(FBackend->Width(), 500);

    XEvent close = Event(ClientMessage);
    close.xclient.message_type = XInternAtom(Dpy(), "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(Dpy(), "WM_DELETE_WINDOW", False));
    int asked = 0;
    bool allow = false;
    form->OnCloseQuery = [&](vcl::TObject*, bool& canClose) {
        ++asked;
        canClose = allow;
    };
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        allow = allowed;
        asked = 0;
        FBackend->TranslateEvent(close);
        vcl::Application()->ProcessMessages();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(form->Visible(), !allowed);
        EXPECT_EQ(vcl::Application()->Terminated(), allowed) << "the run ends once the form closed, and only then";
    }
    vcl::Application()->ResetTerminated();
}

// PRIMARY follows what the user selects in an edit control, for other clients to read, and a
// middle click in an edit control pastes it at the click. Headless there is no such selection:
// the middle click does nothing there.
TEST_F(X11BackendTest, TheUsersSelectionIsPrimaryAndAMiddleClickPastesIt)
{
    auto form = std::make_unique<vcl::TForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
    auto* source = new vcl::TEdit(form.get());
    source->SetParent(form.get());
    source->SetBounds(10, 10, 200, 24);
    source->SetText("one two");
    auto* target = new vcl::TEdit(form.get());
    target->SetParent(form.get());
    target->SetBounds(10, 50, 200, 24);
    target->SetText("xy");
    form->Show();
    const auto middleClickOnTarget = [&] {
        // Left of the first character: the paste goes in front of the text. Each click is a
        // click of its own, not the second of a double-click.
        AdvanceClock(GetDoubleClickTime() + 1);
        const TPoint at = target->ClientToScreen(TPoint{1, 5});
        MouseMoveTo(at.X, at.Y);
        MouseButtonDown(mbMiddle);
        MouseButtonUp(mbMiddle);
        vcl::Application()->ProcessMessages();
    };
    // Xlib's header names an event KeyPress, so a key is pressed and released here.
    const auto tap = [](WORD vk) {
        KeyDown(vk);
        KeyUp(vk);
    };
    SetActiveWindow(form->Handle());
    vcl::Application()->ProcessMessages();
    source->SetFocus();
    vcl::Application()->ProcessMessages();

    // Headless first: nothing is offered and a middle click pastes nothing.
    tap(VK_HOME);
    KeyDown(VK_SHIFT);
    tap(VK_END);
    KeyUp(VK_SHIFT);
    vcl::Application()->ProcessMessages();
    middleClickOnTarget();
    EXPECT_EQ(target->Text(), "xy");

    FBackend->Install();
    source->SetFocus();
    vcl::Application()->ProcessMessages();
    tap(VK_END);
    KeyDown(VK_SHIFT);
    tap(VK_LEFT);
    tap(VK_LEFT);
    tap(VK_LEFT);
    KeyUp(VK_SHIFT);
    vcl::Application()->ProcessMessages();
    EXPECT_EQ(XGetSelectionOwner(KeepAlive(), XA_PRIMARY), FBackend->Window());
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const Window requestor = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
    const auto [type, data] = RequestSelection(other, requestor, XA_PRIMARY, XInternAtom(other, "UTF8_STRING", False));
    EXPECT_EQ(data, "two");
    XDestroyWindow(other, requestor);
    XCloseDisplay(other);

    middleClickOnTarget();
    EXPECT_EQ(target->Text(), "twoxy");
    EXPECT_EQ(source->Text(), "one two") << "the source keeps its text";
    FBackend->Uninstall();
}

TEST_F(X11BackendTest, DeleteWindowRequestPostsQuit)
{
    XEvent e = Event(ClientMessage);
    e.xclient.message_type = XInternAtom(Dpy(), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(Dpy(), "SOME_OTHER_PROTOCOL", False));
    FBackend->TranslateEvent(e);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    e.xclient.data.l[0] = static_cast<long>(XInternAtom(Dpy(), "WM_DELETE_WINDOW", False));
    FBackend->TranslateEvent(e);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(FBackend->LostReason(), "") << "a window asked to close is not a failure";
}

// Compares the message loop before Install, with the backend installed, and after its destruction.
// Installed, an empty queue waits in real time for the timer; in the other two states GetMessageA
// returns -1 at once.
TEST_F(X11BackendTest, InstalledClockAndWaitHookLetTimersFireInRealTime)
{
    HWND h = FullWindow();
    MSG msg;
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), -1) << "headless: nothing can arrive";

    FBackend->Install();
    const DWORD start = GetTickCount();
    SetTimer(h, 7, 40, nullptr);
    // Nothing in this test calls Present, so this pixel shows whether the wait inside GetMessageA
    // does.
    gdi::ScreenSurface().Set(200, 100, 0x0A0B0C);
    const auto t0 = std::chrono::steady_clock::now();
    BOOL got = 0;
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) > 0 && msg.message != WM_TIMER) DispatchMessageA(&msg);
    const auto waited = std::chrono::steady_clock::now() - t0;
    ASSERT_EQ(got, 1);
    EXPECT_EQ(msg.wParam, 7u);
    // The subtraction is unsigned, so it stays right even if the tick count wraps between the two
    // readings.
    EXPECT_GE(GetTickCount() - start, 40u);
    // The limit is below the timer's 40 ms because t0 is taken after SetTimer, so part of the
    // period may already have passed.
    EXPECT_GE(waited, std::chrono::milliseconds(35));
    EXPECT_EQ(WindowPixel(200, 100), 0x0A0B0Cu) << "the hook presents before it waits";
    KillTimer(h, 7);

    // Destroyed while still installed, without a separate uninstall call, so the checks below
    // cover the destructor's own clean-up.
    FBackend.reset();
    const DWORD frozen = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    // With real time still in use, the two readings around a 15 ms sleep would normally differ;
    // equal ones mean that the manual clock is back.
    EXPECT_EQ(GetTickCount(), frozen) << "the destructor gives the manual clock back";
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), -1) << "and removes the wait hook";
}

TEST_F(X11BackendTest, PointerLeavingTheWindowLeavesTheScreenUnlessAButtonHoldsIt)
{
    // A window over the whole screen: only a pointer off the screen is off every window.
    HWND h = TopLevel(0, 0, 1024, 768);
    SetActiveWindow(h);
    struct TCase {
        const char* Name;
        int Mode;
        unsigned State;
        bool Leaves;
    };
    // Only an ordinary leave with a button held keeps the pointer in the window, because the drag
    // goes on receiving events outside it. A leave that comes with a grab starting or ending
    // counts as gone, as does one with no button down.
    const TCase cases[] = {
        {"moved out", NotifyNormal, 0, true},
        {"dragged out, still grabbed", NotifyNormal, Button1Mask, false},
        {"released outside, grab ended", NotifyUngrab, 0, true},
        {"another client grabbed it", NotifyGrab, 0, true},
    };
    int x = 100;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        x += 10;  // a new place each time, so that every entry is a move
        XEvent enter = Event(EnterNotify);
        enter.xcrossing.x = x;
        enter.xcrossing.y = 80;
        FBackend->TranslateEvent(enter);
        Pump();
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = h;
        // WM_MOUSELEAVE goes only to a window that asked for it, and each request is used up by
        // one message, so tracking is armed again in every round.
        ASSERT_TRUE(TrackMouseEvent(&tme));
        ClearLog();

        XEvent leave = Event(LeaveNotify);
        leave.xcrossing.x = -3;
        leave.xcrossing.y = 80;
        leave.xcrossing.mode = c.Mode;
        leave.xcrossing.detail = NotifyAncestor;
        leave.xcrossing.state = c.State;
        FBackend->TranslateEvent(leave);
        Pump();
        EXPECT_EQ(Only({WM_MOUSELEAVE}, h).size(), c.Leaves ? 1u : 0u);
        POINT p;
        GetCursorPos(&p);
        // Checks the pointer's position as well as the message: once it is off the screen no
        // window of the test lies under it, and the desktop is what is found.
        EXPECT_EQ(WindowFromPoint(p), c.Leaves ? GetDesktopWindow() : h);

        ClearLog();
        FBackend->TranslateEvent(enter);
        Pump();
        EXPECT_EQ(WindowFromPoint(Point(x, 80)), h);
        GetCursorPos(&p);
        EXPECT_EQ(p.X, x) << "entering brings the pointer back";
        // In the round where the pointer does not leave, the request is still pending; cancelling
        // it keeps it out of the next round.
        tme.dwFlags = TME_CANCEL | TME_LEAVE;
        TrackMouseEvent(&tme);
    }
}

// Holds Shift, A and two mouse buttons, then takes the focus away. Without releases made up by the
// backend, these would stay down in the window system, since X sends the real ones to whichever
// client has the input by then.
TEST_F(X11BackendTest, LosingTheFocusReleasesHeldKeysAndButtons)
{
    HWND h = FullWindow();
    const auto shiftDown = Key(KeyPress, XK_Shift_L);
    // X's state field gives the modifiers held before the event, so it is 0 for the Shift press
    // itself and ShiftMask for the A that follows.
    const auto aDown = Key(KeyPress, XK_a, ShiftMask);
    const auto aUp = Key(KeyRelease, XK_a, ShiftMask);
    ASSERT_TRUE(shiftDown && aDown && aUp) << "the server's keymap lacks Shift or A";
    FBackend->TranslateEvent(*shiftDown);
    FBackend->TranslateEvent(*aDown);
    FBackend->TranslateEvent(Button(ButtonPress, Button1, 40, 40));
    FBackend->TranslateEvent(Button(ButtonPress, Button3, 40, 40));
    Pump();

    // NotifyInferior means the focus went to a child of this window, so the keyboard has not
    // really left it.
    XEvent inner = Event(FocusOut);
    inner.xfocus.mode = NotifyNormal;
    inner.xfocus.detail = NotifyInferior;
    FBackend->TranslateEvent(inner);
    Pump();
    // A negative result has the top bit set, which marks a key that is down.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0) << "the focus stayed inside: nothing is released";

    ClearLog();
    XEvent away = inner;
    away.xfocus.detail = NotifyNonlinear;
    FBackend->TranslateEvent(away);
    Pump();
    const auto released = Only({WM_KEYUP, WM_SYSKEYUP, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP}, h);
    // One release for each of the four things held, in a fixed order: the left and right buttons
    // first, then Shift, then A.
    ASSERT_EQ(released.size(), 4u);
    EXPECT_EQ(released[0].Msg, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(released[1].Msg, static_cast<UINT>(WM_RBUTTONUP));
    EXPECT_EQ(released[2].Msg, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(released[2].WParam, static_cast<WPARAM>(VK_SHIFT));
    EXPECT_EQ(released[3].Msg, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(released[3].WParam, static_cast<WPARAM>('A'));
    // Both the asynchronous and the queued key state must show everything up. VK_LSHIFT is listed
    // beside VK_SHIFT because the left key is tracked under its own code too.
    for (const int vk : {int{VK_LBUTTON}, int{VK_RBUTTON}, int{VK_SHIFT}, int{VK_LSHIFT}, int{'A'}}) {
        SCOPED_TRACE(vk);
        EXPECT_GE(GetAsyncKeyState(vk), 0);
        EXPECT_GE(GetKeyState(vk), 0);
    }

    // The real releases arrive later, elsewhere or here: the window system hears nothing twice.
    ClearLog();
    FBackend->TranslateEvent(Button(ButtonRelease, Button1, 40, 40));
    FBackend->TranslateEvent(*aUp);
    Pump();
    EXPECT_TRUE(Only({WM_KEYUP, WM_SYSKEYUP, WM_LBUTTONUP}, h).empty());
}

TEST_F(X11BackendTest, WindowDestroyedFromOutsideEndsTheRun)
{
    ASSERT_NE(KeepAlive(), nullptr);
    XDestroyWindow(KeepAlive(), FBackend->Window());
    XSync(KeepAlive(), False);
    // Pixels sent before the backend has heard of it fail on the server; that must not end the
    // process.
    gdi::ScreenSurface().Set(5, 5, 0x112233);
    FBackend->Present();

    EXPECT_FALSE(FBackend->PumpEvents(true));
    EXPECT_FALSE(FBackend->Connected());
    EXPECT_EQ(FBackend->Window(), 0u);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    gdi::ScreenSurface().Set(6, 6, 0x445566);
    EXPECT_FALSE(FBackend->Present());
    EXPECT_FALSE(FBackend->WaitForEvents(std::chrono::milliseconds(0)));
    EXPECT_EQ(FBackend->LostReason(), "the window was destroyed from outside");
}

TEST_F(X11BackendTest, LostConnectionEndsTheRunInsteadOfTheProcess)
{
    ASSERT_NE(KeepAlive(), nullptr);
    // What a window manager does to a client that ignores a close request.
    XKillClient(KeepAlive(), FBackend->Window());
    XSync(KeepAlive(), False);
    EXPECT_FALSE(FBackend->PumpEvents(true));
    EXPECT_FALSE(FBackend->Connected());
    EXPECT_FALSE(FBackend->Present(true));
    EXPECT_EQ(FBackend->LostReason(), "the connection to the X display was lost");
    FBackend.reset();  // closing a dead connection is safe
}

// A run ends soon once its window is gone; a window lost to the display is a failure the run
// raises with its reason, a window the window manager asked to close ends it normally.
TEST_F(X11BackendTest, InteractiveRunEndsOnceTheWindowIsGoneAndRaisesALoss)
{
    ASSERT_NE(KeepAlive(), nullptr);
    enum TWay { wDestroy, wKill, wCloseRequest };
    struct TCase {
        const char* Name;
        TWay Way;
        const char* Error;  // nullptr: the run returns
    };
    const TCase cases[] = {
        {"window destroyed", wDestroy, "X11 backend: the window was destroyed from outside"},
        {"connection killed", wKill, "X11 backend: the connection to the X display was lost"},
        {"close requested", wCloseRequest, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!FBackend) FBackend = std::make_unique<TX11Backend>();
        WaitUntilViewable();
        switch (c.Way) {
        case wDestroy: XDestroyWindow(KeepAlive(), FBackend->Window()); break;
        case wKill: XKillClient(KeepAlive(), FBackend->Window()); break;
        case wCloseRequest: {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = FBackend->Window();
            e.xclient.message_type = XInternAtom(KeepAlive(), "WM_PROTOCOLS", False);
            e.xclient.format = 32;
            e.xclient.data.l[0] = static_cast<long>(XInternAtom(KeepAlive(), "WM_DELETE_WINDOW", False));
            XSendEvent(KeepAlive(), FBackend->Window(), False, NoEventMask, &e);
            break;
        }
        }
        XSync(KeepAlive(), False);
        // A way out should the run not end by itself.
        const UINT_PTR guard =
            SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { vcl::Application()->Terminate(); });
        const auto t0 = std::chrono::steady_clock::now();
        std::string error;
        try {
            RunInteractive(*vcl::Application(), *FBackend);
        } catch (const EX11Error& e) {
            error = e.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(2000));
        KillTimer(nullptr, guard);
        vcl::Application()->ResetTerminated();
        EXPECT_EQ(error, c.Error != nullptr ? c.Error : "");
        EXPECT_FALSE(FBackend->Installed()) << "the run uninstalls what it installed";
        FBackend.reset();
    }
}

}  // namespace
}  // namespace vantrel::backends::test
