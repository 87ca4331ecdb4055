#include "controls_fixture.h"

#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/controls/check_list_box.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/controls/list_box.h>
#include <vantrel/platform/vcl/controls/win_control.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>
#include <vantrel/platform/vcl/tree/tree_view.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using BiDiModeTest = ControlsTest;

// A control whose window carries the extended styles of its bidirectional mode.
class TBiDiControl : public TWinControl {
public:
    using TWinControl::TWinControl;

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TWinControl::CreateParams(Params);
        AddBiDiModeExStyle(Params.ExStyle);
    }
};

constexpr DWORD kBiDiStyles = WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR | WS_EX_RIGHT;

DWORD BiDiStylesOf(TWinControl& Control)
{
    return static_cast<DWORD>(GetWindowLongA(Control.Handle(), GWL_EXSTYLE)) & kBiDiStyles;
}

TEST_F(BiDiModeTest, OnlyAMiddleEastLocaleTurnsTheModeIntoWindowStyles)
{
    struct TCase {
        TBiDiMode Mode;
        bool MiddleEast;
        bool Reading, ScrollBar, Alignment;
        DWORD Styles;
    };
    const TCase cases[] = {
        {bdLeftToRight, false, false, false, false, 0},
        {bdRightToLeft, false, false, false, false, 0},
        {bdRightToLeftNoAlign, false, false, false, false, 0},
        {bdRightToLeftReadingOnly, false, false, false, false, 0},
        {bdLeftToRight, true, false, false, false, 0},
        {bdRightToLeft, true, true, true, true, kBiDiStyles},
        {bdRightToLeftNoAlign, true, true, true, false, WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR},
        {bdRightToLeftReadingOnly, true, true, false, false, WS_EX_RTLREADING},
    };
    auto form = MakeForm();
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.Mode << (c.MiddleEast ? ", middle east" : ", plain"));
        SetSysLocaleMiddleEast(c.MiddleEast);
        EXPECT_EQ(SysLocale().MiddleEast, c.MiddleEast);
        auto control = std::make_unique<TBiDiControl>(nullptr);
        control->SetParent(form.get());
        control->SetBiDiMode(c.Mode);
        EXPECT_EQ(control->UseRightToLeftReading(), c.Reading);
        EXPECT_EQ(control->UseRightToLeftScrollBar(), c.ScrollBar);
        EXPECT_EQ(control->UseRightToLeftAlignment(), c.Alignment);
        EXPECT_EQ(BiDiStylesOf(*control), c.Styles);
    }
}

TEST_F(BiDiModeTest, ANewModeTakesANewWindow)
{
    SetSysLocaleMiddleEast(true);
    auto form = MakeForm();
    auto* control = new TBiDiControl(form.get());
    control->SetParent(form.get());
    ASSERT_EQ(BiDiStylesOf(*control), 0U);
    control->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(BiDiStylesOf(*control), kBiDiStyles);
    control->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(BiDiStylesOf(*control), 0U);
}

// Form -> Outer -> Inner, each taking its parent's mode unless it was given one of its own.
TEST_F(BiDiModeTest, TheModeComesFromTheParentUntilTheControlSetsItsOwn)
{
    auto form = MakeForm();
    form->SetBiDiMode(bdRightToLeft);
    auto* outer = new TBiDiControl(form.get());
    auto* inner = new TBiDiControl(form.get());
    EXPECT_TRUE(outer->ParentBiDiMode());
    outer->SetParent(form.get());
    inner->SetParent(outer);
    EXPECT_EQ(outer->BiDiMode(), bdRightToLeft);
    EXPECT_EQ(inner->BiDiMode(), bdRightToLeft);

    form->SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_EQ(outer->BiDiMode(), bdRightToLeftReadingOnly);
    EXPECT_EQ(inner->BiDiMode(), bdRightToLeftReadingOnly);
    EXPECT_TRUE(inner->ParentBiDiMode());

    // A mode of its own ends the inheritance, for the control and not for what it holds.
    outer->SetBiDiMode(bdLeftToRight);
    EXPECT_FALSE(outer->ParentBiDiMode());
    EXPECT_EQ(inner->BiDiMode(), bdLeftToRight);
    form->SetBiDiMode(bdRightToLeftNoAlign);
    EXPECT_EQ(outer->BiDiMode(), bdLeftToRight);
    EXPECT_EQ(inner->BiDiMode(), bdLeftToRight);

    // Asked for again, the parent's mode comes back at once.
    outer->SetParentBiDiMode(true);
    EXPECT_EQ(outer->BiDiMode(), bdRightToLeftNoAlign);
    EXPECT_EQ(inner->BiDiMode(), bdRightToLeftNoAlign);

    // Moved to another parent, an inheriting control takes the new parent's mode.
    auto other = MakeForm();
    other->SetBiDiMode(bdLeftToRight);
    inner->SetParent(other.get());
    EXPECT_EQ(inner->BiDiMode(), bdLeftToRight);
    inner->SetParent(nullptr);
    delete inner;
}

TEST_F(BiDiModeTest, FormFilesStoreTheModeOnlyWhereItIsTheControlsOwn)
{
    auto form = MakeForm();
    form->SetName("Form");
    form->SetBiDiMode(bdRightToLeft);
    auto* inheriting = new TButton(form.get());
    inheriting->SetName("Inheriting");
    inheriting->SetParent(form.get());
    auto* own = new TButton(form.get());
    own->SetName("Own");
    own->SetParent(form.get());
    own->SetBiDiMode(bdRightToLeftReadingOnly);
    const std::string text = WriteComponentToText(form.get());
    const std::size_t inheritingAt = text.find("object Inheriting");
    const std::size_t ownAt = text.find("object Own");
    ASSERT_NE(inheritingAt, std::string::npos);
    ASSERT_NE(ownAt, std::string::npos);
    const std::string inheritingText = text.substr(inheritingAt, ownAt - inheritingAt);
    const std::string ownText = text.substr(ownAt);
    EXPECT_EQ(inheritingText.find("BiDiMode"), std::string::npos) << inheritingText;
    EXPECT_NE(ownText.find("BiDiMode = bdRightToLeftReadingOnly"), std::string::npos) << ownText;
    EXPECT_NE(ownText.find("ParentBiDiMode = False"), std::string::npos) << ownText;
}

// Every control class of the library takes the styles of its mode, and a change of the parent's
// mode gives the children's windows the new styles.
TEST_F(BiDiModeTest, EveryControlsWindowCarriesTheStylesOfTheInheritedMode)
{
    SetSysLocaleMiddleEast(true);
    auto form = MakeForm();
    form->Show();
    std::vector<TWinControl*> controls = {new TButton(form.get()), new TEdit(form.get()), new TListBox(form.get()),
                                          new TCheckListBox(form.get()), new TTreeView(form.get())};
    for (TWinControl* control : controls) control->SetParent(form.get());
    Pump();
    for (TWinControl* control : controls) EXPECT_EQ(BiDiStylesOf(*control), 0U) << control->ClassName();
    EXPECT_EQ(BiDiStylesOf(*form), 0U);

    form->SetBiDiMode(bdRightToLeft);
    Pump();
    EXPECT_EQ(BiDiStylesOf(*form), kBiDiStyles);
    for (TWinControl* control : controls) EXPECT_EQ(BiDiStylesOf(*control), kBiDiStyles) << control->ClassName();

    form->SetBiDiMode(bdRightToLeftReadingOnly);
    Pump();
    for (TWinControl* control : controls) EXPECT_EQ(BiDiStylesOf(*control), WS_EX_RTLREADING) << control->ClassName();
}

// A tree view whose mode asks for a left scroll bar has it at the left: its client area starts
// right of the bar, and a click on the bar's lower arrow scrolls the rows.
TEST_F(BiDiModeTest, ATreeViewWithALeftScrollBarScrollsFromTheLeft)
{
    SetSysLocaleMiddleEast(true);
    auto form = MakeForm();
    form->Show();
    auto* tree = new TTreeView(form.get());
    tree->SetParent(form.get());
    tree->SetBounds(10, 10, 124, 100);
    for (int i = 0; i < 30; ++i) tree->Items()->AddChild(nullptr, "Node " + std::to_string(i));
    tree->SetBiDiMode(bdRightToLeftNoAlign);
    Pump();
    ASSERT_NE(GetWindowLongA(tree->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
    // Window at screen (110, 110) with a 2-pixel client edge, then the 16-pixel bar.
    EXPECT_EQ(tree->ClientOrigin(), Point(110 + 2 + 16, 110 + 2));
    EXPECT_EQ(tree->ClientWidth(), 124 - 4 - 16);
    ASSERT_EQ(tree->TopRow(), 0);
    MouseMoveTo(110 + 2 + 8, 110 + 100 - 2 - 8);
    MouseClick(mbLeft);
    Pump();
    EXPECT_EQ(tree->TopRow(), 1);
}

TEST_F(BiDiModeTest, TheLocaleIsPlainAgainAfterAReset)
{
    SetSysLocaleMiddleEast(true);
    ResetWindowManager();
    EXPECT_FALSE(SysLocale().MiddleEast);
}

}  // namespace
}  // namespace vantrel::vcl::testing
