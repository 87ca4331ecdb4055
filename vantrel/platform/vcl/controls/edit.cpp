// TCustomEdit and TEdit.
//
// Index
//   (first, unheaded)   construction, the class descriptions
//   Window              the window's style and class, creating it, keeping its state over a
//                       recreation, the height that follows the font
//   Properties          the settings that reach the window by message or by a new window
//   Selection and clipboard
//   Messages            the change notification, AutoSelect, the text without a window

#include <vantrel/platform/vcl/controls/edit.h>

#include <algorithm>
#include <limits>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/text/utf8.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/scoped_change.h>

namespace vantrel::vcl {

using namespace win;

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    // No csCaptureMouse: the edit window captures the mouse itself while a drag selects.
    FControlStyle = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight};
    // The height of 25 is provisional: AdjustHeight below replaces it, unless the font can't be
    // measured.
    SetBounds(0, 0, 121, 25);
    SetTabStop(true);
    SetParentColor(false);
    AdjustHeight();
}

TCustomEdit::~TCustomEdit()
{
    // The window goes here and not in the base destructor, because virtual calls still reach this
    // class's overrides, DestroyWnd among them, only while this destructor runs.
    Destroying();
    DestroyHandle();
}

TClass TCustomEdit::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TCustomEdit, TWinControl>("TCustomEdit");
    return &info;
}

TClass TCustomEdit::ClassType() const { return StaticClass(); }

TClass TEdit::StaticClass()
{
    // The values given for ParentColor and TabStop repeat what the TCustomEdit constructor sets,
    // so a change there has to be made here too.
    static const TClassInfo info =
        TClassBuilder<TEdit, TCustomEdit>("TEdit")
            .Unpublish("Caption")
            .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
            .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
            .Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, true)
            .Property("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize, true)
            .Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, bsSingle)
            .Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection, true)
            .Property("ImeMode", &TWinControl::ImeMode, &TWinControl::SetImeMode, imDontCare)
            .Property("ImeName", &TWinControl::ImeName, &TWinControl::SetImeName, TImeName())
            .Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0)
            .Property(
                "PasswordChar",
                [](TCustomEdit& E) { return E.PasswordChar() != 0 ? String(1, E.PasswordChar()) : String(); },
                [](TCustomEdit& E, const String& Value) {
                    // The character is published as a string: no mask reads as an empty string,
                    // "*" sets the mask, and "**" raises before anything is changed.
                    if (Value.size() > 1) throw EPropertyError("Invalid property value: one character expected");
                    E.SetPasswordChar(Value.empty() ? '\0' : Value[0]);
                },
                String())
            .Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false)
            .Property("Text", &TControl::Text, &TControl::SetText, String())
            .Property("OnChange", &TCustomEdit::OnChange);
    return &info;
}

TClass TEdit::ClassType() const { return StaticClass(); }

// ---------------------------------------------------------------------------------------------
// Window

void TCustomEdit::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    // The base parameters come first, as the lines below only add style bits to them. The fields
    // read here are the lasting record of each setting, so a recreated window gets the same look.
    CreateSubClass(Params, "EDIT");
    Params.Style |= WS_CLIPCHILDREN | ES_AUTOHSCROLL | ES_AUTOVSCROLL;
    if (FBorderStyle == bsSingle) {
        // With Ctl3D the single border is a sunken client edge.
        if (Ctl3D())
            Params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            Params.Style |= WS_BORDER;
    }
    if (FPasswordChar != 0) Params.Style |= ES_PASSWORD;
    if (FReadOnly) Params.Style |= ES_READONLY;
    if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
}

// Creates the window, then puts back what an edit window doesn't take from its creation styles:
// text limit, modified flag, mask character and selection. DestroyWnd saved the flag and the
// selection from the previous window, so the two methods must stay in step.
void TCustomEdit::CreateWnd()
{
    {
        // Keeps CNCommand from reporting EN_CHANGE as a user's change while the base class creates
        // the window. The block ends the suppression before the messages below are sent.
        const TScopedChange creating(FCreating, true);
        TWinControl::CreateWnd();
    }
    SendMessageA(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(std::max(FMaxLength, 0)), 0);
    SendMessageA(FHandle, EM_SETMODIFY, FModified ? TRUE : FALSE, 0);
    // The cast through unsigned char stops a character above 127 from being sign-extended into a
    // different, much larger value.
    if (FPasswordChar != 0) SendMessageA(FHandle, EM_SETPASSWORDCHAR, static_cast<unsigned char>(FPasswordChar), 0);
    SendMessageA(FHandle, EM_SETSEL, static_cast<WPARAM>(FSelStart), FSelEnd);
    UpdateHeight();
}

void TCustomEdit::DestroyWnd()
{
    // Both reads ask the live window, so they must come before the base class destroys it;
    // afterwards Modified and GetSel would return the older values in the fields.
    FModified = Modified();
    GetSel(FSelStart, FSelEnd);
    TWinControl::DestroyWnd();
}

// The font's height plus the border's: 8 border pixels with the sunken edge, 6 with the plain
// border.
void TCustomEdit::AdjustHeight()
{
    gdi::TEXTMETRICA metrics;
    {
        // The screen's DC serves here, so the height can be worked out before the control has a
        // window. The block deselects the font and then releases the DC before SetHeight runs.
        gdi::TWindowDCGuard screen(nullptr, gdi::TWindowDCGuard::aClient);
        if (!screen) return;
        gdi::TSelectObjectGuard font(screen.DC(), Font()->Handle());
        if (!gdi::GetTextMetricsA(screen.DC(), &metrics)) return;
    }
    // With a one-pixel system border and a font 13 pixels high, the control becomes 21 high with
    // Ctl3D and 19 without.
    const int border = GetSystemMetrics(SM_CYBORDER) * (Ctl3D() ? 8 : 6);
    SetHeight(metrics.tmHeight + border);
}

// Keeps csFixedHeight in step with AutoSize and the border style; CMFontChanged relies on that
// flag alone. Switching to a free height leaves the present height as it is.
void TCustomEdit::UpdateHeight()
{
    if (FAutoSize && FBorderStyle == bsSingle) {
        FControlStyle.Include(csFixedHeight);
        AdjustHeight();
    } else {
        FControlStyle.Exclude(csFixedHeight);
    }
}

// ---------------------------------------------------------------------------------------------
// Properties

void TCustomEdit::SetAutoSize(bool Value)
{
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    UpdateHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    // The height is settled first, so the new window is created at its final size. The border
    // itself is a creation style, hence the recreation.
    UpdateHeight();
    RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool Value)
{
    if (FHideSelection == Value) return;
    FHideSelection = Value;
    RecreateWnd();
}

void TCustomEdit::SetMaxLength(int Value)
{
    if (FMaxLength == Value) return;
    FMaxLength = Value;
    // The field keeps the value as given, while the window is sent 0 for a negative one. To an
    // edit window 0 means its own largest limit, not that no text is allowed.
    if (HandleAllocated()) SendMessageA(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(std::max(Value, 0)), 0);
}

void TCustomEdit::SetPasswordChar(char Value)
{
    if (FPasswordChar == Value) return;
    // True only when masking is switched on or off: from 0 to '*' it is true, from '*' to '#'
    // false.
    const bool styleChanges = (FPasswordChar == 0) != (Value == 0);
    FPasswordChar = Value;
    if (!HandleAllocated()) return;
    // Masked or not is a window style, and so may be what a derived CreateParams chooses from
    // it: only a new window has the style that matches.
    if (styleChanges) {
        RecreateWnd();
        return;
    }
    // The edit window doesn't redraw by itself when its mask character changes, so the whole
    // client area is invalidated after the message.
    SendMessageA(FHandle, EM_SETPASSWORDCHAR, static_cast<unsigned char>(Value), 0);
    InvalidateRect(FHandle, nullptr, TRUE);
}

void TCustomEdit::SetReadOnly(bool Value)
{
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    if (HandleAllocated()) SendMessageA(FHandle, EM_SETREADONLY, Value ? TRUE : FALSE, 0);
}

// While a window exists it owns the flag, since typing sets it there. FModified counts only
// without a window and may be out of date until DestroyWnd refreshes it.
bool TCustomEdit::Modified() const
{
    if (!HandleAllocated()) return FModified;
    return SendMessageA(FHandle, EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool Value)
{
    if (HandleAllocated())
        SendMessageA(FHandle, EM_SETMODIFY, Value ? TRUE : FALSE, 0);
    else
        FModified = Value;
}

// ---------------------------------------------------------------------------------------------
// Selection and clipboard

void TCustomEdit::GetSel(int& Start, int& End) const
{
    if (HandleAllocated()) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageA(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        Start = static_cast<int>(start);
        End = static_cast<int>(end);
        return;
    }
    // In characters, as the window counts.
    const int length = static_cast<int>(text::CharCount(FText));
    Start = std::clamp(FSelStart, 0, length);
    End = std::clamp(FSelEnd, 0, length);
}

void TCustomEdit::SetSel(int Start, int End)
{
    if (HandleAllocated()) {
        SendMessageA(FHandle, EM_SETSEL, static_cast<WPARAM>(static_cast<LPARAM>(Start)), End);
        return;
    }
    // Kept as the window would take it, in characters: -1 as end selects to the end, -1 as start
    // keeps the caret.
    const int length = static_cast<int>(text::CharCount(FText));
    if (Start < 0) {
        FSelStart = FSelEnd = std::clamp(FSelEnd, 0, length);
        return;
    }
    FSelStart = std::min(Start, length);
    FSelEnd = End < 0 ? length : std::min(End, length);
}

int TCustomEdit::SelStart() const
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    return std::min(start, end);
}

// Collapses the selection to a caret. Negative values become 0 because SetSel gives a start of -1
// a meaning of its own.
void TCustomEdit::SetSelStart(int Value) { SetSel(std::max(Value, 0), std::max(Value, 0)); }

int TCustomEdit::SelLength() const
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    return std::abs(end - start);
}

void TCustomEdit::SetSelLength(int Value)
{
    const int start = SelStart();
    // Any length is taken, however large: the end is clamped to the text.
    const long long end = static_cast<long long>(start) + Value;
    // The sum is made in 64 bits so that a huge length can't overflow. The lower bound matters
    // too: start 4 with length -5 gives -1, which SetSel would take as "to the end"; clamped to 0,
    // it selects the four characters before the start.
    SetSel(start, static_cast<int>(std::clamp<long long>(end, 0, std::numeric_limits<int>::max())));
}

String TCustomEdit::SelText() const
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (start > end) std::swap(start, end);
    const String text = Text();
    // The selection counts characters; the text is UTF-8.
    const std::size_t from = text::ByteOffsetOfChar(text, static_cast<std::size_t>(start));
    const std::size_t to = text::ByteOffsetOfChar(text, static_cast<std::size_t>(end));
    return text.substr(from, to - from);
}

void TCustomEdit::SetSelText(const String& Value)
{
    if (HandleAllocated()) {
        SendMessageA(FHandle, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Value.c_str()));
        return;
    }
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (start > end) std::swap(start, end);
    String text = Text();
    const std::size_t from = text::ByteOffsetOfChar(text, static_cast<std::size_t>(start));
    const std::size_t to = text::ByteOffsetOfChar(text, static_cast<std::size_t>(end));
    text.replace(from, to - from, Value);
    SetText(text);
    FSelStart = FSelEnd = static_cast<int>(text::CharIndexOfByte(text, from + Value.size()));
}

void TCustomEdit::SelectAll() { SetSel(0, -1); }

void TCustomEdit::ClearSelection()
{
    if (HandleAllocated())
        SendMessageA(FHandle, WM_CLEAR, 0, 0);
    else
        SetSelText(String());
}

// The clipboard is the window's business: these need the window and create it.
void TCustomEdit::CopyToClipboard() { SendMessageA(Handle(), WM_COPY, 0, 0); }

void TCustomEdit::CutToClipboard() { SendMessageA(Handle(), WM_CUT, 0, 0); }

void TCustomEdit::PasteFromClipboard() { SendMessageA(Handle(), WM_PASTE, 0, 0); }

// The undo buffer lives in the window, so without one there is nothing to undo, and asking doesn't
// create it.
bool TCustomEdit::CanUndo() const { return HandleAllocated() && SendMessageA(FHandle, EM_CANUNDO, 0, 0) != 0; }

void TCustomEdit::Undo()
{
    if (HandleAllocated()) SendMessageA(FHandle, WM_UNDO, 0, 0);
}

void TCustomEdit::ClearUndo()
{
    if (HandleAllocated()) SendMessageA(FHandle, EM_EMPTYUNDOBUFFER, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// Messages

void TCustomEdit::Change()
{
    if (OnChange) OnChange(this);
}

TMessageTable<TCustomEdit> TCustomEdit::MessageRoutes()
{
    static constexpr auto routes = MakeRoutes(std::to_array<TMessageRoute<TCustomEdit>>({
        VANTREL_ROUTE(TCustomEdit, CN_COMMAND, CNCommand),
    }));
    return routes.Table();
}

void TCustomEdit::Dispatch(TMessage& Message)
{
    if (!RouteMessage(*this, MessageRoutes(), Message)) TWinControl::Dispatch(Message);
}

void TCustomEdit::CNCommand(TWMCommand& Message)
{
    // Other notification codes are dropped here: Dispatch returns after this handler and doesn't
    // pass CN_COMMAND on to TWinControl.
    if (Message.NotifyCode == EN_CHANGE && !FCreating) Change();
}

void TCustomEdit::CMEnter(TMessage& Message)
{
    // A click places the caret where it lands; only the keyboard (or the program) selects all.
    if (FAutoSelect && !FControlState.Contains(csLButtonDown) &&
        (static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE)) & ES_MULTILINE) == 0)
        SelectAll();
    TWinControl::CMEnter(Message);
}

void TCustomEdit::CMTextChanged(TMessage& Message)
{
    TWinControl::CMTextChanged(Message);
    // A single-line edit window sends EN_CHANGE when its text is set, and CNCommand reports that.
    // A multiline one doesn't, and without a window nothing is sent, so only those two cases call
    // Change here; calling it for all would fire OnChange twice.
    if (!HandleAllocated() || (static_cast<DWORD>(GetWindowLongA(FHandle, GWL_STYLE)) & ES_MULTILINE) != 0) Change();
}

void TCustomEdit::CMFontChanged(TMessage& Message)
{
    TWinControl::CMFontChanged(Message);
    // While a form is being loaded in the designer the height is left alone.
    if (FControlStyle.Contains(csFixedHeight) &&
        !(ComponentState().Contains(csDesigning) && ComponentState().Contains(csLoading)))
        AdjustHeight();
}

void TCustomEdit::CMCtl3DChanged(TMessage& Message)
{
    // Ctl3D decides between a sunken edge and a plain border, which differ in both height and
    // creation style. Without a border neither depends on it, so the window is kept.
    if (FBorderStyle == bsSingle) {
        UpdateHeight();
        RecreateWnd();
    }
    TWinControl::CMCtl3DChanged(Message);
}

}  // namespace vantrel::vcl
