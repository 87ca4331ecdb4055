#pragma once
// The "EDIT" window class: one TEditControl per window, kept with its window as
// window_object.h describes. Its member functions live in the file of the behaviour they
// belong to:
//   edit_control.cpp ..... registration, the message switch, text and selection, notifications
//   edit_layout.cpp ...... lines, measuring, hit testing, scrolling and the caret's place
//   edit_keys.cpp ........ keys and characters
//   edit_mouse.cpp ....... pressing, dragging, double-clicks
//   edit_clipboard.cpp ... copy, cut, paste, clear
//   edit_paint.cpp ....... colours and painting
// Only the ctl layer includes this header; everyone else talks to the control by messages.

#include <string>
#include <vector>

#include <vantrel/platform/ctl/edit_text.h>
#include <vantrel/platform/ctl/edit_widths.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::ctl {

class TEditControl {
public:
    static constexpr win::UINT_PTR kDragTimer = 1;
    static constexpr win::UINT kDragInterval = 100;  // ms between steps of a drag past the edge

    // The creation data is read at WM_CREATE (OnCreate), once the window is complete.
    TEditControl(win::HWND hwnd, const win::CREATESTRUCTA& /*create*/) : FHwnd(hwnd) {}

    win::LRESULT Dispatch(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

private:
    // The text is UTF-8 and every position inside the control is a byte offset; the messages
    // count characters (code points, a byte that is not UTF-8 being one of its own) and are
    // converted where they arrive. The caret and the selection's ends stay on grapheme cluster
    // boundaries.
    struct TLine {
        int Start = 0;  // first byte
        int End = 0;    // after the last byte, before the line break
    };

    // edit_control.cpp
    win::DWORD Style() const;
    bool Multiline() const { return (Style() & win::ES_MULTILINE) != 0; }
    bool ReadOnly() const { return (Style() & win::ES_READONLY) != 0; }
    bool Password() const { return FPasswordChar != 0 && !Multiline(); }
    void OnCreate(const win::CREATESTRUCTA& cs);
    win::LRESULT SetText(const char* text);
    win::LRESULT GetText(win::WPARAM size, char* buffer) const;
    // Between byte offsets and the character indexes of the messages.
    int CharIndex(int pos) const;
    int ByteOffset(int charIndex) const;
    // Cuts `with` to what the text limit lets replace the selection, at a cluster boundary, so
    // that never half a character goes in. Returns whether it cut anything.
    bool CutToLimit(std::string& with) const;
    void SetSel(int start, int end);
    win::LRESULT GetSel(win::WPARAM startOut, win::LPARAM endOut) const;
    void ReplaceSel(const char* text, bool undoable);
    void Undo();
    void SetLimit(win::WPARAM limit);
    void SetPasswordChar(char c);
    void SetReadOnly(bool readOnly);
    void SetFormatRect(const win::RECT* rect, bool redraw);
    win::LRESULT DialogCode(const win::MSG* msg) const;
    void SetFocusState(bool focused);
    // A user's edit: refused when read-only, cut down to the text limit (and, without
    // ES_AUTOHSCROLL on a single line, to what fits), then notified as a change.
    void UserReplace(const std::string& with, TEditRun run);
    void Notify(win::UINT code) const;
    // After the model changed: the caret and scrolling follow, then EN_UPDATE, the repaint and
    // EN_CHANGE. Must be the last thing a handler does: the parent may destroy the window.
    void Changed(bool notify);
    // After the selection alone moved.
    void SelectionMoved();

    // edit_layout.cpp
    void BuildLines();
    int LineOf(int pos) const;
    std::string Displayed(int from, int to) const;
    int LineHeight() const;
    int TextWidth(const std::string& s) const;
    // What every cluster shows as, or '\0' when the text shows as it is.
    char Mask() const { return Password() ? FPasswordChar : '\0'; }
    // The measuring cache, with the font's advances read once.
    TEditWidths& Widths() const;
    // Before the selection is replaced with `with`.
    void ReplacingSelection(const std::string& with) const;
    int XOf(int pos) const;  // from the start of its line, unscrolled
    int CharFromPoint(win::POINT client) const;
    win::POINT PosFromChar(int pos) const;
    win::RECT DefaultFormatRect() const;
    int VisibleLines() const;
    void ScrollToCaret();
    void PlaceCaret();
    bool Fits(const std::string& text) const;
    // The run of word characters, or of blanks, that holds the character at pos.
    void WordAt(int pos, int& start, int& end) const;
    int NextLeft(int pos, bool byWord) const;
    int NextRight(int pos, bool byWord) const;
    // One cluster back or forward from the boundary pos; a line break ("\r\n" too) is one step.
    int ClusterBefore(int pos) const;
    int ClusterAfter(int pos) const;
    // pos when it is a cluster boundary, else the start (or, when up, the end) of its cluster.
    int ClusterEdge(int pos, bool up) const;

    // edit_keys.cpp
    void KeyDown(win::WPARAM vk);
    // A typed character: a code point, or one of the control characters with a meaning.
    void Char(char32_t c);
    void MoveCaret(int pos, bool extend);

    // edit_mouse.cpp
    void LButtonDown(win::POINT pt, win::WPARAM keys);
    void MouseMove(win::POINT pt);
    void LButtonUp();
    void LButtonDblClk(win::POINT pt);
    // While a drag holds the pointer beyond the formatting rectangle, a timer keeps moving the
    // caret one character further that way.
    void DragTimer();
    void EndDrag();

    // edit_clipboard.cpp
    void Copy();
    void Cut();
    void Paste();
    // The desktop's selection: the user's selection offered to it, a middle click pasting it at
    // the point (false when there is no desktop selection, and the click goes on as before).
    void OfferSelection();
    bool PasteSelectionAt(win::POINT pt);
    void Clear();

    // edit_paint.cpp
    // Into given when it is not nullptr, else between BeginPaint and EndPaint.
    void Paint(win::HDC given);

    win::HWND FHwnd;
    TEditText FText;
    std::vector<TLine> FLines{TLine{}};
    mutable TEditWidths FWidths;
    win::HFONT Font() const;

    win::HFONT FFont = nullptr;
    win::RECT FFormat;
    bool FFormatSet = false;  // EM_SETRECT chose the rectangle; otherwise it follows the client
    int FLeftMargin = 0;
    int FRightMargin = 0;
    unsigned FLimit = 32767;  // in characters
    char FPasswordChar = 0;
    int FScrollX = 0;  // pixels scrolled off to the left
    int FTopLine = 0;  // first visible line
    bool FFocused = false;
    bool FTracking = false;  // the left button is down and dragging selects
    int FCaretHeight = 0;    // of the caret created while focused
    win::POINT FDragPoint;   // where the pointer is during a drag
};

}  // namespace vantrel::ctl
