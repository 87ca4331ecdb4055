#pragma once
// TPopupMenu: a menu that opens in a window of its own at a screen point.
//
// Popup(X, Y) fires OnPopup, then opens the items in a pop-up window whose top-left corner is
// at (X, Y) (moved left or up of the point when the menu would leave the screen) and tracks
// the mouse and the keys until an item is picked or the menu is dismissed (menu_tracker.h).
// The menu does not take the keyboard focus: its window holds the mouse capture, and the
// application's loop offers every key to the capture holder first. A picked item's OnClick
// fires once every window of the menu is gone.
//
// A control whose PopupMenu is set opens it from WM_CONTEXTMENU: a right click, Shift+F10 or
// the context-menu key. A key pressed in that control, or in a control inside it, fires the
// item whose ShortCut it is before the control sees the key.

#include <memory>

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/vcl/menus/menu_item.h>

namespace vantrel::vcl {

class TMenuTracker;

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    // The root item: its children are the menu's entries.
    TMenuItem* Items() const { return FItems.get(); }

    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    // The component the menu was last opened for (the control that got WM_CONTEXTMENU).
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);

    // Closes a menu that is open, then opens this one at the screen point (X, Y).
    virtual void Popup(int X, int Y);
    // Whether the menu's window is open.
    bool Tracking() const;
    // Closes the menu without picking anything.
    void CloseMenu();
    // Fires the OnClick of the first enabled item (depth first, through enabled sub-menus only)
    // whose ShortCut is Key with Shift; true when there was one. Hidden items count: a hidden
    // item is a way to give a control a shortcut without an entry.
    bool IsShortCut(win::WORD Key, TShiftState Shift);
    // The open menu's state, for tests and tools; nullptr while it is closed.
    const TMenuTracker* Tracker() const;

    TNotifyEvent OnPopup;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    virtual void DoPopup();

private:
    std::unique_ptr<TMenuItem> FItems;
    std::unique_ptr<TMenuTracker> FTracker;
    TComponent* FPopupComponent = nullptr;
    bool FAutoPopup = true;
};

}  // namespace vantrel::vcl
