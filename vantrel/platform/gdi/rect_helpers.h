#pragma once
// Rectangle helpers under their platform names. Right and bottom edges are exclusive.

#include <vantrel/platform/win/types.h>

namespace vantrel::gdi {

win::BOOL SetRect(win::RECT* r, int left, int top, int right, int bottom);
win::BOOL SetRectEmpty(win::RECT* r);
win::BOOL CopyRect(win::RECT* dest, const win::RECT* src);
// Both clamp the edges they compute to the coordinate range (win/coord_range.h).
win::BOOL InflateRect(win::RECT* r, int dx, int dy);
win::BOOL OffsetRect(win::RECT* r, int dx, int dy);
// FALSE and an empty result when they do not overlap.
win::BOOL IntersectRect(win::RECT* dest, const win::RECT* a, const win::RECT* b);
win::BOOL UnionRect(win::RECT* dest, const win::RECT* a, const win::RECT* b);
// a minus b when b covers a full side of a; otherwise a unchanged.
win::BOOL SubtractRect(win::RECT* dest, const win::RECT* a, const win::RECT* b);
win::BOOL IsRectEmpty(const win::RECT* r);
win::BOOL EqualRect(const win::RECT* a, const win::RECT* b);
win::BOOL PtInRect(const win::RECT* r, win::POINT p);

}  // namespace vantrel::gdi
