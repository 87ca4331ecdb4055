#pragma once
// TMenuItem: one entry of a menu, and the list of the entries of its sub-menu.
//
// An item with the caption "-" is a separator. '&' in the caption marks the next character as
// the item's accelerator ("&&" is a plain '&'). ShortCut is shown right-aligned as text
// ("Ctrl+C"). Items form a tree: Add and Insert make an item a child of this one (out of a
// previous parent first); an item that is destroyed leaves its parent, and destroys the
// children it still holds. Items are components of their own owner (a form, in a form file),
// so the owner may free them in any order.

#include <vector>

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/vcl/controls/shortcuts.h>
#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

class TPopupMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value) { FCaption = Value; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool Value) { FChecked = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value) { FShortCut = Value; }

    // A separator: its caption is "-".
    bool IsLine() const { return FCaption == "-"; }

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index outside 0..Count()-1.
    TMenuItem* Items(int Index) const;
    int IndexOf(const TMenuItem* Item) const;
    TMenuItem* Parent() const { return FParent; }
    // The popup menu whose tree holds this item, or nullptr.
    TPopupMenu* GetParentMenu() const;

    // Items one item (or a menu) holds at most.
    static constexpr int MaxItems = 250000;

    void Add(TMenuItem* Item);
    // Index may be Count() (append); raises EListError beyond it, EInvalidOperation when Item
    // is this item or one of its ancestors, or when this item holds MaxItems items already.
    void Insert(int Index, TMenuItem* Item);
    // Takes Item out of the list without freeing it.
    void Remove(TMenuItem* Item);
    // Frees every child.
    void Clear();

    // Fires OnClick with this item as Sender, when the item is enabled.
    virtual void Click();

    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }

    TNotifyEvent OnClick;

protected:
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    // A plain menu item keeps no references to other components: a menu of many items costs
    // nothing when its owner tells its components of a change.
    bool NeedsOwnerNotifications() const override;

private:
    // Closes the menu holding this item if it is open.
    void CloseOpenMenu() const;
    friend class TPopupMenu;

    String FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
    TShortCut FShortCut = scNone;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    // Set on the root item of a popup menu.
    TPopupMenu* FMenu = nullptr;
};

}  // namespace vantrel::vcl
