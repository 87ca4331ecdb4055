#include <vantrel/platform/win/rect_set.h>

#include <algorithm>

#include <vantrel/platform/win/coord_range.h>

namespace vantrel::win {

bool IsRectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

TRect IntersectRects(const TRect& a, const TRect& b)
{
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    return IsRectEmpty(r) ? TRect{} : r;
}

namespace {

// Appends the parts of a that lie outside b (at most four bands).
void AppendDifference(const TRect& a, const TRect& b, std::vector<TRect>& out)
{
    const TRect i = IntersectRects(a, b);
    if (IsRectEmpty(i)) {
        out.push_back(a);
        return;
    }
    if (a.Top < i.Top) out.push_back({a.Left, a.Top, a.Right, i.Top});
    if (i.Bottom < a.Bottom) out.push_back({a.Left, i.Bottom, a.Right, a.Bottom});
    if (a.Left < i.Left) out.push_back({a.Left, i.Top, i.Left, i.Bottom});
    if (i.Right < a.Right) out.push_back({i.Right, i.Top, a.Right, i.Bottom});
}

}  // namespace

// Rectangles enter the set clamped to the coordinate range, so widths, areas and offsets of its
// pieces never overflow. Clamping is monotonic: disjoint pieces stay disjoint.
TRectSet::TRectSet(const TRect& r)
{
    const TRect c = ClampRect(r);
    if (!IsRectEmpty(c)) FRects.push_back(c);
}

TRect TRectSet::Bounds() const
{
    if (FRects.empty()) return {};
    TRect b = FRects.front();
    for (const TRect& r : FRects) {
        b.Left = std::min(b.Left, r.Left);
        b.Top = std::min(b.Top, r.Top);
        b.Right = std::max(b.Right, r.Right);
        b.Bottom = std::max(b.Bottom, r.Bottom);
    }
    return b;
}

bool TRectSet::Contains(TPoint p) const
{
    return std::any_of(FRects.begin(), FRects.end(), [p](const TRect& r) {
        return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
    });
}

bool TRectSet::Intersects(const TRect& r) const
{
    return std::any_of(FRects.begin(), FRects.end(),
                       [&r](const TRect& x) { return !IsRectEmpty(IntersectRects(x, r)); });
}

long long TRectSet::Area() const
{
    long long a = 0;
    for (const TRect& r : FRects) a += static_cast<long long>(r.Width()) * r.Height();
    return a;
}

void TRectSet::Union(const TRect& r)
{
    const TRect c = ClampRect(r);
    if (IsRectEmpty(c)) return;
    // Most unions add a rectangle apart from all the others (rows invalidated one by one).
    if (!Intersects(c)) {
        FRects.push_back(c);
        return;
    }
    // Add only the parts of r not yet covered, so the rectangles stay disjoint.
    std::vector<TRect> pieces{c};
    for (const TRect& existing : FRects) {
        std::vector<TRect> next;
        for (const TRect& p : pieces) AppendDifference(p, existing, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    FRects.insert(FRects.end(), pieces.begin(), pieces.end());
}

void TRectSet::Union(const TRectSet& other)
{
    for (const TRect& r : other.FRects) Union(r);
}

void TRectSet::Subtract(const TRect& r)
{
    // A rectangle that misses every piece leaves the set as it is; visible regions subtract
    // every sibling above a window, and most of them miss.
    if (IsRectEmpty(r) || !Intersects(r)) return;
    std::vector<TRect> out;
    out.reserve(FRects.size() + 4);
    for (const TRect& a : FRects) AppendDifference(a, r, out);
    FRects.swap(out);
}

void TRectSet::Subtract(const TRectSet& other)
{
    for (const TRect& r : other.FRects) Subtract(r);
}

void TRectSet::Intersect(const TRect& r)
{
    // In place: each piece only shrinks, and pieces of disjoint rectangles stay disjoint.
    for (TRect& a : FRects) a = IntersectRects(a, r);
    std::erase_if(FRects, [](const TRect& a) { return IsRectEmpty(a); });
}

void TRectSet::Intersect(const TRectSet& other)
{
    std::vector<TRect> out;
    for (const TRect& a : FRects)
        for (const TRect& b : other.FRects) {
            const TRect i = IntersectRects(a, b);
            if (!IsRectEmpty(i)) out.push_back(i);
        }
    FRects.swap(out);  // pieces of disjoint rectangles are disjoint
}

void TRectSet::Xor(const TRectSet& other)
{
    TRectSet onlyOther = other;
    onlyOther.Subtract(*this);
    Subtract(other);
    FRects.insert(FRects.end(), onlyOther.FRects.begin(), onlyOther.FRects.end());
}

void TRectSet::Offset(LONG dx, LONG dy)
{
    // Pieces pushed against the end of the range flatten and drop out.
    for (TRect& r : FRects) r = CoordOffset(r, dx, dy);
    std::erase_if(FRects, [](const TRect& r) { return IsRectEmpty(r); });
}

void TRectSet::Coalesce()
{
    // Each join removes a rectangle, so the loop ends; the sets it serves hold a few dozen.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < FRects.size() && !joined; ++i)
            for (std::size_t j = i + 1; j < FRects.size() && !joined; ++j) {
                TRect& a = FRects[i];
                const TRect& b = FRects[j];
                if (a.Left == b.Left && a.Right == b.Right && (a.Bottom == b.Top || b.Bottom == a.Top)) {
                    a.Top = std::min(a.Top, b.Top);
                    a.Bottom = std::max(a.Bottom, b.Bottom);
                    joined = true;
                } else if (a.Top == b.Top && a.Bottom == b.Bottom && (a.Right == b.Left || b.Right == a.Left)) {
                    a.Left = std::min(a.Left, b.Left);
                    a.Right = std::max(a.Right, b.Right);
                    joined = true;
                }
                if (joined) FRects.erase(FRects.begin() + static_cast<std::ptrdiff_t>(j));
            }
    }
}

void TRectSet::LimitTo(std::size_t MaxRects)
{
    if (FRects.size() <= MaxRects) return;
    const TRect b = Bounds();
    FRects.assign(1, b);
}

bool TRectSet::SameAs(const TRectSet& other) const
{
    if (Area() != other.Area()) return false;
    TRectSet rest = *this;
    rest.Subtract(other);
    return rest.IsEmpty();
}

}  // namespace vantrel::win
