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

TTestWidget* Widget(TComponent* Root, const char* Name)
{
    return dynamic_cast<TTestWidget*>(Root->FindComponent(Name));
}

class CoreForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::RegisterTestClasses();
        LiveBefore = TTestWidget::Live;
    }
    void TearDown() override { EXPECT_EQ(TTestWidget::Live, LiveBefore) << "widgets outlived the test"; }

    // The form of kFormText, built by code.
    std::unique_ptr<TTestForm> BuildForm()
    {
        auto Form = std::make_unique<TTestForm>(nullptr);
        Form->SetName("Form1");
        Form->SetCaption("it's\r\nnext");
        Form->OnShow = TNotifyEvent::Bind(Form.get(), &TTestForm::FormShow);
        auto* Panel = new TTestWidget(Form.get());
        Panel->SetName("Panel");
        Panel->SetLeft(10);
        Panel->SetCaption("Panel");
        Panel->SetOptions({test::toBold, test::toUnderline});
        Panel->SetColor(clSilver);
        Panel->SetCount(3);
        Panel->OnClick = TNotifyEvent::Bind(Form.get(), &TTestForm::WidgetClick);
        Panel->Font()->SetName("Arial");
        Panel->Font()->SetStyle({test::toItalic});
        Panel->Lines()->SetCommaText("a,b");
        Panel->SetGlyph({0x00, 0x01, 0xFF});
        Panel->Nodes = {TTestNode{"root", 2, {TTestNode{"leaf", 0, {}}}}, TTestNode{"second", 0, {}}};
        auto* Button = new TTestWidget(Form.get());
        Button->SetName("Button");
        Button->SetParent(Panel);
        Button->SetLeft(-5);
        Button->SetVisible(false);
        Button->SetShape(test::tsTriangle);
        Button->SetColor(0x123456);
        Button->ClickKey = 0;
        Button->OnCount = test::TTestCountEvent::Bind(Form.get(), &TTestForm::WidgetCount);
        auto* Label = new TTestWidget(Form.get());
        Label->SetName("Label");
        Label->SetCaption("Label");
        Button->SetBuddy(Label);
        // A handler the form does not publish is not written.
        Label->OnClick = [](TObject*) {};
        return Form;
    }

    int LiveBefore = 0;
};

TEST_F(CoreForm, WritesPublishedPropertiesAndNestedComponents)
{
    const auto Form = BuildForm();
    EXPECT_EQ(WriteComponentToText(Form.get()), kFormText);
    EXPECT_TRUE(Form->ComponentState().Empty());
}

TEST_F(CoreForm, ReadsWhatWasWritten)
{
    const std::unique_ptr<TComponent> Root(ReadComponentFromText(kFormText, nullptr));
    auto* Form = dynamic_cast<TTestForm*>(Root.get());
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Form->Name(), "Form1");
    EXPECT_EQ(Form->Caption(), "it's\r\nnext");
    ASSERT_EQ(Form->ComponentCount(), 3);

    TTestWidget* Panel = Widget(Form, "Panel");
    TTestWidget* Button = Widget(Form, "Button");
    TTestWidget* Label = Widget(Form, "Label");
    ASSERT_TRUE(Panel && Button && Label);
    EXPECT_EQ(Button->Owner(), Form);
    EXPECT_EQ(Button->Parent(), Panel);
    EXPECT_EQ(Panel->Parent(), nullptr);
    EXPECT_EQ(Panel->Left(), 10);
    EXPECT_EQ(Panel->Options(), (test::TTestOptions{test::toBold, test::toUnderline}));
    EXPECT_EQ(Panel->Color(), clSilver);
    EXPECT_EQ(Panel->Font()->Name(), "Arial");
    EXPECT_EQ(Panel->Font()->Size(), 8);
    EXPECT_EQ(Panel->Lines()->CommaText(), "a,b");
    EXPECT_EQ(Panel->Glyph(), (TBytes{0x00, 0x01, 0xFF}));
    ASSERT_EQ(Panel->Nodes.size(), 2u);
    ASSERT_EQ(Panel->Nodes[0].Children.size(), 1u);
    EXPECT_EQ(Panel->Nodes[0].Children[0].Text, "leaf");
    EXPECT_EQ(Panel->Nodes[0].State, 2);
    EXPECT_EQ(Button->Left(), -5);
    EXPECT_FALSE(Button->Visible());
    EXPECT_EQ(Button->Shape(), test::tsTriangle);
    EXPECT_EQ(Button->Color(), 0x123456);
    EXPECT_EQ(Button->ClickKey, 0);
    // A reference to a component further down the file.
    EXPECT_EQ(Button->Buddy(), Label);
    EXPECT_EQ(Label->ClickKey, 113);
    EXPECT_TRUE(Label->Visible());

    // Handlers run on the new root.
    Form->OnShow(Form);
    Panel->OnClick(Panel);
    int Count = 0;
    Button->OnCount(Button, Count);
    EXPECT_EQ(Count, 1);
    EXPECT_EQ(Form->Calls, (std::vector<String>{"FormShow", "WidgetClick Panel"}));
    EXPECT_FALSE(Label->OnClick.Assigned());
}

TEST_F(CoreForm, LoadingMarksAndLoadedOrder)
{
    const std::unique_ptr<TComponent> Root(ReadComponentFromText(kFormText, nullptr));
    auto* Form = dynamic_cast<TTestForm*>(Root.get());
    // Loaded runs once on every component, root first, after every property is in place.
    EXPECT_EQ(Form->LoadOrder, (std::vector<String>{"Form1", "Panel", "Button", "Label"}));
    for (const char* Name : {"Panel", "Button", "Label"}) {
        TTestWidget* W = Widget(Form, Name);
        EXPECT_EQ(W->LoadedCalls, 1) << Name;
        EXPECT_TRUE(W->StateWhenLoaded.Contains(csLoading)) << Name;
        EXPECT_FALSE(W->StateWhenLoaded.Contains(csReading)) << Name;
        EXPECT_TRUE(W->ComponentState().Empty()) << Name;
    }
    EXPECT_TRUE(Widget(Form, "Panel")->LoadingWhenLeftSet);
    EXPECT_TRUE(Form->ComponentState().Empty());
}

TEST_F(CoreForm, RoundTripIsExact)
{
    const std::unique_ptr<TComponent> Root(ReadComponentFromText(kFormText, nullptr));
    const String Written = WriteComponentToText(Root.get());
    EXPECT_EQ(Written, kFormText);
    const std::unique_ptr<TComponent> Again(ReadComponentFromText(Written, nullptr));
    EXPECT_EQ(WriteComponentToText(Again.get()), Written);
}

TEST_F(CoreForm, ReaderAcceptsTheWholeNotation)
{
    const char* Text =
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
    const std::unique_ptr<TComponent> Root(ReadComponentFromText(Text, nullptr));
    auto* Form = dynamic_cast<TTestForm*>(Root.get());
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Form->Caption(), "one two!");
    ASSERT_EQ(Form->ComponentCount(), 1);
    auto* W = dynamic_cast<TTestWidget*>(Form->Components(0));
    EXPECT_EQ(W->Name(), "");
    EXPECT_EQ(W->Left(), 16);
    EXPECT_EQ(W->Glyph(), (TBytes{0x0A, 0x1B, 0xFF}));
    EXPECT_EQ(WriteComponentToText(Form),
              "object Form1: TTestForm\n  Caption = 'one two!'\n  object TTestWidget\n    Left = 16\n    Caption = "
              "''\n    Count = 0\n"
              "    Glyph = {\n      0A1BFF}\n  end\nend\n");
}

TEST_F(CoreForm, FillsAnExistingRoot)
{
    TTestForm Form(nullptr);
    ReadRootComponent(kFormText, &Form);
    EXPECT_EQ(Form.Name(), "Form1");
    EXPECT_EQ(Form.ComponentCount(), 3);
    EXPECT_EQ(Form.LoadOrder.front(), "Form1");
    EXPECT_TRUE(Form.ComponentState().Empty());
    EXPECT_EQ(WriteComponentToText(&Form), kFormText);

    TTestWidget NotAForm(nullptr);
    try {
        ReadRootComponent(kFormText, &NotAForm);
        FAIL() << "a widget was filled from a form";
    } catch (const EParserError& E) {
        EXPECT_EQ(E.Message(), "line 1, column 15: Class TTestForm does not match TTestWidget");
    }
}

TEST_F(CoreForm, ReadRootIsOwnedByTheOwner)
{
    TComponent Owner(nullptr);
    TComponent* Root = ReadComponentFromText(kFormText, &Owner);
    EXPECT_EQ(Root->Owner(), &Owner);
    EXPECT_EQ(Owner.FindComponent("Form1"), Root);
    // A second copy cannot take the same name in the same owner, and leaves nothing behind.
    EXPECT_THROW(ReadComponentFromText(kFormText, &Owner), EParserError);
    EXPECT_EQ(Owner.ComponentCount(), 1);
}

TEST_F(CoreForm, FilesBothWays)
{
    const auto Path =
        std::filesystem::temp_directory_path() / ("vantrel_core_form_" + std::to_string(::getpid()) + ".txt");
    const auto Form = BuildForm();
    WriteComponentToFile(Form.get(), Path.string());
    const std::unique_ptr<TComponent> Root(ReadComponentFromFile(Path.string(), nullptr));
    std::filesystem::remove(Path);
    EXPECT_EQ(WriteComponentToText(Root.get()), kFormText);
    EXPECT_THROW(ReadComponentFromFile(Path.string(), nullptr), EFOpenError);
    EXPECT_THROW(WriteComponentToFile(Form.get(), (Path / "no" / "such" / "dir").string()), EFCreateError);
}

TEST_F(CoreForm, WriterRefusesAClassWithoutItsOwnDescription)
{
    TTestForm Form(nullptr);
    Form.SetName("Form1");
    auto* W = new test::TUndescribedWidget(&Form);
    W->SetName("W");
    try {
        WriteComponentToText(&Form);
        FAIL() << "the writer took a class it cannot read back";
    } catch (const EWriteError& E) {
        EXPECT_NE(E.Message().find("TUndescribedWidget"), String::npos) << E.Message();
    }
    EXPECT_TRUE(Form.ComponentState().Empty());
    EXPECT_TRUE(W->ComponentState().Empty());
}

}  // namespace
}  // namespace vantrel::vcl
