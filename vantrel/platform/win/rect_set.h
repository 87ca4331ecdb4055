#pragma once
// A set of pixels described by disjoint rectangles: update regions, visible regions and the
// drawing layer's region objects all use it. Coordinates follow TRect (right and bottom exclusive).
// Rectangles are clamped to the coordinate range (coord_range.h) as they enter a set.

#include <cstddef>
#include <vector>

#include <vantrel/platform/win/types.h>

namespace vantrel::win {

bool IsRectEmpty(const TRect& r);
// Intersection of a and b; an empty result is normalised to (0, 0, 0, 0).
TRect IntersectRects(const TRect& a, const TRect& b);

class TRectSet {
public:
    TRectSet() = default;
    explicit TRectSet(const TRect& r);

    bool IsEmpty() const { return FRects.empty(); }
    const std::vector<TRect>& Rects() const { return FRects; }
    TRect Bounds() const;
    bool Contains(TPoint p) const;
    bool Intersects(const TRect& r) const;
    long long Area() const;

    void Clear() { FRects.clear(); }
    void Union(const TRect& r);
    void Union(const TRectSet& other);
    void Subtract(const TRect& r);
    void Subtract(const TRectSet& other);
    void Intersect(const TRect& r);
    void Intersect(const TRectSet& other);
    void Xor(const TRectSet& other);
    void Offset(LONG dx, LONG dy);
    // Joins rectangles that share a whole edge (rows stacked with the same left and right, or
    // cells side by side with the same top and bottom) until no such pair is left.
    void Coalesce();
    // More than MaxRects rectangles become their bounding box.
    void LimitTo(std::size_t MaxRects);

    // Same set of pixels, whatever the rectangles that describe them.
    bool SameAs(const TRectSet& other) const;

private:
    std::vector<TRect> FRects;  // pairwise disjoint, none empty
};

}  // namespace vantrel::win
