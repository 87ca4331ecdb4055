#pragma once
// TControl: the root of every visual component: position, parent, visibility, colour, font,
// text, the mouse input methods and the message machinery.
//
// How a message reaches a handler
//   Perform(Msg, WParam, LParam) builds a TMessage and calls WindowProc, a replaceable member
//   that points at the virtual WndProc by default (save it and install your own to subclass an
//   instance). WndProc does the bookkeeping every control needs (mouse capture and button
//   state, cancel mode, see below), then calls the virtual Dispatch. Dispatch switches on the
//   message number and calls the typed handler; what no class handles ends in the virtual
//   DefaultHandler (TControl: nothing; TWinControl: the window's default procedure).
//
// Handlers with "inherited" semantics
//   A derived class's Dispatch handles its own messages and hands everything else to its
//   base's Dispatch. A handler that wants the ancestors' handling of the same message (the
//   classic "inherited") calls the base's Dispatch with the message:
//
//     void TMyControl::Dispatch(TMessage& m) {
//         switch (m.Msg) {
//         case WM_NCHITTEST: return WMNCHitTest(m);
//         }
//         TBase::Dispatch(m);                 // not ours: the ancestors decide
//     }
//     void TMyControl::WMNCHitTest(TMessage& m) {
//         TBase::Dispatch(m);                 // "inherited": the ancestors' handling of the same message
//         if (...) m.Result = HTSIZE;
//     }
//
//   The protected handlers of the library (WMLButtonDown, WMSetFocus ...) are virtual too, so
//   a derived class may instead override one and call TBase::WMLButtonDown(m) as "inherited".
//   Either way the chain ends in DefaultHandler exactly once.
//
// Mouse bookkeeping in WndProc (before Dispatch)
//   - a double click on a control without csDoubleClicks arrives as a second button press;
//   - any button press first sends CM_CANCELMODE (lParam: the pressed control) to the active
//     control of every active form up the parent chain, the pressed control itself included,
//     so a receiver compares TCMCancelMode::Sender() with itself before cancelling anything;
//   - a left press records csLButtonDown, takes the mouse capture when csCaptureMouse is in
//     ControlStyle and records csClicked when csClickEvents is; a left release clears
//     csLButtonDown. WMLButtonUp releases the capture and calls Click when csClicked was
//     recorded and the release lies inside the client area.
//
// Coordinates: Left/Top are in the parent's client coordinates (screen coordinates for a
// control without a parent).

#include <memory>

#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/vcl/controls/control_messages.h>
#include <vantrel/platform/vcl/controls/control_types.h>
#include <vantrel/platform/vcl/controls/cursors.h>
#include <vantrel/platform/vcl/controls/shortcuts.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/graphics/font.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

class TWinControl;
class TCustomForm;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    // Parent: the windowed control this one lives in. Setting it moves the control into the
    // new parent's control list (out of the old one's first); a windowed control with a parent
    // is a child window of it.
    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    win::TRect BoundsRect() const { return win::Rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
    void SetBoundsRect(const win::TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }

    // (0, 0, width, height) of the client area.
    virtual win::TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Right; }
    int ClientHeight() const { return ClientRect().Bottom; }
    void SetClientWidth(int Value) { SetClientSize(Value, ClientHeight()); }
    void SetClientHeight(int Value) { SetClientSize(ClientWidth(), Value); }
    // Screen position of the client area's top-left corner.
    virtual win::TPoint ClientOrigin() const;
    win::TPoint ClientToScreen(const win::TPoint& Point) const;
    win::TPoint ScreenToClient(const win::TPoint& Point) const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show();
    void Hide();

    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);

    // The control's own font object; SetFont copies Value into it.
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);

    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool Value);

    // Text and Caption are the same string. Reading and writing go through WM_GETTEXT and
    // WM_SETTEXT, so a windowed control keeps it in its window; a change sends CM_TEXTCHANGED.
    String Text() const;
    void SetText(const String& Value);
    String Caption() const { return Text(); }
    void SetCaption(const String& Value) { SetText(Value); }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);

    const String& Hint() const { return FHint; }
    void SetHint(const String& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);

    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState Value) { FControlState = Value; }
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

    // Sends the message straight to WindowProc and returns its Result.
    win::LRESULT Perform(win::UINT Msg, win::WPARAM WParam, win::LPARAM LParam);
    TWndMethod WindowProc;

    // The bookkeeping described at the top, then Dispatch.
    virtual void WndProc(win::TMessage& Message);
    virtual void Dispatch(win::TMessage& Message);
    virtual void DefaultHandler(win::TMessage& Message);

    virtual void Invalidate();
    // Invalidate and Update.
    virtual void Repaint();
    virtual void Update();
    void Refresh() { Repaint(); }

    // True while the control (or, for a non-windowed control, its parent window on its
    // behalf) holds the mouse capture.
    bool MouseCapture() const;
    void SetMouseCapture(bool Value);

    void BringToFront();
    void SendToBack();

    TComponent* GetParentComponent() const override;
    bool HasParent() const override;
    void SetName(const String& NewName) override;

    // Events.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TNotifyEvent OnResize;

protected:
    void SetParentComponent(TComponent* Value) override;
    void Loaded() override;

    virtual void SetClientSize(int AWidth, int AHeight);
    // Called when the bounds changed; fires OnResize when the size did.
    virtual void Resize();
    void RequestAlign();

    // Input methods; the base versions fire the events.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void Click();
    virtual void DblClick();
    // True when the wheel was handled (OnMouseWheel set Handled).
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, win::TPoint MousePos);

    // Message handlers (TControl level). Each ends in DefaultHandler through "inherited".
    virtual void WMLButtonDown(win::TMessage& Message);
    virtual void WMLButtonDblClk(win::TMessage& Message);
    virtual void WMLButtonUp(win::TMessage& Message);
    virtual void WMRButtonDown(win::TMessage& Message);
    virtual void WMRButtonDblClk(win::TMessage& Message);
    virtual void WMRButtonUp(win::TMessage& Message);
    virtual void WMMButtonDown(win::TMessage& Message);
    virtual void WMMButtonDblClk(win::TMessage& Message);
    virtual void WMMButtonUp(win::TMessage& Message);
    virtual void WMMouseMove(win::TMessage& Message);
    virtual void WMMouseWheel(win::TMessage& Message);
    virtual void WMCancelMode(win::TMessage& Message);
    virtual void CMVisibleChanged(win::TMessage& Message);
    virtual void CMEnabledChanged(win::TMessage& Message);
    virtual void CMColorChanged(win::TMessage& Message);
    virtual void CMFontChanged(win::TMessage& Message);
    virtual void CMParentColorChanged(win::TMessage& Message);
    virtual void CMParentFontChanged(win::TMessage& Message);
    virtual void CMParentCtl3DChanged(win::TMessage& Message);
    virtual void CMCtl3DChanged(win::TMessage& Message) { DefaultHandler(Message); }
    virtual void CMParentShowHintChanged(win::TMessage& Message);
    virtual void CMTextChanged(win::TMessage& Message) { DefaultHandler(Message); }
    virtual void CMMouseEnter(win::TMessage& Message) { DefaultHandler(Message); }
    virtual void CMMouseLeave(win::TMessage& Message) { DefaultHandler(Message); }

    void DoMouseDown(win::TMessage& Message, TMouseButton Button, TShiftState Shift);
    void DoMouseUp(win::TMessage& Message, TMouseButton Button);

    // The text of a control without a window (a windowed control keeps it in the window while
    // it has one and here while it has none).
    String FText;
    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TControlState FControlState;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};

private:
    friend class TWinControl;

    void FontChanged(TObject* Sender);
    // Sends CM_CANCELMODE to the parent form's active control (see the top comment).
    void SendCancelMode();

    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    TCursor FCursor = crDefault;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    TAlign FAlign = alNone;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
};

// The form at the top of Control's parent chain, or nullptr.
TCustomForm* GetParentForm(const TControl* Control);

}  // namespace vantrel::vcl
