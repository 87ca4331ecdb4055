#pragma once
// A probe for the routing of messages to their handlers. TCountingControl<Base> overrides every
// virtual message handler TControl and TWinControl introduce, counts each entry and runs the
// handler of Base as "inherited". ChainRoutes<...>() reads the route tables of a class chain, the
// same tables the classes' Dispatch reads, and SendRouted sends a route's message with
// parameters that reach its handler. Sending one message must enter its handler exactly once:
// never (the route lands on no handler the probe counts, or Dispatch took the message past it)
// and more than once (a handler ran its ancestors through Dispatch, which called the override
// again) are both faults.
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/vcl/controls/control_messages.h>
#include <vantrel/platform/vcl/controls/win_control.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl::testing {

struct THandlerLog {
    std::map<std::string, int> Entries;
    std::map<std::string, int> Depth;
    bool Destroyed = false;
};

// The override of Handler: counts the entry, then runs BaseClass's handler. A handler entered
// again while it runs goes one level deeper at most, so a routing loop shows as a count
// instead of overflowing the stack. The log is reached through a local reference: a handler
// may free the control (CM_RELEASE).
#define VANTREL_COUNTED_HANDLER(BaseClass, Handler, View)            \
    void Handler(View& Message) override                             \
    {                                                                \
        THandlerLog& log = this->FLog;                               \
        ++log.Entries[#Handler];                                     \
        if (++log.Depth[#Handler] <= 2) BaseClass::Handler(Message); \
        --log.Depth[#Handler];                                       \
    }

// Overrides the handlers of TControl and TWinControl.
template <class Base>
class TCountingControl : public Base {
public:
    TCountingControl(TComponent* AOwner, THandlerLog& ALog) : Base(AOwner), FLog(ALog) {}
    // For a Base made from more than its owner: the log first, then Base's own arguments.
    template <class... TArgs>
    explicit TCountingControl(THandlerLog& ALog, TArgs&&... Args) : Base(std::forward<TArgs>(Args)...), FLog(ALog)
    {}
    ~TCountingControl() override { FLog.Destroyed = true; }

protected:
    THandlerLog& FLog;

    VANTREL_COUNTED_HANDLER(Base, WMLButtonDown, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMLButtonDblClk, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMLButtonUp, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMRButtonDown, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMRButtonDblClk, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMRButtonUp, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMMButtonDown, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMMButtonDblClk, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMMButtonUp, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMMouseMove, TWMMouse)
    VANTREL_COUNTED_HANDLER(Base, WMMouseWheel, TWMMouseWheel)
    VANTREL_COUNTED_HANDLER(Base, WMNCLButtonDown, TWMNCHitMessage)
    VANTREL_COUNTED_HANDLER(Base, WMCancelMode, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, WMContextMenu, TWMContextMenu)
    VANTREL_COUNTED_HANDLER(Base, CMVisibleChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMEnabledChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMColorChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMFontChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMParentColorChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMParentFontChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMParentCtl3DChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMCtl3DChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMSysColorChange, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMParentShowHintChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMBiDiModeChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMParentBiDiModeChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMTextChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMMouseEnter, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMMouseLeave, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMCancelMode, TCMCancelMode)

    VANTREL_COUNTED_HANDLER(Base, WMSetFocus, TWMSetFocus)
    VANTREL_COUNTED_HANDLER(Base, WMKillFocus, TWMKillFocus)
    VANTREL_COUNTED_HANDLER(Base, WMKeyDown, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, WMKeyUp, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, WMChar, TWMChar)
    VANTREL_COUNTED_HANDLER(Base, WMSysKeyDown, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, WMSysKeyUp, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CNKeyDown, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CNKeyUp, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CNChar, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CNSysChar, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, WMGetDlgCode, TWMGetDlgCode)
    VANTREL_COUNTED_HANDLER(Base, WMEraseBkgnd, TWMEraseBkgnd)
    VANTREL_COUNTED_HANDLER(Base, WMSysColorChange, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, WMSetCursor, TWMSetCursor)
    VANTREL_COUNTED_HANDLER(Base, WMNCHitTest, TWMNCHitTest)
    VANTREL_COUNTED_HANDLER(Base, WMNCCalcSize, TWMNCCalcSize)
    VANTREL_COUNTED_HANDLER(Base, WMNCPaint, TWMNCPaint)
    VANTREL_COUNTED_HANDLER(Base, WMWindowPosChanging, TWMWindowPosChanging)
    VANTREL_COUNTED_HANDLER(Base, WMWindowPosChanged, TWMWindowPosChanged)
    VANTREL_COUNTED_HANDLER(Base, WMSize, TWMSize)
    VANTREL_COUNTED_HANDLER(Base, WMNCDestroy, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMEnter, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMExit, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMShowingChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, CMDialogKey, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CMDialogChar, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CMWantSpecialKey, TWMKey)
    VANTREL_COUNTED_HANDLER(Base, CMFocusChanged, TCMFocusChanged)
    VANTREL_COUNTED_HANDLER(Base, CMRecreateWnd, win::TMessage)
    VANTREL_COUNTED_HANDLER(Base, WMCommand, TWMCommand)
    VANTREL_COUNTED_HANDLER(Base, WMDrawItem, TWMDrawItem)
    VANTREL_COUNTED_HANDLER(Base, WMMeasureItem, TWMMeasureItem)
    VANTREL_COUNTED_HANDLER(Base, WMCtlColor, TWMCtlColor)
    VANTREL_COUNTED_HANDLER(Base, CNCtlColor, TWMCtlColor)
};

// One line of a route table, with the class whose table holds it.
struct TRouteRow {
    win::UINT Msg;
    std::string Handler;
    std::string Table;
};

// The route tables of a class chain, root first, each class with its own table: a class listed
// that has no table of its own, or a probe whose nearest table is not the last listed, does not
// compile.
template <class Probe, class... Chain>
std::vector<TRouteRow> ChainRoutes()
{
    static_assert((std::is_same_v<decltype(Chain::MessageRoutes()), TMessageTable<Chain>> && ...),
                  "every class of the chain has a table of its own");
    static_assert((std::is_base_of_v<Chain, Probe> && ...), "the chain is the probe's ancestry");
    using TLast = typename decltype((std::type_identity<Chain>{}, ...))::type;
    static_assert(std::is_same_v<decltype(Probe::MessageRoutes()), TMessageTable<TLast>>,
                  "no class between the chain's last and the probe has a table");
    std::vector<TRouteRow> rows;
    const auto append = [&rows]<class C>(std::type_identity<C>) {
        for (const TMessageRoute<C>& route : C::MessageRoutes())
            rows.push_back({route.Msg, route.Handler, typeid(C).name()});
    };
    (append(std::type_identity<Chain>{}), ...);
    return rows;
}

// A line in a class's table makes the class the message's introducer: no message may be listed
// by two tables along one chain, or the descendant's line would take it from the ancestor's
// handler.
inline void ExpectNoMessageInTwoTables(const std::vector<TRouteRow>& Rows)
{
    std::map<win::UINT, std::string> seen;
    for (const TRouteRow& row : Rows) {
        const auto [at, fresh] = seen.emplace(row.Msg, row.Table);
        EXPECT_TRUE(fresh) << "message 0x" << std::hex << row.Msg << " (" << row.Handler << ") is in the tables of "
                           << at->second << " and " << row.Table;
    }
}

// Sends Msg to Control with parameters that reach its handler. The library's own notifications
// are performed, window messages go through the window; a message not named here goes with
// zero parameters.
inline void SendRouted(TWinControl& Control, win::UINT Msg)
{
    using namespace win;
    const LPARAM at = MAKELPARAM(5, 5);
    const auto withDC = [&Control](UINT M, bool Reflected) {
        const gdi::TWindowDCGuard dc(Control.Handle(), gdi::TWindowDCGuard::aClient);
        if (Reflected)
            Control.Perform(M, HandleValue(dc.DC()), 0);
        else
            SendMessageA(Control.Handle(), M, HandleValue(dc.DC()), 0);
    };
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_NCHITTEST: lParam = at; break;
    case WM_MOUSEWHEEL:
        wParam = MAKEWPARAM(0, WHEEL_DELTA);
        lParam = at;
        break;
    // Presses and moves on the frame: screen coordinates, with the hit-test code in wParam.
    case WM_NCLBUTTONDOWN:
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONUP:
        wParam = HTBORDER;
        lParam = at;
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case CN_KEYDOWN:
    case CN_KEYUP:
    case CN_SYSKEYDOWN:
    case CN_SYSKEYUP:
    case CM_DIALOGKEY: wParam = 'A'; break;
    case WM_CHAR:
    case CN_CHAR:
    case CN_SYSCHAR:
    case CM_DIALOGCHAR: wParam = 'a'; break;
    case CM_WANTSPECIALKEY: wParam = VK_RETURN; break;
    case CM_VISIBLECHANGED:
    case WM_NCPAINT:
    // A command from no control (a menu's) stays with the window that got it.
    case WM_COMMAND: wParam = 1; break;
    case CN_COMMAND: wParam = MAKEWPARAM(0, EN_CHANGE); break;
    case WM_VSCROLL: wParam = SB_LINEDOWN; break;
    case WM_ACTIVATE: wParam = WA_ACTIVE; break;
    case WM_ERASEBKGND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: return withDC(Msg, false);
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORSTATIC: return withDC(Msg, true);
    case WM_SETCURSOR:
        SendMessageA(Control.Handle(), WM_SETCURSOR, HandleValue(Control.Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return;
    case WM_NCCALCSIZE: {
        RECT r = Rect(0, 0, Control.Width(), Control.Height());
        SendMessageA(Control.Handle(), WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
        return;
    }
    case WM_SIZE:
        SendMessageA(Control.Handle(), WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(Control.ClientWidth()), static_cast<WORD>(Control.ClientHeight())));
        return;
    // WM_NCDESTROY comes only with the end of the window.
    case WM_NCDESTROY: Control.DestroyHandle(); return;
    default: break;
    }
    if (Msg >= CM_BASE)
        Control.Perform(Msg, wParam, lParam);
    else
        SendMessageA(Control.Handle(), Msg, wParam, lParam);
}

}  // namespace vantrel::vcl::testing
