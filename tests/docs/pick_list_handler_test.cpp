// The pick-list handlers of docs/using.md (pick_list_handler.h, shown on the page as it is)
// against the editor's side of OnGetPicklist: the items reach the drop-down, an empty list
// leaves a plain line, the list is asked for again at every drop-down, a check list longer than
// 32 items edits, and a list the program passes itself ends up holding the node's items only.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "docs/click_value_cell.h"
#include "docs/pick_list_handler.h"
#include "support/view_harness.h"
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel::testing {
namespace {

std::vector<String> Numbered(int Count)
{
    std::vector<String> items;
    for (int i = 1; i <= Count; ++i) items.push_back(std::to_string(i));
    return items;
}

String CommaText(const std::vector<String>& Items)
{
    vcl::TStringList list;
    for (const String& item : Items) list.Add(item);
    return list.CommaText();
}

class PickListHandlerTest : public ViewHarness {
protected:
    TVantrelView& MakeTree()
    {
        return MakeView(300, 200, [&](TVantrelView& V) {
            V.SetWidthOutline(120);
            Node = V.Items()->AddChild(nullptr, "Setting");
            Choices.Attach(V);
        });
    }

    // Opens the editor on Node with a click on its value cell, then its drop-down list when it
    // has one; the list's items as comma text, or nothing without a list.
    std::optional<String> DroppedItems()
    {
        ui_test::ClickValueCell(*View, Node);
        TVantrelInplaceEdit* editor = View->InplaceEdit();
        if (editor == nullptr || editor->ActiveList() == nullptr) return std::nullopt;
        editor->DropDown();
        Pump();
        EXPECT_TRUE(editor->ListVisible());
        return editor->ActiveList()->Items()->CommaText();
    }

    ui_test::TChoices Choices;
    TTreeNode* Node = nullptr;
};

TEST_F(PickListHandlerTest, TheHandlersItemsReachTheDropDownAndAnEmptyListLeavesAPlainLine)
{
    struct TCase {
        const char* Name;
        std::vector<String> Items;
        TEditStyle Asked;
        TEditStyle Expected;
    } cases[] = {
        {"a pick list", {"light", "dark", "system"}, etsPickList, etsPickList},
        {"a check list", {"trailing", "tabs", "eol"}, etsCheckList, etsCheckList},
        {"etsAuto with items", {"one", "two"}, etsAuto, etsPickList},
        {"a check list of 40 items", Numbered(40), etsCheckList, etsCheckList},
        {"an empty pick list", {}, etsPickList, etsSimple},
        {"an empty check list", {}, etsCheckList, etsSimple},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MakeTree();
        Choices.Set(Node, c.Items, c.Asked);
        const std::optional<String> dropped = DroppedItems();
        ASSERT_NE(View->InplaceEdit(), nullptr);
        EXPECT_EQ(View->EditNode(), Node);
        EXPECT_EQ(View->InplaceEdit()->EditStyle(), c.Expected);
        if (c.Expected == etsSimple)
            EXPECT_EQ(dropped, std::nullopt);
        else
            EXPECT_EQ(dropped, CommaText(c.Items));
    }
}

TEST_F(PickListHandlerTest, TheListIsAskedForAgainAtEveryDropDown)
{
    MakeTree();
    Choices.Set(Node, {"a", "b"});
    ASSERT_EQ(DroppedItems(), String("a,b"));
    View->InplaceEdit()->CloseUp(false);
    Choices.Set(Node, {"c", "d", "e"});
    View->InplaceEdit()->DropDown();
    Pump();
    EXPECT_EQ(View->InplaceEdit()->ActiveList()->Items()->CommaText(), "c,d,e");
}

TEST_F(PickListHandlerTest, AListThatHoldsItemsAlreadyEndsUpWithTheNodesItemsOnly)
{
    MakeTree();
    Choices.Set(Node, {"x", "y"});
    vcl::TStringList own;
    own.Add("stale");
    vcl::TStrings* list = &own;
    View->AGetPicklist(Node, list);
    EXPECT_EQ(list, &own);
    EXPECT_EQ(own.CommaText(), "x,y");
}

}  // namespace
}  // namespace vantrel::testing
