#pragma once
// TCheckListBox: a list box whose items each carry a check box, drawn by the control itself in
// a column left of the text.
//
// States
//   Each item has a State (cbUnchecked, cbChecked, cbGrayed) and an ItemEnabled flag, kept in a
//   record the window's item data points to, so they move with their item when items are
//   inserted, deleted or sorted and come back with the items through RecreateWnd. An item that
//   never had either set has no record (unchecked, enabled).
//
// Toggling
//   Space toggles the item with the focus rectangle, a left press in the box column the item
//   under the pointer (after the list box has selected it); a disabled item or control does not
//   toggle. A toggle runs unchecked -> checked -> unchecked, or with AllowGrayed unchecked ->
//   checked -> grayed -> unchecked, and fires OnClickCheck. Setting State or Checked in code
//   fires nothing.
//
// Drawing
//   Every item is owner-drawn: the box (DrawFrameControl, flat with Flat, inactive for a
//   disabled item or control) on the list box's colour, then the text part as a list box draws
//   it, selection and focus rectangle included; a disabled item's text is grayed. With
//   lbStandard the item height is the font's line height, as for a plain list box.
//
// Form files store the states as States = (cbUnchecked cbChecked ...), one per item, after
// the items; only when some item is not unchecked.

#include <memory>
#include <unordered_map>
#include <vector>

#include <vantrel/platform/vcl/controls/list_box.h>
#include <vantrel/platform/vcl/streaming/form_value.h>

namespace vantrel::vcl {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
const TEnumInfo& EnumInfo(TCheckBoxState);

class TCheckListBox : public TCustomListBox {
public:
    explicit TCheckListBox(TComponent* AOwner);
    ~TCheckListBox() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    // Each raises EListError for an index outside the list.
    bool Checked(int Index) const { return State(Index) == cbChecked; }
    void SetChecked(int Index, bool Value) { SetState(Index, Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State(int Index) const;
    void SetState(int Index, TCheckBoxState Value);
    bool ItemEnabled(int Index) const;
    void SetItemEnabled(int Index, bool Value);

    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);

    // The width of the box column at the left of every item.
    static int CheckColumnWidth();

    TNotifyEvent OnClickCheck;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Loaded() override;

    TObject* GetItemObject(int Index) const override;
    void SetItemObject(int Index, TObject* AObject) override;
    void ItemDeleting(int Index) override;

    void DrawItem(int Index, const win::TRect& Rect, TOwnerDrawState State) override;
    // The box first, then the text part as the list box draws it.
    void CNDrawItem(TWMDrawItem& Message) override;
    void KeyPress(TChar& Key) override;
    // A press in the box column toggles the item that was under the pointer.
    void WMLButtonDown(TWMMouse& Message) override;
    void WMLButtonDblClk(TWMMouse& Message) override;

    // The next state of a toggle, the change and OnClickCheck.
    virtual void ToggleClickCheck(int Index);
    virtual void ClickCheck();

private:
    struct TItemRecord {
        TCheckBoxState State = cbUnchecked;
        bool Enabled = true;
        TObject* Object = nullptr;
    };

    void CheckIndex(int Index) const;
    // The item's record, nullptr when it has none.
    TItemRecord* RecordOf(int Index) const;
    // The item's record, made when it has none.
    TItemRecord& NeedRecord(int Index);
    void InvalidateItem(int Index);
    // The item whose box column holds Pos, or -1.
    int BoxAt(win::TPoint Pos);

    static bool WriteStates(TCheckListBox& Box, TFormValue& Out);
    static void ReadStates(TCheckListBox& Box, const TFormValue& In);
    void ApplyStates(const std::vector<TCheckBoxState>& States);

    bool FAllowGrayed = false;
    bool FFlat = true;
    // Every record, by the address the item data holds.
    std::unordered_map<const TItemRecord*, std::unique_ptr<TItemRecord>> FRecords;
    // States read from a form file before the items were, applied in Loaded.
    std::vector<TCheckBoxState> FPendingStates;
};

}  // namespace vantrel::vcl
