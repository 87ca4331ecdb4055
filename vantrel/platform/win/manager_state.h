#pragma once
// The window manager: one record per concern, and the steps that need more than one of them
// (geometry, painting, input conversion, activation). Only platform/win/*.cpp include this
// header; callers outside the layer use window_manager.h.
//
// Who owns what:
//   Table ........ windows, classes, desktop, screen size      window_table.cpp
//   Activation ... focus, active window, capture, hover         focus.cpp
//   Queue ........ posted messages, raw input, quit, timers     message_queue.cpp
//   Clock ........ ticks and the real-time source               system.cpp
//   Device ....... pointer, key states, last click, cursor      input_device.cpp
//   ScrollTrack .. a scroll bar held down with the mouse        scroll_bars.cpp
//   Clipboard .... text, open state, owner                      clipboard.cpp
//   Recorded ..... beeps, keyboard layouts, input method        recorded_calls.cpp
//   Caret ........ owner, shape, place, hide level, blinking    caret.cpp
// A destroyed window leaves all of them in one step, ForgetWindow (window_manager.cpp).

#include <vantrel/platform/win/caret_state.h>
#include <vantrel/platform/win/clipboard.h>
#include <vantrel/platform/win/clock.h>
#include <vantrel/platform/win/device_state.h>
#include <vantrel/platform/win/focus_state.h>
#include <vantrel/platform/win/message_queue.h>
#include <vantrel/platform/win/recorded_calls.h>
#include <vantrel/platform/win/scroll_tracking.h>
#include <vantrel/platform/win/window_table.h>

namespace vantrel::win {

class TWindowManager {
public:
    // Inline: every drawing and window call starts here.
    static TWindowManager& Instance()
    {
        static TWindowManager manager;
        return manager;
    }

    TWindow* Find(HWND hwnd) { return Table.Find(hwnd); }
    DWORD Now() const { return Clock.Now(); }

    // Geometry (window_pos.cpp).
    TPoint WindowOrigin(HWND hwnd);
    TPoint ClientOrigin(HWND hwnd);
    TRect WindowRectOnScreen(HWND hwnd);
    TRect ClientRectOnScreen(HWND hwnd);
    // Where the children of Parent lie on the screen: the origin their rectangles are offset by.
    // With it, WindowRectOnScreen of a child is ChildRectOnScreen(child, origin), without a walk
    // up the tree per child.
    TPoint ChildrenOrigin(const TWindow& Parent);
    static TRect ChildRectOnScreen(const TWindow& Child, TPoint ChildrenOrigin);
    // The screen pixels the window (with its children) shows; what a move or hide uncovers.
    TRectSet CoverRegion(HWND hwnd);
    HWND HitTestTree(HWND parent, TPoint pt, LRESULT& hit);

    // Painting (painting.cpp).
    void AddUpdate(TWindow& w, const TRectSet& windowArea, bool erase, bool frame);
    // Joins touching rectangles of the window's update region and bounds their number.
    void LimitUpdate(TWindow& w);
    static constexpr std::size_t MaxUpdateRects = 32;
    void InvalidateScreenArea(const TRectSet& screenArea, HWND excludeSubtree);
    void InvalidateWholeTree(HWND hwnd);
    bool NcPending(const TWindow& w) const;
    bool ClientPending(const TWindow& w) const;
    void SendNcPaint(HWND hwnd);
    HWND FindPaintWindow(HWND filter);
    void PaintNow(HWND hwnd, bool children);

    // Input (input_device.cpp / focus.cpp / scroll_bars.cpp).
    void QueueInput(TInputEvent ev);
    // Turns a raw input event into the message it delivers; false if it delivers none.
    bool ConvertInput(const TInputEvent& ev, MSG& out);
    HWND ActivateWindow(HWND hwnd, WPARAM how);
    void ActivateNextAfter(HWND leaving);
    void CheckMouseLeave(HWND target, LRESULT hit, TPoint pt);
    bool TrackingScrollBar() const { return ScrollTrack.Hwnd != nullptr; }
    bool ScrollTrackInput(const TInputEvent& ev);
    void StartScrollTrack(HWND hwnd, int bar, TPoint screenPt);
    void EndScrollTrack(bool notify);
    void UpdateScrollBarVisibility(HWND hwnd, int bar, bool needed, bool disableNoScroll);
    void InvalidateScrollBar(HWND hwnd, int bar);

    // Destruction (window_manager.cpp). Before WM_DESTROY the window's tree gives up the
    // activation, focus, capture and scroll tracking with the usual notifications; once a window
    // is freed, every owner forgets it silently.
    void LeaveBeforeDestroy(HWND hwnd);
    void ForgetWindow(HWND hwnd);

    // Caret (caret.cpp): inverts or restores its rectangle so that the screen shows the state
    // the blink phase asks for at the current time.
    void UpdateCaretBlink();

    TWindowTable Table;
    TFocusState Activation;
    TMessageQueue Queue;
    TClock Clock;
    TDeviceState Device;
    TScrollTracking ScrollTrack;
    TClipboard Clipboard;
    TRecordedCalls Recorded;
    TCaretState Caret;

private:
    TWindowManager();
};

inline TWindowManager& WM() { return TWindowManager::Instance(); }

// Shared by several files.
TRect OffsetRectBy(const TRect& r, LONG dx, LONG dy);
bool PtIn(const TRect& r, TPoint p);
TRect DefaultClientRect(const TWindow& w, const TRect& windowRect);  // standard WM_NCCALCSIZE
LRESULT DefaultHitTest(HWND hwnd, TPoint screenPt);
void ScrollBarRect(const TWindow& w, int bar, TRect& out);  // window coordinates, may be empty
bool ScrollNeeded(const TScrollState& s);
LRESULT DefaultSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam);
void ScrollBarMouseDown(HWND hwnd, LRESULT hit, TPoint screenPt);
// The character a key gives on the US layout (-1 for none).
int CharFromKey(WORD vk, bool shift, bool ctrl, bool alt, bool caps);

}  // namespace vantrel::win
