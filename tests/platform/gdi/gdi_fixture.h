#pragma once
// Shared test scaffolding: a fixture that checks no drawing object leaks, and a memory canvas.

#include <gtest/gtest.h>

#include <string>

#include "support/resource_counters.h"
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::gdi::test {

class TGdiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGraphics();
        FStart = vantrel::testing::TDrawingObjectSnapshot();
    }
    void TearDown() override { FStart.ExpectUnchanged(); }

private:
    vantrel::testing::TDrawingObjectSnapshot FStart;
};

// Windows on the screen, from a fresh window manager: a class of the default procedure with the
// window colour as its background.
class TGdiWindowTest : public TGdiTest {
protected:
    static constexpr const char* WindowClass = "GdiTestWindow";

    void SetUp() override
    {
        win::ResetWindowManager();
        TGdiTest::SetUp();
        win::WNDCLASSA wc;
        wc.lpfnWndProc = win::DefWindowProcA;
        wc.hbrBackground = win::HandleFromValue<HBRUSH>(win::COLOR_WINDOW + 1);
        wc.lpszClassName = WindowClass;
        ASSERT_NE(win::RegisterClassA(&wc), 0);
    }
    void TearDown() override
    {
        win::ResetWindowManager();
        TGdiTest::TearDown();
    }

    // A shown top-level window of the class, with Style added to WS_POPUP.
    static HWND Create(int x, int y, int w, int h, DWORD style = 0, DWORD exStyle = 0)
    {
        return win::CreateWindowExA(exStyle, WindowClass, "", win::WS_POPUP | win::WS_VISIBLE | style, x, y, w, h,
                                    nullptr, nullptr, nullptr, nullptr);
    }

    static void Pump()
    {
        win::MSG msg;
        for (int guard = 0; guard < 1000 && win::PeekMessageA(&msg, nullptr, 0, 0, win::PM_REMOVE); ++guard)
            win::DispatchMessageA(&msg);
    }
};

// A memory DC drawing into a 32-bit bitmap filled with one colour.
class TCanvas {
public:
    TCanvas(int width, int height, COLORREF fill = 0xFFFFFF)
    {
        FDc = CreateCompatibleDC(nullptr);
        FBitmap = CreateBitmap(width, height, 1, 32, nullptr);
        FOld = SelectObject(FDc, FBitmap);
        HBRUSH b = CreateSolidBrush(fill);
        PatBltFill(width, height, b);
        DeleteObject(b);
    }
    ~TCanvas()
    {
        SelectObject(FDc, FOld);
        DeleteObject(FBitmap);
        DeleteDC(FDc);
    }
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    HDC Dc() const { return FDc; }
    HBITMAP Bitmap() const { return FBitmap; }
    COLORREF At(int x, int y) const { return GetPixelOf(x, y); }

private:
    void PatBltFill(int width, int height, HBRUSH brush);
    COLORREF GetPixelOf(int x, int y) const;

    HDC FDc = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
};

// One letter per pixel, rows separated by '|': W white, K black, G 808080, L C0C0C0, N 000080,
// R red, B blue, ? anything else.
std::string Picture(HDC dc, int left, int top, int right, int bottom);
char Letter(COLORREF c);

}  // namespace vantrel::gdi::test
