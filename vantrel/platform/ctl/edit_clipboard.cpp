// The edit control and the text clipboard: copy and cut (both refused for a password), paste
// (a single line takes the text up to its first line break) and clear. The clipboard holds the
// UTF-8 bytes as they are, bytes that are not UTF-8 included.

#include <vantrel/platform/ctl/edit_control.h>

namespace vantrel::ctl {

using namespace win;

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
    if (!Multiline()) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end != std::string::npos) text.resize(end);
    }
    if (text.empty()) return;
    UserReplace(text, erNone);
}

void TEditControl::Clear()
{
    if (ReadOnly() || !FText.HasSelection()) return;
    UserReplace({}, erNone);
}

}  // namespace vantrel::ctl
