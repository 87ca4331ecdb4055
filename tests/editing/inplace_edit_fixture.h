#pragma once
// A form with a TVantrelView of a few nodes and a styled in-place editor on it, set up the way the
// tree view will host it: created with the view as owner and parent, FTree set, bound to the
// selected node (FEditNode, UpdateContents, SelectAll) and placed over that node's value cell.
// The application's side answers every editing event from a small model and logs the events;
// input goes through the input device.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/vantrel_view_access.h"
#include "support/view_harness.h"
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/strings.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::testing {

// The model the event handlers answer from, per node text.
struct TNodeModel {
    String Value;
    bool Password = false;
    int MaxLength = -1;  // -1: the handler leaves the limit alone
    TEditStyle Style = etsSimple;
    std::vector<String> Picks;
    bool ReadOnly = false;
};

class InplaceEditTest : public ViewHarness {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        MakeView(300, 200, [this](TVantrelView& V) {
            V.SetWidthOutline(120);
            Alpha = V.Items()->Add(nullptr, "Alpha");
            Beta = V.Items()->Add(nullptr, "Beta");
            Gamma = V.Items()->Add(nullptr, "Gamma");
            V.OnGetNodeData = TTreeGetNodeDataEvent([this](TTreeNode* N, String& Data, bool& Pwd, int& Max) {
                Log.push_back("GetNodeData " + N->Text());
                const TNodeModel& m = Model[N->Text()];
                Data = m.Value;
                if (m.Password) Pwd = true;
                if (m.MaxLength >= 0) Max = m.MaxLength;
            });
            V.OnGetEditStyle = TTreeGetEditStyleEvent([this](TTreeNode* N, TEditStyle& S) {
                Log.push_back("GetEditStyle " + N->Text());
                S = Model[N->Text()].Style;
            });
            V.OnIsReadOnlyNode = TTreeIsReadOnlyNodeEvent([this](TTreeNode* N, bool& R) {
                Log.push_back("IsReadOnlyNode " + N->Text());
                if (Model[N->Text()].ReadOnly) R = true;
            });
            V.OnGetPicklist = TTreeGetPicklistEvent([this](TTreeNode* N, vcl::TStrings*& L) {
                Log.push_back("GetPicklist " + N->Text());
                for (const String& s : Model[N->Text()].Picks) L->Add(s);
            });
            V.OnValidateNodeData = TTreeValidateNodeDataEvent(
                [this](TTreeNode* N, const String& Data) { Commits.push_back(N->Text() + "=" + Data); });
            V.OnEditButtonClick =
                TTreeEditButtonClickEvent([this](TTreeNode* N) { ButtonClicks.push_back(N->Text()); });
        });
        Other = new vcl::TEdit(Form.get());
        Other->SetParent(Form.get());
        Other->SetBounds(250, 180, 40, 18);
        Edit = new TVantrelInplaceEdit(View);
        Edit->SetTree(View);
        Edit->SetParent(View);
        TVantrelViewTestAccess::SetInplaceEdit(*View, Edit);
        View->SetFocus();
        Pump();
    }

    void TearDown() override
    {
        win::SetSysLocaleFarEast(false);
        Edit = nullptr;
        Other = nullptr;
        ViewHarness::TearDown();
    }

public:
    // Selects Node, binds the editor to it and places it over its value cell.
    void Open(TTreeNode* Node)
    {
        View->SetSelected(Node);
        TVantrelViewTestAccess::SetEditNode(*View, Node);
        Edit->UpdateContents();
        Edit->SelectAll();
        Edit->Move(ValueCell(Node));
        Pump();
        Log.clear();
    }

    // The node's value cell as the tree view lays the editor over it.
    win::TRect ValueCell(TTreeNode* Node) const
    {
        win::TRect r = Node->DisplayRect(false);
        r.Left = View->WidthOutline() + 2;
        r.Right -= 2;
        return r;
    }

    // A point of the editor's client area on the screen.
    win::TPoint EditPoint(int X, int Y) const { return Edit->ClientToScreen(win::Point(X, Y)); }

    static void MoveTo(win::TPoint P)
    {
        win::MouseMoveTo(P.X, P.Y);
        Pump();
    }

    std::pair<int, int> Sel() const
    {
        win::DWORD s = 0, e = 0;
        win::SendMessageA(Edit->Handle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&s),
                          reinterpret_cast<win::LPARAM>(&e));
        return {static_cast<int>(s), static_cast<int>(e)};
    }

    // Another control of the form takes the focus.
    void FocusOther()
    {
        Other->SetFocus();
        Pump();
    }

    bool EditFocused() const { return win::GetFocus() == Edit->Handle(); }
    bool ListShown() const
    {
        return Edit->ActiveList() != nullptr && Edit->ActiveList()->HandleAllocated() &&
               win::IsWindowVisible(Edit->ActiveList()->Handle()) != 0;
    }

    TVantrelInplaceEdit* Edit = nullptr;
    vcl::TEdit* Other = nullptr;
    TTreeNode* Alpha = nullptr;
    TTreeNode* Beta = nullptr;
    TTreeNode* Gamma = nullptr;
    std::map<String, TNodeModel> Model;
    std::vector<String> Log;
    std::vector<String> Commits;
    std::vector<String> ButtonClicks;
};

}  // namespace vantrel::testing
