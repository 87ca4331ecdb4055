// Both system classes keep one object per window from WM_NCCREATE to WM_NCDESTROY: a creation
// message that reaches a live window again, with or without creation data, leaves the window's
// object and what it holds alone.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "support/resource_counters.h"
#include <vantrel/platform/ctl/system_classes.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::ctl::test {
namespace {

using namespace win;

class WindowObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetWindowManager();
        gdi::ResetGraphics();
        RegisterSystemClasses();
        WNDCLASSA wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "WindowObjectTestParent";
        ASSERT_NE(RegisterClassA(&wc), 0);
        FResources.emplace();
        FParent = CreateWindowExA(0, "WindowObjectTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(FParent, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(FParent);
        FResources->ExpectUnchanged();
        ResetWindowManager();
    }

    HWND FParent = nullptr;
    std::optional<vantrel::testing::TResourceSnapshot> FResources;
};

// What a window of the class holds, put there by messages and read back by messages.
struct TClassCase {
    const char* ClassName;
    std::function<void(HWND)> Fill;
    std::function<std::string(HWND)> Held;
};

std::string EditText(HWND hwnd)
{
    char buffer[64] = {};
    SendMessageA(hwnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::string ListItems(HWND hwnd)
{
    std::string items;
    const auto count = SendMessageA(hwnd, LB_GETCOUNT, 0, 0);
    for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i) {
        char buffer[64] = {};
        SendMessageA(hwnd, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer));
        items += std::string(buffer) + ";";
    }
    return items + "sel " + std::to_string(SendMessageA(hwnd, LB_GETCURSEL, 0, 0));
}

const TClassCase kClasses[] = {
    {kEditClass,
     [](HWND hwnd) {
         SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("kept text"));
         SendMessageA(hwnd, EM_SETSEL, 2, 6);
     },
     [](HWND hwnd) {
         DWORD start = 0, end = 0;
         SendMessageA(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
         return EditText(hwnd) + " sel " + std::to_string(start) + "-" + std::to_string(end);
     }},
    {kListBoxClass,
     [](HWND hwnd) {
         for (const char* item : {"one", "two", "three"})
             SendMessageA(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
         SendMessageA(hwnd, LB_SETCURSEL, 1, 0);
     },
     ListItems},
};

TEST_F(WindowObjectTest, ACreationMessageToALiveWindowKeepsItsObject)
{
    for (const TClassCase& c : kClasses) {
        SCOPED_TRACE(c.ClassName);
        const HWND hwnd = CreateWindowExA(0, c.ClassName, "", WS_CHILD | WS_VISIBLE, 10, 10, 150, 80, FParent, nullptr,
                                          nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        c.Fill(hwnd);
        const std::string before = c.Held(hwnd);

        // Sent again with creation data, as the window manager sends it: answered, nothing made.
        CREATESTRUCTA cs{};
        cs.hwndParent = FParent;
        cs.style = static_cast<LONG>(WS_CHILD | WS_VISIBLE);
        cs.cx = 150;
        cs.cy = 80;
        cs.lpszClass = c.ClassName;
        EXPECT_EQ(SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)), TRUE);
        EXPECT_EQ(c.Held(hwnd), before);

        // Without creation data, as only a direct call could send it: refused.
        WNDCLASSA info;
        ASSERT_TRUE(GetClassInfoA(nullptr, c.ClassName, &info));
        EXPECT_EQ(info.lpfnWndProc(hwnd, WM_NCCREATE, 0, 0), FALSE);
        EXPECT_EQ(c.Held(hwnd), before);

        DestroyWindow(hwnd);
    }
}

}  // namespace
}  // namespace vantrel::ctl::test
