// The screen's size and keyboard layouts, the input method a control asks for while it has the
// focus, and the form a control stands on.

#include "edit_fixture.h"

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using ScreenServicesTest = EditTest;

TEST_F(ScreenServicesTest, ScreenSizeFollowsTheDisplay)
{
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{640, 480}}) {
        SetScreenSize(w, h);
        EXPECT_EQ(Screen()->Width(), w);
        EXPECT_EQ(Screen()->Height(), h);
    }
    // The loop ends at 640 by 480, so put the larger size back.
    SetScreenSize(1024, 768);
}

TEST_F(ScreenServicesTest, DefaultLayoutIsThePlainOneWithNoInputMethod)
{
    EXPECT_EQ(Screen()->DefaultKbLayout(), GetKeyboardLayout(0));
    EXPECT_EQ(Screen()->DefaultIme(), "");
    // An unknown name gives a null layout, not the default one.
    EXPECT_EQ(Screen()->ImeLayout("no such input method"), nullptr);
}

TEST_F(ScreenServicesTest, InputMethodFollowsTheFocusOnlyWithAFarEastLocale)
{
    const HKL ime = HandleFromValue<HKL>(0xE0010411);
    const HKL plain = Screen()->DefaultKbLayout();
    Screen()->AddIme("Test IME", ime);
    // The name is looked up without regard to case.
    EXPECT_EQ(Screen()->ImeLayout("test ime"), ime);

    auto* plainEdit = new TEdit(FForm.get());
    plainEdit->SetParent(FForm.get());
    plainEdit->SetTop(40);
    FEdit->SetImeName("Test IME");
    FEdit->SetImeMode(imOpen);
    ShowFocused();
    // Start with the focus on the plain edit, so that the first step is a real change of focus.
    plainEdit->SetFocus();
    Pump();

    struct TStep {
        const char* Label;
        bool FarEast;
        TWinControl* Focus;
        HKL Layout;        // afterwards
        int Activations;   // ActivateKeyboardLayout calls during the step
        int Compositions;  // SetImeCompositionWindow calls during the step
    };
    // The order matters: each step starts from the focus and layout the one before left behind.
    // With the plain locale the named input method is ignored altogether. With a far east locale
    // each change of focus costs one activation and one composition window call, including the
    // change back to the default layout.
    const TStep steps[] = {
        {"plain locale, to the IME edit", false, FEdit, plain, 0, 0},
        {"plain locale, away", false, plainEdit, plain, 0, 0},
        {"far east, to the IME edit", true, FEdit, ime, 1, 1},
        {"far east, away: the default layout again", true, plainEdit, plain, 1, 1},
        {"far east, to the IME edit again", true, FEdit, ime, 1, 1},
    };
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.Label);
        // Set before the focus moves, since the focus change is what consults it.
        SetSysLocaleFarEast(s.FarEast);
        // The counters keep running, so each step compares against its own starting values.
        const int activations = KeyboardLayoutActivations();
        const int compositions = ImeCompositionWindowCalls();
        s.Focus->SetFocus();
        Pump();
        ASSERT_TRUE(s.Focus->Focused());
        EXPECT_EQ(GetKeyboardLayout(0), s.Layout);
        EXPECT_EQ(KeyboardLayoutActivations() - activations, s.Activations);
        EXPECT_EQ(ImeCompositionWindowCalls() - compositions, s.Compositions);
    }

    // A disabled input method gets no composition window; a name the screen does not know
    // changes no layout.
    plainEdit->SetFocus();
    // Changed while the other edit has the focus, and before the counters are read, so that only
    // the focus change below is measured.
    FEdit->SetImeMode(imDisable);
    FEdit->SetImeName("Unknown IME");
    const int activations = KeyboardLayoutActivations();
    const int compositions = ImeCompositionWindowCalls();
    FEdit->SetFocus();
    Pump();
    EXPECT_EQ(KeyboardLayoutActivations(), activations);
    EXPECT_EQ(ImeCompositionWindowCalls(), compositions);
}

TEST_F(ScreenServicesTest, GetParentFormFindsTheFormAtTheTopOfTheChain)
{
    EXPECT_EQ(GetParentForm(FEdit), nullptr);  // not placed yet
    auto* inner = new TForm(FForm.get());
    inner->SetParent(FForm.get());
    FEdit->SetParent(inner);
    // The walk does not stop at the first form it meets: the inner form has a parent, so the outer
    // one is the answer.
    EXPECT_EQ(GetParentForm(FEdit), FForm.get());
    // A form without a parent is its own answer, and null is accepted and gives null.
    EXPECT_EQ(GetParentForm(FForm.get()), FForm.get());
    EXPECT_EQ(GetParentForm(nullptr), nullptr);
}

}  // namespace
}  // namespace vantrel::vcl::testing
