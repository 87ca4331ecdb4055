/*
 * Keeps a popup menu's open levels as a stack and changes it in answer to mouse and key input.
 * OpenLevel pushes, CloseFrom pops, and Select moves the highlight that OpenSubMenu reads, so an
 * entry has to be selected before its sub-menu is opened. Each input method holds a TBusyGuard, as
 * closing a level destroys the window handle at once but leaves the object in FWindows until the
 * outermost guard ends. Picking comes last, because the click handler may destroy the tracker.
 */
#include <vantrel/platform/vcl/menus/menu_tracker.h>

#include <algorithm>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/vcl/controls/shortcuts.h>
#include <vantrel/platform/vcl/menus/menu_item.h>
#include <vantrel/platform/vcl/menus/menu_window.h>
#include <vantrel/platform/vcl/menus/popup_menu.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {

using namespace win;

namespace {

// A sub-menu overlaps its parent level by the parent's border, so that its first entry lines
// up with the entry that opened it.
constexpr int SubMenuOverlap = TMenuLayout::Border;

bool Contains(const TRect& R, TPoint P) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }

}  // namespace

// Hidden children don't count, so an entry whose children are all hidden behaves as a plain one
// and can be picked.
bool HasSubMenu(const TMenuItem& Item)
{
    for (int i = 0; i < Item.Count(); ++i)
        if (Item.Items(i)->Visible()) return true;
    return false;
}

// The guard shares ownership of the state, so the count can still be read after the tracker itself
// is gone.
TMenuTracker::TBusyGuard::TBusyGuard(const std::shared_ptr<TBusyState>& State) : FState(State) { ++FState->Depth; }

TMenuTracker::TBusyGuard::~TBusyGuard()
{
    if (--FState->Depth != 0) return;
    // Reached when the outermost call ends. A null Tracker means the tracker died during the call,
    // and the orphans it left are freed instead.
    if (FState->Tracker != nullptr) FState->Tracker->FreeClosedWindows();
    FState->Orphans.clear();
}

TMenuTracker::TMenuTracker(TPopupMenu& Menu) : FMenu(Menu), FBusy(std::make_shared<TBusyState>())
{
    FBusy->Tracker = this;
}

TMenuTracker::~TMenuTracker()
{
    // Cleared before closing: destroying a window can lead back into Cancel, whose guard could
    // otherwise call FreeClosedWindows while that window is still in use.
    FBusy->Tracker = nullptr;
    CloseFrom(0);
    // With a call still running, the objects go to the state its guard shares; otherwise they are
    // freed with FWindows.
    if (FBusy->Depth > 0)
        for (std::unique_ptr<TMenuWindow>& window : FWindows) FBusy->Orphans.push_back(std::move(window));
}

void TMenuTracker::FreeClosedWindows()
{
    std::erase_if(FWindows, [this](const std::unique_ptr<TMenuWindow>& W) { return LevelOf(W.get()) < 0; });
}

TMenuItem* TMenuTracker::LevelItem(int Level) const { return FLevels.at(static_cast<std::size_t>(Level)).Item; }

int TMenuTracker::Selected(int Level) const { return FLevels.at(static_cast<std::size_t>(Level)).Selected; }

TMenuWindow* TMenuTracker::LevelWindow(int Level) const { return FLevels.at(static_cast<std::size_t>(Level)).Window; }

const TMenuLayout& TMenuTracker::LevelLayout(int Level) const
{
    return FLevels.at(static_cast<std::size_t>(Level)).Layout;
}

int TMenuTracker::LevelOf(const TMenuWindow* Window) const
{
    for (std::size_t i = 0; i < FLevels.size(); ++i)
        if (FLevels[i].Window == Window) return static_cast<int>(i);
    return -1;
}

TMenuItem* TMenuTracker::SelectedItem(int Level) const
{
    const TLevel& level = FLevels.at(static_cast<std::size_t>(Level));
    return level.Selected >= 0 && level.Selected < level.Item->Count() ? level.Item->Items(level.Selected) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing levels

bool TMenuTracker::Open(int X, int Y)
{
    TBusyGuard busy(FBusy);
    CloseFrom(0);
    if (!OpenLevel(*FMenu.Items(), Point(X, Y), nullptr)) return false;
    SetCapture(FLevels.front().Window->Handle());
    return true;
}

bool TMenuTracker::OpenLevel(TMenuItem& Item, TPoint Corner, const TRect* Anchor)
{
    auto window = std::make_unique<TMenuWindow>(*this, nullptr);
    TMenuWindow* shown = window.get();
    // Owned from here on, even if the level turns out empty: no level refers to the window then,
    // so FreeClosedWindows drops it when the guard ends.
    FWindows.push_back(std::move(window));
    const HWND handle = shown->Handle();

    TLevel level;
    level.Item = &Item;
    {
        gdi::TWindowDCGuard dc(handle, gdi::TWindowDCGuard::aClient);
        gdi::TSelectObjectGuard font(dc.DC(), shown->Font()->Handle());
        level.Layout.Measure(dc.DC(), Item);
    }
    if (level.Layout.Rows().empty()) {
        shown->DestroyHandle();
        return false;
    }

    // On the screen: a menu that would leave it by the right or the bottom edge opens on the
    // other side of its point (or of the level that opened it).
    const TSize screen = ScreenSize();
    const TSize size = level.Layout.Size();
    int x = Corner.X;
    int y = Corner.Y;
    if (Anchor == nullptr) {
        if (x + size.cx > screen.cx) x -= size.cx;
        if (y + size.cy > screen.cy) y -= size.cy;
    } else {
        // Corner.X is not used here. A parent at 500..700 puts a 120-wide sub-menu at 697; that
        // would end at 817 on an 800-pixel screen, so it goes to 500 - 120 + 3 = 383. Vertically
        // it is moved up just enough to fit.
        x = Anchor->Right - SubMenuOverlap;
        if (x + size.cx > screen.cx) x = Anchor->Left - size.cx + SubMenuOverlap;
        if (y + size.cy > screen.cy) y = screen.cy - size.cy;
    }
    // A menu larger than the screen keeps its top-left part visible.
    x = std::max(0, x);
    y = std::max(0, y);
    level.Window = shown;
    // Pushed before the window is shown, since Paint looks its level up with LevelOf and draws no
    // rows without one. Growing the vector invalidates references to levels held by callers.
    FLevels.push_back(std::move(level));
    shown->SetBounds(x, y, size.cx, size.cy);
    SetWindowPos(handle, HWND_TOP, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

void TMenuTracker::OpenSubMenu(int Level, bool SelectFirst)
{
    TMenuItem* item = SelectedItem(Level);
    if (item == nullptr || !item->Enabled() || !HasSubMenu(*item)) return;
    CloseFrom(Level + 1);
    const TLevel& parent = FLevels[static_cast<std::size_t>(Level)];
    const TMenuRow* row = parent.Layout.RowOfItem(parent.Selected);
    if (row == nullptr) return;
    TRect window;
    GetWindowRect(parent.Window->Handle(), &window);
    // Lines the entries up: a row at 22 in a window at 100 gives 119, and the sub-menu's own
    // border brings its first row to 122.
    const TPoint corner = Point(window.Left, window.Top + row->Rect.Top - TMenuLayout::Border);
    if (!OpenLevel(*item, corner, &window)) return;
    if (SelectFirst) Step(Level + 1, 1);
}

void TMenuTracker::CloseFrom(int Level)
{
    // Also keeps a call with nothing open from releasing a capture held by another window.
    if (static_cast<int>(FLevels.size()) <= Level) return;
    const bool wasClosing = FClosing;
    // Releasing the capture or destroying a window can bring WM_CAPTURECHANGED, which calls
    // Cancel; the flag makes that call do nothing. The old value is put back at the end so that a
    // nested call doesn't clear it early.
    FClosing = true;
    if (Level == 0) ReleaseCapture();
    while (static_cast<int>(FLevels.size()) > Level) {
        TMenuWindow* window = FLevels.back().Window;
        // Popped first, so that messages sent during the destruction find no level for this
        // window.
        FLevels.pop_back();
        window->DestroyHandle();
    }
    if (Level == 0) FDismissed = false;
    FClosing = wasClosing;
}

void TMenuTracker::Cancel()
{
    TBusyGuard busy(FBusy);
    if (FClosing) return;
    CloseFrom(0);
}

void TMenuTracker::Select(int Level, int Index)
{
    TLevel& level = FLevels.at(static_cast<std::size_t>(Level));
    if (level.Selected == Index) return;
    level.Selected = Index;
    level.Window->Invalidate();
}

void TMenuTracker::Pick(TMenuItem& Item)
{
    // The click may free the menu and this tracker, so no member may be used after it; the callers
    // do nothing more after Pick either.
    CloseFrom(0);
    Item.Click();
}

// ---------------------------------------------------------------------------------------------
// Mouse

int TMenuTracker::LevelAt(TPoint Point, const TMenuRow*& Row) const
{
    Row = nullptr;
    // Deepest first, because a sub-menu overlaps its parent by three pixels. On a window's border
    // the level is returned with a null Row.
    for (int i = static_cast<int>(FLevels.size()) - 1; i >= 0; --i) {
        const TLevel& level = FLevels[static_cast<std::size_t>(i)];
        TRect window;
        GetWindowRect(level.Window->Handle(), &window);
        if (!Contains(window, Point)) continue;
        Row = level.Layout.RowAt(win::Point(Point.X - window.Left, Point.Y - window.Top));
        return i;
    }
    return -1;
}

void TMenuTracker::MouseMove(TPoint Point)
{
    TBusyGuard busy(FBusy);
    if (!IsOpen()) return;
    const TMenuRow* row = nullptr;
    const int level = LevelAt(Point, row);
    if (level < 0) {
        // Off every level: the deepest one keeps no highlight.
        Select(LevelCount() - 1, -1);
        return;
    }
    if (row == nullptr || row->Item->IsLine()) {
        CloseFrom(level + 1);
        Select(level, -1);
        return;
    }
    if (Selected(level) == row->Index) {
        // Back on the entry whose sub-menu is open: the sub-menu stays, without a highlight.
        if (LevelCount() > level + 1) {
            CloseFrom(level + 2);
            Select(level + 1, -1);
        }
        return;
    }
    CloseFrom(level + 1);
    // OpenSubMenu acts on the selected entry, so this has to come first.
    Select(level, row->Index);
    OpenSubMenu(level, false);
}

void TMenuTracker::MouseDown(TPoint Point)
{
    TBusyGuard busy(FBusy);
    if (!IsOpen()) return;
    const TMenuRow* row = nullptr;
    if (LevelAt(Point, row) < 0) {
        CloseFrom(1);
        FDismissed = true;
        // A hidden window would lose the capture; an empty one shows nothing and keeps it.
        SetWindowPos(FLevels.front().Window->Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // A press inside acts as a hover; picking waits for the release.
    MouseMove(Point);
}

void TMenuTracker::MouseUp(TPoint Point)
{
    TBusyGuard busy(FBusy);
    // Tested before IsOpen, which is already false after a press outside.
    if (FDismissed) return CloseFrom(0);
    if (!IsOpen()) return;
    const TMenuRow* row = nullptr;
    const int level = LevelAt(Point, row);
    if (level < 0 || row == nullptr || row->Item->IsLine()) return;
    TMenuItem& item = *row->Item;
    if (HasSubMenu(item)) {
        if (Selected(level) != row->Index || LevelCount() == level + 1) {
            Select(level, row->Index);
            OpenSubMenu(level, false);
        }
        return;
    }
    if (item.Enabled()) Pick(item);
}

// ---------------------------------------------------------------------------------------------
// Keys

void TMenuTracker::Step(int Level, int Direction)
{
    const TLevel& level = FLevels.at(static_cast<std::size_t>(Level));
    std::vector<int> entries;
    for (const TMenuRow& row : level.Layout.Rows())
        if (!row.Item->IsLine()) entries.push_back(row.Index);
    if (entries.empty()) return;
    const auto at = std::find(entries.begin(), entries.end(), level.Selected);
    const int count = static_cast<int>(entries.size());
    // With no highlight, Down starts at the first entry and Up at the last. With entries 0, 3 and
    // 5, Down from 5 gives (2 + 1 + 3) % 3 = 0 and Up from 0 gives (0 - 1 + 3) % 3 = 2, so both
    // ends wrap; adding count keeps the sum from going negative.
    int next = 0;
    if (at == entries.end())
        next = Direction > 0 ? 0 : count - 1;
    else
        next = (static_cast<int>(at - entries.begin()) + Direction + count) % count;
    Select(Level, entries[static_cast<std::size_t>(next)]);
}

void TMenuTracker::KeyDown(WORD Key)
{
    TBusyGuard busy(FBusy);
    if (!IsOpen()) return;
    const int deepest = LevelCount() - 1;
    switch (Key) {
    case VK_UP: Step(deepest, -1); return;
    case VK_DOWN: Step(deepest, 1); return;
    case VK_RIGHT: OpenSubMenu(deepest, true); return;
    case VK_LEFT:
        if (deepest > 0) CloseFrom(deepest);
        return;
    case VK_ESCAPE:
        if (deepest > 0)
            CloseFrom(deepest);
        else
            Cancel();
        return;
    case VK_RETURN: {
        TMenuItem* item = SelectedItem(deepest);
        if (item == nullptr) {
            Cancel();
        } else if (HasSubMenu(*item)) {
            OpenSubMenu(deepest, true);
        } else if (item->Enabled()) {
            Pick(*item);
        }
        return;
    }
    case VK_MENU:
    case VK_F10: Cancel(); return;
    default: break;
    }
    // The key's character, when it types one, is an accelerator.
    const UINT character = MapVirtualKeyA(Key, MAPVK_VK_TO_CHAR);
    if (character >= ' ' && character <= 0xFF) Char(static_cast<char>(character));
}

void TMenuTracker::Char(char Key)
{
    TBusyGuard busy(FBusy);
    if (!IsOpen()) return;
    const int deepest = LevelCount() - 1;
    const TLevel& level = FLevels[static_cast<std::size_t>(deepest)];
    std::vector<int> matches;
    for (const TMenuRow& row : level.Layout.Rows())
        if (!row.Item->IsLine() && IsAccel(static_cast<unsigned char>(Key), row.Item->Caption()))
            matches.push_back(row.Index);
    if (matches.empty()) {
        MessageBeep(0);
        return;
    }
    if (matches.size() > 1) {
        // Several entries share the accelerator: each press highlights the next of them.
        const auto after = std::upper_bound(matches.begin(), matches.end(), level.Selected);
        Select(deepest, after == matches.end() ? matches.front() : *after);
        return;
    }
    Select(deepest, matches.front());
    TMenuItem& item = *level.Item->Items(matches.front());
    if (HasSubMenu(item))
        OpenSubMenu(deepest, true);
    else if (item.Enabled())
        Pick(item);
}

}  // namespace vantrel::vcl
