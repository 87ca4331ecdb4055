// TCustomListBox and TListBox.
//
// Index
//   (first, unheaded)   class descriptions, construction, the window's parameters, creation
//   Properties          items, selection, scrolling, item height and the styles
//   Geometry            ItemAtPos, ItemRect
//   Owner draw          the reflected WM_MEASUREITEM and WM_DRAWITEM, DrawItem
//   Messages            the reflected notifications, the window's end, Dispatch

#include <vantrel/platform/vcl/controls/list_box.h>

#include <algorithm>

#include <vantrel/platform/ctl/system_classes.h>
#include <vantrel/platform/vcl/controls/canvas_binding.h>
#include <vantrel/platform/vcl/controls/list_box_strings.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

using namespace win;

namespace {

// Text starts this far right of the item's left edge, as in a standard list box.
constexpr int kTextIndent = 2;

// Each bit is tested on its own, so a row can be selected and focused at once. Other ODS_ bits are
// dropped.
TOwnerDrawState DrawStateOf(UINT ItemState)
{
    TOwnerDrawState state;
    if (ItemState & ODS_SELECTED) state.Include(odSelected);
    if (ItemState & ODS_GRAYED) state.Include(odGrayed);
    if (ItemState & ODS_DISABLED) state.Include(odDisabled);
    if (ItemState & ODS_CHECKED) state.Include(odChecked);
    if (ItemState & ODS_FOCUS) state.Include(odFocused);
    return state;
}

}  // namespace

const TEnumInfo& EnumInfo(TListBoxStyle)
{
    static const TEnumInfo info{"TListBoxStyle", {"lbStandard", "lbOwnerDrawFixed"}};
    return info;
}

TClass TCustomListBox::StaticClass()
{
    // ItemHeight is stored for owner-drawn lists alone, since a standard list with a window takes
    // its row height from there.
    static const TClassInfo info =
        TClassBuilder<TCustomListBox, TWinControl>("TCustomListBox")
            .Unpublish("Caption")
            .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
            .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
            .Property("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle, bsSingle)
            .Property("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight, false)
            .Property("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle, lbStandard)
            .Property("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight)
            .Stored([](TCustomListBox& L) { return L.Style() != lbStandard; })
            .Property("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted, false)
            .Property("Items", &TCustomListBox::Items)
            .Property("OnDrawItem", &TCustomListBox::OnDrawItem);
    return &info;
}

TClass TCustomListBox::ClassType() const { return StaticClass(); }

TClass TListBox::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TListBox, TCustomListBox>("TListBox");
    return &info;
}

TClass TListBox::ClassType() const { return StaticClass(); }

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner), FItems(std::make_unique<TListBoxStrings>(*this)), FCanvas(std::make_unique<TControlCanvas>())
{
    // The window class takes the mouse itself and reports clicks as notifications.
    FControlStyle = TControlStyle{csDoubleClicks};
    FCanvas->SetControl(this);
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomListBox::~TCustomListBox()
{
    // The window has to go in this destructor: when ~TWinControl runs, FItems and FCanvas no
    // longer exist and virtual calls such as WMNCDestroy do not reach this class.
    Destroying();
    // The window's handlers use the items and the canvas.
    DestroyHandle();
}

void TCustomListBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    CreateSubClass(Params, ctl::kListBoxClass);
    // Without LBS_NOTIFY the window would report neither LBN_SELCHANGE nor LBN_DBLCLK, and
    // CNCommand would have nothing to act on.
    Params.Style |= WS_VSCROLL | LBS_NOTIFY;
    if (FSorted) Params.Style |= LBS_SORT;
    // An owner-drawn list box keeps just a data value per item unless LBS_HASSTRINGS is set, and
    // DrawItem needs the text.
    if (FStyle == lbOwnerDrawFixed) Params.Style |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    // Without this style the window shrinks to whole rows: a client height of 93 with rows of 16
    // would become 80.
    if (!FIntegralHeight) Params.Style |= LBS_NOINTEGRALHEIGHT;
    if (FBorderStyle == bsSingle) {
        if (Ctl3D())
            Params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            Params.Style |= WS_BORDER;
    }
    // The window repaints the rows that change, not the whole list on every resize.
    Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomListBox::CreateWnd()
{
    TWinControl::CreateWnd();
    // An LBS_SORT window puts the items in its own order, so they are sorted beforehand together
    // with the saved index, which would otherwise point at another item.
    if (FSorted) FItems->SortKept(FSavedIndex);
    FItems->WindowCreated();
    // The selection can be set only once the items are in the window. The top row comes last,
    // because LB_SETCURSEL scrolls the selected item into view and would undo it.
    if (FSavedIndex >= 0) Perform(LB_SETCURSEL, static_cast<WPARAM>(FSavedIndex), 0);
    if (FSavedTop > 0) Perform(LB_SETTOPINDEX, static_cast<WPARAM>(FSavedTop), 0);
}

LRESULT TCustomListBox::Query(UINT Msg, WPARAM WParam, LPARAM LParam) const
{
    // Asking the window changes neither it nor the control.
    return const_cast<TCustomListBox*>(this)->Perform(Msg, WParam, LParam);
}

// ---------------------------------------------------------------------------------------------
// Properties

TStrings* TCustomListBox::Items() const { return FItems.get(); }

void TCustomListBox::SetItems(TStrings* Value) { FItems->Assign(Value); }

int TCustomListBox::Count() const { return FItems->Count(); }

void TCustomListBox::Clear() { FItems->Clear(); }

int TCustomListBox::ItemIndex() const
{
    // The test is InWindow, not HandleAllocated: while a window is being made or destroyed it may
    // exist without holding the items, and the saved index is the valid one then. LB_GETCURSEL
    // gives -1 for no selection, as FSavedIndex does.
    if (!FItems->InWindow()) return FSavedIndex;
    return static_cast<int>(Query(LB_GETCURSEL, 0, 0));
}

void TCustomListBox::SetItemIndex(int Value)
{
    // An index outside the list is ignored; -1 clears the selection.
    if (Value < -1 || Value >= Count()) return;
    // LB_SETCURSEL sends no LBN_SELCHANGE, so setting the index from code does not fire Click.
    if (FItems->InWindow())
        Perform(LB_SETCURSEL, static_cast<WPARAM>(Value), 0);
    else
        FSavedIndex = Value;
}

int TCustomListBox::TopIndex() const
{
    if (!FItems->InWindow()) return FSavedTop;
    return static_cast<int>(Query(LB_GETTOPINDEX, 0, 0));
}

void TCustomListBox::SetTopIndex(int Value)
{
    // A window limits the value itself; a kept one is clamped here. With 10 items 25 becomes 9,
    // and with none the inner max keeps the upper bound at 0, because clamp needs a range that is
    // not reversed.
    if (FItems->InWindow())
        Perform(LB_SETTOPINDEX, static_cast<WPARAM>(Value), 0);
    else
        FSavedTop = std::clamp(Value, 0, std::max(0, Count() - 1));
}

int TCustomListBox::ItemHeight() const
{
    // The row height of a standard list follows the font, so the window is asked when there is
    // one.
    if (FStyle == lbStandard && HandleAllocated()) return static_cast<int>(Query(LB_GETITEMHEIGHT, 0, 0));
    return FItemHeight;
}

void TCustomListBox::SetItemHeight(int Value)
{
    if (Value < 1 || Value == FItemHeight) return;
    FItemHeight = Value;
    // The window measures owner-drawn items once, when it is created.
    if (FStyle == lbOwnerDrawFixed) RecreateWnd();
}

// As in the other style setters, the value is stored before RecreateWnd because CreateParams reads
// it. The selection and the top row come through in FSavedIndex and FSavedTop.
void TCustomListBox::SetIntegralHeight(bool Value)
{
    if (Value == FIntegralHeight) return;
    FIntegralHeight = Value;
    RecreateWnd();
}

void TCustomListBox::SetStyle(TListBoxStyle Value)
{
    if (Value == FStyle) return;
    FStyle = Value;
    RecreateWnd();
}

void TCustomListBox::SetSorted(bool Value)
{
    if (Value == FSorted) return;
    // When the items are in a window, CreateWnd sorts them for the new one. Turning Sorted off
    // leaves them in their current order.
    FSorted = Value;
    // A window sorts its items only as they are added: a new one takes them sorted.
    if (FSorted && !FItems->InWindow()) FItems->SortKept(FSavedIndex);
    RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    RecreateWnd();
}

TCanvas* TCustomListBox::Canvas() const { return FCanvas.get(); }

// ---------------------------------------------------------------------------------------------
// Geometry

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing)
{
    HandleNeeded();
    const int count = Count();
    const TRect client = ClientRect();
    if (count > 0 && Pos.X >= client.Left && Pos.X < client.Right && Pos.Y >= client.Top && Pos.Y < client.Bottom) {
        const auto found = static_cast<DWORD>(Perform(LB_ITEMFROMPOINT, 0, PointToLParam(Pos)));
        // The window answers with the nearest item even for a point below the last row, so the row
        // itself is checked. With three rows of 16 pixels, Y = 60 finds item 2, whose row ends at
        // 48, and the result is -1 or, without Existing, 3.
        const int index = LOWORD(found);
        const TRect r = ItemRect(index);
        if (Pos.Y >= r.Top && Pos.Y < r.Bottom) return index;
    }
    return Existing ? -1 : count;
}

TRect TCustomListBox::ItemRect(int Index)
{
    HandleNeeded();
    const int count = Count();
    TRect r;
    if (Index >= 0 && Index < count) {
        Perform(LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&r));
    } else if (Index == count) {
        // The row after the last item.
        Perform(LB_GETITEMRECT, static_cast<WPARAM>(std::max(0, count - 1)), reinterpret_cast<LPARAM>(&r));
        // The last row is shifted down by its own height: with three rows of 16 pixels,
        // ItemRect(3) runs from 48 to 64.
        if (count > 0) r = Rect(r.Left, r.Bottom, r.Right, r.Bottom + r.Height());
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// Owner draw

void TCustomListBox::MeasureItem(int Index, int& Height)
{
    (void)Index;
    if (FStyle == lbOwnerDrawFixed) Height = FItemHeight;
}

void TCustomListBox::CNMeasureItem(TWMMeasureItem& Message)
{
    MEASUREITEMSTRUCT* measure = Message.MeasureItemStruct();
    if (measure == nullptr) return;
    // MeasureItem starts from the height the window proposes, so a standard list that leaves it
    // alone keeps that value.
    int height = static_cast<int>(measure->itemHeight);
    MeasureItem(static_cast<int>(measure->itemID), height);
    // The lower limit also keeps a negative height from turning into a huge unsigned one.
    measure->itemHeight = static_cast<UINT>(std::max(1, height));
    Message.Result = 1;
}

void TCustomListBox::CNDrawItem(TWMDrawItem& Message)
{
    const DRAWITEMSTRUCT* draw = Message.DrawItemStruct();
    if (draw == nullptr) return;
    const TOwnerDrawState state = DrawStateOf(draw->itemState);
    TCanvasBinding binding(*FCanvas, draw->hDC);
    // Font and brush are set afresh for each row, since an OnDrawItem handler may have changed
    // them for the previous one. The highlight colours follow before DrawItem, so a handler starts
    // with the right ones.
    FCanvas->Font()->Assign(Font());
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Brush()->SetColor(Color());
    if (state.Contains(odSelected)) {
        FCanvas->Brush()->SetColor(clHighlight);
        FCanvas->Font()->SetColor(clHighlightText);
    }
    const TRect rect = draw->rcItem;
    // For an empty list that has the focus itemID is -1, which the range check keeps away from
    // DrawItem.
    const int index = static_cast<int>(draw->itemID);
    if (index >= 0 && index < Count() && (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0)
        DrawItem(index, rect, state);
    else
        FCanvas->FillRect(rect);
    if (state.Contains(odFocused)) FCanvas->DrawFocusRect(rect);
    Message.Result = 1;
}

void TCustomListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State)
{
    // A handler replaces the default drawing completely, including the grey text of a disabled
    // list.
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    if (State.Contains(odDisabled)) FCanvas->Font()->SetColor(clGrayText);
    FCanvas->TextRect(Rect, Rect.Left + kTextIndent, Rect.Top, FItems->Strings(Index));
}

TObject* TCustomListBox::GetItemObject(int Index) const { return reinterpret_cast<TObject*>(FItems->Data(Index)); }

// Just the address is stored, as the item's data value; the list does not take ownership of the
// object.
void TCustomListBox::SetItemObject(int Index, TObject* AObject)
{
    FItems->SetData(Index, reinterpret_cast<std::uintptr_t>(AObject));
}

// ---------------------------------------------------------------------------------------------
// Messages

void TCustomListBox::CNCommand(TWMCommand& Message)
{
    // LBN_SELCHANGE comes from the user's mouse and keyboard alike, so moving through the list
    // with the arrow keys fires Click too.
    switch (static_cast<UINT>(Message.NotifyCode)) {
    case LBN_SELCHANGE: Click(); break;
    case LBN_DBLCLK: DblClick(); break;
    default: break;
    }
}

void TCustomListBox::WMNCDestroy(TMessage& Message)
{
    // The window still holds its items until it passes this message on.
    if (FItems->InWindow()) {
        // Read before WindowDestroying, while the items are still in the window. CreateWnd puts
        // both values into the next window.
        FSavedIndex = static_cast<int>(Perform(LB_GETCURSEL, 0, 0));
        FSavedTop = static_cast<int>(Perform(LB_GETTOPINDEX, 0, 0));
        FItems->WindowDestroying();
    }
    TWinControl::WMNCDestroy(Message);
}

// The single border is a client edge with Ctl3D and a plain border without; CreateParams picks
// it, so a change that alters it takes a new window.
void TCustomListBox::CMCtl3DChanged(TMessage& Message)
{
    TWinControl::CMCtl3DChanged(Message);
    if (!HandleAllocated() || FBorderStyle != bsSingle) return;
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(FHandle, GWL_EXSTYLE));
    // The window's real style is compared with Ctl3D, so no second window is made if the inherited
    // handler has already replaced it. A client edge with Ctl3D off gives true against false, and
    // the window is recreated.
    if (((exStyle & WS_EX_CLIENTEDGE) != 0) != Ctl3D()) RecreateWnd();
}

TMessageTable<TCustomListBox> TCustomListBox::MessageRoutes()
{
    static constexpr auto routes = MakeRoutes(std::to_array<TMessageRoute<TCustomListBox>>({
        VANTREL_ROUTE(TCustomListBox, CN_COMMAND, CNCommand),
        VANTREL_ROUTE(TCustomListBox, CN_DRAWITEM, CNDrawItem),
        VANTREL_ROUTE(TCustomListBox, CN_MEASUREITEM, CNMeasureItem),
    }));
    return routes.Table();
}

void TCustomListBox::Dispatch(TMessage& Message)
{
    if (!RouteMessage(*this, MessageRoutes(), Message)) TWinControl::Dispatch(Message);
}

}  // namespace vantrel::vcl
