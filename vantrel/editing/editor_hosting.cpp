// TVantrelView: hosting the in-place editor.
//
//   Requests      ShowEditor, ShowEditorChar, HideEditor: FEditorMode, the editor asked for
//   Binding       UpdateEdit (create, bind, place), HideEdit (commit or drop, unbind, hide)
//   Commit token  UpdateText, WMCommand (every EN_CHANGE of the editor re-arms the commit)
//   Messages      the focus pair, cancel mode, the font, and the deletion of the bound node
//
// The commit token FSkipValidate lives in the editor. While it is clear, the next UpdateText
// commits the editor's text through OnValidateNodeData and sets it; while it is set, the next
// UpdateText only clears it. A new editor starts with it clear, so its first closing commits the
// value as loaded; every end of a binding sets it, so a closing without a later change of the
// text commits nothing.
//
// Focus messages arrive nested: Move focuses the editor (the tree view's WMKillFocus runs inside
// UpdateEdit) and Hide hands the focus back (WMSetFocus runs inside HideEdit). Every step
// therefore updates FEditNode and the token before it moves the focus.

#include <exception>
#include <utility>

#include <vantrel/component/row_layout.h>
#include <vantrel/component/vantrel_view.h>
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/gdi/rect_helpers.h>

namespace vantrel {

using namespace win;

namespace {

// The editor's window, or nullptr while it has none: a focus message naming no window must
// never be taken for one that names the editor.
HWND EditorWindow(TVantrelInplaceEdit* Edit)
{
    return Edit != nullptr && Edit->HandleAllocated() ? Edit->Handle() : nullptr;
}

// Ends a binding when HideEdit leaves, also when the commit raised: the node is forgotten, the
// token set and the editor hidden. Hiding can move the focus and run handlers of the
// application; while an exception from the commit is on its way out, that exception is the one
// the application gets, and a second one from hiding is dropped.
class TEditUnbinding {
public:
    TEditUnbinding(TTreeNode*& EditNode, TVantrelInplaceEdit& Edit) : FEditNode(EditNode), FEdit(Edit) {}
    TEditUnbinding(const TEditUnbinding&) = delete;
    TEditUnbinding& operator=(const TEditUnbinding&) = delete;

    ~TEditUnbinding() noexcept(false)
    {
        FEditNode = nullptr;
        FEdit.SkipNextCommit();
        if (std::uncaught_exceptions() == FUncaught) {
            FEdit.Hide();
            return;
        }
        try {
            FEdit.Hide();
        } catch (...) {
            // The commit's exception goes on.
        }
    }

private:
    TTreeNode*& FEditNode;
    TVantrelInplaceEdit& FEdit;
    const int FUncaught = std::uncaught_exceptions();
};

// A binding whose load fails (an application handler raises while the editor fills itself)
// is undone on the way out: the editor still holds the text of the node it was bound to before,
// and a later commit would hand that text to this node. The exception goes on to the caller.
class TBindingLoad {
public:
    TBindingLoad(TTreeNode*& EditNode, TVantrelInplaceEdit& Edit) : FEditNode(EditNode), FEdit(Edit) {}
    TBindingLoad(const TBindingLoad&) = delete;
    TBindingLoad& operator=(const TBindingLoad&) = delete;

    ~TBindingLoad()
    {
        if (std::uncaught_exceptions() == FUncaught) return;
        FEditNode = nullptr;
        FEdit.SkipNextCommit();
    }

private:
    TTreeNode*& FEditNode;
    TVantrelInplaceEdit& FEdit;
    const int FUncaught = std::uncaught_exceptions();
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Requests

void TVantrelView::ShowEditor()
{
    bool readOnly = !FTreeOptions.Contains(totEditing);
    // The application may answer either way, even against the option.
    AIsReadOnlyNode(Selected(), readOnly);
    if (readOnly) return;
    FEditorMode = true;
    UpdateEdit();
}

void TVantrelView::ShowEditorChar(vcl::TChar Ch)
{
    ShowEditor();
    // Posted, not sent: the editor handles the character after the current message, once it has
    // the focus and its whole text selected, so the character replaces the value. An editor
    // that stayed hidden (a read-only node) receives it all the same.
    if (FInplaceEdit != nullptr) PostMessageA(FInplaceEdit->Handle(), WM_CHAR, static_cast<WPARAM>(Ch), 0);
}

void TVantrelView::HideEditor()
{
    FEditorMode = false;
    HideEdit();
}

// ---------------------------------------------------------------------------------------------
// Binding

TVantrelInplaceEdit* TVantrelView::CreateEditor() { return new TVantrelInplaceEdit(this); }

// The focus handlers that run while the editor's window goes find no editor and no binding.
void TVantrelView::FreeEditor()
{
    FEditNode = nullptr;
    delete std::exchange(FInplaceEdit, nullptr);
}

void TVantrelView::UpdateEdit()
{
    if (!FTreeOptions.Contains(totEditing)) return;
    // While the selected node is being deleted (closing the editor for that deletion moves the
    // focus, and the focus handlers come here) nothing is bound or placed: a binding would
    // outlive the node.
    if (Selected() != nullptr && Selected()->Deleting()) return;
    // A binding is made to the node selected at that moment; the whole text is selected, so
    // the first typed character replaces it.
    const auto bind = [this] {
        FEditNode = Selected();
        const TBindingLoad load(FEditNode, *FInplaceEdit);
        FInplaceEdit->UpdateContents();
        FInplaceEdit->SelectAll();
    };
    if (FInplaceEdit == nullptr) {
        FInplaceEdit = CreateEditor();
        FInplaceEdit->SetTree(this);
        FInplaceEdit->SetParent(this);
        bind();
    } else if (Selected() != FEditNode) {
        HideEdit();
        bind();
    }
    // The handlers run by binding may have changed the options.
    if (!FEditorMode || !FTreeOptions.Contains(totEditing)) return;
    TTreeNode* node = Selected();
    if (node == nullptr) return;
    // The value cell: the row right of the column boundary, two pixels in from either side. A
    // row off screen gives an empty rectangle, and Move hides the editor.
    FEditOffScreen = false;
    FInplaceEdit->Move(EditCell(node));
}

void TVantrelView::HideEdit()
{
    if (FInplaceEdit == nullptr) return;
    const TEditUnbinding unbinding(FEditNode, *FInplaceEdit);
    UpdateText();
}

// ---------------------------------------------------------------------------------------------
// Commit token

void TVantrelView::UpdateText()
{
    if (FEditNode == nullptr) return;
    if (FInplaceEdit->SkipValidate()) {
        FInplaceEdit->ArmCommit();
        return;
    }
    CommitText();
}

void TVantrelView::CommitText()
{
    const String text = FInplaceEdit->Text();
    // Set before the event, so a handler that closes the editor again commits nothing twice.
    FInplaceEdit->SkipNextCommit();
    AValidateNodeData(FEditNode, text);
}

// Only the editor's change notifications count; every other command is ignored and not passed
// on. Setting the token and taking one step leaves it clear while a node is bound (a commit is
// pending) and set while none is.
void TVantrelView::WMCommand(vcl::TWMCommand& Message)
{
    const HWND editor = EditorWindow(FInplaceEdit);
    if (editor == nullptr || Message.Ctl() != editor || Message.NotifyCode != EN_CHANGE) return;
    FInplaceEdit->SkipNextCommit();
    UpdateText();
}

// ---------------------------------------------------------------------------------------------
// Messages

// The message names the window receiving the focus: the editor taking it keeps the editing on.
void TVantrelView::WMKillFocus(vcl::TWMKillFocus& Message)
{
    inherited::WMKillFocus(Message);
    const HWND editor = EditorWindow(FInplaceEdit);
    if (FInplaceEdit != nullptr && (editor == nullptr || Message.FocusedWnd() != editor)) HideEditor();
    aWMKillFocus();
}

// The message names the window losing the focus. Coming back with the selection moved away from
// the bound node ends that binding, committing the node's pending text as every move of the
// selection does; the request itself stays. The focus comes back this way also when the editor
// was hidden because its row left the screen (a far move of the selection scrolls it away).
void TVantrelView::WMSetFocus(vcl::TWMSetFocus& Message)
{
    inherited::WMSetFocus(Message);
    if (Selected() != FEditNode && FEditorMode) HideEdit();
    if (FInplaceEdit != nullptr) {
        const HWND editor = EditorWindow(FInplaceEdit);
        if (editor == nullptr || Message.FocusedWnd() != editor) UpdateEdit();
    } else if (FTreeOptions.Contains(totAlwaysShowEditor)) {
        UpdateEdit();
    }
    aWMSetFocus();
}

// The tree view stays the form's active control while the editor types, so the form's cancel
// mode arrives here; the editor closes its drop-down unless the press was on itself or its list.
void TVantrelView::CMCancelMode(vcl::TCMCancelMode& Message)
{
    if (FInplaceEdit != nullptr) FInplaceEdit->WindowProc(Message);
    inherited::CMCancelMode(Message);
}

void TVantrelView::CMFontChanged(TMessage& Message)
{
    // The rows are measured again even when the editor cannot take the new font (no font can
    // be made): the editor's failure goes on to the caller once the view has done its part.
    std::exception_ptr editorFailure;
    if (FInplaceEdit != nullptr) {
        try {
            FInplaceEdit->SetFont(Font());
        } catch (...) {
            editorFailure = std::current_exception();
        }
    }
    // The font sets the row height, and so where the bound row lies: the base class's
    // NodesChanged moves the editor.
    inherited::CMFontChanged(Message);
    if (editorFailure) std::rethrow_exception(editorFailure);
}

// ---------------------------------------------------------------------------------------------
// Rows that move under the editor

void TVantrelView::FollowEditRow()
{
    if (FInplaceEdit == nullptr || FEditNode == nullptr || !FEditorMode || !FInplaceEdit->HandleAllocated()) {
        FEditOffScreen = false;
        return;
    }
    // Only an editor on screen, or one this hid when its row left the screen, follows its row.
    if (!IsWindowVisible(FInplaceEdit->Handle()) && !FEditOffScreen) return;
    // The value cell as UpdateEdit places it, for the bound node: an expand or a scroll does not
    // move the binding, only the row.
    const TRect cell = EditCell(FEditNode);
    FEditOffScreen = gdi::IsRectEmpty(&cell) != FALSE;
    if (!FEditOffScreen && FInplaceEdit->PosEqual(cell) && IsWindowVisible(FInplaceEdit->Handle())) return;
    FInplaceEdit->UpdateLoc(cell);
}

TRect TVantrelView::EditCell(TTreeNode* Node) const { return VantrelRowLayout(*this, Node).EditorCell; }

void TVantrelView::NodesChanged()
{
    inherited::NodesChanged();
    FollowEditRow();
}

void TVantrelView::TopRowChanged()
{
    inherited::TopRowChanged();
    FollowEditRow();
}

// Dropping rather than committing: the node is half gone, and the application must not be
// handed it. The editor closes; its pending text is lost.
void TVantrelView::NodeDeleting(TTreeNode* Node)
{
    if (FInplaceEdit != nullptr && Node == FEditNode) {
        FInplaceEdit->SkipNextCommit();
        HideEditor();
    }
    inherited::NodeDeleting(Node);
}

}  // namespace vantrel
