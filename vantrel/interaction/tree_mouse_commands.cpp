// TVantrelView: the commands of a left press on a row. A press in the node's state-glyph cell
// toggles its check or option state, anywhere else on the row it selects the node; then the
// press opens the editor (right of the split), or closes it when the selection has moved away
// from the node it is bound to.

#include <vantrel/component/row_layout.h>
#include <vantrel/component/vantrel_view.h>
#include <vantrel/editing/vantrel_inplace_edit.h>

namespace vantrel {

using namespace vcl;

namespace {

// Clears the tree's ReadOnly when the inherited mouse handling is over, also when an
// OnMouseDown handler raises.
class TReadOnlyDuringPress {
public:
    explicit TReadOnlyDuringPress(TCustomTreeView& Tree) : FTree(Tree) { FTree.SetReadOnly(true); }
    ~TReadOnlyDuringPress() { FTree.SetReadOnly(false); }
    TReadOnlyDuringPress(const TReadOnlyDuringPress&) = delete;
    TReadOnlyDuringPress& operator=(const TReadOnlyDuringPress&) = delete;

private:
    TCustomTreeView& FTree;
};

}  // namespace

void TVantrelView::WMLButtonDown(TWMMouse& Message)
{
    // A press that moves the selection away from the bound node commits the pending text while
    // the old node is still selected, as a navigation key does; MouseDown then closes the editor
    // with nothing left to commit.
    if (FCommitOnRowClick && FEditNode != nullptr && !FLineVisible && !FInplaceEdit->SkipValidate()) {
        TTreeNode* next = SelectedAfterPress(Message.XPos, Message.YPos);
        if (next != nullptr && next != FEditNode) CommitText();
    }
    inherited::WMLButtonDown(Message);
    // The editor now covering the cell turns a quick second press on it into a double-click.
    if (FInplaceEdit != nullptr) FInplaceEdit->SetClickTime(static_cast<win::DWORD>(win::GetMessageTime()));
}

// The platform's press processing leaves the selection alone where the press toggles instead.
bool TVantrelView::SelectsOnPress(TTreeNode* Node, int X, int Y)
{
    return !VantrelToggleSpan(*this, Node).Contains(X) && inherited::SelectsOnPress(Node, X, Y);
}

TTreeNode* TVantrelView::SelectedAfterPress(int X, int Y)
{
    TTreeNode* node = GetNodeAt(X, Y);
    if (node == nullptr) return nullptr;
    return VantrelToggleSpan(*this, node).Contains(X) ? Selected() : node;
}

void TVantrelView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    {
        const TReadOnlyDuringPress readOnly(*this);
        inherited::MouseDown(Button, Shift, X, Y);
    }
    if (Button != mbLeft) return;
    TTreeNode* node = GetNodeAt(X, Y);
    if (node == nullptr) return;
    if (VantrelToggleSpan(*this, node).Contains(X))
        Toggle(node);
    else
        SetSelected(node);

    // A column-split drag showing its line leaves the editor as it is.
    if (FLineVisible) return;
    // Decided after a toggle as well as after a selection.
    if (!FEditorMode && X > FWidthOutline) {
        ShowEditor();
    } else if (FEditNode == nullptr) {
        HideEdit();
    } else if (FEditNode != Selected()) {
        // The text typed for the node the selection left is dropped. With CommitOnRowClick it
        // is committed: mostly before the press moved the selection already, here when the
        // press moved it some other way (a collapse by the node's button).
        if (FInplaceEdit != nullptr && !FCommitOnRowClick) FInplaceEdit->SkipNextCommit();
        HideEditor();
    }
}

}  // namespace vantrel
