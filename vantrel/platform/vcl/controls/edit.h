#pragma once
// TCustomEdit: a single-line text box over a window of the system class "EDIT"; TEdit publishes
// its properties.
//
// The window holds the text, the selection, the modified flag and the undo step; the control
// keeps its settings (MaxLength, PasswordChar, ReadOnly, Modified, the selection) while it has
// no window and hands them to the window it creates, so whatever is set before the window
// exists, or across RecreateWnd, arrives there. The properties that are window styles
// (BorderStyle, Ctl3D, HideSelection and whether PasswordChar is #0) take a new window when they
// change, text and selection kept.
//
// OnChange fires for every change of the text: the window reports it to its parent as EN_CHANGE,
// which the parent reflects back as CN_COMMAND; a text set while there is no window fires it at
// once. Setting the text it already has fires nothing.
//
// AutoSelect selects the whole text when the control gains the focus other than by a click.
// AutoSize (with a single border) keeps the height at the font's height plus the border's.

#include <vantrel/platform/vcl/controls/win_control.h>

namespace vantrel::vcl {

class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* AOwner);
    ~TCustomEdit() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    // 0: as long as the window allows. Limits what the user types or pastes, never SetText, in
    // characters; a character or a cluster that does not fit whole is left out.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);
    // #0: the text shows; any other character masks it, one mask for every cluster (and copying
    // and cutting are refused).
    char PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool Modified() const;
    void SetModified(bool Value);

    // Character positions: the text is UTF-8 and these count its characters (code points, a byte
    // that is not UTF-8 being one), never bytes. The window keeps both ends on cluster
    // boundaries. SelStart is where the selection begins (the caret when it is empty).
    int SelStart() const;
    void SetSelStart(int Value);
    int SelLength() const;
    void SetSelLength(int Value);
    String SelText() const;
    // Replaces the selection with Value, as one undoable edit.
    void SetSelText(const String& Value);

    void SelectAll();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    bool CanUndo() const;
    void Undo();
    void ClearUndo();

    // The messages whose handlers this class introduces; Dispatch routes them and hands the rest on.
    static TMessageTable<TCustomEdit> MessageRoutes();
    // Routes CN_COMMAND, which no ancestor has a handler for.
    void Dispatch(win::TMessage& Message) override;

    TNotifyEvent OnChange;

protected:
    // Fires OnChange.
    virtual void Change();

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;

    // EN_CHANGE from the window (reflected by the parent) becomes Change.
    virtual void CNCommand(TWMCommand& Message);
    void CMEnter(win::TMessage& Message) override;
    // A text set with no window, or on a multi-line window (which does not report it), fires
    // Change here.
    void CMTextChanged(win::TMessage& Message) override;
    void CMFontChanged(win::TMessage& Message) override;
    void CMCtl3DChanged(win::TMessage& Message) override;

private:
    // The window's selection, or the one kept while there is none.
    void GetSel(int& Start, int& End) const;
    void SetSel(int Start, int End);
    void AdjustHeight();
    void UpdateHeight();

    bool FAutoSelect = true;
    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FHideSelection = true;
    int FMaxLength = 0;
    char FPasswordChar = 0;
    bool FReadOnly = false;
    bool FModified = false;
    // The selection while there is no window: kept over RecreateWnd, set before the first one.
    int FSelStart = 0;
    int FSelEnd = 0;
    // While the window is being made: what it reports then is not a change.
    bool FCreating = false;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

    static TClass StaticClass();
    TClass ClassType() const override;
};

}  // namespace vantrel::vcl
