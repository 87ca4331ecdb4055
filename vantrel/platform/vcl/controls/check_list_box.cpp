// TCheckListBox.
//
// Index
//   (first, unheaded)   class description, construction, the window's parameters
//   Item records        the states, the enabled flags and the objects behind the item data
//   Toggling            keys, the mouse and the state cycle
//   Drawing             the box column and the text part
//   Form files          the States property

#include <vantrel/platform/vcl/controls/check_list_box.h>

#include <algorithm>

#include <vantrel/platform/gdi/edges.h>
#include <vantrel/platform/vcl/controls/canvas_binding.h>
#include <vantrel/platform/vcl/controls/list_box_strings.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

using namespace win;

namespace {

// The box is as large as the platform's check box glyph, with a margin on both sides.
constexpr int kBoxSide = 13;
// The column comes to 2 + 13 + 2 = 17 pixels. Drawing and hit testing both take it from
// CheckColumnWidth, so a change here moves them together.
constexpr int kBoxMargin = 2;

}  // namespace

// The names stand in the order of the enumerators: WriteStates indexes them by ordinal and
// ReadStates casts the index it finds back to a state. A new state has to take the same position
// in both lists.
const TEnumInfo& EnumInfo(TCheckBoxState)
{
    static const TEnumInfo info{"TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"}};
    return info;
}

TClass TCheckListBox::StaticClass()
{
    static const TClassInfo info =
        TClassBuilder<TCheckListBox, TCustomListBox>("TCheckListBox")
            .Property("AllowGrayed", &TCheckListBox::AllowGrayed, &TCheckListBox::SetAllowGrayed, false)
            .Property("Flat", &TCheckListBox::Flat, &TCheckListBox::SetFlat, true)
            .Custom("States", &TCheckListBox::WriteStates, &TCheckListBox::ReadStates)
            .Property("OnClickCheck", &TCheckListBox::OnClickCheck);
    return &info;
}

TClass TCheckListBox::ClassType() const { return StaticClass(); }

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

// The window has to go here, in the most derived destructor. Once this body ends FRecords is
// destroyed, and virtual calls reach the base class's versions instead of the ones below.
TCheckListBox::~TCheckListBox()
{
    Destroying();
    // The window's handlers read the records.
    DestroyHandle();
}

int TCheckListBox::CheckColumnWidth() { return kBoxMargin + kBoxSide + kBoxMargin; }

// LBS_HASSTRINGS makes the window keep the text. An owner-drawn list box without it stores only
// the item data, and that slot is taken here by the record pointers.
void TCheckListBox::CreateParams(TCreateParams& Params)
{
    TCustomListBox::CreateParams(Params);
    // The boxes are the control's own drawing, whatever the style.
    Params.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
}

void TCheckListBox::SetFlat(bool Value)
{
    if (Value == FFlat) return;
    FFlat = Value;
    Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Item records

void TCheckListBox::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

// The item data serves only as a key for the lookup and is not dereferenced before FRecords
// confirms it. Zero or a foreign value is simply not found and gives nullptr.
TCheckListBox::TItemRecord* TCheckListBox::RecordOf(int Index) const
{
    // Item data nobody here put there (an LB_SETITEMDATA from outside) is no record.
    const auto* data = reinterpret_cast<const TItemRecord*>(ItemStore().Data(Index));
    const auto it = FRecords.find(data);
    return it == FRecords.end() ? nullptr : it->second.get();
}

// The record lives on the heap, so its address stays the same when the unique_ptr moves into the
// map and when the map rehashes. That address is both the map key and the item data, and the two
// must be set together.
TCheckListBox::TItemRecord& TCheckListBox::NeedRecord(int Index)
{
    if (TItemRecord* existing = RecordOf(Index)) return *existing;
    auto made = std::make_unique<TItemRecord>();
    TItemRecord* record = made.get();
    FRecords.emplace(record, std::move(made));
    ItemStore().SetData(Index, reinterpret_cast<std::uintptr_t>(record));
    return *record;
}

// The record occupies the item data, where a list box would otherwise keep the object, so the
// object is kept inside the record.
TObject* TCheckListBox::GetItemObject(int Index) const
{
    const TItemRecord* record = RecordOf(Index);
    return record != nullptr ? record->Object : nullptr;
}

void TCheckListBox::SetItemObject(int Index, TObject* AObject)
{
    // Clearing an object that was never set makes no record.
    if (AObject == nullptr && RecordOf(Index) == nullptr) return;
    NeedRecord(Index).Object = AObject;
}

// A negative index means that all items go. For a single item the record is found through its item
// data, so this has to run while the item is still in the list.
void TCheckListBox::ItemDeleting(int Index)
{
    if (Index < 0) {
        FRecords.clear();
        return;
    }
    if (const TItemRecord* record = RecordOf(Index)) FRecords.erase(record);
}

TCheckBoxState TCheckListBox::State(int Index) const
{
    CheckIndex(Index);
    const TItemRecord* record = RecordOf(Index);
    return record != nullptr ? record->State : cbUnchecked;
}

// An equal state returns before NeedRecord, so setting cbUnchecked on an untouched item neither
// makes a record nor repaints.
void TCheckListBox::SetState(int Index, TCheckBoxState Value)
{
    CheckIndex(Index);
    if (State(Index) == Value) return;
    NeedRecord(Index).State = Value;
    InvalidateItem(Index);
}

bool TCheckListBox::ItemEnabled(int Index) const
{
    CheckIndex(Index);
    const TItemRecord* record = RecordOf(Index);
    return record == nullptr || record->Enabled;
}

void TCheckListBox::SetItemEnabled(int Index, bool Value)
{
    CheckIndex(Index);
    if (ItemEnabled(Index) == Value) return;
    NeedRecord(Index).Enabled = Value;
    InvalidateItem(Index);
}

// Without a window there is nothing to mark. The change stays in the record, and CNDrawItem reads
// it when the item is next drawn.
void TCheckListBox::InvalidateItem(int Index)
{
    if (!HandleAllocated()) return;
    const TRect r = ItemRect(Index);
    InvalidateRect(FHandle, &r, FALSE);
}

// ---------------------------------------------------------------------------------------------
// Toggling

void TCheckListBox::ToggleClickCheck(int Index)
{
    // The range test has to come first, because ItemEnabled and State throw for a bad index. It
    // also absorbs the -1 that BoxAt returns for a press outside the box column.
    if (Index < 0 || Index >= Count() || !Enabled() || !ItemEnabled(Index)) return;
    TCheckBoxState next = cbUnchecked;
    switch (State(Index)) {
    case cbUnchecked: next = cbChecked; break;
    case cbChecked: next = FAllowGrayed ? cbGrayed : cbUnchecked; break;
    case cbGrayed: next = cbUnchecked; break;
    }
    // The state is stored before the event, so an OnClickCheck handler reads the new one.
    SetState(Index, next);
    ClickCheck();
}

void TCheckListBox::ClickCheck()
{
    if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::KeyPress(TChar& Key)
{
    TCustomListBox::KeyPress(Key);
    // Key is tested after the inherited handler, which takes it by reference and may have changed
    // it.
    if (Key != ' ' || !HandleAllocated()) return;
    ToggleClickCheck(static_cast<int>(Perform(LB_GETCARETINDEX, 0, 0)));
    // A blank would otherwise go on to select the next item that begins with one.
    Key = 0;
}

// The column is half open: for an item starting at X = 0, positions 0 to 16 hit the box and 17
// already belongs to the text.
int TCheckListBox::BoxAt(TPoint Pos)
{
    const int index = ItemAtPos(Pos, true);
    if (index < 0) return -1;
    const TRect r = ItemRect(index);
    return Pos.X >= r.Left && Pos.X < r.Left + CheckColumnWidth() ? index : -1;
}

void TCheckListBox::WMLButtonDown(TWMMouse& Message)
{
    // The item under the pointer now: selecting it may scroll the list.
    const int index = BoxAt(Message.Pos());
    TCustomListBox::WMLButtonDown(Message);
    ToggleClickCheck(index);
}

void TCheckListBox::WMLButtonDblClk(TWMMouse& Message)
{
    // The second press of a double click toggles again.
    const int index = BoxAt(Message.Pos());
    TCustomListBox::WMLButtonDblClk(Message);
    ToggleClickCheck(index);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TCheckListBox::CNDrawItem(TWMDrawItem& Message)
{
    DRAWITEMSTRUCT* draw = Message.DrawItemStruct();
    if (draw == nullptr) return;
    const TRect whole = draw->rcItem;
    const int index = static_cast<int>(draw->itemID);
    // For an empty list the window system sends itemID as -1 to have the focus drawn. No box is
    // drawn then, but the inherited handler below still runs.
    if (index >= 0 && index < Count()) {
        // The binding ends with this block, so the canvas is off the DC again, and the DC has its
        // own objects back, before the inherited drawing starts.
        TCanvasBinding binding(*Canvas(), draw->hDC);
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(Rect(whole.Left, whole.Top, whole.Left + CheckColumnWidth(), whole.Bottom));
        // Centres the box: a 16 pixel item leaves (16 - 13) / 2 = 1 pixel above it and 2 below.
        const LONG top = whole.Top + (whole.Height() - kBoxSide) / 2;
        TRect box = Rect(whole.Left + kBoxMargin, top, whole.Left + kBoxMargin + kBoxSide, top + kBoxSide);
        UINT state = gdi::DFCS_BUTTONCHECK;
        switch (State(index)) {
        case cbUnchecked: break;
        case cbChecked: state |= gdi::DFCS_CHECKED; break;
        case cbGrayed: state |= gdi::DFCS_CHECKED | gdi::DFCS_BUTTON3STATE; break;
        }
        if (FFlat) state |= gdi::DFCS_FLAT;
        if (!Enabled() || !ItemEnabled(index)) state |= gdi::DFCS_INACTIVE;
        gdi::DrawFrameControl(draw->hDC, &box, gdi::DFC_BUTTON, state);
    }
    // The list box draws the rest: text, selection and focus rectangle.
    draw->rcItem.Left = std::min(whole.Right, whole.Left + CheckColumnWidth());
    // The inherited handler receives the same structure, so the narrowed rcItem keeps it out of
    // the box column. The min above stops Left from passing Right in an item narrower than the
    // column.
    TCustomListBox::CNDrawItem(Message);
    draw->rcItem = whole;
}

void TCheckListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State)
{
    // The flag is added per item, since an item can be disabled while the control itself is
    // enabled.
    if (!ItemEnabled(Index)) State.Include(odDisabled);
    TCustomListBox::DrawItem(Index, Rect, State);
}

// ---------------------------------------------------------------------------------------------
// Form files

bool TCheckListBox::WriteStates(TCheckListBox& Box, TFormValue& Out)
{
    // The argument only selects the EnumInfo overload; its value plays no part.
    const TEnumInfo& names = EnumInfo(cbUnchecked);
    std::vector<TFormValue> states;
    bool any = false;
    for (int i = 0; i < Box.Count(); ++i) {
        const TCheckBoxState state = Box.State(i);
        any = any || state != cbUnchecked;
        states.push_back(TFormValue::FromIdent(names.Names[static_cast<std::size_t>(state)]));
    }
    // Once one item differs, the unchecked ones are written too, because a state finds its item by
    // position alone: with only the second of three items checked, the list is cbUnchecked
    // cbChecked cbUnchecked.
    if (!any) return false;
    Out = TFormValue::FromList(std::move(states));
    return true;
}

void TCheckListBox::ReadStates(TCheckListBox& Box, const TFormValue& In)
{
    const TEnumInfo& names = EnumInfo(cbUnchecked);
    std::vector<TCheckBoxState> states;
    for (const TFormValue& item : In.AsList()) {
        const int ordinal = names.IndexOf(item.AsIdent());
        if (ordinal < 0) item.Fail("Invalid check box state '" + item.AsIdent() + "'");
        states.push_back(static_cast<TCheckBoxState>(ordinal));
    }
    // The items may come later in the file.
    if (Box.ComponentState().Contains(csLoading))
        Box.FPendingStates = std::move(states);
    else
        Box.ApplyStates(states);
}

// Lengths may differ: three states for two items drop the third, and two states for three items
// leave the third item as it was.
void TCheckListBox::ApplyStates(const std::vector<TCheckBoxState>& States)
{
    // States beyond the last item have no item to go to.
    const int count = std::min(Count(), static_cast<int>(States.size()));
    for (int i = 0; i < count; ++i) SetState(i, States[static_cast<std::size_t>(i)]);
}

void TCheckListBox::Loaded()
{
    TCustomListBox::Loaded();
    if (FPendingStates.empty()) return;
    const std::vector<TCheckBoxState> states = std::move(FPendingStates);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly to leave nothing
    // pending for a later Loaded.
    FPendingStates.clear();
    ApplyStates(states);
}

}  // namespace vantrel::vcl
