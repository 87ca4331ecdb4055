/*
 * Holds what the application's forms and controls share: the forms by recent focus, the active
 * form and control, the cursor and the input methods. The form and control pointers are not owned,
 * so RemoveForm and ControlRemoved must run before such an object goes away.
 */
#include <vantrel/platform/vcl/controls/screen.h>

#include <algorithm>

#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {

int TScreen::Width() const { return win::GetSystemMetrics(win::SM_CXSCREEN); }

int TScreen::Height() const { return win::GetSystemMetrics(win::SM_CYSCREEN); }

TCustomForm* TScreen::Forms(int Index) const
{
    if (Index < 0 || Index >= FormCount()) throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FForms[static_cast<std::size_t>(Index)];
}

void TScreen::SetCursor(TCursor Value)
{
    if (FCursor == Value) return;
    FCursor = Value;
    // Show the new shape at once rather than at the next mouse move.
    if (Value != crDefault) win::SetCursor(Cursors(Value));
}

// Layout 0 means the calling thread, here the one that makes the first call to Screen().
TScreen::TScreen() : FDefaultKbLayout(win::GetKeyboardLayout(0)) {}

// Returns a reference, so the no-match case needs a string that outlives the call. A returned name
// refers into FImes, and a later AddIme may invalidate it.
const String& TScreen::DefaultIme() const
{
    static const String none;
    for (const TInputMethod& ime : FImes)
        if (ime.Layout == FDefaultKbLayout) return ime.Name;
    return none;
}

void TScreen::AddIme(const TImeName& Name, win::HKL Layout)
{
    // Names are unique apart from case: adding one again replaces its layout and keeps the first
    // spelling.
    for (TInputMethod& ime : FImes)
        if (SameText(ime.Name, Name)) {
            ime.Layout = Layout;
            return;
        }
    FImes.push_back({Name, Layout});
}

win::HKL TScreen::ImeLayout(const TImeName& Name) const
{
    for (const TInputMethod& ime : FImes)
        if (SameText(ime.Name, Name)) return ime.Layout;
    return nullptr;
}

void TScreen::AddForm(TCustomForm* Form) { FForms.push_back(Form); }

void TScreen::RemoveForm(TCustomForm* Form)
{
    std::erase(FForms, Form);
    if (FActiveForm == Form) {
        FActiveForm = nullptr;
        FActiveControl = nullptr;
    }
    if (FFocusedForm == Form) FFocusedForm = nullptr;
}

void TScreen::SetFocused(TCustomForm* Form, TWinControl* Control)
{
    FActiveForm = Form;
    FActiveControl = Control;
    auto it = std::find(FForms.begin(), FForms.end(), Form);
    // Moves the form to the front and keeps the order of the rest: A, B, C with C focused becomes
    // C, A, B. A form not in the list changes no order.
    if (it != FForms.end()) std::rotate(FForms.begin(), it, it + 1);
}

void TScreen::ControlRemoved(const TWinControl* Control)
{
    if (FActiveControl == Control) FActiveControl = nullptr;
}

TScreen* Screen()
{
    static TScreen instance;
    return &instance;
}

// Callers share one object, so a reference kept from an earlier call sees the values of the latest
// one.
const TSysLocale& SysLocale()
{
    // Read again on every call: the window system may be reset under a running program's tests.
    static TSysLocale locale;
    locale.FarEast = win::SysLocaleFarEast();
    locale.MiddleEast = win::SysLocaleMiddleEast();
    return locale;
}

}  // namespace vantrel::vcl
