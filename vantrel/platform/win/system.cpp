// The layer's clock, the screen and system metrics.

#include <algorithm>

#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

// The clock, the double-click time and the screen size live in the shared window manager state,
// and these functions read or change them there. GetSystemMetrics answers the screen size from
// that state and everything else from fixed pixel values, which the scroll bar layout builds on.
DWORD GetTickCount() { return WM().Now(); }

void AdvanceClock(DWORD ms) { WM().Clock.Ticks += ms; }

void SetClockSource(std::function<DWORD()> source)
{
    auto& m = WM();
    // Keep time from jumping back when a source comes or goes.
    const DWORD now = m.Now();
    m.Clock.Source = std::move(source);
    // Ticks becomes the distance from the source to the current time: at time 5000, a source
    // reading 1200 gives 3800. Without a source it holds the time itself.
    m.Clock.Ticks = m.Clock.Source ? now - m.Clock.Source() : now;
}

UINT GetDoubleClickTime() { return WM().Device.DoubleClickTime; }

BOOL SetDoubleClickTime(UINT ms)
{
    // Zero restores the default of 500 ms.
    WM().Device.DoubleClickTime = ms ? ms : 500;
    return TRUE;
}

void SetScreenSize(int width, int height)
{
    auto& m = WM();
    m.Table.Screen = {std::clamp(width, 1, kMaxCoord), std::clamp(height, 1, kMaxCoord)};
    // The desktop window must keep covering the whole screen.
    if (TWindow* d = m.Find(m.Table.Desktop)) d->Rect = d->Client = {0, 0, m.Table.Screen.cx, m.Table.Screen.cy};
    m.Table.Touch();
}

TSize ScreenSize() { return WM().Table.Screen; }

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return WM().Table.Screen.cx;
    case SM_CYSCREEN: return WM().Table.Screen.cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CYCAPTION: return 18;
    case SM_CYSMCAPTION: return 15;
    case SM_CYMENU: return 19;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_MOUSEWHEELPRESENT: return 1;
    default: return 0;
    }
}

}  // namespace vantrel::win
