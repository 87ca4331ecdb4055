#include <vantrel/backends/x11_run.h>

namespace vantrel::backends {

void RunInteractive(vcl::TApplication& App, TX11Backend& Backend)
{
    const bool wasInstalled = Backend.Installed();
    Backend.Install();
    while (!App.Terminated() && Backend.Connected()) {
        App.ProcessMessages();
        Backend.Present();
        if (App.Terminated()) break;
        // Wake up now and then even without X events, so that timers come due on the real clock.
        if (!Backend.WaitForEvents(Backend.WaitTimeout())) break;
        if (!Backend.PumpEvents(false)) break;
    }
    if (!wasInstalled) Backend.Uninstall();
}

void RunInteractive(vcl::TApplication& App)
{
    TX11Backend backend;
    RunInteractive(App, backend);
}

}  // namespace vantrel::backends
