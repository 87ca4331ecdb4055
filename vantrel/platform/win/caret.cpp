// The caret: creation and destruction, showing and hiding (counted), moving, and blinking on the
// layer's clock. The pixels are inverted by the drawing layer through the default painter.

#include <vantrel/platform/win/default_painter.h>
#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

namespace {

void Invert(TCaretState& c)
{
    if (TDefaultPainter* p = DefaultPainter())
        p->InvertCaret(c.Hwnd, TRect{c.Pos.X, c.Pos.Y, c.Pos.X + c.Width, c.Pos.Y + c.Height});
    c.Drawn = !c.Drawn;
}

void Erase(TCaretState& c)
{
    if (c.Drawn) Invert(c);
}

// Shown at once, and the blink phase starts again from now.
void DrawNow(TCaretState& c)
{
    c.PhaseStart = WM().Now();
    if (!c.Drawn) Invert(c);
}

bool Owns(const TCaretState& c, HWND hwnd) { return c.Hwnd && (!hwnd || hwnd == c.Hwnd); }

}  // namespace

void TWindowManager::UpdateCaretBlink()
{
    TCaretState& c = Caret;
    if (!c.Hwnd || c.HideLevel > 0 || c.BlinkTime == 0) return;
    if (!Find(c.Hwnd)) {
        c.Drop();
        return;
    }
    // Even periods since the caret was last shown have it on, odd ones off.
    const DWORD periods = (Now() - c.PhaseStart) / c.BlinkTime;
    const bool on = periods % 2 == 0;
    if (on != c.Drawn) Invert(c);
}

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height)
{
    auto& m = WM();
    if (!m.Find(hwnd)) return FALSE;
    DestroyCaret();
    TCaretState& c = m.Caret;
    c.Hwnd = hwnd;
    c.Width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    c.Height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    c.Pos = {};
    c.HideLevel = 1;
    c.Drawn = false;
    return TRUE;
}

BOOL DestroyCaret()
{
    TCaretState& c = WM().Caret;
    if (!c.Hwnd) return FALSE;
    Erase(c);
    c.Drop();
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    TCaretState& c = WM().Caret;
    if (!Owns(c, hwnd)) return FALSE;
    if (c.HideLevel > 0 && --c.HideLevel == 0) DrawNow(c);
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    TCaretState& c = WM().Caret;
    if (!Owns(c, hwnd)) return FALSE;
    if (c.HideLevel++ == 0) Erase(c);
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    TCaretState& c = WM().Caret;
    if (!c.Hwnd) return FALSE;
    const TPoint to{x, y};
    if (to == c.Pos) {
        if (c.HideLevel == 0) DrawNow(c);
        return TRUE;
    }
    Erase(c);
    c.Pos = to;
    if (c.HideLevel == 0) DrawNow(c);
    return TRUE;
}

BOOL GetCaretPos(POINT* point)
{
    const TCaretState& c = WM().Caret;
    if (!point || !c.Hwnd) return FALSE;
    *point = c.Pos;
    return TRUE;
}

UINT GetCaretBlinkTime() { return WM().Caret.BlinkTime; }

BOOL SetCaretBlinkTime(UINT ms)
{
    if (ms == 0) return FALSE;
    WM().Caret.BlinkTime = ms;
    return TRUE;
}

bool CaretDrawn() { return WM().Caret.Drawn; }

}  // namespace vantrel::win
