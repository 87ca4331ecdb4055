// What state writes invalidate: the row of a node on screen and nothing for a node off it, through
// scrolling, expanding, collapsing and deleting; and a toggle invalidates, and the next paint
// draws, only the rows whose glyph changed, each as its own rectangle.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "support/view_harness.h"
#include <vantrel/component/vantrel_view.h>

namespace vantrel {
namespace {

using vcl::TTreeNode;

// A root with ten children of ten leaves each, all unchecked and expanded: 111 rows, about
// twenty on screen.
class StateInvalidation : public testing::ViewHarness {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        MakeView(300, 360);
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

TEST_F(StateInvalidation, RowsLeftOutOfARepaintChangeNoPixel)
{
    // Painting only the rows the update's rectangles meet gives the pixels painting every row of
    // their bounding box gives. The row above a changed row leaves a pixel of its line in it
    // (where the changed row has a previous sibling), which the rows visited for their reach
    // keep: below a sibling leaf, below the last leaf of an expanded sibling, below a collapsed
    // sibling, and a first child below its parent.
    TTreeNode* root = View->Items()->GetFirstNode();
    TTreeNode* c0 = root->getFirstChild();
    TTreeNode* c1 = c0->getNextSibling();
    TTreeNode* c2 = c1->getNextSibling();
    const struct {
        const char* Name;
        TTreeNode* Node;
        int TopRow;
        TTreeNode* Collapse;  // collapsed first, or nullptr
    } cases[] = {
        {"a last leaf, its parent at the top", c0->GetLastChild(), 1, nullptr},
        {"a first leaf below its parent", c0->getFirstChild(), 0, nullptr},
        {"below the leaves of an expanded sibling", c1, 0, nullptr},
        {"below a collapsed sibling", c2, 0, c1},
    };
    const win::TRect client = View->ClientRect();
    const auto picture = [&] {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < client.Bottom; ++y)
            for (int x = 0; x < client.Right; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Collapse != nullptr) c.Collapse->Collapse(false);
        View->SetTopRow(c.TopRow);
        Repaint();
        ASSERT_FALSE(ExpectedRow(c.Node).IsEmpty());

        View->Toggle(c.Node);
        const win::TRect box = Update().Bounds();
        Pump();
        const std::vector<std::uint32_t> rowsOnly = picture();

        View->Toggle(c.Node);
        Repaint();
        View->Toggle(c.Node);
        Validate();
        win::InvalidateRect(View->Handle(), &box, win::FALSE);
        Pump();
        const std::vector<std::uint32_t> wholeBox = picture();

        std::size_t differing = 0;
        for (std::size_t i = 0; i < wholeBox.size(); ++i) differing += rowsOnly[i] != wholeBox[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
        View->Toggle(c.Node);
        Pump();
    }
}

}  // namespace
}  // namespace vantrel
