// TCustomInplaceEdit: the keys. Navigation keys go to the tree view's KeyDown ("forwarded") and
// never reach the edit control; Left, Right, Home and End stay in the text unless the editor is
// always shown and the caret already stands at that end. Characters pass through the tree view's
// KeyPress first, which may consume Enter and Esc to close the editor.

#include <vantrel/component/vantrel_view.h>
#include <vantrel/editing/custom_inplace_edit.h>
#include <vantrel/platform/win/char_codes.h>

namespace vantrel {

using namespace win;

void TCustomInplaceEdit::FireTreeKeyDown(WORD& Key, vcl::TShiftState Shift)
{
    if (FTree->OnKeyDown) FTree->OnKeyDown(FTree, Key, Shift);
}

void TCustomInplaceEdit::Forward(WORD& Key, vcl::TShiftState Shift)
{
    FTree->KeyDown(Key, Shift);
    Key = 0;
}

void TCustomInplaceEdit::GetSelection(int& Start, int& End, int& Length)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    Start = static_cast<int>(start);
    End = static_cast<int>(end);
    Length = GetWindowTextLengthA(FHandle);
}

void TCustomInplaceEdit::KeyDown(WORD& Key, vcl::TShiftState Shift)
{
    const bool alwaysShown = FTree->TreeOptions().Contains(totAlwaysShowEditor);
    auto atRightEnd = [this] {
        int s = 0, e = 0, n = 0;
        GetSelection(s, e, n);
        return e == n && (s == 0 || s == e);
    };
    auto atLeftEnd = [this] {
        int s = 0, e = 0, n = 0;
        GetSelection(s, e, n);
        return s == 0 && (e == 0 || e == n);
    };
    switch (Key) {
    case VK_TAB:
        if (!Shift.Contains(vcl::ssAlt)) return Forward(Key, Shift);
        break;
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN: return Forward(Key, Shift);
    case VK_END:
    case VK_RIGHT:
        if (alwaysShown && (Shift.Contains(vcl::ssCtrl) || atRightEnd())) return Forward(Key, Shift);
        break;
    case VK_HOME:
    case VK_LEFT:
        if (alwaysShown && (Shift.Contains(vcl::ssCtrl) || atLeftEnd())) return Forward(Key, Shift);
        break;
    case VK_INSERT:
        if (Shift.Empty()) return Forward(Key, Shift);
        if (Shift == vcl::TShiftState{vcl::ssShift} && FTree->ReadOnly()) {
            Key = 0;
            return;
        }
        break;
    case VK_F2:
        FireTreeKeyDown(Key, Shift);
        // Left as it was, F2 only moves the caret to the end; a handler that changed it lets
        // the new key take the default path.
        if (Key == VK_F2) {
            Deselect();
            return;
        }
        break;
    default: break;
    }
    if (Key == VK_DELETE && FTree->ReadOnly()) Key = 0;
    if (Key != 0) {
        FireTreeKeyDown(Key, Shift);
        inherited::KeyDown(Key, Shift);
    }
}

void TCustomInplaceEdit::KeyPress(vcl::TChar& Key)
{
    if (Key == CharEscape) SkipNextCommit();
    FTree->KeyPress(Key);
    if (Key >= FirstPrintableChar && FTree->ReadOnly()) {
        Key = CharNull;
        MessageBeep(MB_OK);
    }
    switch (Key) {
    case CharBackspace:
    case CharCtrlV:
    case CharCtrlX:
        if (FTree->ReadOnly()) Key = CharNull;
        break;
    case CharTab:
    case CharEscape: Key = CharNull; break;
    case CharReturn: {
        int s = 0, e = 0, n = 0;
        GetSelection(s, e, n);
        if (s == 0 && e == n)
            Deselect();
        else
            SelectAll();
        Key = CharNull;
        break;
    }
    default: break;
    }
    if (Key != CharNull) inherited::KeyPress(Key);
}

void TCustomInplaceEdit::KeyUp(WORD& Key, vcl::TShiftState Shift) { FTree->KeyUp(Key, Shift); }

}  // namespace vantrel
