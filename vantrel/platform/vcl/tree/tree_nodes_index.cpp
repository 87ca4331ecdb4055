// The node store's positions: the subtree and row counts every node carries, kept up to date as
// nodes come and go, and the lookups built on them: a node's position among its siblings and
// the child at a position (TTreeNode::Index, Item), the pre-order index (TTreeNodes::Item,
// AbsoluteIndex), and visible rows both ways. Each lookup keeps a small cursor, so a loop that
// asks for neighbouring positions pays a step, not a descent.

#include <vantrel/platform/vcl/tree/tree_nodes.h>

#include <string>

namespace vantrel::vcl {

// ---- counts -------------------------------------------------------------------------------------

void TTreeNodes::AdjustAncestors(TId Parent, std::int64_t Total, std::int64_t Visible) const noexcept
{
    if (FCountsStale) return;
    // Inside an update the owner reads nothing until the end, and a chain built node by node
    // would walk the whole chain for each node: past AncestorWalkLimit ancestors the walk gives
    // up, and whoever reads the counts next has the whole tree recounted in one pass.
    std::uint32_t budget = FUpdateCount > 0 ? AncestorWalkLimit : UINT32_MAX;
    // An ancestor counts its children's rows only while it is expanded, so the row delta stops at
    // the first collapsed ancestor; the node delta goes all the way up.
    bool rows = Visible != 0;
    for (TId p = Parent; p && (rows || Total != 0);) {
        if (budget-- == 0) {
            FCountsStale = true;
            return;
        }
        ++FCountSteps;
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

void TTreeNodes::FlushPendingLeaves() const noexcept
{
    if (FPendingLeaves == 0) return;
    const std::uint32_t leaves = FPendingLeaves;
    FPendingLeaves = 0;
    AdjustAncestors(FPendingParent, leaves, leaves);
}

void TTreeNodes::Recount() const noexcept
{
    // Post-order, so every child is counted before its parent adds it up.
    std::uint32_t rootRows = 0;
    for (TId r = FFirstRoot; r;) {
        TTreeNode* root = NodeOf(r);
        for (TTreeNode* n = PostOrderFirst(root); n; n = PostOrderNext(n, root)) {
            ++FCountSteps;
            std::uint32_t total = 1;
            std::uint32_t rows = 1;
            for (TId c = n->FFirstChild; c;) {
                const TTreeNode* child = NodeOf(c);
                total += child->FTotal;
                if (n->Expanded()) rows += child->FVisible;
                c = child->FNextSibling;
            }
            n->FTotal = total;
            n->FVisible = rows;
        }
        rootRows += root->FVisible;
        r = root->FNextSibling;
    }
    FRootVisible = rootRows;
    FPendingLeaves = 0;
    FCountsStale = false;
}

void TTreeNodes::Settle() const noexcept
{
    FlushPendingLeaves();
    if (FCountsStale) Recount();
}

int TTreeNodes::VisibleCount() const noexcept
{
    Settle();
    return static_cast<int>(FRootVisible);
}

// ---- positions among siblings -------------------------------------------------------------------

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

// ---- pre-order index and visible rows -----------------------------------------------------------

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
        // Walk the siblings from whichever end is nearer the target.
        if (Target < Total / 2) {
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

TTreeNode* TTreeNodes::GetLastNode() const noexcept
{
    if (!FFirstRoot) return nullptr;
    // The first sibling's FPrevSibling names the last one.
    TTreeNode* node = NodeOf(NodeOf(FFirstRoot)->FPrevSibling);
    while (node->FFirstChild) node = NodeOf(NodeOf(node->FFirstChild)->FPrevSibling);
    return node;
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

}  // namespace vantrel::vcl
