// The node store.
//   - a reference tree kept in plain vectors, mirrored operation by operation (TreeModelTest):
//     navigation, counts and links under expansion, deletion, moves, sorting and updates
//   - owner notifications (TreeOwnerTest): update blocks and their guard, deep chains, deletion,
//     expansion asked and refused, repaints, selection and sorting through the owner
//   - the plain data structure (TreeNodes): defaults, captions, errors, moves, assignment,
//     cached positions

#include <vantrel/platform/vcl/tree/tree_nodes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::vcl {

// The store's own bookkeeping, for the tests that watch how much work it does.
struct TTreeNodesTestAccess {
    // A running total, so one reading says little by itself. A test reads it before and after the
    // work and compares the difference with a bound.
    static std::uint64_t CountSteps(const TTreeNodes& Nodes) { return Nodes.FCountSteps; }
    static bool CountsStale(const TTreeNodes& Nodes) { return Nodes.FCountsStale; }
};

}  // namespace vantrel::vcl

namespace {

using namespace vantrel::vcl;

// Built with += : gcc 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string temporaries.
std::string Named(const char* Prefix, int N)
{
    std::string s(Prefix);
    s += std::to_string(N);
    return s;
}

// Gives one log line, such as "expanding A2". The caption is copied at call time, so the log stays
// readable after the node is gone, but the node must still be alive when this runs.
std::string Entry(const char* What, const TTreeNode* Node)
{
    std::string s(What);
    s += ' ';
    s += Node->TextView();
    return s;
}

// ---- a reference tree kept in plain vectors, mirrored operation by operation ---------------------

struct TRefTree {
    // An id is an index into Nodes, and Parent -1 marks a root. Deleted entries stay in place with
    // Alive false, so later ids do not shift and keep matching the fixture's Node vector.
    struct TRef {
        int Parent = -1;
        std::vector<int> Children;
        bool Expanded = false;
        bool Alive = true;
    };
    std::vector<TRef> Nodes;
    std::vector<int> Roots;

    // Hands out a reference to a vector held inside Nodes. It dangles once Nodes grows, so any
    // emplace_back has to come before the call.
    std::vector<int>& ListOf(int Parent) { return Parent < 0 ? Roots : Nodes[Parent].Children; }
    const std::vector<int>& ListOf(int Parent) const { return Parent < 0 ? Roots : Nodes[Parent].Children; }

    // Pre-order: the node itself first, then its children in list order. With VisibleOnly a
    // collapsed node is still emitted and only its subtree is left out, so the caller must start
    // from a node that is itself visible.
    void Walk(int Id, bool VisibleOnly, std::vector<int>& Out) const
    {
        Out.push_back(Id);
        if (VisibleOnly && !Nodes[Id].Expanded) return;
        for (int c : Nodes[Id].Children) Walk(c, VisibleOnly, Out);
    }
    // For roots 0 and 3 where 0 has child 1 and 1 has child 2, the full order is 0 1 2 3. If only
    // 0 is expanded, the visible order is 0 1 3.
    std::vector<int> PreOrder(bool VisibleOnly) const
    {
        std::vector<int> out;
        for (int r : Roots) Walk(r, VisibleOnly, out);
        return out;
    }
    int Level(int Id) const
    {
        int level = 0;
        for (int p = Nodes[Id].Parent; p >= 0; p = Nodes[p].Parent) ++level;
        return level;
    }
    // Needs an id that is still linked. A detached id is in no list, so find would return the end
    // and the result would be the length of the root list.
    int IndexOf(int Id) const
    {
        const auto& list = ListOf(Nodes[Id].Parent);
        return static_cast<int>(std::find(list.begin(), list.end(), Id) - list.begin());
    }
    // A node's own flag plays no part, only those of its ancestors; a collapsed root is therefore
    // visible.
    bool Visible(int Id) const
    {
        for (int p = Nodes[Id].Parent; p >= 0; p = Nodes[p].Parent)
            if (!Nodes[p].Expanded) return false;
        return true;
    }
    // A node counts as part of its own subtree. Move relies on this to reject a sibling move whose
    // new parent would be the moved node itself.
    bool InSubtree(int Id, int Root) const
    {
        for (int n = Id; n >= 0; n = Nodes[n].Parent)
            if (n == Root) return true;
        return false;
    }
    // Only the link to the parent is cut; the children stay attached to Id so that Kill can still
    // walk them. A parent that loses its last child also loses its expanded state, which is what
    // the store is expected to do. The parent is read before it is overwritten, since both the
    // list and the flag depend on it.
    void Detach(int Id)
    {
        auto& list = ListOf(Nodes[Id].Parent);
        list.erase(std::find(list.begin(), list.end(), Id));
        if (Nodes[Id].Parent >= 0 && list.empty()) Nodes[Nodes[Id].Parent].Expanded = false;
        Nodes[Id].Parent = -1;
    }
    // Marks the whole subtree but changes no links. Dead entries drop out of PreOrder because
    // Detach has unhooked the top one, and out of Alive because of the flag.
    void Kill(int Id)
    {
        Nodes[Id].Alive = false;
        for (int c : Nodes[Id].Children) Kill(c);
    }
};

// The tests cast Random(5) to this type, so the values must run from 0 to 4 without gaps. A new
// operation needs a case in Add and a larger bound at each of those casts.
enum TAddOp { aoAddChild, aoAddChildFirst, aoAdd, aoAddFirst, aoInsert };

// Each mutating helper applies one operation to Tree and the same one to Ref, and Node[id] links
// the two sides. The expected result is worked out from ids alone and not read back from Tree, so
// an error in the store cannot hide itself. The tree has no owner here, so no expansion is
// refused. The fixed seed makes each test repeat the same sequence of operations on every run.
class TreeModelTest : public ::testing::Test {
protected:
    TTreeNodes Tree;
    TRefTree Ref;
    std::vector<TTreeNode*> Node;
    std::mt19937 Rng{20240611};

    // Gives 0 to Bound - 1. Bound must be positive, because zero would divide by zero.
    int Random(int Bound) { return static_cast<int>(Rng() % static_cast<unsigned>(Bound)); }

    std::vector<int> Alive() const
    {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(Ref.Nodes.size()); ++i)
            if (Ref.Nodes[i].Alive) out.push_back(i);
        return out;
    }
    // Returns -1 for an empty tree. Add takes that as "no target", and Expand and Collapse ignore
    // it, but Delete and Move index with the id, so their callers must make sure that a live node
    // exists.
    int RandomAlive()
    {
        const auto alive = Alive();
        return alive.empty() ? -1 : alive[Random(static_cast<int>(alive.size()))];
    }

    // Adds one node to both trees and returns its id. For the two child operations Target is the
    // parent; for the other three it is a sibling, so the new node shares Target's parent. Target
    // -1 means a root in all five cases.
    int Add(TAddOp Op, int Target)
    {
        const int id = static_cast<int>(Ref.Nodes.size());
        const std::string text = Named("n", id);
        TTreeNode* target = Target < 0 ? nullptr : Node[Target];
        TTreeNode* made = nullptr;
        int parent = -1;
        auto& nodes = Ref.Nodes;
        // The entry is created before ListOf is called below, because growing the vector would
        // leave an earlier list reference dangling.
        nodes.emplace_back();
        switch (Op) {
        case aoAddChild:
        case aoAddChildFirst:
            made = Op == aoAddChild ? Tree.AddChild(target, text) : Tree.AddChildFirst(target, text);
            parent = Target;
            break;
        case aoAdd:
        case aoAddFirst:
        case aoInsert:
            made = Op == aoAdd        ? Tree.Add(target, text)
                   : Op == aoAddFirst ? Tree.AddFirst(target, text)
                                      : Tree.Insert(target, text);
            // Read through nodes after the growth above, so Target still finds its entry by index.
            parent = Target < 0 ? -1 : nodes[Target].Parent;
            break;
        }
        nodes[id].Parent = parent;
        auto& list = Ref.ListOf(parent);
        // Inserting puts the new node just before the target: roots 0 1 with an insert at 1 become
        // 0 2 1. Without a target there is nothing to insert before, and the node goes to the end.
        if (Op == aoAddChildFirst || Op == aoAddFirst)
            list.insert(list.begin(), id);
        else if (Op == aoInsert && Target >= 0)
            list.insert(std::find(list.begin(), list.end(), Target), id);
        else
            list.push_back(id);
        // Must happen exactly once per call, or the indexes of Node and Ref.Nodes drift apart and
        // each later comparison looks at the wrong node.
        Node.push_back(made);
        return id;
    }

    // The first node is added on its own as a root, so RandomAlive has something to pick from in
    // the loop. The tree ends up with exactly Count more nodes, all collapsed.
    void BuildIrregular(int Count)
    {
        Add(aoAddChild, -1);
        for (int i = 1; i < Count; ++i) {
            // Deep chains, wide fans and scattered roots all appear with these odds.
            const int target = Random(12) == 0 ? -1 : RandomAlive();
            Add(static_cast<TAddOp>(Random(5)), target);
        }
    }

    // Childless nodes stay collapsed in the reference, since expanding a node without children
    // must leave it unexpanded. The recursive form walks with VisibleOnly false so that nodes
    // still hidden at the start are opened too.
    void Expand(int Id, bool Recurse)
    {
        if (Id < 0) return;
        Node[Id]->Expand(Recurse);
        std::vector<int> affected;
        if (Recurse)
            Ref.Walk(Id, false, affected);
        else
            affected.push_back(Id);
        for (int n : affected)
            if (!Ref.Nodes[n].Children.empty()) Ref.Nodes[n].Expanded = true;
    }

    // A plain collapse clears one flag and leaves the descendants' flags as they were, so a later
    // expand shows the same open branches again. Only the recursive form clears them all.
    void Collapse(int Id, bool Recurse)
    {
        if (Id < 0) return;
        Node[Id]->Collapse(Recurse);
        std::vector<int> affected;
        if (Recurse)
            Ref.Walk(Id, false, affected);
        else
            affected.push_back(Id);
        for (int n : affected) Ref.Nodes[n].Expanded = false;
    }

    // Node[Id] and the entries of the whole subtree keep their old pointers, and the store may
    // hand the slots out again. Code after this must pick ids through Alive or PreOrder and not
    // walk Node directly.
    void Delete(int Id)
    {
        Node[Id]->Delete();
        Ref.Detach(Id);
        Ref.Kill(Id);
    }

    // Mirrors the moves that the store ignores as well as those it makes. The store is called
    // first; the checks below then decide whether the reference changes at all.
    void Move(int Id, int Destination, TNodeAttachMode Mode)
    {
        Node[Id]->MoveTo(Destination < 0 ? nullptr : Node[Destination], Mode);
        if (Destination == Id) return;
        const bool child = Mode == naAddChild || Mode == naAddChildFirst;
        // As in Add, the destination is the new parent for the child modes and a sibling for the
        // rest.
        const int parent = child ? Destination : (Destination < 0 ? -1 : Ref.Nodes[Destination].Parent);
        // A node cannot go under itself. With a as the parent of b, inserting a before b gives a
        // as its own new parent, and this check drops the move just as it drops adding a under b.
        if (parent >= 0 && Ref.InSubtree(parent, Id)) return;
        const int oldParent = Ref.Nodes[Id].Parent;
        // The node is taken out of its old list before the destination is looked up, so a move
        // among siblings finds the right place: moving 0 before 2 in 0 1 2 gives 1 0 2.
        auto& oldList = Ref.ListOf(oldParent);
        oldList.erase(std::find(oldList.begin(), oldList.end(), Id));
        if (oldParent >= 0 && oldParent != parent && oldList.empty()) Ref.Nodes[oldParent].Expanded = false;
        auto& list = Ref.ListOf(parent);
        if (Mode == naAddFirst || Mode == naAddChildFirst)
            list.insert(list.begin(), Id);
        else if (Mode == naInsert && Destination >= 0)
            list.insert(std::find(list.begin(), list.end(), Destination), Id);
        else
            list.push_back(Id);
        Ref.Nodes[Id].Parent = parent;
        // A move opens the parent that receives the node, whatever the mode, even if it was
        // collapsed before.
        if (parent >= 0) Ref.Nodes[parent].Expanded = true;
    }

    // Past the end gives null, so a caller can ask for at + 1 and get the expected "no next"
    // answer for the last entry.
    TTreeNode* NodeOrNull(const std::vector<int>& Order, std::size_t I) const
    {
        return I < Order.size() ? Node[Order[I]] : nullptr;
    }

    // Compares every navigation and index query of every node with the reference.
    void Verify()
    {
        // The full order, with nodes under collapsed parents included. Item and AbsoluteIndex
        // count in this order, while row numbers further down use the visible order.
        const std::vector<int> order = Ref.PreOrder(false);
        // The assertions that guard later indexing or dereferencing are fatal. A fatal failure
        // leaves only this function, so callers that loop have to check HasFatalFailure
        // themselves.
        ASSERT_EQ(Tree.Count(), static_cast<int>(order.size()));
        ASSERT_EQ(Tree.GetFirstNode(), NodeOrNull(order, 0));
        ASSERT_EQ(Tree.GetLastNode(), order.empty() ? nullptr : Node[order.back()]);
        // Slot numbers: below SlotCount and never shared by two live nodes.
        std::set<std::size_t> slots;
        for (int id : order) {
            const std::size_t slot = TTreeNodes::SlotOf(Node[id]);
            ASSERT_LT(slot, Tree.SlotCount());
            ASSERT_TRUE(slots.insert(slot).second) << "slot " << slot << " shared";
        }

        // Scattered order first, so the sequential caches below start cold.
        const std::size_t n = order.size();
        for (std::size_t k = 0; k < n; ++k) {
            // 7919 is prime, so the stride visits every position once unless n is a multiple of
            // it. With n = 400 the visits begin 0, 319, 238, 157, far enough apart that a position
            // kept from the last query is seldom next to the new one.
            const std::size_t i = (k * 7919) % n;
            ASSERT_EQ(Tree.Item(static_cast<int>(i)), Node[order[i]]) << "Item " << i;
        }
        for (std::size_t k = 0; k < n; ++k) {
            // The offset starts this pass at another position than the one above: with n = 400 it
            // goes 13, 332, 251.
            const std::size_t i = (k * 7919 + 13) % n;
            ASSERT_EQ(Node[order[i]]->AbsoluteIndex(), static_cast<int>(i));
        }

        // Follows GetNext in step with the expected order. It is compared with a fatal assertion
        // before use, so a chain that ends early stops the check instead of dereferencing null.
        TTreeNode* walk = Tree.GetFirstNode();
        for (std::size_t i = 0; i < n; ++i) {
            const int id = order[i];
            const auto& ref = Ref.Nodes[id];
            TTreeNode* node = Node[id];
            SCOPED_TRACE(Named("node n", id));
            ASSERT_EQ(walk, node);
            EXPECT_EQ(node->Text(), Named("n", id));
            EXPECT_EQ(node->GetPrev(), i == 0 ? nullptr : Node[order[i - 1]]);
            // Asked again in rising order, interleaved with other queries, after the scattered
            // pass has left cached positions elsewhere.
            EXPECT_EQ(Tree.Item(static_cast<int>(i)), node);
            EXPECT_EQ(node->AbsoluteIndex(), static_cast<int>(i));
            EXPECT_EQ(node->Parent(), ref.Parent < 0 ? nullptr : Node[ref.Parent]);
            EXPECT_EQ(node->Level(), Ref.Level(id));
            EXPECT_EQ(node->Index(), Ref.IndexOf(id));
            EXPECT_EQ(node->Count(), static_cast<int>(ref.Children.size()));
            EXPECT_EQ(node->HasChildren(), !ref.Children.empty());
            EXPECT_EQ(node->Expanded(), ref.Expanded);
            EXPECT_EQ(node->IsVisible(), Ref.Visible(id));
            EXPECT_EQ(node->IsFirstNode(), i == 0);
            EXPECT_EQ(node->getFirstChild(), ref.Children.empty() ? nullptr : Node[ref.Children.front()]);
            EXPECT_EQ(node->GetLastChild(), ref.Children.empty() ? nullptr : Node[ref.Children.back()]);
            const auto& siblings = Ref.ListOf(ref.Parent);
            // Position among the siblings, where the siblings of a root are the other roots. The
            // neighbour checks below therefore hold for roots as well.
            const auto at = static_cast<std::size_t>(Ref.IndexOf(id));
            EXPECT_EQ(node->getNextSibling(), NodeOrNull(siblings, at + 1));
            EXPECT_EQ(node->getPrevSibling(), at == 0 ? nullptr : Node[siblings[at - 1]]);
            // These queries are made on the parent, so roots skip them.
            if (ref.Parent >= 0) {
                TTreeNode* parent = Node[ref.Parent];
                EXPECT_EQ(parent->GetNextChild(node), NodeOrNull(siblings, at + 1));
                EXPECT_EQ(parent->GetPrevChild(node), at == 0 ? nullptr : Node[siblings[at - 1]]);
                EXPECT_EQ(parent->IndexOf(node), static_cast<int>(at));
                EXPECT_TRUE(node->HasAsParent(parent));
            }
            walk = walk->GetNext();
        }
        EXPECT_EQ(walk, nullptr);

        // Children by position, forwards and then backwards through the cached cursor.
        for (int id : order) {
            const auto& children = Ref.Nodes[id].Children;
            for (std::size_t c = 0; c < children.size(); ++c)
                ASSERT_EQ(Node[id]->Item(static_cast<int>(c)), Node[children[c]]);
            // The index is tested and then lowered, so three children give 2, 1, 0 and an empty
            // list never enters the loop. Writing c >= 0 with an unsigned index would not end.
            for (std::size_t c = children.size(); c-- > 0;)
                ASSERT_EQ(Node[id]->Item(static_cast<int>(c)), Node[children[c]]);
            for (std::size_t c = children.size(); c-- > 0;) ASSERT_EQ(Node[children[c]]->Index(), static_cast<int>(c));
        }

        const std::vector<int> rows = Ref.PreOrder(true);
        ASSERT_EQ(Tree.VisibleCount(), static_cast<int>(rows.size()));
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // An empty tree has no rows and skips the loop, so the remainder is not taken by zero.
            const std::size_t r = (k * 7919) % rows.size();
            ASSERT_EQ(Tree.NodeAtVisibleRow(static_cast<int>(r)), Node[rows[r]]) << "row " << r;
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            TTreeNode* node = Node[rows[r]];
            ASSERT_EQ(Tree.NodeAtVisibleRow(static_cast<int>(r)), node);
            EXPECT_EQ(Tree.VisibleRowOf(node), static_cast<int>(r));
            EXPECT_EQ(node->GetNextVisible(), NodeOrNull(rows, r + 1));
            EXPECT_EQ(node->GetPrevVisible(), r == 0 ? nullptr : Node[rows[r - 1]]);
        }
        // Falling order, so that a row kept from the previous query lies after the wanted one
        // instead of before it.
        for (std::size_t r = rows.size(); r-- > 0;) ASSERT_EQ(Tree.VisibleRowOf(Node[rows[r]]), static_cast<int>(r));
        // A row out of range is answered with null, while Item throws for a bad index.
        EXPECT_EQ(Tree.NodeAtVisibleRow(-1), nullptr);
        EXPECT_EQ(Tree.NodeAtVisibleRow(static_cast<int>(rows.size())), nullptr);
        // Nodes below a collapsed ancestor have no row and no visible neighbours, although their
        // absolute index still counts them.
        const std::set<int> shown(rows.begin(), rows.end());
        for (int id : order)
            if (!shown.count(id)) {
                EXPECT_EQ(Tree.VisibleRowOf(Node[id]), -1);
                EXPECT_EQ(Node[id]->GetNextVisible(), nullptr);
                EXPECT_EQ(Node[id]->GetPrevVisible(), nullptr);
            }
    }
};

TEST_F(TreeModelTest, NavigationMatchesReferenceUnderExpandAndCollapse)
{
    BuildIrregular(400);
    Verify();
    // The picks may repeat or hit childless nodes, so fewer than 250 nodes end up open. Nodes
    // inside closed branches are opened too, which the visible order must not show.
    for (int i = 0; i < 250; ++i) Expand(RandomAlive(), false);
    Verify();
    for (int i = 0; i < 80; ++i) Collapse(RandomAlive(), false);
    Verify();
    Expand(Ref.Roots.front(), true);
    Verify();
    // Undoes the recursive expand of the first root, clearing the flags inside its branch and not
    // just the top one.
    Collapse(Ref.Roots.front(), true);
    Verify();
    for (int r : std::vector<int>(Ref.Roots)) Expand(r, true);
    Verify();
}

// Positions asked just before an add are asked again just after it: an answer kept from before
// the add must still be right, whether the new node went last, under a collapsed node or
// anywhere else.
TEST_F(TreeModelTest, PositionsAskedAroundEachAddMatchReference)
{
    BuildIrregular(150);
    for (int i = 0; i < 60; ++i) Expand(RandomAlive(), false);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        const auto rowsBefore = Ref.PreOrder(true);
        const auto orderBefore = Ref.PreOrder(false);
        // An add can only keep or raise the number of rows and nodes, so both positions stay in
        // range when they are asked again below.
        const int row = Random(static_cast<int>(rowsBefore.size()));
        const int index = Random(static_cast<int>(orderBefore.size()));
        // These three queries fill whatever positions the store keeps. The add must follow
        // directly, with no other query between, or a stale answer could be replaced before it is
        // checked.
        ASSERT_EQ(Tree.NodeAtVisibleRow(row), Node[rowsBefore[row]]);
        ASSERT_EQ(Tree.Item(index), Node[orderBefore[index]]);
        ASSERT_EQ(Tree.VisibleRowOf(Node[rowsBefore[row]]), row);
        // Appending a root and appending to the last node in order are the cases that keep
        // positions; the rest are random adds anywhere.
        switch (Random(4)) {
        case 0: Add(aoAdd, -1); break;
        case 1: Add(aoAddChild, orderBefore.back()); break;
        default: Add(static_cast<TAddOp>(Random(5)), RandomAlive()); break;
        }
        const auto rows = Ref.PreOrder(true);
        const auto order = Ref.PreOrder(false);
        // The same row number is asked, but the node expected may differ. If the new node takes
        // row 3, row 5 now shows what was on row 4.
        ASSERT_EQ(Tree.NodeAtVisibleRow(row), Node[rows[row]]);
        ASSERT_EQ(Tree.Item(index), Node[order[index]]);
        ASSERT_EQ(Tree.VisibleRowOf(Node[rows[row]]), row);
        ASSERT_EQ(Node[order[index]]->AbsoluteIndex(), index);
        ASSERT_EQ(Tree.VisibleCount(), static_cast<int>(rows.size()));
        // The collapse comes after the checks of its step, so it does not disturb the pairing of
        // queries around an add. It keeps some branches closed as the tree grows.
        if (step % 50 == 0) Collapse(RandomAlive(), false);
    }
    Verify();
}

TEST_F(TreeModelTest, DeletionAndReuseKeepCountsAndLinks)
{
    BuildIrregular(300);
    for (int r : std::vector<int>(Ref.Roots)) Expand(r, true);
    for (int round = 0; round < 12; ++round) {
        // One deletion can take a large subtree, or the last root, so the tree may be empty before
        // the six are done. The adds below cope with that because target -1 makes a root.
        for (int i = 0; i < 6 && !Alive().empty(); ++i) Delete(RandomAlive());
        // Freed slots are handed out again to these.
        for (int i = 0; i < 15; ++i) Add(static_cast<TAddOp>(Random(5)), RandomAlive());
        Expand(RandomAlive(), false);
        Verify();
        // A fatal failure in Verify returns only from Verify. Going on would run more operations
        // on trees that no longer agree.
        if (HasFatalFailure()) return;
    }
    const int parent = RandomAlive();
    Node[parent]->DeleteChildren();
    // The loop runs over a copy, since Detach erases from the very list being walked.
    for (int c : std::vector<int>(Ref.Nodes[parent].Children)) {
        Ref.Detach(c);
        Ref.Kill(c);
    }
    Ref.Nodes[parent].Expanded = false;
    EXPECT_FALSE(Node[parent]->HasChildren());
    Verify();
}

TEST_F(TreeModelTest, MoveToKeepsCountsAndLinks)
{
    BuildIrregular(250);
    for (int i = 0; i < 120; ++i) Expand(RandomAlive(), false);
    const TNodeAttachMode modes[] = {naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert};
    for (int i = 0; i < 150; ++i) {
        // Node and destination may be the same, or the destination may lie inside the node's own
        // subtree. Both are kept in the mix, because such moves must leave the tree unchanged.
        const int node = RandomAlive();
        const int destination = Random(15) == 0 ? -1 : RandomAlive();
        Move(node, destination, modes[Random(5)]);
        // Verify visits every node many times, so it runs after each tenth move: 15 times in all.
        if (i % 10 == 9) {
            Verify();
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(TreeModelTest, SortingReordersEverySiblingList)
{
    BuildIrregular(300);
    for (int i = 0; i < 150; ++i) Expand(RandomAlive(), false);
    // Comparing b with a reverses the order. It is text order, not numeric: n2, n9 and n10 come
    // out as n9, n2, n10.
    const auto descending = [](TTreeNode* a, TTreeNode* b) { return b->Text().compare(a->Text()); };
    // Sorts ids by the caption each id stands for. Captions are unique in this fixture, so no ties
    // arise and the order is fully determined.
    auto refDescending = [](std::vector<int>& list) {
        std::stable_sort(list.begin(), list.end(), [](int a, int b) { return Named("n", b) < Named("n", a); });
    };

    // One node's children only.
    int wide = Ref.Roots.front();
    // Finds the node with the most children, so the sort of a single list has real work to do. On
    // equal counts the earlier candidate stays.
    for (int id : Alive())
        if (Ref.Nodes[id].Children.size() > Ref.Nodes[wide].Children.size()) wide = id;
    // With false only this node's own children are reordered; their subtrees move along with them
    // but keep their inner order.
    ASSERT_TRUE(Node[wide]->CustomSort(descending, false));
    refDescending(Ref.Nodes[wide].Children);
    Verify();

    ASSERT_TRUE(Tree.CustomSort(descending, true));
    refDescending(Ref.Roots);
    for (auto& n : Ref.Nodes) refDescending(n.Children);
    Verify();

    // Starts from the fully descending tree, so every list with two or more children has to
    // change. For captions made of "n" and digits the default order agrees with plain string
    // order.
    ASSERT_TRUE(Tree.AlphaSort(true));
    auto refAscending = [](std::vector<int>& list) {
        std::stable_sort(list.begin(), list.end(), [](int a, int b) { return Named("n", a) < Named("n", b); });
    };
    refAscending(Ref.Roots);
    for (auto& n : Ref.Nodes) refAscending(n.Children);
    Verify();
}

// Inside an update a deep tree gives its counts up rather than walk long ancestor chains; every
// query made inside the update, and after it, still answers as the reference does.
TEST_F(TreeModelTest, CountsGivenUpInsideAnUpdateAreRightWhenRead)
{
    const TNodeAttachMode modes[] = {naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert};
    Tree.BeginUpdate();
    int tip = Add(aoAddChild, -1);
    // Makes a chain of 151 nodes with the root, deep enough for the store to give its counts up,
    // as the assertion below confirms.
    for (int i = 0; i < 150; ++i) tip = Add(aoAddChild, tip);
    for (int i = 0; i < 200; ++i) Add(static_cast<TAddOp>(Random(5)), RandomAlive());
    Expand(Ref.Roots.front(), true);
    // Confirms that the test has reached the state it is about. If the counts were still kept, the
    // checks below would pass without exercising the stale case.
    ASSERT_TRUE(TTreeNodesTestAccess::CountsStale(Tree));
    // Runs inside the open update, so every count and row must be right before EndUpdate has had a
    // chance to settle them.
    Verify();
    for (int round = 0; round < 6 && !HasFatalFailure(); ++round) {
        // Adds at the deep end again after Verify has read the counts, so each round mixes deep
        // changes with reads. The tip may have been deleted in an earlier round, and then its
        // pointer must not be used.
        if (Ref.Nodes[tip].Alive) tip = Add(aoAddChild, tip);
        for (int i = 0; i < 20; ++i) Add(static_cast<TAddOp>(Random(5)), RandomAlive());
        for (int i = 0; i < 10; ++i) Expand(RandomAlive(), false);
        for (int i = 0; i < 5; ++i) Collapse(RandomAlive(), false);
        Move(RandomAlive(), Random(15) == 0 ? -1 : RandomAlive(), modes[Random(5)]);
        for (int i = 0; i < 3 && !Alive().empty(); ++i) Delete(RandomAlive());
        Verify();
    }
    Tree.EndUpdate();
    Verify();
}

// ---- owner notifications --------------------------------------------------------------------------

using TLog = std::vector<std::string>;

// Turns each notification into a line of text, so a test can compare the whole sequence at once.
// Refusals go by caption. Both callbacks may be left empty, and the entry is logged before the
// callback runs.
class TRecordingOwner : public TTreeNodesOwner {
public:
    std::vector<std::string> Log;
    std::set<std::string> RefuseExpand;
    std::set<std::string> RefuseCollapse;
    std::function<void(TTreeNode*)> OnExpanding;
    std::function<void()> OnNodesChanged;
    const TTreeNode* SelectedNode = nullptr;

    bool CanExpand(TTreeNode* Node) override
    {
        // Logged first, so a handler that throws still leaves its entry. The refusal is looked up
        // only after the handler has run.
        Log.push_back(Entry("expanding", Node));
        if (OnExpanding) OnExpanding(Node);
        return !RefuseExpand.count(Node->Text());
    }
    void NodeExpanded(TTreeNode* Node) override { Log.push_back(Entry("expanded", Node)); }
    bool CanCollapse(TTreeNode* Node) override
    {
        Log.push_back(Entry("collapsing", Node));
        return !RefuseCollapse.count(Node->Text());
    }
    void NodeCollapsed(TTreeNode* Node) override { Log.push_back(Entry("collapsed", Node)); }
    void NodeChanged(TTreeNode* Node) override { Log.push_back(Entry("changed", Node)); }
    void NodeDeleting(TTreeNode* Node) override
    {
        // The tree must still be intact: the parent link and the caption are readable.
        const TTreeNode* parent = Node->Parent();
        std::string entry = Entry("deleting", Node);
        if (parent) {
            entry += " of ";
            entry += parent->TextView();
        }
        Log.push_back(entry);
        // Drops the selection while the pointer is still valid; afterwards it would refer to a
        // deleted node.
        if (SelectedNode == Node) SelectedNode = nullptr;
    }
    void NodesChanged() override
    {
        Log.push_back("nodes changed");
        if (OnNodesChanged) OnNodesChanged();
    }
    bool IsNodeSelected(const TTreeNode* Node) const override { return Node == SelectedNode; }
    // Passing false clears the selection whichever node it is called for.
    void SetNodeSelected(TTreeNode* Node, bool Value) override { SelectedNode = Value ? Node : nullptr; }
    vantrel::win::TRect NodeDisplayRect(const TTreeNode* Node, bool TextOnly) const override
    {
        // Places a node by its level: one at level 2 spans 32 to 48. TextOnly moves the left edge
        // from 0 to 20, so the two kinds of rectangle can be told apart.
        return vantrel::win::Rect(TextOnly ? 20 : 0, Node->Level() * 16, 100, Node->Level() * 16 + 16);
    }
    // Descending on purpose, the reverse of the default order, so a sort shows whether the owner
    // was asked.
    int NodeCompare(TTreeNode* A, TTreeNode* B) override { return B->Text().compare(A->Text()); }
    void MakeNodeVisible(TTreeNode* Node) override { Log.push_back(Entry("scroll to", Node)); }
};

// The tree is A with children A1 and A2, A21 under A2, and B as a second root. Everything starts
// collapsed, so two rows are visible. Owner is declared before Tree because Tree is given its
// address and must be destroyed first.
class TreeOwnerTest : public ::testing::Test {
protected:
    TRecordingOwner Owner;
    TTreeNodes Tree{&Owner};
    TTreeNode* A = nullptr;
    TTreeNode* A1 = nullptr;
    TTreeNode* A2 = nullptr;
    TTreeNode* A21 = nullptr;
    TTreeNode* B = nullptr;

    void SetUp() override
    {
        Tree.BeginUpdate();
        A = Tree.AddChild(nullptr, "A");
        A1 = Tree.AddChild(A, "A1");
        A2 = Tree.AddChild(A, "A2");
        A21 = Tree.AddChild(A2, "A21");
        B = Tree.Add(A, "B");
        Tree.EndUpdate();
        // Building the tree has already reported a change. Clearing the log lets each test see
        // only what it causes itself.
        Owner.Log.clear();
    }
};

TEST_F(TreeOwnerTest, UpdateBlockReportsOnceAtTheEnd)
{
    Tree.BeginUpdate();
    Tree.BeginUpdate();
    Tree.AddChild(B, "B1");
    A1->SetText("A1'");
    // Ends the inner block only. The owner stays uninformed until the outermost one ends.
    Tree.EndUpdate();
    EXPECT_TRUE(Owner.Log.empty());
    Tree.EndUpdate();
    // The caption change inside the block gives no "changed" entry of its own; the single refresh
    // stands for both changes.
    EXPECT_EQ(Owner.Log, TLog{"nodes changed"});
    Owner.Log.clear();
    Tree.AddChild(B, "B2");
    EXPECT_EQ(Owner.Log, TLog{"nodes changed"});
}

// The guard ends the update on every path; the owner hears of the change once either way. When
// both the guarded work and the owner's refresh fail, the work's error is the one that goes on.
TEST_F(TreeOwnerTest, UpdateGuardEndsTheUpdateWhenSomethingThrows)
{
    struct TCase {
        const char* Name;
        bool WorkThrows;
        bool RefreshThrows;
        const char* Error;
    };
    const TCase cases[] = {
        {"work throws", true, false, "work"},
        {"refresh throws", false, true, "refresh"},
        {"both throw", true, true, "work"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Owner.Log.clear();
        // Stays installed until the next case replaces it. It refers to c, which lives for one
        // pass of the loop, so it has to be cleared or replaced before anything refreshes later.
        Owner.OnNodesChanged = [&c] {
            if (c.RefreshThrows) throw std::runtime_error("refresh");
        };
        std::string error;
        try {
            // The update ends when this variable leaves the try block, either normally or while
            // the work's exception is unwinding. Declaring it outside the try would put the
            // refresh, and its exception, beyond the catch.
            const TTreeNodesUpdate update(Tree);
            Tree.AddChild(B, "B1");
            if (c.WorkThrows) throw std::runtime_error("work");
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        // For "both throw" the result is "work": the refresh has run and failed, but its error
        // does not replace the one already on its way.
        EXPECT_EQ(error, c.Error);
        EXPECT_FALSE(Tree.Updating());
        EXPECT_EQ(Owner.Log, TLog{"nodes changed"});
    }

    // The callers that hold the guard: a recursive expand whose handler throws half way.
    Owner.OnNodesChanged = nullptr;
    Owner.Log.clear();
    Owner.OnExpanding = [](TTreeNode* Node) {
        if (Node->TextView() == "A2") throw std::runtime_error("expanding");
    };
    EXPECT_THROW(A->Expand(true), std::runtime_error);
    EXPECT_FALSE(Tree.Updating());
    EXPECT_TRUE(A->Expanded());
    // A2 was asked but has no "expanded" entry, because its handler threw. The refresh still
    // comes, since A had already been opened and is not closed again.
    EXPECT_EQ(Owner.Log, (TLog{"expanding A", "expanded A", "expanding A2", "nodes changed"}));
    // The rows are A, A1, A2 and B. The B1 nodes added by the three cases lie under the collapsed
    // B.
    EXPECT_EQ(Tree.VisibleCount(), 4);
}

// Adding a chain inside an update and revealing its leaf take a bounded number of count steps
// per node; walking every ancestor each time would take depth squared over two (2e8 here).
TEST(TreeNodes, DeepChainCostsCountStepsInProportionToItsDepth)
{
    constexpr int depth = 20000;
    class TReadingOwner : public TTreeNodesOwner {
    public:
        TTreeNodes* Nodes = nullptr;
        int Refreshes = 0;
        int Rows = -1;
        int ScrolledTo = -1;
        // Like a control: every refresh reads the row count, and scrolling reads the node's row.
        void NodesChanged() override
        {
            ++Refreshes;
            Rows = Nodes->VisibleCount();
        }
        void MakeNodeVisible(TTreeNode* Node) override { ScrolledTo = Nodes->VisibleRowOf(Node); }
    } owner;
    TTreeNodes tree(&owner);
    owner.Nodes = &tree;
    using access = TTreeNodesTestAccess;

    // The difference taken below includes the refresh at EndUpdate, in which the owner reads the
    // row count. Work merely put off until then is therefore counted as well.
    std::uint64_t before = access::CountSteps(tree);
    tree.BeginUpdate();
    TTreeNode* leaf = nullptr;
    // The first pass has no leaf yet, so AddChild gets null and makes the root. Each later node
    // goes under the one before it.
    for (int level = 0; level < depth; ++level) leaf = tree.AddChild(leaf, "level");
    tree.EndUpdate();
    EXPECT_LE(access::CountSteps(tree) - before, 3u * depth);
    EXPECT_EQ(owner.Refreshes, 1);
    // All nodes are still collapsed, so only the root has a row.
    EXPECT_EQ(owner.Rows, 1);
    EXPECT_EQ(leaf->Level(), depth - 1);
    EXPECT_EQ(leaf->AbsoluteIndex(), depth - 1);
    // In a single chain a node's absolute index equals its level.
    EXPECT_EQ(tree.Item(depth / 2)->Level(), depth / 2);

    before = access::CountSteps(tree);
    // Has to open all 19999 ancestors. The bound allows 60000 steps for this, and only one more
    // refresh may be reported.
    leaf->MakeVisible();
    EXPECT_LE(access::CountSteps(tree) - before, 3u * depth);
    EXPECT_EQ(owner.Refreshes, 2);
    EXPECT_EQ(owner.Rows, depth);
    // Read inside the scroll callback, so the row must already be right at that moment and not
    // just after the call returns.
    EXPECT_EQ(owner.ScrolledTo, depth - 1);
    EXPECT_EQ(tree.NodeAtVisibleRow(depth - 1), leaf);
    EXPECT_EQ(tree.Item(depth - 1), leaf);

    // Outside an update the counts stay exact at every step: collapsing half way hides the rest.
    TTreeNode* middle = tree.Item(depth / 2);
    middle->Collapse(false);
    EXPECT_FALSE(access::CountsStale(tree));
    // The middle node is at index 10000, so rows 0 to 10000 remain: 10001 in all.
    EXPECT_EQ(tree.VisibleCount(), depth / 2 + 1);
    EXPECT_EQ(tree.VisibleRowOf(middle), depth / 2);
}

TEST_F(TreeOwnerTest, DeletingASubtreeNotifiesChildrenFirstThenRefreshes)
{
    // The selected node lies deep inside the deleted branch, so its own notification has to arrive
    // for the owner to let go of it.
    Owner.SelectedNode = A21;
    A->Delete();
    // Children are reported before their parent, so each entry can still name the parent. The
    // refresh comes once, after the last node.
    EXPECT_EQ(Owner.Log,
              (TLog{"deleting A1 of A", "deleting A21 of A2", "deleting A2 of A", "deleting A", "nodes changed"}));
    EXPECT_EQ(Owner.SelectedNode, nullptr);
    EXPECT_EQ(Tree.Count(), 1);
    EXPECT_EQ(Tree.GetFirstNode(), B);
    EXPECT_TRUE(B->IsFirstNode());
}

TEST_F(TreeOwnerTest, DeletingTheLastChildClearsHasChildrenAndExpansion)
{
    // A2 is opened first, because otherwise its collapsed state at the end would prove nothing.
    A2->Expand(false);
    ASSERT_TRUE(A2->Expanded());
    A21->Delete();
    EXPECT_FALSE(A2->HasChildren());
    EXPECT_FALSE(A2->Expanded());
    EXPECT_EQ(A2->Count(), 0);
}

TEST_F(TreeOwnerTest, ClearNotifiesEveryNodeButDestructionDoesNot)
{
    Tree.Clear();
    EXPECT_EQ(Owner.Log, (TLog{"deleting A1 of A", "deleting A21 of A2", "deleting A2 of A", "deleting A", "deleting B",
                               "nodes changed"}));
    EXPECT_EQ(Tree.Count(), 0);
    EXPECT_EQ(Tree.VisibleCount(), 0);
    EXPECT_EQ(Tree.GetFirstNode(), nullptr);

    Owner.Log.clear();
    {
        TTreeNodes other(&Owner);
        // The inner call makes X and the outer one puts Y under it, so the destroyed store holds
        // more than a bare root.
        other.AddChild(other.AddChild(nullptr, "X"), "Y");
        // Cleared just before the scope ends, so any entry found below could only come from the
        // destructor.
        Owner.Log.clear();
    }
    EXPECT_TRUE(Owner.Log.empty());
}

TEST_F(TreeOwnerTest, ExpandAndCollapseAskTheOwnerAndMayBeRefused)
{
    A->Expand(false);
    // For a single node the refresh comes between the question and the "expanded" notice. In a
    // recursive expand it comes after all the notices, because the whole walk is one update.
    EXPECT_EQ(Owner.Log, (TLog{"expanding A", "nodes changed", "expanded A"}));
    EXPECT_EQ(Tree.VisibleCount(), 4);

    Owner.Log.clear();
    Owner.RefuseExpand = {"A2"};
    A2->SetExpanded(true);
    // A refusal stops everything after the question: no refresh, no notice and no change in rows.
    EXPECT_EQ(Owner.Log, TLog{"expanding A2"});
    EXPECT_FALSE(A2->Expanded());
    EXPECT_EQ(Tree.VisibleCount(), 4);
    EXPECT_FALSE(A21->IsVisible());

    Owner.Log.clear();
    Owner.RefuseCollapse = {"A"};
    A->Collapse(false);
    EXPECT_EQ(Owner.Log, TLog{"collapsing A"});
    EXPECT_TRUE(A->Expanded());

    Owner.Log.clear();
    Owner.RefuseCollapse.clear();
    A->SetExpanded(false);
    EXPECT_EQ(Owner.Log, (TLog{"collapsing A", "nodes changed", "collapsed A"}));
    // Back to A and B. The earlier refusal for A2 is still set but plays no part in collapsing.
    EXPECT_EQ(Tree.VisibleCount(), 2);

    // A childless node has nothing to expand and nobody is asked.
    Owner.Log.clear();
    B->Expand(false);
    EXPECT_TRUE(Owner.Log.empty());
    EXPECT_FALSE(B->Expanded());
}

TEST_F(TreeOwnerTest, RecursiveExpandAsksEachNodeAndRefreshesOnce)
{
    Owner.RefuseExpand = {"A2"};
    A->Expand(true);
    // Refusing A2 leaves A open. A1 and A21 have no children, so they are not asked.
    EXPECT_EQ(Owner.Log, (TLog{"expanding A", "expanded A", "expanding A2", "nodes changed"}));
    EXPECT_TRUE(A->Expanded());
    EXPECT_FALSE(A2->Expanded());
    EXPECT_EQ(Tree.VisibleCount(), 4);
}

TEST_F(TreeOwnerTest, ExpandingHandlerMayFillInChildren)
{
    // Marks B as having children although none exist yet. Without this mark B would count as
    // childless and the owner would not be asked.
    B->SetHasChildren(true);
    Owner.Log.clear();
    Owner.OnExpanding = [this](TTreeNode* Node) {
        // The count check keeps a second expansion from adding the same children again.
        if (Node == B && B->Count() == 0) {
            Tree.AddChild(B, "B1");
            Tree.AddChild(B, "B2");
        }
    };
    B->Expand(false);
    EXPECT_TRUE(B->Expanded());
    // The rows are A, B, B1 and B2. Children added by the handler are in place before the
    // expansion is completed.
    EXPECT_EQ(Tree.VisibleCount(), 4);
    EXPECT_EQ(Tree.NodeAtVisibleRow(3)->Text(), "B2");

    // When the handler finds nothing, the button goes away instead.
    TTreeNode* lazy = Tree.AddChild(nullptr, "C");
    lazy->SetHasChildren(true);
    // The handler is still installed but acts only on B, so C stays empty.
    lazy->Expand(false);
    EXPECT_FALSE(lazy->Expanded());
    EXPECT_FALSE(lazy->HasChildren());
}

TEST_F(TreeOwnerTest, PropertyWritesRepaintTheRowEvenWhenUnchanged)
{
    struct TCase {
        const char* Name;
        void (*Write)(TTreeNode*);
    };
    const TCase cases[] = {
        {"StateIndex", [](TTreeNode* n) { n->SetStateIndex(n->StateIndex()); }},
        {"ImageIndex", [](TTreeNode* n) { n->SetImageIndex(n->ImageIndex()); }},
        {"SelectedIndex", [](TTreeNode* n) { n->SetSelectedIndex(n->SelectedIndex()); }},
        {"Text", [](TTreeNode* n) { n->SetText(n->Text()); }},
        {"HasChildren", [](TTreeNode* n) { n->SetHasChildren(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Owner.Log.clear();
        c.Write(A2);
        // The second write surely stores the value already there, and it must still ask for a
        // repaint.
        c.Write(A2);
        EXPECT_EQ(Owner.Log, (TLog{"changed A2", "changed A2"}));
    }
    Owner.Log.clear();
    // Data is not drawn, so changing it tells the owner nothing. The address serves only as a
    // recognisable pointer.
    A2->SetData(&Owner);
    EXPECT_TRUE(Owner.Log.empty());
    EXPECT_EQ(A2->Data(), &Owner);
}

TEST_F(TreeOwnerTest, SelectionFocusRectAndScrollingComeFromTheOwner)
{
    EXPECT_FALSE(A21->Selected());
    A21->SetSelected(true);
    EXPECT_TRUE(A21->Selected());
    EXPECT_FALSE(A21->Focused());
    // A21 is at level 2, so its top is 2 * 16 = 32 and its bottom 48.
    EXPECT_EQ(A21->DisplayRect(true), vantrel::win::Rect(20, 32, 100, 48));
    EXPECT_EQ(A21->DisplayRect(false), vantrel::win::Rect(0, 32, 100, 48));

    // The ancestors open outermost first; the owner refreshes once, before it scrolls.
    A21->MakeVisible();
    EXPECT_EQ(Owner.Log,
              (TLog{"expanding A", "expanded A", "expanding A2", "expanded A2", "nodes changed", "scroll to A21"}));
    EXPECT_TRUE(A21->IsVisible());
    EXPECT_EQ(Tree.VisibleRowOf(A21), 3);

    // A store without an owner has nobody to ask, and answers with an empty rectangle and false.
    TTreeNodes plain;
    TTreeNode* n = plain.AddChild(nullptr, "x");
    EXPECT_EQ(n->DisplayRect(false), vantrel::win::TRect{});
    EXPECT_FALSE(n->Selected());
    EXPECT_FALSE(n->Focused());
}

TEST_F(TreeOwnerTest, AlphaSortUsesTheOwnersCompare)
{
    TTreeNode* c = Tree.AddChild(nullptr, "C");
    Tree.AlphaSort(false);  // the owner sorts descending
    EXPECT_EQ(Tree.GetFirstNode(), c);
    EXPECT_EQ(c->getNextSibling(), B);
    EXPECT_EQ(B->getNextSibling(), A);
    EXPECT_EQ(A->getFirstChild(), A1);  // not recursive

    A->AlphaSort(false);
    // Sorted on its own, A gets its children in descending order too: A2, then A1.
    EXPECT_EQ(A->getFirstChild(), A2);

    // An explicit comparison takes the place of the owner's. With true it also restores the order
    // of A's children, which the next checks need.
    Tree.CustomSort([](TTreeNode* x, TTreeNode* y) { return x->Text().compare(y->Text()); }, true);
    EXPECT_EQ(Tree.GetFirstNode(), A);
    EXPECT_EQ(A->getFirstChild(), A1);
    EXPECT_EQ(Tree.NodeAtVisibleRow(2), c);
}

// ---- plain data structure -------------------------------------------------------------------------

TEST(TreeNodes, DefaultCaptionOrder)
{
    struct TCase {
        const char* A;
        const char* B;
        int Sign;
    };
    // Case decides only between captions that are otherwise equal: "a" comes before "A", yet "abc"
    // comes before "ABD" because of the third letter. Digits compare as characters, so "Node 10"
    // comes before "Node 9".
    const TCase cases[] = {
        {"apple", "Banana", -1}, {"Banana", "apple", 1}, {"abc", "ABD", -1},        {"a", "A", -1}, {"A", "a", 1},
        {"abc", "abc", 0},       {"ab", "abc", -1},      {"Node 10", "Node 9", -1}, {"", "a", -1},  {"x_", "xa", -1},
    };
    TTreeNodes tree;
    for (const auto& c : cases) {
        TTreeNode* a = tree.AddChild(nullptr, c.A);
        TTreeNode* b = tree.AddChild(nullptr, c.B);
        const int got = TTreeNodes::DefaultCompare(a, b);
        // Reduces the result to -1, 0 or 1. Only the sign is promised, so the test must not depend
        // on its size.
        EXPECT_EQ((got > 0) - (got < 0), c.Sign) << c.A << " vs " << c.B;
    }
}

TEST(TreeNodes, NewNodeDefaultsAndIndexRange)
{
    TTreeNodes tree;
    TTreeNode* n = tree.AddChildObject(nullptr, "n", &tree);
    EXPECT_EQ(n->StateIndex(), -1);
    EXPECT_EQ(n->ImageIndex(), 0);
    EXPECT_EQ(n->SelectedIndex(), 0);
    EXPECT_EQ(n->Data(), &tree);
    // A node's owner is the store that holds it, while the store's own owner is the notified
    // object, absent here.
    EXPECT_EQ(n->Owner(), &tree);
    EXPECT_EQ(tree.Owner(), nullptr);

    // Every 32-bit value survives, including those beyond the compact 16-bit store.
    struct TCase {
        int State, Image, Selected;
    };
    // The rows mix values at the edges of 16 bits with values outside them, such as 32767 and
    // 32768, and go back to small ones. This checks that a narrow value written after a wide one
    // is not hidden by it.
    const TCase cases[] = {
        {-1, 0, 7}, {32767, -32767, -32768},  {32768, 40000, -100000}, {INT_MAX, INT_MIN, 1}, {INT_MIN, 2, INT_MAX},
        {5, 6, 7},  {-32768, -32768, -32768},
    };
    for (const auto& c : cases) {
        n->SetStateIndex(c.State);
        n->SetImageIndex(c.Image);
        n->SetSelectedIndex(c.Selected);
        EXPECT_EQ(n->StateIndex(), c.State);
        EXPECT_EQ(n->ImageIndex(), c.Image);
        EXPECT_EQ(n->SelectedIndex(), c.Selected);
    }
    // A reused slot must not inherit a wide value.
    n->SetStateIndex(INT_MIN);
    n->Delete();
    TTreeNode* fresh = tree.AddChild(nullptr, "fresh");
    EXPECT_EQ(fresh->StateIndex(), -1);
}

TEST(TreeNodes, CaptionsOfEveryLength)
{
    // Every text is followed by every other and by itself, 36 pairs in all, so each change of
    // length between short and long captions happens in both directions.
    const std::string texts[] = {
        "", "x", std::string(12, 'a'), std::string(13, 'b'), std::string(1000, 'c'), "Node 1111110"};
    TTreeNodes tree;
    TTreeNode* n = tree.AddChild(nullptr, "");
    for (const auto& from : texts)
        for (const auto& to : texts) {
            n->SetText(from);
            ASSERT_EQ(n->Text(), from);
            n->SetText(to);
            ASSERT_EQ(n->TextView(), to);
        }
}

TEST(TreeNodes, TextCellAssignsFromItsOwnStorage)
{
    const std::string longText = "a caption well beyond the inline capacity";
    TNodeText cell(longText);
    // Takes five characters from position 2, "capti". The argument is a view into the cell's own
    // buffer, so it has to be copied before that buffer is released.
    cell.Assign(cell.View().substr(2, 5));  // long -> inline, reading the buffer being released
    EXPECT_EQ(cell.View(), "capti");
    EXPECT_TRUE(cell.IsInline());
    cell.Assign(longText);
    // Again reads its own buffer. The 41 characters become 40, still too long to be held inline.
    cell.Assign(cell.View().substr(1));  // long -> long
    EXPECT_EQ(cell.View(), longText.substr(1));
    EXPECT_FALSE(cell.IsInline());
}

TEST(TreeNodes, ErrorsForBadIndexesAndForeignNodes)
{
    TTreeNodes tree;
    TTreeNodes other;
    TTreeNode* n = tree.AddChild(nullptr, "n");
    tree.AddChild(n, "c");
    // There are two nodes in all, so 0 and 1 are the valid positions. The node n has one child, so
    // for it only 0 is valid.
    EXPECT_THROW(tree.Item(2), ETreeViewError);
    EXPECT_THROW(tree.Item(-1), ETreeViewError);
    EXPECT_THROW(n->Item(1), ETreeViewError);
    EXPECT_THROW(other.AddChild(n, "x"), ETreeViewError);
    EXPECT_THROW(other.Insert(n, "x"), ETreeViewError);
    // The refused adds must leave nothing behind in the store that threw.
    EXPECT_EQ(other.Count(), 0);
    // Asking for the row of a foreign node is not an error; it simply has none here.
    EXPECT_EQ(other.VisibleRowOf(n), -1);
}

TEST(TreeNodes, MoveIntoOwnSubtreeIsIgnored)
{
    TTreeNodes tree;
    TTreeNode* a = tree.AddChild(nullptr, "a");
    TTreeNode* b = tree.AddChild(a, "b");
    TTreeNode* c = tree.AddChild(b, "c");
    a->MoveTo(c, naAddChild);
    // Inserting before b would make a its own parent. This is the indirect form of the move above.
    a->MoveTo(b, naInsert);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(c->Parent(), b);
    EXPECT_EQ(tree.Count(), 3);

    // With no destination the node becomes the first root. The order is then c, a, b, which gives
    // b the index 2.
    c->MoveTo(nullptr, naAddFirst);
    EXPECT_EQ(tree.GetFirstNode(), c);
    EXPECT_FALSE(b->HasChildren());
    EXPECT_EQ(c->AbsoluteIndex(), 0);
    EXPECT_EQ(b->AbsoluteIndex(), 2);
}

TEST(TreeNodes, AssignCopiesStructureAttributesAndExpansion)
{
    TTreeNodes source;
    int payload = 0;
    TTreeNode* r = source.AddChild(nullptr, "root");
    TTreeNode* a = source.AddChildObject(r, "a caption longer than twelve", &payload);
    source.AddChild(a, "a1");
    TTreeNode* b = source.AddChild(r, "b");
    source.AddChild(source.AddChild(b, "b1"), "b11");
    // The mark is set on a node without children, so copying it must not depend on finding any.
    source.AddChild(nullptr, "second root")->SetHasChildren(true);
    a->SetStateIndex(2);
    a->SetImageIndex(70000);
    b->SetSelectedIndex(-5);
    r->Expand(false);
    // Opens b and b1, while a stays closed. The copy thus has both open and closed parents to
    // reproduce.
    b->Expand(true);

    TRecordingOwner owner;
    TTreeNodes copy(&owner);
    copy.AddChild(nullptr, "old");
    owner.Log.clear();
    copy.Assign(source);
    // The old content is deleted with notice. Building the new nodes is reported once, not node by
    // node.
    EXPECT_EQ(owner.Log, (TLog{"deleting old", "nodes changed"}));
    ASSERT_EQ(copy.Count(), source.Count());
    EXPECT_EQ(copy.VisibleCount(), source.VisibleCount());
    // Nodes are paired by absolute index, which matches them correctly only if both trees have the
    // same shape; the level and child count checks confirm that.
    for (int i = 0; i < source.Count(); ++i) {
        const TTreeNode* s = source.Item(i);
        const TTreeNode* d = copy.Item(i);
        SCOPED_TRACE(s->Text());
        EXPECT_NE(s, d);
        EXPECT_EQ(d->Owner(), &copy);
        EXPECT_EQ(d->Text(), s->Text());
        EXPECT_EQ(d->Level(), s->Level());
        EXPECT_EQ(d->Count(), s->Count());
        EXPECT_EQ(d->Expanded(), s->Expanded());
        EXPECT_EQ(d->HasChildren(), s->HasChildren());
        EXPECT_EQ(d->StateIndex(), s->StateIndex());
        EXPECT_EQ(d->ImageIndex(), s->ImageIndex());
        EXPECT_EQ(d->SelectedIndex(), s->SelectedIndex());
        // The pointer itself is copied, so both nodes refer to the same payload.
        EXPECT_EQ(d->Data(), s->Data());
        EXPECT_EQ(copy.VisibleRowOf(d), source.VisibleRowOf(s));
    }
    // The copy stands on its own.
    source.Clear();
    // Position 1 is "a". Its image index does not fit in 16 bits, so this also checks that the
    // wide value does not depend on the source.
    EXPECT_EQ(copy.Item(1)->ImageIndex(), 70000);
    EXPECT_EQ(copy.Count(), 7);
}

// Positions cached by one query must not survive a change that moves nodes.
TEST(TreeNodes, CachedPositionsFollowStructureChanges)
{
    // Change receives the store and the parent of the ten children. The functions capture nothing,
    // which lets them be plain function pointers.
    struct TCase {
        const char* Name;
        void (*Change)(TTreeNodes&, TTreeNode*);
    };
    const TCase cases[] = {
        {"insert first", [](TTreeNodes& t, TTreeNode* p) { t.AddChildFirst(p, "new"); }},
        {"append a root", [](TTreeNodes& t, TTreeNode*) { t.Add(nullptr, "new"); }},
        {"add under the collapsed first", [](TTreeNodes& t, TTreeNode* p) { t.AddChildFirst(p->Item(0), "new"); }},
        {"add under the expanded second", [](TTreeNodes& t, TTreeNode* p) { t.AddChildFirst(p->Item(1), "new"); }},
        {"append to the last in order", [](TTreeNodes& t, TTreeNode* p) { t.AddChild(p->GetLastChild(), "new"); }},
        {"delete second", [](TTreeNodes&, TTreeNode* p) { p->Item(1)->Delete(); }},
        {"move last first", [](TTreeNodes&, TTreeNode* p) { p->GetLastChild()->MoveTo(p, naAddChildFirst); }},
        {"sort descending",
         [](TTreeNodes&, TTreeNode* p) {
             p->CustomSort([](TTreeNode* a, TTreeNode* b) { return b->Text().compare(a->Text()); });
         }},
        {"expand first", [](TTreeNodes&, TTreeNode* p) { p->getFirstChild()->Expand(false); }},
        {"collapse second", [](TTreeNodes&, TTreeNode* p) { p->Item(1)->Collapse(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTreeNodes tree;
        TTreeNode* parent = tree.AddChild(nullptr, "parent");
        // Gives ten children with one grandchild each. Counting from the parent at 0, absolute
        // index 7 is c3. Once the parent and c1 are open, row 6 is c4, because g1 takes row 3.
        for (int i = 0; i < 10; ++i) {
            TTreeNode* child = tree.AddChild(parent, Named("c", i));
            tree.AddChild(child, Named("g", i));
        }
        parent->Expand(false);
        parent->Item(1)->Expand(false);
        // Prime every cache.
        const auto prime = [&] {
            (void)parent->Item(5);
            (void)parent->Item(5)->Index();
            (void)tree.Item(7);
            (void)tree.NodeAtVisibleRow(6);
            (void)tree.VisibleRowOf(tree.NodeAtVisibleRow(6));
            (void)tree.Item(7)->AbsoluteIndex();
        };
        // No other query may come between this and the change, or the kept positions could be
        // renewed before they are tested.
        prime();
        c.Change(tree, parent);

        // The expected lists are gathered by following links, without asking for a position. After
        // "insert first", for example, index 7 is g2 and row 6 is c3.
        std::vector<TTreeNode*> children, preorder, rows;
        for (TTreeNode* n = parent->getFirstChild(); n; n = n->getNextSibling()) children.push_back(n);
        for (TTreeNode* n = tree.GetFirstNode(); n; n = n->GetNext()) {
            preorder.push_back(n);
            if (n->IsVisible()) rows.push_back(n);
        }
        // Guards children[5]. Even after the deletion nine children remain, with ten rows and more
        // than seven nodes, so the other fixed positions are in range too.
        ASSERT_GE(children.size(), 6u);
        EXPECT_EQ(parent->Item(5), children[5]);
        EXPECT_EQ(children[5]->Index(), 5);
        EXPECT_EQ(tree.Item(7), preorder[7]);
        EXPECT_EQ(preorder[7]->AbsoluteIndex(), 7);
        EXPECT_EQ(tree.NodeAtVisibleRow(6), rows[6]);
        EXPECT_EQ(tree.VisibleRowOf(rows[6]), 6);
        EXPECT_EQ(tree.VisibleCount(), static_cast<int>(rows.size()));
    }
}

TEST(TreeNodes, SequentialChildAccessOnAWideNode)
{
    constexpr int wide = 100000;
    TTreeNodes tree;
    tree.BeginUpdate();
    TTreeNode* parent = tree.AddChild(nullptr, "parent");
    for (int i = 0; i < wide; ++i) tree.AddChild(parent, std::to_string(i));
    tree.EndUpdate();
    // The children have rows only once the parent is open; otherwise each row query below would
    // give -1.
    parent->Expand(false);
    ASSERT_EQ(parent->Count(), wide);
    // Each loop would take quadratic time without the cursors and the row cache.
    for (int i = 0; i < parent->Count(); ++i) ASSERT_EQ(parent->Item(i)->Index(), i);
    // The parent holds row 0, so child i is on row i + 1. The same shift applies to absolute
    // indexes.
    for (int i = 0; i < parent->Count(); ++i) ASSERT_EQ(tree.VisibleRowOf(parent->Item(i)), i + 1);
    for (int i = 0; i < parent->Count(); ++i) ASSERT_EQ(tree.NodeAtVisibleRow(i + 1), parent->Item(i));
    for (int i = 0; i < parent->Count(); ++i) ASSERT_EQ(parent->Item(i)->AbsoluteIndex(), i + 1);
    // Runs backwards, so a cursor that is cheap only when moving forwards would show up here as
    // well.
    for (int i = parent->Count() - 1; i >= 0; --i) ASSERT_EQ(parent->Item(i)->TextView(), std::to_string(i));
    for (int i = tree.Count() - 1; i >= 1; --i) ASSERT_EQ(tree.Item(i)->TextView(), std::to_string(i - 1));
}

}  // namespace
