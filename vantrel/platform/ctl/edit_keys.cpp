// The edit control's keyboard: caret movement with Shift extending and Ctrl going by words, the
// editing keys, the clipboard shortcuts and typed characters.

#include <vantrel/platform/ctl/edit_control.h>

#include <algorithm>
#include <cctype>

#include <vantrel/platform/win/char_codes.h>

namespace vantrel::ctl {

using namespace win;

namespace {

bool Held(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

void TEditControl::MoveCaret(int pos, bool extend)
{
    FText.SetSelection(extend ? FText.Anchor() : pos, pos);
    SelectionMoved();
}

void TEditControl::KeyDown(WPARAM vk)
{
    const bool shift = Held(VK_SHIFT);
    const bool ctrl = Held(VK_CONTROL);
    const int caret = FText.Caret();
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
        if (index < 0 || index >= static_cast<int>(FLines.size())) return MoveCaret(caret, shift);
        const POINT at = PosFromChar(caret);
        const int y = FFormat.Top + (index - FTopLine) * LineHeight();
        return MoveCaret(CharFromPoint({at.X, y}), shift);
    }
    case VK_DELETE:
        if (shift) return Cut();
        if (FText.HasSelection()) return Clear();
        if (ReadOnly()) return;
        if (caret >= FText.Length()) return;
        FText.SetSelection(caret, NextRight(caret, false));
        return UserReplace({}, erDeleting);
    case VK_INSERT:
        if (shift) return Paste();
        if (ctrl) return Copy();
        return;
    default: return;
    }
}

void TEditControl::Char(char c)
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
    if (static_cast<unsigned char>(c) < FirstPrintableChar || c == CharDelete) return;
    const DWORD style = Style();
    if ((style & ES_NUMBER) && !std::isdigit(static_cast<unsigned char>(c))) return static_cast<void>(MessageBeep(0));
    if (style & ES_UPPERCASE) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (style & ES_LOWERCASE) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    UserReplace(std::string(1, c), erTyping);
}

}  // namespace vantrel::ctl
