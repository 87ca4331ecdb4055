#pragma once
// The window table: every window and class record, the desktop, and the tree and z-order
// queries built on them. Only platform/win/*.cpp include this header; callers outside the
// layer hold handles, never these records.

#include <array>
#include <cstdint>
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

class TWindowTable {
public:
    TWindow* Find(HWND hwnd);
    TWindow* FindOrDesktop(HWND hwnd) { return hwnd ? Find(hwnd) : Find(Desktop); }
    TWindowClass* FindClass(const std::string& name);
    static std::string ClassKey(const std::string& name);

    HWND NewHandle();
    void Touch() { ++Version; }

    bool IsTopLevel(const TWindow& w) const { return w.Parent == Desktop; }
    bool IsDescendant(HWND ancestor, HWND hwnd);  // hwnd inside ancestor, or equal
    HWND Root(HWND hwnd);                         // the top-level window containing hwnd
    bool Visible(HWND hwnd);                      // the window and all its ancestors
    bool EnabledChain(HWND hwnd);
    void Unlink(TWindow& w);
    void LinkAtZ(TWindow& w, HWND insertAfter);

    // Windows that the destroyed window owned are left without an owner.
    void Forget(HWND hwnd);
    // Drops every window and class but the desktop's and gives the desktop the screen size.
    void Reset();

    std::unordered_map<std::uintptr_t, std::unique_ptr<TWindow>> Windows;
    std::map<std::string, std::unique_ptr<TWindowClass>> Classes;
    HWND Desktop = nullptr;
    std::uintptr_t NextHandleValue = 0x10000;
    TSize Screen{1024, 768};
    std::uint64_t Version = 1;  // VisibleRegionsVersion
};

}  // namespace vantrel::win
