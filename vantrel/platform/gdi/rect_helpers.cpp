/*
 * Does the rectangle arithmetic of the Win32 helper calls. Rectangles are half-open: right and
 * bottom lie just outside, so one with right <= left or bottom <= top is empty. Null pointers give
 * FALSE, except that IsRectEmpty calls a null rectangle empty; the calls that combine two
 * rectangles also return FALSE for an empty result.
 */
#include <vantrel/platform/gdi/rect_helpers.h>

#include <algorithm>

#include <vantrel/platform/win/coord_range.h>

namespace vantrel::gdi {

using win::BOOL;
using win::FALSE;
using win::RECT;
using win::TRUE;

BOOL SetRect(RECT* r, int left, int top, int right, int bottom)
{
    if (!r) return FALSE;
    *r = {left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* r)
{
    if (!r) return FALSE;
    *r = {};
    return TRUE;
}

BOOL CopyRect(RECT* dest, const RECT* src)
{
    if (!dest || !src) return FALSE;
    *dest = *src;
    return TRUE;
}

BOOL InflateRect(RECT* r, int dx, int dy)
{
    // Each side moves by the full amount: {10, 10, 20, 20} by 2 gives {8, 8, 22, 22}. Negative
    // values shrink and can leave the rectangle empty.
    if (!r) return FALSE;
    *r = {win::CoordSub(r->Left, dx), win::CoordSub(r->Top, dy), win::CoordAdd(r->Right, dx),
          win::CoordAdd(r->Bottom, dy)};
    return TRUE;
}

BOOL OffsetRect(RECT* r, int dx, int dy)
{
    if (!r) return FALSE;
    *r = win::CoordOffset(*r, dx, dy);
    return TRUE;
}

BOOL IsRectEmpty(const RECT* r) { return !r || r->Right <= r->Left || r->Bottom <= r->Top ? TRUE : FALSE; }

BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b)
{
    if (!dest || !a || !b) return FALSE;
    // Built in a local first, so dest may be the same rectangle as a or b. Rectangles that only
    // touch have an empty intersection.
    const RECT r{std::max(a->Left, b->Left), std::max(a->Top, b->Top), std::min(a->Right, b->Right),
                 std::min(a->Bottom, b->Bottom)};
    if (IsRectEmpty(&r)) {
        *dest = {};
        return FALSE;
    }
    *dest = r;
    return TRUE;
}

BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b)
{
    if (!dest || !a || !b) return FALSE;
    // An empty rectangle adds nothing, so its coordinates must not stretch the result.
    const bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
    if (ea && eb) {
        *dest = {};
        return FALSE;
    }
    if (ea) {
        *dest = *b;
    } else if (eb) {
        *dest = *a;
    } else {
        *dest = {std::min(a->Left, b->Left), std::min(a->Top, b->Top), std::max(a->Right, b->Right),
                 std::max(a->Bottom, b->Bottom)};
    }
    return TRUE;
}

BOOL SubtractRect(RECT* dest, const RECT* a, const RECT* b)
{
    if (!dest || !a || !b) return FALSE;
    RECT r = *a;
    RECT i;
    // Cuts only when the rest is still one rectangle, so b has to span a fully in one direction
    // and reach one of its edges. {0, 0, 10, 10} minus {0, 0, 10, 4} leaves {0, 4, 10, 10}; minus
    // a corner or a middle band, it stays whole.
    if (IntersectRect(&i, a, b)) {
        const bool fullWidth = i.Left == a->Left && i.Right == a->Right;
        const bool fullHeight = i.Top == a->Top && i.Bottom == a->Bottom;
        if (fullWidth && fullHeight) {
            r = {};
        } else if (fullWidth) {
            if (i.Top == a->Top)
                r.Top = i.Bottom;
            else if (i.Bottom == a->Bottom)
                r.Bottom = i.Top;
        } else if (fullHeight) {
            if (i.Left == a->Left)
                r.Left = i.Right;
            else if (i.Right == a->Right)
                r.Right = i.Left;
        }
    }
    *dest = r;
    return IsRectEmpty(&r) ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) { return a && b && *a == *b ? TRUE : FALSE; }

BOOL PtInRect(const RECT* r, win::POINT p)
{
    // The left and top edges belong to the rectangle, the right and bottom ones do not.
    return r && p.X >= r->Left && p.X < r->Right && p.Y >= r->Top && p.Y < r->Bottom ? TRUE : FALSE;
}

}  // namespace vantrel::gdi
