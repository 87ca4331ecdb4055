#include <vantrel/backends/x11_form_window.h>

#include <vantrel/platform/vcl/controls/screen.h>
#include <vantrel/platform/vcl/controls/size_constraints.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::backends {

TX11FormWindow::TX11FormWindow(vcl::TApplication& App, TX11Backend& Backend) : FApp(App), FBackend(Backend)
{
    FBackend.OnCloseRequest = [this] { CloseRequested(); };
    FBackend.OnResize = [this](int width, int height) { Resized(width, height); };
}

TX11FormWindow::~TX11FormWindow()
{
    FBackend.OnCloseRequest = nullptr;
    FBackend.OnResize = nullptr;
}

vcl::TCustomForm* TX11FormWindow::WindowForm(vcl::TApplication& App)
{
    if (vcl::TCustomForm* main = App.MainForm()) return main;
    vcl::TScreen* screen = vcl::Screen();
    if (!screen) return nullptr;
    if (vcl::TCustomForm* active = screen->ActiveForm()) return active;
    return screen->FormCount() > 0 ? screen->Forms(0) : nullptr;
}

void TX11FormWindow::Follow()
{
    vcl::TCustomForm* form = WindowForm(FApp);
    if (!form) return;
    if (const std::string caption = form->Caption(); caption != FBackend.Title()) FBackend.SetTitle(caption);
    // The window shows the whole screen: the form's limits widen by the screen around the form.
    const win::TSize screen = win::ScreenSize();
    const int marginX = screen.cx - form->Width();
    const int marginY = screen.cy - form->Height();
    const vcl::TSizeConstraints& c = *form->Constraints();
    const auto widen = [](int limit, int margin) { return limit > 0 ? limit + margin : 0; };
    FBackend.SetSizeLimits({widen(c.MinWidth(), marginX), widen(c.MinHeight(), marginY), widen(c.MaxWidth(), marginX),
                            widen(c.MaxHeight(), marginY)});
}

void TX11FormWindow::CloseRequested()
{
    vcl::TCustomForm* form = WindowForm(FApp);
    if (!form) {
        win::PostQuitMessage(0);
        return;
    }
    // OnCloseQuery may refuse; closing the main form ends the application by itself, another
    // form that went away or hid ends the run here.
    form->Close();
    if (FApp.Terminated()) return;
    if (WindowForm(FApp) != form || !form->Visible()) win::PostQuitMessage(0);
}

void TX11FormWindow::Resized(int width, int height)
{
    const win::TSize screen = win::ScreenSize();
    win::SetScreenSize(width, height);
    vcl::TCustomForm* form = WindowForm(FApp);
    if (!form) return;
    // The form keeps its place and its margins to the window's edges; its anchored controls
    // follow it as they follow any resize.
    form->SetBounds(form->Left(), form->Top(), form->Width() + width - screen.cx, form->Height() + height - screen.cy);
}

}  // namespace vantrel::backends
