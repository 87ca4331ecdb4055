/*
 * Reads forms from their text description into live forms and checks the resulting properties,
 * parents, event handlers and windows. An event is stored as a name, which is matched with a
 * handler the form was given under that name, and the same name comes out when the form is written
 * back.
 */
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
    auto form = std::make_unique<TForm>(nullptr);
    int clicks = 0;
    // Registered before reading, so that GoClick in the text finds its handler.
    form->AddMethod("GoClick", TNotifyEvent([&](TObject*) { ++clicks; }));
    ReadRootComponent(kForm, form.get());

    EXPECT_EQ(form->Name(), "MainForm");
    EXPECT_EQ(form->ClientWidth(), 250);
    EXPECT_EQ(form->ClientHeight(), 120);
    auto* go = dynamic_cast<TButton*>(form->FindComponent("Go"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Parent(), form.get());
    // The text gives no size, so the button keeps its default of 75 x 25: 10 + 75 = 85 and 20 + 25
    // = 45.
    EXPECT_EQ(go->BoundsRect(), Rect(10, 20, 85, 45));
    EXPECT_EQ(go->Caption(), "Go");
    EXPECT_TRUE(go->Default());
    EXPECT_TRUE(form->InheritsFrom(TForm::StaticClass()));

    form->Show();
    Pump();
    // Enter reaches the button through Default = True.
    Press(VK_RETURN);
    EXPECT_EQ(clicks, 1);

    // Written back, the handler keeps its name.
    const String written = WriteComponentToText(form.get());
    EXPECT_NE(written.find("OnClick = GoClick"), String::npos) << written;
}

// A shown form is written with Visible = True; read back, it and its controls show at once.
TEST_F(ControlFormFileTest, AVisibleFormReadFromAFileShowsItsControls)
{
    const char* const text = R"(object Shown: TForm
  Visible = True
  object Go: TButton
    Left = 10
    Top = 20
    Caption = 'Go'
  end
end
)";
    auto form = std::make_unique<TForm>(nullptr);
    ReadRootComponent(text, form.get());
    // Show() has not been called yet: Visible = True alone must bring up the windows.
    Pump();
    auto* go = dynamic_cast<TButton*>(form->FindComponent("Go"));
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(form->Showing());
    EXPECT_TRUE(go->Showing());
    ASSERT_TRUE(go->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(go->Handle()));
    // Showing a form that is already visible must leave its controls visible.
    form->Show();
    EXPECT_TRUE(IsWindowVisible(go->Handle()));
}

}  // namespace
}  // namespace vantrel::vcl::testing
