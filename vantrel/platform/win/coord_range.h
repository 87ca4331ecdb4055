#pragma once
// The coordinate range of the window system and the drawing layer. Positions, sizes and
// rectangle edges that reach the framebuffer, a region or a window's geometry are kept within
// [kMinCoord, kMaxCoord] (27 bits with sign, the range a classic drawing layer accepts), so
// that sums and differences of two of them can never overflow a 32-bit integer. Arithmetic on
// values that come from outside (properties, form files, pointer positions) is done in 64 bits
// and clamped back with these helpers; stored property values stay as they were set.

#include <algorithm>
#include <cstdint>

#include <vantrel/platform/win/types.h>

namespace vantrel::win {

inline constexpr LONG kMaxCoord = (LONG{1} << 27) - 1;
inline constexpr LONG kMinCoord = -(LONG{1} << 27);

constexpr LONG ClampCoord(std::int64_t v)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(v, kMinCoord, kMaxCoord));
}

// a + b and a - b, computed without overflow and clamped to the coordinate range.
constexpr LONG CoordAdd(std::int64_t a, std::int64_t b) { return ClampCoord(a + b); }
constexpr LONG CoordSub(std::int64_t a, std::int64_t b) { return ClampCoord(a - b); }
// a * b for two 32-bit factors (a row index times a row height), clamped.
constexpr LONG CoordMul(std::int64_t a, std::int64_t b) { return ClampCoord(a * b); }

constexpr TPoint ClampPoint(const TPoint& p) { return TPoint{ClampCoord(p.X), ClampCoord(p.Y)}; }

constexpr TRect ClampRect(const TRect& r)
{
    return TRect{ClampCoord(r.Left), ClampCoord(r.Top), ClampCoord(r.Right), ClampCoord(r.Bottom)};
}

// The rectangle at (x, y) of the given size (negative sizes count as 0), with its edges clamped
// to the range and its size to kMaxCoord: what a window placement becomes. Coordinates relative
// to such a rectangle's corner are then in the range too.
constexpr TRect CoordRect(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy)
{
    const LONG left = ClampCoord(x);
    const LONG top = ClampCoord(y);
    const std::int64_t right =
        std::min<std::int64_t>(x + std::max<std::int64_t>(cx, 0), std::int64_t{left} + kMaxCoord);
    const std::int64_t bottom =
        std::min<std::int64_t>(y + std::max<std::int64_t>(cy, 0), std::int64_t{top} + kMaxCoord);
    return TRect{left, top, ClampCoord(std::max<std::int64_t>(right, left)),
                 ClampCoord(std::max<std::int64_t>(bottom, top))};
}

// r moved by (dx, dy), every edge clamped.
constexpr TRect CoordOffset(const TRect& r, std::int64_t dx, std::int64_t dy)
{
    return TRect{CoordAdd(r.Left, dx), CoordAdd(r.Top, dy), CoordAdd(r.Right, dx), CoordAdd(r.Bottom, dy)};
}

constexpr TPoint CoordOffset(TPoint p, std::int64_t dx, std::int64_t dy)
{
    return TPoint{CoordAdd(p.X, dx), CoordAdd(p.Y, dy)};
}

// Right - Left and Bottom - Top of a rectangle whose edges may lie anywhere in 32 bits.
constexpr LONG RectWidth(const TRect& r) { return CoordSub(r.Right, r.Left); }
constexpr LONG RectHeight(const TRect& r) { return CoordSub(r.Bottom, r.Top); }

}  // namespace vantrel::win
