// The column geometry of a TVantrelView: the parts of a row and the two header cells.

#include <vantrel/component/row_layout.h>

#include <vantrel/platform/gdi/rect_helpers.h>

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
    return View.WidthOutline() - (View.Flat() ? 1 : 0) - (View.BorderStyle() != vcl::bsNone ? 1 : 0);
}

TVantrelRowLayout VantrelRowLayout(const TVantrelView& View, const TTreeNode* Node)
{
    TVantrelRowLayout layout;
    const TRect r = VantrelRowSpan(View, Node->DisplayRect(false));
    layout.Row = r;

    const int indent = View.Indent();
    const int t = r.Top;
    const int b = r.Bottom;
    const int cell = r.Left + Node->Level() * indent;
    layout.ButtonCell = TRect{cell, t, cell + indent, b};
    // The joint sits in the middle of the rows below the row's first line, rounded up.
    layout.Joint = win::TPoint{cell + indent / 2, (t + 1) + (b - t - 1) / 2};

    const int glyphRight = View.TreeOptions().Contains(totShowLogic) ? cell + 2 * indent : cell + indent;
    layout.StateCell = TRect{cell + indent, t, glyphRight, b};

    const int outline = View.WidthOutline();
    layout.NameRect = TRect{glyphRight, t, outline != 0 ? outline : r.Right, b};
    layout.ValueRect = TRect{outline + 2, t, r.Right - 2, b};
    layout.SplitX = VantrelSplitX(View);
    return layout;
}

TVantrelHeaderLayout VantrelHeaderLayout(const TVantrelView& View, int WindowWidth)
{
    // The band starts inside the flat border and takes in the single border's bottom pixel.
    const int f = View.Flat() ? 1 : 0;
    const int bottom = View.HeadersHeight() + (View.BorderStyle() != vcl::bsNone ? 1 : 0);
    const int outline = View.WidthOutline();
    TVantrelHeaderLayout header;
    header.HasValueCell = outline > 0;
    header.NameCell = TRect{f, f, header.HasValueCell ? outline - f : WindowWidth - f, bottom};
    if (header.HasValueCell) header.ValueCell = TRect{outline - f, f, WindowWidth - f, bottom};
    return header;
}

}  // namespace vantrel
