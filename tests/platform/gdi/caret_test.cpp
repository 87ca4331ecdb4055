// The caret on the screen: inverted where it stands, blinking on the layer's clock, shown at
// once after a move, counted hiding, kept intact across painting and forgotten with its window.

#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::gdi::test {
namespace {

class CaretTest : public TGdiWindowTest {
protected:
    void SetUp() override
    {
        TGdiWindowTest::SetUp();
        FWnd = Create(100, 50, 60, 40);
        ASSERT_NE(FWnd, nullptr);
        Pump();
    }
    // Whether the client pixel shows the caret (inverted window colour).
    bool Inverted(int x, int y) const
    {
        return GetScreenPixel(100 + x, 50 + y) == (~GetSysColor(win::COLOR_WINDOW) & 0xFFFFFF);
    }
    HWND FWnd = nullptr;
};

TEST_F(CaretTest, ShowsOnlyWhenShownAndBlinksOnTheClock)
{
    ASSERT_TRUE(win::CreateCaret(FWnd, nullptr, 2, 10));
    win::SetCaretPos(5, 6);
    Pump();
    EXPECT_FALSE(Inverted(5, 6)) << "a new caret is hidden";
    win::ShowCaret(FWnd);
    EXPECT_TRUE(Inverted(5, 6));
    EXPECT_TRUE(Inverted(6, 15));
    EXPECT_FALSE(Inverted(7, 6));
    EXPECT_FALSE(Inverted(5, 16));

    const UINT blink = win::GetCaretBlinkTime();
    win::AdvanceClock(blink - 1);
    Pump();
    EXPECT_TRUE(Inverted(5, 6));
    win::AdvanceClock(1);
    Pump();
    EXPECT_FALSE(Inverted(5, 6)) << "off for the second period";
    win::AdvanceClock(blink);
    Pump();
    EXPECT_TRUE(Inverted(5, 6));
    win::AdvanceClock(blink);
    Pump();
    ASSERT_FALSE(Inverted(5, 6));

    // A move shows it at once at the new place and restarts the blinking.
    win::SetCaretPos(20, 6);
    EXPECT_TRUE(Inverted(20, 6));
    EXPECT_FALSE(Inverted(5, 6));
    POINT at;
    ASSERT_TRUE(win::GetCaretPos(&at));
    EXPECT_EQ(at, (POINT{20, 6}));
    win::AdvanceClock(blink - 1);
    Pump();
    EXPECT_TRUE(Inverted(20, 6));

    EXPECT_TRUE(win::DestroyCaret());
    EXPECT_FALSE(Inverted(20, 6)) << "destroying restores the pixels";
    EXPECT_FALSE(win::GetCaretPos(&at));
}

TEST_F(CaretTest, HidingIsCountedAndPaintingKeepsTheCaret)
{
    win::CreateCaret(FWnd, nullptr, 0, 0);
    win::ShowCaret(FWnd);
    EXPECT_TRUE(Inverted(0, 0));
    EXPECT_FALSE(Inverted(1, 0)) << "width 0 is the border width";
    win::DestroyCaret();

    win::CreateCaret(FWnd, nullptr, 3, 8);
    win::SetCaretPos(10, 10);
    win::ShowCaret(nullptr);  // the owner
    win::HideCaret(FWnd);
    win::HideCaret(FWnd);
    EXPECT_FALSE(Inverted(10, 10));
    win::ShowCaret(FWnd);
    EXPECT_FALSE(Inverted(10, 10));
    win::ShowCaret(FWnd);
    EXPECT_TRUE(Inverted(10, 10));

    // Painting the window takes the caret off and puts it back on the fresh pixels.
    win::InvalidateRect(FWnd, nullptr, TRUE);
    win::UpdateWindow(FWnd);
    EXPECT_TRUE(Inverted(10, 10));
    EXPECT_FALSE(Inverted(20, 10));

    // Only the owner (or nullptr) may show or hide it.
    HWND other =
        win::CreateWindowExA(0, WindowClass, "", win::WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(win::HideCaret(other));
    EXPECT_TRUE(Inverted(10, 10));

    // The caret goes with its window.
    win::DestroyWindow(FWnd);
    POINT at;
    EXPECT_FALSE(win::GetCaretPos(&at));
    EXPECT_FALSE(win::ShowCaret(nullptr));
    win::DestroyWindow(other);
}

}  // namespace
}  // namespace vantrel::gdi::test
