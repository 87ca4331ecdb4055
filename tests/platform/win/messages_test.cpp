// Message order and nesting: focus changes, sends within sends, posted messages, quit, WM_PAINT.

#include "win_fixture.h"

namespace vantrel::win::test {
namespace {

// Checks the order, nesting and parameters of what the window manager delivers to window
// procedures. A typical test creates windows through the fixture, may install a handler with On,
// clears the shared log, acts, and then filters the log with Only. Sent messages are logged before
// the sending call returns, while posted messages, paints and timers need Pump or a manual peek
// and dispatch. Clearing the log just before the action keeps setup messages out of the counts.
class MessageTest : public TWinTest {};

TEST_F(MessageTest, FocusChangeNestsKillThenSetInsideSetFocus)
{
    HWND top = TopLevel(0, 0, 200, 200);
    HWND a = Child(top, 0, 0, 50, 50);
    HWND b = Child(top, 60, 0, 50, 50);
    ASSERT_TRUE(a && b);
    SetFocus(a);
    ASSERT_EQ(GetFocus(), a);
    HWND focusDuringKill = nullptr;
    // Returning nullopt sends the message on to DefWindowProcA, so this handler only observes. It
    // samples GetFocus while WM_KILLFOCUS is being handled, which is the one moment the test
    // cannot see from outside.
    On(a, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_KILLFOCUS) focusDuringKill = GetFocus();
        return std::nullopt;
    });
    ClearLog();
    // The fixture's SetUp leaves Depth alone, so it is zeroed here. RecordingProc increments it
    // before logging, which makes 1 the depth of a message sent directly by a call in the test.
    TRecorder::Get().Depth = 0;
    EXPECT_EQ(SetFocus(b), a);
    const auto f = Only({WM_KILLFOCUS, WM_SETFOCUS});
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].Hwnd, a);
    EXPECT_EQ(f[0].Msg, static_cast<UINT>(WM_KILLFOCUS));
    // Each of the two messages names the other window: WM_KILLFOCUS carries the one gaining the
    // focus, WM_SETFOCUS the one losing it.
    EXPECT_EQ(f[0].WParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(f[0].Depth, 1);
    EXPECT_EQ(f[1].Hwnd, b);
    EXPECT_EQ(f[1].Msg, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(f[1].WParam, reinterpret_cast<WPARAM>(a));
    // The focus still belongs to the old window during WM_KILLFOCUS and moves only afterwards.
    EXPECT_EQ(focusDuringKill, a);
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(MessageTest, FocusInAnotherTopLevelActivatesItFirst)
{
    HWND t1 = TopLevel(0, 0, 100, 100);
    HWND t2 = TopLevel(200, 0, 100, 100);
    HWND c2 = Child(t2, 0, 0, 50, 50);
    // Makes the starting state explicit, so that the later focus change has to cross from one
    // top-level window to the other.
    SetActiveWindow(t1);
    ASSERT_EQ(GetActiveWindow(), t1);
    ClearLog();
    SetFocus(c2);
    EXPECT_EQ(GetActiveWindow(), t2);
    EXPECT_EQ(GetFocus(), c2);
    const auto act = Only({WM_ACTIVATE});
    // Exactly two activations: t1 is told it is inactive before t2 is told it is active. The state
    // is WA_ACTIVE, not WA_CLICKACTIVE, because no mouse click caused it.
    ASSERT_EQ(act.size(), 2u);
    EXPECT_EQ(act[0].Hwnd, t1);
    EXPECT_EQ(LOWORD(act[0].WParam), WA_INACTIVE);
    EXPECT_EQ(act[1].Hwnd, t2);
    EXPECT_EQ(LOWORD(act[1].WParam), WA_ACTIVE);
}

TEST_F(MessageTest, DisabledWindowCannotTakeFocus)
{
    HWND top = TopLevel(0, 0, 100, 100);
    HWND a = Child(top, 0, 0, 50, 50);
    SetFocus(a);
    // The child itself stays enabled; only its parent is disabled, and that is enough to bar the
    // child from the focus.
    EnableWindow(top, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);  // disabling an ancestor removes the focus
    // Null would also be the answer for a successful call when nothing had the focus before, so
    // the GetFocus check below is what proves the refusal.
    EXPECT_EQ(SetFocus(a), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MessageTest, SendInsideSendNestsAndReturnsResult)
{
    HWND a = TopLevel(0, 0, 10, 10);
    HWND b = TopLevel(20, 0, 10, 10);
    On(a, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Sends to b from inside a's procedure and uses its answer: b returns 7 * 10 = 70, a adds
        // 1, and the outer SendMessageA yields 71.
        if (msg == WM_USER) return SendMessageA(b, WM_USER + 1, 7, 0) + 1;
        return std::nullopt;
    });
    On(b, [&](HWND, UINT msg, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER + 1) return static_cast<LRESULT>(w * 10);
        return std::nullopt;
    });
    ClearLog();
    TRecorder::Get().Depth = 0;
    EXPECT_EQ(SendMessageA(a, WM_USER, 0, 0), 71);
    const auto v = Only({WM_USER, WM_USER + 1});
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].Depth, 1);
    EXPECT_EQ(v[1].Hwnd, b);
    // The second message is logged while a's procedure is still running, so the counter has gone
    // from 1 to 2.
    EXPECT_EQ(v[1].Depth, 2);
}

TEST_F(MessageTest, PostedMessageIsHandledAfterTheCurrentOne)
{
    HWND a = TopLevel(0, 0, 10, 10);
    HWND b = TopLevel(20, 0, 10, 10);
    On(a, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER) {
            // Posted before the send below but handled after it: posting only queues, while
            // SendMessageA runs b's procedure before it returns. The expected order is therefore
            // WM_USER, WM_USER + 3, WM_USER + 2.
            PostMessageA(b, WM_USER + 2, 0, 0);
            SendMessageA(b, WM_USER + 3, 0, 0);
        }
        return std::nullopt;
    });
    Pump();
    ClearLog();
    PostMessageA(a, WM_USER, 0, 0);
    Pump();
    EXPECT_EQ(Kinds(Only({WM_USER, WM_USER + 2, WM_USER + 3})), (std::vector<UINT>{WM_USER, WM_USER + 3, WM_USER + 2}));
}

TEST_F(MessageTest, PostToDestroyedWindowFails)
{
    HWND a = TopLevel(0, 0, 10, 10);
    DestroyWindow(a);
    // The handle is dead as soon as DestroyWindow returns, so the post is refused instead of being
    // queued for nobody.
    EXPECT_FALSE(PostMessageA(a, WM_USER, 0, 0));
    EXPECT_FALSE(IsWindow(a));
}

TEST_F(MessageTest, QuitIsReturnedWhateverTheFilter)
{
    HWND a = TopLevel(0, 0, 10, 10);
    Pump();
    PostMessageA(a, WM_USER, 0, 0);
    PostQuitMessage(3);
    MSG msg;
    // The filter asks for key messages of one window, which matches nothing in the queue, yet the
    // quit is reported. PM_NOREMOVE leaves it pending for the calls below.
    ASSERT_TRUE(PeekMessageA(&msg, a, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    // The posted message still comes first for a filter that matches it.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    // GetMessageA returns 0 for WM_QUIT and consumes it, which is why the last peek finds nothing.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, GetMessageFailsWithoutInputAndUsesTheWaitHook)
{
    HWND a = TopLevel(0, 0, 10, 10);
    Pump();
    MSG msg;
    // With an empty queue and no wait hook, GetMessageA returns -1 instead of blocking.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), -1);
    int calls = 0;
    // The hook runs when GetMessageA finds nothing. True means look again, false means give up:
    // the first call posts a message and the wait succeeds, the second returns false and the wait
    // ends with -1, giving two calls in all.
    SetMessageWaitHook([&] {
        ++calls;
        if (calls > 1) return false;
        PostMessageA(a, WM_USER + 5, 0, 0);
        return true;
    });
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), -1);
    EXPECT_EQ(calls, 2);
}

TEST_F(MessageTest, MessageTimeIsTheClockWhenPosted)
{
    HWND a = TopLevel(0, 0, 10, 10);
    Pump();
    // The expected values put the clock at 1000 here. The post happens at 1250, and the further
    // 100 ms move GetTickCount to 1350 without changing the message's own time.
    AdvanceClock(250);
    PostMessageA(a, WM_USER, 0, 0);
    AdvanceClock(100);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(GetMessageTime(), 1250);
    EXPECT_EQ(GetTickCount(), 1350u);
}

TEST_F(MessageTest, PaintComesOnlyWhenQueueIsEmptyAndRepeatsUntilValidated)
{
    HWND a = TopLevel(0, 0, 50, 50);
    On(a, [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Returning 0 keeps DefWindowProcA from running, as its handling of WM_PAINT would
        // validate the window and stop the repetition.
        if (msg == WM_PAINT) return 0;  // paints nothing and validates nothing
        return std::nullopt;
    });
    // Invalidated before the post, yet WM_USER is retrieved first: a paint is produced only once
    // no posted message is left.
    InvalidateRect(a, nullptr, TRUE);
    PostMessageA(a, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
        EXPECT_EQ(msg.hwnd, a);
        DispatchMessageA(&msg);
    }
    ValidateRect(a, nullptr);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, ParentsPaintBeforeChildrenAndFrameBeforeClient)
{
    HWND top = TopLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_BORDER);
    HWND child = Child(top, 10, 10, 30, 30);
    Pump();
    ClearLog();
    // The child is invalidated first, and RDW_NOCHILDREN keeps the parent's redraw from touching
    // it. The parent-first order below thus comes from the window tree and not from the order of
    // the calls.
    InvalidateRect(child, nullptr, TRUE);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
    Pump();
    const auto v = Only({WM_NCPAINT, WM_PAINT});
    // Three messages, not four: only the parent had its frame invalidated, so the child gets no
    // WM_NCPAINT.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].Hwnd, top);
    EXPECT_EQ(v[0].Msg, static_cast<UINT>(WM_NCPAINT));
    EXPECT_EQ(v[0].WParam, 1u);  // the whole frame
    EXPECT_EQ(v[1].Hwnd, top);
    EXPECT_EQ(v[1].Msg, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(v[2].Hwnd, child);
    EXPECT_EQ(v[2].Msg, static_cast<UINT>(WM_PAINT));
}

TEST_F(MessageTest, InvalidatingAParentReachesChildrenUnlessClipChildren)
{
    HWND plain = TopLevel(0, 0, 100, 100);
    HWND c1 = Child(plain, 10, 10, 20, 20);
    HWND clip = TopLevel(200, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND c2 = Child(clip, 10, 10, 20, 20);
    // Painting validates what creation left invalid; otherwise the check that c2 has no update
    // region could fail on leftovers.
    Pump();
    TRectSet r;
    InvalidateRect(plain, nullptr, TRUE);
    InvalidateRect(clip, nullptr, TRUE);
    EXPECT_TRUE(GetUpdateRegion(c1, r));
    EXPECT_FALSE(GetUpdateRegion(c2, r));
    // RDW_ALLCHILDREN reaches the child in spite of the parent's WS_CLIPCHILDREN.
    RedrawWindow(clip, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    EXPECT_TRUE(GetUpdateRegion(c2, r));
}

TEST_F(MessageTest, TimerFiresWhenTheClockPasses)
{
    HWND a = TopLevel(0, 0, 10, 10);
    Pump();
    SetTimer(a, 5, 100, nullptr);
    ClearLog();
    AdvanceClock(50);
    Pump();
    EXPECT_TRUE(Only({WM_TIMER}).empty());
    // The timer's period is 100 ms. The clock stood at 50 after the first step, and 50 + 60 = 110
    // passes the period once.
    AdvanceClock(60);
    Pump();
    const auto t = Only({WM_TIMER});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].WParam, 5u);
    KillTimer(a, 5);
    AdvanceClock(500);
    Pump();
    // The log was not cleared after the first firing, so a count still at 1 means the killed timer
    // added nothing in 500 ms.
    EXPECT_EQ(Only({WM_TIMER}).size(), 1u);
}

TEST_F(MessageTest, TextGoesThroughTheMessages)
{
    HWND a = TopLevel(0, 0, 10, 10);
    ClearLog();
    SetWindowTextA(a, "hello");
    // The size passed includes the terminator, so four bytes hold "hel" and a zero. The length
    // asked for below is that of the whole text, 5.
    char buf[4];
    EXPECT_EQ(GetWindowTextA(a, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "hel");
    EXPECT_EQ(GetWindowTextLengthA(a), 5);
    EXPECT_EQ(Kinds(Only({WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH})),
              (std::vector<UINT>{WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH}));
}

}  // namespace
}  // namespace vantrel::win::test
