// TCustomInplaceEdit: construction, the window, the window procedure (focus and the click that
// becomes a double-click), placing and hiding, the contents. The keys are in
// custom_inplace_edit_keys.cpp.

#include <vantrel/editing/custom_inplace_edit.h>

#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/gdi/rect_helpers.h>
#include <vantrel/platform/vcl/controls/forms.h>

namespace vantrel {

using namespace win;

TCustomInplaceEdit::TCustomInplaceEdit(vcl::TComponent* AOwner) : TCustomEdit(AOwner)
{
    SetParentCtl3D(false);
    SetCtl3D(false);
    SetTabStop(false);
    SetBorderStyle(vcl::bsNone);
    SetDoubleBuffered(false);
}

void TCustomInplaceEdit::CreateParams(vcl::TCreateParams& Params)
{
    inherited::CreateParams(Params);
    // A password line cannot be multi-line; the multi-line style makes the edit control want
    // every key (Tab, Enter, Esc), so they reach KeyDown instead of the form's dialog keys.
    if (PasswordChar() != 0)
        Params.Style |= ES_PASSWORD;
    else
        Params.Style |= ES_MULTILINE;
}

void TCustomInplaceEdit::CreateWnd() { inherited::CreateWnd(); }

void TCustomInplaceEdit::WndProc(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SETFOCUS: {
        // The tree view, not the editor, is the form's focused control; when the form refuses
        // it, the focus message is dropped.
        vcl::TCustomForm* form = vcl::GetParentForm(this);
        if (form == nullptr || form->SetFocusedControl(FTree)) Dispatch(Message);
        return;
    }
    case WM_LBUTTONDOWN: {
        const DWORD elapsed = static_cast<DWORD>(GetMessageTime()) - FClickTime;
        if (elapsed < GetDoubleClickTime()) Message.Msg = WM_LBUTTONDBLCLK;
        FClickTime = 0;
        break;
    }
    default: break;
    }
    inherited::WndProc(Message);
}

vcl::TMessageTable<TCustomInplaceEdit> TCustomInplaceEdit::MessageRoutes()
{
    static constexpr auto routes = vcl::MakeRoutes(std::to_array<vcl::TMessageRoute<TCustomInplaceEdit>>({
        VANTREL_ROUTE(TCustomInplaceEdit, WM_PASTE, WMPaste),
        VANTREL_ROUTE(TCustomInplaceEdit, WM_CUT, WMCut),
        VANTREL_ROUTE(TCustomInplaceEdit, WM_CLEAR, WMClear),
    }));
    return routes.Table();
}

void TCustomInplaceEdit::Dispatch(TMessage& Message)
{
    if (!vcl::RouteMessage(*this, MessageRoutes(), Message)) inherited::Dispatch(Message);
}

// ---------------------------------------------------------------------------------------------
// Messages

// Only InternalMove shows the window and only Hide hides it.
void TCustomInplaceEdit::CMShowingChanged(TMessage& Message) { (void)Message; }

void TCustomInplaceEdit::WMGetDlgCode(vcl::TWMGetDlgCode& Message) { inherited::WMGetDlgCode(Message); }

// A read-only editor's text cannot be changed by the clipboard commands; copying still works.
void TCustomInplaceEdit::WMPaste(TMessage& Message)
{
    if (!ReadOnly()) DefaultHandler(Message);
}

void TCustomInplaceEdit::WMCut(TMessage& Message)
{
    if (!ReadOnly()) DefaultHandler(Message);
}

void TCustomInplaceEdit::WMClear(TMessage& Message)
{
    if (!ReadOnly()) DefaultHandler(Message);
}

void TCustomInplaceEdit::DblClick() { FTree->DblClick(); }

// The wheel counts as handled, so it does not scroll the tree view under the editor either.
bool TCustomInplaceEdit::DoMouseWheel(vcl::TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    (void)Shift;
    (void)WheelDelta;
    (void)MousePos;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Placing and hiding

void TCustomInplaceEdit::Invalidate() const
{
    // Without a window there is nothing on screen to repaint.
    const HWND wnd = FHandle;
    if (wnd == nullptr || !FTree->HandleAllocated()) return;
    const HWND tree = FTree->Handle();
    ValidateRect(wnd, nullptr);
    InvalidateRect(wnd, nullptr, TRUE);
    RECT cur;
    GetClientRect(wnd, &cur);
    POINT corners[2] = {Point(cur.Left, cur.Top), Point(cur.Right, cur.Bottom)};
    MapWindowPoints(wnd, tree, corners, 2);
    cur = Rect(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y);
    ValidateRect(tree, &cur);
    InvalidateRect(tree, &cur, FALSE);
}

void TCustomInplaceEdit::SetFocus() const
{
    if (FHandle != nullptr && IsWindowVisible(FHandle)) win::SetFocus(FHandle);
}

bool TCustomInplaceEdit::Visible() { return IsWindowVisible(Handle()) != FALSE; }

bool TCustomInplaceEdit::PosEqual(const TRect& Loc)
{
    RECT cur;
    GetWindowRect(Handle(), &cur);
    POINT corners[2] = {Point(cur.Left, cur.Top), Point(cur.Right, cur.Bottom)};
    MapWindowPoints(nullptr, FTree->Handle(), corners, 2);
    cur = Rect(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y);
    return gdi::EqualRect(&cur, &Loc) != FALSE;
}

void TCustomInplaceEdit::InternalMove(const TRect& Loc, bool Redraw)
{
    if (gdi::IsRectEmpty(&Loc)) {
        Hide();
        return;
    }
    HandleNeeded();
    Redraw = Redraw || IsWindowVisible(FHandle) == FALSE;
    Invalidate();
    SetWindowPos(FHandle, HWND_TOP, Loc.Left, Loc.Top, Loc.Right - Loc.Left, Loc.Bottom - Loc.Top,
                 SWP_SHOWWINDOW | SWP_NOREDRAW);
    BoundsChanged();
    if (Redraw) Invalidate();
    if (FTree->Focused()) win::SetFocus(FHandle);
}

void TCustomInplaceEdit::Hide()
{
    if (!HandleAllocated() || IsWindowVisible(FHandle) == FALSE) return;
    Invalidate();
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOREDRAW);
    if (Focused() && FTree->HandleAllocated()) win::SetFocus(FTree->Handle());
}

void TCustomInplaceEdit::BoundsChanged()
{
    RECT format = Rect(2, 2, Width() - 2, Height());
    SendMessageA(FHandle, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&format));
    SendMessageA(FHandle, EM_SCROLLCARET, 0, 0);
}

void TCustomInplaceEdit::Deselect() { SendMessageA(Handle(), EM_SETSEL, 0x7FFFFFFF, -1); }

// ---------------------------------------------------------------------------------------------
// Contents

void TCustomInplaceEdit::UpdateContents()
{
    String text;
    bool password = false;
    // A handler that leaves the limit alone keeps the one the previous node received.
    int maxLength = MaxLength();
    FTree->GetEditText(FTree->Selected(), text, password, maxLength);
    SetPasswordChar(password ? '*' : '\0');
    SetText(text);
    SetMaxLength(maxLength);
    Invalidate();
}

String TCustomInplaceEdit::StoredValue(TTreeNode* Node)
{
    String value;
    bool password = false;
    int maxLength = MaxLength();
    FTree->GetEditText(Node, value, password, maxLength);
    return value;
}

void TCustomInplaceEdit::ReloadText()
{
    TTreeNode* node = FTree->EditNode();
    if (node == nullptr) return;
    const bool skip = FSkipValidate;
    SetText(StoredValue(node));
    if (skip) SkipNextCommit();
    SelectAll();
}

}  // namespace vantrel
