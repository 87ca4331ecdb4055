#pragma once
// TVantrelInplaceEdit: the in-place editor a TVantrelView creates. It extends the base editor with
// a style chosen anew each time it is bound to a node:
//   etsSimple     a plain edit line;
//   etsEllipsis   a button with three dots at the right end; pressing it, or typing the tree
//                 view's ClickKey, fires the tree view's OnEditButtonClick;
//   etsPickList   a combo arrow that drops down a pick list of the node's values (TPopupListbox);
//                 choosing one commits it;
//   etsCheckList  the same with a check list (TPopupCheckListbox), whose value is the comma text
//                 of its checked items.
// A node asking for a list gets one only when its pick list is not empty and it is not read-only;
// etsAuto is served as a pick list.
//
// The button is painted inside the edit's own window, in a strip of FButtonWidth at its right
// end that the text never enters. The drop-down list is a pop-up window below (or above) the
// editor; the editor keeps the keyboard focus while the list is open and sends it the keys.
//
// Files: vantrel_inplace_edit.cpp (style, contents, formatting rectangle, focus, cancel mode,
// cursor), inplace_edit_button.cpp (the button: mouse and painting), inplace_edit_drop_down.cpp
// (the drop-down and its keys).

#include <vantrel/component/vantrel_types.h>
#include <vantrel/editing/custom_inplace_edit.h>
#include <vantrel/editing/popup_list_owner.h>
#include <vantrel/platform/vcl/controls/list_box.h>

namespace vantrel {

class TVantrelInplaceEdit : public TCustomInplaceEdit, public TPopupListOwner {
    using inherited = TCustomInplaceEdit;

public:
    explicit TVantrelInplaceEdit(vcl::TComponent* AOwner);
    ~TVantrelInplaceEdit() override;

    // Chooses the style for the tree view's selected node, then loads the text and the font.
    void UpdateContents() override;
    void SetEditStyle(TEditStyle Value);

    // Opens the drop-down list of a list style.
    void DropDown();
    // Closes an open drop-down list; with Accept, commits its value for the selected node.
    void CloseUp(bool Accept) override;

    // The button strip in client coordinates, and whether a point lies in it.
    win::TRect ButtonRect();
    bool OverButton(const win::TPoint& P);

    // The messages whose handlers this class introduces; Dispatch routes them and hands the rest on.
    static vcl::TMessageTable<TVantrelInplaceEdit> MessageRoutes();
    void Dispatch(win::TMessage& Message) override;

    // Width of the button strip; 0 in the plain style.
    int ButtonWidth() const { return FButtonWidth; }
    // The last list created, owned; the list that drops down (the same list for the list
    // styles, nullptr for the others).
    vcl::TCustomListBox* List() const { return FList; }
    vcl::TCustomListBox* ActiveList() const { return FActiveList; }
    TEditStyle EditStyle() const { return FEditStyle; }
    // The drop-down list is open.
    bool ListVisible() const { return FListVisible; }
    // The mouse is captured after a left press on the button.
    bool Tracking() const { return FTracking; }
    // The button is drawn pressed.
    bool Pressed() const { return FPressed; }

protected:
    void WndProc(win::TMessage& Message) override;
    void CreateWnd() override;
    void PaintWindow(win::HDC DC) override;
    void BoundsChanged() override;

    void KeyDown(win::WORD& Key, vcl::TShiftState Shift) override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;

    void CMCancelMode(vcl::TCMCancelMode& Message) override;
    void WMCancelMode(win::TMessage& Message) override;
    void WMKillFocus(vcl::TWMKillFocus& Message) override;
    void WMLButtonDblClk(vcl::TWMMouse& Message) override;
    virtual void WMPaint(vcl::TWMPaint& Message);
    void WMSetCursor(vcl::TWMSetCursor& Message) override;

    void DoDropDownKeys(win::WORD& Key, vcl::TShiftState Shift);
    void ListMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void StopTracking();
    void TrackButton(int X, int Y);

private:
    // The list's value as CloseUp takes it: false for a pick list without a selected item.
    bool ListValue(String& Value);
    // The pick list of the selected node, fetched afresh.
    void FetchPicklist(vcl::TStrings& Into);
    // Frees FList (after its window) and forgets it.
    void FreeList();

    int FButtonWidth = 0;
    vcl::TCustomListBox* FList = nullptr;
    vcl::TCustomListBox* FActiveList = nullptr;
    TEditStyle FEditStyle = etsSimple;
    bool FListVisible = false;
    bool FTracking = false;
    bool FPressed = false;
};

}  // namespace vantrel
