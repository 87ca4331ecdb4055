#pragma once
// TControl: the root of every visual component: position, parent, visibility, colour, font,
// text, the mouse input methods and the message machinery.
//
// How a message reaches a handler
//   Perform(Msg, WParam, LParam) builds a TMessage and calls WindowProc, a replaceable member
//   that points at the virtual WndProc by default (save it and install your own to subclass an
//   instance). WndProc does the bookkeeping every control needs (mouse capture and button
//   state, cancel mode, see below), then calls the virtual Dispatch. Dispatch looks the message
//   up in its class's table of routes (message_routes.h) and calls the message's handler;
//   what no class handles ends in the virtual DefaultHandler (TControl: the text of a control
//   without a window; TWinControl: the window's default procedure).
//
// One handler per message
//   Every message the library handles has one virtual handler, declared by the class that
//   introduces it and listed in that class's table alone: TControl the mouse messages (a
//   left press on the frame among them) and the CM_ notifications every control gets (the
//   cancel mode among them), TWinControl the focus, key, non-client and window messages (the
//   special-key question among them), TCustomControl WM_PAINT, TCustomForm activation and
//   closing, TCustomTreeView WM_VSCROLL. The handler is named after the message and takes the
//   message's typed view (typed_messages.h), or the TMessage itself for a message that has none.
//   Its base version is the default: mostly DefaultHandler.
//
//   A derived class overrides the handler and calls the base's handler as "inherited":
//
//     void TMyControl::WMNCCalcSize(TWMNCCalcSize& Message) {   // override
//         TBase::WMNCCalcSize(Message);                          // "inherited": the frame first
//         Message.Rect()->Top += 20;                             // then a band of our own
//     }
//
//   Leaving the call out means "not passed on". A class gets a table and a Dispatch of its own
//   only for messages no ancestor has a handler for; it routes them to new virtual handlers
//   and hands everything else to the base's Dispatch:
//
//     TMessageTable<TMyControl> TMyControl::MessageRoutes() {
//         static constexpr auto routes = MakeRoutes(std::to_array<TMessageRoute<TMyControl>>({
//             VANTREL_ROUTE(TMyControl, WM_MYMESSAGE, WMMyMessage),   // a handler this class introduces
//         }));
//         return routes.Table();
//     }
//     void TMyControl::Dispatch(TMessage& m) {
//         if (!RouteMessage(*this, MessageRoutes(), m)) TBase::Dispatch(m);   // not ours: the ancestors decide
//     }
//
//   Never list a message that an ancestor's table lists, and never call Dispatch from a
//   handler as its "inherited": the base's Dispatch calls the virtual handler again, which is
//   the override itself, so it re-enters without end. The routing tests read every table.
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
// control without a parent). Left, Top, Width and Height keep whatever was set; wherever they
// are combined (edges, origins, mapped points, alignment) the sum is taken in 64 bits and
// clamped to the window system's coordinate range (coord_range.h), as the window itself is.
//
// Anchors and constraints (control_anchors.cpp)
//   Constraints limit the size SetBounds gives, whoever calls it (the program, alignment,
//   anchoring). A control not aligned keeps, when its parent's client area changes size, its
//   distance to each parent edge in Anchors: left and right anchored, it grows with the width;
//   right only, it moves with the right edge; neither, its centre stays at the same fraction of
//   the width (the same for top and bottom). The distances are taken whenever the control is
//   placed by other means than its anchors, against the client size of a parent that has its
//   window (else at the parent's next alignment), and every later placement is computed from
//   them, so growing and shrinking back returns the control exactly to where it was.

#include <memory>

#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/vcl/controls/control_messages.h>
#include <vantrel/platform/vcl/controls/control_types.h>
#include <vantrel/platform/vcl/controls/cursors.h>
#include <vantrel/platform/vcl/controls/drag_types.h>
#include <vantrel/platform/vcl/controls/message_routes.h>
#include <vantrel/platform/vcl/controls/shortcuts.h>
#include <vantrel/platform/vcl/controls/size_constraints.h>
#include <vantrel/platform/vcl/controls/typed_messages.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/graphics/font.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

class TWinControl;
class TCustomForm;
class TPopupMenu;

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

    // What only some controls are, asked without the code every control shares naming their
    // classes: the windowed control (TWinControl) or the form (TCustomForm) this one is, else
    // nullptr.
    virtual TWinControl* AsWinControl() { return nullptr; }
    virtual TCustomForm* AsCustomForm() { return nullptr; }

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // The bounds in the parent's coordinates as a window placed there would hold them: edges
    // clamped to the window system's range, a negative size empty (the stored values may be
    // anything that was set).
    win::TRect BoundsRect() const { return win::CoordRect(FLeft, FTop, FWidth, FHeight); }
    // Left and Top as R has them; a width or height beyond the int range is saturated.
    void SetBoundsRect(const win::TRect& R);

    // (0, 0, width, height) of the client area; a control without a window has the size of
    // its BoundsRect.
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

    // Only a middle-east system locale (SysLocale().MiddleEast) turns the mode into right-to-left
    // reading (every mode but bdLeftToRight), a left scroll bar (bdRightToLeft and
    // bdRightToLeftNoAlign) and reversed alignment (bdRightToLeft). Setting the mode clears
    // ParentBiDiMode and sends CM_BIDIMODECHANGED; with ParentBiDiMode the control takes its
    // parent's mode whenever that one changes (CM_PARENTBIDIMODECHANGED) and when it is placed.
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode Value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool Value);
    bool UseRightToLeftReading() const;
    bool UseRightToLeftScrollBar() const;
    bool UseRightToLeftAlignment() const;
    // The DrawText flag of the mode's reading order: DT_RTLREADING with right-to-left reading,
    // else none.
    win::UINT DrawTextBiDiModeFlagsReadingOnly() const;

    // The control's own font object; SetFont copies Value into it.
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);

    // The menu WM_CONTEXTMENU opens (a right click, Shift+F10, the context-menu key), when its
    // AutoPopup is set; nullptr for none. The control forgets a menu that is freed.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);

    // Painting goes to an off-screen bitmap first and reaches the window in one copy (for the
    // controls that paint themselves, TCustomControl), so the window never shows a half-drawn
    // state.
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }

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

    // See "Anchors and constraints" at the top.
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value);
    // The control's own limits object; SetConstraints copies Value into it.
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    void SetConstraints(TSizeConstraints* Value);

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
    // The messages whose handlers this class introduces; Dispatch routes them and hands the rest on.
    static TMessageTable<TControl> MessageRoutes();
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

    // Drag and drop, and docking (drag_manager.h has the whole story).
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    TDragKind DragKind() const { return FDragKind; }
    void SetDragKind(TDragKind Value) { FDragKind = Value; }
    // The cursor over a target that accepts the drag.
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor Value) { FDragCursor = Value; }
    // Immediate starts the drag now; else it starts once the pointer has moved Threshold pixels
    // (negative: DefaultDragThreshold) with the left button held.
    void BeginDrag(bool Immediate, int Threshold = -1);
    // Drops where the pointer is (Drop) or cancels.
    void EndDrag(bool Drop);
    bool Dragging() const;
    // A drag is over the control. Accept starts false; the base asks OnDragOver, with Accept
    // true, when it is assigned.
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    // An accepted drag was let go over the control: OnDragDrop.
    virtual void DragDrop(TObject* Source, int X, int Y);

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
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDrag;
    TEndDockEvent OnEndDock;
    TStartDockEvent OnStartDock;

protected:
    void SetParentComponent(TComponent* Value) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // What a control's own Notification looks after: its popup menu, and what hears through it.
    bool HoldsOwnerReferences() const { return FPopupMenu != nullptr || HasNotificationDependents(); }

    virtual void SetClientSize(int AWidth, int AHeight);
    // Sizes the bounds so that a client area now measuring Client becomes AWidth x AHeight.
    void SetClientSizeFrom(const win::TRect& Client, int AWidth, int AHeight);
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
    // The drag's events on the source: OnStartDrag, OnEndDrag, OnStartDock, OnEndDock.
    virtual void DoStartDrag(TDragObject*& DragObject);
    virtual void DoEndDrag(TObject* Target, int X, int Y);
    virtual void DoStartDock(TDragObject*& DragObject);
    virtual void DoEndDock(TObject* Target, int X, int Y);

    // Message handlers (TControl level). Each ends in DefaultHandler unless noted otherwise.
    virtual void WMLButtonDown(TWMMouse& Message);
    virtual void WMLButtonDblClk(TWMMouse& Message);
    virtual void WMLButtonUp(TWMMouse& Message);
    virtual void WMRButtonDown(TWMMouse& Message);
    virtual void WMRButtonDblClk(TWMMouse& Message);
    virtual void WMRButtonUp(TWMMouse& Message);
    virtual void WMMButtonDown(TWMMouse& Message);
    virtual void WMMButtonDblClk(TWMMouse& Message);
    virtual void WMMButtonUp(TWMMouse& Message);
    virtual void WMMouseMove(TWMMouse& Message);
    // A press on the frame cancels modes like a press in the client area.
    virtual void WMNCLButtonDown(TWMNCHitMessage& Message);
    // Not passed on when DoMouseWheel took the wheel.
    virtual void WMMouseWheel(TWMMouseWheel& Message);
    virtual void WMCancelMode(win::TMessage& Message);
    // Not passed on when PopupMenu opened: the menu opens at the message's screen point, or
    // at the client area's top-left corner for a request from the keyboard (-1, -1).
    virtual void WMContextMenu(TWMContextMenu& Message);
    // The notifications below are the library's own; none reaches the window.
    virtual void CMVisibleChanged(win::TMessage& Message);
    virtual void CMEnabledChanged(win::TMessage& Message);
    virtual void CMColorChanged(win::TMessage& Message);
    virtual void CMFontChanged(win::TMessage& Message);
    virtual void CMParentColorChanged(win::TMessage& Message);
    virtual void CMParentFontChanged(win::TMessage& Message);
    virtual void CMParentCtl3DChanged(win::TMessage& Message);
    virtual void CMCtl3DChanged(win::TMessage& Message) { DefaultHandler(Message); }
    // The system colours changed: the control repaints, so whatever it shows in system colours
    // (clWindow, clHighlight ...) takes the new ones.
    virtual void CMSysColorChange(win::TMessage& Message);
    virtual void CMParentShowHintChanged(win::TMessage& Message);
    virtual void CMBiDiModeChanged(win::TMessage& Message);
    // WParam non-zero: LParam is the mode to take; else the parent's.
    virtual void CMParentBiDiModeChanged(win::TMessage& Message);
    virtual void CMTextChanged(win::TMessage& Message) { DefaultHandler(Message); }
    virtual void CMMouseEnter(win::TMessage& Message) { DefaultHandler(Message); }
    virtual void CMMouseLeave(win::TMessage& Message) { DefaultHandler(Message); }
    // A press somewhere asks the active control to end its modes (see the top comment).
    virtual void CMCancelMode(TCMCancelMode& Message) { DefaultHandler(Message); }

    void DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift);
    void DoMouseUp(TWMMouse& Message, TMouseButton Button);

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
    friend class TDragManager;

    void FontChanged(TObject* Sender);
    void ConstraintsChanged(TObject* Sender);
    // Width and height within Constraints.
    void ConstrainSize(int& AWidth, int& AHeight) const;
    // Takes the distances to the parent's edges anew from the present bounds (see the top);
    // nothing while the parent places the control by its anchors.
    void UpdateAnchorRules();
    // Where the anchors put the control in a parent client area of ParentSize; false when
    // they leave it where it is.
    bool AnchoredBounds(const win::TPoint& ParentSize, win::TRect& Bounds) const;
    // Sends CM_CANCELMODE to the parent form's active control (see the top comment): every
    // control up the parent chain is offered the press through CancelActiveControlMode.
    void SendCancelMode();
    // A press on Sender, this control or one inside it: an active form passes it on to its
    // active control (TCustomForm); a control that is no form has nothing to cancel.
    virtual void CancelActiveControlMode(TControl* Sender) { (void)Sender; }

    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
    bool FCtl3D = true;
    bool FDoubleBuffered = false;
    bool FParentCtl3D = true;
    TAlign FAlign = alNone;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TAnchors FAnchors{akLeft, akTop};
    std::unique_ptr<TSizeConstraints> FConstraints;
    // The bounds and the parent's client size the anchor distances were taken from.
    struct TAnchorRules {
        bool Valid = false;
        int Left = 0, Top = 0, Width = 0, Height = 0;
        int ParentWidth = 0, ParentHeight = 0;
    } FAnchorRules;
    // True while the parent places the control by its anchors or its alignment.
    bool FAnchorPlacing = false;
    TDragMode FDragMode = dmManual;
    TDragKind FDragKind = dkDrag;
    TCursor FDragCursor = crDrag;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
};

// The form at the top of Control's parent chain, or nullptr.
TCustomForm* GetParentForm(const TControl* Control);

}  // namespace vantrel::vcl
