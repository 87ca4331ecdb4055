/*
 * Reads a form with list boxes from text, writes it back and reads the result into a second form,
 * checking the components after each read and again once their windows exist. One helper checks
 * the state before any window is made, the other shows the form and clicks an item to prove that
 * the event is connected. A separate test checks the position reported for an unknown check state.
 */
#include "list_box_fixture.h"

#include <vantrel/platform/vcl/controls/check_list_box.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using ListBoxFormFileTest = ListBoxTest;

// The check list box names its states before its items: they wait for them.
const char* const kForm = R"(object MainForm: TForm
  ClientWidth = 300
  ClientHeight = 200
  object Names: TListBox
    Left = 10
    Top = 10
    Width = 120
    Height = 90
    Sorted = True
    Items.Strings = (
      'pear'
      'Apple'
      'fig')
    OnClick = NamesClick
  end
  object Options: TCheckListBox
    Left = 140
    Top = 10
    Width = 150
    Height = 90
    AllowGrayed = True
    Flat = False
    Style = lbOwnerDrawFixed
    ItemHeight = 20
    States = (cbUnchecked cbChecked cbGrayed cbChecked)
    Items.Strings = (
      'one'
      'two'
      'three'
      'four')
  end
  object Plain: TCheckListBox
    Left = 10
    Top = 110
    Items.Strings = (
      'x')
  end
end
)";

// Expects a form that has been read but not shown. A failed ASSERT leaves only this helper; the
// calling test goes on.
void ExpectRead(TForm& Form)
{
    auto* names = dynamic_cast<TListBox*>(Form.FindComponent("Names"));
    auto* options = dynamic_cast<TCheckListBox*>(Form.FindComponent("Options"));
    ASSERT_NE(names, nullptr);
    ASSERT_NE(options, nullptr);
    // The file lists pear, Apple, fig; Sorted = True puts them in order without regard to case.
    EXPECT_EQ(ListBoxTest::Texts(*names), (std::vector<String>{"Apple", "fig", "pear"}));
    EXPECT_TRUE(names->Sorted());
    EXPECT_EQ(ListBoxTest::Texts(*options), (std::vector<String>{"one", "two", "three", "four"}));
    EXPECT_EQ(options->State(0), cbUnchecked);
    EXPECT_EQ(options->State(1), cbChecked);
    EXPECT_EQ(options->State(2), cbGrayed);
    EXPECT_EQ(options->State(3), cbChecked);
    EXPECT_TRUE(options->AllowGrayed());
    EXPECT_FALSE(options->Flat());
    EXPECT_EQ(options->Style(), lbOwnerDrawFixed);
    EXPECT_EQ(options->ItemHeight(), 20);
    // Reading must not create the window, so the values above come from the control's own storage.
    EXPECT_FALSE(names->HandleAllocated());
}

// Shown, the windows hold what was read, and the handler named in the file runs.
void ExpectShown(TForm& Form, int& Clicks)
{
    auto* names = dynamic_cast<TListBox*>(Form.FindComponent("Names"));
    auto* options = dynamic_cast<TCheckListBox*>(Form.FindComponent("Options"));
    ASSERT_NE(names, nullptr);
    ASSERT_NE(options, nullptr);
    Form.Show();
    Application()->ProcessMessages();
    EXPECT_EQ(ListBoxTest::WindowTexts(*names), (std::vector<String>{"Apple", "fig", "pear"}));
    EXPECT_EQ(options->ItemRect(1).Height(), 20);
    EXPECT_EQ(options->State(2), cbGrayed);
    // Both forms share one counter, so only the increase is checked: 0 to 1 for the first form, 1
    // to 2 for the second.
    const int before = Clicks;
    ListBoxTest::ClickAt(ListBoxTest::ItemPoint(*names, 1));
    EXPECT_EQ(Clicks, before + 1);
    EXPECT_EQ(names->ItemIndex(), 1);
}

TEST_F(ListBoxFormFileTest, ItemsAndCheckStatesSurviveAWriteAndARead)
{
    int clicks = 0;
    const auto newForm = [&] {
        auto form = std::make_unique<TForm>(nullptr);
        // The method is registered before the form is read, so that the reader can resolve OnClick
        // = NamesClick by name.
        form->AddMethod("NamesClick", TNotifyEvent([&](TObject*) { ++clicks; }));
        return form;
    };
    auto form = newForm();
    ReadRootComponent(kForm, form.get());
    ExpectRead(*form);
    // Written before ExpectShown, so that neither the new windows nor the click can affect the
    // text.
    const String written = WriteComponentToText(form.get());
    ExpectShown(*form, clicks);

    EXPECT_NE(written.find("Items.Strings = ("), String::npos) << written;
    EXPECT_NE(written.find("States = ("), String::npos) << written;

    // A list box with every item unchecked stores no states.
    EXPECT_EQ(written.find("States"), written.rfind("States")) << written;

    form.reset();
    auto again = newForm();
    ReadRootComponent(written, again.get());
    ExpectRead(*again);
    // Writing the second form must give the same text again, so nothing is lost or added on a
    // further round.
    EXPECT_EQ(WriteComponentToText(again.get()), written);
    ExpectShown(*again, clicks);
}

TEST_F(ListBoxFormFileTest, ABadStateIsReportedWhereItStands)
{
    const char* const bad = R"(object MainForm: TForm
  object Options: TCheckListBox
    Items.Strings = ('a')
    States = (cbChecked cbMaybe)
  end
end
)";
    auto form = std::make_unique<TForm>(nullptr);
    try {
        ReadRootComponent(bad, form.get());
        FAIL() << "read";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.Line(), 4);
        EXPECT_EQ(e.Column(), 25);
        EXPECT_NE(e.Reason().find("cbMaybe"), String::npos) << e.Reason();
    }
}

}  // namespace
}  // namespace vantrel::vcl::testing
