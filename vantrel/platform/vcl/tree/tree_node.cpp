/*
 * Implements one tree node as a thin layer over its collection, which it finds from its own
 * address. Links are 32-bit ids that the collection turns into pointers, with 0 meaning no node.
 * Moving, sorting, expanding and deleting are passed to the collection, while selection, focus and
 * display go on to the collection's own owner, which may be absent. Text and index setters store
 * the value first and then report the node as changed.
 */
#include <vantrel/platform/vcl/tree/tree_nodes.h>

#include <vector>

namespace vantrel::vcl {

// The per-node budget: links, counts, indexes, data and a short caption in 56 bytes.
static_assert(sizeof(TTreeNode) == 56);

// Works only for a node living in a pool slot, because the owner is read from the header of the
// block around its address.
TTreeNodes* TTreeNode::Owner() const noexcept { return TTreeNodes::TPool::OwnerOf(this); }

// Keeps the owner's FLongTexts equal to the number of nodes whose text is not inline, so the count
// moves only when a text crosses that border. Callers send the change notice.
void TTreeNode::AssignText(std::string_view S)
{
    const bool wasLong = !FText.IsInline();
    FText.Assign(S);
    const bool isLong = !FText.IsInline();
    if (wasLong != isLong) {
        TTreeNodes* owner = Owner();
        owner->FLongTexts = isLong ? owner->FLongTexts + 1 : owner->FLongTexts - 1;
    }
}

void TTreeNode::SetText(const std::string& Value)
{
    AssignText(Value);
    Owner()->NotifyNodeChanged(this);
}

int TTreeNode::ReadIndex(std::int16_t Stored, TWideIndex Which) const noexcept
{
    return Stored != WideMark ? Stored : Owner()->WideIndex(this, Which);
}

// An index is kept in 16 bits when it fits; otherwise the owner holds it and Stored becomes
// WideMark. Writing 40000 takes the second path, and writing 5 afterwards erases the owner's entry
// and stores 5. WideMark itself also goes to the owner, since in Stored it would read as the mark.
void TTreeNode::WriteIndex(std::int16_t& Stored, TWideIndex Which, int Value)
{
    if (Value > WideMark && Value <= INT16_MAX) {
        if (Stored == WideMark) Owner()->EraseWideIndex(this, Which);
        Stored = static_cast<std::int16_t>(Value);
        return;
    }
    Owner()->SetWideIndex(this, Which, Value);
    Stored = WideMark;
    FFlags |= nfWideIndex;
}

// The row is repainted on every write, changed or not: the control may draw more than the index.
void TTreeNode::SetStateIndex(int Value)
{
    WriteIndex(FStateIndex, wiState, Value);
    Owner()->NotifyNodeChanged(this);
}

void TTreeNode::SetImageIndex(int Value)
{
    WriteIndex(FImageIndex, wiImage, Value);
    Owner()->NotifyNodeChanged(this);
}

void TTreeNode::SetSelectedIndex(int Value)
{
    WriteIndex(FSelectedIndex, wiSelected, Value);
    Owner()->NotifyNodeChanged(this);
}

TTreeNode* TTreeNode::Parent() const noexcept { return FParent ? Owner()->NodeOf(FParent) : nullptr; }

TTreeNode* TTreeNode::Item(int Index) const
{
    if (Index < 0 || static_cast<std::uint32_t>(Index) >= FCount)
        throw ETreeViewError("List index out of bounds (" + std::to_string(Index) + ")");
    return Owner()->ChildAt(TTreeNodes::IdOf(this), static_cast<std::uint32_t>(Index));
}

int TTreeNode::Index() const { return Owner()->IndexAmongSiblings(this); }

int TTreeNode::IndexOf(const TTreeNode* Value) const
{
    // Ids are unique only within one collection, so the owners must match before the parent ids
    // can be compared.
    if (Value == nullptr || Value->Owner() != Owner() || Value->FParent != TTreeNodes::IdOf(this)) return -1;
    return Value->Index();
}

// Counts ancestors, so a top-level node is 0 and its grandchild 2.
int TTreeNode::Level() const noexcept
{
    const TTreeNodes* owner = Owner();
    int level = 0;
    for (TId p = FParent; p; p = owner->NodeOf(p)->FParent) ++level;
    return level;
}

int TTreeNode::AbsoluteIndex() const { return Owner()->AbsoluteIndexOf(this); }

// Changes the flag alone; no child is created or removed.
void TTreeNode::SetHasChildren(bool Value)
{
    if (Value)
        FFlags |= nfHasChildren;
    else
        FFlags &= static_cast<std::uint8_t>(~nfHasChildren);
    Owner()->NotifyNodeChanged(this);
}

bool TTreeNode::HasAsParent(const TTreeNode* Value) const noexcept
{
    if (Value == nullptr) return false;
    for (const TTreeNode* p = Parent(); p; p = p->Parent())
        if (p == Value) return true;
    return false;
}

void TTreeNode::SetExpanded(bool Value)
{
    if (Value)
        Expand(false);
    else
        Collapse(false);
}

void TTreeNode::Expand(bool Recurse)
{
    if (Recurse)
        Owner()->ExpandSubtree(this, true);
    else
        Owner()->ExpandNode(this);
}

void TTreeNode::Collapse(bool Recurse)
{
    if (Recurse)
        Owner()->ExpandSubtree(this, false);
    else
        Owner()->CollapseNode(this);
}

bool TTreeNode::Selected() const
{
    const TTreeNodesOwner* o = Owner()->Owner();
    // Without an owner behind the collection, nothing counts as selected or focused and the
    // setters do nothing.
    return o != nullptr && o->IsNodeSelected(this);
}

void TTreeNode::SetSelected(bool Value)
{
    if (TTreeNodesOwner* o = Owner()->Owner()) o->SetNodeSelected(this, Value);
}

bool TTreeNode::Focused() const
{
    const TTreeNodesOwner* o = Owner()->Owner();
    return o != nullptr && o->IsNodeFocused(this);
}

void TTreeNode::SetFocused(bool Value)
{
    if (TTreeNodesOwner* o = Owner()->Owner()) o->SetNodeFocused(this, Value);
}

// True when every ancestor is expanded; the node's own expansion and the scroll position play no
// part.
bool TTreeNode::IsVisible() const noexcept
{
    const TTreeNodes* owner = Owner();
    for (TId p = FParent; p;) {
        const TTreeNode* n = owner->NodeOf(p);
        if (!n->Expanded()) return false;
        p = n->FParent;
    }
    return true;
}

bool TTreeNode::IsFirstNode() const noexcept { return FParent == 0 && Owner()->IsFirstSibling(this); }

TTreeNode* TTreeNode::getFirstChild() const noexcept { return FFirstChild ? Owner()->NodeOf(FFirstChild) : nullptr; }

TTreeNode* TTreeNode::GetLastChild() const noexcept
{
    if (!FFirstChild) return nullptr;
    const TTreeNodes* owner = Owner();
    // The first child's FPrevSibling holds the last child, which saves walking the list.
    return owner->NodeOf(owner->NodeOf(FFirstChild)->FPrevSibling);
}

TTreeNode* TTreeNode::getNextSibling() const noexcept { return FNextSibling ? Owner()->NodeOf(FNextSibling) : nullptr; }

TTreeNode* TTreeNode::getPrevSibling() const noexcept
{
    const TTreeNodes* owner = Owner();
    // The first sibling's back link wraps round to the last one, so it must not be followed here.
    return owner->IsFirstSibling(this) ? nullptr : owner->NodeOf(FPrevSibling);
}

// Next node in depth-first order: the first child, else the next sibling of the nearest node on
// the way up that has one. If A holds B and D, and B holds C, the node after C is D, reached by
// climbing to B.
TTreeNode* TTreeNode::GetNext() const noexcept
{
    const TTreeNodes* owner = Owner();
    if (FFirstChild) return owner->NodeOf(FFirstChild);
    for (const TTreeNode* n = this;;) {
        if (n->FNextSibling) return owner->NodeOf(n->FNextSibling);
        if (!n->FParent) return nullptr;
        n = owner->NodeOf(n->FParent);
    }
}

TTreeNode* TTreeNode::GetPrev() const noexcept
{
    const TTreeNodes* owner = Owner();
    if (owner->IsFirstSibling(this)) return Parent();
    // The reverse of GetNext: from the previous sibling go down through last children, so in that
    // same tree D leads to B and then to C.
    TTreeNode* n = owner->NodeOf(FPrevSibling);
    while (n->FFirstChild) n = owner->NodeOf(owner->NodeOf(n->FFirstChild)->FPrevSibling);
    return n;
}

TTreeNode* TTreeNode::GetNextVisible() const noexcept { return IsVisible() ? Owner()->NextVisibleOf(this) : nullptr; }

TTreeNode* TTreeNode::GetPrevVisible() const noexcept { return IsVisible() ? Owner()->PrevVisibleOf(this) : nullptr; }

TTreeNode* TTreeNode::GetNextChild(const TTreeNode* Value) const noexcept
{
    return Value ? Value->getNextSibling() : nullptr;
}

TTreeNode* TTreeNode::GetPrevChild(const TTreeNode* Value) const noexcept
{
    return Value ? Value->getPrevSibling() : nullptr;
}

void TTreeNode::Delete()
{
    // A node already being deleted is left to the deletion in progress.
    if (!Deleting()) Owner()->DeleteNode(this);
}

void TTreeNode::DeleteChildren()
{
    TTreeNodes* owner = Owner();
    const TTreeNodesUpdate update(*owner);
    // FFirstChild is read afresh each round because DeleteNode changes it. A child already being
    // deleted ends the loop, as DeleteNode is called directly here, without the check in Delete.
    while (FFirstChild) {
        TTreeNode* child = owner->NodeOf(FFirstChild);
        if (child->Deleting()) break;
        owner->DeleteNode(child);
    }
    FFlags &= static_cast<std::uint8_t>(~nfHasChildren);
}

void TTreeNode::MoveTo(TTreeNode* Destination, TNodeAttachMode Mode) { Owner()->MoveNode(this, Destination, Mode); }

bool TTreeNode::AlphaSort(bool Recurse) { return CustomSort(nullptr, Recurse); }

bool TTreeNode::CustomSort(const TTreeNodeCompare& Compare, bool Recurse)
{
    return Owner()->SortChildren(this, Compare, Recurse);
}

void TTreeNode::MakeVisible()
{
    std::vector<TTreeNode*> ancestors;
    // Collected from the nearest parent upwards, hence the reverse walk below.
    for (TTreeNode* p = Parent(); p; p = p->Parent()) ancestors.push_back(p);
    {
        // Outermost first, so each expansion happens on a node that has just become visible. The
        // owner refreshes once for the whole path rather than once per ancestor, which would make
        // revealing a deep node cost the square of its depth.
        const TTreeNodesUpdate update(*Owner());
        for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
            if (!(*it)->Expanded()) (*it)->Expand(false);
    }
    TTreeNodesOwner* o = Owner()->Owner();
    // Runs after the update guard has closed, and tests visibility again in case an ancestor did
    // not expand.
    if (o != nullptr && IsVisible()) o->MakeNodeVisible(this);
}

win::TRect TTreeNode::DisplayRect(bool TextOnly) const
{
    const TTreeNodesOwner* o = Owner()->Owner();
    return o != nullptr ? o->NodeDisplayRect(this, TextOnly) : win::TRect{};
}

// Copies text, data, indexes and the has-children flag, but not links, children or expansion.
void TTreeNode::Assign(const TTreeNode& Source)
{
    if (&Source == this) return;
    AssignText(Source.FText.View());
    FData = Source.FData;
    // Indexes are copied by value, not as raw fields: a copied WideMark would point to an entry
    // the owner does not hold for this node.
    WriteIndex(FStateIndex, wiState, Source.StateIndex());
    WriteIndex(FImageIndex, wiImage, Source.ImageIndex());
    WriteIndex(FSelectedIndex, wiSelected, Source.SelectedIndex());
    if (Source.HasChildren())
        FFlags |= nfHasChildren;
    else
        FFlags &= static_cast<std::uint8_t>(~nfHasChildren);
    Owner()->NotifyNodeChanged(this);
}

}  // namespace vantrel::vcl
