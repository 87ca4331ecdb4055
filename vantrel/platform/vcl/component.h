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

    // Streaming hooks. The reader calls SetParentComponent with the component whose block
    // contains this one (before its properties), then Loaded once every component of the
    // file has its properties. The writer asks GetChildren which components to nest inside
    // this one; the default nests, inside the root, every owned component without a parent.
    virtual void SetParentComponent(TComponent* Value);
    virtual void Loaded();
    virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);

private:
    friend class TFilerAccess;

    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    String FName;
    std::int32_t FTag = 0;
    TComponentState FComponentState;
};

}  // namespace vantrel::vcl
