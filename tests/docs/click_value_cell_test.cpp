// The sample of docs/using.md that finds a node's value cell on screen and clicks it there
// (click_value_cell.h, shown on the page as it is): the click must land on the cell of the
// node asked for, whichever way the view is set up and wherever the node is, and open the
// editor over it. And the row height the page describes: ItemHeight.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "docs/click_value_cell.h"
#include "support/view_harness.h"
#include <vantrel/editing/vantrel_inplace_edit.h>

namespace vantrel::testing {
namespace {

class ClickValueCellTest : public ViewHarness {
protected:
    // A view away from the form's corner, so client and screen coordinates differ, holding
    // 30 root rows ("Row 0" ...) in a client area of a few; "Row 1" has a collapsed child.
    template <typename TPrepare>
    TVantrelView& MakeTree(TPrepare&& Prepare)
    {
        return MakeView(360, 250, [&](TVantrelView& V) {
            V.SetBounds(40, 30, 300, 200);
            V.SetWidthOutline(140);
            for (int i = 0; i < 30; ++i) V.Items()->AddChild(nullptr, "Row " + std::to_string(i));
            V.Items()->AddChild(Find(V, "Row 1"), "Hidden child");
            Prepare(V);
        });
    }

    static TTreeNode* Find(TVantrelView& V, const std::string& Text)
    {
        for (TTreeNode* n = V.Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
            if (n->Text() == Text) return n;
        return nullptr;
    }
};

TEST_F(ClickValueCellTest, TheClickOpensTheEditorOnTheNodesValueCell)
{
    struct TCase {
        const char* Name;
        const char* Target;
        bool Flat = false;
        bool Headers = true;
        int ItemHeight = 0;  // 0: from the font
        int FontSize = 0;    // 0: the default font
    } cases[] = {
        {"a row on screen", "Row 3"},
        {"the first row", "Row 0"},
        {"a child of a collapsed node", "Hidden child"},
        {"a row scrolled off below", "Row 29"},
        {"a flat view", "Row 4", true},
        {"no header bar", "Row 5", false, false},
        {"a row height set", "Row 6", false, true, 27},
        {"a larger font", "Row 7", false, true, 0, 16},
        {"a flat view without headers, far down", "Row 25", true, false, 20},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVantrelView& view = MakeTree([&](TVantrelView& V) {
            V.SetFlat(c.Flat);
            V.SetShowheaders(c.Headers);
            if (c.ItemHeight != 0) V.SetItemHeight(c.ItemHeight);
            if (c.FontSize != 0) V.Font()->SetSize(c.FontSize);
        });
        TTreeNode* node = Find(view, c.Target);
        ASSERT_NE(node, nullptr);

        ui_test::ClickValueCell(view, node);

        EXPECT_EQ(view.Selected(), node);
        EXPECT_EQ(view.EditNode(), node);
        ASSERT_NE(view.InplaceEdit(), nullptr);
        const win::HWND editor = view.InplaceEdit()->Handle();
        EXPECT_TRUE(win::IsWindowVisible(editor));

        // The cell the sample reports is where the editor now sits, and inside the view's client
        // area on screen.
        const win::TRect cell = ui_test::ValueCellOnScreen(view, node);
        win::TRect editorRect;
        win::GetWindowRect(editor, &editorRect);
        EXPECT_EQ(cell.Top, editorRect.Top);
        EXPECT_EQ(cell.Bottom, editorRect.Bottom);
        EXPECT_EQ(cell.Left, editorRect.Left);
        const win::TPoint middle{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
        EXPECT_EQ(win::WindowFromPoint(middle), editor);
        const win::TPoint clientTopLeft = view.ClientToScreen(win::TPoint{0, 0});
        EXPECT_GE(cell.Top, clientTopLeft.Y);
        EXPECT_LE(cell.Bottom, clientTopLeft.Y + view.ClientHeight());
        EXPECT_GT(cell.Left, clientTopLeft.X + view.WidthOutline());
    }
}

TEST_F(ClickValueCellTest, TypingIntoTheEditorItOpensAndEnterCommitTheValue)
{
    std::vector<std::pair<TTreeNode*, String>> committed;
    TVantrelView& view = MakeTree([&](TVantrelView& V) {
        V.OnGetNodeData = [](TTreeNode*, String& aData, bool&, int&) { aData = "old"; };
        V.OnValidateNodeData = [&](TTreeNode* Node, const String& aData) { committed.emplace_back(Node, aData); };
    });
    TTreeNode* node = Find(view, "Row 12");

    ui_test::ClickValueCell(view, node);
    win::TypeText("new value");
    win::KeyPress(win::VK_RETURN);
    Pump();

    const std::vector<std::pair<TTreeNode*, String>> expected{{node, "new value"}};
    EXPECT_EQ(committed, expected);
}

TEST_F(ClickValueCellTest, RowsAreItemHeightTallWhichFollowsTheFontUntilSet)
{
    TVantrelView& view = MakeTree([](TVantrelView&) {});
    TTreeNode* second = Find(view, "Row 1");
    const auto secondRowTop = [&] { return second->DisplayRect(false).Top; };

    EXPECT_EQ(view.ItemHeight(), 16);  // the default font
    EXPECT_EQ(secondRowTop(), 16);

    view.Font()->SetSize(20);
    Pump();
    const int large = view.ItemHeight();
    EXPECT_GT(large, 16);
    EXPECT_EQ(secondRowTop(), large);

    // A height set stays whatever the font; 0 (or less) goes back to the font's.
    view.SetItemHeight(24);
    view.Font()->SetSize(8);
    Pump();
    EXPECT_EQ(view.ItemHeight(), 24);
    EXPECT_EQ(secondRowTop(), 24);
    view.SetItemHeight(0);
    EXPECT_EQ(view.ItemHeight(), 16);
    view.SetItemHeight(30);
    view.SetItemHeight(-5);
    EXPECT_EQ(view.ItemHeight(), 16);
    EXPECT_EQ(secondRowTop(), 16);
}

}  // namespace
}  // namespace vantrel::testing
