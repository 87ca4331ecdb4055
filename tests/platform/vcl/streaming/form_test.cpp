/*
 * Converts a tree of components to text and back and demands an exact match. One constant text
 * serves as the reference: BuildForm makes the same tree by code, the writer must turn that tree
 * into the text, and the reader must turn the text into an equal tree. The fixture registers the
 * test classes first, because the text names classes that the reader has to create, and it counts
 * live widgets around each test so that a leaked tree shows up. Further tests cover loose input
 * notation, filling an existing root, ownership, files, and the state flags left after success or
 * failure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/vcl/core_test_classes.h"
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>

namespace vantrel::vcl {
namespace {

using test::TTestForm;
using test::TTestNode;
using test::TTestWidget;

// The exact spacing and order matter, since several tests compare whole strings with this one.
// Button is nested in Panel yet refers forward to Label, so its Buddy cannot be resolved when that
// line is read. Values such as Font.Size are left out, while the button's Caption = '' and Count =
// 0 are written although BuildForm never sets them. A colour with a name is written as clSilver,
// another as a decimal number: 0x123456 is 1193046.
const char* const kFormText = R"(object Form1: TTestForm
  Caption = 'it''s'#13#10'next'
  OnShow = FormShow
  object Panel: TTestWidget
    Left = 10
    Caption = 'Panel'
    Options = [toBold, toUnderline]
    Color = clSilver
    Count = 3
    OnClick = WidgetClick
    Font.Name = 'Arial'
    Font.Style = [toItalic]
    Lines.Strings = (
      'a'
      'b')
    Glyph = {
      0001FF}
    Nodes = <
      item
        Text = 'root'
        State = 2
        Nodes = <
          item
            Text = 'leaf'
          end>
      end
      item
        Text = 'second'
      end>
    object Button: TTestWidget
      Left = -5
      Visible = False
      Caption = ''
      Shape = tsTriangle
      Color = 1193046
      Count = 0
      ClickKey = 0
      OnCount = WidgetCount
      Buddy = Label
    end
  end
  object Label: TTestWidget
    Caption = 'Label'
    Count = 0
  end
end
)";

// Gives null both for a missing name and for a component of another class. Button is found through
// the form as well, because the form owns it even though Panel is its parent.
TTestWidget* Widget(TComponent* Root, const char* Name)
{
    return dynamic_cast<TTestWidget*>(Root->FindComponent(Name));
}

class CoreForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::RegisterTestClasses();
        // The count is compared with its value at the start, not with zero, so widgets alive from
        // elsewhere do not disturb the result.
        LiveBefore = TTestWidget::Live;
    }
    // Runs after the test body has ended, when the local smart pointers have already destroyed
    // their trees.
    void TearDown() override { EXPECT_EQ(TTestWidget::Live, LiveBefore) << "widgets outlived the test"; }

    // The form of kFormText, built by code.
    std::unique_ptr<TTestForm> BuildForm()
    {
        auto form = std::make_unique<TTestForm>(nullptr);
        form->SetName("Form1");
        form->SetCaption("it's\r\nnext");
        form->OnShow = TNotifyEvent::Bind(form.get(), &TTestForm::FormShow);
        // The form passed to the constructor becomes the owner and destroys the widget, so these
        // raw pointers are never deleted here.
        auto* panel = new TTestWidget(form.get());
        panel->SetName("Panel");
        panel->SetLeft(10);
        panel->SetCaption("Panel");
        panel->SetOptions({test::toBold, test::toUnderline});
        panel->SetColor(clSilver);
        panel->SetCount(3);
        panel->OnClick = TNotifyEvent::Bind(form.get(), &TTestForm::WidgetClick);
        panel->Font()->SetName("Arial");
        panel->Font()->SetStyle({test::toItalic});
        panel->Lines()->SetCommaText("a,b");
        panel->SetGlyph({0x00, 0x01, 0xFF});
        panel->Nodes = {TTestNode{"root", 2, {TTestNode{"leaf", 0, {}}}}, TTestNode{"second", 0, {}}};
        auto* button = new TTestWidget(form.get());
        button->SetName("Button");
        // Ownership and nesting are separate: the form owns the button, and the parent set here is
        // what makes the writer put its object block inside Panel's.
        button->SetParent(panel);
        button->SetLeft(-5);
        button->SetVisible(false);
        button->SetShape(test::tsTriangle);
        button->SetColor(0x123456);
        // Zero has to be set and written explicitly, because a widget whose text lacks ClickKey
        // comes back with 113.
        button->ClickKey = 0;
        button->OnCount = test::TTestCountEvent::Bind(form.get(), &TTestForm::WidgetCount);
        auto* label = new TTestWidget(form.get());
        label->SetName("Label");
        label->SetCaption("Label");
        // Needs the label to exist, so it comes last, although the button stands before the label
        // in the text.
        button->SetBuddy(label);
        // A handler the form does not publish is not written.
        label->OnClick = [](TObject*) {};
        return form;
    }

    int LiveBefore = 0;
};

TEST_F(CoreForm, WritesPublishedPropertiesAndNestedComponents)
{
    const auto form = BuildForm();
    EXPECT_EQ(WriteComponentToText(form.get()), kFormText);
    // Writing must not leave a state flag behind on the form.
    EXPECT_TRUE(form->ComponentState().Empty());
}

TEST_F(CoreForm, ReadsWhatWasWritten)
{
    // With no owner given, the caller owns the root, and the smart pointer destroys it together
    // with its components.
    const std::unique_ptr<TComponent> root(ReadComponentFromText(kFormText, nullptr));
    auto* form = dynamic_cast<TTestForm*>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->Caption(), "it's\r\nnext");
    // Counts owned components at any nesting depth, so Button is included along with Panel and
    // Label.
    ASSERT_EQ(form->ComponentCount(), 3);

    TTestWidget* panel = Widget(form, "Panel");
    TTestWidget* button = Widget(form, "Button");
    TTestWidget* label = Widget(form, "Label");
    ASSERT_TRUE(panel && button && label);
    EXPECT_EQ(button->Owner(), form);
    EXPECT_EQ(button->Parent(), panel);
    // Being placed directly under the root gives no parent widget; just the nested button has one.
    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_EQ(panel->Left(), 10);
    EXPECT_EQ(panel->Options(), (test::TTestOptions{test::toBold, test::toUnderline}));
    EXPECT_EQ(panel->Color(), clSilver);
    EXPECT_EQ(panel->Font()->Name(), "Arial");
    // The text has no Font.Size, so 8 is the value the font starts with.
    EXPECT_EQ(panel->Font()->Size(), 8);
    EXPECT_EQ(panel->Lines()->CommaText(), "a,b");
    EXPECT_EQ(panel->Glyph(), (TBytes{0x00, 0x01, 0xFF}));
    ASSERT_EQ(panel->Nodes.size(), 2u);
    ASSERT_EQ(panel->Nodes[0].Children.size(), 1u);
    EXPECT_EQ(panel->Nodes[0].Children[0].Text, "leaf");
    EXPECT_EQ(panel->Nodes[0].State, 2);
    EXPECT_EQ(button->Left(), -5);
    EXPECT_FALSE(button->Visible());
    EXPECT_EQ(button->Shape(), test::tsTriangle);
    EXPECT_EQ(button->Color(), 0x123456);
    EXPECT_EQ(button->ClickKey, 0);
    // A reference to a component further down the file.
    EXPECT_EQ(button->Buddy(), label);
    EXPECT_EQ(label->ClickKey, 113);
    EXPECT_TRUE(label->Visible());

    // Handlers run on the new root.
    form->OnShow(form);
    // Proves that the handler names were bound to methods of the newly read form: the calls are
    // recorded in this form's own list. The count handler raises its by-reference argument from 0
    // to 1 and records nothing there.
    panel->OnClick(panel);
    int count = 0;
    button->OnCount(button, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(form->Calls, (std::vector<String>{"FormShow", "WidgetClick Panel"}));
    EXPECT_FALSE(label->OnClick.Assigned());
}

TEST_F(CoreForm, LoadingMarksAndLoadedOrder)
{
    const std::unique_ptr<TComponent> root(ReadComponentFromText(kFormText, nullptr));
    auto* form = dynamic_cast<TTestForm*>(root.get());
    // Loaded runs once on every component, root first, after every property is in place.
    EXPECT_EQ(form->LoadOrder, (std::vector<String>{"Form1", "Panel", "Button", "Label"}));
    for (const char* name : {"Panel", "Button", "Label"}) {
        TTestWidget* w = Widget(form, name);
        EXPECT_EQ(w->LoadedCalls, 1) << name;
        // When Loaded runs, reading is over but the loading mark is still set; both marks are gone
        // once the read returns.
        EXPECT_TRUE(w->StateWhenLoaded.Contains(csLoading)) << name;
        EXPECT_FALSE(w->StateWhenLoaded.Contains(csReading)) << name;
        EXPECT_TRUE(w->ComponentState().Empty()) << name;
    }
    EXPECT_TRUE(Widget(form, "Panel")->LoadingWhenLeftSet);
    EXPECT_TRUE(form->ComponentState().Empty());
}

TEST_F(CoreForm, RoundTripIsExact)
{
    const std::unique_ptr<TComponent> root(ReadComponentFromText(kFormText, nullptr));
    const String written = WriteComponentToText(root.get());
    EXPECT_EQ(written, kFormText);
    // A second read and write shows that the written text is itself valid input and that nothing
    // drifts on a further pass.
    const std::unique_ptr<TComponent> again(ReadComponentFromText(written, nullptr));
    EXPECT_EQ(WriteComponentToText(again.get()), written);
}

TEST_F(CoreForm, ReaderAcceptsTheWholeNotation)
{
    // Covers what the writer never produces: keywords, class and property names in any case,
    // strings joined with +, the character code #33 for an exclamation mark, $10 as hexadecimal
    // 16, an object without a name, hex bytes split by blanks and lines, and empty lists.
    const char* text =
        "OBJECT Form1 : ttestform\n"
        "  caption = 'one ' +\n"
        "    'two'#33\n"
        "  object TTestWidget\n"
        "    LEFT = $10\n"
        "    Glyph = { 0a 1B\n"
        "      ff }\n"
        "    Lines.Strings = ()\n"
        "    Nodes = <>\n"
        "  End\n"
        "end";
    const std::unique_ptr<TComponent> root(ReadComponentFromText(text, nullptr));
    auto* form = dynamic_cast<TTestForm*>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Caption(), "one two!");
    ASSERT_EQ(form->ComponentCount(), 1);
    auto* w = dynamic_cast<TTestWidget*>(form->Components(0));
    EXPECT_EQ(w->Name(), "");
    EXPECT_EQ(w->Left(), 16);
    EXPECT_EQ(w->Glyph(), (TBytes{0x0A, 0x1B, 0xFF}));
    // Writing brings the loose input back to the standard form: proper case, decimal 16, joined
    // hex digits, and no entry for the empty Lines and Nodes.
    EXPECT_EQ(WriteComponentToText(form),
              "object Form1: TTestForm\n  Caption = 'one two!'\n  object TTestWidget\n    Left = 16\n    Caption = "
              "''\n    Count = 0\n"
              "    Glyph = {\n      0A1BFF}\n  end\nend\n");
}

TEST_F(CoreForm, FillsAnExistingRoot)
{
    TTestForm form(nullptr);
    // The root lives on the stack and is filled in place, so the reader must neither create nor
    // delete it.
    ReadRootComponent(kFormText, &form);
    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(form.ComponentCount(), 3);
    EXPECT_EQ(form.LoadOrder.front(), "Form1");
    EXPECT_TRUE(form.ComponentState().Empty());
    EXPECT_EQ(WriteComponentToText(&form), kFormText);

    TTestWidget notAForm(nullptr);
    try {
        ReadRootComponent(kFormText, &notAForm);
        FAIL() << "a widget was filled from a form";
    } catch (const EParserError& e) {
        // The position is that of the class name: "object Form1: " takes 14 columns, so TTestForm
        // starts at column 15.
        EXPECT_EQ(e.Message(), "line 1, column 15: Class TTestForm does not match TTestWidget");
    }
}

TEST_F(CoreForm, ReadRootIsOwnedByTheOwner)
{
    TComponent owner(nullptr);
    // No smart pointer here, because the owner destroys the root when it goes out of scope.
    TComponent* root = ReadComponentFromText(kFormText, &owner);
    EXPECT_EQ(root->Owner(), &owner);
    EXPECT_EQ(owner.FindComponent("Form1"), root);
    // A second copy cannot take the same name in the same owner, and leaves nothing behind.
    EXPECT_THROW(ReadComponentFromText(kFormText, &owner), EParserError);
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST_F(CoreForm, FilesBothWays)
{
    // The process id keeps test runs at the same time from sharing one file.
    const auto path =
        std::filesystem::temp_directory_path() / ("vantrel_core_form_" + std::to_string(::getpid()) + ".txt");
    const auto form = BuildForm();
    WriteComponentToFile(form.get(), path.string());
    const std::unique_ptr<TComponent> root(ReadComponentFromFile(path.string(), nullptr));
    // The file has to be gone before the next read, which expects a missing file to raise
    // EFOpenError.
    std::filesystem::remove(path);
    EXPECT_EQ(WriteComponentToText(root.get()), kFormText);
    EXPECT_THROW(ReadComponentFromFile(path.string(), nullptr), EFOpenError);
    EXPECT_THROW(WriteComponentToFile(form.get(), (path / "no" / "such" / "dir").string()), EFCreateError);
}

TEST_F(CoreForm, WriterRefusesAClassWithoutItsOwnDescription)
{
    TTestForm form(nullptr);
    form.SetName("Form1");
    auto* w = new test::TUndescribedWidget(&form);
    w->SetName("W");
    try {
        WriteComponentToText(&form);
        FAIL() << "the writer took a class it cannot read back";
    } catch (const EWriteError& e) {
        EXPECT_NE(e.Message().find("TUndescribedWidget"), String::npos) << e.Message();
    }
    // The flags set for writing must be cleared on the error path too, on the form as well as on
    // the widget that caused the error.
    EXPECT_TRUE(form.ComponentState().Empty());
    EXPECT_TRUE(w->ComponentState().Empty());
}

}  // namespace
}  // namespace vantrel::vcl
