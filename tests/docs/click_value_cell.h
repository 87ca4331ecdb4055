#pragma once
// A node's value cell on screen, and a click on it there, as an application's UI test drives
// the view: the row's layout in the view's client coordinates, mapped to the screen, and the
// input device's pointer moved and clicked there as a user's would be.

#include <vantrel/component/row_layout.h>
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/win/window_manager.h>

namespace ui_test {

namespace win = vantrel::win;

// Node's value cell in screen coordinates. A row off screen has no cell, so Node is first
// brought into view: its parents expanded, the view scrolled to it.
inline win::TRect ValueCellOnScreen(vantrel::TVantrelView& View, vantrel::TTreeNode* Node)
{
    Node->MakeVisible();
    const win::TRect cell = vantrel::VantrelRowLayout(View, Node).ValueRect;  // client coordinates
    win::TPoint corners[2] = {{cell.Left, cell.Top}, {cell.Right, cell.Bottom}};
    win::MapWindowPoints(View.Handle(), nullptr, corners, 2);  // nullptr: the screen
    return win::TRect{corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
}

// Clicks the middle of Node's value cell with the left button and lets the view handle it: the
// click selects the node and, with totEditing, opens the in-place editor over the cell.
inline void ClickValueCell(vantrel::TVantrelView& View, vantrel::TTreeNode* Node)
{
    Node->MakeVisible();
    const win::TRect cell = vantrel::VantrelRowLayout(View, Node).ValueRect;
    const win::TPoint middle{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
    const win::TPoint at = View.ClientToScreen(middle);  // one point: the control's own call
    win::MouseMoveTo(at.X, at.Y);
    win::MouseClick(win::mbLeft);
    vantrel::vcl::Application()->ProcessMessages();
}

}  // namespace ui_test
