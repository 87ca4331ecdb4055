// The tree view's own mouse and key handling.

#include <algorithm>

#include <vantrel/platform/vcl/controls/typed_messages.h>
#include <vantrel/platform/vcl/tree/tree_view.h>

namespace vantrel::vcl {

void TCustomTreeView::WMLButtonDown(TWMMouse& Message)
{
    const int x = Message.XPos;
    const int y = Message.YPos;
    // A derived class running this as "inherited" finds, in its MouseDown, the tree focused
    // and the pressed row selected. The window takes the keyboard focus itself: SetFocus goes
    // through the form, which does nothing when it already names the tree as its active
    // control, and a child window that keeps the tree registered there (an in-place editor)
    // would keep the focus.
    if (!Focused() && CanFocus()) win::SetFocus(Handle());
    const THitTests hit = GetHitTestInfoAt(x, y);
    if (TTreeNode* node = GetNodeAt(x, y)) {
        if (hit.Contains(htOnButton))
            ToggleNode(node);
        else if (SelectsOnPress(node, x, y))
            SetSelected(node);
    }
    TCustomControl::WMLButtonDown(Message);
}

bool TCustomTreeView::SelectsOnPress(TTreeNode* Node, int X, int Y)
{
    (void)Node;
    (void)X;
    (void)Y;
    return true;
}

void TCustomTreeView::WMLButtonDblClk(TWMMouse& Message)
{
    const int x = Message.XPos;
    const int y = Message.YPos;
    // On a button too: the second press of a quick double press toggles back.
    ToggleNode(GetNodeAt(x, y));
    TCustomControl::WMLButtonDblClk(Message);
}

void TCustomTreeView::ProcessNavigationKey(win::WORD Key)
{
    const int count = FTreeNodes->VisibleCount();
    if (count == 0) return;
    TTreeNode* current = FSelected;
    const int row = current != nullptr ? FTreeNodes->VisibleRowOf(current) : -1;
    const int page = std::max(1, VisibleRowCount());
    const auto selectRow = [&](int Row) { SetSelected(FTreeNodes->NodeAtVisibleRow(std::clamp(Row, 0, count - 1))); };

    switch (Key) {
    case win::VK_UP: selectRow(row < 0 ? 0 : row - 1); break;
    case win::VK_DOWN: selectRow(row < 0 ? 0 : row + 1); break;
    case win::VK_HOME: selectRow(0); break;
    case win::VK_END: selectRow(count - 1); break;
    case win::VK_PRIOR: selectRow(row < 0 ? 0 : row - page); break;
    case win::VK_NEXT: selectRow(row < 0 ? 0 : row + page); break;
    case win::VK_LEFT:
        if (current == nullptr)
            selectRow(0);
        else if (current->Expanded())
            current->Collapse(false);
        else if (current->Parent() != nullptr)
            SetSelected(current->Parent());
        break;
    case win::VK_RIGHT:
        if (current == nullptr)
            selectRow(0);
        else if (!current->Expanded() && current->HasChildren())
            current->Expand(false);
        else if (current->Expanded() && current->getFirstChild() != nullptr)
            SetSelected(current->getFirstChild());
        break;
    case win::VK_ADD:
        if (current != nullptr) current->Expand(false);
        break;
    case win::VK_SUBTRACT:
        if (current != nullptr) current->Collapse(false);
        break;
    case win::VK_MULTIPLY:
        if (current != nullptr) current->Expand(true);
        break;
    default: return;
    }
    if (FSelected != nullptr) MakeNodeVisible(FSelected);
}

}  // namespace vantrel::vcl
