// TWinControl: taking and giving up the keyboard focus, OnEnter / OnExit, and the tab order
// among a parent's windowed children. The form decides who is focused (forms.h); the focus
// messages' bookkeeping before the handlers run is in WndProc (win_control.cpp).

#include <algorithm>

#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/controls/screen.h>
#include <vantrel/platform/vcl/controls/win_control.h>
#include <vantrel/platform/vcl/menus/popup_menu.h>

namespace vantrel::vcl {

using namespace win;

// ---------------------------------------------------------------------------------------------
// Focus

bool TWinControl::Focused() const { return FHandle != nullptr && !FLosingFocus && GetFocus() == FHandle; }

// Checks every control from this one up to the form, because a hidden or disabled parent blocks
// its children too. The form is left out of the walk and tested last; without one, the walk runs
// to the topmost parent.
bool TWinControl::CanFocus() const
{
    const TCustomForm* form = GetParentForm(this);
    for (const TControl* c = this; c != nullptr && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    if (form != nullptr) return form->Visible() && form->Enabled();
    return true;
}

void TWinControl::SetFocus()
{
    // Inside a form the request goes through the form, so its record of the focused control stays
    // in step with the window focus.
    if (TCustomForm* form = GetParentForm(this))
        form->FocusControl(this);
    else
        win::SetFocus(Handle());
}

void TWinControl::RemoveFocus(bool Removing)
{
    // A form never asks itself to give up the focus, and a control outside a form has nobody to
    // ask.
    if (TCustomForm* form = GetParentForm(this); form != nullptr && form != this) form->DefocusControl(this, Removing);
}

void TWinControl::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit) OnExit(this);
}

void TWinControl::CMEnter(TMessage& Message)
{
    (void)Message;
    DoEnter();
}

void TWinControl::CMExit(TMessage& Message)
{
    (void)Message;
    DoExit();
}

void TWinControl::WMSetFocus(TWMSetFocus& Message)
{
    // Has to precede SetIme, which reads the caret position.
    DefaultHandler(Message);
    SetIme();
}

void TWinControl::WMKillFocus(TWMKillFocus& Message)
{
    DefaultHandler(Message);
    ResetIme();
    // A menu opened for this control does not outlive its focus.
    if (TPopupMenu* menu = PopupMenu(); menu != nullptr && menu->PopupComponent() == this) menu->CloseMenu();
}

// ---------------------------------------------------------------------------------------------
// Input method

void TWinControl::SetIme()
{
    if (!SysLocale().FarEast || ComponentState().Contains(csDesigning) || FHandle == nullptr) return;
    if (!FImeName.empty()) {
        const HKL layout = Screen()->ImeLayout(FImeName);
        if (layout != nullptr && layout != GetKeyboardLayout(0)) ActivateKeyboardLayout(layout, KLF_ACTIVATE);
    }
    // Tested after the layout switch, so imDisable skips only the placing of the composition
    // window; a named layout is still activated.
    if (FImeMode == imDisable) return;
    // The default processing has placed the caret of a control that shows one by now.
    POINT caret = Point(0, 0);
    GetCaretPos(&caret);
    SetImeCompositionWindow(FHandle, caret);
}

void TWinControl::ResetIme()
{
    // Without an FImeName, SetIme switched nothing, so the layout the user chose is left alone.
    if (!SysLocale().FarEast || ComponentState().Contains(csDesigning) || FImeName.empty()) return;
    const HKL layout = Screen()->DefaultKbLayout();
    if (layout != GetKeyboardLayout(0)) ActivateKeyboardLayout(layout, KLF_ACTIVATE);
}

void TWinControl::CMFocusChanged(TCMFocusChanged& Message) { Broadcast(Message); }

// ---------------------------------------------------------------------------------------------
// Tab order

void TWinControl::SetTabStop(bool Value)
{
    if (FTabStop == Value) return;
    FTabStop = Value;
    // Before the window exists, FTabStop alone holds the setting.
    if (FHandle != nullptr) {
        const DWORD style = static_cast<DWORD>(GetWindowLongA(FHandle, GWL_STYLE));
        SetWindowLongA(FHandle, GWL_STYLE, static_cast<LONG>(Value ? style | WS_TABSTOP : style & ~WS_TABSTOP));
    }
    Perform(CM_TABSTOPCHANGED, 0, 0);
}

// The order is the position in the parent's FTabList, not a stored number, so moving one control
// renumbers its siblings by itself. -1 means no parent or not listed.
int TWinControl::TabOrder() const
{
    if (FParent == nullptr) return -1;
    const auto& list = FParent->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int Value)
{
    // While the component is being read the value is only stored, and the list stays as it is.
    if (ComponentState().Contains(csReading)) {
        FPendingTabOrder = Value;
        return;
    }
    if (FParent == nullptr) return;
    auto& list = FParent->FTabList;
    const int count = static_cast<int>(list.size());
    const int current = TabOrder();
    if (current < 0) return;
    // Out-of-range values mean last place: with four children, -1 and 9 both become 3.
    if (Value < 0 || Value >= count) Value = count - 1;
    if (Value == current) return;
    list.erase(list.begin() + current);
    // Value counts positions after the removal: moving A to 2 in A B C D leaves B C D, then gives
    // B C A D.
    list.insert(list.begin() + Value, this);
}

// Depth first: each child is followed at once by its own descendants. Appends to List without
// clearing it.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const
{
    for (TWinControl* child : FTabList) {
        List.push_back(child);
        child->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int count = static_cast<int>(list.size());
    auto found = std::find(list.begin(), list.end(), CurControl);
    // An unlisted CurControl starts one step outside the range, so the first step lands on entry 0
    // going forward or on the last entry going back.
    int start = found == list.end() ? (GoForward ? count - 1 : 0) : static_cast<int>(found - list.begin());
    int i = start;
    // The start is tested last, after a full circle, so CurControl itself is returned when nothing
    // else qualifies.
    do {
        i = GoForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* candidate = list[static_cast<std::size_t>(i)];
        if (candidate->CanFocus() && (!CheckTabStop || candidate->TabStop()) &&
            (!CheckParent || candidate->Parent() == this))
            return candidate;
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop)
{
    // A tab-stop search covers all descendants; without tab stops it keeps to direct children. If
    // nothing qualifies, the focus stays put.
    if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) next->SetFocus();
}

}  // namespace vantrel::vcl
