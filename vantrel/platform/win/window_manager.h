#pragma once
// The window manager's public interface: the window system calls under their platform names.
//
// Index
//   records ........ WNDCLASSA, CREATESTRUCTA, WINDOWPOS, NCCALCSIZE_PARAMS, MSG, SCROLLINFO ...
//   classes/windows  RegisterClassA ... DestroyWindow, tree and z-order queries
//   geometry ....... SetWindowPos, ShowWindow, rectangles and coordinate mapping, hit testing
//   messages ....... SendMessageA, PostMessageA, PeekMessageA, GetMessageA, TranslateMessage ...
//   painting ....... InvalidateRect ... RedrawWindow, and the queries the drawing layer uses
//   focus .......... SetFocus, activation, capture
//   scroll bars .... SetScrollInfo ... GetScrollBarLayout
//   input device ... MouseMoveTo, KeyDown, TypeText ... (what tests, scripts and backends drive)
//   caret .......... CreateCaret ... GetCaretBlinkTime
//   misc ........... clock, system metrics, cursors, clipboard, beeps, keyboard layout, reset
//
// Everything runs on one thread. Handles are values: a destroyed window's handle stops
// resolving and every call given it fails quietly.

#include <cstdint>
#include <functional>
#include <string>

#include <vantrel/platform/win/messages.h>
#include <vantrel/platform/win/rect_set.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::win {

struct HMENU__;
using HMENU = HMENU__*;
using ATOM = WORD;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using SHORT = std::int16_t;

// ---------------------------------------------------------------------------------------------
// Records

struct WNDCLASSA {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

struct WNDCLASSEXA {
    UINT cbSize = sizeof(WNDCLASSEXA);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

struct CREATESTRUCTA {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

struct WINDOWPOS {
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// wParam TRUE form of WM_NCCALCSIZE: rgrc[0] holds the proposed window rectangle (parent client
// coordinates) on entry and the client rectangle on return.
struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos = nullptr;
};

struct STYLESTRUCT {
    DWORD styleOld = 0;
    DWORD styleNew = 0;
};

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// ---------------------------------------------------------------------------------------------
// Classes and windows

ATOM RegisterClassA(const WNDCLASSA* wc);
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
BOOL UnregisterClassA(const char* className, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, const char* className, WNDCLASSA* out);
int GetClassNameA(HWND hwnd, char* buffer, int maxCount);
// Class long indexes understood by GetClassLongPtrA: GCL_STYLE and GCLP_HCURSOR/GCLP_HBRBACKGROUND.
constexpr int GCL_STYLE = -26;
constexpr int GCLP_HCURSOR = -12;
constexpr int GCLP_HBRBACKGROUND = -10;
LONG_PTR GetClassLongPtrA(HWND hwnd, int index);
LONG_PTR SetClassLongPtrA(HWND hwnd, int index, LONG_PTR value);

// A WS_CHILD window lives in `parent`; any other window is top-level and `parent` becomes its
// owner. Returns nullptr when the class is unknown, WM_NCCREATE answers FALSE or WM_CREATE -1.
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// Child windows: the parent; top-level windows: the owner (nullptr if none).
HWND GetParent(HWND hwnd);
HWND GetAncestor(HWND hwnd, UINT flags);
// nullptr makes the window a top-level pop-up above the others. Returns the previous parent.
HWND SetParent(HWND hwnd, HWND newParent);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);  // nullptr: the topmost top-level window
HWND GetDesktopWindow();
BOOL IsChild(HWND parent, HWND hwnd);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
BOOL IsWindowVisible(HWND hwnd);  // the window and all its ancestors
BOOL IsWindowEnabled(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns non-zero if the window was disabled before
LONG GetWindowLongA(HWND hwnd, int index);
LONG SetWindowLongA(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
BOOL SetWindowTextA(HWND hwnd, const char* text);
int GetWindowTextA(HWND hwnd, char* buffer, int maxCount);
int GetWindowTextLengthA(HWND hwnd);
int GetDlgCtrlID(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);

// ---------------------------------------------------------------------------------------------
// Geometry

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL ShowWindow(HWND hwnd, int cmd);  // returns non-zero if the window was visible before
BOOL BringWindowToTop(HWND hwnd);
BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect);  // (0, 0, width, height)
BOOL ScreenToClient(HWND hwnd, POINT* point);
BOOL ClientToScreen(HWND hwnd, POINT* point);
// nullptr on either side stands for the screen. Returns the offset as MAKELONG(dx, dy).
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// Deepest visible window under the point; a disabled window ends the search (its children are
// not entered). Windows answering HTTRANSPARENT let the search go on below them.
HWND WindowFromPoint(POINT screenPoint);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);
// Client area offset inside the window rectangle (window coordinates), as WM_NCCALCSIZE left it.
TRect ClientRectInWindow(HWND hwnd);
// Grows a client rectangle by the frame, edges and caption bar the default WM_NCCALCSIZE takes
// for these styles, so a window's size can be worked out before the window exists. There are no
// menu bars here: menu adds nothing. Scroll bars are not counted.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
TPoint ClientOriginOnScreen(HWND hwnd);
TPoint WindowOriginOnScreen(HWND hwnd);

// ---------------------------------------------------------------------------------------------
// Window procedures and messages

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Order of retrieval: posted messages, a pending quit (whatever the filter), input, WM_PAINT,
// WM_TIMER. hwnd filters to that window and its children; (HWND)-1 to thread messages only.
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Returns 0 for WM_QUIT. When nothing is pending it asks the wait hook for more input; without a
// hook, or when the hook answers false, it returns -1 at once rather than block forever.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
void SetMessageWaitHook(std::function<bool()> hook);
// Posts WM_CHAR (WM_SYSCHAR) for a key down that gives a character; wParam is always the
// character's Unicode code point, ASCII from the US layout or a packet key's own.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LONG GetMessageTime();
DWORD GetMessagePos();  // screen position of the last retrieved message, MAKELONG(x, y)
BOOL InSendMessage();
// Number of messages waiting in the posted and input queues (tests).
int PendingMessageCount();

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// ---------------------------------------------------------------------------------------------
// Painting

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);  // client coordinates
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRgn(HWND hwnd, HRGN region);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
// Client part of the update region in client coordinates; false when it is empty.
bool GetUpdateRegion(HWND hwnd, TRectSet& out);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// Screen pixels where the window may draw (its client area only, or the whole window): clipped
// by every ancestor's client area, minus siblings above it and top-level windows above its own
// top-level, minus its children when it has WS_CLIPCHILDREN. Empty for invisible windows.
bool GetVisibleRegion(HWND hwnd, bool clientOnly, TRectSet& out);
// Hands out the client part of the update region (screen coordinates) and validates it; erase
// tells whether the background is to be erased. A pending WM_NCPAINT is sent first.
bool BeginPaintRegion(HWND hwnd, TRectSet& updateInScreen, bool& erase);
// Changes whenever any window moves, resizes, shows, hides, changes z-order, parent, clipping
// style or is destroyed.
std::uint64_t VisibleRegionsVersion();

// ---------------------------------------------------------------------------------------------
// Focus, activation, capture

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL TrackMouseEvent(TRACKMOUSEEVENT* event);

// ---------------------------------------------------------------------------------------------
// Standard scroll bars of a window (SB_HORZ / SB_VERT)

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

enum TScrollBarPart { sbpNone, sbpLineUp, sbpLineDown, sbpPageUp, sbpPageDown, sbpThumb };

// Geometry of one standard scroll bar in window coordinates, for painting it.
struct TScrollBarLayout {
    bool Visible = false;  // the style bit is set and there is room for it
    bool Vertical = false;
    bool Enabled = false;  // scrolling possible and not disabled
    bool LineUpEnabled = false;
    bool LineDownEnabled = false;
    TRect Bar;                         // whole bar
    TRect LineUp;                      // up / left arrow
    TRect LineDown;                    // down / right arrow
    TRect Thumb;                       // empty when there is no thumb
    TRect PageUp;                      // track between the first arrow and the thumb
    TRect PageDown;                    // track between the thumb and the second arrow
    TRect SizeBox;                     // the corner when both bars show (same on either bar), else empty
    TScrollBarPart Pressed = sbpNone;  // the part being held down by the mouse
};
bool GetScrollBarLayout(HWND hwnd, int bar, TScrollBarLayout& out);

// ---------------------------------------------------------------------------------------------
// Input device: what a user would do, queued in order and turned into messages when the queue
// reaches them (hit testing, WM_SETCURSOR, activation and double-click detection happen then).

enum TMouseButton { mbLeft, mbRight, mbMiddle };

void MouseMoveTo(int screenX, int screenY);
// The pointer leaves the screen (the window that shows the screen lost it): from then on it is
// over no window, so a window tracking its leaving hears WM_MOUSELEAVE and GetCursorPos reports
// a point outside every window's reach. No mouse message is sent; MouseMoveTo brings it back.
void MouseLeaveScreen();
void MouseButtonDown(TMouseButton button);
void MouseButtonUp(TMouseButton button);
void MouseClick(TMouseButton button);  // down and up at the current position
void MouseWheel(int delta);
void KeyDown(WORD vk);
void KeyUp(WORD vk);
void KeyPress(WORD vk);  // down and up
// A character that has no key on the US layout, as an input method or a character map sends it:
// WM_KEYDOWN / WM_KEYUP of VK_PACKET with the code point in the key data (PacketCharOfKeyData),
// and TranslateMessage makes WM_CHAR of the key down with the code point in wParam.
void PacketKeyDown(char32_t Char);
void PacketKeyUp(char32_t Char);
// The key presses and releases that produce Char on a US keyboard, with Shift pressed around it
// when needed; a character beyond ASCII as a packet key. A control character without a key is
// skipped.
void TypeChar(char32_t Char);
// TypeChar for each character of a UTF-8 text; a byte that is not UTF-8 types U+FFFD.
void TypeText(const std::string& text);
// Key state as of the last message retrieved (high bit: down, low bit: toggled).
SHORT GetKeyState(int vk);
// Key state right now (high bit: down).
SHORT GetAsyncKeyState(int vk);
BOOL GetKeyboardState(BYTE* state256);
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);  // moves the pointer, which queues a mouse move
// Set-1 scan code of a virtual key on the US layout and whether it is an extended key.
UINT MapVirtualKeyA(UINT code, UINT mapType);  // MAPVK_VK_TO_VSC and MAPVK_VK_TO_CHAR
constexpr UINT MAPVK_VK_TO_VSC = 0;
constexpr UINT MAPVK_VSC_TO_VK = 1;
constexpr UINT MAPVK_VK_TO_CHAR = 2;

// ---------------------------------------------------------------------------------------------
// Caret: one for the whole system, drawn by inverting its rectangle in the owner's client area.
// It blinks on the layer's clock (checked whenever a message is retrieved) and shows at once
// after every move, so what the screen holds at a given time is determined.

// A bitmap shape is not supported: any bitmap gives the solid caret. Width or height 0 take the
// border metrics. The new caret is hidden; any earlier caret is destroyed first.
BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
// nullptr stands for the caret's owner; another window than the owner fails.
BOOL ShowCaret(HWND hwnd);
BOOL HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(POINT* point);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT ms);
// Whether the caret's rectangle is inverted on the screen right now (tests).
bool CaretDrawn();

// ---------------------------------------------------------------------------------------------
// Clock

DWORD GetTickCount();
void AdvanceClock(DWORD ms);  // also fires due timers' WM_TIMER on the next retrieval
// A backend feeding real time; nullptr goes back to the manual clock.
void SetClockSource(std::function<DWORD()> source);
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT ms);

// ---------------------------------------------------------------------------------------------
// Screen and system metrics

void SetScreenSize(int width, int height);
TSize ScreenSize();
int GetSystemMetrics(int index);
// What the system does after its colours change: every top-level window, then each of its
// children, is sent WM_SYSCOLORCHANGE, and all of them are invalidated, frames included, so they
// repaint in the new colours.
void NotifySysColorChange();

// ---------------------------------------------------------------------------------------------
// Cursors

HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// "IDC_ARROW", "IDC_SIZEWE" ... for the standard cursors; "" for nullptr, "?" for others.
std::string CursorName(HCURSOR cursor);

// ---------------------------------------------------------------------------------------------
// Clipboard (text only)

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();  // the window that opened the clipboard becomes its owner
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
BOOL IsClipboardFormatAvailable(UINT format);
void SetClipboardText(const std::string& text);
std::string GetClipboardText();

// ---------------------------------------------------------------------------------------------
// Beeps, keyboard layout and input method: recorded so tests can see them

BOOL MessageBeep(UINT type);
int BeepCount();
UINT LastBeepType();
HKL ActivateKeyboardLayout(HKL layout, UINT flags);
HKL GetKeyboardLayout(DWORD threadId);
int KeyboardLayoutActivations();
// Where an input method would show its composition window (client coordinates).
BOOL SetImeCompositionWindow(HWND hwnd, POINT clientPos);
int ImeCompositionWindowCalls();
bool SysLocaleFarEast();
bool SysLocaleMiddleEast();

// ---------------------------------------------------------------------------------------------
// Tests

// Destroys every window and unregisters every class, empties the queue, clears focus, capture,
// active window, timers, key and button state, clipboard and counters, puts the pointer at (0, 0)
// and the clock at 1000 ms.
void ResetWindowManager();
int LiveWindowCount();  // windows other than the desktop
// Makes SysLocaleFarEast answer farEast until the next ResetWindowManager.
void SetSysLocaleFarEast(bool farEast);
// Makes SysLocaleMiddleEast answer middleEast until the next ResetWindowManager.
void SetSysLocaleMiddleEast(bool middleEast);

}  // namespace vantrel::win
