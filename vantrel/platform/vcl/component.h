#pragma once
// TComponent: the owner model, names and the state flags of streaming and design.
//
// An owner frees what it owns when it is destroyed, the last inserted first; a component
// that is destroyed first takes itself out of its owner's list, and the owner tells all its
// components through Notification(Component, opRemove). Names are identifiers, unique
// (ignoring case) among the components of one owner.

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <vantrel/platform/vcl/object.h>
#include <vantrel/platform/vcl/set.h>
#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

enum TComponentStateItem {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups
};
using TComponentState = TSet<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

class TComponent;
using TGetChildProc = std::function<void(TComponent* Child)>;

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    static TClass StaticClass();
    TClass ClassType() const override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // Raises EListError for an index outside 0..ComponentCount()-1.
    TComponent* Components(int Index) const;
    // Position in the owner's list; -1 without an owner.
    int ComponentIndex() const;

    const String& Name() const { return FName; }
    // Raises EComponentError for a name that is not an identifier or that another component
    // of the same owner already has. The empty name is always allowed.
    virtual void SetName(const String& NewName);
    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t Value) { FTag = Value; }

    // The owned component with this name, ignoring case; nullptr if none (or Name is empty).
    TComponent* FindComponent(std::string_view AName) const;

    TComponentState ComponentState() const { return FComponentState; }
    // Marks (or clears) the design state on this component and, by default, on all it owns.
    void SetDesigning(bool Value, bool SetChildren = true);

    // Takes AComponent into this component's list (out of a previous owner's first).
    void InsertComponent(TComponent* AComponent);
    // Lets go of AComponent without freeing it; it then has no owner.
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, the last inserted first.
    void DestroyComponents();
    // Marks this component and all it owns as being destroyed.
    void Destroying();

    // Asks for Notification(this, opRemove) on AComponent when this component is destroyed,
    // and the other way round. Components of the same owner learn that through the owner.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // The component that contains this one in a form file (a control's parent); nullptr
    // when it sits directly in the root.
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual bool HasParent() const { return GetParentComponent() != nullptr; }

protected:
    // Called on the owner (and from there on everything it owns) when a component is
    // inserted or removed, and on components that asked for FreeNotification.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    virtual void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName);
    // Whether this component needs its owner's Notification calls. A class whose Notification
    // is the one it inherits and that nothing else relies on may answer false for instances of
    // exactly its own class (a class derived from it may override Notification); a component
    // that owns components or has free-notification partners always hears them.
    virtual bool NeedsOwnerNotifications() const;

    // Streaming hooks. The reader calls SetParentComponent with the component whose block
    // contains this one (before its properties), then Loaded once every component of the
    // file has its properties. The writer asks GetChildren which components to nest inside
    // this one; the default nests, inside the root, every owned component without a parent.
    virtual void SetParentComponent(TComponent* Value);
    virtual void Loaded();
    // The reader marks every component it made (csUpdating) before the first Loaded and calls
    // Updated on each once all of them are loaded: work that depends on the whole file, such as
    // placing a parent's children, waits for it and runs once.
    void Updating() { FComponentState.Include(csUpdating); }
    virtual void Updated() { FComponentState.Exclude(csUpdating); }
    virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);

    // Whether anything hears notifications through this component: what it owns, its partners.
    bool HasNotificationDependents() const { return !FComponents.empty() || !FFreeNotifies.empty(); }
    // For a component its owner skips, once it has come to need notifications after all.
    void StartHearing();

private:
    friend class TFilerAccess;

    // How the owner treats this component when it passes a notification on.
    enum class TOwnerHearing : std::uint8_t { Unasked, Hears, Skipped };

    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    // Sorts the components inserted since the last notification into those that hear the owner's
    // notifications and those that do not.
    void SortNewListeners();

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    // The owned components that hear notifications, in the order they were sorted or came to
    // hear, except the last FUnsorted of FComponents, which are not sorted yet and are passed
    // notifications directly until they are. With many components of a class that needs none
    // (menu items, buttons), a notification costs what the listeners cost, not what the list
    // holds.
    std::vector<TComponent*> FListeners;
    std::size_t FUnsorted = 0;
    TOwnerHearing FHearing = TOwnerHearing::Unasked;
    // Set while the TComponent constructor runs: the dynamic type is not known yet.
    bool FConstructing = false;
    // Owned components by upper-case name, for FindComponent and the rename check.
    std::unordered_map<String, TComponent*> FNames;
    std::vector<TComponent*> FFreeNotifies;
    String FName;
    std::int32_t FTag = 0;
    TComponentState FComponentState;
};

}  // namespace vantrel::vcl
