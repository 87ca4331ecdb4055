#pragma once
// A pop-up menu on a tree view of a shown form, driven through the input device, for the tests of
// the menu classes and of the view's own use of its menu. The menu holds
//
//   &Copy (Ctrl+C)   &Paste (disabled, Ctrl+V)   -   &Hidden (hidden, Ctrl+H)   C&hecked (checked)
//   &More > &Alpha, &Beta (Shift+Ctrl+B)
//
// and records what it and the tree view see: the menu's pop-ups, the entries clicked, and the
// keys, presses and releases that reach the host.

#include <gtest/gtest.h>

#include <vector>

#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/menus/menu_item.h>
#include <vantrel/platform/vcl/menus/menu_layout.h>
#include <vantrel/platform/vcl/menus/menu_tracker.h>
#include <vantrel/platform/vcl/menus/menu_window.h>
#include <vantrel/platform/vcl/menus/popup_menu.h>
#include <vantrel/platform/vcl/strings.h>
#include <vantrel/platform/vcl/tree/tree_view.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::testing {

class TPopupMenuScene {
public:
    // Indexes in the root item's list.
    enum { kCopy, kPaste, kLine, kHidden, kChecked, kMore };

    // Makes the menu, owned with its items by Owner, and gives it to Host.
    void MakeMenu(vcl::TComponent* Owner, vcl::TCustomTreeView* Host)
    {
        FOwner = Owner;
        FHost = Host;
        Menu = new vcl::TPopupMenu(Owner);
        Menu->SetName("Menu");
        Menu->OnPopup = [this](vcl::TObject*) { ++Popups; };
        vcl::TMenuItem* root = Menu->Items();
        AddItem(root, "&Copy")->SetShortCut(vcl::scCtrl | 'C');
        vcl::TMenuItem* paste = AddItem(root, "&Paste");
        paste->SetEnabled(false);
        paste->SetShortCut(vcl::scCtrl | 'V');
        AddItem(root, "-");
        vcl::TMenuItem* hidden = AddItem(root, "&Hidden");
        hidden->SetVisible(false);
        hidden->SetShortCut(vcl::scCtrl | 'H');
        AddItem(root, "C&hecked")->SetChecked(true);
        vcl::TMenuItem* more = AddItem(root, "&More");
        AddItem(more, "&Alpha");
        AddItem(more, "&Beta")->SetShortCut(vcl::scShift | vcl::scCtrl | 'B');
        Host->SetPopupMenu(Menu);
        Host->OnKeyDown = [this](vcl::TObject*, win::WORD& Key, vcl::TShiftState) {
            ++HostKeys;
            HostKeyCodes.push_back(Key);
        };
        Host->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ++HostPresses; };
        Host->OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { ++HostReleases; };
    }

    // An entry under Parent that records its clicks, and whether the menu was still open then.
    vcl::TMenuItem* AddItem(vcl::TMenuItem* Parent, const char* Caption)
    {
        auto* item = new vcl::TMenuItem(FOwner);
        item->SetCaption(Caption);
        item->OnClick = [this](vcl::TObject* Sender) {
            Clicked.push_back(static_cast<vcl::TMenuItem*>(Sender)->Caption());
            OpenAtClick.push_back(Menu->Tracking());
        };
        Parent->Add(item);
        return item;
    }

    // A client point of the host on the screen.
    win::TPoint Screen(int X, int Y) const { return FHost->ClientToScreen(win::TPoint{X, Y}); }

    static void MoveTo(win::TPoint P)
    {
        win::MouseMoveTo(P.X, P.Y);
        Loop();
    }
    static void ClickAt(win::TPoint P, win::TMouseButton Button = win::mbLeft)
    {
        win::MouseMoveTo(P.X, P.Y);
        win::MouseClick(Button);
        Loop();
    }
    void RightClick(int X, int Y) const { ClickAt(Screen(X, Y), win::mbRight); }
    // Each key pressed and released in turn, no modifiers held.
    static void Keys(const std::vector<win::WORD>& Keys)
    {
        for (win::WORD key : Keys) win::KeyPress(key);
        Loop();
    }

    const vcl::TMenuTracker& Tracker() const
    {
        const vcl::TMenuTracker* tracker = Menu->Tracker();
        EXPECT_NE(tracker, nullptr) << "no menu open";
        return *tracker;
    }
    win::TRect LevelRect(int Level) const
    {
        win::TRect r;
        win::GetWindowRect(Tracker().LevelWindow(Level)->Handle(), &r);
        return r;
    }
    // The row of an entry, in screen coordinates.
    win::TRect RowRect(int Level, int Index) const
    {
        const vcl::TMenuRow* row = Tracker().LevelLayout(Level).RowOfItem(Index);
        EXPECT_NE(row, nullptr) << "entry " << Index << " not shown";
        const win::TRect window = LevelRect(Level);
        return win::Rect(window.Left + row->Rect.Left, window.Top + row->Rect.Top, window.Left + row->Rect.Right,
                         window.Top + row->Rect.Bottom);
    }
    win::TPoint RowCenter(int Level, int Index) const
    {
        const win::TRect r = RowRect(Level, Index);
        return win::TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    vcl::TPopupMenu* Menu = nullptr;
    int Popups = 0;
    int HostKeys = 0;
    std::vector<win::WORD> HostKeyCodes;
    int HostPresses = 0;
    int HostReleases = 0;
    std::vector<vcl::String> Clicked;
    std::vector<bool> OpenAtClick;

private:
    static void Loop() { vcl::Application()->ProcessMessages(); }

    vcl::TComponent* FOwner = nullptr;
    vcl::TCustomTreeView* FHost = nullptr;
};

}  // namespace vantrel::testing
