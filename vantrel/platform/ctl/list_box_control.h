#pragma once
// The "LISTBOX" window class: one TListBoxControl per window, kept with its window as
// window_object.h describes. Its member functions live in the file of the behaviour they
// belong to:
//   list_box_control.cpp .... registration, the message switch
//   list_box_selection.cpp .. items, selection, scrolling, notifications
//   list_box_layout.cpp ..... font, item heights, the window's height, the scroll bar,
//                             invalidation
//   list_box_painting.cpp ... painting, owner-drawn items
//   list_box_input.cpp ...... mouse and keyboard
// Only the ctl layer includes this header; everyone else talks to the control by messages.
//
// The list box keeps its own idea of having the focus: WM_SETFOCUS sets it and WM_KILLFOCUS
// clears it as they reach the window procedure, and a left press calls SetFocus only when the
// list box does not consider itself focused. A list box that was told it has the focus (by a
// direct call of its procedure) therefore leaves the real focus where it is.

#include <vantrel/platform/ctl/list_box_items.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::ctl {

class TListBoxControl {
public:
    TListBoxControl(win::HWND hwnd, const win::CREATESTRUCTA& create);

    win::LRESULT Dispatch(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

    // Geometry, in client coordinates.
    int ItemHeight() const { return FItemHeight; }
    int FullyVisible() const;  // whole items the client area shows, at least one
    int MaxTop() const;
    win::RECT ItemRect(int index) const;
    // The item at a client point (clamped to the nearest item); outside tells whether the point
    // lies outside the client area.
    int ItemFromPoint(win::POINT pt, bool& outside) const;

private:
    // Items and selection.
    win::LRESULT AddString(win::LPARAM lParam, int index, bool sorted);
    win::LRESULT DeleteString(int index);
    void ResetContent();
    win::LRESULT GetText(int index, char* buffer) const;
    win::LRESULT GetTextLen(int index) const;
    win::LRESULT FindString(int start, win::LPARAM lParam, bool exact) const;
    // Moves selection and caret to `index` (-1: no selection) and scrolls it into view.
    void Select(int index, bool notify);
    void SetCaret(int index);
    void SetTop(int top);
    void EnsureVisible(int index);
    void Notify(win::UINT code);

    // Appearance.
    bool HasStrings() const;
    bool OwnerDraw() const;
    void SetFont(win::HFONT font, bool redraw);
    void MeasureItems();
    void SnapHeight();
    void UpdateScrollBar();
    void InvalidateItem(int index);
    void InvalidateAll();
    void Scroll(win::WPARAM request);

    // Painting.
    void Paint();
    void PaintItem(win::HDC dc, int index, win::HBRUSH background);

    // Input.
    void MouseDown(win::POINT pt, bool doubleClick);
    void MouseMove(win::POINT pt);
    void MouseUp();
    void KeyDown(win::WPARAM vk);
    void Char(char32_t ch);  // WM_CHAR: the code point in wParam

    win::HWND FHwnd;
    win::HWND FOwner;  // notifications and owner-draw requests go here, wherever the window moves
    win::DWORD FStyle;
    bool FHasVScroll;  // created with WS_VSCROLL; the bar itself comes and goes with the items
    TListBoxItems FItems;
    int FSelected = -1;
    int FCaret = 0;
    int FTop = 0;
    int FItemHeight = 16;
    win::HFONT FFont = nullptr;
    bool FFocused = false;
    bool FTracking = false;  // a left press is being dragged
    bool FRedraw = true;     // WM_SETREDRAW
    bool FSnapping = false;  // SnapHeight is resizing the window
};

}  // namespace vantrel::ctl
