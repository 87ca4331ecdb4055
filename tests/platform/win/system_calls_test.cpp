// System metrics, the double-click time and rectangle, the pointer position, and the calls that
// are only recorded (keyboard layouts, the input method's composition window).

#include "win_fixture.h"

namespace vantrel::win::test {
namespace {

using SystemCallsTest = TWinTest;

// Two halves: the table pins the numbers, then a real window shows that its client area is
// computed from the same metrics.
TEST_F(SystemCallsTest, MetricsMatchWhatTheManagerDraws)
{
    SetScreenSize(800, 600);
    struct TCase {
        int Index;
        int Value;
    };
    const TCase cases[] = {{SM_CXSCREEN, 800}, {SM_CYSCREEN, 600}, {SM_CXVSCROLL, 16},  {SM_CYVSCROLL, 16},
                           {SM_CXBORDER, 1},   {SM_CYBORDER, 1},   {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},
                           {SM_CYHSCROLL, 16}, {SM_CXHSCROLL, 16}};
    for (const TCase& c : cases) EXPECT_EQ(GetSystemMetrics(c.Index), c.Value) << c.Index;

    // A vertical scroll bar and a border take exactly those widths.
    HWND h = TopLevel(10, 10, 100, 80, WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    // A page of 10 in a range ending at 99 leaves something to scroll. Win32 hides a bar whose
    // page covers its whole range, and the width check below needs the bar.
    info.nMax = 99;
    info.nPage = 10;
    SetScrollInfo(h, SB_VERT, &info, TRUE);
    RECT client;
    GetClientRect(h, &client);
    // Here 100 - 2 * 1 - 16 = 82. The height loses only its two borders, 80 - 2 = 78, as there is
    // no horizontal bar.
    EXPECT_EQ(client.Right, 100 - 2 * GetSystemMetrics(SM_CXBORDER) - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(client.Bottom, 80 - 2 * GetSystemMetrics(SM_CYBORDER));
}

TEST_F(SystemCallsTest, DoubleClicksNeedTheTimeAndTheRectangle)
{
    HWND h = TopLevel(0, 0, 200, 200, WS_POPUP | WS_VISIBLE, 0, "TestDbl");
    // The default has to be read before the next line replaces it.
    EXPECT_EQ(GetDoubleClickTime(), 500u);
    SetDoubleClickTime(300);
    EXPECT_EQ(GetDoubleClickTime(), 300u);
    struct TCase {
        const char* Name;
        int Dx, Dy;
        DWORD Wait;
        bool Double;
    };
    // The metric is the full width of a rectangle centred on the first click, so half of 4 reaches
    // 2 pixels each way: an offset of 2 still pairs, 3 does not.
    const int half = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    const TCase cases[] = {
        {"same place at once", 0, 0, 0, true},
        {"inside the rectangle", half, -half, 100, true},
        {"just outside it", half + 1, 0, 100, false},
        {"at the time", 0, 0, 300, true},
        {"too late", 0, 0, 301, false},
    };
    for (const TCase& c : cases) {
        MouseMoveTo(50, 50);
        MouseClick(mbLeft);
        Pump();
        AdvanceClock(c.Wait);
        MouseMoveTo(50 + c.Dx, 50 + c.Dy);
        // Drops the first click and the move, leaving only the second press to be judged.
        ClearLog();
        MouseClick(mbLeft);
        Pump();
        // The double-click message replaces the second button-down, so one entry is expected
        // either way.
        EXPECT_EQ(Kinds(Only({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}, h)),
                  (std::vector<UINT>{c.Double ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN}))
            << c.Name;
        // Longer than the 300 ms limit, so the next case's first click cannot pair with this
        // case's last.
        AdvanceClock(1000);
    }
}

TEST_F(SystemCallsTest, CursorPositionFollowsThePointerWithinTheScreen)
{
    POINT p;
    MouseMoveTo(123, 45);
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p, (POINT{123, 45}));
    SetCursorPos(5000, -7);
    GetCursorPos(&p);
    // Each coordinate is clamped by itself: 5000 to the last column of a 1024-wide screen, -7 to
    // row 0.
    EXPECT_EQ(p, (POINT{1023, 0}));
}

// A running window system always shows a cursor: the arrow before anyone sets one, and again
// after a reset, so the first SetCursor hands back the arrow rather than nothing.
TEST_F(SystemCallsTest, TheArrowIsUpFromTheStartAndAfterAReset)
{
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    const HCURSOR size = LoadCursorA(nullptr, IDC_SIZEWE);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as the fixture made it" : "after a reset");
        EXPECT_EQ(GetCursor(), arrow);
        EXPECT_EQ(SetCursor(size), arrow);
        EXPECT_EQ(SetCursor(arrow), size);
        // Leaves a cursor other than the arrow up, or the second round would pass even if the
        // reset did nothing.
        SetCursor(size);
        ResetWindowManager();
    }
}

TEST_F(SystemCallsTest, LayoutAndInputMethodCallsAreRecordedWithoutEffect)
{
    HWND h = TopLevel(0, 0, 50, 50);
    Pump();
    // Creating the window logs messages of its own; they must be gone for the empty log at the end
    // to speak for the calls below.
    ClearLog();
    const HKL layout = HandleFromValue<HKL>(0x04090409);
    const HKL before = GetKeyboardLayout(0);
    EXPECT_EQ(ActivateKeyboardLayout(layout, 0), before);
    EXPECT_EQ(GetKeyboardLayout(0), layout);
    EXPECT_EQ(KeyboardLayoutActivations(), 1);
    EXPECT_TRUE(SetImeCompositionWindow(h, {3, 4}));
    // A handle that names no window is refused and not counted, hence one recorded call after two
    // attempts.
    EXPECT_FALSE(SetImeCompositionWindow(HandleFromValue<HWND>(0x7777), {3, 4}));
    EXPECT_EQ(ImeCompositionWindowCalls(), 1);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(PendingMessageCount(), 0);
}

}  // namespace
}  // namespace vantrel::win::test
