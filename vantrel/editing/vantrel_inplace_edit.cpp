// TVantrelInplaceEdit: construction, choosing the style, the formatting rectangle, the focus,
// cancel mode, the cursor over the button and the message routing.

#include <vantrel/editing/vantrel_inplace_edit.h>

#include <memory>

#include <vantrel/component/vantrel_view.h>
#include <vantrel/editing/popup_check_listbox.h>
#include <vantrel/editing/popup_listbox.h>
#include <vantrel/platform/vcl/controls/screen.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel {

using namespace win;

TVantrelInplaceEdit::TVantrelInplaceEdit(vcl::TComponent* AOwner) : TCustomInplaceEdit(AOwner)
{
    FButtonWidth = GetSystemMetrics(SM_CXVSCROLL);
    FEditStyle = etsSimple;
}

TVantrelInplaceEdit::~TVantrelInplaceEdit()
{
    Destroying();
    // The window's handlers use the list and the flags: the window goes first.
    DestroyHandle();
    FreeList();
}

vcl::TMessageTable<TVantrelInplaceEdit> TVantrelInplaceEdit::MessageRoutes()
{
    // Static, so the routes outlive the call and the table returned stays valid.
    static constexpr auto routes = vcl::MakeRoutes(std::to_array<vcl::TMessageRoute<TVantrelInplaceEdit>>({
        VANTREL_ROUTE(TVantrelInplaceEdit, WM_PAINT, WMPaint),
    }));
    return routes.Table();
}

void TVantrelInplaceEdit::Dispatch(TMessage& Message)
{
    if (!vcl::RouteMessage(*this, MessageRoutes(), Message)) inherited::Dispatch(Message);
}

void TVantrelInplaceEdit::CreateWnd() { inherited::CreateWnd(); }

// ---------------------------------------------------------------------------------------------
// Style and contents

void TVantrelInplaceEdit::UpdateContents()
{
    TTreeNode* node = Tree()->Selected();
    TEditStyle asked = etsSimple;
    Tree()->AGetEditStyle(node, asked);
    TEditStyle chosen = etsSimple;
    switch (asked) {
    // The button style is granted as asked, even on a read-only node; only the list styles are
    // tested further.
    case etsEllipsis: chosen = etsEllipsis; break;
    case etsPickList:
    case etsCheckList:
    case etsAuto: {
        // Without totEditing the node starts out read-only, and AIsReadOnlyNode gets that as the
        // value to adjust.
        bool readOnly = !Tree()->TreeOptions().Contains(totEditing);
        Tree()->AIsReadOnlyNode(node, readOnly);
        const auto given = std::make_unique<vcl::TStringList>();
        // The temporary list stays owned by given even when the handler redirects picks, and a
        // list handed back by the handler is not freed here.
        vcl::TStrings* picks = given.get();
        Tree()->AGetPicklist(node, picks);
        // A handler may hand back a list of its own, or none, which counts as empty.
        if (picks != nullptr && picks->Count() > 0 && !readOnly)
            chosen = asked == etsCheckList ? etsCheckList : etsPickList;
        break;
    }
    default: break;
    }
    // For example, etsAuto with three values on a writable node arrives here as etsPickList, and
    // with no values as etsSimple.
    SetEditStyle(chosen);
    inherited::UpdateContents();
    SetFont(Tree()->Font());
}

void TVantrelInplaceEdit::FreeList()
{
    if (FList == nullptr) return;
    if (FListVisible) CloseUp(false);
    // Both pointers usually name the same object, so the alias is cleared before the delete and
    // cannot dangle. It is already null when the current style has no list.
    if (FActiveList == FList) FActiveList = nullptr;
    delete FList;
    FList = nullptr;
}

void TVantrelInplaceEdit::SetEditStyle(TEditStyle Value)
{
    // A list that is open stays no longer than the style it belongs to.
    if (FListVisible) CloseUp(false);
    FEditStyle = Value;
    switch (Value) {
    case etsPickList: {
        // The old list goes even when the style is unchanged, so each switch to a list style
        // starts with a new, empty list and search text.
        FreeList();
        auto* list = new TPopupListbox(this);
        // Hidden before it gets a parent, so the list does not show up until it is dropped down.
        list->SetVisible(false);
        list->SetParent(this);
        list->OnMouseUp = vcl::TMouseEvent::Bind(this, &TVantrelInplaceEdit::ListMouseUp);
        list->SetIntegralHeight(true);
        list->SetItemHeight(11);
        FList = list;
        FActiveList = list;
        break;
    }
    case etsCheckList: {
        FreeList();
        auto* list = new TPopupCheckListbox(this);
        list->SetFlat(false);
        list->SetVisible(false);
        list->SetParent(this);
        list->OnMouseUp = vcl::TMouseEvent::Bind(this, &TVantrelInplaceEdit::ListMouseUp);
        list->SetIntegralHeight(true);
        list->SetItemHeight(11);
        // Two states only: an item is checked or not, which is all the list's string value can
        // express.
        list->SetAllowGrayed(false);
        FList = list;
        FActiveList = list;
        break;
    }
    // FList is kept but no longer active. It is freed by the next list style or by the destructor.
    default: FActiveList = nullptr; break;
    }
    // Worked out again here because SetEditStyle is public and can be called without
    // UpdateContents.
    bool readOnly = !Tree()->TreeOptions().Contains(totEditing);
    Tree()->AIsReadOnlyNode(Tree()->Selected(), readOnly);
    SetReadOnly(readOnly);
    Repaint();
}

void TVantrelInplaceEdit::BoundsChanged()
{
    RECT format = Rect(2, 2, Width() - 2, Height());
    // Keeps the text out of the button strip: at width 100 with a 17 pixel button, the right edge
    // moves from 98 to 81.
    if (FEditStyle != etsSimple) format.Right -= FButtonWidth;
    // EM_SETRECTNP sets the rectangle without redrawing the text. Handle() comes first, and the
    // calls below then use FHandle directly.
    SendMessageA(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&format));
    // The caret may lie outside the new rectangle, so it is scrolled back into view.
    SendMessageA(FHandle, EM_SCROLLCARET, 0, 0);
    if (vcl::SysLocale().FarEast) SetImeCompositionWindow(FHandle, Point(format.Left, format.Top));
}

// ---------------------------------------------------------------------------------------------
// Focus, cancel mode, cursor

void TVantrelInplaceEdit::WMKillFocus(vcl::TWMKillFocus& Message)
{
    const HWND receiving = Message.FocusedWnd();
    // Never a new window for a tree view that is going away.
    const HWND tree = Tree()->HandleAllocated() ? Tree()->Handle() : nullptr;
    if (vcl::SysLocale().FarEast) {
        SetImeName(vcl::Screen()->DefaultIme());
        SetImeMode(vcl::imDontCare);
        inherited::WMKillFocus(Message);
        // The default keyboard layout returns only when the focus leaves the pair of editor and
        // tree view; moving between the two keeps the current layout.
        if (receiving != tree) ActivateKeyboardLayout(vcl::Screen()->DefaultKbLayout(), KLF_ACTIVATE);
    } else {
        inherited::WMKillFocus(Message);
    }
    // Losing the focus drops the list without committing its value.
    CloseUp(false);
    // Both handles can be null, when no window receives the focus and the tree view has none. The
    // second test keeps that case from passing as a move to the tree view.
    if (receiving == tree && tree != nullptr) {
        // With the editor always shown the tree view puts it back at once; otherwise the tree
        // view's own focus handling decides.
        if (Tree()->TreeOptions().Contains(totAlwaysShowEditor)) {
            if (Tree()->FEditNode != nullptr) Tree()->UpdateNode(Tree()->FEditNode);
            Tree()->UpdateEdit();
        }
    } else {
        Tree()->HideEditor();
    }
}

void TVantrelInplaceEdit::CMCancelMode(vcl::TCMCancelMode& Message)
{
    inherited::CMCancelMode(Message);
    const vcl::TControl* sender = Message.Sender();
    // A click in the editor or in its own open list must not close that list; a cancel from
    // another control does, and nothing is committed.
    if (sender != this && sender != FActiveList) CloseUp(false);
}

void TVantrelInplaceEdit::WMCancelMode(TMessage& Message)
{
    // A press on the button that is still being tracked ends before the base class handles the
    // message.
    StopTracking();
    inherited::WMCancelMode(Message);
}

void TVantrelInplaceEdit::WMSetCursor(vcl::TWMSetCursor& Message)
{
    if (FEditStyle != etsSimple) {
        POINT pos = Point(0, 0);
        GetCursorPos(&pos);
        // GetCursorPos reports screen coordinates, while OverButton expects client ones.
        if (OverButton(ScreenToClient(pos))) {
            win::SetCursor(LoadCursorA(nullptr, IDC_ARROW));
            // A nonzero result marks the message as handled, and the early return keeps the base
            // class from replacing the arrow.
            Message.Result = 1;
            return;
        }
    }
    inherited::WMSetCursor(Message);
}

// Over the button strip the message ends here; on the text, or anywhere in the plain style, it
// reaches the base class.
void TVantrelInplaceEdit::WMLButtonDblClk(vcl::TWMMouse& Message)
{
    // The button is pressed, never double-clicked.
    if (FEditStyle != etsSimple && OverButton(Message.Pos())) return;
    inherited::WMLButtonDblClk(Message);
}

}  // namespace vantrel
