#pragma once
// A view of a small tree for the mouse and keyboard commands, driven through the input device:
//
//   A          (expanded)      level 0
//     A1                       level 1
//     A2       (expanded)
//       A2a                    level 2
//     A3
//   B          (collapsed)
//     B1
//   C
//
// Every node starts unchecked (state 1); WidthOutline is 150, Indent 19. The application's side
// logs what the commands cause: "ask N" for OnIsReadOnlyNode (the first step of ShowEditor),
// "commit N=TEXT" for OnValidateNodeData, "toggle N" for OnStateChange, "key C" for OnKeyPress.
// The view has the keyboard focus.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/vantrel_view_access.h"
#include "support/view_harness.h"
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/text/utf8.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::testing {

class CommandsTest : public ViewHarness {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        MakeView(300, 200, [this](TVantrelView& V) {
            V.SetWidthOutline(150);
            vcl::TTreeNodes& items = *V.Items();
            A = items.Add(nullptr, "A");
            A1 = items.AddChild(A, "A1");
            A2 = items.AddChild(A, "A2");
            A2a = items.AddChild(A2, "A2a");
            A3 = items.AddChild(A, "A3");
            B = items.Add(nullptr, "B");
            B1 = items.AddChild(B, "B1");
            C = items.Add(nullptr, "C");
            for (TTreeNode* n : All()) n->SetStateIndex(1);
            A->Expand(false);
            A2->Expand(false);
            V.OnGetNodeData = TTreeGetNodeDataEvent([this](TTreeNode* N, String& Data, bool&, int&) {
                if (N != nullptr) Data = Values[N->Text()];  // nil: bound with nothing selected
            });
            V.OnIsReadOnlyNode = TTreeIsReadOnlyNodeEvent(
                [this](TTreeNode* N, bool&) { Log.push_back("ask " + (N != nullptr ? N->Text() : String("nil"))); });
            V.OnValidateNodeData = TTreeValidateNodeDataEvent([this](TTreeNode* N, const String& Data) {
                Log.push_back("commit " + N->Text() + "=" + Data);
                Values[N->Text()] = Data;
                if (OnCommit) OnCommit();
            });
            V.OnStateChange = TStateChangeEvent([this](TTreeNode* N, int) { Log.push_back("toggle " + N->Text()); });
            V.OnKeyPress =
                vcl::TKeyPressEvent([this](vcl::TObject*, vcl::TChar& K) { Log.push_back("key " + text::ToUtf8(K)); });
        });
        for (TTreeNode* n : All()) Values[n->Text()] = "v" + n->Text();
        View->SetFocus();
        Pump();
    }

    std::vector<TTreeNode*> All() const { return {A, A1, A2, A2a, A3, B, B1, C}; }

    // The client y of the middle of Node's row.
    static int RowY(TTreeNode* Node)
    {
        const win::TRect r = Node->DisplayRect(false);
        return (r.Top + r.Bottom) / 2;
    }

    void Press(int X, int Y, win::TMouseButton Button = win::mbLeft)
    {
        const win::TPoint p = View->ClientToScreen(win::Point(X, Y));
        win::MouseMoveTo(p.X, p.Y);
        win::MouseButtonDown(Button);
        win::MouseButtonUp(Button);
        Pump();
    }
    void Click(TTreeNode* Node, int X) { Press(X, RowY(Node)); }
    // A click in the value column opens the editor on a node while it is closed.
    void OpenOn(TTreeNode* Node)
    {
        Click(Node, 200);
        ASSERT_TRUE(EditorOpen());
        Log.clear();
    }

    TVantrelInplaceEdit* Editor() const { return View->InplaceEdit(); }
    bool EditorOpen() const
    {
        return View->EditorMode() && Editor() != nullptr && win::IsWindowVisible(Editor()->Handle()) != 0 &&
               win::GetFocus() == Editor()->Handle();
    }

    TTreeNode* A = nullptr;
    TTreeNode* A1 = nullptr;
    TTreeNode* A2 = nullptr;
    TTreeNode* A2a = nullptr;
    TTreeNode* A3 = nullptr;
    TTreeNode* B = nullptr;
    TTreeNode* B1 = nullptr;
    TTreeNode* C = nullptr;
    std::map<String, String> Values;
    std::vector<std::string> Log;
    std::function<void()> OnCommit;
};

}  // namespace vantrel::testing
