#pragma once
// TCustomInplaceEdit: the borderless edit line that a TVantrelView lays over the value column of
// its selected node.
//
// Beyond plain text entry it
//   - passes the navigation keys on to the tree view (custom_inplace_edit_keys.cpp), so moving
//     through the tree works while the editor has the keyboard focus;
//   - keeps the form's record of the focused control pointing at the tree view, never at
//     itself: to the rest of the form the tree view stays the active control while the user
//     types, and the form's cancel-mode notifications keep reaching the tree view;
//   - turns the first left press on it that follows a press on the tree view within the double-
//     click time into a double-click (FClickTime, stamped by the tree view);
//   - carries the one-shot commit token FSkipValidate: while it is set, the tree view's next
//     commit of the editor's text is skipped.
//
// Its window is shown only by InternalMove and hidden only by Hide (the library's showing logic
// is ignored), and hidden means shrunk to nothing at the origin.
//
// Invalidate, SetFocus, Visible and Hide are the editor's own and do not override the
// platform's members of the same names: the platform's calls (through TWinControl or TControl)
// keep reaching the platform's versions, calls made through the editor reach these. Invalidate
// and SetFocus are const so that they cannot become overrides of the platform's virtual ones.

#include <vantrel/component/vantrel_types.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/win/types.h>

namespace vantrel {

class TVantrelView;

class TCustomInplaceEdit : public vcl::TCustomEdit {
    using inherited = vcl::TCustomEdit;

public:
    explicit TCustomInplaceEdit(vcl::TComponent* AOwner);

    // Places the editor on Loc (the tree view's client coordinates) and shows it; an empty
    // rectangle hides it. Move repaints the editor at the end, UpdateLoc only when the editor
    // was hidden.
    void Move(const win::TRect& Loc) { InternalMove(Loc, true); }
    void UpdateLoc(const win::TRect& Loc) { InternalMove(Loc, false); }
    void Hide();
    // True when the window rectangle, mapped into the tree view's client coordinates, is Loc.
    bool PosEqual(const win::TRect& Loc);
    bool Visible();
    // Nothing selected, the caret at the end of the text.
    void Deselect();

    // Loads text, password masking and length limit for the tree view's selected node.
    virtual void UpdateContents();

    // The platform's names, deliberately not overriding (see the top of the file). The clang
    // warning about hiding an overloaded virtual is exactly what is intended here.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    // Repaints the editor and the part of the tree view under it.
    void Invalidate() const;
    // Focuses the editor's window when it is visible.
    void SetFocus() const;
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

    // The messages whose handlers this class introduces; Dispatch routes them and hands the rest on.
    static vcl::TMessageTable<TCustomInplaceEdit> MessageRoutes();
    // Routes the clipboard messages, which no ancestor has handlers for.
    void Dispatch(win::TMessage& Message) override;

    // The tree view that owns and drives the editor; set right after creation, never changed.
    TVantrelView* Tree() const { return FTree; }
    void SetTree(TVantrelView* Value) { FTree = Value; }
    // GetMessageTime of the last left press on the tree view; 0 once the editor has used it.
    win::DWORD ClickTime() const { return FClickTime; }
    void SetClickTime(win::DWORD Value) { FClickTime = Value; }

    // The commit token (see the top of the file). Set, the tree view's next commit of the text
    // is skipped; clear, it commits. ArmCommit clears it, SkipNextCommit sets it.
    bool SkipValidate() const { return FSkipValidate; }
    void ArmCommit() { FSkipValidate = false; }
    void SkipNextCommit() { FSkipValidate = true; }

protected:
    void CreateParams(vcl::TCreateParams& Params) override;
    void CreateWnd() override;
    void WndProc(win::TMessage& Message) override;

    void InternalMove(const win::TRect& Loc, bool Redraw);
    // Sets the formatting rectangle after a move.
    virtual void BoundsChanged();

    void DblClick() override;
    bool DoMouseWheel(vcl::TShiftState Shift, int WheelDelta, win::TPoint MousePos) override;
    void KeyDown(win::WORD& Key, vcl::TShiftState Shift) override;
    void KeyPress(vcl::TChar& Key) override;
    void KeyUp(win::WORD& Key, vcl::TShiftState Shift) override;

    void CMShowingChanged(win::TMessage& Message) override;
    void WMGetDlgCode(vcl::TWMGetDlgCode& Message) override;
    virtual void WMPaste(win::TMessage& Message);
    virtual void WMCut(win::TMessage& Message);
    virtual void WMClear(win::TMessage& Message);

    // The tree view's key event, when assigned, with the tree view as sender.
    void FireTreeKeyDown(win::WORD& Key, vcl::TShiftState Shift);
    // The selection (EM_GETSEL) and the text length.
    void GetSelection(int& Start, int& End, int& Length);
    // The value the application holds for Node, as its OnGetNodeData gives it.
    String StoredValue(TTreeNode* Node);
    // Shows the value the application now holds for the bound node, the whole text selected.
    // A change of the text reported meanwhile arms no commit: a set token stays set.
    void ReloadText();

private:
    // Calls the tree view's KeyDown and consumes the key.
    void Forward(win::WORD& Key, vcl::TShiftState Shift);

    TVantrelView* FTree = nullptr;
    win::DWORD FClickTime = 0;
    bool FSkipValidate = false;
};

}  // namespace vantrel
