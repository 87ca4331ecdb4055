// Pop-up windows: a child window moved onto the desktop floats in screen coordinates above the
// others, and clicking it leaves the active window and the focus alone; SWP_NOACTIVATE, and the
// class and extended styles pop-ups carry.

#include "win_fixture.h"

namespace vantrel::win::test {
namespace {

// Exercises pop-ups against two overlapping top-level windows, with FForm active and focused at
// the start of each test. FloatingChild turns a hidden child of the form into a topmost window on
// the desktop, and the tests then hit-test it, click it or try to activate it. The remaining tests
// use ordinary WS_POPUP windows to compare showing with and without activation, and to check
// repainting after a pop-up hides.
class PopupTest : public TWinTest {
protected:
    void SetUp() override
    {
        TWinTest::SetUp();
        FForm = TopLevel(100, 100, 300, 200);
        // Covers x 150..450 and y 150..350, so it overlaps the form's 100..400 by 100..300 but
        // also has an area of its own, which the point (420, 300) relies on.
        FOther = TopLevel(150, 150, 300, 200);
        SetActiveWindow(FForm);
        SetFocus(FForm);
        Pump();
    }

    // A child of the form, moved to the desktop and shown topmost without activation.
    HWND FloatingChild(int x, int y)
    {
        // Created without WS_VISIBLE, so nothing appears inside the form before the move to the
        // desktop. SetParent returns the old parent, and from then on x and y are screen
        // coordinates.
        HWND popup = Child(FForm, 0, 0, 80, 60, WS_CHILD, WS_EX_TOOLWINDOW);
        EXPECT_EQ(SetParent(popup, nullptr), FForm);
        SetWindowPos(popup, HWND_TOPMOST, x, y, 80, 60, SWP_NOACTIVATE | SWP_SHOWWINDOW);
        Pump();
        return popup;
    }

    HWND FForm = nullptr;
    HWND FOther = nullptr;
};

TEST_F(PopupTest, ChildOnTheDesktopFloatsInScreenCoordinatesAboveTheOthers)
{
    HWND popup = FloatingChild(200, 180);
    RECT r;
    GetWindowRect(popup, &r);
    EXPECT_EQ(r, (RECT{200, 180, 280, 240}));
    EXPECT_EQ(WindowFromPoint({210, 190}), popup);
    // WS_EX_TOOLWINDOW was given at creation, while WS_EX_TOPMOST is the result of placing the
    // window at HWND_TOPMOST.
    EXPECT_EQ(GetWindowLongA(popup, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
              WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetActiveWindow(), FForm);
    // Raising another top-level window leaves the topmost pop-up above it.
    SetActiveWindow(FOther);
    EXPECT_EQ(WindowFromPoint({210, 190}), popup);
    // x 420 is right of both the pop-up and the form, so only FOther can answer.
    EXPECT_EQ(WindowFromPoint({420, 300}), FOther);
}

TEST_F(PopupTest, ClickOnAFloatingChildNeverActivatesIt)
{
    struct TCase {
        LRESULT Answer;  // to WM_MOUSEACTIVATE; 0 leaves it to DefWindowProc
        bool Delivered;
    };
    // The two answers ending in ANDEAT swallow the press; the others let it through. None of the
    // five may change the active window or the focus, not even those that ask for activation.
    const TCase cases[] = {{0, true},
                           {MA_ACTIVATE, true},
                           {MA_NOACTIVATE, true},
                           {MA_ACTIVATEANDEAT, false},
                           {MA_NOACTIVATEANDEAT, false}};
    for (const TCase& c : cases) {
        HWND popup = FloatingChild(200, 180);
        // The case without a handler comes first. Entries in the recorder's map outlive
        // DestroyWindow, so a later place could inherit an old handler if a handle value were used
        // again.
        if (c.Answer) {
            On(popup, [&c](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (msg == WM_MOUSEACTIVATE) return c.Answer;
                return std::nullopt;
            });
        }
        ClearLog();
        MouseMoveTo(210, 190);
        MouseClick(mbLeft);
        Pump();
        EXPECT_EQ(GetActiveWindow(), FForm) << c.Answer;
        EXPECT_EQ(GetFocus(), FForm) << c.Answer;
        EXPECT_TRUE(Only({WM_ACTIVATE, WM_NCACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}).empty()) << c.Answer;
        const auto asked = Only({WM_MOUSEACTIVATE}, popup);
        ASSERT_EQ(asked.size(), 1u) << c.Answer;
        EXPECT_EQ(asked[0].WParam, reinterpret_cast<WPARAM>(popup));
        // The low word is the hit-test code and the high word the mouse message that prompted the
        // question.
        EXPECT_EQ(asked[0].LParam, MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(WM_LBUTTONDOWN)));
        const auto presses = Only({WM_LBUTTONDOWN}, popup);
        EXPECT_EQ(presses.size(), c.Delivered ? 1u : 0u) << c.Answer;
        if (!presses.empty()) {
            // Client coordinates: the pop-up's corner is at (200, 180) and the pointer at (210,
            // 190).
            EXPECT_EQ(presses[0].LParam, MAKELPARAM(10, 10));
        }
        DestroyWindow(popup);
        Pump();
    }
}

TEST_F(PopupTest, SetActiveWindowAndSetFocusDoNotActivateAFloatingChild)
{
    HWND popup = FloatingChild(200, 180);
    // The result is the previously active window, which alone does not show whether the call
    // activated anything; the next check does.
    EXPECT_EQ(SetActiveWindow(popup), FForm);
    EXPECT_EQ(GetActiveWindow(), FForm);
    SetFocus(popup);  // the focus may go there; the active window stays
    EXPECT_EQ(GetFocus(), popup);
    EXPECT_EQ(GetActiveWindow(), FForm);
}

TEST_F(PopupTest, ShowingWithSwpNoActivateKeepsTheActiveWindow)
{
    // The pass with 0 is the counterpart: the same call without SWP_NOACTIVATE does activate the
    // pop-up, so the first pass proves that the flag makes the difference.
    for (const UINT extra : {UINT{SWP_NOACTIVATE}, UINT{0}}) {
        HWND popup = TopLevel(500, 400, 60, 40, WS_POPUP, WS_EX_TOOLWINDOW);
        SetWindowPos(popup, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | extra);
        EXPECT_TRUE(IsWindowVisible(popup));
        EXPECT_EQ(GetActiveWindow(), extra ? FForm : popup) << extra;
        DestroyWindow(popup);
        SetActiveWindow(FForm);
    }
}

TEST_F(PopupTest, SaveBitsClassRepaintsWhatItUncovers)
{
    Register("TestSaveBits", CS_SAVEBITS);
    HWND popup = TopLevel(120, 120, 60, 40, WS_POPUP, 0, "TestSaveBits");
    // SW_SHOWNA shows the pop-up without activating it, at 120..180 by 120..160, entirely within
    // the form's rectangle.
    ShowWindow(popup, SW_SHOWNA);
    Pump();
    EXPECT_EQ(GetClassLongPtrA(popup, GCL_STYLE) & CS_SAVEBITS, static_cast<LONG_PTR>(CS_SAVEBITS));
    ClearLog();
    ShowWindow(popup, SW_HIDE);
    Pump();
    // Even with CS_SAVEBITS, the form underneath gets a WM_PAINT for the uncovered area; no saved
    // picture stands in for it.
    EXPECT_FALSE(Only({WM_PAINT}, FForm).empty());
}

}  // namespace
}  // namespace vantrel::win::test
