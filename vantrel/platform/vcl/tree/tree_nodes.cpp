#include <vantrel/platform/vcl/tree/tree_nodes.h>

#include <algorithm>
#include <new>
#include <vector>

namespace vantrel::vcl {

// ---- TTreeNodesOwner defaults -------------------------------------------------------------------

bool TTreeNodesOwner::CanExpand(TTreeNode*) { return true; }
void TTreeNodesOwner::NodeExpanded(TTreeNode*) {}
bool TTreeNodesOwner::CanCollapse(TTreeNode*) { return true; }
void TTreeNodesOwner::NodeCollapsed(TTreeNode*) {}
void TTreeNodesOwner::NodeChanged(TTreeNode*) {}
void TTreeNodesOwner::NodeDeleting(TTreeNode*) {}
void TTreeNodesOwner::NodesChanged() {}
bool TTreeNodesOwner::IsNodeSelected(const TTreeNode*) const { return false; }
bool TTreeNodesOwner::IsNodeFocused(const TTreeNode*) const { return false; }
void TTreeNodesOwner::SetNodeSelected(TTreeNode*, bool) {}
void TTreeNodesOwner::SetNodeFocused(TTreeNode*, bool) {}
win::TRect TTreeNodesOwner::NodeDisplayRect(const TTreeNode*, bool) const { return {}; }
int TTreeNodesOwner::NodeCompare(TTreeNode* A, TTreeNode* B) { return TTreeNodes::DefaultCompare(A, B); }
void TTreeNodesOwner::MakeNodeVisible(TTreeNode*) {}

// ---- construction -------------------------------------------------------------------------------

TTreeNodes::TTreeNodes(TTreeNodesOwner* AOwner) : FOwner(AOwner), FPool(this) {}

TTreeNodes::~TTreeNodes() { DestroyAll(); }

void TTreeNodes::CheckOwned(const TTreeNode* Node) const
{
    if (Node != nullptr && Node->Owner() != this) throw ETreeViewError("Node belongs to another tree");
}

// ---- walking ------------------------------------------------------------------------------------

TTreeNode* TTreeNodes::NextInSubtree(const TTreeNode* Node, const TTreeNode* Root) const noexcept
{
    if (Node->FFirstChild) return NodeOf(Node->FFirstChild);
    while (Node != Root) {
        if (Node->FNextSibling) return NodeOf(Node->FNextSibling);
        Node = NodeOf(Node->FParent);
    }
    return nullptr;
}

TTreeNode* TTreeNodes::PostOrderFirst(TTreeNode* Root) const noexcept
{
    while (Root->FFirstChild) Root = NodeOf(Root->FFirstChild);
    return Root;
}

TTreeNode* TTreeNodes::PostOrderNext(TTreeNode* Node, const TTreeNode* Root) const noexcept
{
    if (Node == Root) return nullptr;
    if (Node->FNextSibling) return PostOrderFirst(NodeOf(Node->FNextSibling));
    return NodeOf(Node->FParent);
}

// Both assume Node is visible, so every ancestor is expanded.
TTreeNode* TTreeNodes::NextVisibleOf(const TTreeNode* Node) const noexcept
{
    if (Node->Expanded() && Node->FFirstChild) return NodeOf(Node->FFirstChild);
    for (;;) {
        if (Node->FNextSibling) return NodeOf(Node->FNextSibling);
        if (!Node->FParent) return nullptr;
        Node = NodeOf(Node->FParent);
    }
}

TTreeNode* TTreeNodes::PrevVisibleOf(const TTreeNode* Node) const noexcept
{
    if (IsFirstSibling(Node)) return NodeOf(Node->FParent);
    TTreeNode* n = NodeOf(Node->FPrevSibling);
    while (n->Expanded() && n->FFirstChild) n = NodeOf(NodeOf(n->FFirstChild)->FPrevSibling);
    return n;
}

// ---- linking and counts -------------------------------------------------------------------------

void TTreeNodes::Link(TId Parent, TTreeNode* Node, TId Before) noexcept
{
    const TId id = IdOf(Node);
    TId& first = FirstRef(Parent);
    Node->FParent = Parent;
    if (first == 0) {
        first = id;
        Node->FPrevSibling = id;
        Node->FNextSibling = 0;
    } else if (Before == 0) {
        TTreeNode* head = NodeOf(first);
        TTreeNode* last = NodeOf(head->FPrevSibling);
        last->FNextSibling = id;
        Node->FPrevSibling = head->FPrevSibling;
        Node->FNextSibling = 0;
        head->FPrevSibling = id;
    } else {
        TTreeNode* next = NodeOf(Before);
        Node->FPrevSibling = next->FPrevSibling;
        Node->FNextSibling = Before;
        if (Before == first)
            first = id;
        else
            NodeOf(next->FPrevSibling)->FNextSibling = id;
        next->FPrevSibling = id;
    }
    ++CountRef(Parent);
}

void TTreeNodes::Unlink(TTreeNode* Node) noexcept
{
    const TId id = IdOf(Node);
    const TId parent = Node->FParent;
    TId& first = FirstRef(parent);
    if (first == id) {
        if (Node->FNextSibling) NodeOf(Node->FNextSibling)->FPrevSibling = Node->FPrevSibling;
        first = Node->FNextSibling;
    } else {
        TTreeNode* prev = NodeOf(Node->FPrevSibling);
        prev->FNextSibling = Node->FNextSibling;
        if (Node->FNextSibling)
            NodeOf(Node->FNextSibling)->FPrevSibling = Node->FPrevSibling;
        else
            NodeOf(first)->FPrevSibling = Node->FPrevSibling;
    }
    --CountRef(parent);
    Node->FParent = 0;
    Node->FNextSibling = 0;
    Node->FPrevSibling = id;
}

void TTreeNodes::AdjustAncestors(TId Parent, std::int64_t Total, std::int64_t Visible) const noexcept
{
    // An ancestor counts its children's rows only while it is expanded, so the row delta stops at
    // the first collapsed ancestor; the node delta goes all the way up.
    bool rows = Visible != 0;
    for (TId p = Parent; p && (rows || Total != 0);) {
        TTreeNode* n = NodeOf(p);
        n->FTotal = static_cast<std::uint32_t>(n->FTotal + Total);
        if (rows) {
            if (n->Expanded())
                n->FVisible = static_cast<std::uint32_t>(n->FVisible + Visible);
            else
                rows = false;
        }
        p = n->FParent;
    }
    if (rows) FRootVisible = static_cast<std::uint32_t>(FRootVisible + Visible);
}

void TTreeNodes::Settle() const noexcept
{
    if (FPendingLeaves != 0) {
        const std::uint32_t leaves = FPendingLeaves;
        FPendingLeaves = 0;
        AdjustAncestors(FPendingParent, leaves, leaves);
    }
}

int TTreeNodes::VisibleCount() const noexcept
{
    Settle();
    return static_cast<int>(FRootVisible);
}

void TTreeNodes::ChildlessAfterRemoval(TTreeNode* Parent) noexcept
{
    if (Parent->FCount == 0)
        Parent->FFlags &= static_cast<std::uint8_t>(~(TTreeNode::nfExpanded | TTreeNode::nfHasChildren));
}

// ---- adding -------------------------------------------------------------------------------------

TTreeNode* TTreeNodes::InsertNode(TTreeNode* Parent, TTreeNode* Before, bool First, std::string_view S, void* Ptr)
{
    CheckOwned(Parent);
    CheckOwned(Before);
    TId id = 0;
    void* slot = FPool.Allocate(id);
    TTreeNode* node = nullptr;
    try {
        node = new (slot) TTreeNode(S, Ptr);
    } catch (...) {
        FPool.Release(id);
        throw;
    }
    if (!node->FText.IsInline()) ++FLongTexts;
    const TId parent = IdOf(Parent);
    const TId before = Before ? IdOf(Before) : (First ? FirstOf(parent) : 0);
    Link(parent, node, before);
    ++FNodeCount;
    if (Parent) Parent->FFlags |= TTreeNode::nfHasChildren;
    if (FPendingLeaves != 0 && FPendingParent != parent) Settle();
    FPendingParent = parent;
    ++FPendingLeaves;
    StructureChanged();
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const std::string& S) { return AddObject(Sibling, S, nullptr); }

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const std::string& S, void* Ptr)
{
    CheckOwned(Sibling);
    return InsertNode(Sibling ? Sibling->Parent() : nullptr, nullptr, false, S, Ptr);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* Sibling, const std::string& S)
{
    return AddObjectFirst(Sibling, S, nullptr);
}

TTreeNode* TTreeNodes::AddObjectFirst(TTreeNode* Sibling, const std::string& S, void* Ptr)
{
    CheckOwned(Sibling);
    return InsertNode(Sibling ? Sibling->Parent() : nullptr, nullptr, true, S, Ptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const std::string& S)
{
    return InsertNode(Parent, nullptr, false, S, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const std::string& S, void* Ptr)
{
    return InsertNode(Parent, nullptr, false, S, Ptr);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* Parent, const std::string& S)
{
    return InsertNode(Parent, nullptr, true, S, nullptr);
}

TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* Parent, const std::string& S, void* Ptr)
{
    return InsertNode(Parent, nullptr, true, S, Ptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const std::string& S) { return InsertObject(Sibling, S, nullptr); }

// Without a sibling to stand before, the node becomes the last root.
TTreeNode* TTreeNodes::InsertObject(TTreeNode* Sibling, const std::string& S, void* Ptr)
{
    CheckOwned(Sibling);
    return InsertNode(Sibling ? Sibling->Parent() : nullptr, Sibling, false, S, Ptr);
}

// ---- deleting -----------------------------------------------------------------------------------

void TTreeNodes::Delete(TTreeNode* Node)
{
    CheckOwned(Node);
    if (Node != nullptr) Node->Delete();
}

void TTreeNodes::DestroyNode(TTreeNode* Node) noexcept
{
    if (Node->FFlags & TTreeNode::nfWideIndex) ForgetWideIndexes(Node);
    if (!Node->FText.IsInline()) --FLongTexts;
    const TId id = IdOf(Node);
    Node->~TTreeNode();
    FPool.Release(id);
}

void TTreeNodes::DeleteNode(TTreeNode* Node)
{
    if (Node->Deleting()) return;
    // Mark the whole subtree first, so a handler that deletes one of these nodes again does nothing.
    for (TTreeNode* n = Node; n; n = NextInSubtree(n, Node)) n->FFlags |= TTreeNode::nfDeleting;
    if (FOwner)
        for (TTreeNode* n = PostOrderFirst(Node); n; n = PostOrderNext(n, Node)) FOwner->NodeDeleting(n);

    Settle();
    TTreeNode* parent = Node->Parent();
    AdjustAncestors(Node->FParent, -static_cast<std::int64_t>(Node->FTotal),
                    -static_cast<std::int64_t>(Node->FVisible));
    FNodeCount -= Node->FTotal;
    Unlink(Node);
    if (parent) ChildlessAfterRemoval(parent);
    for (TTreeNode* n = PostOrderFirst(Node); n;) {
        TTreeNode* next = PostOrderNext(n, Node);
        DestroyNode(n);
        n = next;
    }
    StructureChanged();
}

void TTreeNodes::DestroyAll() noexcept
{
    // Only heap captions need their node destroyed one by one; the rest goes with the blocks.
    for (TId r = FLongTexts ? FFirstRoot : 0; r;) {
        TTreeNode* root = NodeOf(r);
        r = root->FNextSibling;
        for (TTreeNode* n = PostOrderFirst(root); n;) {
            TTreeNode* next = PostOrderNext(n, root);
            n->~TTreeNode();
            n = next;
        }
    }
    FPool.ReleaseAll();
    FWideIndexes.clear();
    FFirstRoot = 0;
    FRootCount = 0;
    FNodeCount = 0;
    FRootVisible = 0;
    FPendingLeaves = 0;
    FLongTexts = 0;
}

void TTreeNodes::Clear()
{
    if (FFirstRoot == 0) return;
    if (FOwner) {
        for (TTreeNode* n = NodeOf(FFirstRoot); n; n = n->GetNext()) n->FFlags |= TTreeNode::nfDeleting;
        for (TId r = FFirstRoot; r;) {
            TTreeNode* root = NodeOf(r);
            r = root->FNextSibling;
            for (TTreeNode* n = PostOrderFirst(root); n; n = PostOrderNext(n, root)) FOwner->NodeDeleting(n);
        }
    }
    DestroyAll();
    StructureChanged();
}

// ---- updates and notifications ------------------------------------------------------------------

void TTreeNodes::EndUpdate()
{
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0 && FChangePending) {
        FChangePending = false;
        if (FOwner) FOwner->NodesChanged();
    }
}

void TTreeNodes::Changed()
{
    if (FUpdateCount > 0)
        FChangePending = true;
    else if (FOwner)
        FOwner->NodesChanged();
}

void TTreeNodes::StructureChanged()
{
    ++FStructureVersion;
    FCursors.fill({});
    FItemCursor = {};
    FRowCursors.fill({});
    Changed();
}

void TTreeNodes::NotifyNodeChanged(TTreeNode* Node)
{
    if (FUpdateCount > 0)
        FChangePending = true;
    else if (FOwner)
        FOwner->NodeChanged(Node);
}

// ---- expansion ----------------------------------------------------------------------------------

bool TTreeNodes::ExpandNode(TTreeNode* Node)
{
    if (Node->Expanded() || !Node->HasChildren()) return false;
    if (FOwner && !FOwner->CanExpand(Node)) return false;
    // The handler may have filled in the children on demand, or found there are none.
    if (Node->Expanded()) return false;
    if (Node->FFirstChild == 0) {
        Node->FFlags &= static_cast<std::uint8_t>(~TTreeNode::nfHasChildren);
        NotifyNodeChanged(Node);
        return false;
    }
    Settle();
    std::int64_t rows = 0;
    for (TId c = Node->FFirstChild; c; c = NodeOf(c)->FNextSibling) rows += NodeOf(c)->FVisible;
    Node->FFlags |= TTreeNode::nfExpanded;
    Node->FVisible = static_cast<std::uint32_t>(Node->FVisible + rows);
    AdjustAncestors(Node->FParent, 0, rows);
    StructureChanged();
    if (FOwner) FOwner->NodeExpanded(Node);
    return true;
}

bool TTreeNodes::CollapseNode(TTreeNode* Node)
{
    if (!Node->Expanded()) return false;
    if (FOwner && !FOwner->CanCollapse(Node)) return false;
    if (!Node->Expanded()) return false;
    Settle();
    const std::int64_t rows = static_cast<std::int64_t>(Node->FVisible) - 1;
    Node->FFlags &= static_cast<std::uint8_t>(~TTreeNode::nfExpanded);
    Node->FVisible = 1;
    AdjustAncestors(Node->FParent, 0, -rows);
    StructureChanged();
    if (FOwner) FOwner->NodeCollapsed(Node);
    return true;
}

void TTreeNodes::ExpandSubtree(TTreeNode* Node, bool Expand)
{
    BeginUpdate();
    try {
        for (TTreeNode* n = Node; n; n = NextInSubtree(n, Node)) {
            if (Expand)
                ExpandNode(n);
            else
                CollapseNode(n);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ---- moving -------------------------------------------------------------------------------------

void TTreeNodes::MoveNode(TTreeNode* Node, TTreeNode* Destination, TNodeAttachMode Mode)
{
    CheckOwned(Destination);
    if (Destination == Node) return;
    TTreeNode* parent = nullptr;
    TId before = 0;
    bool first = false;
    switch (Mode) {
    case naAdd: parent = Destination ? Destination->Parent() : nullptr; break;
    case naAddFirst:
        parent = Destination ? Destination->Parent() : nullptr;
        first = true;
        break;
    case naAddChild: parent = Destination; break;
    case naAddChildFirst:
        parent = Destination;
        first = true;
        break;
    case naInsert:
        parent = Destination ? Destination->Parent() : nullptr;
        before = IdOf(Destination);
        break;
    }
    // A node cannot move into its own subtree.
    if (parent != nullptr && (parent == Node || parent->HasAsParent(Node))) return;

    Settle();
    const auto total = static_cast<std::int64_t>(Node->FTotal);
    const auto rows = static_cast<std::int64_t>(Node->FVisible);
    TTreeNode* oldParent = Node->Parent();
    AdjustAncestors(Node->FParent, -total, -rows);
    Unlink(Node);
    if (oldParent != nullptr && oldParent != parent) ChildlessAfterRemoval(oldParent);
    const TId parentId = IdOf(parent);
    Link(parentId, Node, before ? before : (first ? FirstOf(parentId) : 0));
    if (parent) parent->FFlags |= TTreeNode::nfHasChildren;
    AdjustAncestors(parentId, total, rows);
    StructureChanged();
    // The new parent opens, so the moved node stays on screen where the user can see it land.
    if (parent) ExpandNode(parent);
}

// ---- sorting ------------------------------------------------------------------------------------

int TTreeNodes::DefaultCompare(const TTreeNode* A, const TTreeNode* B) noexcept
{
    const std::string_view a = A->TextView();
    const std::string_view b = B->TextView();
    const auto fold = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
    };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = fold(a[i]);
        const unsigned char y = fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < common; ++i)
        if (a[i] != b[i]) return (a[i] >= 'a' && a[i] <= 'z') ? -1 : 1;
    return 0;
}

void TTreeNodes::SortSiblings(TId Parent, const TTreeNodeCompare& Compare)
{
    if (CountOf(Parent) < 2) return;
    std::vector<TTreeNode*> nodes;
    nodes.reserve(CountOf(Parent));
    for (TId c = FirstOf(Parent); c; c = NodeOf(c)->FNextSibling) nodes.push_back(NodeOf(c));
    std::stable_sort(nodes.begin(), nodes.end(), [&](TTreeNode* a, TTreeNode* b) { return Compare(a, b) < 0; });
    const TId lastId = IdOf(nodes.back());
    TId prev = lastId;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->FPrevSibling = prev;
        nodes[i]->FNextSibling = i + 1 < nodes.size() ? IdOf(nodes[i + 1]) : 0;
        prev = IdOf(nodes[i]);
    }
    FirstRef(Parent) = IdOf(nodes.front());
}

bool TTreeNodes::SortChildren(TTreeNode* Parent, const TTreeNodeCompare& Compare, bool Recurse)
{
    CheckOwned(Parent);
    TTreeNodeCompare compare = Compare;
    if (!compare) {
        if (FOwner)
            compare = [this](TTreeNode* a, TTreeNode* b) { return FOwner->NodeCompare(a, b); };
        else
            compare = [](TTreeNode* a, TTreeNode* b) { return DefaultCompare(a, b); };
    }
    const TId parent = IdOf(Parent);
    SortSiblings(parent, compare);
    if (Recurse) {
        // Pre-order: a node's children are sorted before the walk steps into them.
        for (TTreeNode* n = NodeOf(FirstOf(parent)); n;) {
            if (n->FCount > 1) SortSiblings(IdOf(n), compare);
            n = Parent ? NextInSubtree(n, Parent) : n->GetNext();
        }
    }
    StructureChanged();
    return true;
}

bool TTreeNodes::AlphaSort(bool Recurse) { return CustomSort(nullptr, Recurse); }

bool TTreeNodes::CustomSort(const TTreeNodeCompare& Compare, bool Recurse)
{
    return SortChildren(nullptr, Compare, Recurse);
}

// ---- indexed access -----------------------------------------------------------------------------

TTreeNodes::TChildCursor* TTreeNodes::FindCursor(TId Parent) const noexcept
{
    for (TChildCursor& c : FCursors)
        if (c.Child != 0 && c.Parent == Parent) return &c;
    return nullptr;
}

void TTreeNodes::StoreCursor(TId Parent, TId Child, std::uint32_t Index) const noexcept
{
    TChildCursor* c = FindCursor(Parent);
    if (c == nullptr) {
        c = &FCursors[FCursorVictim];
        FCursorVictim = (FCursorVictim + 1) % FCursors.size();
    }
    *c = TChildCursor{Parent, Child, Index};
}

TTreeNode* TTreeNodes::ChildAt(TId Parent, std::uint32_t Index) const
{
    const std::uint32_t count = CountOf(Parent);
    const TTreeNode* first = NodeOf(FirstOf(Parent));
    // Start from whichever known position is nearest: the first child, the last, or the cursor.
    const TTreeNode* n = first;
    std::uint32_t at = 0;
    std::uint32_t cost = Index;
    if (count - 1 - Index < cost) {
        n = NodeOf(first->FPrevSibling);
        at = count - 1;
        cost = count - 1 - Index;
    }
    if (const TChildCursor* c = FindCursor(Parent)) {
        const std::uint32_t d = c->Index > Index ? c->Index - Index : Index - c->Index;
        if (d < cost) {
            n = NodeOf(c->Child);
            at = c->Index;
        }
    }
    for (; at < Index; ++at) n = NodeOf(n->FNextSibling);
    for (; at > Index; --at) n = NodeOf(n->FPrevSibling);
    StoreCursor(Parent, IdOf(n), Index);
    return const_cast<TTreeNode*>(n);
}

int TTreeNodes::IndexAmongSiblings(const TTreeNode* Node) const
{
    const TId id = IdOf(Node);
    const TId parent = Node->FParent;
    const TId first = FirstOf(parent);
    const std::uint32_t count = CountOf(parent);
    const TChildCursor* cursor = FindCursor(parent);
    const TId mark = cursor ? cursor->Child : 0;
    // Step outwards both ways until one side meets the first child, the last child or the cursor.
    const TTreeNode* back = Node;
    TId backId = id;
    const TTreeNode* ahead = Node;
    std::uint32_t steps = 0;
    std::uint32_t index = 0;
    for (;;) {
        if (backId == mark) {
            index = cursor->Index + steps;
            break;
        }
        if (backId == first) {
            index = steps;
            break;
        }
        if (ahead->FNextSibling == 0) {
            index = count - 1 - steps;
            break;
        }
        ++steps;
        backId = back->FPrevSibling;
        back = NodeOf(backId);
        ahead = NodeOf(ahead->FNextSibling);
        if (IdOf(ahead) == mark) {
            index = cursor->Index - steps;
            break;
        }
    }
    StoreCursor(parent, id, index);
    return static_cast<int>(index);
}

template <class TWeight>
std::uint64_t TTreeNodes::WeightBefore(const TTreeNode* Node, std::uint64_t SiblingsTotal,
                                       TWeight Weight) const noexcept
{
    const TId first = FirstOf(Node->FParent);
    const TTreeNode* back = Node;
    TId backId = IdOf(Node);
    const TTreeNode* ahead = Node;
    std::uint64_t before = 0;               // weight of the siblings passed walking back
    std::uint64_t fromHere = Weight(Node);  // weight of Node and the siblings passed walking ahead
    for (;;) {
        if (backId == first) return before;
        if (ahead->FNextSibling == 0) return SiblingsTotal - fromHere;
        backId = back->FPrevSibling;
        back = NodeOf(backId);
        before += Weight(back);
        ahead = NodeOf(ahead->FNextSibling);
        fromHere += Weight(ahead);
    }
}

template <class TWeight>
TTreeNode* TTreeNodes::Descend(std::uint64_t Target, std::uint64_t Total, TWeight Weight) const noexcept
{
    TId parent = 0;
    for (;;) {
        TTreeNode* n = NodeOf(FirstOf(parent));
        if (Target < Total / 2 && Target > 1000000) {
            while (Target >= Weight(n)) {
                Target -= Weight(n);
                n = NodeOf(n->FNextSibling);
            }
        } else {
            // From the last sibling back: 'upTo' is the weight of everything before n, n included.
            std::uint64_t upTo = Total;
            n = NodeOf(n->FPrevSibling);
            for (;;) {
                upTo -= Weight(n);
                if (Target >= upTo) {
                    Target -= upTo;
                    break;
                }
                n = NodeOf(n->FPrevSibling);
            }
        }
        if (Target == 0) return n;
        --Target;
        Total = Weight(n) - 1;
        parent = IdOf(n);
    }
}

TTreeNode* TTreeNodes::Item(int Index) const
{
    if (Index < 0 || static_cast<std::uint32_t>(Index) >= FNodeCount)
        throw ETreeViewError("Invalid index (" + std::to_string(Index) + ")");
    Settle();
    const auto i = static_cast<std::uint32_t>(Index);
    TTreeNode* n = nullptr;
    if (FItemCursor.Node != 0) {
        TTreeNode* at = NodeOf(FItemCursor.Node);
        if (i == FItemCursor.Row)
            n = at;
        else if (i == FItemCursor.Row + 1)
            n = at->GetNext();
        else if (i + 1 == FItemCursor.Row)
            n = at->GetPrev();
    }
    if (n == nullptr) n = Descend(i, FNodeCount, [](const TTreeNode* x) { return std::uint64_t{x->FTotal}; });
    FItemCursor = {IdOf(n), i};
    return n;
}

int TTreeNodes::AbsoluteIndexOf(const TTreeNode* Node) const
{
    Settle();
    const TId id = IdOf(Node);
    if (FItemCursor.Node == id) return static_cast<int>(FItemCursor.Row);
    // A loop over the nodes in order asks for the neighbour of the last answer.
    if (FItemCursor.Node != 0) {
        if (IdOf(Node->GetPrev()) == FItemCursor.Node) {
            FItemCursor = {id, FItemCursor.Row + 1};
            return static_cast<int>(FItemCursor.Row);
        }
        if (IdOf(Node->GetNext()) == FItemCursor.Node) {
            FItemCursor = {id, FItemCursor.Row - 1};
            return static_cast<int>(FItemCursor.Row);
        }
    }
    const auto weight = [](const TTreeNode* x) { return std::uint64_t{x->FTotal}; };
    std::uint64_t index = 0;
    for (const TTreeNode* n = Node;;) {
        const TTreeNode* parent = NodeOf(n->FParent);
        index += WeightBefore(n, parent ? parent->FTotal - 1 : FNodeCount, weight);
        if (parent == nullptr) break;
        index += 1;
        n = parent;
    }
    FItemCursor = {id, static_cast<std::uint32_t>(index)};
    return static_cast<int>(index);
}

void TTreeNodes::KeepRowCursor(bool FromFirst, TRowCursor Value) const noexcept
{
    if (!FromFirst) FRowCursors[1] = FRowCursors[0];
    FRowCursors[0] = Value;
}

int TTreeNodes::VisibleRowOf(const TTreeNode* Node) const
{
    if (Node == nullptr || Node->Owner() != this) return -1;
    Settle();
    // A cursor names a shown node, and any change that could hide it drops the cursors: the
    // node of a cursor, and its siblings, need no walk to the root to know they are shown.
    const TId id = IdOf(Node);
    for (std::size_t k = 0; k < FRowCursors.size(); ++k)
        if (FRowCursors[k].Node == id) {
            KeepRowCursor(k == 0, FRowCursors[k]);
            return static_cast<int>(FRowCursors[0].Row);
        }
    // A walk over siblings asks for the one after the last answer: it starts where that one's
    // rows end.
    if (FRowCursors[0].Node != 0 && !IsFirstSibling(Node))
        for (std::size_t k = 0; k < FRowCursors.size(); ++k)
            if (FRowCursors[k].Node == Node->FPrevSibling) {
                KeepRowCursor(k == 0, {id, FRowCursors[k].Row + NodeOf(Node->FPrevSibling)->FVisible});
                return static_cast<int>(FRowCursors[0].Row);
            }
    if (!Node->IsVisible()) return -1;
    if (FRowCursors[0].Node != 0) {
        const TId prev = IdOf(PrevVisibleOf(Node));
        const TId next = IdOf(NextVisibleOf(Node));
        for (std::size_t k = 0; k < FRowCursors.size(); ++k) {
            const TRowCursor c = FRowCursors[k];
            if (c.Node == 0) continue;
            if (c.Node == prev) {
                KeepRowCursor(k == 0, {id, c.Row + 1});
                return static_cast<int>(FRowCursors[0].Row);
            }
            if (c.Node == next) {
                KeepRowCursor(k == 0, {id, c.Row - 1});
                return static_cast<int>(FRowCursors[0].Row);
            }
        }
    }
    const auto weight = [](const TTreeNode* x) { return std::uint64_t{x->FVisible}; };
    std::uint64_t row = 0;
    for (const TTreeNode* n = Node;;) {
        const TTreeNode* parent = NodeOf(n->FParent);
        row += WeightBefore(n, parent ? parent->FVisible - 1 : FRootVisible, weight);
        if (parent == nullptr) break;
        row += 1;
        n = parent;
    }
    KeepRowCursor(false, {id, static_cast<std::uint32_t>(row)});
    return static_cast<int>(row);
}

TTreeNode* TTreeNodes::NodeAtVisibleRow(int Row) const
{
    Settle();
    if (Row < 0 || static_cast<std::uint32_t>(Row) >= FRootVisible) return nullptr;
    const auto row = static_cast<std::uint32_t>(Row);
    // Scrolling asks for rows near the last one; stepping there from the nearer cursor beats
    // descending from the top.
    constexpr std::uint32_t stepLimit = 64;
    std::size_t from = FRowCursors.size();
    std::uint32_t distance = stepLimit + 1;
    for (std::size_t k = 0; k < FRowCursors.size(); ++k) {
        const TRowCursor c = FRowCursors[k];
        if (c.Node == 0) continue;
        const std::uint32_t d = row >= c.Row ? row - c.Row : c.Row - row;
        if (d < distance) {
            distance = d;
            from = k;
        }
    }
    TTreeNode* n = nullptr;
    if (from < FRowCursors.size()) {
        const std::uint32_t at = FRowCursors[from].Row;
        n = NodeOf(FRowCursors[from].Node);
        for (std::uint32_t k = at; k < row; ++k) n = NextVisibleOf(n);
        for (std::uint32_t k = at; k > row; --k) n = PrevVisibleOf(n);
    } else {
        n = Descend(row, FRootVisible, [](const TTreeNode* x) { return std::uint64_t{x->FVisible}; });
    }
    KeepRowCursor(from == 0, {IdOf(n), row});
    return n;
}

// ---- wide image indexes -------------------------------------------------------------------------

namespace {
std::uint64_t WideKey(std::uint32_t Id, unsigned Which) { return (static_cast<std::uint64_t>(Id) << 2) | Which; }
}  // namespace

int TTreeNodes::WideIndex(const TTreeNode* Node, unsigned Which) const noexcept
{
    const auto it = FWideIndexes.find(WideKey(IdOf(Node), Which));
    return it != FWideIndexes.end() ? it->second : 0;
}

void TTreeNodes::SetWideIndex(const TTreeNode* Node, unsigned Which, int Value)
{
    FWideIndexes[WideKey(IdOf(Node), Which)] = Value;
}

void TTreeNodes::EraseWideIndex(const TTreeNode* Node, unsigned Which) noexcept
{
    FWideIndexes.erase(WideKey(IdOf(Node), Which));
}

void TTreeNodes::ForgetWideIndexes(const TTreeNode* Node) noexcept
{
    for (unsigned which = 0; which < 3; ++which) EraseWideIndex(Node, which);
}

// ---- copying ------------------------------------------------------------------------------------

void TTreeNodes::Assign(const TTreeNodes& Source)
{
    if (&Source == this) return;
    BeginUpdate();
    try {
        Clear();
        // 'path' holds the copies of the current source node's ancestors.
        std::vector<TTreeNode*> path;
        for (const TTreeNode* s = Source.GetFirstNode(); s;) {
            TTreeNode* d = InsertNode(path.empty() ? nullptr : path.back(), nullptr, false, {}, nullptr);
            d->Assign(*s);
            // Expanded before its children arrive, so their rows are counted as they are added.
            if (s->Expanded()) d->FFlags |= TTreeNode::nfExpanded;
            if (s->FFirstChild) {
                path.push_back(d);
                s = Source.NodeOf(s->FFirstChild);
                continue;
            }
            while (s != nullptr && s->FNextSibling == 0) {
                s = Source.NodeOf(s->FParent);
                if (s != nullptr) path.pop_back();
            }
            if (s != nullptr) s = Source.NodeOf(s->FNextSibling);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

}  // namespace vantrel::vcl
