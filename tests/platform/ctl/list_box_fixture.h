/*
 * Each test begins with a reset window manager and a new owner form, then drives a list box by
 * direct messages or by simulated mouse input followed by draining the message queue. What the
 * list box sends back reaches the form's window procedure, which writes it into one process-wide
 * log and takes its answers from the same log. Tests set those answers before the list box asks,
 * and read the records afterwards. Teardown destroys the form, compares resources with a snapshot
 * taken before the form existed, and clears the log for the next test.
 */
#pragma once
// A form on the headless screen that owns list boxes: it records the notifications and
// owner-draw requests they send, answers WM_MEASUREITEM with a height the test chooses and may
// draw owner-drawn items itself.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/resource_counters.h"
#include <vantrel/platform/ctl/list_box_class.h>
#include <vantrel/platform/ctl/system_classes.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/win/owner_draw.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::ctl::test {

struct TNotification {
    win::UINT Code;
    int Id;
};

// Holds both the records and the owner's configured answers, so assigning {} clears the one and
// restores the defaults of the other. It is reached through a static because a window procedure is
// a plain function with no link to the running test.
struct TOwnerLog {
    std::vector<TNotification> Commands;
    std::vector<win::MEASUREITEMSTRUCT> Measures;
    std::vector<win::DRAWITEMSTRUCT> Draws;
    win::UINT MeasureAnswer = 0;       // 0 leaves the offered height
    win::HBRUSH ColorBrush = nullptr;  // the WM_CTLCOLORLISTBOX answer
    std::function<void(const win::DRAWITEMSTRUCT&)> Draw;
    static TOwnerLog& Get()
    {
        static TOwnerLog log;
        return log;
    }
};

inline win::LRESULT OwnerProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam)
{
    auto& log = TOwnerLog::Get();
    switch (msg) {
    case win::WM_COMMAND:
        // The high word of wParam is the notification code and the low word the control's id:
        // 0x00010007 is code 1 from control 7.
        log.Commands.push_back(
            {win::HIWORD(static_cast<win::DWORD>(wParam)), win::LOWORD(static_cast<win::DWORD>(wParam))});
        return 0;
    case win::WM_CTLCOLORLISTBOX:
        if (log.ColorBrush) return reinterpret_cast<win::LRESULT>(log.ColorBrush);
        return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    case win::WM_MEASUREITEM: {
        auto* m = reinterpret_cast<win::MEASUREITEMSTRUCT*>(lParam);
        // Copied before the height is overwritten, so the log shows what the list box offered, not
        // what the owner answered.
        log.Measures.push_back(*m);
        if (log.MeasureAnswer) m->itemHeight = log.MeasureAnswer;
        return win::TRUE;
    }
    case win::WM_DRAWITEM: {
        const auto* d = reinterpret_cast<const win::DRAWITEMSTRUCT*>(lParam);
        // The log keeps a copy because the structure is the sender's; painting belongs in Draw,
        // which runs while the request is still being handled.
        log.Draws.push_back(*d);
        if (log.Draw) log.Draw(*d);
        return win::TRUE;
    }
    default: return win::DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// The screen pixel at a client position of a window.
inline win::COLORREF ClientPixel(win::HWND hwnd, int x, int y)
{
    win::POINT p{x, y};
    win::ClientToScreen(hwnd, &p);
    return gdi::GetScreenPixel(p.X, p.Y);
}

// Whether any pixel of a client rectangle has the colour.
inline bool AnyPixel(win::HWND hwnd, const win::RECT& r, win::COLORREF color)
{
    // Right and Bottom are exclusive, so an empty rectangle has no pixels and gives false.
    for (win::LONG y = r.Top; y < r.Bottom; ++y)
        for (win::LONG x = r.Left; x < r.Right; ++x)
            if (ClientPixel(hwnd, x, y) == color) return true;
    return false;
}

class TListBoxTest : public ::testing::Test {
protected:
    static constexpr int kFormX = 40, kFormY = 30;
    static constexpr int kListId = 7;

    void SetUp() override
    {
        win::ResetWindowManager();
        gdi::ResetGraphics();
        TOwnerLog::Get() = {};
        RegisterListBoxClass();
        win::WNDCLASSA wc;
        wc.lpfnWndProc = OwnerProc;
        // A class brush may be a system colour index plus one, which keeps index 0 distinct from a
        // null brush.
        wc.hbrBackground = win::HandleFromValue<win::HBRUSH>(win::COLOR_BTNFACE + 1);
        wc.lpszClassName = "ListBoxTestOwner";
        ASSERT_NE(win::RegisterClassA(&wc), 0);
        // Taken after the class registrations and before the form, so the form and whatever the
        // test creates must be gone again by teardown.
        FResources.emplace();
        FForm = win::CreateWindowExA(0, "ListBoxTestOwner", "", win::WS_POPUP | win::WS_VISIBLE, kFormX, kFormY, 400,
                                     300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(FForm, nullptr);
        Pump();
    }
    void TearDown() override
    {
        // Destroying the form also destroys its child list boxes, which has to happen before the
        // resources are compared.
        win::DestroyWindow(FForm);
        Pump();
        FResources->ExpectUnchanged();
        TOwnerLog::Get() = {};
        win::ResetWindowManager();
    }

    // A list box child of the form at (10, 10) in its client area, filled with the given items.
    win::HWND MakeList(win::DWORD style, int width, int height, const std::vector<std::string>& items = {})
    {
        // For a child window the menu argument carries the control id. Lists made here share one
        // id, so the log cannot tell two of them apart.
        win::HWND lb =
            win::CreateWindowExA(0, kListBoxClass, "", win::WS_CHILD | win::WS_VISIBLE | style, 10, 10, width, height,
                                 FForm, win::HandleFromValue<win::HMENU>(kListId), nullptr, nullptr);
        EXPECT_NE(lb, nullptr);
        for (const std::string& s : items) Send(lb, win::LB_ADDSTRING, 0, s.c_str());
        Pump();
        return lb;
    }
    static std::vector<std::string> Numbered(int count)
    {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back("Item " + std::to_string(i));
        return out;
    }

    static win::LRESULT Send(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, const char* text)
    {
        return win::SendMessageA(hwnd, msg, wParam, reinterpret_cast<win::LPARAM>(text));
    }
    static win::LRESULT Send(win::HWND hwnd, win::UINT msg, win::WPARAM wParam = 0, win::LPARAM lParam = 0)
    {
        return win::SendMessageA(hwnd, msg, wParam, lParam);
    }
    static std::string Text(win::HWND lb, int index)
    {
        // One byte more than the text for the terminating zero, dropped again below: "fig" needs
        // four. The index must name an existing item, since LB_GETTEXTLEN answers LB_ERR for
        // others.
        std::string s(static_cast<std::size_t>(Send(lb, win::LB_GETTEXTLEN, index)) + 1, '\0');
        Send(lb, win::LB_GETTEXT, index, reinterpret_cast<win::LPARAM>(s.data()));
        s.pop_back();
        return s;
    }
    // Screen point of a spot inside item `index` of the list box as it is scrolled now.
    static win::POINT ItemPoint(win::HWND lb, int index, int dx = 5)
    {
        win::RECT r;
        Send(lb, win::LB_GETITEMRECT, index, reinterpret_cast<win::LPARAM>(&r));
        // Halfway down the row. The point goes stale once the list scrolls, so ask again after
        // that.
        win::POINT p{r.Left + dx, r.Top + r.Height() / 2};
        win::ClientToScreen(lb, &p);
        return p;
    }
    static void Pump()
    {
        win::MSG msg;
        // The bound ends the loop even if handling messages keeps posting new ones.
        for (int guard = 0; guard < 2000 && win::PeekMessageA(&msg, nullptr, 0, 0, win::PM_REMOVE); ++guard) {
            win::TranslateMessage(&msg);
            win::DispatchMessageA(&msg);
        }
    }
    static void MoveTo(win::POINT p)
    {
        win::MouseMoveTo(p.X, p.Y);
        Pump();
    }
    static void Press(win::POINT p)
    {
        // The button goes down wherever the pointer is, so the pointer has to arrive first.
        MoveTo(p);
        win::MouseButtonDown(win::mbLeft);
        Pump();
    }
    static void Release()
    {
        win::MouseButtonUp(win::mbLeft);
        Pump();
    }
    static void Click(win::POINT p)
    {
        Press(p);
        Release();
    }
    static std::vector<win::UINT> Codes()
    {
        std::vector<win::UINT> out;
        for (const TNotification& n : TOwnerLog::Get().Commands) out.push_back(n.Code);
        return out;
    }
    // Notifications other than the focus ones.
    static std::vector<win::UINT> SelectionCodes()
    {
        std::vector<win::UINT> out;
        for (win::UINT c : Codes())
            if (c != win::LBN_SETFOCUS && c != win::LBN_KILLFOCUS) out.push_back(c);
        return out;
    }

    win::HWND FForm = nullptr;
    // Optional because the snapshot must be taken partway through SetUp, not when the fixture is
    // constructed.
    std::optional<testing::TResourceSnapshot> FResources;
};

}  // namespace vantrel::ctl::test
