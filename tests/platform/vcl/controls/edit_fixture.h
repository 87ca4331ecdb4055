#pragma once
// A shown form holding one TEdit at (10, 10), its OnChange counted; input goes through the
// input device and the application's loop, as a user's would.

#include "controls_fixture.h"

#include <memory>
#include <string>
#include <vector>

#include <vantrel/platform/vcl/controls/edit.h>

namespace vantrel::vcl::testing {

class EditTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        FForm = MakeForm();
        FEdit = new TEdit(FForm.get());
        FEdit->SetName("Edit");
        FEdit->SetBounds(10, 10, 120, FEdit->Height());
        FEdit->OnChange = TNotifyEvent([this](TObject*) { ++FChanges; });
    }

    void TearDown() override
    {
        FForm.reset();
        ControlsTest::TearDown();
    }

public:
    // Places the edit on the form, shows the form and gives the edit the focus.
    void ShowFocused()
    {
        FEdit->SetParent(FForm.get());
        FForm->Show();
        FEdit->SetFocus();
        Pump();
    }

    static void Type(const std::string& Text)
    {
        win::TypeText(Text);
        Pump();
    }

    // Presses vk with Ctrl (and Shift) held around it.
    static void Chord(win::WORD Vk, bool Ctrl, bool Shift = false)
    {
        std::vector<win::WORD> held;
        if (Ctrl) held.push_back(win::VK_CONTROL);
        if (Shift) held.push_back(win::VK_SHIFT);
        Press(Vk, held);
    }

    // OnChange calls since the last Changes().
    int Changes() { return std::exchange(FChanges, 0); }

    win::DWORD Style() const { return static_cast<win::DWORD>(win::GetWindowLongA(FEdit->Handle(), win::GWL_STYLE)); }

    std::unique_ptr<TForm> FForm;
    TEdit* FEdit = nullptr;
    int FChanges = 0;
};

}  // namespace vantrel::vcl::testing
