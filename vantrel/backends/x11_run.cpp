#include <vantrel/backends/x11_run.h>

#include <vantrel/backends/x11_form_window.h>

#include <string>

namespace vantrel::backends {

namespace {

// Installs the backend for a run and, on every way out, uninstalls it again unless it was
// installed before.
class TRunInstallation {
public:
    explicit TRunInstallation(TX11Backend& Backend) : FBackend(Backend), FWasInstalled(Backend.Installed())
    {
        FBackend.Install();
    }
    ~TRunInstallation()
    {
        if (!FWasInstalled) FBackend.Uninstall();
    }
    TRunInstallation(const TRunInstallation&) = delete;
    TRunInstallation& operator=(const TRunInstallation&) = delete;

private:
    TX11Backend& FBackend;
    bool FWasInstalled;
};

}  // namespace

void RunInteractive(vcl::TApplication& App, TX11Backend& Backend)
{
    {
        const TRunInstallation installation(Backend);
        TX11FormWindow formWindow(App, Backend);
        while (!App.Terminated() && Backend.Connected()) {
            App.ProcessMessages();
            formWindow.Follow();
            Backend.Present();
            if (App.Terminated()) break;
            // Wake up now and then even without X events, so that timers come due on the real clock.
            if (!Backend.WaitForEvents(Backend.WaitTimeout())) break;
            if (!Backend.PumpEvents(false)) break;
        }
    }
    // A display that went away is a failure of the run, not its end.
    if (const std::string lost = Backend.LostReason(); !lost.empty()) throw EX11Error("X11 backend: " + lost);
}

void RunInteractive(vcl::TApplication& App)
{
    TX11Backend backend;
    RunInteractive(App, backend);
}

}  // namespace vantrel::backends
