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

// Compares addresses and never reads through Node, so a pointer to a node already deleted can be
// asked about.
bool IsLiveNode(TVantrelView& View, const TTreeNode* Node)
{
    for (TTreeNode* n = View.Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
        if (n == Node) return true;
    return false;
}

// The first word of a player line.
std::string FirstWord(const std::string& Line) { return Line.substr(0, Line.find(' ')); }

// A press of the left button that reached the view: the view holds the capture (a press before
// was not released), or the pointer, which stays where the line pressed, is over the view's
// window or the editor on it (a double click may have opened it under the pointer).
bool LeftPressOnView(const std::string& Line, TVantrelView& View)
{
    const std::string word = FirstWord(Line);
    if (word != "click" && word != "press" && word != "dblclick") return false;
    if (Line.find(" right") != std::string::npos || Line.find(" middle") != std::string::npos) return false;
    win::POINT pointer{};
    win::GetCursorPos(&pointer);
    if (!View.HandleAllocated()) return false;
    if (win::GetCapture() == View.Handle()) return true;
    const win::HWND hit = win::WindowFromPoint(pointer);
    return hit == View.Handle() || (hit != nullptr && win::GetParent(hit) == View.Handle());
}

// The key a "key" or "keydown" line presses, quoted or not; empty for any other line.
std::string KeyName(const std::string& Line)
{
    const std::string word = FirstWord(Line);
    if (word != "key" && word != "keydown") return {};
    const std::size_t start = word.size() + 1;
    if (start >= Line.size()) return {};
    if (Line[start] != '"') return Line.substr(start, Line.find(' ', start) - start);
    const std::size_t close = Line.find('"', start + 1);
    return close == std::string::npos ? std::string() : Line.substr(start + 1, close - start - 1);
}

// Esc pressed, with any modifiers.
bool EscLine(const std::string& Line) { return KeyName(Line) == "Esc"; }

// A line that types into the focused control: text, a character key (Ctrl+V and Ctrl+X paste and
// cut), Space, Backspace, Delete. Other keys change the editor's text only by what they make
// the view do (a new binding loads the node's value).
bool TypingLine(const std::string& Line)
{
    if (FirstWord(Line) == "type") return true;
    const std::string key = KeyName(Line);
    return key.size() == 1 || key == "Space" || key == "Backspace" || key == "Delete";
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
    // Noted before the handler runs: a handler that raises has still been handed the text.
    View.OnValidateNodeData = [commits = FCommits, previous = View.OnValidateNodeData](TTreeNode* Node,
                                                                                       const String& aData) {
        commits->emplace_back(Node, aData);
        if (previous) previous(Node, aData);
    };
    FTyped = {};
    FCommits->clear();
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
        if (std::optional<TViolation> v = CheckTypedText(*View)) return v;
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

bool TStormChecks::Committed(const TTreeNode* Node) const
{
    for (const auto& commit : *FCommits)
        if (commit.first == Node) return true;
    return false;
}

// Text the user changed in the editor is handed to OnValidateNodeData before the editor lets go
// of its node, unless the user cancelled it (Esc), a left click on another row dropped it (the
// default without CommitOnRowClick), a value picked from the drop-down list took its place (a
// commit for the node of a text other than the editor's comes only from a pick), or the node is
// gone. A drop-down list writing its items into the editor is not typing: those values reach the
// application as picks.
std::optional<TViolation> TStormChecks::CheckTypedText(TVantrelView& View)
{
    TVantrelInplaceEdit* edit = View.InplaceEdit();
    const TTreeNode* node = edit != nullptr ? View.EditNode() : nullptr;
    const std::string text = node != nullptr ? edit->Text() : std::string();
    const bool listOpen = node != nullptr && edit->ListVisible();
    std::optional<TViolation> v;
    const bool dropAsked = EscLine(FLine) || (LeftPressOnView(FLine, View) && !View.CommitOnRowClick());
    if (FTyped.Pending && node != FTyped.Node && !Committed(FTyped.Node) && IsLiveNode(View, FTyped.Node) &&
        !dropAsked) {
        v = TViolation{"typed-text-lost", "the text \"" + FTyped.Text + "\" typed for \"" + FTyped.Node->Text() +
                                              "\" went without OnValidateNodeData after: " + FLine};
    }
    if (node != FTyped.Node) {
        FTyped = {node, text, false, listOpen};
    } else if (node != nullptr) {
        if (Committed(node) || (EscLine(FLine) && edit->SkipValidate()))
            FTyped.Pending = false;
        else if (text != FTyped.Text && TypingLine(FLine) && !listOpen && !FTyped.ListOpen)
            FTyped.Pending = true;
        FTyped.Text = text;
        FTyped.ListOpen = listOpen;
    }
    FCommits->clear();
    return v;
}

}  // namespace vantrel::storm
