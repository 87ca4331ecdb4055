#include "storm/storm_checks.h"

#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/drag_manager.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::storm {

using vcl::TTreeNode;

namespace {

std::string RectText(const win::TRect& R)
{
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
           std::to_string(R.Bottom);
}

bool IsLiveNode(TVantrelView& View, const TTreeNode* Node)
{
    for (TTreeNode* n = View.Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
        if (n == Node) return true;
    return false;
}

}  // namespace

void TStormChecks::Watch(TVantrelView& View)
{
    TVantrelView* view = &View;
    View.OnStateChanging = [this, view, previous = View.OnStateChanging](TTreeNode* Node, bool& AllowChange) {
        FOracle.Forget();
        if (previous) previous(Node, AllowChange);
        // The toggle starts from what the handler left, so the copy is taken after it.
        if (AllowChange) FOracle.Capture(*view->Items(), Node);
    };
    View.OnStateChange = [this, view, previous = View.OnStateChange](TTreeNode* Node, int Oldindex) {
        if (FOracle.Captured()) {
            ++FCoverage.TogglesCompared;
            const std::string fault = FOracle.Compare(*view->Items());
            if (!fault.empty() && FToggleFault.empty()) FToggleFault = fault;
        }
        if (previous) previous(Node, Oldindex);
    };
}

std::optional<TViolation> TStormChecks::Check(vcl::TCustomForm* Form, TVantrelView* View)
{
    if (!FToggleFault.empty()) {
        TViolation v{"toggle-propagation", FToggleFault};
        FToggleFault.clear();
        return v;
    }
    const struct {
        const char* Name;
        win::HWND Wnd;
    } named[] = {{"focus", win::GetFocus()}, {"capture", win::GetCapture()}, {"active", win::GetActiveWindow()}};
    for (const auto& n : named)
        if (n.Wnd != nullptr && !win::IsWindow(n.Wnd))
            return TViolation{"dead-window", std::string("the ") + n.Name + " names a destroyed window"};
    if (View != nullptr) {
        if (View->Sizing()) ++FCoverage.Sizing;
        if (View->LineVisible() && !View->Sizing())
            return TViolation{"line-without-drag", "the sizing line is on screen with no column drag"};
        if (std::optional<TViolation> v = CheckEditor(Form, *View)) return v;
    }
    // The view, its editor and its lists capture the mouse only from a press to its release.
    const bool buttonDown = (win::GetAsyncKeyState(win::VK_LBUTTON) & 0x8000) != 0 ||
                            (win::GetAsyncKeyState(win::VK_RBUTTON) & 0x8000) != 0 ||
                            (win::GetAsyncKeyState(win::VK_MBUTTON) & 0x8000) != 0;
    if (win::GetCapture() != nullptr && !buttonDown)
        return TViolation{"capture-without-button", "a window holds the capture with no mouse button down"};
    // A drag is on only while the left button that started it is held.
    const vcl::TDragManager& drag = vcl::Application()->DragManager();
    if (drag.Started() && (win::GetAsyncKeyState(win::VK_LBUTTON) & 0x8000) == 0)
        return TViolation{"drag-without-button", "a drag is on with the left button up"};
    // Keys must reach a window that is on screen.
    if (const win::HWND focus = win::GetFocus(); focus != nullptr && !win::IsWindowVisible(focus))
        return TViolation{"focus-hidden", "the keyboard focus is on a hidden window"};
    return std::nullopt;
}

std::optional<TViolation> TStormChecks::CheckEditor(vcl::TCustomForm* Form, TVantrelView& View)
{
    TVantrelInplaceEdit* edit = View.InplaceEdit();
    TTreeNode* node = View.EditNode();
    if (node != nullptr && edit == nullptr) return TViolation{"edit-node-without-editor", "FEditNode is set"};
    if (node != nullptr && !IsLiveNode(View, node))
        return TViolation{"edit-node-dead", "FEditNode is not a node of the tree"};
    if (edit == nullptr) return std::nullopt;
    if (Form != nullptr && (Form->FocusedControl() == edit || Form->ActiveControl() == edit))
        return TViolation{"editor-focused-control", "the form names the editor as its focused control"};
    if (edit->ListVisible()) ++FCoverage.ListOpen;
    const bool shown = edit->HandleAllocated() && win::IsWindowVisible(edit->Handle());
    // The drop-down list belongs to the editor on screen: it never stays open without it.
    const bool listOnScreen =
        edit->List() != nullptr && edit->List()->HandleAllocated() && win::IsWindowVisible(edit->List()->Handle());
    if ((edit->ListVisible() || listOnScreen) && !shown)
        return TViolation{"list-without-editor", "the drop-down list is open while the editor is hidden"};
    if (edit->ListVisible() != listOnScreen)
        return TViolation{"list-state", std::string("the list is ") + (listOnScreen ? "on screen" : "off screen") +
                                            " while the editor counts it " + (edit->ListVisible() ? "open" : "closed")};
    if (!shown) return std::nullopt;
    ++FCoverage.EditorShown;
    if (!View.EditorMode()) return TViolation{"editor-shown-without-mode", "the editor is shown, FEditorMode false"};
    if (node == nullptr) return TViolation{"editor-shown-unbound", "the editor is shown with no node bound"};
    const win::TRect row = node->DisplayRect(false);
    if (row.Bottom <= row.Top || row.Bottom <= 0 || row.Top >= View.ClientHeight())
        return TViolation{"editor-shown-off-screen", "the bound node's row is not on screen: " + RectText(row)};
    const win::TRect want{View.WidthOutline() + 2, row.Top, row.Right - 2, row.Bottom};
    win::TRect got;
    win::GetWindowRect(edit->Handle(), &got);
    const win::TPoint origin = View.ClientToScreen(win::TPoint{0, 0});
    got = win::TRect{got.Left - origin.X, got.Top - origin.Y, got.Right - origin.X, got.Bottom - origin.Y};
    if (got.Left != want.Left || got.Top != want.Top || got.Right != want.Right || got.Bottom != want.Bottom)
        return TViolation{"editor-misplaced",
                          "the editor lies at " + RectText(got) + ", the value cell is " + RectText(want)};
    return std::nullopt;
}

}  // namespace vantrel::storm
