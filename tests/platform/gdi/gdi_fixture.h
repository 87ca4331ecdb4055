#pragma once
// Shared test scaffolding: a fixture that checks no drawing object leaks, and a memory canvas.

#include <gtest/gtest.h>

#include <string>

#include "support/resource_counters.h"
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/screen.h>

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
