// Shows the screen in an X11 window: a captioned window that marks mouse clicks, scrolls a bar
// with the wheel and names the last key. Esc or closing the X window ends it.

#include <cstdio>
#include <string>
#include <vector>

#include <vantrel/backends/x11_backend.h>
#include <vantrel/platform/gdi/gdi.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/win/window_manager.h>

namespace {

using namespace vantrel;
using namespace vantrel::win;

// What the input has done so far: DemoProc writes it and Paint draws from it, so each change is
// followed by InvalidateRect to get it on the screen.
struct TDemoState {
    // In client coordinates, oldest first; entries are added and not removed, and each paint draws
    // them all again.
    std::vector<POINT> Clicks;
    // The sum of the wheel deltas with the sign turned round, so turning towards the user makes it
    // grow.
    int Wheel = 0;
    WORD LastKey = 0;
    bool KeyDown = false;
};

// One state for the whole program, built on the first call; the window procedure gets no pointer
// to it through its arguments.
TDemoState& State()
{
    static TDemoState state;
    return state;
}

void Paint(HWND hwnd)
{
    gdi::PAINTSTRUCT ps;
    // BeginPaint also marks the window as painted; without it and its EndPaint, WM_PAINT would
    // keep coming.
    HDC dc = gdi::BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    // A system colour index plus one, cast to a brush handle, stands for that colour's brush; it
    // is not created here and needs no DeleteObject.
    gdi::FillRect(dc, &client, reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1)));

    const TDemoState& s = State();
    char line[96];
    std::snprintf(line, sizeof line, "Last key: 0x%02X (%s)   wheel: %d   clicks: %zu", s.LastKey,
                  s.KeyDown ? "down" : "up", s.Wheel, s.Clicks.size());
    gdi::TextOutA(dc, 10, 10, line, static_cast<int>(std::string(line).size()));
    const char* help = "Click anywhere, turn the wheel, press keys; Esc quits.";
    gdi::TextOutA(dc, 10, 30, help, static_cast<int>(std::string(help).size()));

    HBRUSH mark = gdi::CreateSolidBrush(RGB(200, 40, 40));
    for (const POINT& p : s.Clicks) {
        // FillRect leaves out the right and bottom edges, so -3 and +4 give a 7 by 7 square
        // centred on the click.
        const RECT r{p.X - 3, p.Y - 3, p.X + 4, p.Y + 4};
        gdi::FillRect(dc, &r, mark);
    }
    const int barX = client.Right - 20;
    // A wheel notch is 120, which moves the bar 10 pixels: one notch towards the user takes it
    // from 60..100 to 70..110.
    const RECT bar{barX, 60 + s.Wheel / 12, barX + 10, 100 + s.Wheel / 12};
    HBRUSH barBrush = gdi::CreateSolidBrush(RGB(40, 90, 200));
    gdi::FillRect(dc, &bar, barBrush);
    // Both brushes are made anew in each paint, so they have to be deleted here or every repaint
    // would leak two.
    gdi::DeleteObject(barBrush);
    gdi::DeleteObject(mark);
    gdi::EndPaint(hwnd, &ps);
}

LRESULT DemoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TDemoState& s = State();
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        s.Clicks.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_MOUSEWHEEL:
        // The high word is a signed delta; without the cast to short, -120 would be read as 65416.
        s.Wheel -= static_cast<short>(HIWORD(wParam));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        s.LastKey = static_cast<WORD>(wParam);
        s.KeyDown = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
        InvalidateRect(hwnd, nullptr, TRUE);
        // Esc with Alt held arrives as WM_SYSKEYDOWN and does not close the window. DestroyWindow
        // leads to WM_DESTROY, whose PostQuitMessage ends the loop in main.
        if (msg == WM_KEYDOWN && wParam == VK_ESCAPE) DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

int main()
{
    try {
        backends::TX11Backend backend({}, "Vantrel X11 demo");
        backend.Install();

        WNDCLASSA wc;
        wc.lpfnWndProc = DemoProc;
        wc.lpszClassName = "VantrelDemo";
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        RegisterClassA(&wc);
        HWND main = CreateWindowExA(0, "VantrelDemo", "Demo", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE, 80,
                                    60, 640, 420, nullptr, nullptr, nullptr, nullptr);
        SetActiveWindow(main);
        SetFocus(main);

        MSG msg;
        BOOL got = 0;
        // GetMessageA gives 0 for WM_QUIT and -1 for an error, so the test is > 0; a plain truth
        // test would go on looping after an error.
        while ((got = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        backend.Present();
        // After WM_QUIT, wParam holds the code given to PostQuitMessage, here 0. A failed
        // GetMessageA exits with 1, and an X11 error with 2.
        return got == 0 ? static_cast<int>(msg.wParam) : 1;
    } catch (const backends::EX11Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
