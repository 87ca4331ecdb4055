// The tree view with an image list: the image cell between the node's own cell and the label,
// the image for the selected and the other nodes, hit testing, form files, a list going away.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tree_view_fixture.h"
#include <vantrel/platform/vcl/graphics/bitmap.h>
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/graphics/image_list.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>

namespace vantrel::vcl::testing {
namespace {

// Two 12x12 images, red and blue, whose left column is clFuchsia and transparent.
class TreeViewImages : public TTreeViewFixture {
protected:
    void SetUp() override
    {
        TTreeViewFixture::SetUp();
        Icons = new TImageList(Form.get());
        Icons->SetName("Icons");
        Icons->SetWidth(12);
        Icons->SetHeight(12);
        TBitmap strip(24, 12);
        for (int x = 0; x < 24; ++x)
            for (int y = 0; y < 12; ++y)
                strip.Canvas()->SetPixels(x, y, x % 12 == 0 ? clFuchsia : (x < 12 ? clRed : clBlue));
        Icons->AddMasked(&strip, clFuchsia);
        Nodes = AddChildren(nullptr, "R", 2);
        for (TTreeNode* n : Nodes) {
            n->SetImageIndex(0);
            n->SetSelectedIndex(1);
        }
        Tree->SetName("Tree");
        Tree->SetImages(Icons);
        Unfocus();
        PaintNow();
    }

    TImageList* Icons = nullptr;
    std::vector<TTreeNode*> Nodes;
};

// Depth 1: the node's own cell is 0..19, the image 19..31 centred in the 16-pixel row, the
// label from 31.
TEST_F(TreeViewImages, RowsShowTheImageBeforeTheLabel)
{
    Tree->SetSelected(Nodes[1]);
    PaintNow();
    EXPECT_EQ(ClientPixel(19, 8), ColorToColorRef(clWindow));     // the transparent column
    EXPECT_EQ(ClientPixel(25, 2), ColorToColorRef(clRed));        // row 0: ImageIndex
    EXPECT_EQ(ClientPixel(25, 1), ColorToColorRef(clWindow));     // above the centred image
    EXPECT_EQ(ClientPixel(25, 16 + 8), ColorToColorRef(clBlue));  // row 1, selected: SelectedIndex
    EXPECT_EQ(Tree->GetHitTestInfoAt(25, 8), (THitTests{htOnItem, htOnIcon}));
    EXPECT_TRUE(Tree->GetHitTestInfoAt(33, 8).Contains(htOnLabel));
    EXPECT_EQ(Nodes[0]->DisplayRect(true).Left, 31);

    Tree->SetImages(nullptr);
    PaintNow();
    EXPECT_EQ(ClientPixel(25, 2), ColorToColorRef(clWindow));
    EXPECT_EQ(Nodes[0]->DisplayRect(true).Left, 19);
}

TEST_F(TreeViewImages, FormFilesKeepTheListAndTheReference)
{
    const std::string text = WriteComponentToText(Form.get());
    EXPECT_NE(text.find("Images = Icons"), std::string::npos) << text;
    EXPECT_NE(text.find("Bitmap = {"), std::string::npos) << text;

    TForm copy(nullptr);
    ReadRootComponent(text, &copy);
    auto* tree = dynamic_cast<TTreeView*>(copy.FindComponent("Tree"));
    auto* icons = dynamic_cast<TImageList*>(copy.FindComponent("Icons"));
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(tree->Images(), icons);
    EXPECT_EQ(icons->Count(), 2);
    EXPECT_EQ(WriteComponentToText(&copy), text);
}

TEST_F(TreeViewImages, AListThatGoesAwayIsForgotten)
{
    delete Icons;
    Icons = nullptr;
    EXPECT_EQ(Tree->Images(), nullptr);
    PaintNow();
    EXPECT_EQ(ClientPixel(25, 2), ColorToColorRef(clWindow));
    EXPECT_EQ(Nodes[0]->DisplayRect(true).Left, 19);
}

}  // namespace
}  // namespace vantrel::vcl::testing
