// The standard scroll bars of a window: their state, layout and mouse tracking.
//
// A bar whose range does not need scrolling is hidden (style bit removed, frame recomputed)
// unless SIF_DISABLENOSCROLL asks to keep it, disabled. Tracking runs as a state machine fed by
// the input device while the window holds the capture: the application sees no mouse messages
// until the button is released, as with the platform's modal tracking loop.
//
// Index: state helpers, SetScrollInfo ... EnableScrollBar, layout, tracking.

#include <algorithm>
#include <cstdint>

#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

// Range, page and position of a bar are written in SetScrollInfo alone; SetScrollPos and
// SetScrollRange go through it, so its clamping holds for them too. GetScrollBarLayout turns that
// state into rectangles, which serve both the hit test at a press and the arithmetic of a drag. A
// press runs from ScrollBarMouseDown to StartScrollTrack, later input goes to ScrollTrackInput,
// and EndScrollTrack finishes; the shared ScrollTrack record says which bar and part is held.
// Handlers run in between may destroy the window, so it is looked up again by handle.
void TScrollTracking::Forget(HWND hwnd)
{
    if (Hwnd == hwnd) Reset();
}

namespace {

constexpr int MinThumb = 8;

TScrollState* StateOf(HWND hwnd, int bar)
{
    TWindow* w = WM().Find(hwnd);
    if (!w || (bar != SB_VERT && bar != SB_HORZ)) return nullptr;
    return &w->Scroll[static_cast<std::size_t>(bar)];
}

// Ranges may span every int, so range arithmetic is done in 64 bits.
using I64 = std::int64_t;

// The last position that still shows a full page: with Min 0, Max 99 and Page 10 it is 90. A page
// of 0 counts like a page of 1, and a page larger than the range gives Min.
int MaxPos(const TScrollState& s)
{
    return static_cast<int>(std::max<I64>(s.Min, I64{s.Max} - std::max<I64>(I64{s.Page} - 1, 0)));
}

void Clamp(TScrollState& s)
{
    s.Pos = std::max(s.Min, std::min(s.Pos, MaxPos(s)));
    s.Pos = std::max(s.Pos, s.Min);
}

DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }
UINT ScrollMessage(int bar) { return bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL; }

void FrameChanged(HWND hwnd)
{
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Max is inclusive, so a page equal to the number of positions needs no scrolling: for 0 to 99, a
// page of 99 needs the bar and a page of 100 does not. With no page set, more than one position is
// enough.
bool ScrollNeeded(const TScrollState& s) { return s.Max > s.Min && (s.Page == 0 || I64{s.Page} <= I64{s.Max} - s.Min); }

void TWindowManager::InvalidateScrollBar(HWND hwnd, int bar)
{
    TWindow* w = Find(hwnd);
    // The layout is asked only for visible windows, and a bar without area adds nothing to the
    // update region.
    if (!w || !Table.Visible(hwnd)) return;
    TRect r;
    ScrollBarRect(*w, bar, r);
    if (!IsRectEmpty(r)) AddUpdate(*w, TRectSet(r), false, true);
}

void TWindowManager::UpdateScrollBarVisibility(HWND hwnd, int bar, bool needed, bool disableNoScroll)
{
    TWindow* w = Find(hwnd);
    if (!w) return;
    TScrollState& s = w->Scroll[static_cast<std::size_t>(bar)];
    const DWORD bit = StyleBit(bar);
    const bool had = (w->Style & bit) != 0;
    if (needed) {
        // A needed bar gets both arrows back, which replaces whatever EnableScrollBar stored
        // before.
        s.DisabledArrows = ESB_ENABLE_BOTH;
        if (!had) w->Style |= bit;
    } else if (disableNoScroll) {
        s.DisabledArrows = ESB_DISABLE_BOTH;
        if (!had) w->Style |= bit;
    } else if (had) {
        w->Style &= ~bit;
    }
    // The frame is recomputed only when the style bit really flipped. FrameChanged comes last
    // because it calls SetWindowPos, after which w and s should not be relied on.
    if (((w->Style & bit) != 0) != had) {
        Table.Touch();
        FrameChanged(hwnd);
    }
}

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    auto& m = WM();
    TScrollState* s = StateOf(hwnd, bar);
    if (!s || !info) return 0;
    const TScrollState before = *s;
    // The range is stored before the page, and both before the position, because each later value
    // is limited by the earlier ones.
    if (info->fMask & SIF_RANGE) {
        s->Min = info->nMin;
        // A maximum below the minimum collapses to the minimum, so Min <= Max holds for the
        // arithmetic elsewhere.
        s->Max = std::max(info->nMin, info->nMax);
    }
    // The page is capped at the number of positions, Max - Min + 1. A call that changes only the
    // range leaves the page as it was, and MaxPos copes with one that is then too large.
    if (info->fMask & SIF_PAGE) s->Page = static_cast<UINT>(std::min<I64>(info->nPage, I64{s->Max} - s->Min + 1));
    if (info->fMask & SIF_POS) s->Pos = info->nPos;
    Clamp(*s);
    // While this bar is being tracked, TrackPos belongs to the tracking. An application that sets
    // the position from its SB_THUMBTRACK handler must not move the value the drag works with.
    if (!m.ScrollTrack.Hwnd || m.ScrollTrack.Hwnd != hwnd || m.ScrollTrack.Bar != bar) s->TrackPos = s->Pos;
    const int pos = s->Pos;
    const DWORD styleBefore = m.Find(hwnd)->Style;
    const UINT disabledBefore = s->DisabledArrows;
    // A call that sets only the position never shows or hides the bar.
    if (info->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL))
        m.UpdateScrollBarVisibility(hwnd, bar, ScrollNeeded(*s), (info->fMask & SIF_DISABLENOSCROLL) != 0);
    // The visibility update can reach SetWindowPos, so the window and its state are fetched
    // afresh. If the window is gone, the clamped position saved above is still returned.
    TWindow* w = m.Find(hwnd);
    if (!w) return pos;
    s = &w->Scroll[static_cast<std::size_t>(bar)];
    const bool changed = before.Min != s->Min || before.Max != s->Max || before.Page != s->Page ||
                         before.Pos != s->Pos || disabledBefore != s->DisabledArrows;
    // A changed style has already gone through FrameChanged, so the bar is invalidated here only
    // when the style stayed the same.
    if (redraw && changed && w->Style == styleBefore) m.InvalidateScrollBar(hwnd, bar);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    TScrollState* s = StateOf(hwnd, bar);
    if (!s || !info) return FALSE;
    // Only the fields named in the mask are written; the others keep the caller's values.
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->Min;
        info->nMax = s->Max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = s->Page;
    if (info->fMask & SIF_POS) info->nPos = s->Pos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->TrackPos;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    TScrollState* s = StateOf(hwnd, bar);
    if (!s) return 0;
    const int old = s->Pos;
    SCROLLINFO si;
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    // Returns the position before the call, whereas SetScrollInfo returns the new, clamped one.
    return old;
}

int GetScrollPos(HWND hwnd, int bar)
{
    TScrollState* s = StateOf(hwnd, bar);
    return s ? s->Pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    if (!StateOf(hwnd, bar)) return FALSE;
    SCROLLINFO si;
    si.fMask = SIF_RANGE;
    si.nMin = minPos;
    si.nMax = maxPos;
    SetScrollInfo(hwnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    TScrollState* s = StateOf(hwnd, bar);
    if (!s) return FALSE;
    if (minPos) *minPos = s->Min;
    if (maxPos) *maxPos = s->Max;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return FALSE;
    DWORD bits = 0;
    if (bar == SB_VERT || bar == SB_BOTH) bits |= WS_VSCROLL;
    if (bar == SB_HORZ || bar == SB_BOTH) bits |= WS_HSCROLL;
    // Any other bar value selects no style bit and fails.
    if (!bits) return FALSE;
    const DWORD old = w->Style;
    if (show)
        w->Style |= bits;
    else
        w->Style &= ~bits;
    // Only the style changes here, not range or arrows. A later SetScrollInfo with a range or page
    // decides on visibility again.
    if (w->Style != old) {
        m.Table.Touch();
        FrameChanged(hwnd);
    }
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    auto& m = WM();
    if (!m.Find(hwnd)) return FALSE;
    for (int b : {SB_HORZ, SB_VERT}) {
        if (bar != SB_BOTH && static_cast<int>(bar) != b) continue;
        TScrollState* s = StateOf(hwnd, b);
        // Bars that already have this arrow state are skipped and not redrawn.
        if (s->DisabledArrows == arrows) continue;
        s->DisabledArrows = arrows;
        m.InvalidateScrollBar(hwnd, b);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Layout

bool GetScrollBarLayout(HWND hwnd, int bar, TScrollBarLayout& out)
{
    auto& m = WM();
    out = TScrollBarLayout{};
    TWindow* w = m.Find(hwnd);
    if (!w || (bar != SB_VERT && bar != SB_HORZ)) return false;
    const TScrollState& s = w->Scroll[static_cast<std::size_t>(bar)];
    const bool vertical = bar == SB_VERT;
    out.Vertical = vertical;
    ScrollBarRect(*w, bar, out.Bar);
    // A hidden bar still counts as success: the result is true with Visible false, so callers must
    // test both.
    out.Visible = !IsRectEmpty(out.Bar);
    TRect v, h;
    ScrollBarRect(*w, SB_VERT, v);
    ScrollBarRect(*w, SB_HORZ, h);
    // The size box is the corner where the vertical bar's columns meet the horizontal bar's rows,
    // and exists only when both bars have area.
    if (!IsRectEmpty(v) && !IsRectEmpty(h)) out.SizeBox = {v.Left, h.Top, v.Right, h.Bottom};
    if (!out.Visible) return true;

    const TRect& b = out.Bar;
    const int length = vertical ? b.Height() : b.Width();
    int arrow = vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);
    // A bar too short for two full arrows is split between them, which leaves at most one pixel of
    // track.
    if (length < 2 * arrow) arrow = length / 2;
    if (vertical) {
        out.LineUp = {b.Left, b.Top, b.Right, b.Top + arrow};
        out.LineDown = {b.Left, b.Bottom - arrow, b.Right, b.Bottom};
    } else {
        out.LineUp = {b.Left, b.Top, b.Left + arrow, b.Bottom};
        out.LineDown = {b.Right - arrow, b.Top, b.Right, b.Bottom};
    }
    out.Enabled = ScrollNeeded(s) && s.DisabledArrows != ESB_DISABLE_BOTH && !(w->Style & WS_DISABLED);
    out.LineUpEnabled = out.Enabled && !(s.DisabledArrows & ESB_DISABLE_LTUP);
    out.LineDownEnabled = out.Enabled && !(s.DisabledArrows & ESB_DISABLE_RTDN);

    const int trackStart = arrow;
    const int trackLen = length - 2 * arrow;
    if (out.Enabled && trackLen > 0) {
        // Worked example: a bar of 132 pixels with arrows of 16 has a track of 100. With range 0
        // to 999 and page 100 the thumb is 100 * 100 / 1000 = 10 pixels. At position 450 of at
        // most 900 its offset is 450 * 90 / 900 = 45, so it starts 61 pixels into the bar.
        const long long count = static_cast<long long>(s.Max) - s.Min + 1;
        int thumb = s.Page == 0 ? GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB)
                                : static_cast<int>(static_cast<long long>(trackLen) * s.Page / count);
        thumb = std::max(thumb, MinThumb);
        // If even the smallest thumb does not fit, the thumb and both page areas stay empty and
        // only the arrows can be hit.
        if (thumb <= trackLen) {
            const bool tracking =
                m.ScrollTrack.Hwnd == hwnd && m.ScrollTrack.Bar == bar && m.ScrollTrack.Part == sbpThumb;
            // A dragged thumb is placed by TrackPos, so it follows the pointer even if the
            // application has not taken over the new position.
            const int pos = tracking ? s.TrackPos : s.Pos;
            const long long range = static_cast<long long>(MaxPos(s)) - s.Min;
            const int offset =
                range > 0 ? static_cast<int>((static_cast<long long>(pos) - s.Min) * (trackLen - thumb) / range) : 0;
            const int t0 = trackStart + std::clamp(offset, 0, trackLen - thumb);
            if (vertical) {
                out.Thumb = {b.Left, b.Top + t0, b.Right, b.Top + t0 + thumb};
                out.PageUp = {b.Left, out.LineUp.Bottom, b.Right, out.Thumb.Top};
                out.PageDown = {b.Left, out.Thumb.Bottom, b.Right, out.LineDown.Top};
            } else {
                out.Thumb = {b.Left + t0, b.Top, b.Left + t0 + thumb, b.Bottom};
                out.PageUp = {out.LineUp.Right, b.Top, out.Thumb.Left, b.Bottom};
                out.PageDown = {out.Thumb.Right, b.Top, out.LineDown.Left, b.Bottom};
            }
        }
    }
    if (m.ScrollTrack.Hwnd == hwnd && m.ScrollTrack.Bar == bar) out.Pressed = m.ScrollTrack.Part;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Tracking

void ScrollBarMouseDown(HWND hwnd, LRESULT hit, TPoint screenPt)
{
    WM().StartScrollTrack(hwnd, hit == HTVSCROLL ? SB_VERT : SB_HORZ, screenPt);
}

void TWindowManager::StartScrollTrack(HWND hwnd, int bar, TPoint screenPt)
{
    // The old tracking ends first because its notifications can change the bar; the layout is
    // computed after that.
    if (ScrollTrack.Hwnd) EndScrollTrack(true);
    TScrollBarLayout l;
    if (!GetScrollBarLayout(hwnd, bar, l) || !l.Visible || !l.Enabled) return;
    const TPoint o = WindowOrigin(hwnd);
    // The origin is negated in 64 bits, so the negation cannot overflow.
    const TPoint p = CoordOffset(screenPt, -I64{o.X}, -I64{o.Y});
    TScrollBarPart part = sbpNone;
    if (PtIn(l.LineUp, p))
        part = l.LineUpEnabled ? sbpLineUp : sbpNone;
    else if (PtIn(l.LineDown, p))
        part = l.LineDownEnabled ? sbpLineDown : sbpNone;
    else if (PtIn(l.Thumb, p))
        part = sbpThumb;
    else if (PtIn(l.PageUp, p))
        part = sbpPageUp;
    else if (PtIn(l.PageDown, p))
        part = sbpPageDown;
    if (part == sbpNone) return;
    TWindow* w = Find(hwnd);
    TScrollState& s = w->Scroll[static_cast<std::size_t>(bar)];
    s.TrackPos = s.Pos;
    ScrollTrack.Hwnd = hwnd;
    ScrollTrack.Bar = bar;
    ScrollTrack.Part = part;
    // This matters only for the thumb: it keeps the grabbed point under the pointer during the
    // drag.
    ScrollTrack.GrabOffset = l.Vertical ? p.Y - l.Thumb.Top : p.X - l.Thumb.Left;
    SetCapture(hwnd);
    InvalidateScrollBar(hwnd, bar);
    const UINT msg = ScrollMessage(bar);
    // Arrows and page areas send one command at the press, while the thumb sends nothing until it
    // moves. The message goes out last, since its handler may destroy the window and nothing after
    // it uses w or s.
    switch (part) {
    case sbpLineUp: SendMessageA(hwnd, msg, SB_LINEUP, 0); break;
    case sbpLineDown: SendMessageA(hwnd, msg, SB_LINEDOWN, 0); break;
    case sbpPageUp: SendMessageA(hwnd, msg, SB_PAGEUP, 0); break;
    case sbpPageDown: SendMessageA(hwnd, msg, SB_PAGEDOWN, 0); break;
    default: break;
    }
}

bool TWindowManager::ScrollTrackInput(const TInputEvent& ev)
{
    // Works on a copy, because EndScrollTrack and message handlers can change ScrollTrack. A
    // result of true means the event is used up by the tracking.
    const TScrollTracking t = ScrollTrack;
    if (!Find(t.Hwnd) || Activation.Capture != t.Hwnd) {
        // Someone else took the capture: the tracking is over.
        ScrollTrack = {};
        return false;
    }
    if (ev.Kind == ikButtonUp && ev.Button == mbLeft) {
        EndScrollTrack(true);
        return true;
    }
    // Everything else is swallowed while a part is held, including moves over a held arrow or page
    // area.
    if (ev.Kind != ikMouseMove || t.Part != sbpThumb) return true;
    TScrollBarLayout l;
    GetScrollBarLayout(t.Hwnd, t.Bar, l);
    // The thumb can vanish in the middle of a drag, for example when the application changes the
    // range.
    if (IsRectEmpty(l.Thumb)) return true;
    TWindow* w = Find(t.Hwnd);
    TScrollState& s = w->Scroll[static_cast<std::size_t>(t.Bar)];
    const TPoint o = WindowOrigin(t.Hwnd);
    const int along = l.Vertical ? ev.Pos.Y - o.Y : ev.Pos.X - o.X;
    const int trackStart = l.Vertical ? l.LineUp.Bottom : l.LineUp.Right;
    const int trackEnd = l.Vertical ? l.LineDown.Top : l.LineDown.Left;
    const int thumb = l.Vertical ? l.Thumb.Height() : l.Thumb.Width();
    const int free = trackEnd - trackStart - thumb;
    const int start = std::clamp(along - t.GrabOffset, trackStart, trackEnd - thumb);
    const long long range = static_cast<long long>(MaxPos(s)) - s.Min;
    // The inverse of the thumb offset in GetScrollBarLayout, with free / 2 added to round to the
    // nearest position. With 90 free pixels and a range of 900, a thumb 1 pixel into the track
    // gives (900 + 45) / 90 = 10.
    const I64 step = free > 0 ? ((start - trackStart) * range + free / 2) / free : 0;
    const int pos = static_cast<int>(std::clamp<I64>(I64{s.Min} + step, s.Min, MaxPos(s)));
    if (pos == s.TrackPos) return true;
    s.TrackPos = pos;
    InvalidateScrollBar(t.Hwnd, t.Bar);
    // The message carries only the low 16 bits: position 70000 arrives as 4464. The full value is
    // in TrackPos, which GetScrollInfo returns for SIF_TRACKPOS. Pos itself is left for the
    // application to set.
    SendMessageA(t.Hwnd, ScrollMessage(t.Bar), MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(pos)), 0);
    return true;
}

void TWindowManager::EndScrollTrack(bool notify)
{
    const TScrollTracking t = ScrollTrack;
    // Cleared before anything is sent, so handlers find no tracking in progress and a
    // SetScrollInfo from them sets TrackPos again.
    ScrollTrack = {};
    TWindow* w = Find(t.Hwnd);
    if (!w) return;
    InvalidateScrollBar(t.Hwnd, t.Bar);
    // Read now, because w may no longer be valid once the capture is released.
    const int trackPos = w->Scroll[static_cast<std::size_t>(t.Bar)].TrackPos;
    if (Activation.Capture == t.Hwnd) ReleaseCapture();
    if (!notify || !Find(t.Hwnd)) return;
    const UINT msg = ScrollMessage(t.Bar);
    // A thumb drag reports its final position before SB_ENDSCROLL; the other parts send only
    // SB_ENDSCROLL.
    if (t.Part == sbpThumb) SendMessageA(t.Hwnd, msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(trackPos)), 0);
    SendMessageA(t.Hwnd, msg, SB_ENDSCROLL, 0);
    // If the application did not accept the dragged position, TrackPos falls back to Pos.
    if (TWindow* after = Find(t.Hwnd))
        after->Scroll[static_cast<std::size_t>(t.Bar)].TrackPos = after->Scroll[static_cast<std::size_t>(t.Bar)].Pos;
}

}  // namespace vantrel::win
