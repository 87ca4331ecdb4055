/*
 * Paints classic three-dimensional borders and the stock controls built with them, as solid fills
 * in system colours. The two public functions resolve the device context, refuse a null context or
 * rectangle, and clamp the rectangle before the helpers see it. Inside, coordinates stay logical
 * until Fill or FillColor maps them to the device, and every pixel goes out through one of those
 * two. DrawEdgeOn is the shared core: button bodies and check boxes call it for their frame, then
 * paint in the rectangle it leaves. Nothing is remembered between calls, and the caller's
 * rectangle changes only when an adjust flag asks for it.
 */
#include <vantrel/platform/gdi/edges.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel::gdi {

namespace {

void Fill(TDeviceContext& dc, const win::TRect& logical, int sysColor)
{
    dc.FillDevice(dc.ToDevice(logical), PixelFromColorRef(GetSysColor(sysColor)));
}

void FillColor(TDeviceContext& dc, const win::TRect& logical, COLORREF color)
{
    dc.FillDevice(dc.ToDevice(logical), PixelFromColorRef(color));
}

// The colours of a one-pixel ring: TopLeft lights the top and left sides, BottomRight the other
// two. Swapping the light and dark entries is what turns a raised look into a sunken one.
struct TRing {
    int TopLeft;
    int BottomRight;
};

// One ring of an edge on the sides in `flags`.
void DrawRing(TDeviceContext& dc, const win::TRect& r, UINT flags, const TRing& ring)
{
    // Shrinking can push a thin rectangle past empty: one that is 1 wide becomes left 1, right 0
    // after a ring. The next ring then stops here.
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    // The top line gives up its last pixel only if a right line will be drawn to take it. On a
    // 10-pixel square with all sides, top and left cover 0 to 8, while bottom and right cover 0 to
    // 9; without BF_RIGHT the top runs the full width.
    const LONG topEnd = (flags & BF_RIGHT) ? r.Right - 1 : r.Right;
    const LONG leftEnd = (flags & BF_BOTTOM) ? r.Bottom - 1 : r.Bottom;
    if (flags & BF_TOP) Fill(dc, {r.Left, r.Top, topEnd, r.Top + 1}, ring.TopLeft);
    if (flags & BF_LEFT) Fill(dc, {r.Left, r.Top, r.Left + 1, leftEnd}, ring.TopLeft);
    if (flags & BF_BOTTOM) Fill(dc, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, ring.BottomRight);
    if (flags & BF_RIGHT) Fill(dc, {r.Right - 1, r.Top, r.Right, r.Bottom}, ring.BottomRight);
}

// Moves in only the sides named in the flags, so a side without a line keeps its position and the
// next ring or the middle fill reaches right up to it.
win::TRect Shrink(const win::TRect& r, UINT flags, int n)
{
    return {r.Left + ((flags & BF_LEFT) ? n : 0), r.Top + ((flags & BF_TOP) ? n : 0),
            r.Right - ((flags & BF_RIGHT) ? n : 0), r.Bottom - ((flags & BF_BOTTOM) ? n : 0)};
}

// Chooses up to two rings from the edge bits, draws them from the outside in, then fills what
// remains if BF_MIDDLE is set. The rectangle is overwritten with the remaining area only under
// BF_ADJUST.
void DrawEdgeOn(TDeviceContext& dc, RECT& rect, UINT edge, UINT flags)
{
    // At most two rings, outer then inner; kept on the stack since every frame draws some.
    std::array<TRing, 2> rings{};
    std::size_t ringCount = 0;
    auto add = [&](TRing ring) { rings[ringCount++] = ring; };
    const UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    // BF_MONO is tested before BF_FLAT, so it wins when both are set. In both styles raised and
    // sunken look the same: either half alone gives one ring, and both halves give a second ring
    // in the background colour.
    if (flags & BF_MONO) {
        if (outer || inner) add({win::COLOR_WINDOWFRAME, win::COLOR_WINDOWFRAME});
        if (outer && inner) add({win::COLOR_WINDOW, win::COLOR_WINDOW});
    } else if (flags & BF_FLAT) {
        if (outer || inner) add({win::COLOR_BTNSHADOW, win::COLOR_BTNSHADOW});
        if (outer && inner) add({win::COLOR_BTNFACE, win::COLOR_BTNFACE});
    } else {
        const bool soft = (flags & BF_SOFT) != 0;
        // Raised is tested before sunken, so an edge carrying both outer bits is drawn raised and
        // still adds a single ring. That keeps the count within the two entries of the array; the
        // inner half follows the same rule.
        if (outer & BDR_RAISEDOUTER)
            add({soft ? win::COLOR_BTNHIGHLIGHT : win::COLOR_3DLIGHT, win::COLOR_3DDKSHADOW});
        else if (outer & BDR_SUNKENOUTER)
            add({soft ? win::COLOR_3DDKSHADOW : win::COLOR_BTNSHADOW, win::COLOR_BTNHIGHLIGHT});
        if (inner & BDR_RAISEDINNER)
            add({soft ? win::COLOR_3DLIGHT : win::COLOR_BTNHIGHLIGHT, win::COLOR_BTNSHADOW});
        else if (inner & BDR_SUNKENINNER)
            add({soft ? win::COLOR_BTNSHADOW : win::COLOR_3DDKSHADOW, win::COLOR_3DLIGHT});
    }
    win::TRect r = rect;
    // The rectangle is shrunk after each ring, so the loop ends with the untouched inside. A
    // 20-pixel square at the origin with two rings on all sides leaves 2 to 18 in both directions.
    for (std::size_t i = 0; i < ringCount; ++i) {
        DrawRing(dc, r, flags, rings[i]);
        r = Shrink(r, flags, 1);
    }
    if (flags & BF_MIDDLE) Fill(dc, r, (flags & BF_MONO) ? win::COLOR_WINDOW : win::COLOR_BTNFACE);
    if (flags & BF_ADJUST) rect = r;
}

// A solid triangle pointing `dir` (0 up, 1 down, 2 left, 3 right) centred in r.
void DrawArrow(TDeviceContext& dc, const win::TRect& r, int dir, COLORREF color, int shift)
{
    // Worked through for a 16-pixel square: h is 4 and base is 7, so an up arrow has rows of 1, 3,
    // 5 and 7 pixels, starting 4 from the left and 6 from the top. The base is odd so that the tip
    // is a single centred pixel.
    const int size = std::min(r.Width(), r.Height());
    const int h = std::max(1, (size - 4 + 4) / 4);  // rows of the triangle; 4 in a 16-pixel button
    const int base = 2 * h - 1;
    const bool vertical = dir < 2;
    const int boxW = vertical ? base : h, boxH = vertical ? h : base;
    const int left = r.Left + (r.Width() - boxW) / 2 + shift;
    const int top = r.Top + (r.Height() - boxH) / 2 + shift;
    for (int i = 0; i < h; ++i) {
        // For up and left the tip (i = 0) is the first row or column; for down and right the order
        // is reversed, so the tip comes last.
        const int row = (dir == 0 || dir == 2) ? i : h - 1 - i;  // i-th row holds 2i+1 pixels
        const int len = 2 * i + 1;
        const int off = (base - len) / 2;
        if (vertical)
            FillColor(dc, {left + off, top + row, left + off + len, top + row + 1}, color);
        else
            FillColor(dc, {left + row, top + off, left + row + 1, top + off + len}, color);
    }
}

void DrawGlyphArrow(TDeviceContext& dc, const win::TRect& r, int dir, UINT state)
{
    const int shift = (state & DFCS_PUSHED) ? 1 : 0;
    if (state & DFCS_INACTIVE) {
        // The inactive arrow looks engraved: a highlight copy one pixel down and right goes first,
        // then the shadow copy covers all but its lower-right rim. The other order would put the
        // highlight on top.
        DrawArrow(dc, r, dir, GetSysColor(win::COLOR_BTNHIGHLIGHT), shift + 1);
        DrawArrow(dc, r, dir, GetSysColor(win::COLOR_BTNSHADOW), shift);
    } else {
        DrawArrow(dc, r, dir, GetSysColor(win::COLOR_BTNTEXT), shift);
    }
}

// Button body for scroll arrows and push buttons; returns the area inside the frame.
win::TRect DrawButtonBody(TDeviceContext& dc, const RECT& rect, UINT state, bool soft)
{
    RECT r = rect;
    // The tests run in order of precedence: flat beats mono, and both beat pushed or checked. A
    // 100 by 30 body leaves 96 by 26 when raised, which has two rings, and 98 by 28 in the other
    // styles, which have one.
    if (state & DFCS_FLAT) {
        DrawEdgeOn(dc, r, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_MIDDLE | BF_ADJUST);
    } else if (state & DFCS_MONO) {
        // BF_MIDDLE is left out because a mono edge would fill the middle with the window colour;
        // the face is filled separately on the next step.
        DrawEdgeOn(dc, r, BDR_SUNKENOUTER, BF_RECT | BF_MONO | BF_ADJUST);
        Fill(dc, r, win::COLOR_BTNFACE);
    } else if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
        // A held-down button: a flat shadow frame around the face.
        DrawEdgeOn(dc, r, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_MIDDLE | BF_ADJUST);
    } else {
        DrawEdgeOn(dc, r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST | (soft ? BF_SOFT : 0));
    }
    return r;
}

void DrawCheckBox(TDeviceContext& dc, const RECT& rect, UINT state)
{
    // The box is the largest square that fits, set against the left side and centred vertically.
    // In a 40 by 13 rectangle it takes the leftmost 13 columns.
    const int side = std::min(rect.Width(), rect.Height());
    const LONG top = rect.Top + (rect.Height() - side) / 2;
    RECT box{rect.Left, top, rect.Left + side, top + side};
    const int face = (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? win::COLOR_BTNFACE : win::COLOR_WINDOW;
    if (state & (DFCS_FLAT | DFCS_MONO))
        DrawEdgeOn(dc, box, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST | ((state & DFCS_MONO) ? BF_MONO : BF_FLAT));
    else
        DrawEdgeOn(dc, box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    // A checked three-state box is grayed: a face dithered from button face and highlight (plain
    // button face when pushed or inactive) under a check mark in the shadow colour.
    const bool grayed = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
    if (grayed && face == win::COLOR_WINDOW) {
        for (LONG y = box.Top; y < box.Bottom; ++y)
            for (LONG x = box.Left; x < box.Right; ++x)
                Fill(dc, {x, y, x + 1, y + 1},
                     ((x - box.Left + y - box.Top) & 1) ? win::COLOR_BTNHIGHLIGHT : win::COLOR_BTNFACE);
    } else {
        Fill(dc, box, face);
    }
    if (!(state & DFCS_CHECKED)) return;
    // The check mark: seven columns of three pixels, down two steps then up four.
    static constexpr int kRowOfColumn[7] = {2, 3, 4, 3, 2, 1, 0};
    const COLORREF ink =
        GetSysColor((grayed || (state & DFCS_INACTIVE)) ? win::COLOR_BTNSHADOW : win::COLOR_WINDOWTEXT);
    // In a 13-pixel sunken box the inside is 9 by 9, so the 7 by 7 mark starts one pixel in. Its
    // third column is the lowest, covering rows 5 to 7 of the mark's offset, which still falls on
    // the last inside row.
    const LONG gx = box.Left + (box.Width() - 7) / 2, gy = box.Top + (box.Height() - 7) / 2;
    for (int c = 0; c < 7; ++c)
        FillColor(dc, {gx + c, gy + kRowOfColumn[c] + 1, gx + c + 1, gy + kRowOfColumn[c] + 4}, ink);
}

void DrawRadio(TDeviceContext& dc, const RECT& rect, UINT state)
{
    const int side = std::min(rect.Width(), rect.Height());
    // The circle is tested at pixel centres, hence the 0.5 added below. For a side of 12 the
    // radius c is 6: the outer ring lies beyond 5, the second ring between 4 and 5, and the
    // checked dot within 2.
    const double c = side / 2.0;
    const LONG ox = rect.Left, oy = rect.Top + (rect.Height() - side) / 2;
    const int face = (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? win::COLOR_BTNFACE : win::COLOR_WINDOW;
    // Only the part of the box over the clip is visited: a huge box would take forever.
    const win::TRect visible = dc.Clip().IsEmpty() ? win::TRect{} : dc.ToLogical(dc.Clip().Bounds());
    // An empty clip yields a zero rectangle, which makes the upper limit no greater than the lower
    // one, so neither loop runs.
    const int x0 = std::max(0, visible.Left - ox), x1 = std::min(side, visible.Right - ox);
    const int y0 = std::max(0, visible.Top - oy), y1 = std::min(side, visible.Bottom - oy);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double dx = x + 0.5 - c, dy = y + 0.5 - c, d2 = dx * dx + dy * dy;
            const double rOut = c, rIn = c - 2;
            if (d2 > rOut * rOut) continue;
            int color = face;
            if (d2 > rIn * rIn) {
                // Splits the rings along the diagonal from lower left to upper right, so light
                // seems to come from the upper left, as on the sunken square box.
                const bool upperLeft = dx + dy < 0;
                const bool outerRing = d2 > (c - 1) * (c - 1);
                color = outerRing ? (upperLeft ? win::COLOR_BTNSHADOW : win::COLOR_BTNHIGHLIGHT)
                                  : (upperLeft ? win::COLOR_3DDKSHADOW : win::COLOR_3DLIGHT);
            } else if ((state & DFCS_CHECKED) && d2 <= (c / 3) * (c / 3)) {
                color = (state & DFCS_INACTIVE) ? win::COLOR_BTNSHADOW : win::COLOR_WINDOWTEXT;
            }
            Fill(dc, {ox + x, oy + y, ox + x + 1, oy + y + 1}, color);
        }
    }
}

void DrawSizeGrip(TDeviceContext& dc, const RECT& rect)
{
    Fill(dc, rect, win::COLOR_BTNFACE);
    // Three pairs of diagonal lines towards the bottom-right corner.
    const int size = std::min(rect.Width(), rect.Height());
    for (int k = 0; k < 3; ++k) {
        // A pair is drawn only if it fits: they need 4, 8 and 12 pixels of the shorter side, so a
        // 10-pixel grip shows two. Each step paints one highlight pixel with up to two shadow
        // pixels below it, moving left and down.
        const int start = size - 4 * (k + 1);
        for (int i = 0; i < 4 * (k + 1) - 1 && start >= 0; ++i) {
            const LONG x = rect.Right - 1 - i, y = rect.Bottom - 4 * (k + 1) + i;
            if (y < rect.Top) continue;
            Fill(dc, {x, y, x + 1, y + 1}, win::COLOR_BTNHIGHLIGHT);
            if (y + 1 < rect.Bottom)
                Fill(dc, {x, y + 1, x + 1, y + 3 < rect.Bottom ? y + 3 : rect.Bottom}, win::COLOR_BTNSHADOW);
        }
    }
}

}  // namespace

BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !rect) return FALSE;
    // Diagonal edges are refused before anything is painted, so the rectangle and the surface stay
    // as they were.
    if (flags & BF_DIAGONAL) return FALSE;
    // The rings are worked out on the rectangle clamped to the coordinate range.
    RECT r = win::ClampRect(*rect);
    DrawEdgeOn(*s, r, edge, flags);
    // Written back only on request; otherwise the caller would see its rectangle clamped even
    // without asking for an adjustment.
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !rect) return FALSE;
    const RECT box = win::ClampRect(*rect);
    switch (type) {
    case DFC_SCROLL: {
        // The low byte selects the kind of control, and the higher bits carry states such as
        // pushed or inactive, which go on to the helpers unmasked.
        const UINT kind = state & 0xFF;
        if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
            DrawSizeGrip(*s, box);
            return TRUE;
        }
        int dir = 0;
        switch (kind) {
        case DFCS_SCROLLUP: dir = 0; break;
        case DFCS_SCROLLDOWN:
        case DFCS_SCROLLCOMBOBOX: dir = 1; break;
        case DFCS_SCROLLLEFT: dir = 2; break;
        case DFCS_SCROLLRIGHT: dir = 3; break;
        default: return FALSE;
        }
        const win::TRect inside = DrawButtonBody(*s, box, state, false);
        (void)inside;
        // The arrow is centred in the whole box, not in the area left by the frame, so its size
        // and place do not depend on how thick the frame is.
        DrawGlyphArrow(*s, box, dir, state);
        return TRUE;
    }
    case DFC_BUTTON: {
        const UINT kind = state & 0xFF;
        if (kind == DFCS_BUTTONPUSH) {
            const win::TRect inside = DrawButtonBody(*s, box, state, true);
            if (state & DFCS_ADJUSTRECT) *rect = inside;
            return TRUE;
        }
        // Push buttons are matched by the exact kind, radio buttons by either of two bits, and
        // whatever remains is drawn as a check box, including kind 0 and the three-state box.
        if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) {
            DrawRadio(*s, box, state);
            return TRUE;
        }
        DrawCheckBox(*s, box, state);
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace vantrel::gdi
