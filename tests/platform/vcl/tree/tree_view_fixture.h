#pragma once
// A shown form holding one tree view, with the leak counters checked after every test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/resource_counters.h"
#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/control_canvas.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/tree/tree_view.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl::testing {

// Window 204x164 with a 2-pixel client edge: a client area of 200x160, ten 16-pixel rows.
constexpr int TreeLeft = 10;
constexpr int TreeTop = 10;
constexpr int TreeWidth = 204;
constexpr int TreeHeight = 164;

template <class TView = TTreeView>
class TTreeViewFixtureOf : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::ResetWindowManager();
        gdi::ResetGraphics();
        FResources = vantrel::testing::TResourceSnapshot();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 400, 300);
        Tree = new TView(Form.get());
        Tree->SetParent(Form.get());
        Tree->SetBounds(TreeLeft, TreeTop, TreeWidth, TreeHeight);
        Form->Show();
        Pump();
    }

    void TearDown() override
    {
        Tree = nullptr;
        Form.reset();
        Pump();
        FreeDeviceContexts();
        FResources.ExpectUnchanged();
    }

    static void Pump() { Application()->ProcessMessages(); }

    // The form shows with the focus on its first tab stop, the tree; this gives it to the form.
    void Unfocus()
    {
        win::SetFocus(Form->Handle());
        Pump();
        ASSERT_FALSE(Tree->Focused());
    }

    // Validates everything, then paints what is invalid now.
    void PaintNow()
    {
        Tree->Invalidate();
        win::UpdateWindow(Tree->Handle());
    }

    win::COLORREF ClientPixel(int X, int Y) const
    {
        const win::TPoint origin = Tree->ClientOrigin();
        return gdi::GetScreenPixel(origin.X + X, origin.Y + Y);
    }

    void MoveMouseTo(int ClientX, int ClientY)
    {
        const win::TPoint origin = Tree->ClientOrigin();
        win::MouseMoveTo(origin.X + ClientX, origin.Y + ClientY);
        Pump();
    }

    void ClickAt(int ClientX, int ClientY)
    {
        MoveMouseTo(ClientX, ClientY);
        win::MouseButtonDown(win::mbLeft);
        win::MouseButtonUp(win::mbLeft);
        Pump();
    }

    void Press(win::WORD Key)
    {
        win::KeyPress(Key);
        Pump();
    }

    // Adds Count children named Prefix0, Prefix1, ... under Parent (roots when nullptr).
    std::vector<TTreeNode*> AddChildren(TTreeNode* Parent, const std::string& Prefix, int Count)
    {
        std::vector<TTreeNode*> nodes;
        for (int i = 0; i < Count; ++i) nodes.push_back(Tree->Items()->AddChild(Parent, Prefix + std::to_string(i)));
        return nodes;
    }

    std::unique_ptr<TForm> Form;
    TView* Tree = nullptr;

private:
    vantrel::testing::TResourceSnapshot FResources;
};

using TTreeViewFixture = TTreeViewFixtureOf<>;

}  // namespace vantrel::vcl::testing
