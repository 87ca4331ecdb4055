// The edit control and the text clipboard: copy and cut (both refused for a password), paste
// (a single line takes the text up to its first line break) and clear. The clipboard holds the
// UTF-8 bytes as they are, bytes that are not UTF-8 included. Where the desktop has a selection
// of its own, the user's selection goes there and a middle click pastes it.

#include <vantrel/platform/ctl/edit_control.h>

#include <optional>

#include <vantrel/platform/win/clipboard.h>

namespace vantrel::ctl {

using namespace win;

namespace {

// A single line takes a pasted text up to its first line break.
void CutAtLineBreak(std::string& text)
{
    const std::size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
}

}  // namespace

void TEditControl::Copy()
{
    if (Password() || !FText.HasSelection()) return;
    if (!OpenClipboard(FHwnd)) return;
    EmptyClipboard();
    SetClipboardText(FText.SelectedText());
    CloseClipboard();
}

void TEditControl::Cut()
{
    if (Password() || ReadOnly() || !FText.HasSelection()) return;
    Copy();
    UserReplace({}, erNone);
}

void TEditControl::Paste()
{
    if (ReadOnly() || !IsClipboardFormatAvailable(CF_TEXT)) return;
    std::string text = GetClipboardText();
    if (!Multiline()) CutAtLineBreak(text);
    if (text.empty()) return;
    UserReplace(text, erNone);
}

void TEditControl::OfferSelection()
{
    if (Password() || !FText.HasSelection() || !ClipboardProvider()) return;
    SetSelectionText(FText.SelectedText());
}

bool TEditControl::PasteSelectionAt(POINT pt)
{
    if (!ClipboardProvider()) return false;
    const HWND hwnd = FHwnd;
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!IsWindow(hwnd)) return true;
    }
    std::optional<std::string> text = GetSelectionText();
    if (ReadOnly() || !text || text->empty()) return true;
    if (!Multiline()) CutAtLineBreak(*text);
    const int pos = CharFromPoint(pt);
    FText.SetSelection(pos, pos);
    SelectionMoved();
    if (!text->empty()) UserReplace(*text, erNone);
    return true;
}

void TEditControl::Clear()
{
    if (ReadOnly() || !FText.HasSelection()) return;
    UserReplace({}, erNone);
}

}  // namespace vantrel::ctl
