/*
 * Keeps a menu's item tree and drives the one tracker that shows it. Popup cancels the tracker,
 * fires OnPopup and then opens, so the handler runs between the old menu and the new one;
 * CloseMenu cancels the same tracker. Shortcut lookup walks the item tree alone and needs no open
 * menu.
 */
#include <vantrel/platform/vcl/menus/popup_menu.h>

#include <vantrel/platform/vcl/menus/menu_tracker.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr))
{
    FItems->FMenu = this;
}

TPopupMenu::~TPopupMenu()
{
    // Members are destroyed only after this body, so without the reset the loop below would empty
    // the tree under a live tracker.
    FTracker.reset();
    // The entries belong to their owner; they only leave this menu's tree.
    while (FItems->Count() > 0) FItems->Remove(FItems->Items(FItems->Count() - 1));
}

TClass TPopupMenu::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TPopupMenu, TComponent>("TPopupMenu")
                                       .Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true)
                                       .Property("OnPopup", &TPopupMenu::OnPopup);
    return &info;
}

TClass TPopupMenu::ClassType() const { return StaticClass(); }

void TPopupMenu::SetPopupComponent(TComponent* Value)
{
    if (FPopupComponent == Value) return;
    // The registration moves with the pointer, because Notification relies on it to clear
    // FPopupComponent when that component goes away.
    if (FPopupComponent != nullptr) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    (void)Root;
    for (int i = 0; i < FItems->Count(); ++i) Proc(FItems->Items(i));
}

void TPopupMenu::DoPopup()
{
    if (OnPopup) OnPopup(this);
}

void TPopupMenu::Popup(int X, int Y)
{
    // One tracker serves every opening: the message that reopens the menu may be running in a
    // window of the last one.
    if (FTracker == nullptr) FTracker = std::make_unique<TMenuTracker>(*this);
    FTracker->Cancel();
    DoPopup();
    FTracker->Open(X, Y);
}

bool TPopupMenu::Tracking() const { return FTracker != nullptr && FTracker->IsOpen(); }

void TPopupMenu::CloseMenu()
{
    if (FTracker != nullptr) FTracker->Cancel();
}

namespace {

TMenuItem* FindShortCut(const TMenuItem& Parent, TShortCut Wanted)
{
    for (int i = 0; i < Parent.Count(); ++i) {
        TMenuItem* item = Parent.Items(i);
        // A disabled item takes its whole subtree out of the search. An enabled one is tested
        // before its children, so a parent wins over a child with the same shortcut.
        if (!item->Enabled()) continue;
        if (item->ShortCut() == Wanted) return item;
        if (TMenuItem* inner = FindShortCut(*item, Wanted)) return inner;
    }
    return nullptr;
}

}  // namespace

bool TPopupMenu::IsShortCut(win::WORD Key, TShiftState Shift)
{
    const TShortCut wanted = ShortCut(Key, Shift);
    // Without this test, scNone would match the first enabled item whose ShortCut is scNone.
    if (wanted == scNone) return false;
    TMenuItem* item = FindShortCut(*FItems, wanted);
    if (item == nullptr) return false;
    item->Click();
    return true;
}

const TMenuTracker* TPopupMenu::Tracker() const { return Tracking() ? FTracker.get() : nullptr; }

}  // namespace vantrel::vcl
