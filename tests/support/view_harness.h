#pragma once
// The fixture of every test that needs a form holding a TVantrelView: a clean window manager,
// the form built and started as the scenario player starts it, and a check at the end that the
// test gave back its windows, device contexts and drawing objects.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/keyboard.h"
#include "support/resource_counters.h"
#include "tools/harness/view_form.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::testing {

class ViewHarness : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::ResetWindowManager();
        gdi::InitGraphics();
        Register();  // form files create views by class name
        harness::ParkPointer();
        Pump();
        FResources = TResourceSnapshot();
    }

    void TearDown() override
    {
        View = nullptr;
        Form.reset();
        vcl::Application()->OnException = nullptr;
        Pump();
        vcl::Application()->FreeDeviceContexts();
        FResources.ExpectUnchanged();
    }

    // A form at the screen's top-left whose client area is W x H, holding one view of that size
    // at (0, 0), shown and active; Prepare runs on the view before the form is shown. A form made
    // earlier in the test is freed first.
    template <typename TPrepare>
    TVantrelView& MakeView(int W, int H, TPrepare&& Prepare)
    {
        View = nullptr;
        Form.reset();
        harness::TViewForm made = harness::CreateViewForm(W, H);
        Form = std::move(made.Form);
        View = made.View;
        Prepare(*View);
        harness::StartForm(*Form);
        return *View;
    }

    TVantrelView& MakeView(int W = 300, int H = 200)
    {
        return MakeView(W, H, [](TVantrelView&) {});
    }

    static void Pump() { vcl::Application()->ProcessMessages(); }

    // Presses and releases Vk with the modifiers held around it (VK_MENU for Alt), then lets
    // the loop handle it.
    static void Key(win::WORD Vk, const std::vector<win::WORD>& Modifiers = {})
    {
        PressKey(Vk, Modifiers);
        Pump();
    }

    // The user types Text into whatever has the focus.
    static void Type(const std::string& Text)
    {
        win::TypeText(Text);
        Pump();
    }

    // The view's editor exists, is shown and holds the keyboard focus.
    bool Editing() const
    {
        TVantrelInplaceEdit* edit = View->InplaceEdit();
        return edit != nullptr && edit->HandleAllocated() && win::IsWindowVisible(edit->Handle()) != 0 &&
               win::GetFocus() == edit->Handle();
    }

    // Switches one of the view's TreeOptions on or off and lets the view react.
    void SetOption(TTreeOption Option, bool On)
    {
        TTreeOptions options = View->TreeOptions();
        if (On)
            options.Include(Option);
        else
            options.Exclude(Option);
        View->SetTreeOptions(options);
        Pump();
    }

    void Repaint()
    {
        View->Invalidate();
        Pump();
    }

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

    std::unique_ptr<vcl::TForm> Form;
    TVantrelView* View = nullptr;

private:
    TResourceSnapshot FResources;
};

}  // namespace vantrel::testing
