#pragma once
// One list box window's state and behaviour. The window procedure (list_box_control.cpp) keeps
// one TListBox per window and hands it every message; painting lives in list_box_painting.cpp,
// mouse and keyboard in list_box_input.cpp.
//
// The list box keeps its own idea of having the focus: WM_SETFOCUS sets it and WM_KILLFOCUS
// clears it as they reach the window procedure, and a left press calls SetFocus only when the
// list box does not consider itself focused. A list box that was told it has the focus (by a
// direct call of its procedure) therefore leaves the real focus where it is.

#include <vantrel/platform/ctl/list_box_items.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::ctl {

class TListBox {
public:
    TListBox(win::HWND handle, const win::CREATESTRUCTA& create);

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
    // Items and selection (list_box_control.cpp).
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

    // Appearance (list_box_control.cpp).
    bool HasStrings() const;
    bool OwnerDraw() const;
    void SetFont(win::HFONT font, bool redraw);
    void MeasureItems();
    void SnapHeight();
    void UpdateScrollBar();
    void InvalidateItem(int index);
    void InvalidateAll();
    void Scroll(win::WPARAM request);

    // Painting (list_box_painting.cpp).
    void Paint();
    void PaintItem(win::HDC dc, int index, win::HBRUSH background);

    // Input (list_box_input.cpp).
    void MouseDown(win::POINT pt, bool doubleClick);
    void MouseMove(win::POINT pt);
    void MouseUp();
    void KeyDown(win::WPARAM vk);
    void Char(char ch);

    win::HWND FHandle;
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
