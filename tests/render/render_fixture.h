#pragma once
// The painting tests run on the shared harness (a shown, active form holding one TVantrelView,
// resources checked at the end), with helpers that read the painted result back from the
// headless screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "support/no_new_drawing_objects.h"
#include "support/view_harness.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/graphics/bitmap.h>
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::testing {

constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kGray = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;

// A colour of the component library as a screen pixel.
inline std::uint32_t Rgb(vcl::TColor Color) { return gdi::PixelFromColorRef(vcl::ColorToColorRef(Color)); }

class RenderTest : public ViewHarness {
protected:
    TTreeNode* Add(TTreeNode* Parent, const std::string& Text, int State = 0)
    {
        TTreeNode* node = View->Items()->AddChild(Parent, Text);
        node->SetStateIndex(State);
        return node;
    }

    int WindowWidth() const
    {
        win::TRect r;
        win::GetWindowRect(View->Handle(), &r);
        return r.Width();
    }

    int WindowHeight() const
    {
        win::TRect r;
        win::GetWindowRect(View->Handle(), &r);
        return r.Height();
    }

    // The client area's top-left in window coordinates.
    win::TPoint ClientOrigin() const
    {
        win::TRect r;
        win::GetWindowRect(View->Handle(), &r);
        const win::TPoint p = View->ClientToScreen(win::TPoint{0, 0});
        return win::TPoint{p.X - r.Left, p.Y - r.Top};
    }

    // The leftmost and rightmost columns in client rectangle [X0, X1) x [Y0, Y1) holding a pixel
    // other than Background (Inked false when there is none); Window reads window coordinates.
    struct TInk {
        bool Inked = false;
        int Left = 0;
        int Right = 0;
    };
    TInk InkColumns(int X0, int Y0, int X1, int Y1, std::uint32_t Background, bool Window = false) const
    {
        TInk ink;
        for (int x = X0; x < X1; ++x)
            for (int y = Y0; y < Y1; ++y) {
                const std::uint32_t p = Window ? WindowPixel(x, y) : Pixel(x, y);
                if (p == Background) continue;
                if (!ink.Inked) ink.Left = x;
                ink.Inked = true;
                ink.Right = x;
                break;
            }
        return ink;
    }

    // Pixels of the client rectangle [X0, X1) x [Y0, Y1) with exactly the colour Color.
    int CountColor(int X0, int Y0, int X1, int Y1, std::uint32_t Color) const
    {
        int n = 0;
        for (int y = Y0; y < Y1; ++y)
            for (int x = X0; x < X1; ++x)
                if (Pixel(x, y) == Color) ++n;
        return n;
    }

    // Paints a client rectangle of the view in Color straight through a DC of its own, as a
    // marker that painting steps either keep or cover.
    void FillClient(const win::TRect& Rect, std::uint32_t Color) const
    {
        gdi::TWindowDCGuard dc(View->Handle(), gdi::TWindowDCGuard::aClient);
        gdi::TGdiObjectGuard brush(gdi::CreateSolidBrush(gdi::ColorRefFromPixel(Color)));
        gdi::FillRect(dc.DC(), &Rect, static_cast<win::HBRUSH>(brush.Get()));
    }

    // Pixels of the glyph-sized block with its top-left at client (X, Y) that differ from the
    // glyph's own pixels.
    int GlyphMismatches(vcl::TBitmap* Glyph, int X, int Y) const
    {
        int n = 0;
        for (int gy = 0; gy < Glyph->Height(); ++gy)
            for (int gx = 0; gx < Glyph->Width(); ++gx)
                if (Pixel(X + gx, Y + gy) != Rgb(Glyph->Canvas()->Pixels(gx, gy))) ++n;
        Glyph->Canvas()->FreeHandle();
        return n;
    }
};

}  // namespace vantrel::testing
