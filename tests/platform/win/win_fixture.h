/*
 * Gives tests a clean window manager and windows whose messages can be inspected and answered.
 * RecordingProc serves every class registered through Register: it logs the message, asks the
 * window's handler if there is one, and falls back to DefWindowProcA. Log, handlers and nesting
 * depth live in a single shared TRecorder, so tests must not run in parallel within a process.
 * SetUp must run before windows are created, as it resets the manager and registers the two
 * classes.
 */
#pragma once
// A fixture for the window manager's tests: windows whose procedure records every message and
// may be given a handler per window.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <vantrel/platform/win/window_manager.h>

namespace vantrel::win::test {

struct TLogEntry {
    HWND Hwnd;
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    // Number of RecordingProc calls on the stack, this one included: 1 for an outermost message, 2
    // for one sent while handling it.
    int Depth;
};

using THandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

struct TRecorder {
    std::vector<TLogEntry> Log;
    // Keyed by handle and not tidied when a window is destroyed; SetUp and TearDown empty it.
    std::map<HWND, THandler> Handlers;
    int Depth = 0;
    // A window procedure is a plain function with no room for a test object, so it reaches its
    // state through this one instance.
    static TRecorder& Get()
    {
        static TRecorder r;
        return r;
    }
};

inline LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto& r = TRecorder::Get();
    ++r.Depth;
    // Logged before anything handles it, so an outer message precedes those sent from within it.
    r.Log.push_back({hwnd, msg, wParam, lParam, r.Depth});
    std::optional<LRESULT> result;
    auto it = r.Handlers.find(hwnd);
    if (it != r.Handlers.end()) {
        // Works on a copy, because the handler may call On for its own window and so replace the
        // stored function while it is running.
        THandler h = it->second;
        result = h(hwnd, msg, wParam, lParam);
    }
    // An empty result means "not handled". A handler that returns 0 has answered, and the default
    // processing is skipped.
    const LRESULT res = result ? *result : DefWindowProcA(hwnd, msg, wParam, lParam);
    --r.Depth;
    return res;
}

class TWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before clearing the log, so messages caused by leftover windows do not
        // end up in the new test's log.
        ResetWindowManager();
        TRecorder::Get().Log.clear();
        TRecorder::Get().Handlers.clear();
        Register("TestWnd", 0);
        Register("TestDbl", CS_DBLCLKS);
    }
    void TearDown() override
    {
        // Handlers go first: they often capture locals of the test body, which no longer exist
        // here, and the reset below may still send messages to windows.
        TRecorder::Get().Handlers.clear();
        ResetWindowManager();
        TRecorder::Get().Log.clear();
    }

    static void Register(const char* name, UINT style)
    {
        WNDCLASSA wc;
        wc.style = style;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = name;
        wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
        // A failed ASSERT returns from this helper only; the calling test goes on, with the
        // failure recorded.
        ASSERT_NE(RegisterClassA(&wc), 0);
    }

    static HWND TopLevel(int x, int y, int w, int h, DWORD style = WS_POPUP | WS_VISIBLE, DWORD ex = 0,
                         const char* cls = "TestWnd")
    {
        return CreateWindowExA(ex, cls, "", style, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    }
    static HWND Child(HWND parent, int x, int y, int w, int h, DWORD style = WS_CHILD | WS_VISIBLE, DWORD ex = 0,
                      const char* cls = "TestWnd")
    {
        return CreateWindowExA(ex, cls, "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    }
    static void On(HWND hwnd, THandler h) { TRecorder::Get().Handlers[hwnd] = std::move(h); }
    static std::vector<TLogEntry>& Log() { return TRecorder::Get().Log; }
    static void ClearLog() { Log().clear(); }

    // Retrieves and dispatches until nothing is left (bounded, so a paint loop shows as a failure).
    static int Pump(int limit = 1000)
    {
        MSG msg;
        int n = 0;
        // Stops at the limit even if messages remain, in which case the return value equals the
        // limit.
        while (n < limit && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            ++n;
        }
        return n;
    }
    // Messages of the given kinds in the log, in order.
    static std::vector<TLogEntry> Only(std::initializer_list<UINT> kinds, HWND hwnd = nullptr)
    {
        std::vector<TLogEntry> out;
        for (const TLogEntry& e : Log())
            for (UINT k : kinds)
                if (e.Msg == k && (!hwnd || e.Hwnd == hwnd)) out.push_back(e);
        return out;
    }
    static std::vector<UINT> Kinds(const std::vector<TLogEntry>& v)
    {
        std::vector<UINT> out;
        for (const TLogEntry& e : v) out.push_back(e.Msg);
        return out;
    }
};

}  // namespace vantrel::win::test
