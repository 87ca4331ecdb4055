// The edit control's registration and message switch: creation, the text and selection
// messages, limits, password, read-only, the formatting rectangle, undo, the dialog code, focus
// and the EN_ notifications to the parent.

#include <vantrel/platform/ctl/edit_control.h>

#include <algorithm>
#include <cstring>

#include <vantrel/platform/ctl/edit_class.h>
#include <vantrel/platform/ctl/system_classes.h>
#include <vantrel/platform/ctl/window_object.h>
#include <vantrel/platform/text/graphemes.h>
#include <vantrel/platform/text/utf8.h>

namespace vantrel::ctl {

using namespace win;

namespace {

// These are the limits that EM_LIMITTEXT with 0 selects, by kind of control. The multi-line one is
// also the largest value an explicit limit can get, because FLimit is a 32-bit unsigned.
constexpr unsigned kSingleLineMaxLimit = 0x7FFFFFFEu;
constexpr unsigned kMultiLineMaxLimit = 0xFFFFFFFFu;

}  // namespace

void RegisterEditClass() { RegisterWindowObjectClass<TEditControl>(kEditClass, IDC_IBEAM); }

// Character positions in messages become byte offsets here before they reach the layout and the
// text, and byte positions are turned back into character indexes on the way out. WM_GETTEXT and
// WM_GETTEXTLENGTH are the exception and count bytes.
LRESULT TEditControl::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: OnCreate(*reinterpret_cast<const CREATESTRUCTA*>(lParam)); return 0;
    case WM_SETTEXT: return SetText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT: return GetText(wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH: return FText.Length();
    case WM_SETFONT:
        FFont = reinterpret_cast<HFONT>(wParam);
        // The cached advances belong to the previous font, so they go before the lines are built;
        // scrolling and the caret then work from the new lines.
        FWidths.Reset();
        BuildLines();
        ScrollToCaret();
        PlaceCaret();
        if (LOWORD(static_cast<std::uintptr_t>(lParam))) InvalidateRect(FHwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(FFont);
    case WM_SIZE:
        // A rectangle chosen with EM_SETRECT survives a resize; the default one is derived again
        // from the new client size.
        if (!FFormatSet) FFormat = DefaultFormatRect();
        ScrollToCaret();
        PlaceCaret();
        InvalidateRect(FHwnd, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS: SetFocusState(true); return 0;
    case WM_KILLFOCUS: SetFocusState(false); return 0;
    case WM_ENABLE:
    case WM_STYLECHANGED: InvalidateRect(FHwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills the whole client area
    case WM_PAINT: Paint(HandleFromValue<HDC>(wParam)); return 0;
    case WM_KEYDOWN: KeyDown(wParam); return 0;
    case WM_CHAR:
        // wParam is a code point; anything past the last one is no character at all.
        if (wParam <= text::MaxCodePoint) Char(static_cast<char32_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN: LButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam); return 0;
    case WM_MOUSEMOVE: MouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_LBUTTONUP: LButtonUp(); return 0;
    case WM_LBUTTONDBLCLK: LButtonDblClk({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:  // a quick second middle click pastes again
        if (PasteSelectionAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) return 0;
        return DefWindowProcA(FHwnd, msg, wParam, lParam);
    case WM_CAPTURECHANGED: EndDrag(); return 0;
    case WM_TIMER:
        if (wParam == kDragTimer) DragTimer();
        return 0;
    case WM_COPY: Copy(); return 0;
    case WM_CUT: Cut(); return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_CLEAR: Clear(); return 0;
    case WM_UNDO:
    case EM_UNDO: {
        // Read before the call: Undo changes the answer, and its notifications may let the parent
        // destroy the window.
        const bool could = FText.CanUndo();
        Undo();
        return could ? TRUE : FALSE;
    }
    case EM_CANUNDO: return FText.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: FText.EmptyUndo(); return 0;
    case EM_GETSEL: return GetSel(wParam, lParam);
    // The casts keep the sign, so a -1 sent by the caller arrives in SetSel as -1 and not as a
    // huge position.
    case EM_SETSEL: SetSel(static_cast<int>(static_cast<LPARAM>(wParam)), static_cast<int>(lParam)); return 0;
    case EM_REPLACESEL: ReplaceSel(reinterpret_cast<const char*>(lParam), wParam != 0); return 0;
    case EM_SCROLLCARET:
        ScrollToCaret();
        PlaceCaret();
        InvalidateRect(FHwnd, nullptr, TRUE);
        return TRUE;
    case EM_GETMODIFY: return FText.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY: FText.SetModified(wParam != 0); return 0;
    case EM_LIMITTEXT: SetLimit(wParam); return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(FLimit);
    case EM_SETREADONLY: SetReadOnly(wParam != 0); return TRUE;
    case EM_SETPASSWORDCHAR: SetPasswordChar(static_cast<char>(wParam)); return 0;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(FPasswordChar);
    case EM_GETRECT:
        if (lParam) *reinterpret_cast<RECT*>(lParam) = FFormat;
        return 0;
    case EM_SETRECT: SetFormatRect(reinterpret_cast<const RECT*>(lParam), true); return 0;
    case EM_SETRECTNP: SetFormatRect(reinterpret_cast<const RECT*>(lParam), false); return 0;
    case EM_SETMARGINS:
        // The left margin is in the low word and the right one in the high word: with both flags
        // set, 0x00040002 means left 2, right 4. A margin whose flag is missing keeps its value.
        if (wParam & EC_LEFTMARGIN) FLeftMargin = LOWORD(static_cast<std::uintptr_t>(lParam));
        if (wParam & EC_RIGHTMARGIN) FRightMargin = HIWORD(static_cast<std::uintptr_t>(lParam));
        // New margins discard a rectangle set by EM_SETRECT, and the rectangle follows the client
        // area again.
        FFormatSet = false;
        FFormat = DefaultFormatRect();
        PlaceCaret();
        InvalidateRect(FHwnd, nullptr, TRUE);
        return 0;
    case EM_GETMARGINS: return MAKELONG(static_cast<WORD>(FLeftMargin), static_cast<WORD>(FRightMargin));
    case EM_GETLINECOUNT: return static_cast<LRESULT>(FLines.size());
    // A single line has no first line to report; it answers with the index of the first character
    // visible at the left of the rectangle.
    case EM_GETFIRSTVISIBLELINE: return Multiline() ? FTopLine : CharIndex(CharFromPoint({FFormat.Left, FFormat.Top}));
    case EM_LINEFROMCHAR: {
        const int pos = static_cast<int>(static_cast<LPARAM>(wParam));
        // A negative position asks for the line where the selection starts.
        return LineOf(pos < 0 ? FText.SelStart() : ByteOffset(pos));
    }
    case EM_LINEINDEX: {
        const int line = static_cast<int>(static_cast<LPARAM>(wParam));
        // A negative line means the caret's line. The answer is the index of the line's first
        // character counted from the start of the text, or -1 past the last line.
        const int index = line < 0 ? LineOf(FText.Caret()) : line;
        if (index >= static_cast<int>(FLines.size())) return -1;
        return CharIndex(FLines[static_cast<std::size_t>(index)].Start);
    }
    case EM_LINELENGTH: {
        const int pos = static_cast<int>(static_cast<LPARAM>(wParam));
        // A position equal to the character count is still valid and belongs to the last line;
        // only one beyond it gives 0. The length is in characters, without the line break, and a
        // negative position takes the caret's line.
        if (pos > CharIndex(FText.Length())) return 0;
        const TLine& l = FLines[static_cast<std::size_t>(LineOf(pos < 0 ? FText.Caret() : ByteOffset(pos)))];
        return static_cast<LRESULT>(
            text::CharCount(std::string_view(FText.Text())
                                .substr(static_cast<std::size_t>(l.Start), static_cast<std::size_t>(l.End - l.Start))));
    }
    case EM_POSFROMCHAR: {
        const int pos = static_cast<int>(wParam);
        if (pos < 0 || pos > CharIndex(FText.Length())) return -1;
        return PointToLParam(PosFromChar(ByteOffset(pos)));
    }
    case EM_CHARFROMPOS: {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const int pos = CharFromPoint(pt);
        // The character index goes in the low word and the line in the high word, so each keeps
        // only its low 16 bits.
        return MAKELONG(static_cast<WORD>(CharIndex(pos)), static_cast<WORD>(LineOf(pos)));
    }
    default: return DefWindowProcA(FHwnd, msg, wParam, lParam);
    }
}

// Read from the window on each call and not cached, so Multiline, ReadOnly and the other style
// tests see a style changed from outside at once.
DWORD TEditControl::Style() const { return static_cast<DWORD>(GetWindowLongA(FHwnd, GWL_STYLE)); }

void TEditControl::OnCreate(const CREATESTRUCTA& cs)
{
    // ES_PASSWORD has no effect on a multi-line control, which matches Password().
    if ((cs.style & ES_PASSWORD) && !(cs.style & ES_MULTILINE)) FPasswordChar = '*';
    FText.SetText(cs.lpszName ? cs.lpszName : "");
    FWidths.ForgetLines();
    FFormat = DefaultFormatRect();
    BuildLines();
}

// The program's text replaces everything without regard to FLimit, so the text may be longer than
// the limit afterwards. The modified flag and the scroll position are reset before Changed, which
// has to come last because the parent may destroy the window in it.
LRESULT TEditControl::SetText(const char* text)
{
    FText.SetText(text ? text : "");
    FWidths.ForgetLines();
    FText.SetModified(false);
    FScrollX = 0;
    FTopLine = 0;
    // A multi-line control does not report text that the program set.
    Changed(!Multiline());
    return TRUE;
}

// size includes the terminating zero: for "abcdef" and size 5, n is 4, the buffer gets "abcd" and
// a zero, and 4 is returned. The result counts bytes.
LRESULT TEditControl::GetText(WPARAM size, char* buffer) const
{
    if (!buffer || size == 0) return 0;
    const std::size_t n = std::min<std::size_t>(FText.Text().size(), size - 1);
    std::memcpy(buffer, FText.Text().data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

// In "éa" the é takes two bytes, so byte offset 2 is character index 1; ByteOffset goes the other
// way. Both treat a negative argument as 0.
int TEditControl::CharIndex(int pos) const
{
    return static_cast<int>(text::CharIndexOfByte(FText.Text(), static_cast<std::size_t>(std::max(pos, 0))));
}

int TEditControl::ByteOffset(int charIndex) const
{
    return static_cast<int>(text::ByteOffsetOfChar(FText.Text(), static_cast<std::size_t>(std::max(charIndex, 0))));
}

// The limit counts characters of the text as it would be after the replacement. With limit 5,
// "abcd" with "bc" selected and "wxyz" coming in, the bytes would be 4 - 2 + 4 = 6, so characters
// are counted: 2 are kept, 3 have room, and `with` becomes "wxy".
bool TEditControl::CutToLimit(std::string& with) const
{
    const std::string& t = FText.Text();
    const auto selected = static_cast<std::size_t>(FText.SelEnd() - FText.SelStart());
    // A character takes at least one byte: when the bytes are within the limit, so are the
    // characters, and nothing needs counting.
    if (t.size() - selected + with.size() <= FLimit) return false;
    const std::size_t kept = text::CharCount(t) - text::CharCount(FText.SelectedText());
    // Text set by the program, or a limit lowered later, can leave more than FLimit characters;
    // the test keeps the unsigned subtraction from wrapping round to a huge room.
    const std::size_t room = kept >= FLimit ? 0 : FLimit - kept;
    if (text::CharCount(with) <= room) return false;
    std::size_t cut = text::ByteOffsetOfChar(with, room);
    // Room may end between a letter and its combining mark. The cut then moves back before the
    // letter, which can leave nothing at all.
    if (!text::IsGraphemeBoundary(with, cut)) cut = text::PrevGraphemeBoundary(with, cut);
    with.resize(cut);
    return true;
}

void TEditControl::SetSel(int start, int end)
{
    if (start < 0) {
        // -1 removes the selection and leaves the caret where it is.
        FText.SetSelection(FText.Caret(), FText.Caret());
    } else {
        int anchor = ByteOffset(start);
        // A negative end stands for the end of the text, so 0 and -1 select everything.
        int caret = end < 0 ? FText.Length() : ByteOffset(end);
        // An end inside a cluster goes to its edge: a caret to the cluster's start, the ends of
        // a selection outwards, so that it holds the whole cluster.
        if (anchor == caret) {
            anchor = caret = ClusterEdge(caret, false);
        } else {
            // The direction is taken before the ends move. Start 5 and end 2 put the caret in
            // front of the anchor, so the anchor then rounds up and the caret down.
            const bool forward = anchor < caret;
            anchor = ClusterEdge(anchor, !forward);
            caret = ClusterEdge(caret, forward);
        }
        FText.SetSelection(anchor, caret);
    }
    SelectionMoved();
}

// The two optional outputs get the full indexes. The packed result holds 16 bits for each, so a
// selection reaching past 65535 returns -1 and the caller has to use the outputs.
LRESULT TEditControl::GetSel(WPARAM startOut, LPARAM endOut) const
{
    const int start = CharIndex(FText.SelStart());
    const int end = CharIndex(FText.SelEnd());
    if (startOut) *reinterpret_cast<DWORD*>(startOut) = static_cast<DWORD>(start);
    if (endOut) *reinterpret_cast<DWORD*>(endOut) = static_cast<DWORD>(end);
    if (start > 0xFFFF || end > 0xFFFF) return -1;
    return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
}

// The program's replacement: unlike UserReplace it does not look at the read-only style or at what
// fits in the rectangle, and the caller decides whether it can be undone. The text limit still
// applies.
void TEditControl::ReplaceSel(const char* text, bool undoable)
{
    std::string with = text ? text : "";
    if (CutToLimit(with)) {
        Notify(EN_MAXTEXT);
        if (!IsWindow(FHwnd)) return;
    }
    // Has to run while the old selection is still in place, since the measuring cache is told what
    // is about to be replaced.
    ReplacingSelection(with);
    if (!FText.ReplaceSelection(with, undoable, erNone)) return;
    FText.SetModified(true);
    Changed(true);
}

// Cut and Clear come through here with an empty text, so deletions get the same read-only check,
// undo record and notifications as insertions. Nothing may follow Changed.
void TEditControl::UserReplace(const std::string& text, TEditRun run)
{
    if (ReadOnly()) {
        MessageBeep(0);
        return;
    }
    std::string with = text;
    bool cut = CutToLimit(with);
    if (!Multiline() && !(Style() & ES_AUTOHSCROLL)) {
        // Without horizontal scrolling a single line takes only what fits in the rectangle.
        const std::string& t = FText.Text();
        // Builds the whole line as it would read with the first n bytes of `with` in place of the
        // selection, since the fit depends on the text on both sides.
        auto result = [&](std::size_t n) {
            return t.substr(0, static_cast<std::size_t>(FText.SelStart())) + with.substr(0, n) +
                   t.substr(static_cast<std::size_t>(FText.SelEnd()));
        };
        // Shortens from the end by whole clusters until the line fits. If "abc" is too wide and
        // "ab" fits, n goes from 3 to 2; it stops at 0 when not even one cluster fits.
        std::size_t n = with.size();
        while (n > 0 && !Fits(result(n))) n = text::PrevGraphemeBoundary(with, n);
        if (n < with.size()) {
            with.resize(n);
            cut = true;
        }
    }
    // Both cuts, by limit and by width, share one EN_MAXTEXT. The beep is only for an insertion of
    // which nothing is left; a shortened one still replaces the selection.
    if (cut) {
        if (with.empty()) MessageBeep(0);
        Notify(EN_MAXTEXT);
        if (!IsWindow(FHwnd)) return;
        if (with.empty() && !text.empty()) return;  // nothing of it goes in: the selection stays
    }
    ReplacingSelection(with);
    if (!FText.ReplaceSelection(with, true, run)) return;
    FText.SetModified(true);
    Changed(true);
}

void TEditControl::Undo()
{
    if (ReadOnly()) return;
    if (!FText.Undo()) {
        // With nothing to undo, no change is reported; only the view is brought back to the caret.
        SelectionMoved();
        return;
    }
    // An undo may alter text away from the present selection, so the cached lines are dropped as a
    // whole.
    FWidths.ForgetLines();
    FText.SetModified(true);
    Changed(true);
}

// Existing text is not shortened; the limit only matters to later replacements.
void TEditControl::SetLimit(WPARAM limit)
{
    if (limit == 0)
        FLimit = Multiline() ? kMultiLineMaxLimit : kSingleLineMaxLimit;
    else
        FLimit = static_cast<unsigned>(std::min<WPARAM>(limit, kMultiLineMaxLimit));
}

// Keeps the ES_PASSWORD bit in step with the character: 0 removes both and shows the text itself.
// The mask changes what every cluster displays, so widths and lines are made again before
// scrolling and placing the caret.
void TEditControl::SetPasswordChar(char c)
{
    if (Multiline()) return;
    FPasswordChar = c;
    const DWORD style = Style();
    SetWindowLongA(FHwnd, GWL_STYLE, static_cast<LONG>(c ? style | ES_PASSWORD : style & ~ES_PASSWORD));
    FWidths.ForgetLines();
    BuildLines();
    ScrollToCaret();
    PlaceCaret();
    InvalidateRect(FHwnd, nullptr, TRUE);
}

void TEditControl::SetReadOnly(bool readOnly)
{
    const DWORD style = Style();
    SetWindowLongA(FHwnd, GWL_STYLE, static_cast<LONG>(readOnly ? style | ES_READONLY : style & ~ES_READONLY));
    InvalidateRect(FHwnd, nullptr, TRUE);
}

// A null rectangle returns to the default one, which then follows WM_SIZE again.
void TEditControl::SetFormatRect(const RECT* rect, bool redraw)
{
    FFormatSet = rect != nullptr;
    FFormat = rect ? *rect : DefaultFormatRect();
    ScrollToCaret();
    PlaceCaret();
    if (redraw) InvalidateRect(FHwnd, nullptr, TRUE);
}

// A single line does not ask for all keys, which leaves Enter and Tab to the dialog. A multi-line
// control asks for them, and gives up the claim only while the message in question is an Enter.
LRESULT TEditControl::DialogCode(const MSG* msg) const
{
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!Multiline()) return code;
    code |= DLGC_WANTALLKEYS;
    // Enter without ES_WANTRETURN belongs to the dialog (its default button).
    if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && msg->wParam == VK_RETURN &&
        !(Style() & ES_WANTRETURN))
        code &= ~DLGC_WANTALLKEYS;
    return code;
}

void TEditControl::SetFocusState(bool focused)
{
    FFocused = focused;
    if (focused) {
        // The caret is never taller than the rectangle nor lower than one pixel: a line height of
        // 16 in a rectangle of 10 gives 10, in an empty one 1.
        FCaretHeight = std::min<int>(LineHeight(), std::max<int>(1, FFormat.Height()));
        CreateCaret(FHwnd, nullptr, 1, FCaretHeight);
        PlaceCaret();
        ShowCaret(FHwnd);
    } else {
        // The drag ends first, because ReleaseCapture sends WM_CAPTURECHANGED, which calls EndDrag
        // again.
        EndDrag();
        if (GetCapture() == FHwnd) ReleaseCapture();
        DestroyCaret();
    }
    InvalidateRect(FHwnd, nullptr, TRUE);
    Notify(focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

// Sent, not posted: the parent has handled the notification by the time this returns, and may have
// changed the text or destroyed the window. Without a parent nothing is sent.
void TEditControl::Notify(UINT code) const
{
    const HWND parent = GetParent(FHwnd);
    if (!parent) return;
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(FHwnd)), static_cast<WORD>(code)),
                 reinterpret_cast<LPARAM>(FHwnd));
}

void TEditControl::Changed(bool notify)
{
    // Scrolling needs the new lines, and the caret's place needs the new scroll position, so the
    // order of these three is fixed.
    BuildLines();
    ScrollToCaret();
    PlaceCaret();
    const HWND hwnd = FHwnd;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (!notify) return;
    // From here on the parent may destroy the window: only the handle is used.
    Notify(EN_UPDATE);
    if (!IsWindow(hwnd)) return;
    // Paints at once, so the new text is on the screen before the parent hears EN_CHANGE.
    UpdateWindow(hwnd);
    if (!IsWindow(hwnd)) return;
    // Notify is not used here because it reads FHwnd from the object; the parent is looked up from
    // the copied handle.
    const HWND parent = GetParent(hwnd);
    if (parent)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), EN_CHANGE),
                     reinterpret_cast<LPARAM>(hwnd));
}

// The text is unchanged, so the lines stay as they are and the parent is not notified.
void TEditControl::SelectionMoved()
{
    ScrollToCaret();
    PlaceCaret();
    InvalidateRect(FHwnd, nullptr, TRUE);
}

}  // namespace vantrel::ctl
