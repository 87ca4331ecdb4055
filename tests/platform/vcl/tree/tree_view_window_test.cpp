// The tree view's window: border styles, class style, item height from the font.

#include "tree_view_fixture.h"

namespace vantrel::vcl::testing {
namespace {

using TreeViewWindow = TTreeViewFixture;

// The 3D edge takes 2 pixels per side and the flat border 1, so the client height is TreeHeight
// less 4 or 2. Ctl3D has no effect without a border. The last case repeats the first to check the
// way back from no border.
TEST_F(TreeViewWindow, BorderFollowsBorderStyleAndCtl3D)
{
    struct TCase {
        TBorderStyle Border;
        bool Ctl3D;
        bool ClientEdge;
        bool WsBorder;
        int ClientInset;  // per side
    } const cases[] = {
        {bsSingle, true, true, false, 2}, {bsSingle, false, false, true, 1}, {bsNone, false, false, false, 0},
        {bsNone, true, false, false, 0},  {bsSingle, true, true, false, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Border) + (c.Ctl3D ? " 3D" : " flat"));
        Tree->SetBorderStyle(c.Border);
        Tree->SetCtl3D(c.Ctl3D);
        // Fetched again in each pass, because a style change can replace the window and leave an
        // older handle invalid.
        const win::HWND h = Tree->Handle();
        const auto style = static_cast<win::DWORD>(win::GetWindowLongA(h, win::GWL_STYLE));
        const auto exStyle = static_cast<win::DWORD>(win::GetWindowLongA(h, win::GWL_EXSTYLE));
        EXPECT_EQ((exStyle & win::WS_EX_CLIENTEDGE) != 0, c.ClientEdge);
        EXPECT_EQ((style & win::WS_BORDER) != 0, c.WsBorder);
        EXPECT_NE(style & win::WS_CHILD, 0u);
        EXPECT_NE(style & win::WS_TABSTOP, 0u);
        EXPECT_EQ(Tree->ClientHeight(), TreeHeight - 2 * c.ClientInset);
    }
    // Without CS_DBLCLKS in the class style, Windows sends no double-click messages to the window.
    EXPECT_NE(win::GetClassLongPtrA(Tree->Handle(), win::GCL_STYLE) & win::CS_DBLCLKS, 0);
}

TEST_F(TreeViewWindow, RecreatingKeepsNodesSelectionAndScroll)
{
    for (int i = 0; i < 30; ++i) Tree->Items()->Add(nullptr, "N" + std::to_string(i));
    Tree->SetTopRow(12);
    // Row 15 lies inside the page that starts at row 12, so selecting it gives no reason to
    // scroll.
    Tree->SetSelected(Tree->Items()->Item(15));
    const win::HWND before = Tree->Handle();
    Tree->SetBorderStyle(bsNone);
    EXPECT_NE(Tree->Handle(), before);
    EXPECT_EQ(Tree->Items()->Count(), 30);
    EXPECT_EQ(Tree->Selected(), Tree->Items()->Item(15));
    EXPECT_EQ(Tree->TopRow(), 12);
    win::SCROLLINFO info;
    info.fMask = win::SIF_ALL;
    // Asks the new window itself, since the control could remember its top row while the fresh
    // scroll bar stood at 0. The range ends at 29, the index of the last of 30 rows.
    ASSERT_TRUE(win::GetScrollInfo(Tree->Handle(), win::SB_VERT, &info));
    EXPECT_EQ(info.nMax, 29);
    EXPECT_EQ(info.nPos, 12);
}

TEST_F(TreeViewWindow, ItemHeightFollowsTheFont)
{
    EXPECT_EQ(Tree->ItemHeight(), 16);
    Tree->Font()->SetHeight(-24);
    const int h = Tree->ItemHeight();
    EXPECT_GE(h, 27);
    // The integer division counts whole rows only; a row cut off at the bottom is left out.
    EXPECT_EQ(Tree->VisibleRowCount(), Tree->ClientHeight() / h);
    for (int i = 0; i < 3; ++i) Tree->Items()->Add(nullptr, "N" + std::to_string(i));
    EXPECT_EQ(Tree->Items()->Item(1)->DisplayRect(false).Top, h);
    // An explicit height overrides the font, so item 2 starts at 2 * 20 = 40.
    Tree->SetItemHeight(20);
    EXPECT_EQ(Tree->Items()->Item(2)->DisplayRect(false).Top, 40);
    // Zero returns to the height taken from the font. If the 20 were still in force, the final
    // check would not see 16.
    Tree->SetItemHeight(0);
    Tree->Font()->SetHeight(-11);
    EXPECT_EQ(Tree->ItemHeight(), 16);
}

}  // namespace
}  // namespace vantrel::vcl::testing
