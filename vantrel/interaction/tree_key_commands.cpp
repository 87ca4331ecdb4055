// TVantrelView: the commands of the keys. Navigation keys close the editor and move the
// selection; the ClickKey, Enter and typed characters open the editor, Enter and Esc close or
// cancel it; Insert toggles the selected node. The styled editor hands its navigation keys and
// its characters to KeyDown and KeyPress, so the same rules hold while it has the focus.
//
// The answers to the dialog machinery are here too: the tree wants the arrows always, the
// characters and Enter when it edits.

#include <vantrel/component/vantrel_view.h>
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/win/char_codes.h>

namespace vantrel {

using namespace vcl;
using win::WORD;

namespace {

// The node a move reaches from From; From itself when End or Home find nothing further.
TTreeNode* MoveTarget(TTreeNode* From, WORD Key, bool Ctrl)
{
    switch (Key) {
    case win::VK_END:
        while (TTreeNode* next = From->GetNextVisible()) From = next;
        return From;
    case win::VK_HOME:
        while (TTreeNode* prev = From->GetPrevVisible()) From = prev;
        return From;
    case win::VK_UP: return Ctrl ? From->getPrevSibling() : From->GetPrevVisible();
    case win::VK_DOWN: return Ctrl ? From->getNextSibling() : From->GetNextVisible();
    default: return nullptr;
    }
}

}  // namespace

void TVantrelView::KeyDown(WORD& Key, TShiftState Shift)
{
    inherited::KeyDown(Key, Shift);
    // The whole shortcut is compared: a ClickKey with modifier bits never equals a key code, and
    // the modifiers held with a plain one do not matter. A key OnKeyDown consumed matches none.
    if (Key != 0 && Key == FClickKey) {
        ShowEditor();
        return;
    }
    const bool ctrl = Shift.Contains(ssCtrl);
    TTreeNode* selected = Selected();
    switch (Key) {
    case win::VK_END:
    case win::VK_HOME:
    case win::VK_UP:
    case win::VK_DOWN: {
        // End and Home need only a selection; Up and Down a node to go to.
        const bool stepping = Key == win::VK_UP || Key == win::VK_DOWN;
        if (selected == nullptr || (stepping && MoveTarget(selected, Key, ctrl) == nullptr)) return;
        // The open editor commits (or drops) and closes first; its commit handler may move the
        // selection, and the move starts from wherever it is then.
        HideEditor();
        if (TTreeNode* from = Selected()) {
            if (TTreeNode* target = MoveTarget(from, Key, ctrl)) SetSelected(target);
        }
        if (FTreeOptions.Contains(totAlwaysShowEditor)) ShowEditor();
        Key = 0;
        return;
    }
    case win::VK_ESCAPE:
        // Only arms the drop: the Esc character that follows closes the editor (KeyPress).
        if (!ctrl && FEditorMode && FInplaceEdit != nullptr) FInplaceEdit->SkipNextCommit();
        return;
    case win::VK_INSERT:
        if (!ctrl && !FEditorMode && selected != nullptr) Toggle(selected);
        return;
    default: return;
    }
}

void TVantrelView::KeyPress(vcl::TChar& Key)
{
    inherited::KeyPress(Key);
    // An editor that is always shown is neither opened nor closed by these characters.
    if (FTreeOptions.Contains(totAlwaysShowEditor)) return;
    switch (Key) {
    case win::CharReturn:
        Key = win::CharNull;
        if (FEditorMode)
            HideEditor();
        else
            ShowEditor();
        break;
    case win::CharEscape:
        Key = win::CharNull;
        if (FEditorMode) HideEditor();
        break;
    default: break;
    }
}

void TVantrelView::WMChar(TWMChar& Message)
{
    // Backspace and printable characters, of any script, open the editor and go on to it; they
    // never reach KeyPress or OnKeyPress of the tree.
    const vcl::TChar code = Message.CharCode;
    if (FTreeOptions.Contains(totEditing) && (code == win::CharBackspace || code >= win::FirstPrintableChar)) {
        ShowEditorChar(code);
        return;
    }
    inherited::WMChar(Message);
}

// Not passed on: the platform tree's own answer is not asked.
void TVantrelView::WMGetDlgCode(TWMGetDlgCode& Message)
{
    Message.Result =
        FTreeOptions.Contains(totEditing) ? win::DLGC_WANTARROWS | win::DLGC_WANTCHARS : win::DLGC_WANTARROWS;
}

// While it edits, the tree keeps Enter for itself instead of leaving it to the form's default
// button.
void TVantrelView::CMWantSpecialKey(TWMKey& Message)
{
    inherited::CMWantSpecialKey(Message);
    if (FTreeOptions.Contains(totEditing) && static_cast<WORD>(Message.CharCode) == win::VK_RETURN) Message.Result = 1;
}

}  // namespace vantrel
