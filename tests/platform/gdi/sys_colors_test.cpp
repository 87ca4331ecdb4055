// Changing the system colours: GetSysColor and the shared system colour brushes answer the new
// values, a call with an unknown index changes nothing, every window hears of a change once, and
// a reset of the drawing layer brings the classic scheme back.

#include <gtest/gtest.h>

#include <map>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel::gdi::test {
namespace {

using SysColorsTest = TGdiWindowTest;

COLORREF BrushColor(HBRUSH Brush)
{
    LOGBRUSH lb;
    EXPECT_EQ(GetObjectA(Brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
    return lb.lbColor;
}

// What a fill with the brush leaves on a memory DC, so the drawing path sees the change too.
COLORREF FilledWith(HBRUSH Brush)
{
    TCanvas canvas(4, 4, 0x123456);
    RECT r{0, 0, 4, 4};
    FillRect(canvas.Dc(), &r, Brush);
    return canvas.At(1, 1);
}

TEST_F(SysColorsTest, ColoursAndTheirBrushesTakeTheNewValues)
{
    const int indexes[] = {win::COLOR_WINDOW, win::COLOR_WINDOWTEXT, win::COLOR_HIGHLIGHT, win::COLOR_BTNFACE,
                           COLOR_MENUBAR};
    const COLORREF values[] = {win::RGB(0x20, 0x20, 0x20), win::RGB(0xE0, 0xE0, 0xE0), win::RGB(1, 2, 3),
                               win::RGB(0x38, 0x38, 0x38), win::RGB(9, 8, 7)};
    const HBRUSH windowBrush = GetSysColorBrush(win::COLOR_WINDOW);
    const unsigned versionBefore = SysColorsVersion();
    ASSERT_TRUE(SetSysColors(5, indexes, values));
    EXPECT_NE(SysColorsVersion(), versionBefore);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(indexes[i]);
        EXPECT_EQ(GetSysColor(indexes[i]), values[i]);
        EXPECT_EQ(BrushColor(GetSysColorBrush(indexes[i])), values[i]);
        EXPECT_EQ(FilledWith(GetSysColorBrush(indexes[i])), values[i]);
    }
    EXPECT_EQ(GetSysColorBrush(win::COLOR_WINDOW), windowBrush) << "the same shared brush, recoloured";
    EXPECT_EQ(GetSysColor(win::COLOR_GRAYTEXT), 0x808080u) << "a colour not named is left alone";

    ResetGraphics();
    EXPECT_EQ(GetSysColor(win::COLOR_WINDOW), 0xFFFFFFu);
    EXPECT_EQ(FilledWith(GetSysColorBrush(win::COLOR_WINDOW)), 0xFFFFFFu);
    EXPECT_EQ(GetSysColor(win::COLOR_HIGHLIGHT), win::RGB(0, 0, 0x80));
}

TEST_F(SysColorsTest, AnUnknownIndexOrNoColoursChangeNothing)
{
    struct TCase {
        const char* Name;
        int Count;
        int Indexes[2];
    };
    const TCase cases[] = {
        {"unknown second index", 2, {win::COLOR_WINDOW, SYS_COLOR_COUNT}},
        {"negative index", 2, {win::COLOR_WINDOW, -1}},
        {"no colours", 0, {win::COLOR_WINDOW, win::COLOR_WINDOW}},
    };
    const COLORREF values[] = {win::RGB(1, 1, 1), win::RGB(2, 2, 2)};
    for (const TCase& c : cases) {
        EXPECT_FALSE(SetSysColors(c.Count, c.Indexes, values)) << c.Name;
        EXPECT_EQ(GetSysColor(win::COLOR_WINDOW), 0xFFFFFFu) << c.Name;
        EXPECT_EQ(BrushColor(GetSysColorBrush(win::COLOR_WINDOW)), 0xFFFFFFu) << c.Name;
    }
    EXPECT_FALSE(SetSysColors(1, nullptr, values));
}

// The window of the test class repaints in the new window colour; each window, child and
// top-level alike, hears WM_SYSCOLORCHANGE once.
TEST_F(SysColorsTest, EveryWindowIsToldOnceAndRepaints)
{
    static std::map<HWND, int> told;
    told.clear();
    win::WNDCLASSA wc;
    wc.lpfnWndProc = [](HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) -> win::LRESULT {
        if (msg == win::WM_SYSCOLORCHANGE) ++told[hwnd];
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    };
    wc.hbrBackground = win::HandleFromValue<HBRUSH>(win::COLOR_WINDOW + 1);
    wc.lpszClassName = "SysColorListener";
    ASSERT_NE(win::RegisterClassA(&wc), 0);
    const auto make = [](HWND parent, int x, int y, int w, int h) {
        const win::DWORD style = (parent ? win::WS_CHILD : win::WS_POPUP) | win::WS_VISIBLE;
        return win::CreateWindowExA(0, "SysColorListener", "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    };
    const HWND top = make(nullptr, 10, 10, 100, 80);
    const HWND child = make(top, 5, 5, 50, 40);
    const HWND grandchild = make(child, 5, 5, 20, 20);
    const HWND other = make(nullptr, 200, 10, 60, 60);
    Pump();
    ASSERT_EQ(GetScreenPixel(95, 70), 0xFFFFFFu);

    const int index = win::COLOR_WINDOW;
    const COLORREF dark = win::RGB(0x20, 0x20, 0x20);
    ASSERT_TRUE(SetSysColors(1, &index, &dark));
    for (HWND hwnd : {top, child, grandchild, other}) EXPECT_EQ(told[hwnd], 1);
    EXPECT_EQ(told.size(), 4u) << "no other window";
    Pump();
    for (auto [x, y] : {std::pair{95, 70}, std::pair{17, 17}, std::pair{22, 22}, std::pair{250, 50}})
        EXPECT_EQ(GetScreenPixel(x, y), dark) << x << "," << y;
}

}  // namespace
}  // namespace vantrel::gdi::test
