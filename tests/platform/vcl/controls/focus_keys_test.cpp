/*
 * Checks where keys, characters and mouse presses go in a form with two probe controls and two
 * buttons, and how the focus moves between them. Each test starts with the form already shown and
 * the focus on Probe, sends input or moves the focus, and then reads the result from the controls,
 * the form and a shared log. Handlers and probes write to that log in the order they run, so its
 * contents show both who was reached and in what order. Tests that care about only part of the log
 * clear or filter it first.
 */
#include "controls_fixture.h"

#include <algorithm>

#include <vantrel/platform/text/utf8.h>
#include <vantrel/platform/vcl/controls/button.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

// A form with a probe control, an OK button (Default) and a Cancel button (Cancel).
class ControlFocusTest : public ControlsTest {
protected:
    // The order of creation is also the tab order the tests rely on: Probe, Other, Ok, Cancel. All
    // four are owned by the form, so nothing here deletes them.
    void SetUp() override
    {
        ControlsTest::SetUp();
        Form = MakeForm();
        Probe = new TProbe(Form.get(), &Log, "Probe");
        Probe->SetParent(Form.get());
        Other = new TProbe(Form.get(), &Log, "Other");
        Other->SetParent(Form.get());
        Other->SetLeft(50);
        Ok = new TButton(Form.get());
        Ok->SetParent(Form.get());
        Ok->SetBounds(100, 100, 75, 25);
        Ok->SetDefault(true);
        Ok->OnClick = [this](TObject*) { Log.push_back("ok"); };
        Cancel = new TButton(Form.get());
        Cancel->SetParent(Form.get());
        Cancel->SetBounds(200, 100, 75, 25);
        Cancel->SetCancel(true);
        Cancel->OnClick = [this](TObject*) { Log.push_back("cancel"); };
        Form->Show();
        Pump();
    }
    void TearDown() override
    {
        // The form goes first, and its controls with it, while the base fixture is still set up.
        Form.reset();
        ControlsTest::TearDown();
    }

    // Declared before Form and so destroyed after it, because the probes are given its address and
    // the button handlers write to it.
    std::vector<std::string> Log;
    std::unique_ptr<TForm> Form;
    TProbe* Probe = nullptr;
    TProbe* Other = nullptr;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;
};

TEST_F(ControlFocusTest, ShowingFocusesTheFirstTabStopAndTabMovesOn)
{
    EXPECT_TRUE(Form->Active());
    EXPECT_TRUE(Probe->Focused());
    EXPECT_EQ(Form->ActiveControl(), Probe);
    EXPECT_EQ(Screen()->ActiveControl(), Probe);

    Press(VK_TAB);
    EXPECT_TRUE(Other->Focused());
    // Two steps, from Other past Ok to Cancel.
    Press(VK_TAB);
    Press(VK_TAB);
    EXPECT_TRUE(Cancel->Focused());
    Press(VK_TAB);
    EXPECT_TRUE(Probe->Focused());  // wraps around

    // Backwards from the first control, so this wraps the other way, to the last one.
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_TRUE(Cancel->Focused());
    // Tab never reached the controls as a key-down.
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Probe:key9") + std::count(Log.begin(), Log.end(), "Other:key9"), 0);
}

// KeyPress and OnKeyPress take the whole code point, the form's preview first: what the form
// writes is what the control sees (beyond U+FFFF too), and 0 consumes the character.
TEST_F(ControlFocusTest, KeyPressCarriesTheCodePointThroughThePreview)
{
    struct TCase {
        const char* Typed;
        TChar FormSees;
        TChar FormWrites;  // 0: consumed
        const char* ProbeSees;
    };
    // The form replaces "日" with a character beyond U+FFFF and "😀" with one below it, so a key cut
    // to 16 bits on the way would fail one of the rows. The last row writes 0, and the probe's
    // handler must add nothing.
    const TCase cases[] = {
        {"a", U'a', U'a', "a"}, {"ä", U'ä', U'ä', "ä"}, {"日", U'日', U'😀', "😀"},
        {"😀", U'😀', U'ж', "ж"}, {"ж", U'ж', 0, ""},
    };
    // Without the preview the form's OnKeyPress would not come before the control's.
    Form->SetKeyPreview(true);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        std::vector<TChar> formSaw;
        std::string probeSaw;
        // The handlers refer to this turn's local variables, so they are set anew for each case.
        Form->OnKeyPress = [&](TObject*, TChar& Key) {
            formSaw.push_back(Key);
            Key = c.FormWrites;
        };
        Probe->OnKeyPress = [&](TObject*, TChar& Key) { probeSaw += text::ToUtf8(Key); };
        TypeText(c.Typed);
        Pump();
        // Compares the whole list: one typed character must give exactly one event, not one for
        // each of its UTF-8 bytes.
        EXPECT_EQ(formSaw, std::vector<TChar>{c.FormSees});
        EXPECT_EQ(probeSaw, c.ProbeSees);
    }
}

TEST_F(ControlFocusTest, EnterAndEscapeGoToTheButtonsUnlessTheControlKeepsThem)
{
    struct TCase {
        const char* Name;
        WORD Key;
        bool Wants;
        bool FocusCancel;
        std::vector<std::string> Expected;
    };
    // The expected entries are filtered ones: "Probe:13" stands for the probe having seen key 13,
    // Enter. WantReturn covers that key only, so Escape still reaches the cancel button.
    const TCase cases[] = {
        {"enter clicks the default button", VK_RETURN, false, false, {"ok"}},
        {"escape clicks the cancel button", VK_ESCAPE, false, false, {"cancel"}},
        {"a control wanting Enter keeps it", VK_RETURN, true, false, {"Probe:13"}},
        {"wanting Enter does not keep Escape", VK_ESCAPE, true, false, {"cancel"}},
        {"a focused button takes Enter from the default one", VK_RETURN, false, true, {"cancel"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Probe->WantReturn = c.Wants;
        if (c.FocusCancel)
            Cancel->SetFocus();
        else
            Probe->SetFocus();
        // Cleared after the focus has moved, so that only the key press can add entries.
        Log.clear();
        Press(c.Key);
        // Keeps the probe's key-downs and the two clicks and drops everything else. The prefix
        // "Probe:key" is 9 characters long, so "Probe:key13" becomes "Probe:13".
        std::vector<std::string> got;
        for (const std::string& entry : Log)
            if (entry.rfind("Probe:key", 0) == 0)
                got.push_back("Probe:" + entry.substr(9));
            else if (entry == "ok" || entry == "cancel")
                got.push_back(entry);
        EXPECT_EQ(got, c.Expected);
    }
}

TEST_F(ControlFocusTest, ArrowsMoveTheFocusAmongSiblings)
{
    Press(VK_RIGHT);
    EXPECT_TRUE(Other->Focused());
    // The arrow was used up in moving the focus: no probe logged it as a key of its own.
    EXPECT_TRUE(Log.empty());
}

TEST_F(ControlFocusTest, PressingAControlCancelsTheModeOfTheActiveOne)
{
    // The cancel notice goes to the active control, so the counts below mean something only if
    // that is Probe.
    ASSERT_EQ(Form->ActiveControl(), Probe);
    Click(*Other);
    EXPECT_EQ(Probe->CancelCount, 1);
    // The sender is the control that was pressed, not the one being told.
    EXPECT_EQ(Probe->CancelSender, Other);
    EXPECT_EQ(Other->CancelCount, 0);
    // The active control is told of its own presses too and can tell them by Sender.
    Click(*Probe);
    EXPECT_EQ(Probe->CancelCount, 2);
    EXPECT_EQ(Probe->CancelSender, Probe);
}

// A press on a control's frame (a scroll bar, a border, a header of its own) cancels as well.
TEST_F(ControlFocusTest, PressingAControlsFrameCancelsTheModeOfTheActiveOne)
{
    ASSERT_EQ(Form->ActiveControl(), Probe);
    // Non-client mouse messages carry screen coordinates, unlike the client ones, so the point is
    // converted first.
    const win::TPoint at = Other->ClientToScreen(win::TPoint{1, 1});
    SendMessageA(Other->Handle(), WM_NCLBUTTONDOWN, HTBORDER, PointToLParam(at));
    EXPECT_EQ(Probe->CancelCount, 1);
    EXPECT_EQ(Probe->CancelSender, Other);
}

TEST_F(ControlFocusTest, EnterAndExitFollowTheFocus)
{
    Probe->OnExit = [this](TObject*) { Log.push_back("exit Probe"); };
    Other->OnEnter = [this](TObject*) { Log.push_back("enter Other"); };
    Other->SetFocus();
    // Compares the entire log, so the exit must come before the enter and neither may run twice.
    EXPECT_EQ(Log, (std::vector<std::string>{"exit Probe", "enter Other"}));
    EXPECT_EQ(Form->ActiveControl(), Other);
}

TEST_F(ControlFocusTest, FocusMovedByOnExitRefusesTheFirstMove)
{
    // Moves the focus again while the move to Other is still under way.
    Probe->OnExit = [this](TObject*) { Cancel->SetFocus(); };
    Other->OnEnter = [this](TObject*) { Log.push_back("enter Other"); };
    const int otherFocusBefore = Other->SetFocusCount;
    const int cancelWasFocused = Cancel->Focused();
    // Makes sure that the focus found on Cancel at the end was put there by the handler.
    ASSERT_FALSE(cancelWasFocused);

    Other->SetFocus();
    // SetFocusedControl(Other) refused: Other's WM_SETFOCUS never reached its handler.
    EXPECT_EQ(Other->SetFocusCount, otherFocusBefore);
    // Other's OnEnter must not have run either.
    EXPECT_TRUE(Log.empty());
    EXPECT_TRUE(Cancel->Focused());
    EXPECT_EQ(Form->ActiveControl(), Cancel);
    EXPECT_EQ(Form->FocusedControl(), Cancel);
}

TEST_F(ControlFocusTest, HidingTheActiveControlMovesTheFocusToTheForm)
{
    Probe->Hide();
    // No sibling takes over: the form is left without an active control and its own window holds
    // the focus.
    EXPECT_EQ(Form->ActiveControl(), nullptr);
    EXPECT_EQ(GetFocus(), Form->Handle());
    EXPECT_FALSE(Probe->CanFocus());
}

}  // namespace
}  // namespace vantrel::vcl::testing
