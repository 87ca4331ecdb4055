#pragma once
// A form holding one TVantrelView, created by code as an application would, on a clean window
// manager; every test ends with its windows, device contexts and drawing objects given back.

#include <gtest/gtest.h>

#include <memory>

#include "support/resource_counters.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::testing {

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::ResetWindowManager();
        gdi::InitGraphics();
        Register();  // form files create views by class name
        // Off the form, so that the pointer is not inside the view when it appears.
        const win::SIZE screen = win::ScreenSize();
        win::MouseMoveTo(screen.cx - 1, screen.cy - 1);
        FResources = TResourceSnapshot();
    }

    void TearDown() override
    {
        Form.reset();
        vcl::Application()->OnException = nullptr;
        vcl::Application()->ProcessMessages();
        vcl::Application()->FreeDeviceContexts();
        FResources.ExpectUnchanged();
    }

    // A shown form at the screen's top-left with a view of W x H at (0, 0).
    TVantrelView& MakeView(int W = 300, int H = 200)
    {
        Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetBounds(0, 0, W, H);
        View = new TVantrelView(Form.get());
        View->SetParent(Form.get());
        View->SetBounds(0, 0, W, H);
        Form->Show();
        Pump();
        return *View;
    }

    static void Pump() { vcl::Application()->ProcessMessages(); }

    // The screen pixel at a client position of the view, as 0x00RRGGBB.
    std::uint32_t Pixel(int X, int Y) const
    {
        const win::TPoint p = View->ClientToScreen(win::TPoint{X, Y});
        return gdi::PixelFromColorRef(gdi::GetScreenPixel(p.X, p.Y));
    }

    // The screen pixel at a position in the view's window (frame and header included).
    std::uint32_t WindowPixel(int X, int Y) const
    {
        win::TRect r;
        win::GetWindowRect(View->Handle(), &r);
        return gdi::PixelFromColorRef(gdi::GetScreenPixel(r.Left + X, r.Top + Y));
    }

    void Repaint()
    {
        View->Invalidate();
        Pump();
    }

    std::unique_ptr<vcl::TForm> Form;
    TVantrelView* View = nullptr;

private:
    TResourceSnapshot FResources;
};

constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kGray = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

}  // namespace vantrel::testing
