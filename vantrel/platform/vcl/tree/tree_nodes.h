#pragma once
// The tree view's node store: TTreeNode, the collection TTreeNodes, and the interface through which
// the collection tells its control about expansion, changes and deletions.
//
// Nodes live in pooled 64 KiB blocks and link to each other by 32-bit ids; every node carries the
// size of its subtree and the number of rows its subtree shows, so pre-order indexes and visible rows
// are found by descending the tree rather than by walking it. A change deep down inside an update
// leaves the counts to one recount of the tree when they are next read.

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/tree/tree_node_pool.h>
#include <vantrel/platform/vcl/tree/tree_node_text.h>
#include <vantrel/platform/win/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vantrel::vcl {

class TTreeNode;
class TTreeNodes;

class ETreeViewError : public Exception {
public:
    using Exception::Exception;
};

enum TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };

// Negative when A sorts before B, positive when after, zero when equal.
using TTreeNodeCompare = std::function<int(TTreeNode* A, TTreeNode* B)>;

// What the control owning a TTreeNodes is told and asked. Every member has a neutral default, so a
// collection without an owner, or with an owner that overrides little, behaves as a plain tree.
class TTreeNodesOwner {
public:
    virtual ~TTreeNodesOwner() = default;

    // OnExpanding / OnCollapsing: returning false refuses the change.
    virtual bool CanExpand(TTreeNode* Node);
    virtual void NodeExpanded(TTreeNode* Node);
    virtual bool CanCollapse(TTreeNode* Node);
    virtual void NodeCollapsed(TTreeNode* Node);
    // Text, state or image of one node changed: repaint its row.
    virtual void NodeChanged(TTreeNode* Node);
    // Called for every node of a deleted subtree while the tree is still intact.
    virtual void NodeDeleting(TTreeNode* Node);
    // Structure or visible rows changed: rescroll and invalidate.
    virtual void NodesChanged();
    virtual bool IsNodeSelected(const TTreeNode* Node) const;
    virtual bool IsNodeFocused(const TTreeNode* Node) const;
    virtual void SetNodeSelected(TTreeNode* Node, bool Value);
    virtual void SetNodeFocused(TTreeNode* Node, bool Value);
    virtual win::TRect NodeDisplayRect(const TTreeNode* Node, bool TextOnly) const;
    // OnCompare; the default compares the captions.
    virtual int NodeCompare(TTreeNode* A, TTreeNode* B);
    virtual void MakeNodeVisible(TTreeNode* Node);
};

class TTreeNode {
public:
    TTreeNode(const TTreeNode&) = delete;
    TTreeNode& operator=(const TTreeNode&) = delete;

    TTreeNodes* Owner() const noexcept;

    std::string Text() const { return std::string(FText.View()); }
    // The caption without a copy; valid until the text changes or the node is deleted.
    std::string_view TextView() const noexcept { return FText.View(); }
    void SetText(const std::string& Value);
    void* Data() const noexcept { return FData; }
    void SetData(void* Value) noexcept { FData = Value; }
    int StateIndex() const noexcept { return ReadIndex(FStateIndex, wiState); }
    void SetStateIndex(int Value);
    int ImageIndex() const noexcept { return ReadIndex(FImageIndex, wiImage); }
    void SetImageIndex(int Value);
    int SelectedIndex() const noexcept { return ReadIndex(FSelectedIndex, wiSelected); }
    void SetSelectedIndex(int Value);

    TTreeNode* Parent() const noexcept;
    int Count() const noexcept { return static_cast<int>(FCount); }
    TTreeNode* Item(int Index) const;
    int Index() const;
    int IndexOf(const TTreeNode* Value) const;
    int Level() const noexcept;
    int AbsoluteIndex() const;

    bool HasChildren() const noexcept { return (FFlags & nfHasChildren) != 0; }
    void SetHasChildren(bool Value);
    bool HasAsParent(const TTreeNode* Value) const noexcept;
    bool Expanded() const noexcept { return (FFlags & nfExpanded) != 0; }
    void SetExpanded(bool Value);
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    bool Selected() const;
    void SetSelected(bool Value);
    bool Focused() const;
    void SetFocused(bool Value);
    bool Deleting() const noexcept { return (FFlags & nfDeleting) != 0; }
    bool IsVisible() const noexcept;
    bool IsFirstNode() const noexcept;

    TTreeNode* getFirstChild() const noexcept;
    TTreeNode* GetLastChild() const noexcept;
    TTreeNode* getNextSibling() const noexcept;
    TTreeNode* getPrevSibling() const noexcept;
    TTreeNode* GetNext() const noexcept;
    TTreeNode* GetPrev() const noexcept;
    TTreeNode* GetNextVisible() const noexcept;
    TTreeNode* GetPrevVisible() const noexcept;
    TTreeNode* GetNextChild(const TTreeNode* Value) const noexcept;
    TTreeNode* GetPrevChild(const TTreeNode* Value) const noexcept;

    void Delete();
    void DeleteChildren();
    void MoveTo(TTreeNode* Destination, TNodeAttachMode Mode);
    bool AlphaSort(bool Recurse = false);
    bool CustomSort(const TTreeNodeCompare& Compare, bool Recurse = false);
    void MakeVisible();
    win::TRect DisplayRect(bool TextOnly) const;
    // Copies caption, data, image indexes and the HasChildren flag; not the children.
    void Assign(const TTreeNode& Source);

private:
    friend class TTreeNodes;
    using TId = std::uint32_t;

    enum : std::uint8_t { nfExpanded = 1, nfHasChildren = 2, nfDeleting = 4, nfWideIndex = 8 };
    enum TWideIndex : unsigned { wiState, wiImage, wiSelected };
    // Image indexes are stored in 16 bits; a value outside that range is kept by the collection.
    static constexpr std::int16_t WideMark = INT16_MIN;

    explicit TTreeNode(std::string_view S, void* Ptr) : FData(Ptr), FText(S) {}
    ~TTreeNode() = default;

    int ReadIndex(std::int16_t Stored, TWideIndex Which) const noexcept;
    void AssignText(std::string_view S);
    void WriteIndex(std::int16_t& Stored, TWideIndex Which, int Value);

    void* FData = nullptr;
    TId FParent = 0;
    TId FFirstChild = 0;
    TId FNextSibling = 0;
    // The first sibling's FPrevSibling names the last sibling, which makes appending O(1).
    TId FPrevSibling = 0;
    std::uint32_t FCount = 0;    // direct children
    std::uint32_t FTotal = 1;    // nodes in this subtree, this one included
    std::uint32_t FVisible = 1;  // rows this subtree shows when this node is shown
    std::int16_t FStateIndex = -1;
    std::int16_t FImageIndex = 0;
    std::int16_t FSelectedIndex = 0;
    std::uint8_t FFlags = 0;
    TNodeText FText;
};

class TTreeNodes {
public:
    explicit TTreeNodes(TTreeNodesOwner* AOwner = nullptr);
    // Frees the nodes without telling the owner, which may be half destroyed by now.
    ~TTreeNodes();
    TTreeNodes(const TTreeNodes&) = delete;
    TTreeNodes& operator=(const TTreeNodes&) = delete;

    TTreeNodesOwner* Owner() const noexcept { return FOwner; }
    int Count() const noexcept { return static_cast<int>(FNodeCount); }
    TTreeNode* GetFirstNode() const noexcept { return NodeOf(FFirstRoot); }
    // The last node in pre-order, found in as many steps as it is deep.
    TTreeNode* GetLastNode() const noexcept;
    // Pre-order index over the whole tree.
    TTreeNode* Item(int Index) const;

    TTreeNode* Add(TTreeNode* Sibling, const std::string& S);
    TTreeNode* AddObject(TTreeNode* Sibling, const std::string& S, void* Ptr);
    TTreeNode* AddFirst(TTreeNode* Sibling, const std::string& S);
    TTreeNode* AddObjectFirst(TTreeNode* Sibling, const std::string& S, void* Ptr);
    TTreeNode* AddChild(TTreeNode* Parent, const std::string& S);
    TTreeNode* AddChildObject(TTreeNode* Parent, const std::string& S, void* Ptr);
    TTreeNode* AddChildFirst(TTreeNode* Parent, const std::string& S);
    TTreeNode* AddChildObjectFirst(TTreeNode* Parent, const std::string& S, void* Ptr);
    TTreeNode* Insert(TTreeNode* Sibling, const std::string& S);
    TTreeNode* InsertObject(TTreeNode* Sibling, const std::string& S, void* Ptr);

    void Delete(TTreeNode* Node);
    void Clear();

    void BeginUpdate() noexcept { ++FUpdateCount; }
    void EndUpdate();
    bool Updating() const noexcept { return FUpdateCount > 0; }

    // Copies structure, captions, data, image indexes and expansion.
    void Assign(const TTreeNodes& Source);

    // Every node has a slot number below SlotCount(), unique among the nodes alive, so per-node
    // data can be kept in a plain array; a deleted node's number goes to a later node.
    static std::size_t SlotOf(const TTreeNode* Node) noexcept { return TPool::IndexOf(Node); }
    std::size_t SlotCount() const noexcept { return FPool.SlotCount(); }
    // A hint for a long walk backwards in pre-order (GetPrev): nodes made in pre-order sit in
    // ascending slots, so the cache is asked for the node some 16 KiB of slots ahead of the walk.
    static void PrefetchForWalkBack(const TTreeNode* Node) noexcept
    {
        TPool::PrefetchBefore(Node, (std::size_t{16} << 10) / sizeof(TTreeNode));
    }

    // Changes whenever nodes are added, deleted, moved, sorted, expanded or collapsed.
    std::uint64_t StructureVersion() const noexcept { return FStructureVersion; }

    // Nodes whose ancestors are all expanded, in display order.
    int VisibleCount() const noexcept;
    int VisibleRowOf(const TTreeNode* Node) const;
    TTreeNode* NodeAtVisibleRow(int Row) const;

    bool AlphaSort(bool Recurse = true);
    bool CustomSort(const TTreeNodeCompare& Compare, bool Recurse = true);

    // Caption order: letters compare without regard to case first, then lower case before upper.
    static int DefaultCompare(const TTreeNode* A, const TTreeNode* B) noexcept;

private:
    friend class TTreeNode;
    friend struct TTreeNodesTestAccess;
    using TPool = TNodeBlockPool<TTreeNode, TTreeNodes>;
    using TId = TPool::TId;

    struct TChildCursor {
        TId Parent = 0;
        TId Child = 0;
        std::uint32_t Index = 0;
    };
    struct TRowCursor {
        TId Node = 0;
        std::uint32_t Row = 0;
    };

    TTreeNode* NodeOf(TId Id) const noexcept { return Id ? FPool.Pointer(Id) : nullptr; }
    static TId IdOf(const TTreeNode* Node) noexcept { return Node ? TPool::IdOf(Node) : 0; }
    TId FirstOf(TId Parent) const noexcept { return Parent ? NodeOf(Parent)->FFirstChild : FFirstRoot; }
    std::uint32_t CountOf(TId Parent) const noexcept { return Parent ? NodeOf(Parent)->FCount : FRootCount; }
    TId& FirstRef(TId Parent) noexcept { return Parent ? NodeOf(Parent)->FFirstChild : FFirstRoot; }
    std::uint32_t& CountRef(TId Parent) noexcept { return Parent ? NodeOf(Parent)->FCount : FRootCount; }
    bool IsFirstSibling(const TTreeNode* Node) const noexcept { return FirstOf(Node->FParent) == IdOf(Node); }
    void CheckOwned(const TTreeNode* Node) const;

    // Pre-order successor of Node that stays inside Root's subtree; nullptr past its end.
    TTreeNode* NextInSubtree(const TTreeNode* Node, const TTreeNode* Root) const noexcept;
    // Post-order walk of Root's subtree: children before their parent, Root last.
    TTreeNode* PostOrderFirst(TTreeNode* Root) const noexcept;
    TTreeNode* PostOrderNext(TTreeNode* Node, const TTreeNode* Root) const noexcept;
    TTreeNode* NextVisibleOf(const TTreeNode* Node) const noexcept;
    TTreeNode* PrevVisibleOf(const TTreeNode* Node) const noexcept;

    TTreeNode* InsertNode(TTreeNode* Parent, TTreeNode* Before, bool First, std::string_view S, void* Ptr);
    void Link(TId Parent, TTreeNode* Node, TId Before) noexcept;
    void Unlink(TTreeNode* Node) noexcept;
    // Adds a subtree's node and row counts to the ancestors from Parent upwards.
    void AdjustAncestors(TId Parent, std::int64_t Total, std::int64_t Visible) const noexcept;
    // Brings the counts up to date: the pending leaves, and a recount if they were given up.
    void Settle() const noexcept;
    // Tells the ancestors of the pending leaves about them.
    void FlushPendingLeaves() const noexcept;
    // Every node's subtree and row counts from scratch, in one pass over the tree.
    void Recount() const noexcept;
    void ChildlessAfterRemoval(TTreeNode* Parent) noexcept;

    void DeleteNode(TTreeNode* Node);
    void DestroyNode(TTreeNode* Node) noexcept;
    void DestroyAll() noexcept;

    bool ExpandNode(TTreeNode* Node);
    bool CollapseNode(TTreeNode* Node);
    void ExpandSubtree(TTreeNode* Node, bool Expand);
    void MoveNode(TTreeNode* Node, TTreeNode* Destination, TNodeAttachMode Mode);
    bool SortChildren(TTreeNode* Parent, const TTreeNodeCompare& Compare, bool Recurse);
    void SortSiblings(TId Parent, const TTreeNodeCompare& Compare);

    TTreeNode* ChildAt(TId Parent, std::uint32_t Index) const;
    int IndexAmongSiblings(const TTreeNode* Node) const;
    TChildCursor* FindCursor(TId Parent) const noexcept;
    void StoreCursor(TId Parent, TId Child, std::uint32_t Index) const noexcept;
    // Sum of Weight over the siblings before Node, walking towards whichever end is nearer;
    // SiblingsTotal is the sum over all of Node's siblings, Node included.
    template <class TWeight>
    std::uint64_t WeightBefore(const TTreeNode* Node, std::uint64_t SiblingsTotal, TWeight Weight) const noexcept;
    // The node at pre-order position Target of a weighted tree whose roots weigh Total together.
    template <class TWeight>
    TTreeNode* Descend(std::uint64_t Target, std::uint64_t Total, TWeight Weight) const noexcept;
    int AbsoluteIndexOf(const TTreeNode* Node) const;

    int WideIndex(const TTreeNode* Node, unsigned Which) const noexcept;
    void SetWideIndex(const TTreeNode* Node, unsigned Which, int Value);
    void EraseWideIndex(const TTreeNode* Node, unsigned Which) noexcept;
    void ForgetWideIndexes(const TTreeNode* Node) noexcept;

    void NotifyNodeChanged(TTreeNode* Node);
    // Which cached positions a change leaves valid.
    enum class TRowsKept { None, Rows, RowsAndIndexes };
    // What adding Node (already linked) leaves of the other nodes' rows and pre-order indexes.
    TRowsKept RowsUnmovedBy(const TTreeNode* Node) const noexcept;
    // Every mutation of the structure or of expansion ends here: caches go (all but those Kept
    // names), the owner hears.
    void StructureChanged(TRowsKept Kept = TRowsKept::None);
    void Changed();

    TTreeNodesOwner* FOwner;
    TPool FPool;
    TId FFirstRoot = 0;
    std::uint32_t FRootCount = 0;
    std::uint32_t FNodeCount = 0;
    // The subtree and row counts are caches of the structure: const queries may settle them.
    mutable std::uint32_t FRootVisible = 0;
    // Consecutive leaves added under one parent update the ancestors once, when something next
    // reads the counts or a leaf goes elsewhere.
    mutable TId FPendingParent = 0;
    mutable std::uint32_t FPendingLeaves = 0;
    // Set when an update gave up keeping the counts; whoever reads them next has them recounted.
    mutable bool FCountsStale = false;
    static constexpr std::uint32_t AncestorWalkLimit = 64;
    // Ancestors and nodes visited to keep the counts: the work a test can watch grow.
    mutable std::uint64_t FCountSteps = 0;
    int FUpdateCount = 0;
    bool FChangePending = false;
    std::unordered_map<std::uint64_t, int> FWideIndexes;
    // Captions on the heap; while there are none, freeing the tree skips visiting every node.
    std::size_t FLongTexts = 0;

    // Caches that make sequential access O(1): child cursors for TTreeNode::Item and Index,
    // the last pre-order index for Item, the last two visible rows (newest first: a control that
    // checks its top row between the rows it asks for keeps both).
    mutable std::array<TChildCursor, 4> FCursors{};
    mutable unsigned FCursorVictim = 0;
    mutable TRowCursor FItemCursor{};
    mutable std::array<TRowCursor, 2> FRowCursors{};
    std::uint64_t FStructureVersion = 0;

    // Puts Value first among the row cursors; the other one stays unless Value replaces it.
    void KeepRowCursor(bool FromFirst, TRowCursor Value) const noexcept;
};

// Holds a node collection in BeginUpdate for the lifetime of the guard: the owner hears of the
// changes once, when the guard goes, whether the guarded work returns or throws. The owner's
// refresh runs handlers that may throw: on the normal path their error goes on to the caller;
// while an error of the guarded work is already on its way, that first error is the one kept.
class TTreeNodesUpdate {
public:
    explicit TTreeNodesUpdate(TTreeNodes& Nodes) noexcept : FNodes(Nodes), FUncaught(std::uncaught_exceptions())
    {
        FNodes.BeginUpdate();
    }
    ~TTreeNodesUpdate() noexcept(false)
    {
        if (std::uncaught_exceptions() == FUncaught) {
            FNodes.EndUpdate();
            return;
        }
        try {
            FNodes.EndUpdate();
        } catch (...) {}
    }
    TTreeNodesUpdate(const TTreeNodesUpdate&) = delete;
    TTreeNodesUpdate& operator=(const TTreeNodesUpdate&) = delete;

private:
    TTreeNodes& FNodes;
    int FUncaught;
};

}  // namespace vantrel::vcl
