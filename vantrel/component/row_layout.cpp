// The column geometry of a TVantrelView: the parts of a row and the two header cells.

#include <vantrel/component/row_layout.h>

#include <cstdint>

#include <vantrel/platform/gdi/rect_helpers.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel {

using win::TRect;

TRect VantrelRowSpan(const TVantrelView& View, TRect Rect)
{
    // A flat view keeps its rows 2 pixels clear of the frame at both sides.
    if (View.Flat()) gdi::InflateRect(&Rect, -2, 0);
    return Rect;
}

int VantrelSplitX(const TVantrelView& View)
{
    // The flat border and the single border each move the split a pixel left of WidthOutline.
    return win::ClampCoord(std::int64_t{View.WidthOutline()} - (View.Flat() ? 1 : 0) -
                           (View.BorderStyle() != vcl::bsNone ? 1 : 0));
}

TVantrelRowLayout VantrelRowLayout(const TVantrelView& View, const TTreeNode* Node)
{
    TVantrelRowLayout layout;
    const TRect whole = Node->DisplayRect(false);
    const TRect r = VantrelRowSpan(View, whole);
    layout.Row = r;

    // Indent, WidthOutline and the depth may be anything a property or a tree holds: each edge
    // is worked out in 64 bits and clamped to the coordinate range, so every user of the layout
    // gets positions whose sums and differences fit in 32 bits. The row's own edges already lie
    // in the range.
    const std::int64_t indent = View.Indent();
    const int t = r.Top;
    const int b = r.Bottom;
    const int cell = win::CoordAdd(r.Left, std::int64_t{Node->Level()} * indent);
    const int glyphLeft = win::CoordAdd(cell, indent);
    layout.ButtonCell = TRect{cell, t, glyphLeft, b};
    // The joint sits in the middle of the rows below the row's first line, rounded up.
    layout.Joint = win::TPoint{win::CoordAdd(cell, indent / 2), win::CoordAdd(t + 1, (std::int64_t{b} - t - 1) / 2)};

    const int glyphRight = View.TreeOptions().Contains(totShowLogic) ? win::CoordAdd(cell, 2 * indent) : glyphLeft;
    layout.StateCell = TRect{glyphLeft, t, glyphRight, b};

    const int outline = View.WidthOutline();
    layout.NameRect = TRect{glyphRight, t, outline != 0 ? win::ClampCoord(outline) : r.Right, b};
    layout.ValueRect = TRect{win::CoordAdd(outline, 2), t, win::CoordSub(r.Right, 2), b};
    layout.EditorCell = layout.ValueRect;
    layout.EditorCell.Right = win::CoordSub(whole.Right, 2);
    layout.SplitX = VantrelSplitX(View);
    return layout;
}

TVantrelToggleSpan VantrelToggleSpan(const TVantrelView& View, const TTreeNode* Node)
{
    TVantrelToggleSpan span;
    const TTreeOptions options = View.TreeOptions();
    if (!options.Contains(totShowLogic)) return span;
    const std::int64_t indent = View.Indent();
    span.Present = true;
    span.Left = options.Contains(totShowButtons) ? win::ClampCoord((std::int64_t{Node->Level()} + 1) * indent) : 0;
    span.Right = win::CoordAdd(span.Left, indent);
    return span;
}

TVantrelHeaderLayout VantrelHeaderLayout(const TVantrelView& View, int WindowWidth)
{
    // The band starts inside the flat border and takes in the single border's bottom pixel.
    const int f = View.Flat() ? 1 : 0;
    const int bottom = win::CoordAdd(View.HeadersHeight(), View.BorderStyle() != vcl::bsNone ? 1 : 0);
    const int outline = View.WidthOutline();
    const int split = win::CoordSub(outline, f);
    const int right = win::CoordSub(WindowWidth, f);
    TVantrelHeaderLayout header;
    header.HasValueCell = outline > 0;
    header.NameCell = TRect{f, f, header.HasValueCell ? split : right, bottom};
    if (header.HasValueCell) header.ValueCell = TRect{split, f, right, bottom};
    return header;
}

}  // namespace vantrel
