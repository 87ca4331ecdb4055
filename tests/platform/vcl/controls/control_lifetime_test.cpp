/*
 * Checks when window controls gain, replace and lose their windows, and what a parent passes on to
 * its children: alignment, font and colour. Each test builds a hidden form whose controls have two
 * ties: the form as owner, which frees them, and a parent set by SetParent, which decides where
 * their windows nest. Windows are made on demand, by Show or by asking for a handle, so the tests
 * ask HandleAllocated() before Handle() wherever existence itself is in question. The fixture
 * compares resources after each test, so the form must be gone by then.
 */
#include "controls_fixture.h"

#include "support/no_new_drawing_objects.h"
#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/controls/list_box.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using ControlLifetimeTest = ControlsTest;

TEST_F(ControlLifetimeTest, OwnerFreesControlsAndTheirWindows)
{
    const int before = LiveWindowCount();
    auto form = MakeForm();
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    auto* panel = new TProbe(form.get(), nullptr, "Panel");
    panel->SetParent(form.get());
    auto* inner = new TProbe(form.get(), nullptr, "Inner");
    inner->SetParent(panel);
    form->Show();
    Pump();
    EXPECT_TRUE(inner->HandleAllocated());
    // The form, the button, the panel and the inner probe have one window each.
    EXPECT_EQ(LiveWindowCount(), before + 4);
    EXPECT_EQ(GetParent(inner->Handle()), panel->Handle());

    // A control freed on its own leaves its parent's list and takes its window along.
    delete button;
    // Only direct children count: the panel remains, while the inner probe belongs to the panel's
    // list.
    EXPECT_EQ(form->ControlCount(), 1);
    EXPECT_EQ(LiveWindowCount(), before + 3);

    // The panel and the inner probe are never deleted here; the form frees them as their owner,
    // though inner's parent is the panel.
    form.reset();
    EXPECT_EQ(LiveWindowCount(), before);
}

TEST_F(ControlLifetimeTest, HandleIsCreatedOnDemandWithItsParents)
{
    auto form = MakeForm();
    auto* probe = new TProbe(form.get(), nullptr, "Probe");
    probe->SetParent(form.get());
    probe->SetBounds(5, 6, 70, 30);
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_FALSE(probe->HandleAllocated());

    // Asking the child for its handle must create the form's window first, since a child window
    // needs its parent.
    const HWND wnd = probe->Handle();
    ASSERT_TRUE(IsWindow(wnd));
    EXPECT_TRUE(form->HandleAllocated());
    EXPECT_EQ(GetParent(wnd), form->Handle());
    EXPECT_NE(static_cast<DWORD>(GetWindowLongA(wnd, GWL_STYLE)) & WS_CHILD, 0u);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(form->Handle(), GWL_STYLE)) & (WS_POPUP | WS_CLIPCHILDREN),
              WS_POPUP | WS_CLIPCHILDREN);
    // Hidden form: the child exists but nothing shows.
    EXPECT_FALSE(IsWindowVisible(wnd));
    RECT r;
    GetWindowRect(wnd, &r);
    // Screen coordinates: the borderless form is at (100, 100), so left is 100 + 5, top 100 + 6,
    // right 105 + 70 and bottom 106 + 30.
    EXPECT_EQ(r, Rect(105, 106, 175, 136));
}

TEST_F(ControlLifetimeTest, RecreateWndKeepsStateAndGivesNewWindows)
{
    auto form = MakeForm();
    auto* probe = new TProbe(form.get(), nullptr, "Probe");
    probe->SetParent(form.get());
    auto* child = new TProbe(form.get(), nullptr, "Child");
    child->SetParent(probe);
    probe->SetBounds(10, 20, 120, 60);
    probe->SetText("kept");

    // Without a window there is nothing to recreate.
    probe->RecreateWnd();
    EXPECT_FALSE(probe->HandleAllocated());

    form->Show();
    Pump();
    probe->SetFocus();
    ASSERT_TRUE(probe->Focused());
    const HWND oldWnd = probe->Handle();
    const HWND oldChild = child->Handle();
    // The SetFocus above has already been counted, so the check below looks at the difference.
    const int entersBefore = probe->SetFocusCount;

    probe->RecreateWnd();
    const HWND newWnd = probe->Handle();
    EXPECT_NE(newWnd, oldWnd);
    EXPECT_FALSE(IsWindow(oldWnd));
    EXPECT_FALSE(IsWindow(oldChild));
    // This must come before child->Handle(), which would create a missing window and hide the
    // failure.
    ASSERT_TRUE(child->HandleAllocated());
    EXPECT_EQ(GetParent(child->Handle()), newWnd);
    EXPECT_EQ(probe->BoundsRect(), Rect(10, 20, 130, 80));
    EXPECT_EQ(probe->Text(), "kept");
    char buffer[16] = {};
    // Reads the text from the new window itself, as Text() alone would not show that the window
    // received it.
    GetWindowTextA(newWnd, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "kept");
    EXPECT_TRUE(IsWindowVisible(newWnd));
    EXPECT_TRUE(probe->Focused());
    EXPECT_EQ(probe->SetFocusCount, entersBefore + 1);
    EXPECT_FALSE(probe->ControlState().Contains(csRecreating));
    EXPECT_EQ(form->ActiveControl(), probe);
}

// A window control whose font cannot be made gets no window at all, rather than one that never
// received its font; the next Handle() makes a complete window once fonts can be made again.
TEST_F(ControlLifetimeTest, AFontThatCannotBeMadeLeavesNoWindow)
{
    auto form = MakeForm();
    auto* list = new TListBox(form.get());
    list->SetParent(form.get());
    // The form's window is made first, so that the count below includes it and only the list's
    // creation runs under the quota.
    form->HandleNeeded();
    list->Font()->SetSize(list->Font()->Size() + 3);  // a font of its own, not yet made
    const int windows = LiveWindowCount();
    {
        // The quota ends with this block; the later Handle() needs to make the font.
        vantrel::testing::TNoNewDrawingObjects quota;
        EXPECT_THROW(list->HandleNeeded(), EOutOfResources);
    }
    EXPECT_FALSE(list->HandleAllocated());
    EXPECT_EQ(LiveWindowCount(), windows);

    const HWND wnd = list->Handle();
    EXPECT_EQ(SendMessageA(wnd, WM_GETFONT, 0, 0), static_cast<LRESULT>(HandleValue(list->Font()->Handle())));
}

TEST_F(ControlLifetimeTest, ParentArrangesAlignedChildren)
{
    auto form = MakeForm();
    auto* top = new TProbe(form.get(), nullptr, "Top");
    top->SetHeight(30);
    top->SetAlign(alTop);
    top->SetParent(form.get());
    auto* left = new TProbe(form.get(), nullptr, "Left");
    left->SetWidth(50);
    left->SetAlign(alLeft);
    left->SetParent(form.get());
    auto* client = new TProbe(form.get(), nullptr, "Client");
    client->SetAlign(alClient);
    client->SetParent(form.get());
    form->Show();
    Pump();
    // The top probe takes the full width and 30 rows, the left one 50 columns of the remaining 170
    // rows, and the client one the 250 x 170 left over.
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 300, 30));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 30, 50, 200));
    EXPECT_EQ(client->BoundsRect(), Rect(50, 30, 300, 200));

    form->SetClientWidth(400);
    EXPECT_EQ(form->ClientWidth(), 400);
    EXPECT_EQ(client->BoundsRect(), Rect(50, 30, 400, 200));
}

TEST_F(ControlLifetimeTest, ParentFontAndColorFollowTheParent)
{
    auto form = MakeForm();
    auto* probe = new TProbe(form.get(), nullptr, "Probe");
    probe->SetParent(form.get());
    EXPECT_EQ(probe->Color(), form->Color());
    form->Font()->SetSize(14);
    EXPECT_EQ(probe->Font()->Size(), 14);
    EXPECT_TRUE(probe->ParentFont());

    // A font of its own stops the following.
    probe->Font()->SetSize(9);
    EXPECT_FALSE(probe->ParentFont());
    // The form's font changes again, and the probe must stay at 9 instead of going to 20.
    form->Font()->SetSize(20);
    EXPECT_EQ(probe->Font()->Size(), 9);
    // Font and colour follow separately: the probe that left the parent's font still takes its
    // colour.
    form->SetColor(clRed);
    EXPECT_EQ(probe->Color(), clRed);
}

}  // namespace
}  // namespace vantrel::vcl::testing
