/*
 * Keeps the tree of owners and owned components, checks names within it and spreads news of
 * insertion and removal through it. Insert and Remove are the bare list edits; InsertComponent and
 * RemoveComponent wrap them with the name check and the notification. Links made by
 * FreeNotification join components outside that owner relation and are held on both sides, so
 * either end can go first. All pointers between components are raw, which makes the order of steps
 * during destruction matter.
 */
#include <vantrel/platform/vcl/component.h>

#include <algorithm>
#include <cassert>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

TComponent::TComponent(TComponent* AOwner)
{
    // The owner announces this component while only its TComponent part exists, so overrides in
    // derived classes do not run for it yet, and an owner's handler must not use the derived part.
    if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // The whole subtree is marked before anything is freed, so code called during the teardown can
    // test csDestroying.
    Destroying();
    // Each partner forgets this component before it hears of its end.
    std::vector<TComponent*> partners = std::move(FFreeNotifies);
    FFreeNotifies.clear();
    for (TComponent* partner : partners) {
        // With the link already gone, the partner's own RemoveFreeNotification finds nothing to
        // erase and does not call back into this component.
        std::erase(partner->FFreeNotifies, this);
        partner->Notification(this, opRemove);
    }
    DestroyComponents();
    // When the owner itself is freeing this component, DestroyComponents has already cleared
    // FOwner and this step is skipped.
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
    // The owner does the check because it holds the siblings. Without an owner there are none, and
    // the null component passed below turns the duplicate test off.
    if (FOwner != nullptr)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    FName = NewName;
}

TComponent* TComponent::FindComponent(std::string_view AName) const
{
    if (AName.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, AName)) return c;
    return nullptr;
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
    // Checked before the old owner lets go: if the name is taken here, the exception leaves the
    // component where it was.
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
    // Sent while the component is still in the list, so it is told of its own removal along with
    // its siblings.
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* instance = FComponents.back();
        // Taken off the list before the delete, so the destructor sees no owner and does not
        // notify the remaining siblings. The last element is read afresh on each pass, since a
        // destructor may change the list.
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
    // This test ends the mutual calls: A adds B, B adds A, and the call back to A finds B already
    // listed.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(AComponent);
        AComponent->FreeNotification(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (AComponent == nullptr) return;
    // Recursion stops the same way, at the first side that has nothing left to erase.
    if (std::erase(FFreeNotifies, AComponent) != 0) AComponent->RemoveFreeNotification(this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove) RemoveFreeNotification(AComponent);
    // A handler may free components of this owner: walk the live list downwards and
    // recheck the index at every step.
    for (std::size_t i = FComponents.size(); i-- > 0;) {
        // If a handler called at index 4 of five frees three components, two remain; indexes 3 and
        // 2 are skipped and the walk goes on at 1.
        if (i >= FComponents.size()) continue;
        FComponents[i]->Notification(AComponent, Operation);
    }
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName)
{
    // Changing only the case, as from button1 to Button1, skips the search, which would otherwise
    // find the component itself. An empty new name never clashes, because FindComponent gives
    // nullptr for it.
    if (AComponent != nullptr && !SameText(CurName, NewName) && FindComponent(NewName) != nullptr)
        throw EComponentError("A component named " + NewName + " already exists");
    // In design mode the name is also checked against the components of the owners further up.
    if (FComponentState.Contains(csDesigning) && FOwner != nullptr)
        FOwner->ValidateRename(AComponent, CurName, NewName);
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // Only the root lists its components here; in any other component the default adds nothing, so
    // an owned component is not nested twice.
    if (Root != this) return;
    for (TComponent* c : FComponents)
        if (!c->HasParent()) Proc(c);
}

void TComponent::Insert(TComponent* AComponent)
{
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

// FOwner and membership of the list change together here and in Insert; ComponentIndex relies on
// finding the component in its owner's list.
void TComponent::Remove(TComponent* AComponent)
{
    std::erase(FComponents, AComponent);
    AComponent->FOwner = nullptr;
}

}  // namespace vantrel::vcl
