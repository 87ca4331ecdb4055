// The node store TTreeNodes: building, changing and freeing the tree. Counts and positions
// (indexes, visible rows) live in tree_nodes_index.cpp.
//
// Index: owner defaults, construction, walking, linking, adding, deleting, updates and
// notifications, expansion, moving, sorting, wide image indexes, copying.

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
// SortChildren comes here when its caller gives no comparer, so an owner that overrides this
// decides the order for both AlphaSort calls and an empty CustomSort.
int TTreeNodesOwner::NodeCompare(TTreeNode* A, TTreeNode* B) { return TTreeNodes::DefaultCompare(A, B); }
void TTreeNodesOwner::MakeNodeVisible(TTreeNode*) {}

// ---- construction -------------------------------------------------------------------------------

TTreeNodes::TTreeNodes(TTreeNodesOwner* AOwner) : FOwner(AOwner), FPool(this) {}

TTreeNodes::~TTreeNodes() { DestroyAll(); }

// A null node passes, because null stands for the root level in the calls that take a parent or
// sibling. Ids carry no mark of their collection, so a foreign node let through here would have
// its id looked up in this pool and name an unrelated slot.
void TTreeNodes::CheckOwned(const TTreeNode* Node) const
{
    if (Node != nullptr && Node->Owner() != this) throw ETreeViewError("Node belongs to another tree");
}

// ---- walking ------------------------------------------------------------------------------------

TTreeNode* TTreeNodes::NextInSubtree(const TTreeNode* Node, const TTreeNode* Root) const noexcept
{
    if (Node->FFirstChild) return NodeOf(Node->FFirstChild);
    // The climb ends at Root before looking at Root's own siblings, which keeps the walk inside
    // the subtree. A childless Root skips the loop and gives nullptr at once. Node must lie under
    // Root, or the climb would run past the top level into a null node.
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

// The successor is either the parent or the first leaf under the next sibling, so it is a node the
// walk has not yet handed out. That lets callers destroy Node once they have fetched its
// successor, but not before, since the links are read from Node itself.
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
    // With nothing open below, the next row belongs to the nearest following sibling of this node
    // or of an ancestor. Running out of parents means Node was on the last row.
    for (;;) {
        if (Node->FNextSibling) return NodeOf(Node->FNextSibling);
        if (!Node->FParent) return nullptr;
        Node = NodeOf(Node->FParent);
    }
}

TTreeNode* TTreeNodes::PrevVisibleOf(const TTreeNode* Node) const noexcept
{
    // The first sibling needs its own test because its FPrevSibling names the last sibling, not an
    // earlier one. The row above it is its parent's, and for the first root this gives nullptr.
    if (IsFirstSibling(Node)) return NodeOf(Node->FParent);
    // Above a later sibling lies the bottom row of the previous sibling's open subtree. The loop
    // goes down through last children, each reached in one step as the first child's FPrevSibling,
    // until it meets a closed or childless node.
    TTreeNode* n = NodeOf(Node->FPrevSibling);
    while (n->Expanded() && n->FFirstChild) n = NodeOf(NodeOf(n->FFirstChild)->FPrevSibling);
    return n;
}

// ---- linking ------------------------------------------------------------------------------------

void TTreeNodes::Link(TId Parent, TTreeNode* Node, TId Before) noexcept
{
    // Link and Unlink keep two rules for each sibling chain: the last node's FNextSibling is 0,
    // and the first node's FPrevSibling names the last. They change direct child counts but not
    // FTotal or FVisible, which the callers adjust separately.
    const TId id = IdOf(Node);
    TId& first = FirstRef(Parent);
    Node->FParent = Parent;
    if (first == 0) {
        first = id;
        // An only child is both first and last, so it names itself as the last sibling.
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
        // When Before is the first child, its FPrevSibling is the last sibling, and the new head
        // takes that over. With children 4 and 9, putting 6 before 4 gives 6 the previous link 9
        // and the next link 4, then makes 6 the first and 4's previous link 6. Node 9 still ends
        // the chain with 0.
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
        // The new head inherits the name of the last sibling from the old one. For an only child
        // there is no next node, and the line below sets the parent's first child to 0.
        if (Node->FNextSibling) NodeOf(Node->FNextSibling)->FPrevSibling = Node->FPrevSibling;
        first = Node->FNextSibling;
    } else {
        TTreeNode* prev = NodeOf(Node->FPrevSibling);
        prev->FNextSibling = Node->FNextSibling;
        // Removing a middle node repairs its successor's back link. Removing the last node has no
        // successor, so the head must be told that the node before it is now last.
        if (Node->FNextSibling)
            NodeOf(Node->FNextSibling)->FPrevSibling = Node->FPrevSibling;
        else
            NodeOf(first)->FPrevSibling = Node->FPrevSibling;
    }
    --CountRef(parent);
    // FFirstChild is left alone, so the detached node keeps its whole subtree and can be walked
    // for destruction or linked elsewhere.
    Node->FParent = 0;
    Node->FNextSibling = 0;
    Node->FPrevSibling = id;
}

// Call this after Unlink, when FCount already leaves out the removed child. Clearing nfExpanded
// along with nfHasChildren means a node that later gains children starts closed.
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
        // Constructing the node can throw when a long caption needs heap memory. Nothing is linked
        // or counted yet, so returning the slot undoes the whole insertion.
        FPool.Release(id);
        throw;
    }
    if (!node->FText.IsInline()) ++FLongTexts;
    const TId parent = IdOf(Parent);
    // Before takes precedence over First, and 0 means append. Before must be a child of Parent,
    // which Link does not check; InsertObject ensures it by passing the sibling's own parent.
    const TId before = Before ? IdOf(Before) : (First ? FirstOf(parent) : 0);
    Link(parent, node, before);
    ++FNodeCount;
    if (Parent) Parent->FFlags |= TTreeNode::nfHasChildren;
    // A new leaf already has the right counts of 1 and 1 for itself; its ancestors are what lag
    // behind. Ten leaves under one parent leave FPendingLeaves at 10, and an eleventh under
    // another parent first flushes those ten and then starts again at 1. Adding a child to a
    // pending leaf also changes the parent, so that leaf is accounted for before it stops being a
    // leaf.
    if (FPendingLeaves != 0 && FPendingParent != parent) FlushPendingLeaves();
    FPendingParent = parent;
    ++FPendingLeaves;
    // Only cached rows are worth the walk up the ancestors that tells which of them stay.
    const bool rowsCached = FItemCursor.Node != 0 || FRowCursors[0].Node != 0 || FRowCursors[1].Node != 0;
    StructureChanged(rowsCached ? RowsUnmovedBy(node) : TRowsKept::None);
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
    // Wide indexes are keyed by node id, and the id goes back to the pool below for a later node.
    // Entries left behind would then sit under the new node's key.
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
    // Owners hear of children before their parent, while links and counts are still in place.
    if (FOwner)
        for (TTreeNode* n = PostOrderFirst(Node); n; n = PostOrderNext(n, Node)) FOwner->NodeDeleting(n);

    // Leaves still pending may sit inside this subtree or share its ancestors. They have to be
    // counted before the subtree's totals are subtracted, and before a pending parent could be
    // freed with the subtree.
    FlushPendingLeaves();
    TTreeNode* parent = Node->Parent();
    // This must come before Unlink, which sets FParent to 0 and so loses the way to the ancestors.
    AdjustAncestors(Node->FParent, -static_cast<std::int64_t>(Node->FTotal),
                    -static_cast<std::int64_t>(Node->FVisible));
    Unlink(Node);
    if (parent) ChildlessAfterRemoval(parent);
    // Counted as they go: while the counts wait for a recount, FTotal may be behind.
    std::uint32_t destroyed = 0;
    for (TTreeNode* n = PostOrderFirst(Node); n; ++destroyed) {
        TTreeNode* next = PostOrderNext(n, Node);
        DestroyNode(n);
        n = next;
    }
    FNodeCount -= destroyed;
    StructureChanged();
}

// No owner is called and the cursors are not reset here, so Clear follows this with
// StructureChanged. The wide indexes have to go with the nodes, because the emptied pool hands out
// the same ids again from the start.
void TTreeNodes::DestroyAll() noexcept
{
    // Only heap captions need their node destroyed one by one; the rest goes with the blocks.
    for (TId r = FLongTexts ? FFirstRoot : 0; r;) {
        TTreeNode* root = NodeOf(r);
        r = root->FNextSibling;
        for (TTreeNode* n = PostOrderFirst(root); n;) {
            TTreeNode* next = PostOrderNext(n, root);
            // The destructor frees the heap caption. The slot is not released one by one, since
            // ReleaseAll drops the blocks just after.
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
    FCountsStale = false;
    FLongTexts = 0;
}

void TTreeNodes::Clear()
{
    // Clearing an empty collection changes no version and sends no notification.
    if (FFirstRoot == 0) return;
    if (FOwner) {
        // Every node is marked before the first handler runs, so a handler that deletes any of
        // them finds it already marked and DeleteNode returns.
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
    // An EndUpdate without a matching BeginUpdate is ignored, so the depth does not go below zero.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0 && FChangePending) {
        // The flag is cleared before the owner is called. If the handler opens an update of its
        // own and changes something, that change sets the flag afresh and is reported.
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

TTreeNodes::TRowsKept TTreeNodes::RowsUnmovedBy(const TTreeNode* Node) const noexcept
{
    // A node that comes last in display order, or one under a collapsed ancestor, moves no other
    // node's row; the last one moves no pre-order index either. A chain deeper than the walk
    // limit is not looked at: the cursors go, as for any other change.
    bool last = true;
    bool hidden = false;
    std::uint32_t budget = AncestorWalkLimit;
    for (const TTreeNode* n = Node; n != nullptr; n = NodeOf(n->FParent)) {
        // Node itself counts towards the limit of 64, so a chain of 64 nodes is examined in full
        // and the 65th gives up.
        if (budget-- == 0) return TRowsKept::None;
        if (n->FNextSibling != 0) last = false;
        // Node's own flag is skipped because being closed hides its children, not its own row.
        if (n != Node && !n->Expanded()) hidden = true;
    }
    if (last) return TRowsKept::RowsAndIndexes;
    return hidden ? TRowsKept::Rows : TRowsKept::None;
}

// The version and cursors are dealt with before the owner is told, so a handler that asks for rows
// or indexes does not get positions from before the change. Child cursors are dropped for every
// change, whatever Kept says.
void TTreeNodes::StructureChanged(TRowsKept Kept)
{
    ++FStructureVersion;
    FCursors.fill({});
    if (Kept != TRowsKept::RowsAndIndexes) FItemCursor = {};
    if (Kept == TRowsKept::None) FRowCursors.fill({});
    Changed();
}

void TTreeNodes::NotifyNodeChanged(TTreeNode* Node)
{
    // Inside an update the single-node notice is folded into the pending one, so the owner gets
    // one NodesChanged at the end and is not told which node changed.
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
        // The node claimed children, but the handler supplied none. Dropping the claim and
        // reporting the node lets its row be redrawn, and the next attempt to expand it stops at
        // the first test.
        Node->FFlags &= static_cast<std::uint8_t>(~TTreeNode::nfHasChildren);
        NotifyNodeChanged(Node);
        return false;
    }
    // Flushed while the node is still closed, pending leaves under it enter its FVisible just
    // once, through the sum below.
    FlushPendingLeaves();
    Node->FFlags |= TTreeNode::nfExpanded;
    if (!FCountsStale) {
        std::int64_t rows = 0;
        // A closed node shows one row, its own. Opening it with three leaf children makes rows 3
        // and FVisible 4, and passes 3 on to the ancestors. A child that is itself open adds its
        // whole visible subtree.
        for (TId c = Node->FFirstChild; c; c = NodeOf(c)->FNextSibling) rows += NodeOf(c)->FVisible;
        Node->FVisible = static_cast<std::uint32_t>(Node->FVisible + rows);
        AdjustAncestors(Node->FParent, 0, rows);
    }
    StructureChanged();
    if (FOwner) FOwner->NodeExpanded(Node);
    return true;
}

// Descendants keep their expanded flags and row counts, so opening the node again brings back the
// same rows. A node with FVisible 4 goes to 1 and takes 3 rows from its ancestors.
bool TTreeNodes::CollapseNode(TTreeNode* Node)
{
    if (!Node->Expanded()) return false;
    if (FOwner && !FOwner->CanCollapse(Node)) return false;
    // The handler may have collapsed the node itself; going on would report the collapse twice.
    if (!Node->Expanded()) return false;
    FlushPendingLeaves();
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
    const TTreeNodesUpdate update(*this);
    // The successor is looked up after the node is expanded, so children that CanExpand adds on
    // demand are visited too. A refusal does not stop the walk from going below that node.
    for (TTreeNode* n = Node; n; n = NextInSubtree(n, Node)) {
        if (Expand)
            ExpandNode(n);
        else
            CollapseNode(n);
    }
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
        // A null Destination gives id 0, which Link takes as append, so the node becomes the last
        // root.
        before = IdOf(Destination);
        break;
    }
    // A node cannot move into its own subtree.
    if (parent != nullptr && (parent == Node || parent->HasAsParent(Node))) return;

    FlushPendingLeaves();
    // Both counts are read after the flush, and the same numbers are taken from the old ancestors
    // and given to the new ones. The moved subtree's own counts do not change.
    const auto total = static_cast<std::int64_t>(Node->FTotal);
    const auto rows = static_cast<std::int64_t>(Node->FVisible);
    TTreeNode* oldParent = Node->Parent();
    AdjustAncestors(Node->FParent, -total, -rows);
    Unlink(Node);
    // When the parent stays the same, an only child leaves it empty just for a moment. Clearing
    // the flags then would close a node that is about to get its child back.
    if (oldParent != nullptr && oldParent != parent) ChildlessAfterRemoval(oldParent);
    const TId parentId = IdOf(parent);
    // FirstOf is read after Unlink. If Node was the first child, reading it earlier would give
    // Node's own id and link the node before itself.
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
    // Only ASCII letters are folded; other bytes compare by their unsigned value.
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
    // Length is decided before case, so "item" sorts before "Item2". Captions that differ in case
    // alone reach the loop below, where the first differing byte decides: "apple" comes before
    // "Apple".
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
    // Sorting works on a separate array, so a comparer that throws leaves the sibling links as
    // they were. Equal nodes keep their present order.
    std::stable_sort(nodes.begin(), nodes.end(), [&](TTreeNode* a, TTreeNode* b) { return Compare(a, b) < 0; });
    const TId lastId = IdOf(nodes.back());
    // Starting from the last id restores the rule that the head names the last sibling. For the
    // sorted ids 7, 3, 5 the previous links become 5, 7, 3 and the next links 3, 5, 0. Subtree
    // counts need no change, as order does not affect them.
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
            // With no Parent the walk covers the whole tree through GetNext; otherwise it stays
            // within Parent's subtree.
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

// ---- wide image indexes -------------------------------------------------------------------------

namespace {
// The two low bits hold Which, so id 5 with Which 2 gives 22. Widening to 64 bits before the shift
// keeps the top two bits of a large id.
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
    // The guard joins the clearing and all the insertions into one NodesChanged for the owner.
    const TTreeNodesUpdate update(*this);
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
        // A node without children or a next sibling ends its branch, so the walk climbs until an
        // ancestor has a sibling, dropping one copy from path per parent reached. For A with
        // children B and C, followed by root D: after C it climbs to A, path becomes empty, and D
        // is added as a root. Climbing past the last root makes s null and ends the copy.
        while (s != nullptr && s->FNextSibling == 0) {
            s = Source.NodeOf(s->FParent);
            if (s != nullptr) path.pop_back();
        }
        if (s != nullptr) s = Source.NodeOf(s->FNextSibling);
    }
}

}  // namespace vantrel::vcl
