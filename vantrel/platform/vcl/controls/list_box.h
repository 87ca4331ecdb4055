#pragma once
// TCustomListBox and TListBox: a control over a window of the system class "LISTBOX".
//
// Items
//   Items is a TStrings that exists as long as the control does (list_box_strings.h): while
//   the window exists it reads and writes the window's items with LB_ messages, and while it
//   does not it keeps them itself. The window takes them over when it is created and gives
//   them back when it goes, so they live before the window and through RecreateWnd, together
//   with each item's object, ItemIndex and TopIndex. Add puts an item where Sorted says,
//   Insert where it is told.
//
// Item height
//   lbStandard: the font's line height as the window measures it once it exists (ItemHeight
//   before that); lbOwnerDrawFixed: the value set, which the control answers the window's
//   WM_MEASUREITEM with. IntegralHeight lets the window shrink to whole items.
//
// Notifications and drawing
//   The parent reflects the window's notifications back as CN_COMMAND: LBN_SELCHANGE (a press
//   on an item, a key that moves the selection) fires OnClick, LBN_DBLCLK fires OnDblClick.
//   Setting ItemIndex in code fires nothing. An owner-drawn item arrives as CN_DRAWITEM:
//   Canvas is bound to the item's DC with the control's Font and a brush of Color (the
//   highlight colours for a selected item), DrawItem runs (OnDrawItem, else the text), and
//   the focus rectangle is drawn over the item that has it.

#include <memory>

#include <vantrel/platform/vcl/controls/control_canvas.h>
#include <vantrel/platform/vcl/controls/win_control.h>
#include <vantrel/platform/vcl/set.h>

namespace vantrel::vcl {

class TListBoxStrings;
class TStrings;

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed };
const TEnumInfo& EnumInfo(TListBoxStyle);

enum TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

using TDrawItemEvent = TClosure<void(TWinControl* Control, int Index, win::TRect Rect, TOwnerDrawState State)>;

class TCustomListBox : public TWinControl {
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    TStrings* Items() const;
    // Copies the strings (and objects) of Value.
    void SetItems(TStrings* Value);
    int Count() const;

    // -1: no item selected.
    int ItemIndex() const;
    void SetItemIndex(int Value);
    int TopIndex() const;
    void SetTopIndex(int Value);

    int ItemHeight() const;
    // Values below 1 are ignored.
    void SetItemHeight(int Value);
    bool IntegralHeight() const { return FIntegralHeight; }
    void SetIntegralHeight(bool Value);
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

    TCanvas* Canvas() const;

    // The item at a client point; without one, -1 when Existing and Count() otherwise.
    int ItemAtPos(win::TPoint Pos, bool Existing);
    // The item's rectangle in client coordinates (Index == Count(): the row after the last);
    // an empty rectangle for any other index.
    win::TRect ItemRect(int Index);

    void Clear();

    TDrawItemEvent OnDrawItem;

protected:
    friend class TListBoxStrings;

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;

    // The object of an item and the window's item data behind it; a derived class that keeps
    // more per item overrides these two.
    virtual TObject* GetItemObject(int Index) const;
    virtual void SetItemObject(int Index, TObject* AObject);
    // Before an item goes (Index -1: every item).
    virtual void ItemDeleting(int Index) { (void)Index; }

    // Paints item Index into Rect on Canvas: OnDrawItem, or the item's text.
    virtual void DrawItem(int Index, const win::TRect& Rect, TOwnerDrawState State);
    // The owner-drawn item height the window asks for (Height is what it offers).
    virtual void MeasureItem(int Index, int& Height);

public:
    // The messages whose handlers this class introduces; Dispatch routes them and hands the rest on.
    static TMessageTable<TCustomListBox> MessageRoutes();

protected:
    // Routes the reflected notifications, which no ancestor has handlers for.
    void Dispatch(win::TMessage& Message) override;
    virtual void CNCommand(TWMCommand& Message);
    virtual void CNDrawItem(TWMDrawItem& Message);
    virtual void CNMeasureItem(TWMMeasureItem& Message);
    // The window is about to lose its items: Items takes them back first.
    void WMNCDestroy(win::TMessage& Message) override;
    void CMCtl3DChanged(win::TMessage& Message) override;

    TListBoxStrings& ItemStore() const { return *FItems; }

private:
    // A question to the window (LB_GET...), which changes nothing.
    win::LRESULT Query(win::UINT Msg, win::WPARAM WParam, win::LPARAM LParam) const;

    std::unique_ptr<TListBoxStrings> FItems;
    std::unique_ptr<TControlCanvas> FCanvas;
    TListBoxStyle FStyle = lbStandard;
    TBorderStyle FBorderStyle = bsSingle;
    bool FIntegralHeight = false;
    bool FSorted = false;
    int FItemHeight = 16;
    // ItemIndex and TopIndex while there is no window.
    int FSavedIndex = -1;
    int FSavedTop = 0;
};

class TListBox : public TCustomListBox {
public:
    using TCustomListBox::TCustomListBox;

    static TClass StaticClass();
    TClass ClassType() const override;
};

}  // namespace vantrel::vcl
