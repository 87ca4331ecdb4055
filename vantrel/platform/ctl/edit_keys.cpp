// The edit control's keyboard: caret movement with Shift extending and Ctrl going by words, the
// editing keys, the clipboard shortcuts and typed characters.

#include <vantrel/platform/ctl/edit_control.h>

#include <algorithm>
#include <cctype>

#include <vantrel/platform/text/utf8.h>
#include <vantrel/platform/win/char_codes.h>

namespace vantrel::ctl {

using namespace win;

namespace {

// GetKeyState sets the high bit of its signed result while the key is down, which makes it
// negative.
bool Held(int vk) { return GetKeyState(vk) < 0; }

// Surrogate code points stand for no character.
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace

void TEditControl::MoveCaret(int pos, bool extend)
{
    FText.SetSelection(extend ? FText.Anchor() : pos, pos);
    SelectionMoved();
    if (extend) OfferSelection();
}

void TEditControl::KeyDown(WPARAM vk)
{
    const bool shift = Held(VK_SHIFT);
    const bool ctrl = Held(VK_CONTROL);
    const int caret = FText.Caret();
    // Refers into FLines, which BuildLines refills, so it must not be used after an edit.
    const TLine& line = FLines[static_cast<std::size_t>(LineOf(caret))];
    switch (vk) {
    case VK_LEFT:
        // Without Shift a selection collapses to its side first.
        if (!shift && !ctrl && FText.HasSelection()) return MoveCaret(FText.SelStart(), false);
        return MoveCaret(NextLeft(caret, ctrl), shift);
    case VK_RIGHT:
        if (!shift && !ctrl && FText.HasSelection()) return MoveCaret(FText.SelEnd(), false);
        return MoveCaret(NextRight(caret, ctrl), shift);
    case VK_HOME: return MoveCaret(ctrl || !Multiline() ? 0 : line.Start, shift);
    case VK_END: return MoveCaret(ctrl || !Multiline() ? FText.Length() : line.End, shift);
    case VK_UP:
    case VK_DOWN: {
        if (!Multiline()) return;
        const int index = LineOf(caret) + (vk == VK_UP ? -1 : 1);
        // On the first or last line the caret stays put, but without Shift the selection still
        // collapses.
        if (index < 0 || index >= static_cast<int>(FLines.size())) return MoveCaret(caret, shift);
        const POINT at = PosFromChar(caret);
        // Aims at the same x one line away. The line may be scrolled out: with the caret on the
        // top line, Up gives a y one line height above the rectangle, which CharFromPoint resolves
        // to the line before FTopLine.
        const int y = FFormat.Top + (index - FTopLine) * LineHeight();
        return MoveCaret(CharFromPoint({at.X, y}), shift);
    }
    case VK_DELETE:
        if (shift) return Cut();
        if (FText.HasSelection()) return Clear();
        if (ReadOnly()) return;
        if (caret >= FText.Length()) return;
        // Deletes by selecting the next character and replacing it with nothing; a CR LF pair goes
        // as one. The read-only test comes first so that a refused key leaves the selection alone.
        FText.SetSelection(caret, NextRight(caret, false));
        return UserReplace({}, erDeleting);
    case VK_INSERT:
        if (shift) return Paste();
        if (ctrl) return Copy();
        return;
    default: return;
    }
}

void TEditControl::Char(char32_t c)
{
    switch (c) {
    case CharCtrlC: return Copy();
    case CharCtrlX: return Cut();
    case CharCtrlV: return Paste();
    case CharCtrlZ: return Undo();
    case CharBackspace: {
        if (ReadOnly()) return;
        if (FText.HasSelection()) return UserReplace({}, erNone);
        const int caret = FText.Caret();
        if (caret == 0) return;
        // The whole cluster before the caret goes: a letter with its combining marks together, as
        // the caret never stood between them; a byte that is not UTF-8 goes alone.
        FText.SetSelection(caret, NextLeft(caret, false));
        // The run of Backspaces continues from where the caret stood.
        return UserReplace({}, erDeleting);
    }
    case CharReturn:
        if (!Multiline()) return static_cast<void>(MessageBeep(0));
        return UserReplace("\r\n", erNone);
    case CharTab:
        if (!Multiline()) return static_cast<void>(MessageBeep(0));
        return UserReplace("\t", erTyping);
    default: break;
    }
    // Control characters (C0, DEL and C1) insert nothing, nor does a surrogate, which is half of a
    // UTF-16 pair and never a character.
    if (text::IsControlChar(c)) return;
    if (c >= kFirstSurrogate && c <= kLastSurrogate) return;
    const DWORD style = Style();
    if ((style & ES_NUMBER) && !IsAsciiDigit(c)) return static_cast<void>(MessageBeep(0));
    // Case is changed for the ASCII letters only.
    if ((style & ES_UPPERCASE) && IsAsciiLetter(c))
        c = static_cast<char32_t>(std::toupper(static_cast<unsigned char>(c)));
    if ((style & ES_LOWERCASE) && IsAsciiLetter(c))
        c = static_cast<char32_t>(std::tolower(static_cast<unsigned char>(c)));
    UserReplace(text::ToUtf8(c), erTyping);
}

}  // namespace vantrel::ctl
