#pragma once
// TMenuTracker: an open popup menu, from Popup until an item is picked or the menu is
// dismissed. It keeps the open levels (the root and the chain of open sub-menus, each in a
// window of its own), the highlighted entry of each level, and turns the mouse and the keys
// that the root window receives into moves of the highlight.
//
// Mouse: the root window holds the capture, so every mouse message comes to it; the tracker
// finds the level under the pointer, deepest first. Hovering an entry highlights it and opens
// its sub-menu (closing deeper ones); a release over an enabled entry without a sub-menu picks
// it; a press outside every level closes the menu, and neither the press nor its release goes
// any further.
// Keys (the deepest level): Up and Down move to the previous or next visible entry that is not
// a separator, wrapping around; Right or Enter opens the highlighted entry's sub-menu and
// highlights its first entry; Left and Esc close the deepest sub-menu, Esc on the root closes
// the menu; Enter picks the highlighted enabled entry; a character picks the entry it is the
// accelerator of (or, for several, highlights the next of them); Alt and F10 close the menu.
// Disabled entries are highlighted like the others but never picked.
//
// Closing destroys the windows at once; their objects go when the outermost call into the
// tracker returns, since the message that closed the menu is still being handled by one of
// them. The picked entry's OnClick fires after the windows are gone, as the last step of the
// tracker's work, so a handler may even free the menu.

#include <memory>
#include <vector>

#include <vantrel/platform/vcl/menus/menu_layout.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

class TMenuItem;
class TMenuWindow;
class TPopupMenu;

class TMenuTracker {
public:
    explicit TMenuTracker(TPopupMenu& Menu);
    ~TMenuTracker();
    TMenuTracker(const TMenuTracker&) = delete;
    TMenuTracker& operator=(const TMenuTracker&) = delete;

    // Opens the root level with its top-left corner at the screen point; false when the menu
    // has no visible entry.
    bool Open(int X, int Y);
    bool IsOpen() const { return !FLevels.empty() && !FDismissed; }

    int LevelCount() const { return static_cast<int>(FLevels.size()); }
    // The item whose children the level shows.
    TMenuItem* LevelItem(int Level) const;
    // The highlighted entry's index in LevelItem's list, -1 for none.
    int Selected(int Level) const;
    TMenuWindow* LevelWindow(int Level) const;
    const TMenuLayout& LevelLayout(int Level) const;
    // The level a window shows, -1 for a window of no open level.
    int LevelOf(const TMenuWindow* Window) const;

    // Input, the point in screen coordinates.
    void MouseMove(win::TPoint Point);
    void MouseDown(win::TPoint Point);
    void MouseUp(win::TPoint Point);
    void KeyDown(win::WORD Key);
    void Char(char Key);
    // Closes every level without picking anything.
    void Cancel();

private:
    struct TLevel {
        TMenuItem* Item = nullptr;
        TMenuWindow* Window = nullptr;
        TMenuLayout Layout;
        int Selected = -1;
    };

    bool OpenLevel(TMenuItem& Item, win::TPoint Corner, const win::TRect* Anchor);
    void OpenSubMenu(int Level, bool SelectFirst);
    void CloseFrom(int Level);
    void Select(int Level, int Index);
    // The level and the row under the point, deepest level first; -1 when over none.
    int LevelAt(win::TPoint Point, const TMenuRow*& Row) const;
    void Step(int Level, int Direction);
    void Pick(TMenuItem& Item);
    // The entry in Level that the tracker would highlight, open or pick for Enter/Right.
    TMenuItem* SelectedItem(int Level) const;

    TPopupMenu& FMenu;
    std::vector<TLevel> FLevels;
    std::vector<std::unique_ptr<TMenuWindow>> FWindows;
    // How deep calls into the tracker are nested; shared with the guards of those calls so that
    // they can tell whether the tracker outlived an item's OnClick.
    // A tracker freed while calls into it run (an OnClick freeing its menu) leaves its windows
    // here, and the last of those calls frees them once no handler of theirs runs.
    struct TBusyState {
        int Depth = 0;
        TMenuTracker* Tracker = nullptr;
        std::vector<std::unique_ptr<TMenuWindow>> Orphans;
    };
    class TBusyGuard {
    public:
        explicit TBusyGuard(const std::shared_ptr<TBusyState>& State);
        ~TBusyGuard();
        TBusyGuard(const TBusyGuard&) = delete;
        TBusyGuard& operator=(const TBusyGuard&) = delete;

    private:
        std::shared_ptr<TBusyState> FState;
    };
    // Frees the objects of the windows no open level shows.
    void FreeClosedWindows();

    bool FClosing = false;
    // A press outside emptied the menu; its root window keeps the capture until the release, so
    // neither half of the click reaches another window.
    bool FDismissed = false;
    std::shared_ptr<TBusyState> FBusy;
};

bool HasSubMenu(const TMenuItem& Item);

}  // namespace vantrel::vcl
