#pragma once
// A form with a TVantrelView holding a small stand-in for the styled editor: an edit line that
// owns and parents a drop-down list, drops it down below itself as the editor does, keeps the
// focus, and records the CloseUp calls the list makes.

#include <algorithm>
#include <string>
#include <vector>

#include "support/view_harness.h"
#include <vantrel/editing/popup_list_owner.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/controls/list_box.h>
#include <vantrel/platform/vcl/strings.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::testing {

class TTestListOwner : public vcl::TEdit, public TPopupListOwner {
public:
    using vcl::TEdit::TEdit;

    void CloseUp(bool Accept) override
    {
        if (List == nullptr || !Open) return;
        CloseUps.push_back(Accept);
        Open = false;
        win::SetWindowPos(
            List->Handle(), nullptr, 0, 0, 0, 0,
            win::SWP_NOSIZE | win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE | win::SWP_HIDEWINDOW);
    }

    vcl::TCustomListBox* List = nullptr;
    bool Open = false;
    std::vector<bool> CloseUps;
};

class PopupListTest : public ViewHarness {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        MakeView(300, 200);
        Owner = new TTestListOwner(View);
        Owner->SetParent(View);
        Owner->SetBounds(40, 30, 150, 18);
        Pump();
    }

    void TearDown() override
    {
        Owner = nullptr;
        ViewHarness::TearDown();
    }

public:
    // A new list of class T, owned and parented by the owner edit, hidden, holding Texts (any
    // list made before is freed).
    template <class T>
    T& MakeList(const std::vector<vcl::String>& Texts)
    {
        delete Owner->List;
        Owner->Open = false;
        Owner->CloseUps.clear();
        auto* list = new T(Owner);
        list->SetVisible(false);
        list->SetParent(Owner);
        list->SetIntegralHeight(true);
        for (const vcl::String& s : Texts) list->Items()->Add(s);
        Owner->List = list;
        return *list;
    }

    // Shows the list below the owner, at most 8 rows, and gives the owner the focus.
    void DropDown()
    {
        vcl::TCustomListBox& list = *Owner->List;
        list.SetWidth(Owner->Width());
        list.SetHeight(std::min(list.Count(), 8) * list.ItemHeight() + 4);
        const win::TPoint p = View->ClientToScreen(win::Point(Owner->Left(), Owner->Top()));
        win::SetWindowPos(list.Handle(), win::HWND_TOP, p.X, p.Y + Owner->Height(), 0, 0,
                          win::SWP_NOSIZE | win::SWP_NOACTIVATE | win::SWP_SHOWWINDOW);
        Owner->Open = true;
        Owner->SetFocus();
        Pump();
    }

    // A character (its code point) sent to the list window, as the editor passes on what is
    // typed into it.
    void Type(vcl::TChar Key) const
    {
        win::SendMessageA(Owner->List->Handle(), win::WM_CHAR, static_cast<win::WPARAM>(Key), 0);
    }

    // The screen point DX pixels into item Index, half-way down.
    win::TPoint ItemPoint(int Index, int DX = 40) const
    {
        const win::TRect r = Owner->List->ItemRect(Index);
        return Owner->List->ClientToScreen(win::Point(r.Left + DX, r.Top + r.Height() / 2));
    }

    static void MoveTo(win::TPoint P)
    {
        win::MouseMoveTo(P.X, P.Y);
        Pump();
    }

    // A click far enough in time from the last press not to make a double click.
    static void ClickAt(win::TPoint P, win::TMouseButton Button = win::mbLeft)
    {
        win::AdvanceClock(win::GetDoubleClickTime() + 1);
        MoveTo(P);
        win::MouseClick(Button);
        Pump();
    }

    static bool IsShown(vcl::TWinControl& Control)
    {
        return Control.HandleAllocated() && win::IsWindowVisible(Control.Handle()) != 0;
    }

    TTestListOwner* Owner = nullptr;  // owned by the view
};

}  // namespace vantrel::testing
