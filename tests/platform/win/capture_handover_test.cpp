// A press handed from one window to another while the mouse is captured: the window holding the
// capture sends the other WM_LBUTTONDOWN, and when the receiver takes the capture the later moves
// and the release go to it.

#include "win_fixture.h"

namespace vantrel::win::test {
namespace {

using CaptureHandoverTest = TWinTest;

TEST_F(CaptureHandoverTest, ReceiverThatTakesTheCaptureGetsTheRestOfTheDrag)
{
    for (const bool takes : {true, false}) {
        HWND source = TopLevel(100, 100, 100, 100);
        HWND target = TopLevel(300, 100, 100, 100);
        bool handed = false;
        On(source, [&](HWND self, UINT msg, WPARAM, LPARAM l) -> std::optional<LRESULT> {
            if (msg == WM_LBUTTONDOWN) SetCapture(self);
            if (msg == WM_LBUTTONUP) ReleaseCapture();
            if (msg == WM_MOUSEMOVE && !handed && GET_X_LPARAM(l) >= 200) {
                // The drag entered the other window: hand it the press, in its own coordinates.
                handed = true;
                POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
                MapWindowPoints(self, target, &p, 1);
                SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(p));
            }
            return std::nullopt;
        });
        On(target, [takes](HWND self, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_LBUTTONDOWN && takes) SetCapture(self);
            if (msg == WM_LBUTTONUP) ReleaseCapture();
            return std::nullopt;
        });
        MouseMoveTo(150, 150);
        MouseButtonDown(mbLeft);
        MouseMoveTo(320, 150);  // the hand-over
        Pump();
        ClearLog();
        MouseMoveTo(330, 160);
        MouseButtonUp(mbLeft);
        Pump();

        const HWND rest = takes ? target : source;
        const HWND other = takes ? source : target;
        const auto got = Only({WM_MOUSEMOVE, WM_LBUTTONUP}, rest);
        ASSERT_EQ(Kinds(got), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONUP})) << takes;
        const POINT expected = takes ? POINT{30, 60} : POINT{230, 60};  // client coordinates of the receiver
        EXPECT_EQ(got[0].LParam, PointToLParam(expected)) << takes;
        EXPECT_TRUE(Only({WM_MOUSEMOVE, WM_LBUTTONUP}, other).empty()) << takes;
        EXPECT_EQ(GetCapture(), nullptr) << takes;
        DestroyWindow(source);
        DestroyWindow(target);
        Pump();
    }
}

TEST_F(CaptureHandoverTest, TheWindowGivingUpTheCaptureIsTold)
{
    HWND source = TopLevel(100, 100, 100, 100);
    HWND target = TopLevel(300, 100, 100, 100);
    SetCapture(source);
    ClearLog();
    On(target, [](HWND self, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_LBUTTONDOWN) SetCapture(self);
        return std::nullopt;
    });
    SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    const auto told = Only({WM_CAPTURECHANGED}, source);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].LParam, reinterpret_cast<LPARAM>(target));
    EXPECT_EQ(GetCapture(), target);
}

}  // namespace
}  // namespace vantrel::win::test
