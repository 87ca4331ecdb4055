// Mouse routing (hit test, client and non-client messages, capture, activation, double-clicks)
// and keyboard messages (key data bits, translation to characters).

#include "win_fixture.h"

namespace vantrel::win::test {
namespace {

// Feeds simulated mouse and keyboard input to windows and checks which of them receives which
// messages, in what order and with what parameters. Input waits in a queue until Pump delivers it,
// so a test may clear the log after the input and before Pump without losing the messages it wants
// to see. Only and Kinds then pick the relevant entries out of the log in order of arrival. The
// table tests reset the window manager for each case, so that held keys, earlier clicks and the
// clock cannot leak into the next one.
constexpr int HeaderHeight = 20;

// A window whose WM_NCCALCSIZE keeps a header band above the client area, and which claims the
// band for client mouse messages when asked to.
class InputTest : public TWinTest {
protected:
    // Builds a 200 by 150 window at 100,100 whose client area starts at y 120, and returns it
    // shown, painted and with an empty log. It is created hidden because the handler needs the
    // handle, so it can be installed only after creation has already computed the frame once.
    HWND MakeHeaderWindow(bool headerIsClient)
    {
        HWND h = TopLevel(100, 100, 200, 150, WS_POPUP);
        // The flag is captured by value because the handler outlives this call.
        On(h, [headerIsClient](HWND hwnd, UINT msg, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
            if (msg == WM_NCCALCSIZE) {
                // The default calculation runs first and removes the standard frame, so the band
                // is cut from what is left.
                DefWindowProcA(hwnd, msg, w, l);
                // With a nonzero wParam the message carries NCCALCSIZE_PARAMS, whose first
                // rectangle is the one to shrink; with zero it carries a bare rectangle.
                RECT* r = w ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0] : reinterpret_cast<RECT*>(l);
                r->Top += HeaderHeight;
                return 0;
            }
            if (msg == WM_NCHITTEST && headerIsClient) {
                RECT wr;
                GetWindowRect(hwnd, &wr);
                const int y = GET_Y_LPARAM(l);
                // Both values are screen coordinates. The band covers y 100 to 119; from 120 on
                // the default hit test decides.
                if (y >= wr.Top && y < wr.Top + HeaderHeight) return HTCLIENT;
            }
            return std::nullopt;
        });
        // SWP_FRAMECHANGED asks for WM_NCCALCSIZE again although the size is held, and this time
        // the handler answers it. Without it the client area would still start at the window's
        // top.
        SetWindowPos(h, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        Pump();
        ClearLog();
        return h;
    }
};

TEST_F(InputTest, MouseMoveInClientAreaRunsHitTestSetCursorThenClientMessage)
{
    HWND h = MakeHeaderWindow(false);
    MouseMoveTo(150, 160);
    Pump();
    // The filter includes WM_NCMOUSEMOVE so that the count of three also proves that no non-client
    // move was sent.
    const auto v = Only({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE}, h);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].Msg, static_cast<UINT>(WM_NCHITTEST));
    EXPECT_EQ(GET_X_LPARAM(v[0].LParam), 150);
    EXPECT_EQ(GET_Y_LPARAM(v[0].LParam), 160);
    EXPECT_EQ(v[1].Msg, static_cast<UINT>(WM_SETCURSOR));
    EXPECT_EQ(v[1].WParam, reinterpret_cast<WPARAM>(h));
    // The low word holds the hit code and the high word the mouse message that caused the cursor
    // request.
    EXPECT_EQ(v[1].LParam, MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(WM_MOUSEMOVE)));
    EXPECT_EQ(v[2].Msg, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(GET_X_LPARAM(v[2].LParam), 50);
    EXPECT_EQ(GET_Y_LPARAM(v[2].LParam), 40);  // 60 below the window top, 20 of them header
    EXPECT_EQ(CursorName(GetCursor()), "IDC_IBEAM");
}

TEST_F(InputTest, HeaderBandIsNonClientByDefault)
{
    HWND h = MakeHeaderWindow(false);
    // 105 is inside the window but above its client area, which starts at 120.
    MouseMoveTo(150, 105);
    Pump();
    const auto v = Only({WM_MOUSEMOVE, WM_NCMOUSEMOVE}, h);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].Msg, static_cast<UINT>(WM_NCMOUSEMOVE));
    // The window has no border or scroll bar at this point, so the default hit test finds no part
    // to name. The message still goes to the window, with that code as its wParam.
    EXPECT_EQ(v[0].WParam, static_cast<WPARAM>(HTNOWHERE));
    EXPECT_EQ(GET_X_LPARAM(v[0].LParam), 150);  // screen coordinates
    EXPECT_EQ(GET_Y_LPARAM(v[0].LParam), 105);
    EXPECT_EQ(CursorName(GetCursor()), "IDC_ARROW");
}

TEST_F(InputTest, HeaderBandClaimedAsClientGivesNegativeClientY)
{
    HWND h = MakeHeaderWindow(true);
    MouseMoveTo(150, 105);
    MouseButtonDown(mbLeft);
    MouseButtonUp(mbLeft);
    Pump();
    const auto v = Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NCLBUTTONDOWN}, h);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].Msg, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(GET_X_LPARAM(v[0].LParam), 50);
    // 105-120=-15. The coordinate has to be read as a signed value, since a window can claim
    // points above its own client area.
    EXPECT_EQ(GET_Y_LPARAM(v[0].LParam), -15);
    // The button state is the one after the event: a press includes its own button, a release no
    // longer does.
    EXPECT_EQ(v[0].WParam, MK_LBUTTON);
    EXPECT_EQ(v[1].WParam, 0u);
}

TEST_F(InputTest, ChildGetsMessagesWithItsOwnClientCoordinates)
{
    HWND top = TopLevel(0, 0, 300, 300);
    HWND child = Child(top, 50, 60, 100, 100, WS_CHILD | WS_VISIBLE | WS_BORDER);
    Pump();
    ClearLog();
    // Two moves are queued without a Pump between them and both must arrive, so moves are not
    // merged. The child's client origin is 51,61 because of its border, which puts the first point
    // at 1,1.
    MouseMoveTo(52, 62);   // inside the child's client area, past the border
    MouseMoveTo(50, 100);  // on the child's left border
    Pump();
    const auto v = Only({WM_MOUSEMOVE, WM_NCMOUSEMOVE});
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].Hwnd, child);
    EXPECT_EQ(v[0].Msg, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(GET_X_LPARAM(v[0].LParam), 1);
    EXPECT_EQ(GET_Y_LPARAM(v[0].LParam), 1);
    EXPECT_EQ(v[1].Hwnd, child);
    EXPECT_EQ(v[1].Msg, static_cast<UINT>(WM_NCMOUSEMOVE));
    EXPECT_EQ(v[1].WParam, static_cast<WPARAM>(HTBORDER));
}

TEST_F(InputTest, TransparentChildLetsTheWindowBelowTakeTheMouse)
{
    HWND top = TopLevel(0, 0, 300, 300);
    HWND below = Child(top, 0, 0, 100, 100);
    HWND glass = Child(top, 0, 0, 100, 100);
    SetWindowPos(glass, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // HTTRANSPARENT passes the point on to the next window beneath, here the sibling with the same
    // rectangle. At 200,200 neither child is hit and the parent itself is found.
    On(glass, [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_NCHITTEST) return HTTRANSPARENT;
        return std::nullopt;
    });
    EXPECT_EQ(WindowFromPoint({10, 10}), below);
    EXPECT_EQ(WindowFromPoint({200, 200}), top);
}

TEST_F(InputTest, CaptureGetsClientMessagesWithoutHitTest)
{
    HWND top = TopLevel(0, 0, 300, 300);
    HWND a = Child(top, 10, 10, 50, 50);
    HWND b = Child(top, 100, 100, 50, 50);
    EXPECT_EQ(SetCapture(a), nullptr);
    Pump();
    ClearLog();
    // The point is outside a, whose client origin is 10,10, so it arrives as 110,-5.
    MouseMoveTo(120, 5);
    MouseButtonDown(mbLeft);
    Pump();
    // While the mouse is captured there is no search for a target, and so neither a hit test nor a
    // cursor request.
    EXPECT_TRUE(Only({WM_NCHITTEST, WM_SETCURSOR}).empty());
    const auto v = Only({WM_MOUSEMOVE, WM_LBUTTONDOWN});
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].Hwnd, a);
    EXPECT_EQ(GET_X_LPARAM(v[0].LParam), 110);
    EXPECT_EQ(GET_Y_LPARAM(v[0].LParam), -5);
    EXPECT_EQ(v[1].Hwnd, a);
    ClearLog();
    // SetCapture returns the previous owner and notifies it at once, without a Pump; the lParam
    // names the window that took over.
    EXPECT_EQ(SetCapture(b), a);
    const auto c = Only({WM_CAPTURECHANGED});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].Hwnd, a);
    EXPECT_EQ(c[0].LParam, reinterpret_cast<LPARAM>(b));
}

TEST_F(InputTest, ClickOnInactiveWindowActivatesBeforeTheButtonMessage)
{
    HWND t1 = TopLevel(0, 0, 100, 100);
    HWND t2 = TopLevel(200, 0, 100, 100);
    SetActiveWindow(t1);
    Pump();
    ClearLog();
    MouseMoveTo(250, 50);
    MouseButtonDown(mbLeft);
    Pump();
    const auto v = Only({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN}, t2);
    // The first WM_SETCURSOR belongs to the move. The press then asks for permission, activates
    // the window, sets the cursor again and is delivered last.
    EXPECT_EQ(Kinds(v), (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN}));
    EXPECT_EQ(LOWORD(Only({WM_ACTIVATE}, t2)[0].WParam), WA_CLICKACTIVE);
    EXPECT_EQ(GetActiveWindow(), t2);
}

TEST_F(InputTest, ActivateAndEatSwallowsTheClick)
{
    HWND t1 = TopLevel(0, 0, 100, 100);
    HWND t2 = TopLevel(200, 0, 100, 100);
    SetActiveWindow(t1);
    On(t2, [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The answer lets the activation go ahead but drops the press that caused it, so both
        // halves are checked.
        if (msg == WM_MOUSEACTIVATE) return MA_ACTIVATEANDEAT;
        return std::nullopt;
    });
    MouseMoveTo(250, 50);
    MouseButtonDown(mbLeft);
    Pump();
    EXPECT_EQ(GetActiveWindow(), t2);
    EXPECT_TRUE(Only({WM_LBUTTONDOWN}, t2).empty());
}

// A disabled child gets no mouse input: the point is its parent's, which receives the press in
// its own client coordinates, without a beep. A disabled top-level window refuses the press
// (HTERROR in its cursor message) with a beep.
TEST_F(InputTest, DisabledChildHandsThePressToItsParentADisabledTopLevelWindowBeeps)
{
    HWND top = TopLevel(0, 0, 300, 300);
    HWND c = Child(top, 10, 10, 50, 50, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    Pump();
    ClearLog();
    MouseMoveTo(20, 20);
    MouseButtonDown(mbLeft);
    Pump();
    // The disabled child is passed over before the hit test, so it is not even asked about the
    // point.
    EXPECT_TRUE(Only({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_NCHITTEST, WM_SETCURSOR}, c).empty());
    const auto down = Only({WM_LBUTTONDOWN}, top);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].LParam, MAKELPARAM(20, 20));
    EXPECT_EQ(BeepCount(), 0);
    // The release ends the first half, so that the second press starts with no button held.
    MouseButtonUp(mbLeft);
    Pump();

    EnableWindow(top, FALSE);
    ClearLog();
    MouseMoveTo(200, 200);
    MouseButtonDown(mbLeft);
    Pump();
    EXPECT_TRUE(Only({WM_LBUTTONDOWN}, top).empty());
    const auto sc = Only({WM_SETCURSOR}, top);
    ASSERT_FALSE(sc.empty());
    // The hit code is a signed 16-bit value and HTERROR is negative, so the low word needs the
    // cast before the comparison. The last cursor message is taken because the move before the
    // press sends its own.
    EXPECT_EQ(static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(sc.back().LParam))), HTERROR);
    EXPECT_EQ(BeepCount(), 1);
    MouseButtonUp(mbLeft);
}

// One pair of clicks and the messages its second and third press must give. Delay is in
// milliseconds and Dx in pixels, both counted from the first press.
struct TDblCase {
    const char* Class;
    DWORD Delay;
    int Dx;
    UINT Second;
    UINT Third;  // 100 ms after the second press, at the same place
};

TEST_F(InputTest, DoubleClickNeedsClassStyleTimeAndDistance)
{
    // The limits themselves still count: 500 ms and 2 pixels give a double-click, 501 ms and 3
    // pixels do not. A second press that fails becomes the first of a new pair, so the third one,
    // 100 ms later, completes it.
    const TDblCase cases[] = {
        {"TestDbl", 100, 0, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN},  // a third press starts afresh
        {"TestDbl", 100, 2, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}, {"TestDbl", 500, 0, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN},
        {"TestDbl", 501, 0, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}, {"TestDbl", 100, 3, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK},
        {"TestWnd", 100, 0, WM_LBUTTONDOWN, WM_LBUTTONDOWN},
    };
    for (const TDblCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Class << " delay " << c.Delay << " dx " << c.Dx);
        ResetWindowManager();
        // The reset drops the registered classes too, so both are registered again for each case.
        Register("TestWnd", 0);
        Register("TestDbl", CS_DBLCLKS);
        HWND h = TopLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, 0, c.Class);
        MouseMoveTo(50, 50);
        MouseClick(mbLeft);
        // The clock advances between queued clicks and Pump runs once at the end, so the interval
        // is measured from when a click was made, not from when it is retrieved.
        AdvanceClock(c.Delay);
        MouseMoveTo(50 + c.Dx, 50);
        MouseClick(mbLeft);
        AdvanceClock(100);
        MouseClick(mbLeft);
        ClearLog();
        Pump();
        EXPECT_EQ(Kinds(Only({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}, h)),
                  (std::vector<UINT>{WM_LBUTTONDOWN, c.Second, c.Third}));
    }
}

TEST_F(InputTest, NonClientDoubleClickNeedsNoClassStyle)
{
    HWND h = TopLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_BORDER);
    Pump();
    ClearLog();
    // The left border is at x 0. Both clicks happen at the same clock time and place, so they are
    // within the limits.
    MouseMoveTo(0, 50);
    MouseClick(mbLeft);
    MouseClick(mbLeft);
    Pump();
    EXPECT_EQ(Kinds(Only({WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}, h)),
              (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}));
}

TEST_F(InputTest, MouseLeaveIsPostedWhenThePointerLeaves)
{
    HWND top = TopLevel(0, 0, 300, 300);
    HWND a = Child(top, 10, 10, 50, 50);
    // The pointer has to be over the window before tracking is requested, since a request for a
    // window it is not over leads to a leave at once.
    MouseMoveTo(20, 20);
    Pump();
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = a;
    ASSERT_TRUE(TrackMouseEvent(&tme));
    ClearLog();
    // A move inside the tracked window must not use up the request.
    MouseMoveTo(30, 30);
    Pump();
    EXPECT_TRUE(Only({WM_MOUSELEAVE}).empty());
    MouseMoveTo(200, 200);
    Pump();
    const auto v = Only({WM_MOUSELEAVE});
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].Hwnd, a);
}

TEST_F(InputTest, PointerLeavingTheScreenIsOverNoWindowUntilItMovesBack)
{
    // Both passes expect the same result: capture must not turn the exit from the screen into a
    // mouse move for the capturing window.
    for (const bool captured : {false, true}) {
        SCOPED_TRACE(captured ? "captured" : "not captured");
        ResetWindowManager();
        Register("TestWnd", 0);
        // The top-level window covers the screen: no on-screen point is off every window.
        HWND top = TopLevel(0, 0, 1024, 768);
        HWND a = Child(top, 10, 10, 50, 50);
        MouseMoveTo(20, 20);
        Pump();
        if (captured) SetCapture(a);
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = a;
        ASSERT_TRUE(TrackMouseEvent(&tme));
        ClearLog();

        MouseLeaveScreen();
        Pump();
        // The move messages and the hit test are in the filter so that a count of one rules them
        // out.
        const auto left = Only({WM_MOUSELEAVE, WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_NCHITTEST});
        ASSERT_EQ(left.size(), 1u) << "a leave and no mouse message";
        EXPECT_EQ(left[0].Msg, static_cast<UINT>(WM_MOUSELEAVE));
        EXPECT_EQ(left[0].Hwnd, a);
        POINT p;
        GetCursorPos(&p);
        EXPECT_EQ(WindowFromPoint(p), GetDesktopWindow());

        ClearLog();
        MouseMoveTo(20, 20);
        Pump();
        const auto back = Only({WM_MOUSEMOVE});
        ASSERT_EQ(back.size(), 1u) << "the move back is a move even to the place it left";
        EXPECT_EQ(back[0].Hwnd, a);
        // 20 less the child's origin of 10, whether the child was found by hit test or through
        // capture.
        EXPECT_EQ(GET_X_LPARAM(back[0].LParam), 10);
        EXPECT_EQ(GET_Y_LPARAM(back[0].LParam), 10);
        ReleaseCapture();
    }
}

TEST_F(InputTest, WheelGoesToFocusThenBubblesToParent)
{
    HWND top = TopLevel(0, 0, 300, 300);
    HWND a = Child(top, 10, 10, 50, 50);
    SetFocus(a);
    // The pointer is over the parent and outside the child, so the child can receive the wheel
    // through its focus alone.
    MouseMoveTo(200, 200);
    Pump();
    ClearLog();
    MouseWheel(-120);
    Pump();
    const auto v = Only({WM_MOUSEWHEEL});
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].Hwnd, a);
    // The rotation is the high word of wParam and is signed; negative means toward the user.
    EXPECT_EQ(static_cast<std::int16_t>(HIWORD(v[0].WParam)), -120);
    EXPECT_EQ(GET_X_LPARAM(v[0].LParam), 200);
    // The child leaves the message unhandled, so default processing hands it to the parent.
    EXPECT_EQ(v[1].Hwnd, top);
}

// ---------------------------------------------------------------------------------------------
// Keys

struct TKeyCase {
    std::vector<WORD> Modifiers;
    WORD Vk;
    UINT DownMsg;
    LPARAM DownData;
    UINT CharMsg;  // 0: no character
    int Char;
};

TEST_F(InputTest, KeyDataAndTranslation)
{
    // Control turns a letter into its place in the alphabet, so V gives 22 and A gives 1. Alt
    // makes a system key and adds 0x20000000 to the data, while F10 is a system key even without
    // Alt. Keys such as the arrows give no character at all.
    const TKeyCase cases[] = {
        {{}, 'A', WM_KEYDOWN, 0x001E0001, WM_CHAR, 'a'},
        {{VK_SHIFT}, 'A', WM_KEYDOWN, 0x001E0001, WM_CHAR, 'A'},
        {{VK_CONTROL}, 'V', WM_KEYDOWN, 0x002F0001, WM_CHAR, 22},
        {{VK_CONTROL}, 'A', WM_KEYDOWN, 0x001E0001, WM_CHAR, 1},
        {{VK_CONTROL}, VK_OEM_4, WM_KEYDOWN, 0x001A0001, WM_CHAR, 27},
        {{VK_MENU}, 'A', WM_SYSKEYDOWN, 0x201E0001, WM_SYSCHAR, 'a'},
        {{}, VK_LEFT, WM_KEYDOWN, 0x014B0001, 0, 0},
        {{}, VK_DELETE, WM_KEYDOWN, 0x01530001, 0, 0},
        {{}, VK_RETURN, WM_KEYDOWN, 0x001C0001, WM_CHAR, 13},
        {{}, VK_ESCAPE, WM_KEYDOWN, 0x00010001, WM_CHAR, 27},
        {{}, VK_BACK, WM_KEYDOWN, 0x000E0001, WM_CHAR, 8},
        {{}, VK_TAB, WM_KEYDOWN, 0x000F0001, WM_CHAR, 9},
        {{}, VK_SPACE, WM_KEYDOWN, 0x00390001, WM_CHAR, ' '},
        {{VK_SHIFT}, '1', WM_KEYDOWN, 0x00020001, WM_CHAR, '!'},
        {{VK_SHIFT}, VK_OEM_7, WM_KEYDOWN, 0x00280001, WM_CHAR, '"'},
        {{}, VK_OEM_2, WM_KEYDOWN, 0x00350001, WM_CHAR, '/'},
        {{}, VK_F10, WM_SYSKEYDOWN, 0x00440001, 0, 0},
        {{VK_RCONTROL}, VK_HOME, WM_KEYDOWN, 0x01470001, 0, 0},
        {{VK_CAPITAL}, 'Q', WM_KEYDOWN, 0x00100001, WM_CHAR, 'Q'},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "vk " << c.Vk << " modifiers " << c.Modifiers.size());
        ResetWindowManager();
        Register("TestWnd", 0);
        HWND h = TopLevel(0, 0, 100, 100);
        SetFocus(h);
        Pump();
        // The modifiers go down before the key and up after it, so the release of the key is also
        // generated while they are held.
        for (WORD m : c.Modifiers) KeyDown(m);
        KeyDown(c.Vk);
        KeyUp(c.Vk);
        for (WORD m : c.Modifiers) KeyUp(m);
        ClearLog();
        Pump();
        std::vector<TLogEntry> keys;
        // Modifier keys log key messages of their own; matching the key code leaves exactly the
        // press and the release of the key under test.
        for (const TLogEntry& e : Log())
            if ((e.Msg == WM_KEYDOWN || e.Msg == WM_SYSKEYDOWN || e.Msg == WM_KEYUP || e.Msg == WM_SYSKEYUP) &&
                e.WParam == c.Vk)
                keys.push_back(e);
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].Msg, c.DownMsg);
        EXPECT_EQ(keys[0].LParam, c.DownData);
        EXPECT_EQ(keys[0].Hwnd, h);
        // Release: previous state and transition bits set.
        EXPECT_EQ(static_cast<std::uint32_t>(keys[1].LParam), static_cast<std::uint32_t>(c.DownData | 0xC0000000));
        const auto chars = Only({WM_CHAR, WM_SYSCHAR}, h);
        if (c.CharMsg == 0) {
            EXPECT_TRUE(chars.empty());
        } else {
            ASSERT_EQ(chars.size(), 1u);
            EXPECT_EQ(chars[0].Msg, c.CharMsg);
            EXPECT_EQ(chars[0].WParam, static_cast<WPARAM>(c.Char));
            // The character message repeats the key data of the press it was translated from.
            EXPECT_EQ(chars[0].LParam, c.DownData);
        }
    }
}

TEST_F(InputTest, AutoRepeatSetsPreviousStateBit)
{
    HWND h = TopLevel(0, 0, 100, 100);
    SetFocus(h);
    KeyDown(VK_DOWN);
    // A second press with no release between them is what makes it a repeat.
    KeyDown(VK_DOWN);
    ClearLog();
    Pump();
    const auto v = Only({WM_KEYDOWN}, h);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].LParam & KF_REPEAT_BIT, 0);
    EXPECT_NE(v[1].LParam & KF_REPEAT_BIT, 0);
    // The key was never released, so its down bit is still set after the messages have been
    // retrieved.
    EXPECT_TRUE(GetKeyState(VK_DOWN) & 0x8000);
}

TEST_F(InputTest, KeysWithoutFocusGoToActiveWindowAsSystemKeys)
{
    HWND h = TopLevel(0, 0, 100, 100);
    SetActiveWindow(h);
    // The focus is taken away after activation, because activating a window can give it the focus.
    SetFocus(nullptr);
    ClearLog();
    KeyPress('X');
    Pump();
    // WM_KEYDOWN is in the filter to show that the press does not also arrive as an ordinary key.
    EXPECT_EQ(Kinds(Only({WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP}, h)),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
}

TEST_F(InputTest, TypeTextProducesTheCharacters)
{
    HWND h = TopLevel(0, 0, 100, 100);
    SetFocus(h);
    ClearLog();
    // H, the braces and the exclamation mark need Shift and the rest do not, so Shift has to go up
    // and down within the text. It must not stay down at the end.
    TypeText("Hi, {x}!");
    Pump();
    std::string typed;
    for (const TLogEntry& e : Only({WM_CHAR}, h)) typed += static_cast<char>(e.WParam);
    EXPECT_EQ(typed, "Hi, {x}!");
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
}

// Every character of a UTF-8 text arrives as one WM_CHAR whose wParam is its code point: ASCII
// through its key, the rest as a packet key (key down, character, key up per code point, the code
// point in the key data too), a stray byte as U+FFFD.
TEST_F(InputTest, TypeTextGivesEveryCharacterAsItsCodePoint)
{
    struct TCase {
        const char* Text;
        std::u32string Chars;
    };
    // A combining accent stays a character of its own, and the emoji beyond U+FFFF arrives as one
    // code point, not as two surrogates. The last two cases hold bytes that are not valid UTF-8;
    // the valid character next to them must survive.
    const TCase cases[] = {
        {"Größe", U"Größe"},   {"Ελληνικά", U"Ελληνικά"}, {"Русский", U"Русский"}, {"日本語", U"日本語"},
        {"עברית", U"עברית"},   {"العربية", U"العربية"},   {"e\u0301", U"e\u0301"}, {"😀", U"😀"},
        {"J\xC3", U"J\uFFFD"}, {"\xFF!", U"\uFFFD!"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        ResetWindowManager();
        Register("TestWnd", 0);
        HWND h = TopLevel(0, 0, 100, 100);
        SetFocus(h);
        Pump();
        ClearLog();
        TypeText(c.Text);
        Pump();
        // Characters are gathered as UTF-32, so that each wParam fills exactly one element.
        std::u32string typed;
        for (const TLogEntry& e : Only({WM_CHAR}, h)) typed += static_cast<char32_t>(e.WParam);
        EXPECT_EQ(typed, c.Chars);
        // Each packet key: down, its character, up, with the code point in the key data.
        std::vector<UINT> kinds;
        std::u32string packetChars;
        // A single pass over the whole log keeps key and character messages in their relative
        // order, which separate filters would lose.
        for (const TLogEntry& e : Log()) {
            if (e.Hwnd != h) continue;
            const bool packetKey = (e.Msg == WM_KEYDOWN || e.Msg == WM_KEYUP) && e.WParam == VK_PACKET;
            // ASCII characters come through ordinary keys and are left out here, so the sequence
            // holds packet input alone.
            const bool packetChar = e.Msg == WM_CHAR && e.WParam >= FirstNonAsciiChar;
            if (!packetKey && !packetChar) continue;
            kinds.push_back(e.Msg);
            if (packetKey) packetChars += PacketCharOfKeyData(e.LParam);
        }
        std::vector<UINT> expected;
        std::u32string expectedChars;
        for (const char32_t ch : c.Chars) {
            if (ch < FirstNonAsciiChar) continue;
            expected.insert(expected.end(), {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
            // The character is expected twice, because both the press and the release carry it in
            // their key data. For the first case the ASCII letters are skipped, and ö and ß give
            // six messages and the text "öößß".
            expectedChars += {ch, ch};
        }
        EXPECT_EQ(kinds, expected);
        EXPECT_EQ(packetChars, expectedChars);
        // Each packet key is released again, so none may be left marked as down.
        EXPECT_FALSE(GetKeyState(VK_PACKET) & 0x8000);
    }
}

// A packet key under Alt is a system key, and its character a WM_SYSCHAR, as for any key.
TEST_F(InputTest, PacketKeyUnderAltGivesASystemCharacter)
{
    HWND h = TopLevel(0, 0, 100, 100);
    SetFocus(h);
    Pump();
    ClearLog();
    // Alt is held around the whole packet key, press and release, as with a key typed by hand.
    KeyDown(VK_MENU);
    PacketKeyDown(U'ж');
    PacketKeyUp(U'ж');
    KeyUp(VK_MENU);
    Pump();
    // Filtering for both kinds shows that the character arrives once, as the system form, with no
    // ordinary WM_CHAR beside it.
    const auto chars = Only({WM_CHAR, WM_SYSCHAR}, h);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].Msg, WM_SYSCHAR);
    EXPECT_EQ(chars[0].WParam, static_cast<WPARAM>(U'ж'));
}

}  // namespace
}  // namespace vantrel::win::test
