/*
 * Maintains the ownership tree of components and spreads news of insertion and removal through it.
 * InsertComponent and RemoveComponent validate first and then call Insert or Remove, which keep
 * the component list, the name index, the listener list and the owner pointer in step.
 * Notification walks down the tree but skips owned components that have no use for it. Components
 * under different owners are linked in pairs through FreeNotification, and the destructor undoes
 * those links before it frees the owned components and leaves the owner.
 */
#include <vantrel/platform/vcl/component.h>

#include <algorithm>
#include <cassert>
#include <iterator>
#include <typeinfo>

#include <vantrel/platform/vcl/erase_last.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

TComponent::TComponent(TComponent* AOwner)
{
    // InsertComponent below already sends a notification, while typeid still reports TComponent.
    // The flag keeps SortNewListeners from judging the component by that type.
    FConstructing = true;
    if (AOwner != nullptr) AOwner->InsertComponent(this);
    FConstructing = false;
}

TComponent::~TComponent()
{
    // Marks the whole subtree before anything is freed, so code reached during the teardown can
    // see csDestroying.
    Destroying();
    // Each partner forgets this component before it hears of its end.
    std::vector<TComponent*> partners = std::move(FFreeNotifies);
    FFreeNotifies.clear();
    for (TComponent* partner : partners) {
        EraseLast(partner->FFreeNotifies, this);
        partner->Notification(this, opRemove);
    }
    DestroyComponents();
    // When the owner itself is freeing this component, Remove has already cleared FOwner and this
    // step is skipped.
    if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

TClass TComponent::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TComponent, TPersistent>("TComponent")
                                       .Property("Name", &TComponent::Name, &TComponent::SetName)
                                       .Stored(false)
                                       .Property("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
    return &info;
}

TClass TComponent::ClassType() const { return StaticClass(); }

TComponent* TComponent::Components(int Index) const
{
    if (Index < 0 || Index >= ComponentCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FComponents[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const
{
    if (FOwner == nullptr) return -1;
    const auto& list = FOwner->FComponents;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::SetName(const String& NewName)
{
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    // Validation comes before any change, so a refused name leaves both FName and the owner's
    // index as they were. Without an owner there are no siblings to clash with, and the null
    // component makes the base check pass, but an override still gets its say.
    if (FOwner != nullptr)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    if (FOwner != nullptr) {
        auto& names = FOwner->FNames;
        // The index holds one component per upper-case name, so the entry is erased only if it is
        // this component's own. Going from "Ok1" to "OK1" erases the key OK1 and adds it again.
        if (const auto it = names.find(UpperCase(FName)); it != names.end() && it->second == this) names.erase(it);
        if (!NewName.empty()) names.emplace(UpperCase(NewName), this);
    }
    FName = NewName;
}

TComponent* TComponent::FindComponent(std::string_view AName) const
{
    if (AName.empty()) return nullptr;
    const auto it = FNames.find(UpperCase(AName));
    return it == FNames.end() ? nullptr : it->second;
}

void TComponent::SetDesigning(bool Value, bool SetChildren)
{
    if (Value)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    if (SetChildren)
        for (TComponent* c : FComponents) c->SetDesigning(Value);
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    assert(AComponent != nullptr && AComponent != this);
    if (AComponent->FOwner == this) return;
    // Raises on a name clash before the component leaves its previous owner, so a failed insertion
    // moves nothing.
    ValidateRename(AComponent, String(), AComponent->FName);
    if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (AComponent == nullptr || AComponent->FOwner != this) return;
    ValidateRename(AComponent, AComponent->FName, String());
    // Sent while the component is still in the list and still has its owner, so handlers see the
    // tree as it was.
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* instance = FComponents.back();
        // Removal comes before the delete: with FOwner cleared, the destructor does not call back
        // into this list or send opRemove through this owner. The loop rereads the list each time
        // because a destructor may free other components too.
        Remove(instance);
        delete instance;
    }
}

void TComponent::Destroying()
{
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (AComponent == nullptr || AComponent == this) return;
    if (FOwner != nullptr && AComponent->FOwner == FOwner) return;
    // This check also ends the mutual recursion. A adds B and calls B, B adds A and calls A, and A
    // finds B already listed.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(AComponent);
        StartHearing();
        AComponent->FreeNotification(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (AComponent == nullptr) return;
    // The partner calls back in turn, and the recursion stops when the entry is already gone.
    if (EraseLast(FFreeNotifies, AComponent)) AComponent->RemoveFreeNotification(this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // Drops the free-notification link with the departing component, so an override should call
    // the inherited method to keep the partner lists free of dead pointers.
    if (Operation == opRemove) RemoveFreeNotification(AComponent);
    SortNewListeners();
    // The newest components first, as they stand in the list: the unsorted ones, then the
    // listeners. A handler may free components of this owner, so both lists are walked live,
    // downwards, with the index rechecked at every step; listeners sorted meanwhile heard
    // this notification already.
    const std::size_t listeners = FListeners.size();
    // With 5 components and FUnsorted at 2 this is 3, so the first loop visits indexes 4 and 3,
    // and the rest are reached only through FListeners.
    const std::size_t unsortedFrom = FComponents.size() - FUnsorted;
    for (std::size_t i = FComponents.size(); i-- > unsortedFrom;) {
        if (i >= FComponents.size()) continue;
        FComponents[i]->Notification(AComponent, Operation);
    }
    for (std::size_t i = listeners; i-- > 0;) {
        if (i >= FListeners.size()) continue;
        FListeners[i]->Notification(AComponent, Operation);
    }
}

bool TComponent::NeedsOwnerNotifications() const
{
    // A derived class may override Notification, so by default only a plain TComponent with
    // nothing depending on it is skipped.
    return typeid(*this) != typeid(TComponent) || HasNotificationDependents();
}

void TComponent::SortNewListeners()
{
    // The component whose constructor is inserting it stays unsorted until it is whole.
    while (FUnsorted > 0) {
        // Takes the oldest unsorted component first, so the unsorted ones stay one unbroken run at
        // the end of the list. Stopping at a component under construction therefore holds back
        // those after it as well.
        TComponent* c = FComponents[FComponents.size() - FUnsorted];
        if (c->FConstructing) break;
        --FUnsorted;
        c->FHearing = c->NeedsOwnerNotifications() ? TOwnerHearing::Hears : TOwnerHearing::Skipped;
        if (c->FHearing == TOwnerHearing::Hears) FListeners.push_back(c);
    }
}

void TComponent::StartHearing()
{
    // Only a skipped component needs adding. An unasked one is judged when it is sorted, and a
    // hearing one is listed already and would be notified twice.
    if (FHearing != TOwnerHearing::Skipped || FOwner == nullptr) return;
    FHearing = TOwnerHearing::Hears;
    FOwner->FListeners.push_back(this);
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName)
{
    // A change of case alone is let through, since the name found would be the component's own.
    if (AComponent != nullptr && !SameText(CurName, NewName) && FindComponent(NewName) != nullptr)
        throw EComponentError("A component named " + NewName + " already exists");
    // In design mode the new name must also be free at each owner further up that is reached this
    // way.
    if (FComponentState.Contains(csDesigning) && FOwner != nullptr)
        FOwner->ValidateRename(AComponent, CurName, NewName);
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    if (Root != this) return;
    for (TComponent* c : FComponents)
        if (!c->HasParent()) Proc(c);
}

void TComponent::Insert(TComponent* AComponent)
{
    // Once it owns something, this component must hear its own owner in order to pass
    // notifications down.
    StartHearing();
    FComponents.push_back(AComponent);
    ++FUnsorted;
    AComponent->FHearing = TOwnerHearing::Unasked;
    AComponent->FOwner = this;
    if (!AComponent->FName.empty()) FNames.emplace(UpperCase(AComponent->FName), AComponent);
}

void TComponent::Remove(TComponent* AComponent)
{
    // Searched from the end, where the component sits when the owner frees its list backwards.
    const auto it = std::find(FComponents.rbegin(), FComponents.rend(), AComponent);
    if (it != FComponents.rend()) {
        // Counted from the end, the unsorted ones are the first FUnsorted.
        if (static_cast<std::size_t>(it - FComponents.rbegin()) < FUnsorted) --FUnsorted;
        // Turns the reverse iterator into a forward one to the same element: in a list of 5, one
        // step from the end is index 3, and so is the result.
        FComponents.erase(std::next(it).base());
    }
    if (AComponent->FHearing == TOwnerHearing::Hears) EraseLast(FListeners, AComponent);
    if (const auto n = FNames.find(UpperCase(AComponent->FName)); n != FNames.end() && n->second == AComponent)
        FNames.erase(n);
    AComponent->FHearing = TOwnerHearing::Unasked;
    AComponent->FOwner = nullptr;
}

}  // namespace vantrel::vcl
