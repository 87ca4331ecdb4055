#include "controls_fixture.h"

#include <vantrel/platform/vcl/controls/button.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using ControlLifetimeTest = ControlsTest;

TEST_F(ControlLifetimeTest, OwnerFreesControlsAndTheirWindows)
{
    const int Before = LiveWindowCount();
    auto Form = MakeForm();
    auto* Button = new TButton(Form.get());
    Button->SetParent(Form.get());
    auto* Panel = new TProbe(Form.get(), nullptr, "Panel");
    Panel->SetParent(Form.get());
    auto* Inner = new TProbe(Form.get(), nullptr, "Inner");
    Inner->SetParent(Panel);
    Form->Show();
    Pump();
    EXPECT_TRUE(Inner->HandleAllocated());
    EXPECT_EQ(LiveWindowCount(), Before + 4);
    EXPECT_EQ(GetParent(Inner->Handle()), Panel->Handle());

    // A control freed on its own leaves its parent's list and takes its window along.
    delete Button;
    EXPECT_EQ(Form->ControlCount(), 1);
    EXPECT_EQ(LiveWindowCount(), Before + 3);

    Form.reset();
    EXPECT_EQ(LiveWindowCount(), Before);
}

TEST_F(ControlLifetimeTest, HandleIsCreatedOnDemandWithItsParents)
{
    auto Form = MakeForm();
    auto* Probe = new TProbe(Form.get(), nullptr, "Probe");
    Probe->SetParent(Form.get());
    Probe->SetBounds(5, 6, 70, 30);
    EXPECT_FALSE(Form->HandleAllocated());
    EXPECT_FALSE(Probe->HandleAllocated());

    const HWND Wnd = Probe->Handle();
    ASSERT_TRUE(IsWindow(Wnd));
    EXPECT_TRUE(Form->HandleAllocated());
    EXPECT_EQ(GetParent(Wnd), Form->Handle());
    EXPECT_NE(static_cast<DWORD>(GetWindowLongA(Wnd, GWL_STYLE)) & WS_CHILD, 0u);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(Form->Handle(), GWL_STYLE)) & (WS_POPUP | WS_CLIPCHILDREN),
              WS_POPUP | WS_CLIPCHILDREN);
    // Hidden form: the child exists but nothing shows.
    EXPECT_FALSE(IsWindowVisible(Wnd));
    RECT R;
    GetWindowRect(Wnd, &R);
    EXPECT_EQ(R, Rect(105, 106, 175, 136));
}

TEST_F(ControlLifetimeTest, RecreateWndKeepsStateAndGivesNewWindows)
{
    auto Form = MakeForm();
    auto* Probe = new TProbe(Form.get(), nullptr, "Probe");
    Probe->SetParent(Form.get());
    auto* Child = new TProbe(Form.get(), nullptr, "Child");
    Child->SetParent(Probe);
    Probe->SetBounds(10, 20, 120, 60);
    Probe->SetText("kept");

    // Without a window there is nothing to recreate.
    Probe->RecreateWnd();
    EXPECT_FALSE(Probe->HandleAllocated());

    Form->Show();
    Pump();
    Probe->SetFocus();
    ASSERT_TRUE(Probe->Focused());
    const HWND OldWnd = Probe->Handle();
    const HWND OldChild = Child->Handle();
    const int EntersBefore = Probe->SetFocusCount;

    Probe->RecreateWnd();
    const HWND NewWnd = Probe->Handle();
    EXPECT_NE(NewWnd, OldWnd);
    EXPECT_FALSE(IsWindow(OldWnd));
    EXPECT_FALSE(IsWindow(OldChild));
    ASSERT_TRUE(Child->HandleAllocated());
    EXPECT_EQ(GetParent(Child->Handle()), NewWnd);
    EXPECT_EQ(Probe->BoundsRect(), Rect(10, 20, 130, 80));
    EXPECT_EQ(Probe->Text(), "kept");
    char Buffer[16] = {};
    GetWindowTextA(NewWnd, Buffer, sizeof Buffer);
    EXPECT_STREQ(Buffer, "kept");
    EXPECT_TRUE(IsWindowVisible(NewWnd));
    EXPECT_TRUE(Probe->Focused());
    EXPECT_EQ(Probe->SetFocusCount, EntersBefore + 1);
    EXPECT_FALSE(Probe->ControlState().Contains(csRecreating));
    EXPECT_EQ(Form->ActiveControl(), Probe);
}

TEST_F(ControlLifetimeTest, ParentArrangesAlignedChildren)
{
    auto Form = MakeForm();
    auto* Top = new TProbe(Form.get(), nullptr, "Top");
    Top->SetHeight(30);
    Top->SetAlign(alTop);
    Top->SetParent(Form.get());
    auto* Left = new TProbe(Form.get(), nullptr, "Left");
    Left->SetWidth(50);
    Left->SetAlign(alLeft);
    Left->SetParent(Form.get());
    auto* Client = new TProbe(Form.get(), nullptr, "Client");
    Client->SetAlign(alClient);
    Client->SetParent(Form.get());
    Form->Show();
    Pump();
    EXPECT_EQ(Top->BoundsRect(), Rect(0, 0, 300, 30));
    EXPECT_EQ(Left->BoundsRect(), Rect(0, 30, 50, 200));
    EXPECT_EQ(Client->BoundsRect(), Rect(50, 30, 300, 200));

    Form->SetClientWidth(400);
    EXPECT_EQ(Form->ClientWidth(), 400);
    EXPECT_EQ(Client->BoundsRect(), Rect(50, 30, 400, 200));
}

TEST_F(ControlLifetimeTest, ParentFontAndColorFollowTheParent)
{
    auto Form = MakeForm();
    auto* Probe = new TProbe(Form.get(), nullptr, "Probe");
    Probe->SetParent(Form.get());
    EXPECT_EQ(Probe->Color(), Form->Color());
    Form->Font()->SetSize(14);
    EXPECT_EQ(Probe->Font()->Size(), 14);
    EXPECT_TRUE(Probe->ParentFont());

    // A font of its own stops the following.
    Probe->Font()->SetSize(9);
    EXPECT_FALSE(Probe->ParentFont());
    Form->Font()->SetSize(20);
    EXPECT_EQ(Probe->Font()->Size(), 9);
    Form->SetColor(clRed);
    EXPECT_EQ(Probe->Color(), clRed);
}

}  // namespace
}  // namespace vantrel::vcl::testing
