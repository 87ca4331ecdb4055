#pragma once
// The column geometry of a TVantrelView: where the parts of one row lie in the client area, and
// where the two header cells lie in the window. The item painter, the header bar and whatever
// has to find a row's parts again (hit tests of the glyph cell and the value column, the
// in-place editor's placement) all ask here, so they cannot disagree.
//
// It lives in component/ rather than render/: the layers that need it besides painting
// (interaction, editing) sit on component/ and never include render/. It reads only what the
// view publishes.

#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/win/types.h>

namespace vantrel {

// One row, in client coordinates.
struct TVantrelRowLayout {
    win::TRect Row;         // the node's row; 2 pixels in at both sides when Flat
    win::TRect ButtonCell;  // the node's own Indent-wide cell: its button and its line joint
    win::TRect StateCell;   // the check or option glyph's cell; empty without totShowLogic
    win::TRect NameRect;    // the node text: from the glyph cell to WidthOutline (to the row's end without one)
    win::TRect ValueRect;   // the value: 2 pixels in from the split and from the row's end
    win::TRect EditorCell;  // the in-place editor's place: the value rectangle, which it overlaps
                            // up to 2 pixels from the node's whole row even when Flat insets it
    int SplitX = 0;         // the split's white column; its gray one lies just left of it
    win::TPoint Joint;      // where the node's tree lines meet: the button cell's centre
};

// The two header cells, in the view's window coordinates. Without a WidthOutline the name cell
// spans the band and there is no value cell.
struct TVantrelHeaderLayout {
    win::TRect NameCell;
    win::TRect ValueCell;
    bool HasValueCell = false;
};

// The layout of Node's row as the view shows it now; Node must belong to View.
TVantrelRowLayout VantrelRowLayout(const TVantrelView& View, const TTreeNode* Node);

// Where a left press toggles Node's check or option state: the client x from Left to Right, both
// ends inside (Indent + 1 pixels). It starts at (Level + 1) x Indent with totShowButtons and at
// 0 without, where the glyph still paints one cell further right; it is measured from the client
// edge even when Flat moves the rows in. Absent without totShowLogic.
struct TVantrelToggleSpan {
    bool Present = false;
    int Left = 0;
    int Right = 0;
    bool Contains(int X) const { return Present && Left <= X && X <= Right; }
};
TVantrelToggleSpan VantrelToggleSpan(const TVantrelView& View, const TTreeNode* Node);

// The part of a client rectangle that rows paint: all of it, or 2 pixels less at both sides when
// the view is flat.
win::TRect VantrelRowSpan(const TVantrelView& View, win::TRect Rect);

// The client x of the split's white column.
int VantrelSplitX(const TVantrelView& View);

// The header cells of View in a window WindowWidth pixels wide.
TVantrelHeaderLayout VantrelHeaderLayout(const TVantrelView& View, int WindowWidth);

}  // namespace vantrel
