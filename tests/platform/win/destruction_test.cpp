// A destroyed window leaves every piece of the manager's state: focus, capture, mouse tracking,
// its queued messages and timers, the clipboard — even when its own handlers handed them back to
// it while it was being destroyed.

#include "win_fixture.h"

namespace vantrel::win::test {
namespace {

class DestructionTest : public TWinTest {};

void IgnoreTimer(HWND, UINT, UINT_PTR, DWORD) {}

TEST_F(DestructionTest, StateRegainedDuringDestroyIsForgotten)
{
    HWND top = TopLevel(0, 0, 200, 200);
    HWND child = Child(top, 10, 10, 50, 50);
    ASSERT_TRUE(top && child);
    MouseMoveTo(20, 20);
    Pump();
    // A threadless timer and a message to a surviving window must outlive the child.
    SetTimer(top, 7, 50, nullptr);
    const UINT_PTR threadTimer = SetTimer(nullptr, 0, 50, IgnoreTimer);
    ASSERT_NE(threadTimer, 0u);

    On(child, [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_DESTROY) return std::nullopt;
        SetFocus(hwnd);
        SetCapture(hwnd);
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = hwnd;
        TrackMouseEvent(&tme);
        SetTimer(hwnd, 1, 10, nullptr);
        PostMessageA(hwnd, WM_USER, 0, 0);
        PostMessageA(top, WM_USER + 1, 0, 0);
        OpenClipboard(hwnd);
        EmptyClipboard();
        SetClipboardText("kept");
        return 0;
    });
    ASSERT_TRUE(DestroyWindow(child));
    ASSERT_FALSE(IsWindow(child));

    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    TRACKMOUSEEVENT query;
    query.dwFlags = TME_QUERY;
    ASSERT_TRUE(TrackMouseEvent(&query));
    EXPECT_EQ(query.hwndTrack, nullptr);
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
    EXPECT_EQ(GetClipboardText(), "kept");  // the contents belong to nobody in particular
    EXPECT_TRUE(CloseClipboard());          // still open until someone closes it

    // Only the survivors' message and timers come out of the queue.
    ClearLog();
    AdvanceClock(100);
    std::vector<std::pair<HWND, UINT>> retrieved;
    MSG msg;
    for (int i = 0; i < 10 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_PAINT) {
            DispatchMessageA(&msg);
            continue;
        }
        retrieved.emplace_back(msg.hwnd, msg.message == WM_TIMER ? WM_TIMER + msg.wParam : msg.message);
    }
    EXPECT_EQ(retrieved, (std::vector<std::pair<HWND, UINT>>{{top, WM_USER + 1},
                                                             {top, static_cast<UINT>(WM_TIMER + 7)},
                                                             {nullptr, static_cast<UINT>(WM_TIMER + threadTimer)}}));
}

}  // namespace
}  // namespace vantrel::win::test
