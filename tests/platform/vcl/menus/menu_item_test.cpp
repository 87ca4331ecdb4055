// Menu items and popup menus as components: the tree of items and its ownership, and menus
// stored in form files.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../controls/controls_fixture.h"
#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/menus/menu_item.h>
#include <vantrel/platform/vcl/menus/popup_menu.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>
#include <vantrel/platform/vcl/tree/tree_view.h>

namespace vantrel::vcl::testing {
namespace {

TEST(MenuItemTree, AddInsertAndRemoveKeepOneParent)
{
    TMenuItem root(nullptr);
    TMenuItem other(nullptr);
    auto* a = new TMenuItem(nullptr);
    auto* b = new TMenuItem(nullptr);
    auto* c = new TMenuItem(nullptr);
    root.Add(a);
    root.Add(b);
    // Inserting at 0 pushes the others down, so the order is now c, a, b.
    root.Insert(0, c);
    ASSERT_EQ(root.Count(), 3);
    EXPECT_EQ(root.Items(0), c);
    EXPECT_EQ(root.Items(2), b);
    EXPECT_EQ(b->Parent(), &root);

    // Moving within the list, and into another list.
    root.Insert(3, c);
    // The index 3 was counted with c still in its old place: c, a, b becomes a, b, c, and c ends
    // at 2 once its old place has closed up.
    EXPECT_EQ(root.IndexOf(c), 2);
    other.Add(a);
    EXPECT_EQ(root.Count(), 2);
    EXPECT_EQ(a->Parent(), &other);

    TMenuItem stray(nullptr);
    // Index 5 lies past the end of the two items left. The refusal must come before any link is
    // made, so stray still has no parent afterwards.
    EXPECT_THROW(root.Insert(5, &stray), EListError);
    EXPECT_EQ(stray.Parent(), nullptr);
    EXPECT_THROW(root.Items(2), EListError);
    // Root is the parent of c, so this would close a loop in the tree. The same holds below, where
    // b would go under its own child.
    EXPECT_THROW(c->Add(&root), EInvalidOperation);
    b->Add(new TMenuItem(nullptr));
    EXPECT_THROW(b->Items(0)->Add(b), EInvalidOperation);

    // A freed item leaves its parent and takes its children.
    delete b;
    EXPECT_EQ(root.Count(), 1);
    EXPECT_EQ(root.Items(0), c);
}

TEST(MenuItemTree, ItemsAndTheirMenuMayBeFreedInEitherOrder)
{
    // Owner and parent are separate links here: all three components belong to owner, while the
    // menu and item only arrange them in a tree.
    TComponent owner(nullptr);
    auto* menu = new TPopupMenu(&owner);
    auto* item = new TMenuItem(&owner);
    auto* sub = new TMenuItem(&owner);
    menu->Items()->Add(item);
    item->Add(sub);
    EXPECT_EQ(sub->GetParentMenu(), menu);
    // An item at the top level names the menu as its parent component, although its Parent is the
    // menu's root item; a deeper item names the item above it.
    EXPECT_EQ(item->GetParentComponent(), menu);
    EXPECT_EQ(sub->GetParentComponent(), item);

    delete menu;
    // The items stay with their owner, out of the menu.
    EXPECT_EQ(item->Parent(), nullptr);
    // Freeing the menu cuts just the link to its top item. Sub stays under item, but a climb from
    // it no longer ends at a menu.
    EXPECT_EQ(item->Count(), 1);
    EXPECT_EQ(sub->GetParentMenu(), nullptr);
    // A freed child has to take itself out of its parent's list, or item would keep a pointer to
    // freed memory.
    delete sub;
    EXPECT_EQ(item->Count(), 0);
}

TEST(MenuItemTree, AFullItemRefusesMoreButStillMovesItsOwn)
{
    TMenuItem root(nullptr);
    // Fills root to exactly its limit, so the next Add is the first that must fail.
    for (int i = 0; i < TMenuItem::MaxItems; ++i) root.Add(new TMenuItem(nullptr));
    auto* extra = new TMenuItem(nullptr);
    try {
        root.Add(extra);
        ADD_FAILURE() << "a full item took one more";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "A menu item holds at most 250000 items");
    }
    // The refused item was not taken over by root, so the test still has to free it at the end.
    EXPECT_EQ(extra->Parent(), nullptr);
    EXPECT_EQ(root.Count(), TMenuItem::MaxItems);
    TMenuItem* last = root.Items(TMenuItem::MaxItems - 1);
    // Moving an item root already holds leaves the count as it was. A limit check made without
    // regard to the item's present parent would refuse this move.
    root.Insert(0, last);
    EXPECT_EQ(root.Items(0), last);
    EXPECT_EQ(root.Count(), TMenuItem::MaxItems);
    delete extra;
}

// A menu item of a class of its own keeps what it overrides: its owner tells it of every change,
// while plain items are not told.
class TWatchingItem : public TMenuItem {
public:
    explicit TWatchingItem(TComponent* AOwner) : TMenuItem(AOwner) {}
    std::vector<std::string> Heard;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        // The inherited method runs first, so the base class has dealt with the change before it
        // is recorded.
        TMenuItem::Notification(AComponent, Operation);
        Heard.push_back((Operation == opInsert ? "+" : "-") + AComponent->Name());
    }
};

// Watching hears the 20 items added after it, then the insertion and the removal of named: 22
// entries. The 20 items added before it are not heard. Unnamed items leave a bare "+", so the last
// two entries can be told from the rest. The name is set before InsertComponent, and must still be
// readable when the removal is announced.
TEST(MenuItemTree, ItemsOfAClassOfTheirOwnHearTheirOwner)
{
    TComponent owner(nullptr);
    for (int i = 0; i < 20; ++i) new TMenuItem(&owner);
    auto* watching = new TWatchingItem(&owner);
    for (int i = 0; i < 20; ++i) new TMenuItem(&owner);
    auto* named = new TMenuItem(nullptr);
    named->SetName("Named");
    owner.InsertComponent(named);
    delete named;
    EXPECT_EQ(watching->Heard.size(), 20u + 2);
    EXPECT_EQ(std::vector<std::string>(watching->Heard.end() - 2, watching->Heard.end()),
              (std::vector<std::string>{"+Named", "-Named"}));
}

using MenuOwnerTest = ControlsTest;

// A button's popup menu of the same owner is forgotten when the menu goes, whether the button
// had it before or after its owner last passed on a notification.
TEST_F(MenuOwnerTest, AFreedPopupMenuLeavesEveryButtonThatShowedIt)
{
    TComponent owner(nullptr);
    auto* early = new TButton(&owner);
    auto* menu = new TPopupMenu(&owner);
    early->SetPopupMenu(menu);
    std::vector<TButton*> late;
    // These buttons join owner after early took the menu and before they take it themselves, which
    // gives the two orders the test is about.
    for (int i = 0; i < 5; ++i) late.push_back(new TButton(&owner));
    for (TButton* b : late) b->SetPopupMenu(menu);
    auto* without = new TButton(&owner);
    delete menu;
    EXPECT_EQ(early->PopupMenu(), nullptr);
    for (TButton* b : late) EXPECT_EQ(b->PopupMenu(), nullptr);
    EXPECT_EQ(without->PopupMenu(), nullptr);
}

using MenuFormFileTest = ControlsTest;

// Written by the writer itself, so it is its own round trip.
const char* const kMenuForm = R"(object Host: TForm
  Left = 0
  Top = 0
  Width = 200
  Height = 120
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  ParentColor = False
  ParentFont = False
  ClientWidth = 200
  ClientHeight = 120
  object Tree: TTreeView
    Left = 0
    Top = 0
    Width = 200
    Height = 120
    TabOrder = 0
    PopupMenu = Menu
  end
  object Menu: TPopupMenu
    AutoPopup = False
    OnPopup = MenuPopup
    object CopyItem: TMenuItem
      Caption = '&Copy'
      ShortCut = 16451
      OnClick = CopyClick
    end
    object Line: TMenuItem
      Caption = '-'
    end
    object More: TMenuItem
      Caption = '&More'
      Checked = True
      object Inner: TMenuItem
        Caption = 'Inner'
        Enabled = False
        Visible = False
      end
    end
  end
end
)";

TEST_F(MenuFormFileTest, MenusAndTheirItemsReadAndWriteBackUnchanged)
{
    auto form = std::make_unique<TForm>(nullptr);
    int popups = 0;
    int copies = 0;
    // The form text refers to handlers by name, so both names are added to the form before it is
    // read.
    form->AddMethod("MenuPopup", TNotifyEvent([&](TObject*) { ++popups; }));
    form->AddMethod("CopyClick", TNotifyEvent([&](TObject*) { ++copies; }));
    ReadRootComponent(kMenuForm, form.get());

    auto* tree = dynamic_cast<TTreeView*>(form->FindComponent("Tree"));
    auto* menu = dynamic_cast<TPopupMenu*>(form->FindComponent("Menu"));
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(tree->PopupMenu(), menu) << "the reference resolves although the menu comes later";
    EXPECT_FALSE(menu->AutoPopup());
    TMenuItem* root = menu->Items();
    ASSERT_EQ(root->Count(), 3);
    EXPECT_EQ(root->Items(0)->Caption(), "&Copy");
    // The file stores the shortcut as one number: 16451 is 16384 for scCtrl plus 67, the code of
    // 'C'.
    EXPECT_EQ(root->Items(0)->ShortCut(), scCtrl | 'C');
    EXPECT_TRUE(root->Items(1)->IsLine());
    TMenuItem* more = root->Items(2);
    EXPECT_TRUE(more->Checked());
    ASSERT_EQ(more->Count(), 1);
    EXPECT_FALSE(more->Items(0)->Enabled());
    EXPECT_FALSE(more->Items(0)->Visible());
    // Even an item nested in another item is owned by the form, while its place in the tree comes
    // from its parent.
    EXPECT_EQ(more->Items(0)->Owner(), form.get());

    // AutoPopup is False in the file, yet an explicit Popup still opens the menu and fires
    // OnPopup. Click then runs the item's handler without any mouse input.
    menu->Popup(10, 10);
    root->Items(0)->Click();
    menu->CloseMenu();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(copies, 1);

    // The comparison is exact, including the order of properties and which ones are left out:
    // Enabled and Visible, for example, are written just for Inner, where they are False. A change
    // to what the writer puts out needs the same change in kMenuForm.
    EXPECT_EQ(WriteComponentToText(form.get()), kMenuForm);
}

TEST_F(MenuFormFileTest, AReferenceToAMissingMenuIsRefused)
{
    const char* const text = R"(object Host: TForm
  object Tree: TTreeView
    PopupMenu = Nowhere
  end
end
)";
    auto form = std::make_unique<TForm>(nullptr);
    // Exception is the base class named here, so the test fixes that the read fails and not which
    // kind of error reports it.
    EXPECT_THROW(ReadRootComponent(text, form.get()), Exception);
}

}  // namespace
}  // namespace vantrel::vcl::testing
