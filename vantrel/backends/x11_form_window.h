#pragma once
// The X11 window as the desktop sees the application's form: the window is titled with the
// form's Caption, the form follows when the desktop resizes the window, the form's Constraints
// limit the window's size, and the close button asks the form to close.

#include <vantrel/backends/x11_backend.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/forms.h>

namespace vantrel::backends {

class TX11FormWindow {
public:
    // Takes the backend's close and resize requests for the time it lives.
    TX11FormWindow(vcl::TApplication& App, TX11Backend& Backend);
    ~TX11FormWindow();
    TX11FormWindow(const TX11FormWindow&) = delete;
    TX11FormWindow& operator=(const TX11FormWindow&) = delete;

    // Brings the window's title and size limits up to date with the form; run after every batch
    // of messages, as a program may change them at any time.
    void Follow();
    // The form the window stands for: the main form, else the active form, else the first;
    // nullptr while the application has none.
    static vcl::TCustomForm* WindowForm(vcl::TApplication& App);

private:
    void CloseRequested();
    void Resized(int width, int height);

    vcl::TApplication& FApp;
    TX11Backend& FBackend;
};

}  // namespace vantrel::backends
