#include "controls_fixture.h"

#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using ControlFormFileTest = ControlsTest;

const char* const kForm = R"(object MainForm: TForm
  ClientWidth = 250
  ClientHeight = 120
  object Go: TButton
    Left = 10
    Top = 20
    Caption = 'Go'
    Default = True
    OnClick = GoClick
  end
end
)";

TEST_F(ControlFormFileTest, NestedControlsGetTheirParentAndEventsBindRunTimeHandlers)
{
    auto Form = std::make_unique<TForm>(nullptr);
    int Clicks = 0;
    Form->AddMethod("GoClick", TNotifyEvent([&](TObject*) { ++Clicks; }));
    ReadRootComponent(kForm, Form.get());

    EXPECT_EQ(Form->Name(), "MainForm");
    EXPECT_EQ(Form->ClientWidth(), 250);
    EXPECT_EQ(Form->ClientHeight(), 120);
    auto* Go = dynamic_cast<TButton*>(Form->FindComponent("Go"));
    ASSERT_NE(Go, nullptr);
    EXPECT_EQ(Go->Parent(), Form.get());
    EXPECT_EQ(Go->BoundsRect(), Rect(10, 20, 85, 45));
    EXPECT_EQ(Go->Caption(), "Go");
    EXPECT_TRUE(Go->Default());
    EXPECT_TRUE(Form->InheritsFrom(TForm::StaticClass()));

    Form->Show();
    Pump();
    Press(VK_RETURN);
    EXPECT_EQ(Clicks, 1);

    // Written back, the handler keeps its name.
    const String Written = WriteComponentToText(Form.get());
    EXPECT_NE(Written.find("OnClick = GoClick"), String::npos) << Written;
}

}  // namespace
}  // namespace vantrel::vcl::testing
