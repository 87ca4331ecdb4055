#pragma once
// Shared pieces of the control tests: a fixture that starts from a clean window manager and
// checks that every test gives back its windows and drawing objects, and a probe control
// that records what reaches it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/keyboard.h"
#include "support/resource_counters.h"
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/custom_control.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/controls/screen.h>
#include <vantrel/platform/vcl/controls/typed_messages.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl::testing {

using vantrel::testing::TResourceSnapshot;

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::ResetWindowManager();
        gdi::InitGraphics();
        FResources = TResourceSnapshot();
    }

    void TearDown() override
    {
        Application()->OnException = nullptr;
        Application()->ResetTerminated();
        Application()->FreeDeviceContexts();
        FResources.ExpectUnchanged();
    }

    static void Pump() { Application()->ProcessMessages(); }

    // Moves the pointer to the centre of Control and lets the loop see it.
    static void PointAt(TControl& Control)
    {
        const win::TPoint p = Control.ClientToScreen(win::Point(Control.Width() / 2, Control.Height() / 2));
        win::MouseMoveTo(p.X, p.Y);
        Pump();
    }

    // A single click: far enough in time from the last press not to make a double click.
    static void Click(TControl& Control)
    {
        win::AdvanceClock(win::GetDoubleClickTime() + 1);
        PointAt(Control);
        win::MouseClick(win::mbLeft);
        Pump();
    }

    // Presses and releases Key with the modifiers held around it, then lets the loop handle it.
    static void Press(win::WORD Key, const std::vector<win::WORD>& Modifiers = {})
    {
        vantrel::testing::PressKey(Key, Modifiers);
        Pump();
    }

private:
    TResourceSnapshot FResources;
};

// A custom control that logs its notifications, keys and focus as "Name:what".
class TProbe : public TCustomControl {
public:
    TProbe(TComponent* AOwner, std::vector<std::string>* ALog, const std::string& AName)
        : TCustomControl(AOwner), Log(ALog)
    {
        SetName(AName);
        SetTabStop(true);
        SetBounds(0, 0, 40, 20);
    }

    std::vector<std::string>* Log;
    bool WantReturn = false;
    TControl* CancelSender = nullptr;
    int CancelCount = 0;
    int SetFocusCount = 0;

    void CMWantSpecialKey(TWMKey& M) override { M.Result = WantReturn && M.WParam == win::VK_RETURN ? 1 : 0; }
    void CMCancelMode(TCMCancelMode& M) override
    {
        ++CancelCount;
        CancelSender = M.Sender();
    }

protected:
    void Record(const std::string& What)
    {
        if (Log != nullptr) Log->push_back(Name() + ":" + What);
    }
    void CMMouseEnter(win::TMessage& M) override
    {
        Record("enter");
        TCustomControl::CMMouseEnter(M);
    }
    void CMMouseLeave(win::TMessage& M) override
    {
        Record("leave");
        TCustomControl::CMMouseLeave(M);
    }
    void WMSetFocus(TWMSetFocus& M) override
    {
        ++SetFocusCount;
        TCustomControl::WMSetFocus(M);
    }
    void KeyDown(win::WORD& Key, TShiftState Shift) override
    {
        Record("key" + std::to_string(Key));
        TCustomControl::KeyDown(Key, Shift);
    }
};

// A hidden form at (100, 100), 300 x 200 (no border, so that is its client area too).
inline std::unique_ptr<TForm> MakeForm()
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(100, 100, 300, 200);
    return form;
}

}  // namespace vantrel::vcl::testing
