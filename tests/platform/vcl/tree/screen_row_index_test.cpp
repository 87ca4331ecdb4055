// The table of rows on screen: every node answers its own row, others and an empty table -1.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include <vantrel/platform/vcl/tree/screen_row_index.h>
#include <vantrel/platform/vcl/tree/tree_nodes.h>

namespace vantrel::vcl::testing {
namespace {

// The table only compares and hashes addresses, so node-sized cells of one array stand in for
// nodes: their addresses are spaced like those of the node pool.
struct TFakeNodes {
    explicit TFakeNodes(std::size_t Count) : Cells(Count * sizeof(TTreeNode)) {}
    const TTreeNode* At(std::size_t I) const
    {
        return reinterpret_cast<const TTreeNode*>(&Cells[I * sizeof(TTreeNode)]);
    }
    std::vector<unsigned char> Cells;
};

TEST(ScreenRowIndex, EachNodeFindsItsRowAndNoOtherNodeFindsOne)
{
    const TFakeNodes fake(2000);
    for (const std::size_t rows : {std::size_t{0}, std::size_t{1}, std::size_t{38}, std::size_t{500}}) {
        SCOPED_TRACE(rows);
        // Every third cell is on screen, so neighbours off screen share hash buckets with them.
        std::vector<const TTreeNode*> screen;
        for (std::size_t i = 0; i < rows; ++i) screen.push_back(fake.At(3 * i));
        TScreenRowIndex index;
        index.Assign(screen);
        for (std::size_t i = 0; i < rows; ++i) {
            EXPECT_EQ(index.Find(fake.At(3 * i)), static_cast<int>(i));
            EXPECT_EQ(index.Find(fake.At(3 * i + 1)), -1);
        }
        EXPECT_EQ(index.Find(nullptr), -1);
        EXPECT_EQ(index.Find(fake.At(1999)), -1);
    }
}

TEST(ScreenRowIndex, ReassigningForgetsTheOldRows)
{
    const TFakeNodes fake(10);
    TScreenRowIndex index;
    EXPECT_EQ(index.Find(fake.At(0)), -1) << "never assigned";
    index.Assign({fake.At(0), fake.At(1), fake.At(2)});
    index.Assign({fake.At(2), fake.At(3)});
    EXPECT_EQ(index.Find(fake.At(0)), -1);
    EXPECT_EQ(index.Find(fake.At(2)), 0);
    EXPECT_EQ(index.Find(fake.At(3)), 1);
}

}  // namespace
}  // namespace vantrel::vcl::testing
