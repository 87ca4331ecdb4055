#pragma once
// TScreen: the display and the forms of the application, reached through Screen(); and the
// system locale, through SysLocale().

#include <vector>

#include <vantrel/platform/vcl/controls/control_types.h>
#include <vantrel/platform/vcl/controls/cursors.h>
#include <vantrel/platform/vcl/object.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

class TCustomForm;
class TWinControl;

class TScreen : public TObject {
public:
    TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    int Width() const;
    int Height() const;

    // The form and the control that had the focus last.
    TCustomForm* ActiveForm() const { return FActiveForm; }
    TWinControl* ActiveControl() const { return FActiveControl; }
    // Forms in the order they were last focused, the most recent first.
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TCustomForm* Forms(int Index) const;

    // A cursor for every control of the application while it is not crDefault.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    win::HCURSOR Cursors(TCursor Index) const { return CursorToHandle(Index); }

    // The keyboard layout active when the screen was made, and the name of its input method
    // ('' when it is a plain layout).
    win::HKL DefaultKbLayout() const { return FDefaultKbLayout; }
    const String& DefaultIme() const;

    // The input methods the system offers, by name; this system installs none, a host may add
    // the ones it has.
    struct TInputMethod {
        TImeName Name;
        win::HKL Layout = nullptr;
    };
    const std::vector<TInputMethod>& Imes() const { return FImes; }
    void AddIme(const TImeName& Name, win::HKL Layout);
    // The layout of the input method named Name (ignoring case), or nullptr.
    win::HKL ImeLayout(const TImeName& Name) const;

private:
    friend class TCustomForm;
    friend class TWinControl;

    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);
    // The form and control now holding the focus; the form moves to the front of Forms.
    void SetFocused(TCustomForm* Form, TWinControl* Control);
    void ControlRemoved(const TWinControl* Control);

    std::vector<TCustomForm*> FForms;
    TCustomForm* FActiveForm = nullptr;
    TWinControl* FActiveControl = nullptr;
    TCustomForm* FFocusedForm = nullptr;
    TCursor FCursor = crDefault;
    win::HKL FDefaultKbLayout;
    std::vector<TInputMethod> FImes;
};

TScreen* Screen();

struct TSysLocale {
    bool FarEast = false;
    bool MiddleEast = false;
};
const TSysLocale& SysLocale();

}  // namespace vantrel::vcl
