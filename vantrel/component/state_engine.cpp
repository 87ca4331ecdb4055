// Check and option states: toggling a node and propagating its state through the tree.
// 1 unchecked, 2 checked, 3 grayed, 4 optioned, 5 unoptioned; any other value shows no glyph.
// Every write goes through the node's StateIndex setter, which repaints the node.

#include <algorithm>
#include <vector>

#include <vantrel/component/state_refresh_memo.h>
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/vcl/scoped_change.h>

namespace vantrel {

namespace {

bool IsCheckState(int s) { return s == siUnchecked || s == siChecked || s == siGrayed; }
bool IsOptionState(int s) { return s == siOptioned || s == siUnoptioned; }

}  // namespace

void TVantrelView::WriteState(TTreeNode* Node, int Value)
{
    const int old = Node->StateIndex();
    Node->SetStateIndex(Value);
    if (FStateMemo != nullptr && Node->StateIndex() != old) FStateMemo->Changed();
}

int TVantrelView::GetStateIndex(TTreeNode* Node)
{
    bool unchecked = false, checked = false, grayed = false, optioned = false;
    for (TTreeNode* child = Node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        const int s = child->StateIndex();
        unchecked = unchecked || s == siUnchecked;
        checked = checked || s == siChecked;
        grayed = grayed || s == siGrayed;
        optioned = optioned || s == siOptioned;
        // Later children are not looked at once the answer "mixed" is certain.
        if ((checked && unchecked) || grayed) break;
    }
    const int own = Node->StateIndex();
    if (IsCheckState(own)) {
        if ((checked && unchecked) || grayed) return siGrayed;
        if (unchecked) return siUnchecked;
        if (checked) return siChecked;
        return siUnchecked;
    }
    if (IsOptionState(own)) return optioned ? siOptioned : siUnoptioned;
    return siUnchecked;
}

void TVantrelView::NodeStateRefreshSiblings(TTreeNode* Node)
{
    if (Node->StateIndex() != siOptioned) return;
    for (TTreeNode* s = Node->getNextSibling(); s != nullptr; s = s->getNextSibling()) {
        if (s->StateIndex() == siOptioned) {
            WriteState(s, siUnoptioned);
            NodeStateRefreshChildren(s);
        }
    }
    for (TTreeNode* s = Node->getPrevSibling(); s != nullptr; s = s->getPrevSibling()) {
        if (s->StateIndex() == siOptioned) {
            WriteState(s, siUnoptioned);
            NodeStateRefreshChildren(s);
        }
    }
}

void TVantrelView::NodeStateRefreshChildren(TTreeNode* Node)
{
    // Pre-order push-down with an explicit stack, so a very deep tree cannot exhaust the call
    // stack. A checked or unchecked node gives its state to every child below 4; an unoptioned
    // node un-options its optioned children; any other state stops the descent there. Inside
    // RefreshTreeStates a subtree whose push-down is known to change nothing is passed over.
    // A node without children has nothing to push down to.
    if (Node->getFirstChild() == nullptr) return;
    using TStep = TStateRefreshMemo::TStep;
    TStateRefreshMemo* const memo = FStateMemo;
    if (memo != nullptr && memo->Done(TStep::Push, Node)) return;
    std::vector<TTreeNode*> ownStack;
    std::vector<TTreeNode*>& pending = memo != nullptr ? memo->PushStack() : ownStack;
    pending.assign(1, Node);
    TStateRefreshMemo::TPass pass{};
    if (memo != nullptr) pass = memo->Begin(TStep::Push);
    while (!pending.empty()) {
        TTreeNode* node = pending.back();
        pending.pop_back();
        TTreeNode* const first = node->getFirstChild();
        // Childless nodes are neither looked up nor noted: passing over one would save nothing.
        if (first == nullptr) continue;
        if (memo != nullptr) {
            if (memo->Done(TStep::Push, node)) continue;
            memo->Note(pass, node);
        }
        const int own = node->StateIndex();
        if (own != siUnchecked && own != siChecked && own != siUnoptioned) continue;
        const std::size_t mark = pending.size();
        for (TTreeNode* child = first; child != nullptr; child = child->getNextSibling()) {
            const int s = child->StateIndex();
            if (own == siUnoptioned) {
                if (s == siOptioned) WriteState(child, siUnoptioned);
            } else if (s < siOptioned) {
                WriteState(child, own);
            }
            pending.push_back(child);
        }
        // Children were pushed in index order; visit them in index order.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
    }
    // Each noted node's own push-down ran as part of this one, and nothing after it in the
    // walk touched that node's subtree.
    if (memo != nullptr) memo->End(pass);
}

void TVantrelView::NodeStateRefreshParent(TTreeNode* Node)
{
    // Iterative walk to the top: each step is the same as the recursive rule for one level.
    // Inside RefreshTreeStates the walk stops at a node whose own walk is known to change
    // nothing, and every node it passed is then known to be settled in the same way.
    using TStep = TStateRefreshMemo::TStep;
    TStateRefreshMemo* const memo = FStateMemo;
    TStateRefreshMemo::TPass pass{};
    if (memo != nullptr) pass = memo->Begin(TStep::Walk);
    // Walks only go up, so none passes a node without children: such a node, where this walk
    // starts, is neither looked up nor noted.
    const bool startIsLeaf = Node->getFirstChild() == nullptr;
    for (TTreeNode* node = Node; node != nullptr;) {
        if (memo != nullptr && !(node == Node && startIsLeaf)) {
            if (memo->Done(TStep::Walk, node)) break;
            memo->Note(pass, node);
        }
        TTreeNode* parent = node->Parent();
        if (parent == nullptr) break;
        const int p = parent->StateIndex();
        const int n = node->StateIndex();
        if (IsCheckState(p) && p != n) {
            const int derived = GetStateIndex(parent);
            if (derived != p) WriteState(parent, derived);
        } else if (p == siUnoptioned && n == siOptioned) {
            WriteState(parent, siOptioned);
            NodeStateRefreshSiblings(parent);
        }
        node = parent;
    }
    if (memo != nullptr) memo->End(pass);
}

void TVantrelView::NodeStateRefresh(TTreeNode* Node)
{
    for (TTreeNode* node = Node; node != nullptr; node = node->Parent()) {
        const int v = GetStateIndex(node);
        const int own = node->StateIndex();
        if (!IsOptionState(own) || own == v) return;
        WriteState(node, v);
    }
}

void TVantrelView::Toggle(TTreeNode* Node)
{
    if (Node == nullptr) return;
    const int oldIndex = Node->StateIndex();
    bool allowChange = true;
    if (OnStateChanging) OnStateChanging(Node, allowChange);
    if (!allowChange) return;

    // The handler may have changed the state: start from what the node holds now.
    const int s = Node->StateIndex();
    int next;
    if (s == siOptioned)
        next = siUnoptioned;
    else if (s == siUnoptioned)
        next = siOptioned;
    else
        next = (s % 2) + 1;  // C++ remainder truncates toward zero, keeping the sign of s
    WriteState(Node, next);

    NodeStateRefreshSiblings(Node);
    NodeStateRefreshChildren(Node);
    NodeStateRefreshParent(Node);
    if (OnStateChange) OnStateChange(Node, oldIndex);
}

void TVantrelView::RefreshTreeStates()
{
    if (Items()->Count() <= 0) return;
    // Every node runs all three steps, but on a settled part of the tree most of them would only
    // repeat what the steps of the nodes after it did; the memo lets those be skipped.
    TStateRefreshMemo memo(Items()->SlotCount());
    const vcl::TScopedChange<TStateRefreshMemo*> running(FStateMemo, &memo);
    for (TTreeNode* node = Items()->GetLastNode(); node != nullptr; node = node->GetPrev()) {
        vcl::TTreeNodes::PrefetchForWalkBack(node);
        NodeStateRefreshSiblings(node);
        NodeStateRefreshChildren(node);
        NodeStateRefreshParent(node);
    }
}

}  // namespace vantrel
