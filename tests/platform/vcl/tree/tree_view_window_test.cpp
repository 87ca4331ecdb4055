// The tree view's window: border styles, class style, item height from the font.

#include "tree_view_fixture.h"

namespace vantrel::vcl::testing {
namespace {

using TreeViewWindow = TTreeViewFixture;

TEST_F(TreeViewWindow, BorderFollowsBorderStyleAndCtl3D)
{
    struct TCase {
        TBorderStyle Border;
        bool Ctl3D;
        bool ClientEdge;
        bool WsBorder;
        // A client edge takes 2 pixels a side, a plain border 1 and no border 0. Ctl3D only makes
        // a difference with bsSingle. The last case repeats the first, to check that the edge
        // comes back after the borderless ones.
        int ClientInset;  // per side
    } const cases[] = {
        {bsSingle, true, true, false, 2}, {bsSingle, false, false, true, 1}, {bsNone, false, false, false, 0},
        {bsNone, true, false, false, 0},  {bsSingle, true, true, false, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Border) + (c.Ctl3D ? " 3D" : " flat"));
        Tree->SetBorderStyle(c.Border);
        Tree->SetCtl3D(c.Ctl3D);
        // The handle is fetched again for every case, because changing the border can replace the
        // window and leave an earlier handle stale.
        const win::HWND h = Tree->Handle();
        const auto style = static_cast<win::DWORD>(win::GetWindowLongA(h, win::GWL_STYLE));
        const auto exStyle = static_cast<win::DWORD>(win::GetWindowLongA(h, win::GWL_EXSTYLE));
        EXPECT_EQ((exStyle & win::WS_EX_CLIENTEDGE) != 0, c.ClientEdge);
        EXPECT_EQ((style & win::WS_BORDER) != 0, c.WsBorder);
        EXPECT_NE(style & win::WS_CHILD, 0u);
        EXPECT_NE(style & win::WS_TABSTOP, 0u);
        EXPECT_EQ(Tree->ClientHeight(), TreeHeight - 2 * c.ClientInset);
    }
    // Windows sends double-click messages only to windows whose class has CS_DBLCLKS.
    EXPECT_NE(win::GetClassLongPtrA(Tree->Handle(), win::GCL_STYLE) & win::CS_DBLCLKS, 0);
}

TEST_F(TreeViewWindow, RecreatingKeepsNodesSelectionAndScroll)
{
    for (int i = 0; i < 30; ++i) Tree->Items()->Add(nullptr, "N" + std::to_string(i));
    Tree->SetTopRow(12);
    Tree->SetSelected(Tree->Items()->Item(15));
    const win::HWND before = Tree->Handle();
    Tree->SetBorderStyle(bsNone);
    // A different handle proves that the window really was replaced. Without that, the checks
    // below would say nothing about what survives.
    EXPECT_NE(Tree->Handle(), before);
    EXPECT_EQ(Tree->Items()->Count(), 30);
    EXPECT_EQ(Tree->Selected(), Tree->Items()->Item(15));
    EXPECT_EQ(Tree->TopRow(), 12);
    win::SCROLLINFO info;
    info.fMask = win::SIF_ALL;
    ASSERT_TRUE(win::GetScrollInfo(Tree->Handle(), win::SB_VERT, &info));
    // Scroll positions are row indexes from 0, so thirty rows end at 29.
    EXPECT_EQ(info.nMax, 29);
    EXPECT_EQ(info.nPos, 12);
}

TEST_F(TreeViewWindow, ItemHeightFollowsTheFont)
{
    EXPECT_EQ(Tree->ItemHeight(), 16);
    Tree->Font()->SetHeight(-24);
    const int h = Tree->ItemHeight();
    EXPECT_GE(h, 27);
    // The integer division counts whole rows only, leaving out one that is cut off at the bottom.
    EXPECT_EQ(Tree->VisibleRowCount(), Tree->ClientHeight() / h);
    for (int i = 0; i < 3; ++i) Tree->Items()->Add(nullptr, "N" + std::to_string(i));
    EXPECT_EQ(Tree->Items()->Item(1)->DisplayRect(false).Top, h);
    // An explicit height wins over the font's: the third row now starts at 2 * 20 = 40.
    Tree->SetItemHeight(20);
    EXPECT_EQ(Tree->Items()->Item(2)->DisplayRect(false).Top, 40);
    // Zero hands the height back to the font. Otherwise the 20 set above would stay and the last
    // check would not see 16.
    Tree->SetItemHeight(0);
    Tree->Font()->SetHeight(-11);
    EXPECT_EQ(Tree->ItemHeight(), 16);
}

// The rows' height set before the window exists gives the same window, scroll bar and frame
// included, as the same height set once the window is up: with eight rows the bar is needed
// only at the new height, with thirty at either.
TEST_F(TreeViewWindow, RowHeightSetBeforeTheWindowPaintsAsSetAfterIt)
{
    struct TCase {
        const char* What;
        void (*SetHeight)(TTreeView&);
    } const cases[] = {
        {"SetItemHeight", [](TTreeView& t) { t.SetItemHeight(24); }},
        {"the font", [](TTreeView& t) { t.Font()->SetHeight(-24); }},
    };
    // The pixels are read from the screen, so the fixture's own form must not be showing where the
    // test forms appear.
    Form->Hide();
    // The whole window of a tree holding Rows rows, on a form of its own at the same place.
    const auto windowPixels = [](void (*SetHeight)(TTreeView&), int Rows, bool BeforeTheWindow) {
        TForm form(nullptr);
        form.SetBounds(0, 0, 400, 300);
        auto* tree = new TTreeView(&form);
        // At this point the tree has no parent and the form has not been shown, so no window
        // exists yet. The other order waits until the window is up and painted.
        if (BeforeTheWindow) SetHeight(*tree);
        tree->SetParent(&form);
        tree->SetBounds(TreeLeft, TreeTop, TreeWidth, TreeHeight);
        for (int i = 0; i < Rows; ++i) tree->Items()->Add(nullptr, "N" + std::to_string(i));
        form.Show();
        Pump();
        if (!BeforeTheWindow) {
            SetHeight(*tree);
            Pump();
        }
        win::RECT r;
        // The window rectangle is in screen coordinates and includes the frame and scroll bar,
        // which a client rectangle would leave out. Its right and bottom edges are exclusive.
        win::GetWindowRect(tree->Handle(), &r);
        std::vector<win::COLORREF> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) pixels.push_back(gdi::GetScreenPixel(x, y));
        return pixels;
    };
    for (const TCase& c : cases) {
        for (const int rows : {8, 30}) {
            SCOPED_TRACE(std::string(c.What) + ", " + std::to_string(rows) + " rows");
            const std::vector<win::COLORREF> after = windowPixels(c.SetHeight, rows, false);
            const std::vector<win::COLORREF> before = windowPixels(c.SetHeight, rows, true);
            ASSERT_EQ(before.size(), static_cast<std::size_t>(TreeWidth * TreeHeight));
            // EXPECT_TRUE on the comparison keeps a failure from printing both pixel lists, as
            // EXPECT_EQ would.
            EXPECT_TRUE(before == after);
        }
    }
}

}  // namespace
}  // namespace vantrel::vcl::testing
