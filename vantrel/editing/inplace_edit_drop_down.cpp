// TVantrelInplaceEdit: the drop-down list and the keys. While a list style is bound, key and
// character messages pass DoDropDownKeys before and after the open list sees them (Enter and Esc
// close it, Alt+Up and Alt+Down open and close it, Up and Down copy the list's value into the
// text); the ClickKey of an ellipsis node presses the button.

#include <algorithm>
#include <memory>

#include <vantrel/component/vantrel_view.h>
#include <vantrel/editing/popup_check_listbox.h>
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/gdi/rect_helpers.h>
#include <vantrel/platform/vcl/controls/screen.h>
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel {

using namespace win;

namespace {

constexpr int kMaxDropDownRows = 8;

}  // namespace

bool TVantrelInplaceEdit::ListValue(String& Value)
{
    if (FEditStyle == etsCheckList) {
        Value = static_cast<TPopupCheckListbox*>(FActiveList)->GetStrValue();
        return true;
    }
    const int index = FActiveList->ItemIndex();
    if (index == -1) return false;
    Value = FActiveList->Items()->Strings(index);
    return true;
}

void TVantrelInplaceEdit::DropDown()
{
    if (FListVisible || FActiveList == nullptr) return;
    vcl::TCustomListBox& list = *FActiveList;
    TTreeNode* node = Tree()->Selected();
    list.SetWidth(Width());
    list.SetColor(Color());
    list.SetFont(Font());
    // With its window the list knows the height its items really take.
    list.HandleNeeded();
    {
        // Fetched afresh at every drop-down. A handler may hand back a list of its own; none
        // leaves the drop-down empty.
        const auto given = std::make_unique<vcl::TStringList>();
        vcl::TStrings* picks = given.get();
        Tree()->AGetPicklist(node, picks);
        if (picks != nullptr)
            list.Items()->Assign(picks);
        else
            list.Items()->Clear();
    }
    const int count = list.Items()->Count();
    list.SetHeight(std::min(count, kMaxDropDownRows) * list.ItemHeight() + 4);

    // The node's stored value, not the text being edited, decides what starts selected.
    const String value = StoredValue(node);
    list.SetItemIndex(list.Items()->IndexOf(value));
    if (FEditStyle == etsCheckList) static_cast<TPopupCheckListbox&>(list).SetStrValue(value);

    // Never narrower than the editor, wide enough for the longest item.
    int width = list.ClientWidth();
    vcl::TCanvas* canvas = list.Canvas();
    canvas->Font()->Assign(list.Font());
    for (int i = 0; i < count; ++i) width = std::max(width, canvas->TextWidth(list.Items()->Strings(i)));
    list.SetClientWidth(width);

    // Below the editor, or above it when the screen ends before the list would.
    const TPoint corner = Parent()->ClientToScreen(Point(Left(), Top()));
    int y = corner.Y + Height();
    if (vcl::Screen()->Height() < y + list.Height()) y = corner.Y - list.Height();
    SetWindowPos(list.Handle(), HWND_TOP, corner.X, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    FListVisible = true;
    Invalidate();
    win::SetFocus(Handle());
}

void TVantrelInplaceEdit::CloseUp(bool Accept)
{
    if (!FListVisible) return;
    if (const HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
    String value;
    const bool hasValue = ListValue(value);
    SetWindowPos(FActiveList->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    FListVisible = false;
    Invalidate();
    // The value goes to the application directly, for the selected node. When that is the node
    // the editor is bound to, the token keeps the tree view's next commit from overwriting the
    // value with the older text, and the editor then shows what the application made of it. When
    // the selection has moved away from the bound node, the editor's text still stands for that
    // node and is left to be committed for it.
    if (Accept && hasValue && !ReadOnly()) {
        TTreeNode* node = Tree()->Selected();
        const bool bound = node != nullptr && Tree()->EditNode() == node;
        if (bound) SkipNextCommit();
        Tree()->AValidateNodeData(node, value);
        if (bound && Tree()->EditNode() == node) ReloadText();
    }
}

void TVantrelInplaceEdit::ListMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X,
                                      int Y)
{
    (void)Sender;
    (void)Shift;
    // The check list stays open on releases, so that several items can be toggled.
    if (Button != mbLeft || FEditStyle == etsCheckList || FActiveList == nullptr) return;
    const RECT client = FActiveList->ClientRect();
    CloseUp(gdi::PtInRect(&client, Point(X, Y)) != FALSE);
}

// ---------------------------------------------------------------------------------------------
// Keys

void TVantrelInplaceEdit::DoDropDownKeys(WORD& Key, vcl::TShiftState Shift)
{
    const bool alt = Shift.Contains(vcl::ssAlt);
    switch (Key) {
    case VK_RETURN:
    case VK_ESCAPE:
        if (!alt && FListVisible) {
            CloseUp(Key == VK_RETURN);
            Key = 0;
        }
        break;
    case VK_UP:
    case VK_DOWN:
        if (alt) {
            if (FListVisible)
                CloseUp(true);
            else
                DropDown();
            Key = 0;
        } else if (FListVisible) {
            String value;
            if (!ListValue(value)) value.clear();
            SetText(value);
        }
        break;
    default: break;
    }
}

void TVantrelInplaceEdit::WndProc(TMessage& Message)
{
    const bool keyMessage = Message.Msg == WM_KEYDOWN || Message.Msg == WM_CHAR || Message.Msg == WM_SYSKEYDOWN;
    // The drop-down's keys are all ASCII. Any other character goes to the open list as it is,
    // for its search: its code point may lie beyond a key code's word.
    const bool otherChar = Message.Msg == WM_CHAR && Message.WParam >= FirstNonAsciiChar;
    if (keyMessage && otherChar && (FEditStyle == etsPickList || FEditStyle == etsCheckList)) {
        if (FListVisible) {
            SendMessageA(FActiveList->Handle(), Message.Msg, Message.WParam, Message.LParam);
            return;
        }
    } else if (keyMessage && (FEditStyle == etsPickList || FEditStyle == etsCheckList)) {
        vcl::TWMKey key(Message);
        WORD code = key.CharCode;
        const vcl::TShiftState shift = vcl::KeyDataToShiftState(key.KeyData);
        DoDropDownKeys(code, shift);
        key.CharCode = code;
        if (code != 0 && FListVisible) {
            SendMessageA(FActiveList->Handle(), Message.Msg, Message.WParam, Message.LParam);
            DoDropDownKeys(code, shift);
            return;
        }
    }
    inherited::WndProc(Message);
}

void TVantrelInplaceEdit::KeyDown(WORD& Key, vcl::TShiftState Shift)
{
    WORD clickKey = 0;
    vcl::TShiftState clickShift;
    vcl::ShortCutToKey(Tree()->ClickKey(), clickKey, clickShift);
    if (FEditStyle == etsEllipsis && Key == clickKey && Shift == clickShift) {
        Tree()->AEditButtonClick(Tree()->Selected());
        // The shortcut types no character. A pending quit request comes back whatever the
        // filter; it is posted again so that it is not lost.
        MSG pending;
        if (PeekMessageA(&pending, FHandle, WM_CHAR, WM_CHAR, PM_REMOVE) && pending.message == WM_QUIT)
            PostQuitMessage(static_cast<int>(pending.wParam));
        return;
    }
    inherited::KeyDown(Key, Shift);
}

}  // namespace vantrel
