// TControl.
//
// Index
//   (first, unheaded)       creation, destruction, the published properties
//   Parent and geometry     parent, bounds, client area and coordinates, alignment, z-order
//   Properties that notify  visibility, enabled, colour, font, cursor, Ctl3D, hints, text, name
//   Messages                Perform, WndProc's mouse bookkeeping, Dispatch, DefaultHandler and
//                           the TControl handlers
//   Input methods           MouseDown ... DoMouseWheel: the events
//   Painting and capture    Invalidate, Repaint, Update, the mouse capture, CM_CANCELMODE

#include <vantrel/platform/vcl/controls/control.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include <vantrel/platform/gdi/text_layout.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/drag_manager.h>
#include <vantrel/platform/vcl/controls/screen.h>
// The parent, not a subclass of this one: every control sits in a windowed control's list.
#include <vantrel/platform/vcl/controls/win_control.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/graphics/font.h>
#include <vantrel/platform/vcl/menus/popup_menu.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {

using namespace win;

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FFont(std::make_unique<TFont>()), FConstraints(std::make_unique<TSizeConstraints>())
{
    // Perform sends through WindowProc and not straight to WndProc, so whatever replaces this
    // function sees those messages first. The lambda holds this, which ties it to the object's
    // address.
    WindowProc = [this](TMessage& Message) { WndProc(Message); };
    // The handlers are bound after both objects exist, so creating them notifies nobody. From here
    // on a change made directly on the font object also reaches FontChanged and cuts the tie to
    // the parent's font.
    FFont->OnChange = TNotifyEvent::Bind(this, &TControl::FontChanged);
    FConstraints->OnChange = TNotifyEvent::Bind(this, &TControl::ConstraintsChanged);
}

TControl::~TControl()
{
    Application()->ControlDestroyed(this);
    // A windowed control has left its parent in its own destructor already.
    if (FParent != nullptr) FParent->RemoveControl(this);
}

TClass TControl::StaticClass()
{
    // The Stored predicates hold back values that merely mirror the parent: Color, for one, counts
    // as stored only while ParentColor is false. Loaded fetches such values from the parent again.
    static const TClassInfo info =
        TClassBuilder<TControl, TComponent>("TControl")
            .Property("Left", &TControl::Left, &TControl::SetLeft)
            .Property("Top", &TControl::Top, &TControl::SetTop)
            .Property("Width", &TControl::Width, &TControl::SetWidth)
            .Property("Height", &TControl::Height, &TControl::SetHeight)
            .Property("Align", &TControl::Align, &TControl::SetAlign, alNone)
            .Property("Anchors", &TControl::Anchors, &TControl::SetAnchors, TAnchors{akLeft, akTop})
            .Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, bdLeftToRight)
            .Stored([](TControl& C) { return !C.ParentBiDiMode(); })
            .Property("Caption", &TControl::Caption, &TControl::SetCaption)
            .Stored([](TControl& C) { return !C.Caption().empty(); })
            .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
            .Stored([](TControl& C) { return !C.ParentColor(); })
            .Property("Constraints", &TControl::Constraints)
            .Property("Ctl3D", &TControl::Ctl3D, &TControl::SetCtl3D, true)
            .Stored([](TControl& C) { return !C.ParentCtl3D(); })
            .Property("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
            .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
            .Property("Font", &TControl::Font)
            .Stored([](TControl& C) { return !C.ParentFont(); })
            .Property("Hint", &TControl::Hint, &TControl::SetHint, String())
            .Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
            .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
            .Property("ParentCtl3D", &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true)
            .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
            .Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true)
            .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
            .Stored([](TControl& C) { return !C.ParentShowHint(); })
            .Property("Visible", &TControl::Visible, &TControl::SetVisible, true)
            .Property("OnClick", &TControl::OnClick)
            .Property("OnDblClick", &TControl::OnDblClick)
            .Property("OnMouseDown", &TControl::OnMouseDown)
            .Property("OnMouseMove", &TControl::OnMouseMove)
            .Property("OnMouseUp", &TControl::OnMouseUp)
            .Property("OnMouseWheel", &TControl::OnMouseWheel)
            .Property("OnResize", &TControl::OnResize);
    return &info;
}

TClass TControl::ClassType() const { return StaticClass(); }

// ---------------------------------------------------------------------------------------------
// Parent and geometry

void TControl::SetParent(TWinControl* AParent)
{
    if (FParent == AParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    // The old parent is left before the new one is entered, so the control is never in two
    // parents' lists at once. FParent is not written here; that is left to RemoveControl and
    // InsertControl.
    if (FParent != nullptr) FParent->RemoveControl(this);
    if (AParent != nullptr) AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

bool TControl::HasParent() const { return true; }

// Anything that is not a windowed control, nullptr included, is ignored and leaves the present
// parent in place. Detaching goes through SetParent(nullptr).
void TControl::SetParentComponent(TComponent* Value)
{
    if (auto* control = dynamic_cast<TControl*>(Value))
        if (TWinControl* win = control->AsWinControl()) SetParent(win);
}

// Makes up for the messages that SetParentColor and its siblings hold back while csReading is set.
// WParam 0 tells each handler to take the value from FParent. Alignment is requested last, once
// the inherited values are in.
void TControl::Loaded()
{
    TComponent::Loaded();
    if (FParent != nullptr) {
        if (FParentColor) Perform(CM_PARENTCOLORCHANGED, 0, 0);
        if (FParentFont) Perform(CM_PARENTFONTCHANGED, 0, 0);
        if (FParentCtl3D) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
        if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
        if (FParentBiDiMode) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
    }
    RequestAlign();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // The constraints come before the comparison, so a requested size that they bring back to the
    // current one, at an unchanged position, ends as no change.
    ConstrainSize(AWidth, AHeight);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    const bool sized = AWidth != FWidth || AHeight != FHeight;
    // Invalidate works from the current bounds. This call marks the area being left and the one
    // after the assignments marks the new area; without the first, the old image would stay on the
    // parent.
    Invalidate();
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    Invalidate();
    // The anchor rules are updated before the parent realigns, so that the alignment does not work
    // from rules belonging to the old bounds.
    UpdateAnchorRules();
    RequestAlign();
    // A mere move does not count as a resize, and during loading the event is held back.
    if (sized && !ComponentState().Contains(csLoading)) Resize();
}

namespace {

// To - From as a stored size: exact whenever it fits an int.
int SaturatedExtent(LONG From, LONG To)
{
    // The difference is taken in 64 bits: from -2000000000 to 2000000000 it is 4000000000, which a
    // 32-bit int cannot hold, and it is stored as 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{To} - From, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

void TControl::SetBoundsRect(const TRect& R)
{
    SetBounds(R.Left, R.Top, SaturatedExtent(R.Left, R.Right), SaturatedExtent(R.Top, R.Bottom));
}

TRect TControl::ClientRect() const
{
    const TRect bounds = BoundsRect();
    return Rect(0, 0, bounds.Width(), bounds.Height());
}

void TControl::SetClientSize(int AWidth, int AHeight) { SetClientSizeFrom(ClientRect(), AWidth, AHeight); }

void TControl::SetClientSizeFrom(const TRect& Client, int AWidth, int AHeight)
{
    // The frame is what the placed bounds hold beyond the client area; both are in the
    // coordinate range, so only adding the new size needs the wider sum.
    const TRect bounds = BoundsRect();
    const TRect& client = Client;
    // With bounds 200 wide and a client area 192 wide the frame takes 8, so a client width of 300
    // asks for bounds of 308. The result still passes through the constraints in SetBounds.
    SetBounds(FLeft, FTop, CoordAdd(bounds.Width() - client.Right, AWidth),
              CoordAdd(bounds.Height() - client.Bottom, AHeight));
}

// Adds up the positions along the parent chain: a control at (10, 20) in a parent whose client
// origin is (100, 50) has its origin at (110, 70). Without a parent the bounds themselves count as
// screen coordinates.
TPoint TControl::ClientOrigin() const
{
    const TRect bounds = BoundsRect();
    if (FParent == nullptr) return Point(bounds.Left, bounds.Top);
    return CoordOffset(FParent->ClientOrigin(), bounds.Left, bounds.Top);
}

TPoint TControl::ClientToScreen(const TPoint& P) const
{
    const TPoint o = ClientOrigin();
    return CoordOffset(P, o.X, o.Y);
}

TPoint TControl::ScreenToClient(const TPoint& P) const
{
    const TPoint o = ClientOrigin();
    // The origin is widened before the sign changes, because negating the smallest LONG would
    // overflow.
    return CoordOffset(P, -std::int64_t{o.X}, -std::int64_t{o.Y});
}

void TControl::Resize()
{
    if (OnResize) OnResize(this);
}

void TControl::RequestAlign()
{
    if (FParent != nullptr) FParent->Realign();
}

void TControl::SetAlign(TAlign Value)
{
    if (FAlign == Value) return;
    FAlign = Value;
    RequestAlign();
}

// The order of FControls is the z-order, with the last entry on top. A control that has a window
// must also be moved in the window system, which keeps an order of its own. SWP_NOACTIVATE keeps
// this from activating the window.
void TControl::BringToFront()
{
    if (FParent == nullptr) return;
    auto& list = FParent->FControls;
    std::erase(list, this);
    list.push_back(this);
    if (TWinControl* win = AsWinControl(); win != nullptr && win->HandleAllocated())
        SetWindowPos(win->FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
}

void TControl::SendToBack()
{
    if (FParent == nullptr) return;
    auto& list = FParent->FControls;
    std::erase(list, this);
    // The front of the list is the bottom of the z-order, the reverse of BringToFront.
    list.insert(list.begin(), this);
    if (TWinControl* win = AsWinControl(); win != nullptr && win->HandleAllocated())
        SetWindowPos(win->FHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Properties that notify

void TControl::SetVisible(bool Value)
{
    if (FVisible == Value) return;
    FVisible = Value;
    // The field is set before the message, so a handler already reads the new visibility. The
    // realignment follows, once the handlers have run.
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    RequestAlign();
}

// Parents are shown first, so one call makes the whole chain above the control visible. Hide has
// no such reach and affects only this control.
void TControl::Show()
{
    if (FParent != nullptr) FParent->Show();
    SetVisible(true);
}

void TControl::Hide() { SetVisible(false); }

void TControl::SetEnabled(bool Value)
{
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value)
{
    if (FColor != Value) {
        FColor = Value;
        Perform(CM_COLORCHANGED, 0, 0);
    }
    // Stands outside the comparison on purpose: setting a colour explicitly ends the inheritance
    // even when the value is the same. CMParentColorChanged relies on knowing this and sets the
    // flag again after its own call.
    FParentColor = false;
}

// Switching this off keeps the colour the control has. Switching it on fetches the parent's colour
// at once, except during reading, when the parent's own value may still change and Loaded does it
// instead.
void TControl::SetParentColor(bool Value)
{
    if (FParentColor == Value) return;
    FParentColor = Value;
    if (Value && FParent != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetBiDiMode(TBiDiMode Value)
{
    // Cleared before the comparison and the message, so that an equal value also ends the
    // inheritance and CM_BIDIMODECHANGED handlers already see the flag off.
    FParentBiDiMode = false;
    if (FBiDiMode == Value) return;
    FBiDiMode = Value;
    Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool Value)
{
    if (FParentBiDiMode == Value) return;
    FParentBiDiMode = Value;
    if (Value && FParent != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

// The three tests narrow step by step, and all need a Middle East locale. Reading order changes
// for every mode but bdLeftToRight, the scroll bar side for two modes, the alignment for
// bdRightToLeft alone. So bdRightToLeftNoAlign gives right-to-left reading and scroll bar but
// leaves the alignment.
bool TControl::UseRightToLeftReading() const { return SysLocale().MiddleEast && FBiDiMode != bdLeftToRight; }

bool TControl::UseRightToLeftScrollBar() const
{
    return SysLocale().MiddleEast && (FBiDiMode == bdRightToLeft || FBiDiMode == bdRightToLeftNoAlign);
}

bool TControl::UseRightToLeftAlignment() const { return SysLocale().MiddleEast && FBiDiMode == bdRightToLeft; }

win::UINT TControl::DrawTextBiDiModeFlagsReadingOnly() const
{
    return UseRightToLeftReading() ? gdi::DT_RTLREADING : 0;
}

// The control keeps its own font object and does not hold on to Value. A change that results from
// Assign comes back through OnChange to FontChanged.
void TControl::SetFont(TFont* Value) { FFont->Assign(Value); }

void TControl::FontChanged(TObject*)
{
    // Runs for every change to the font, including one that CMParentFontChanged makes itself; that
    // handler therefore sets the flag again afterwards.
    FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value)
{
    if (FParentFont == Value) return;
    FParentFont = Value;
    if (Value && FParent != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value)
{
    if (FCursor == Value) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetCtl3D(bool Value)
{
    if (FCtl3D != Value) {
        FCtl3D = Value;
        Perform(CM_CTL3DCHANGED, 0, 0);
    }
    FParentCtl3D = false;
}

void TControl::SetParentCtl3D(bool Value)
{
    if (FParentCtl3D == Value) return;
    FParentCtl3D = Value;
    if (Value && FParent != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value)
{
    if (FShowHint != Value) {
        FShowHint = Value;
        Perform(CM_SHOWHINTCHANGED, 0, 0);
    }
    FParentShowHint = false;
}

void TControl::SetParentShowHint(bool Value)
{
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (Value && FParent != nullptr && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

// The text is asked for by message, so it comes from wherever the control's handlers keep it; for
// a control without a window that is FText in DefaultHandler. The cast is needed because Perform
// is not const.
String TControl::Text() const
{
    auto* self = const_cast<TControl*>(this);
    const auto len = self->Perform(WM_GETTEXTLENGTH, 0, 0);
    if (len <= 0) return String();
    // One more than the length, because the size passed with WM_GETTEXT includes the terminating
    // null. For "OK" the length is 2, the buffer 3, and the copy returns 2.
    std::vector<char> buffer(static_cast<std::size_t>(len) + 1, '\0');
    const auto got = self->Perform(WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    // The returned count decides the length, not the earlier answer, so a shorter copy adds no
    // stray nulls to the string.
    return String(buffer.data(), static_cast<std::size_t>(got < 0 ? 0 : got));
}

void TControl::SetText(const String& Value)
{
    if (Text() == Value) return;
    Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Value.c_str()));
    // Sent after the text is stored, so handlers that ask for it get the new one. Equal text
    // returned above and sends neither message.
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetName(const String& NewName)
{
    // The caption follows the name as long as it still equals it: renaming "Button1" to "OkButton"
    // changes a caption "Button1" but leaves "Save" alone. This must be settled before
    // TComponent::SetName, after which Name() no longer gives the old name. During loading the
    // caption is left as it is.
    const bool changeText = FControlStyle.Contains(csSetCaption) && !ComponentState().Contains(csLoading) &&
                            Name() == Text() &&
                            (Owner() == nullptr || dynamic_cast<TControl*>(Owner()) == nullptr ||
                             !Owner()->ComponentState().Contains(csLoading));
    TComponent::SetName(NewName);
    if (changeText) SetText(NewName);
}

// ---------------------------------------------------------------------------------------------
// Messages

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The message goes straight to WindowProc and not through the queue, so the caller waits for
    // the handlers. Result starts at 0, which is also the answer when no handler sets one.
    TMessage message{Msg, WParam, LParam, 0};
    WindowProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& Message)
{
    // A drag cannot go on without the capture, so the drag manager is told before the message
    // reaches the handlers.
    if (Message.Msg == WM_CAPTURECHANGED || Message.Msg == WM_CANCELMODE) Application()->DragManager().CancelMode(this);
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
        // A drag of this control takes its mouse messages once it has started.
        if (TDragManager& drag = Application()->DragManager(); drag.Dragging(this) && drag.SourceMouseMessage(Message))
            return;
        // A control that wants no double clicks gets the second press as a plain one. For each
        // button the double click message lies 2 above the press, so one subtraction serves all
        // three: 0x203 becomes 0x201. It has to happen before the switch below, so that the
        // converted press can also count as a click.
        if (!FControlStyle.Contains(csDoubleClicks)) {
            switch (Message.Msg) {
            case WM_LBUTTONDBLCLK:
            case WM_RBUTTONDBLCLK:
            case WM_MBUTTONDBLCLK: Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN; break;
            default: break;
            }
        }
        switch (Message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Whatever mode is open ends before this press records its own state.
            SendCancelMode();
            FControlState.Include(csLButtonDown);
            if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
            // Only a single press arms the click. In a double click the first release fires Click,
            // the second press DblClick, and the second release nothing more.
            if (Message.Msg == WM_LBUTTONDOWN && FControlStyle.Contains(csClickEvents))
                FControlState.Include(csClicked);
            // The press goes on as usual; moving away with the button held starts the drag.
            if (FDragMode == dmAutomatic && !ComponentState().Contains(csDesigning)) BeginDrag(false);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK: SendCancelMode(); break;
        // csClicked is left set here; WMLButtonUp needs it to decide whether the release is a
        // click.
        case WM_LBUTTONUP: FControlState.Exclude(csLButtonDown); break;
        default: break;
        }
    }
    // The routes look at Message.Msg as it stands now, so a double click converted above arrives
    // as a press.
    Dispatch(Message);
}

// CM_CURSORCHANGED and CM_SHOWHINTCHANGED are sent by the setters but have no route here. They end
// in DefaultHandler unless a subclass handles them.
TMessageTable<TControl> TControl::MessageRoutes()
{
    static constexpr auto routes = MakeRoutes(std::to_array<TMessageRoute<TControl>>({
        VANTREL_ROUTE(TControl, WM_LBUTTONDOWN, WMLButtonDown),
        VANTREL_ROUTE(TControl, WM_LBUTTONDBLCLK, WMLButtonDblClk),
        VANTREL_ROUTE(TControl, WM_LBUTTONUP, WMLButtonUp),
        VANTREL_ROUTE(TControl, WM_RBUTTONDOWN, WMRButtonDown),
        VANTREL_ROUTE(TControl, WM_RBUTTONDBLCLK, WMRButtonDblClk),
        VANTREL_ROUTE(TControl, WM_RBUTTONUP, WMRButtonUp),
        VANTREL_ROUTE(TControl, WM_MBUTTONDOWN, WMMButtonDown),
        VANTREL_ROUTE(TControl, WM_MBUTTONDBLCLK, WMMButtonDblClk),
        VANTREL_ROUTE(TControl, WM_MBUTTONUP, WMMButtonUp),
        VANTREL_ROUTE(TControl, WM_MOUSEMOVE, WMMouseMove),
        VANTREL_ROUTE(TControl, WM_MOUSEWHEEL, WMMouseWheel),
        VANTREL_ROUTE(TControl, WM_NCLBUTTONDOWN, WMNCLButtonDown),
        VANTREL_ROUTE(TControl, WM_CANCELMODE, WMCancelMode),
        VANTREL_ROUTE(TControl, WM_CONTEXTMENU, WMContextMenu),
        VANTREL_ROUTE(TControl, CM_VISIBLECHANGED, CMVisibleChanged),
        VANTREL_ROUTE(TControl, CM_ENABLEDCHANGED, CMEnabledChanged),
        VANTREL_ROUTE(TControl, CM_COLORCHANGED, CMColorChanged),
        VANTREL_ROUTE(TControl, CM_FONTCHANGED, CMFontChanged),
        VANTREL_ROUTE(TControl, CM_PARENTCOLORCHANGED, CMParentColorChanged),
        VANTREL_ROUTE(TControl, CM_PARENTFONTCHANGED, CMParentFontChanged),
        VANTREL_ROUTE(TControl, CM_PARENTCTL3DCHANGED, CMParentCtl3DChanged),
        VANTREL_ROUTE(TControl, CM_CTL3DCHANGED, CMCtl3DChanged),
        VANTREL_ROUTE(TControl, CM_SYSCOLORCHANGE, CMSysColorChange),
        VANTREL_ROUTE(TControl, CM_PARENTSHOWHINTCHANGED, CMParentShowHintChanged),
        VANTREL_ROUTE(TControl, CM_BIDIMODECHANGED, CMBiDiModeChanged),
        VANTREL_ROUTE(TControl, CM_PARENTBIDIMODECHANGED, CMParentBiDiModeChanged),
        VANTREL_ROUTE(TControl, CM_TEXTCHANGED, CMTextChanged),
        VANTREL_ROUTE(TControl, CM_MOUSEENTER, CMMouseEnter),
        VANTREL_ROUTE(TControl, CM_MOUSELEAVE, CMMouseLeave),
        VANTREL_ROUTE(TControl, CM_CANCELMODE, CMCancelMode),
    }));
    return routes.Table();
}

// A routed message does not reach DefaultHandler by itself. A handler that wants the default
// processing has to call it, as the mouse handlers below do.
void TControl::Dispatch(TMessage& Message)
{
    if (!RouteMessage(*this, MessageRoutes(), Message)) DefaultHandler(Message);
}

void TControl::DefaultHandler(TMessage& Message)
{
    // Without a window the text lives here.
    switch (Message.Msg) {
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(Message.LParam);
        const auto max = static_cast<std::size_t>(Message.WParam);
        // The test for 0 also protects the max - 1 below, which would wrap round to a huge
        // unsigned value.
        if (buffer == nullptr || max == 0) {
            Message.Result = 0;
            return;
        }
        // One place is kept for the terminating null: with "Hello" and a buffer of 4, "Hel" and
        // the null are written and the result is 3.
        const std::size_t n = std::min(FText.size(), max - 1);
        FText.copy(buffer, n);
        buffer[n] = '\0';
        Message.Result = static_cast<LRESULT>(n);
        return;
    }
    case WM_GETTEXTLENGTH: Message.Result = static_cast<LRESULT>(FText.size()); return;
    // A null text pointer counts as empty text.
    case WM_SETTEXT:
        if (const char* text = TWMSetText(Message).Text())
            FText = text;
        else
            FText.clear();
        Message.Result = TRUE;
        return;
    default: break;
    }
}

void TControl::DoMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift)
{
    if (FControlStyle.Contains(csNoStdEvents)) return;
    // The message's key bits carry no sign of a double click, so the caller passes ssDouble in
    // Shift and it is merged in here.
    MouseDown(Button, KeysToShiftState(Message.Keys) | Shift, Message.XPos, Message.YPos);
}

void TControl::DoMouseUp(TWMMouse& Message, TMouseButton Button)
{
    if (FControlStyle.Contains(csNoStdEvents)) return;
    MouseUp(Button, KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
}

void TControl::WMLButtonDown(TWMMouse& Message)
{
    // The default processing comes first, so the MouseDown method and its event run after its
    // effects are in place.
    DefaultHandler(Message);
    DoMouseDown(Message, mbLeft, {});
}

void TControl::WMLButtonDblClk(TWMMouse& Message)
{
    DefaultHandler(Message);
    // DblClick comes before MouseDown, which then reports the same press with ssDouble.
    if (FControlStyle.Contains(csClickEvents)) DblClick();
    DoMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMLButtonUp(TWMMouse& Message)
{
    DefaultHandler(Message);
    // The capture is given up before Click, so that a handler which opens another window does not
    // run with the mouse still tied to this control.
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (FControlState.Contains(csClicked)) {
        // Cleared before Click, so that messages handled inside an OnClick handler cannot fire the
        // same click again.
        FControlState.Exclude(csClicked);
        const int x = Message.XPos;
        const int y = Message.YPos;
        const TRect r = ClientRect();
        // With the capture held, the release may arrive from outside the control, and then it is
        // no click. The far edges are excluded: in a 75 by 25 control X runs from 0 to 74 and Y
        // from 0 to 24. Click runs before MouseUp, so the control has to outlive its OnClick
        // handler.
        if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) Click();
    }
    DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TWMMouse& Message)
{
    DefaultHandler(Message);
    DoMouseDown(Message, mbRight, {});
}

void TControl::WMRButtonDblClk(TWMMouse& Message)
{
    DefaultHandler(Message);
    DoMouseDown(Message, mbRight, {ssDouble});
}

void TControl::WMRButtonUp(TWMMouse& Message)
{
    DefaultHandler(Message);
    DoMouseUp(Message, mbRight);
}

void TControl::WMMButtonDown(TWMMouse& Message)
{
    DefaultHandler(Message);
    DoMouseDown(Message, mbMiddle, {});
}

void TControl::WMMButtonDblClk(TWMMouse& Message)
{
    DefaultHandler(Message);
    DoMouseDown(Message, mbMiddle, {ssDouble});
}

void TControl::WMMButtonUp(TWMMouse& Message)
{
    DefaultHandler(Message);
    DoMouseUp(Message, mbMiddle);
}

void TControl::WMMouseMove(TWMMouse& Message)
{
    DefaultHandler(Message);
    if (FControlStyle.Contains(csNoStdEvents)) return;
    MouseMove(KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
}

void TControl::WMNCLButtonDown(TWMNCHitMessage& Message)
{
    // As for a press in the client area: what the form's active control has open (a drop-down)
    // is cancelled before the press goes on.
    SendCancelMode();
    DefaultHandler(Message);
}

void TControl::WMMouseWheel(TWMMouseWheel& Message)
{
    if (DoMouseWheel(KeysToShiftState(Message.Keys), Message.WheelDelta, Message.Pos())) {
        Message.Result = 1;
        return;
    }
    // Not wanted here: the window system passes it on to the parent.
    DefaultHandler(Message);
}

void TControl::WMContextMenu(TWMContextMenu& Message)
{
    TPopupMenu* menu = FPopupMenu;
    if (menu == nullptr || !menu->AutoPopup()) return DefaultHandler(Message);
    TPoint at = Message.Pos();
    // The position (-1, -1) means the menu was asked for from the keyboard, so it opens at the
    // client area's top left corner.
    if (at.X == -1 && at.Y == -1) at = ClientToScreen(Point(0, 0));
    // Set before Popup, so that the menu already knows which control it was opened for while it is
    // up; one menu can serve several controls.
    menu->SetPopupComponent(this);
    menu->Popup(at.X, at.Y);
    Message.Result = 1;
}

void TControl::SetPopupMenu(TPopupMenu* Value)
{
    if (FPopupMenu == Value) return;
    FPopupMenu = Value;
    if (Value != nullptr) StartHearing();
    // The menu is not owned. The control asks to be told when it is destroyed, and Notification
    // then clears FPopupMenu, which would otherwise dangle.
    if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::WMCancelMode(TMessage& Message)
{
    DefaultHandler(Message);
    FControlState.Exclude(csLButtonDown);
    // With the flag gone, a release that still arrives fires no Click.
    FControlState.Exclude(csClicked);
    if (MouseCapture()) SetMouseCapture(false);
}

void TControl::CMVisibleChanged(TMessage& Message)
{
    (void)Message;
    // The parent is invalidated, not just this control, because when the control goes its area
    // must show what lies beneath.
    if (FParent != nullptr) FParent->Invalidate();
}

void TControl::CMEnabledChanged(TMessage& Message)
{
    (void)Message;
    Invalidate();
}

void TControl::CMColorChanged(TMessage& Message)
{
    (void)Message;
    Invalidate();
}

void TControl::CMSysColorChange(TMessage& Message)
{
    (void)Message;
    Invalidate();
}

void TControl::CMFontChanged(TMessage& Message)
{
    (void)Message;
    Invalidate();
}

void TControl::CMParentColorChanged(TMessage& Message)
{
    if (!FParentColor) return;
    // WParam tells where the value comes from: nonzero means LParam carries it, 0 means it is read
    // from the parent. The font, Ctl3D and BiDiMode handlers follow the same scheme.
    if (Message.WParam != 0)
        SetColor(static_cast<TColor>(Message.LParam));
    else if (FParent != nullptr)
        SetColor(FParent->Color());
    // SetColor has just cleared the flag as if the colour had been set by hand. Without this line
    // the control would follow its parent only once.
    FParentColor = true;
}

void TControl::CMParentFontChanged(TMessage& Message)
{
    if (!FParentFont) return;
    if (Message.WParam != 0)
        SetFont(reinterpret_cast<TFont*>(Message.LParam));
    else if (FParent != nullptr)
        SetFont(FParent->Font());
    // The flag was cleared by FontChanged, which the assignment triggers, so it must be restored
    // after SetFont and not before.
    FParentFont = true;
}

void TControl::CMParentCtl3DChanged(TMessage& Message)
{
    if (!FParentCtl3D) return;
    if (Message.WParam != 0)
        SetCtl3D(Message.LParam != 0);
    else if (FParent != nullptr)
        SetCtl3D(FParent->Ctl3D());
    FParentCtl3D = true;
}

void TControl::CMParentShowHintChanged(TMessage& Message)
{
    (void)Message;
    // This handler reads no value from the message; the parent is its only source, so without one
    // nothing changes.
    if (!FParentShowHint || FParent == nullptr) return;
    SetShowHint(FParent->ShowHint());
    FParentShowHint = true;
}

void TControl::CMBiDiModeChanged(TMessage& Message)
{
    (void)Message;
    Invalidate();
}

void TControl::CMParentBiDiModeChanged(TMessage& Message)
{
    if (!FParentBiDiMode) return;
    if (Message.WParam != 0)
        SetBiDiMode(static_cast<TBiDiMode>(Message.LParam));
    else if (FParent != nullptr)
        SetBiDiMode(FParent->BiDiMode());
    // SetBiDiMode clears the flag even when the mode is unchanged, so this line is needed in that
    // case too.
    FParentBiDiMode = true;
}

// ---------------------------------------------------------------------------------------------
// Input methods

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y)
{
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    // Starts as false, so that without a handler, or with one that leaves it alone, WMMouseWheel
    // goes on to the default processing.
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    return handled;
}

// ---------------------------------------------------------------------------------------------
// Painting and capture

void TControl::Invalidate()
{
    // A control without a window of its own is drawn on the parent's, so its rectangle there is
    // what gets marked. Before that window exists there is nothing to repaint.
    if (FParent == nullptr || !FParent->HandleAllocated()) return;
    const TRect r = BoundsRect();
    // An opaque control covers its whole area itself, so erasing the background first would only
    // add flicker.
    InvalidateRect(FParent->FHandle, &r, !FControlStyle.Contains(csOpaque));
}

void TControl::Repaint()
{
    Invalidate();
    // Invalidate only marks the area; Update has the pending painting done now instead of with a
    // later paint message.
    Update();
}

void TControl::Update()
{
    if (FParent != nullptr) FParent->Update();
}

namespace {

// The window that holds the capture for a control: its own, or its parent's.
HWND CaptureWindowOf(const TControl* Control, bool Create)
{
    auto* self = const_cast<TControl*>(Control);
    TWinControl* win = self->AsWinControl();
    // A control without a window borrows its parent's for the capture.
    if (win == nullptr) win = self->Parent();
    if (win == nullptr) return nullptr;
    // A mere query must not bring a window into being, so it stops here when there is none yet.
    // SetMouseCapture passes true, since it needs one.
    if (!Create && !win->HandleAllocated()) return nullptr;
    return win->Handle();
}

}  // namespace

// The answer is about the window, not the control: while a parent's window holds the capture, this
// is true for all its controls that have no window of their own.
bool TControl::MouseCapture() const
{
    const HWND wnd = CaptureWindowOf(this, false);
    return wnd != nullptr && GetCapture() == wnd;
}

void TControl::SetMouseCapture(bool Value)
{
    // Besides saving a call, this ensures that ReleaseCapture is reached only while this control's
    // window holds the capture, so a capture held by another window is left alone.
    if (MouseCapture() == Value) return;
    if (Value) {
        if (const HWND wnd = CaptureWindowOf(this, true)) SetCapture(wnd);
    } else {
        ReleaseCapture();
    }
}

// Each control up the chain is told, starting with this one, and gets the control where the press
// happened as the argument.
void TControl::SendCancelMode()
{
    for (TControl* control = this; control != nullptr; control = control->FParent)
        control->CancelActiveControlMode(this);
}

// Climbs to the topmost parent and asks only that one for a form. A form placed inside another
// control is therefore passed over in favour of the outermost one, while a form without a parent
// is asked itself.
TCustomForm* GetParentForm(const TControl* Control)
{
    if (Control == nullptr) return nullptr;
    while (Control->Parent() != nullptr) Control = Control->Parent();
    return const_cast<TControl*>(Control)->AsCustomForm();
}

}  // namespace vantrel::vcl
