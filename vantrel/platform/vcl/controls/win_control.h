#pragma once
// TWinControl: a control with a window of its own. It creates its window on demand (with all
// its parents'), keeps a list of child controls, takes the keyboard focus and routes the
// window's messages into the control's message machinery (see control.h).
//
// Window procedure
//   Every control class registers a window class named after it (WinClassName, by default
//   ClassName()) whose procedure finds the control by its HWND and calls MainWndProc, which
//   runs WindowProc inside try/catch: an exception that escapes a handler goes to
//   Application()->HandleException(this) and never further. DefaultHandler passes what no
//   handler consumed to the class's default procedure (DefWindowProcA unless CreateParams
//   names another).
//
// Focus
//   SetFocus goes through the parent form's FocusControl and ends in win::SetFocus. When the
//   window receives WM_SETFOCUS, WndProc first asks the parent form's SetFocusedControl(this);
//   when the form refuses, the message is dropped (WMSetFocus and OnEnter do not run).
//   WM_KILLFOCUS is dropped while csFocusing is set (the form is moving the focus).
//
// Keys and the dialog keys
//   The application's loop first sends each key message to the control as CN_KEYDOWN /
//   CN_CHAR ... (see TApplication::IsKeyMsg); a non-zero answer consumes it. CNKeyDown offers
//   Tab, Enter, Esc, the arrows, VK_EXECUTE and VK_CANCEL to the parent form as CM_DIALOGKEY
//   (Tab moves the focus, arrows move it among siblings, Enter and Esc click the Default and
//   Cancel buttons) unless the control keeps the key: answer CM_WANTSPECIALKEY with non-zero,
//   or WM_GETDLGCODE with DLGC_WANTTAB / DLGC_WANTARROWS / DLGC_WANTALLKEYS. A control that
//   handles arrow keys itself (a list, a tree) must answer WM_GETDLGCODE with DLGC_WANTARROWS,
//   else the arrows move the focus away. Keys not taken arrive as WM_KEYDOWN -> WMKeyDown ->
//   DoKeyDown -> KeyDown (OnKeyDown); WM_CHAR -> WMChar -> DoKeyPress -> KeyPress (OnKeyPress);
//   WM_KEYUP -> WMKeyUp -> DoKeyUp -> KeyUp (OnKeyUp). KeyPress receives the character as its
//   code point (TChar). Setting the key to 0 in KeyDown or KeyPress stops the default
//   processing of the message. A character goes to the parent form
//   as CM_DIALOGCHAR, which offers it to the controls as their accelerator, when the control
//   takes no characters (CNChar) and whenever it is typed with Alt (CNSysChar).
//
// Mouse
//   A click does not move the focus by itself (the window system leaves that to the window
//   class): a control that takes the focus when clicked calls SetFocus in MouseDown, as
//   TButton does. Clicking still activates the form.
//
// Handles
//   HandleAllocated() tells whether the window exists; Handle() creates it when it does not.
//   A visible control whose parent chain up to a showing form is showing gets its window as
//   soon as it is placed there. RecreateWnd destroys and creates the window again at once
//   when it exists (bounds, text, visibility, focus and the children's windows survive; the
//   control state holds csRecreating meanwhile, so DestroyWnd/CreateWnd overrides can tell a
//   recreation from the end), and does nothing when it does not. Destroying a control
//   destroys its window; a derived class whose message handlers use its own members should
//   call DestroyHandle() in its destructor, while those members still exist.
//
// Controls over the system's control classes (win_control_reflect.cpp)
//   CreateSubClass makes the window class of a control a copy of a system class ("EDIT",
//   "LISTBOX") whose procedure becomes the default one. Such a child tells its parent of its
//   changes by WM_COMMAND, asks it for colours by WM_CTLCOLOR... and has its owner-drawn items
//   measured and painted by WM_MEASUREITEM and WM_DRAWITEM: the parent hands each back to the
//   child control it concerns as CN_COMMAND, CN_CTLCOLOR..., CN_MEASUREITEM and CN_DRAWITEM, so
//   the control that owns the window handles its own notifications. CNCtlColor answers with
//   the control's Font colour, Color and Brush.
//
// Input method (win_control_focus.cpp)
//   With a far-east system locale, gaining the focus activates the keyboard layout of ImeName
//   (an input method the screen lists) and places the composition window at the caret; losing
//   it goes back to the screen's default layout. Elsewhere both are ignored.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <vantrel/platform/vcl/controls/control.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {

struct TCreateParams {
    String Caption;
    win::DWORD Style = 0;
    win::DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    win::HWND WndParent = nullptr;
    void* Param = nullptr;
    win::WNDCLASSA WindowClass;
    String WinClassName;
};

class TBrush;

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    static TClass StaticClass();
    TClass ClassType() const override;
    TWinControl* AsWinControl() override { return this; }

    // The window, created (with every parent's) when it does not exist yet.
    win::HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded() { (void)Handle(); }
    // The default procedure DefaultHandler passes messages to.
    win::WNDPROC DefWndProc() const { return FDefWndProc; }

    // Destroys the windows of the children and then this control's; they come back on demand.
    void DestroyHandle();
    void RecreateWnd();

    // What the window's background is filled with: a brush of Color.
    TBrush* Brush();

    TImeMode ImeMode() const { return FImeMode; }
    void SetImeMode(TImeMode Value) { FImeMode = Value; }
    const TImeName& ImeName() const { return FImeName; }
    void SetImeName(const TImeName& Value) { FImeName = Value; }

    // Visible and, up to the form, every parent showing; the window is shown exactly then.
    bool Showing() const { return FShowing; }
    // False while the window is being told that it loses the focus.
    virtual bool Focused() const;
    // Visible and enabled up to the parent form.
    virtual bool CanFocus() const;
    virtual void SetFocus();

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    // Position among the parent's windowed children in tab order; -1 without a parent.
    int TabOrder() const;
    void SetTabOrder(int Value);

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    // True for this control itself and every control below it.
    bool ContainsControl(const TControl* Control) const;
    // Windowed descendants in tab order (depth first).
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    // The next (or previous) focusable control after CurControl among this control's
    // descendants, wrapping around; nullptr when there is none.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
    // The child control at Pos (client coordinates), or nullptr.
    TControl* ControlAtPos(const win::TPoint& Pos, bool AllowDisabled) const;

    // Sends the message to every child control until one answers non-zero.
    void Broadcast(win::TMessage& Message);
    // Sends the message to every child (the result is ignored).
    void NotifyControls(win::UINT Msg);

    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();
    void Realign();

    // The control that owns hwnd (nullptr for windows of no control).
    static TWinControl* FindControl(win::HWND Hwnd);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TWinControl* AParent) override;
    win::TRect ClientRect() const override;
    win::TPoint ClientOrigin() const override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;

    // What the window procedure calls: WindowProc inside the exception barrier.
    void MainWndProc(win::TMessage& Message);

    void WndProc(win::TMessage& Message) override;
    // The messages whose handlers this class introduces; Dispatch routes them and hands the rest on.
    static TMessageTable<TWinControl> MessageRoutes();
    void Dispatch(win::TMessage& Message) override;
    void DefaultHandler(win::TMessage& Message) override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    // The window's styles; the extended ones include those of the bidirectional mode.
    virtual void CreateParams(TCreateParams& Params);
    // Adds the extended styles of the bidirectional mode: WS_EX_RTLREADING for right-to-left
    // reading, WS_EX_LEFTSCROLLBAR for a left scroll bar and, since controls align their
    // contents left, WS_EX_RIGHT for reversed alignment.
    void AddBiDiModeExStyle(win::DWORD& ExStyle) const;
    // Takes the window class from the system class ControlClassName (registering the system
    // classes when needed); its procedure becomes DefWndProc.
    void CreateSubClass(TCreateParams& Params, const char* ControlClassName);
    // CreateWnd and whatever comes with a new window (z-order among the siblings, font).
    virtual void CreateHandle();
    // Registers the window class when needed and creates the window through
    // CreateWindowHandle; raises EOutOfResources when the window cannot be created.
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& Params);
    // Whether the window is given the control's font (WM_SETFONT) when it is made and when the
    // font changes. A control that draws all its text through its canvas needs no font handle of
    // its own and says no.
    virtual bool NeedsWindowFont() const { return true; }
    // Saves the text and destroys the window.
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    // Reads the bounds back from the window. A window holds its placement clamped to the window
    // system's range; when what it holds is the clamped form of the bounds being set (or, with
    // no SetBounds under way, of the stored ones), those values are kept as they were set.
    void UpdateBounds();
    // Shows or hides the window (and the children's) after Visible or a parent changed.
    void UpdateShowing();
    void UpdateControlState();
    virtual void AlignControls(TControl* AControl, win::TRect& Rect);
    // Places the children that are not aligned by their anchors in the present client area
    // (control.h, "Anchors and constraints"); Realign calls it after AlignControls.
    void AnchorControls();
    virtual void AdjustClientRect(win::TRect& Rect) { (void)Rect; }
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    void Loaded() override;
    // Alignment asked for while a form file's components are still being set up waits for this.
    void Updated() override;

    virtual void DoEnter();
    virtual void DoExit();
    // True when the key was consumed (KeyDown set it to 0).
    bool DoKeyDown(TWMKey& Message);
    bool DoKeyPress(TWMChar& Message);
    bool DoKeyUp(TWMKey& Message);
    virtual void KeyDown(win::WORD& Key, TShiftState Shift);
    virtual void KeyPress(TChar& Key);
    virtual void KeyUp(win::WORD& Key, TShiftState Shift);

    // Message handlers (TWinControl level); each ends in DefaultHandler unless noted otherwise.
    virtual void WMSetFocus(TWMSetFocus& Message);
    virtual void WMKillFocus(TWMKillFocus& Message);
    // Not passed on when DoKeyDown / DoKeyPress / DoKeyUp consumed the key.
    virtual void WMKeyDown(TWMKey& Message);
    virtual void WMKeyUp(TWMKey& Message);
    virtual void WMChar(TWMChar& Message);
    virtual void WMSysKeyDown(TWMKey& Message);
    virtual void WMSysKeyUp(TWMKey& Message);
    // The reflected keys answer non-zero when the dialog machinery took the key (see the top).
    virtual void CNKeyDown(TWMKey& Message);
    virtual void CNKeyUp(TWMKey& Message);
    virtual void CNChar(TWMKey& Message);
    // A character typed with Alt: the parent form's controls may take it as their accelerator.
    virtual void CNSysChar(TWMKey& Message);
    virtual void WMGetDlgCode(TWMGetDlgCode& Message);
    // Not passed on: fills the client area with Color.
    virtual void WMEraseBkgnd(TWMEraseBkgnd& Message);
    // The window system's word that its colours changed becomes the library's CM_SYSCOLORCHANGE,
    // then goes on to the window's own procedure (the system controls repaint in the new colours).
    virtual void WMSysColorChange(win::TMessage& Message);
    virtual void WMSetCursor(TWMSetCursor& Message);
    virtual void WMNCHitTest(TWMNCHitTest& Message);
    virtual void WMNCCalcSize(TWMNCCalcSize& Message);
    virtual void WMNCPaint(TWMNCPaint& Message);
    // A size the window system is about to give the window (a frame dragged, a SetWindowPos
    // from outside the library) is brought within Constraints first.
    virtual void WMWindowPosChanging(TWMWindowPosChanging& Message);
    virtual void WMWindowPosChanged(TWMWindowPosChanged& Message);
    virtual void WMSize(TWMSize& Message);
    virtual void WMNCDestroy(win::TMessage& Message);
    virtual void CMEnter(win::TMessage& Message);
    virtual void CMExit(win::TMessage& Message);
    virtual void CMShowingChanged(win::TMessage& Message);
    // Both broadcast to the children until one answers non-zero.
    virtual void CMDialogKey(TWMKey& Message);
    virtual void CMDialogChar(TWMKey& Message);
    // Non-zero Result: the control keeps the key instead of leaving it to the form's dialog keys.
    virtual void CMWantSpecialKey(TWMKey& Message) { DefaultHandler(Message); }
    virtual void CMFocusChanged(TCMFocusChanged& Message);
    virtual void CMRecreateWnd(win::TMessage& Message);
    // Each passes the message to the child control it concerns (as CN_COMMAND, CN_DRAWITEM,
    // CN_MEASUREITEM, CN_CTLCOLOR...) and to DefaultHandler only when no child control owns that window.
    // WM_MEASUREITEM names its control only by identifier, and a list box asks while its window
    // is being created: it goes to the child control whose window is being created, else to the
    // child whose window has that identifier.
    virtual void WMCommand(TWMCommand& Message);
    virtual void WMDrawItem(TWMDrawItem& Message);
    virtual void WMMeasureItem(TWMMeasureItem& Message);
    virtual void WMCtlColor(TWMCtlColor& Message);
    // Not passed on: the DC gets Font's colour as text colour and Color as background colour;
    // the result is Brush's handle.
    virtual void CNCtlColor(TWMCtlColor& Message);
    void CMVisibleChanged(win::TMessage& Message) override;
    void CMEnabledChanged(win::TMessage& Message) override;
    void CMColorChanged(win::TMessage& Message) override;
    void CMFontChanged(win::TMessage& Message) override;
    void CMCtl3DChanged(win::TMessage& Message) override;
    // Passed on to the controls without a window of their own; those with one hear of the change
    // from the window system.
    void CMSysColorChange(win::TMessage& Message) override;
    // A window whose extended styles the mode changes is made again (the styles are the new
    // window's); the children hear of it as CM_PARENTBIDIMODECHANGED.
    void CMBiDiModeChanged(win::TMessage& Message) override;

    // Painting a window whose class paints itself, with a chance to draw over it: BeginPaint
    // (or the DC in wParam), PaintWindow, then EndPaint. A control routes WM_PAINT here from a
    // handler of its own; none of the library's classes does by default.
    void PaintHandler(TWMPaint& Message);
    // The window's default procedure paints into DC (WM_PAINT with DC as wParam).
    virtual void PaintWindow(win::HDC DC);

    // Moves the focus out of this control (Removing: for good) through the parent form.
    void RemoveFocus(bool Removing);
    // The input method on gaining and losing the focus (see the top).
    void SetIme();
    void ResetIme();
    // Performs Message reflected (CN_BASE + Msg) on the control that owns ControlHandle; false
    // when no control other than this one owns it.
    bool DoControlMsg(win::HWND ControlHandle, win::TMessage& Message);

    win::HWND FHandle = nullptr;

private:
    friend class TControl;
    friend struct TWinControlAccess;

    void SetRecreating(bool Value);
    // Takes AControl out of the lists without any notification.
    void RemoveFromList(TControl* AControl);
    void CollectHandles(std::vector<TWinControl*>& List);
    // The handle of the next windowed sibling above Control in z-order (HWND_TOP if none).
    win::HWND PrecedingWindow(const TWinControl* Control) const;

    struct TBounds {
        int Left, Top, Width, Height;
    };
    // True when Wnd's rectangle as UpdateBounds reads it (Read) is where the window system puts
    // a window placed at Bounds.
    static bool HoldsPlacement(win::HWND Wnd, const win::TRect& Read, const TBounds& Bounds);

    win::WNDPROC FDefWndProc = nullptr;
    // The bounds SetBounds is placing the window at, while it does.
    const TBounds* FPlacing = nullptr;
    std::vector<TControl*> FControls;
    // Counts the children taken out of FControls, so a walk over a copy of the list sees cheaply
    // whether a handler it ran took any away.
    std::uint64_t FControlsRemoved = 0;
    // Windowed children in tab order.
    std::vector<TWinControl*> FTabList;
    bool FShowing = false;
    bool FTabStop = false;
    bool FLosingFocus = false;
    int FAlignLevel = 0;
    // TabOrder read from a form file, applied in Loaded when every sibling is there.
    int FPendingTabOrder = -1;
    std::unique_ptr<TBrush> FBrush;
    TImeMode FImeMode = imDontCare;
    TImeName FImeName;
};

}  // namespace vantrel::vcl
