#include <vantrel/platform/vcl/menus/menu_item.h>

#include <algorithm>
#include <string>
#include <typeinfo>

#include <vantrel/platform/vcl/erase_last.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/menus/popup_menu.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

using namespace win;

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem()
{
    CloseOpenMenu();
    // Children free themselves out of the list one by one.
    while (!FItems.empty()) delete FItems.back();
    // Leaving the parent's list keeps it free of dead pointers, and is also what lets the deleting
    // loops here and in Clear come to an end.
    if (FParent != nullptr) FParent->Remove(this);
}

TClass TMenuItem::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TMenuItem, TComponent>("TMenuItem")
                                       .Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption, String())
                                       .Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
                                       .Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
                                       .Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0)
                                       .Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
                                       .Property("OnClick", &TMenuItem::OnClick);
    return &info;
}

TClass TMenuItem::ClassType() const { return StaticClass(); }

TMenuItem* TMenuItem::Items(int Index) const
{
    if (Index < 0 || Index >= Count()) throw EListError("Menu index out of bounds");
    return FItems[static_cast<std::size_t>(Index)];
}

int TMenuItem::IndexOf(const TMenuItem* Item) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

TPopupMenu* TMenuItem::GetParentMenu() const
{
    // Only the root's FMenu counts; an item whose tree is not attached to a menu yields null.
    const TMenuItem* item = this;
    while (item->FParent != nullptr) item = item->FParent;
    return item->FMenu;
}

void TMenuItem::CloseOpenMenu() const
{
    // An open menu shows the items as they were when it opened: it closes before they change.
    if (TPopupMenu* menu = GetParentMenu(); menu != nullptr && menu->Tracking()) menu->CloseMenu();
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

void TMenuItem::Insert(int Index, TMenuItem* Item)
{
    if (Item == nullptr) return;
    for (const TMenuItem* up = this; up != nullptr; up = up->FParent)
        if (up == Item) throw EInvalidOperation("A menu item cannot hold itself");
    if (Index < 0 || Index > Count()) throw EListError("Menu index out of bounds");
    if (Count() >= MaxItems && Item->FParent != this)
        throw EInvalidOperation("A menu item holds at most " + std::to_string(MaxItems) + " items");
    CloseOpenMenu();
    if (Item->FParent != nullptr) Item->FParent->Remove(Item);
    // Moving an item within this list shortens it first.
    Index = std::min(Index, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item)
{
    if (std::find(FItems.rbegin(), FItems.rend(), Item) == FItems.rend()) return;
    CloseOpenMenu();
    EraseLast(FItems, Item);
    Item->FParent = nullptr;
}

void TMenuItem::Clear()
{
    while (!FItems.empty()) delete FItems.back();
}

void TMenuItem::Click()
{
    if (FEnabled && OnClick) OnClick(this);
}

bool TMenuItem::NeedsOwnerNotifications() const
{
    return typeid(*this) != typeid(TMenuItem) || HasNotificationDependents();
}

TComponent* TMenuItem::GetParentComponent() const
{
    // Top-level items report the popup menu as their parent instead of its root item.
    // SetParentComponent is the counterpart: given a menu, it adds to that menu's root item.
    if (FParent != nullptr && FParent->FMenu != nullptr) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value)
{
    if (auto* menu = dynamic_cast<TPopupMenu*>(Value))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value))
        item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    (void)Root;
    // Only direct children are reported; deeper levels come from calling this on each child.
    for (TMenuItem* item : FItems) Proc(item);
}

}  // namespace vantrel::vcl
