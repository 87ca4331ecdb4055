#pragma once
// The window manager's own state: the window and class tables and everything the calls of the
// public interface share (queue, focus, capture, input state, clock). Only platform/win/*.cpp
// include this header; callers outside the layer hold handles, never these records.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <vantrel/platform/win/rect_set.h>
#include <vantrel/platform/win/types.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::win {

// WINDOWPOS flags the manager adds for WM_WINDOWPOSCHANGED: the client area kept its size or its
// place, so DefWindowProc need not send WM_SIZE or WM_MOVE.
constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
constexpr UINT SWP_NOCLIENTMOVE = 0x1000;

struct TWindowClass {
    std::string Name;
    UINT Style = 0;
    WNDPROC Proc = nullptr;
    int ClsExtra = 0;
    int WndExtra = 0;
    HINSTANCE Instance = nullptr;
    HICON Icon = nullptr;
    HCURSOR Cursor = nullptr;
    HBRUSH Background = nullptr;
};

struct TScrollState {
    int Min = 0;
    int Max = 100;
    UINT Page = 0;
    int Pos = 0;
    int TrackPos = 0;
    UINT DisabledArrows = 0;  // ESB_ flags
};

struct TWindow {
    HWND Handle = nullptr;
    TWindowClass* Class = nullptr;
    WNDPROC Proc = nullptr;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    HWND Parent = nullptr;  // the desktop for top-level windows, nullptr for the desktop
    HWND Owner = nullptr;
    LONG_PTR Id = 0;
    HINSTANCE Instance = nullptr;
    LONG_PTR UserData = 0;
    std::vector<BYTE> Extra;
    std::string Text;
    TRect Rect;                  // window rectangle in the parent's client coordinates
    TRect Client;                // client rectangle in window coordinates
    std::vector<HWND> Children;  // z-order, topmost first
    TRectSet Update;             // update region in window coordinates, frame included
    bool Erase = false;
    bool NcWhole = false;  // the whole frame is to be repainted
    bool InternalPaint = false;
    std::array<TScrollState, 2> Scroll{};
    bool Destroying = false;
};

enum TInputKind { ikMouseMove, ikButtonDown, ikButtonUp, ikWheel, ikKeyDown, ikKeyUp, ikMouseLeaveScreen };

struct TInputEvent {
    std::uint64_t Serial = 0;
    TInputKind Kind = ikMouseMove;
    TPoint Pos;
    TMouseButton Button = mbLeft;
    int Delta = 0;
    WORD Vk = 0;
    LPARAM KeyData = 0;
    WPARAM MouseKeys = 0;  // MK_ flags at the time of the event
    DWORD Time = 0;
    bool Converting = false;
    bool Converted = false;
    MSG Msg;
};

struct TTimer {
    HWND Hwnd = nullptr;
    UINT_PTR Id = 0;
    UINT Elapse = 0;
    DWORD Due = 0;
    TIMERPROC Proc = nullptr;
};

struct TClickRecord {
    bool Valid = false;
    HWND Hwnd = nullptr;
    TMouseButton Button = mbLeft;
    bool Client = true;
    DWORD Time = 0;
    TPoint Pos;
};

struct TMouseTracking {
    HWND Hwnd = nullptr;
    DWORD Flags = 0;  // TME_LEAVE, TME_NONCLIENT
};

struct TScrollTracking {
    HWND Hwnd = nullptr;
    int Bar = SB_VERT;
    TScrollBarPart Part = sbpNone;
    int GrabOffset = 0;  // pointer position along the bar minus the thumb start
};

class TWindowManager {
public:
    static TWindowManager& Instance();

    TWindow* Find(HWND hwnd);
    TWindow* FindOrDesktop(HWND hwnd) { return hwnd ? Find(hwnd) : Find(Desktop); }
    TWindowClass* FindClass(const std::string& name);
    static std::string ClassKey(const std::string& name);

    HWND NewHandle();
    void Touch() { ++Version; }
    DWORD Now() const;

    // Tree and geometry helpers (window_manager.cpp / window_pos.cpp).
    bool IsTopLevel(const TWindow& w) const { return w.Parent == Desktop; }
    bool IsDescendant(HWND ancestor, HWND hwnd);  // hwnd inside ancestor, or equal
    HWND Root(HWND hwnd);                         // the top-level window containing hwnd
    TPoint WindowOrigin(HWND hwnd);
    TPoint ClientOrigin(HWND hwnd);
    TRect WindowRectOnScreen(HWND hwnd);
    TRect ClientRectOnScreen(HWND hwnd);
    bool Visible(HWND hwnd);  // the window and all its ancestors
    bool EnabledChain(HWND hwnd);
    void Unlink(TWindow& w);
    void LinkAtZ(TWindow& w, HWND insertAfter);
    // The screen pixels the window (with its children) shows; what a move or hide uncovers.
    TRectSet CoverRegion(HWND hwnd);
    HWND HitTestTree(HWND parent, TPoint pt, LRESULT& hit);
    void ActivateNextAfter(HWND leaving);

    // Painting helpers (painting.cpp).
    void AddUpdate(TWindow& w, const TRectSet& windowArea, bool erase, bool frame);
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
    WPARAM MouseKeyFlags() const;
    void SetKeyDown(std::array<BYTE, 256>& state, WORD vk, bool down);
    HWND ActivateWindow(HWND hwnd, WPARAM how);
    void CheckMouseLeave(HWND target, LRESULT hit, TPoint pt);
    bool TrackingScrollBar() const { return ScrollTrack.Hwnd != nullptr; }
    bool ScrollTrackInput(const TInputEvent& ev);
    void StartScrollTrack(HWND hwnd, int bar, TPoint screenPt);
    void EndScrollTrack(bool notify);
    void UpdateScrollBarVisibility(HWND hwnd, int bar, bool needed, bool disableNoScroll);
    void InvalidateScrollBar(HWND hwnd, int bar);
    void ForgetWindow(HWND hwnd);  // a destroyed window leaves focus, capture, timers ...

    std::unordered_map<std::uintptr_t, std::unique_ptr<TWindow>> Windows;
    std::map<std::string, std::unique_ptr<TWindowClass>> Classes;
    HWND Desktop = nullptr;
    std::uintptr_t NextHandleValue = 0x10000;

    HWND Focus = nullptr;
    HWND Active = nullptr;
    HWND Capture = nullptr;
    HCURSOR Cursor = nullptr;
    int SendDepth = 0;

    std::deque<MSG> Posted;
    std::deque<TInputEvent> Input;
    std::uint64_t NextSerial = 1;
    bool QuitPending = false;
    int QuitCode = 0;
    std::function<bool()> WaitHook;
    DWORD LastMessageTime = 0;
    TPoint LastMessagePos;
    std::vector<TTimer> Timers;
    UINT_PTR NextTimerId = 0x7F00;

    DWORD Clock = 1000;
    std::function<DWORD()> ClockSource;
    UINT DoubleClickTime = 500;
    TSize Screen{1024, 768};
    std::uint64_t Version = 1;

    TPoint CursorPos;
    std::array<BYTE, 256> AsyncKeys{};  // bit 0x80 down, bit 0x01 toggled
    std::array<BYTE, 256> SyncKeys{};
    TClickRecord LastClick;
    TMouseTracking MouseTrack;
    HWND HoverHwnd = nullptr;
    LRESULT HoverHit = HTNOWHERE;
    TScrollTracking ScrollTrack;

    bool ClipboardOpen = false;
    bool ClipboardHasText = false;
    std::string ClipboardText;
    int Beeps = 0;
    UINT LastBeep = 0;
    HKL KeyboardLayout = HandleFromValue<HKL>(0x04090409);
    int LayoutActivations = 0;
    int ImeCalls = 0;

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
