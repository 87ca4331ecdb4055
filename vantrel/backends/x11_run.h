#pragma once
// The component library's message loop on a real X11 window.

#include <vantrel/backends/x11_backend.h>
#include <vantrel/platform/vcl/controls/application.h>

namespace vantrel::backends {

// Runs the application until it is terminated, WM_QUIT arrives or the display goes away,
// presenting the screen after every batch of processed messages. The window stands for the
// application's form (TX11FormWindow): its title, size and close button. Installs the backend for the
// time of the run and uninstalls it afterwards. A run that ended because the connection to the
// display was lost or the window was destroyed from outside raises EX11Error with that reason;
// one the application or the window's close request ended returns.
void RunInteractive(vcl::TApplication& App, TX11Backend& Backend);
// The same on a backend of its own, opened on $DISPLAY (raises EX11Error without one).
void RunInteractive(vcl::TApplication& App);

}  // namespace vantrel::backends
