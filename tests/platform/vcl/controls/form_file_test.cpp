#include "controls_fixture.h"

#include <memory>
#include <string>
#include <vector>

#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>
#include <vantrel/platform/vcl/tree/tree_view.h>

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

const char* const kEditForm = R"(object EditForm: TForm
  ClientWidth = 250
  ClientHeight = 120
  object Who: TEdit
    Left = 10
    Top = 10
    Width = 150
    Height = 21
    TabOrder = 0
    Text = 'Ada'
    MaxLength = 5
    OnChange = WhoChange
  end
  object Secret: TEdit
    Left = 10
    Top = 40
    Width = 150
    Height = 21
    AutoSelect = False
    BorderStyle = bsNone
    Color = clYellow
    HideSelection = False
    PasswordChar = '*'
    ReadOnly = True
    TabOrder = 1
  end
  object Go: TButton
    Left = 10
    Top = 70
    Caption = 'Go'
    TabOrder = 2
  end
end
)";

TEST_F(ControlFormFileTest, EditsBesideAButtonReadTheirPropertiesAndWriteThemBack)
{
    auto form = std::make_unique<TForm>(nullptr);
    std::vector<String> changes;
    form->AddMethod("WhoChange",
                    TNotifyEvent([&](TObject* Sender) { changes.push_back(static_cast<TEdit*>(Sender)->Text()); }));
    ReadRootComponent(kEditForm, form.get());

    auto* name = dynamic_cast<TEdit*>(form->FindComponent("Who"));
    auto* secret = dynamic_cast<TEdit*>(form->FindComponent("Secret"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(secret, nullptr);
    EXPECT_EQ(name->Text(), "Ada");
    EXPECT_EQ(name->MaxLength(), 5);
    EXPECT_TRUE(name->AutoSelect());
    EXPECT_EQ(secret->PasswordChar(), '*');
    EXPECT_TRUE(secret->ReadOnly());
    EXPECT_FALSE(secret->AutoSelect());
    EXPECT_FALSE(secret->HideSelection());
    EXPECT_EQ(secret->BorderStyle(), bsNone);
    EXPECT_EQ(secret->Color(), clYellow);
    EXPECT_TRUE(changes.empty());

    // Driven like a user: the first edit takes the focus with its text selected, Tab moves on
    // to the one that does not select, Shift+Tab back; typing replaces the text up to
    // MaxLength, each character one change.
    form->Show();
    Pump();
    ASSERT_TRUE(name->Focused());
    EXPECT_EQ(name->SelLength(), 3);
    Press(VK_TAB);
    ASSERT_TRUE(secret->Focused());
    EXPECT_EQ(secret->SelLength(), 0);
    name->SetSelLength(0);
    Press(VK_TAB, {VK_SHIFT});
    ASSERT_TRUE(name->Focused());
    EXPECT_EQ(name->SelLength(), 3);
    TypeText("Grace!");
    Pump();
    EXPECT_EQ(name->Text(), "Grace");
    EXPECT_EQ(changes, (std::vector<String>{"G", "Gr", "Gra", "Grac", "Grace"}));

    const String written = WriteComponentToText(form.get());
    for (const char* line : {"Text = 'Grace'", "MaxLength = 5", "OnChange = WhoChange", "PasswordChar = '*'",
                             "ReadOnly = True", "AutoSelect = False", "BorderStyle = bsNone", "HideSelection = False"})
        EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;
    // The edits keep their defaults out, and the caption they do not have.
    const auto who = written.find("object Who");
    const String edits = written.substr(who, written.find("object Go") - who);
    for (const char* line : {"Caption", "TabStop", "ParentColor", "AutoSize", "ImeMode", "ImeName"})
        EXPECT_EQ(edits.find(line), String::npos) << line << "\n" << written;

    // What was written reads back into a form that writes the same.
    auto again = std::make_unique<TForm>(nullptr);
    again->AddMethod("WhoChange", TNotifyEvent([](TObject*) {}));
    ReadRootComponent(written, again.get());
    EXPECT_EQ(WriteComponentToText(again.get()), written);
}

TEST_F(ControlFormFileTest, APasswordCharOfMoreThanOneCharacterIsRefusedAtItsPlace)
{
    auto form = std::make_unique<TForm>(nullptr);
    const char* text = "object F: TForm\n  object E: TEdit\n    PasswordChar = 'ab'\n  end\nend\n";
    try {
        ReadRootComponent(text, form.get());
        FAIL() << "read";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.Line(), 3);
        EXPECT_NE(e.Message().find("one character"), String::npos) << e.Message();
    }
}

// The integer a written line "Name = N" holds, or -1 when the text has no such line.
int WrittenInteger(const String& Text, const String& Name)
{
    const auto at = Text.find("  " + Name + " = ");
    if (at == String::npos) return -1;
    return std::stoi(Text.substr(at + Name.size() + 5));
}

// Whether any window-owning control in Root's tree (Root included) has its window.
bool AnyWindowMade(TWinControl& Root)
{
    if (Root.HandleAllocated()) return true;
    for (int i = 0; i < Root.ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(Root.Controls(i)); child != nullptr && AnyWindowMade(*child))
            return true;
    return false;
}

// A form that was never shown is written from what it stores: no window is made for it or its
// controls, and the client size written is the one its window gets once it is shown.
TEST_F(ControlFormFileTest, ANeverShownFormIsWrittenWithoutMakingWindows)
{
    for (const TBorderStyle border : {bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin}) {
        SCOPED_TRACE(static_cast<int>(border));
        auto form = std::make_unique<TForm>(nullptr);
        form->SetName("Stored");
        form->SetBorderStyle(border);
        form->SetBounds(20, 30, 300, 200);
        auto* edit = new TEdit(form.get());
        edit->SetName("Who");
        edit->SetParent(form.get());
        auto* tree = new TTreeView(form.get());
        tree->SetName("Tree");
        tree->SetParent(form.get());
        tree->Items()->Add(nullptr, "Root");

        const String written = WriteComponentToText(form.get());
        EXPECT_FALSE(AnyWindowMade(*form)) << written;

        form->Show();
        Pump();
        ASSERT_TRUE(form->HandleAllocated());
        EXPECT_EQ(WrittenInteger(written, "ClientWidth"), form->ClientWidth()) << written;
        EXPECT_EQ(WrittenInteger(written, "ClientHeight"), form->ClientHeight()) << written;
        // Shown, it writes the same, visibility aside.
        String shown = WriteComponentToText(form.get());
        shown.erase(shown.find("  Visible = True\n"), 17);
        EXPECT_EQ(shown, written);

        // Read back, the copy has the original's bounds before and after it has a window.
        auto copy = std::make_unique<TForm>(nullptr);
        ReadRootComponent(written, copy.get());
        EXPECT_EQ(copy->BoundsRect(), Rect(20, 30, 320, 230));
        EXPECT_EQ(WriteComponentToText(copy.get()), written);
    }
}

// A form inside a control that can have no window of its own (a tree view without a parent) reads,
// writes and reads again without asking for a window, with its client size in the file too.
TEST_F(ControlFormFileTest, AFormInsideAWindowlessControlWritesAndReadsBack)
{
    const char* const cases[] = {
        "object Host: TTreeView\n  object Inner: TForm\n  end\nend\n",
        "object Host: TTreeView\n  object Inner: TForm\n    ClientWidth = 90\n    ClientHeight = 40\n  end\nend\n",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const std::unique_ptr<TComponent> host(ReadComponentFromText(text, nullptr));
        auto& tree = dynamic_cast<TTreeView&>(*host);
        String written;
        ASSERT_NO_THROW(written = WriteComponentToText(host.get()));
        EXPECT_FALSE(AnyWindowMade(tree)) << written;
        const std::unique_ptr<TComponent> again(ReadComponentFromText(written, nullptr));
        EXPECT_EQ(WriteComponentToText(again.get()), written);
    }
    const std::unique_ptr<TComponent> sized(ReadComponentFromText(cases[1], nullptr));
    const auto* inner = dynamic_cast<TForm*>(sized->FindComponent("Inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Width(), 90);
    EXPECT_EQ(inner->Height(), 40);
}

}  // namespace
}  // namespace vantrel::vcl::testing
