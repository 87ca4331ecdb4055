// What state writes invalidate: the row of a node on screen and nothing for a node off it, through
// scrolling, expanding, collapsing and deleting; and a toggle invalidates, and the next paint
// draws, only the rows whose glyph changed, each as its own rectangle.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/view_harness.h"
#include <vantrel/component/vantrel_view.h>

namespace vantrel {
namespace {

using vcl::TTreeNode;

// A root with ten children of ten leaves each, all unchecked and expanded: 111 rows, about a
// dozen on screen.
class StateInvalidation : public testing::ViewHarness {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        MakeView();
        View->OnGetNodeData = [this](TTreeNode* Node, String& aData, bool&, int&) {
            Asked.insert(Node);
            aData = "v";
        };
        vcl::TTreeNodes& nodes = *View->Items();
        TTreeNode* root = Add(nullptr, "root");
        for (int i = 0; i < 10; ++i) {
            TTreeNode* child = Add(root, "c" + std::to_string(i));
            for (int j = 0; j < 10; ++j) Add(child, "c" + std::to_string(i) + "." + std::to_string(j));
        }
        View->FullExpand();
        Pump();
        ASSERT_EQ(nodes.VisibleCount(), 111);
    }

    TTreeNode* Add(TTreeNode* Parent, const std::string& Text)
    {
        TTreeNode* node = View->Items()->AddChild(Parent, Text);
        node->SetStateIndex(siUnchecked);
        return node;
    }

    win::TRectSet Update() const
    {
        win::TRectSet set;
        win::GetUpdateRegion(View->Handle(), set);
        return set;
    }
    void Validate() const { win::ValidateRect(View->Handle(), nullptr); }

    // The row a node shows in, worked out from its visible row rather than from the rows on
    // screen, clipped to the client area; empty when off screen.
    win::TRectSet ExpectedRow(const TTreeNode* Node) const
    {
        win::TRectSet row(Node->DisplayRect(false));
        row.Intersect(View->ClientRect());
        return row;
    }

    // Writes every node's state in turn and checks that exactly its row, or nothing, is invalid.
    void ExpectEveryWriteInvalidatesItsRowOnly(const char* Step)
    {
        SCOPED_TRACE(Step);
        int onScreen = 0;
        for (TTreeNode* n = View->Items()->GetFirstNode(); n != nullptr; n = n->GetNext()) {
            Validate();
            n->SetStateIndex(n->StateIndex());
            const win::TRectSet expected = ExpectedRow(n);
            onScreen += expected.IsEmpty() ? 0 : 1;
            EXPECT_TRUE(Update().SameAs(expected)) << n->Text();
        }
        EXPECT_GT(onScreen, 0) << "the walk saw rows on screen";
        Validate();
    }

    std::set<const TTreeNode*> Asked;  // the nodes whose value a paint asked for
};

TEST_F(StateInvalidation, AWriteInvalidatesTheRowOfItsNodeWhereverTheRowsMoved)
{
    ExpectEveryWriteInvalidatesItsRowOnly("at the top");
    View->SetTopRow(40);
    Pump();
    ExpectEveryWriteInvalidatesItsRowOnly("scrolled");
    TTreeNode* root = View->Items()->GetFirstNode();
    root->getFirstChild()->Collapse(false);  // ten rows above the top go
    Pump();
    ExpectEveryWriteInvalidatesItsRowOnly("collapsed above the top");
    root->getFirstChild()->Expand(false);
    Pump();
    ExpectEveryWriteInvalidatesItsRowOnly("expanded again");
    View->Items()->NodeAtVisibleRow(View->TopRow() + 2)->Delete();  // a row on screen goes
    Pump();
    ExpectEveryWriteInvalidatesItsRowOnly("deleted on screen");
    root->Collapse(false);
    Pump();
    ExpectEveryWriteInvalidatesItsRowOnly("all collapsed");
}

TEST_F(StateInvalidation, ALeafToggleRepaintsTheRowsWhoseGlyphChangedAndNoneBetween)
{
    TTreeNode* root = View->Items()->GetFirstNode();
    TTreeNode* parent = root->getFirstChild();
    TTreeNode* leaf = parent->GetLastChild();
    struct TCase {
        const char* Name;
        int TopRow;
        std::vector<const TTreeNode*> Changed;  // on screen, after the toggle
        std::size_t Rects;
    };
    const TCase cases[] = {
        {"parent at the top", 1, {parent, leaf}, 2},
        {"root and parent on screen", 0, {root, parent, leaf}, 2},  // the two rows at the top join
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        View->SetTopRow(c.TopRow);
        Pump();
        ASSERT_FALSE(ExpectedRow(leaf).IsEmpty());
        Validate();

        View->Toggle(leaf);
        ASSERT_EQ(leaf->StateIndex(), siChecked);
        ASSERT_EQ(parent->StateIndex(), siGrayed);
        win::TRectSet expected;
        for (const TTreeNode* n : c.Changed) expected.Union(ExpectedRow(n));
        EXPECT_TRUE(Update().SameAs(expected));
        EXPECT_EQ(Update().Rects().size(), c.Rects);

        Asked.clear();
        win::UpdateWindow(View->Handle());
        EXPECT_EQ(Asked, std::set<const TTreeNode*>(c.Changed.begin(), c.Changed.end()))
            << "the paint drew the cells of the changed rows only";

        View->Toggle(leaf);  // everything back at 1
        Pump();
        ASSERT_EQ(root->StateIndex(), siUnchecked);
    }
}

TEST_F(StateInvalidation, RowsBetweenTwoRepaintedRowsKeepTheirPixels)
{
    // A partial repaint must leave the same picture as a full one.
    TTreeNode* leaf = View->Items()->GetFirstNode()->getFirstChild()->GetLastChild();
    View->SetTopRow(1);
    Pump();
    View->Toggle(leaf);
    Pump();
    const win::TRect client = View->ClientRect();
    std::vector<std::uint32_t> partial;
    for (int y = 0; y < client.Bottom; ++y)
        for (int x = 0; x < client.Right; ++x) partial.push_back(Pixel(x, y));
    Repaint();
    std::size_t i = 0;
    int differing = 0;
    for (int y = 0; y < client.Bottom; ++y)
        for (int x = 0; x < client.Right; ++x) differing += partial[i++] != Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace vantrel
