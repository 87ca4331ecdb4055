// Painting one menu level: the raised frame, the rows with their highlight bar, check marks,
// captions with the accelerator underlined, right-aligned shortcut texts and sub-menu arrows,
// embossed text for disabled entries and etched separators.

#include <vantrel/platform/gdi/edges.h>
#include <vantrel/platform/gdi/text_layout.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/vcl/controls/control_canvas.h>
#include <vantrel/platform/vcl/graphics/canvas_state_saver.h>
#include <vantrel/platform/vcl/menus/menu_item.h>
#include <vantrel/platform/vcl/menus/menu_tracker.h>
#include <vantrel/platform/vcl/menus/menu_window.h>

namespace vantrel::vcl {

using namespace win;

namespace {

void HorizontalLine(TCanvas& Canvas, int Left, int Right, int Y, TColor Color)
{
    Canvas.Pen()->SetColor(Color);
    Canvas.MoveTo(Left, Y);
    Canvas.LineTo(Right, Y);
}

// A tick seven pixels wide and three thick, centred in the gutter.
void DrawCheckMark(TCanvas& Canvas, const TRect& Row, TColor Color)
{
    const int x = Row.Left + (TMenuLayout::CheckGutter - 7) / 2;
    const int y = Row.Top + (Row.Height() - 7) / 2;
    Canvas.Pen()->SetColor(Color);
    for (int i = 0; i < 3; ++i) {
        Canvas.MoveTo(x, y + 2 + i);
        Canvas.LineTo(x + 2, y + 4 + i);
        Canvas.LineTo(x + 7, y - 1 + i);
    }
}

// A solid triangle pointing right, four pixels wide and seven tall.
void DrawSubMenuArrow(TCanvas& Canvas, const TRect& Row, TColor Color)
{
    const int x = Row.Right - TMenuLayout::ArrowGutter + (TMenuLayout::ArrowGutter - 4) / 2;
    const int y = Row.Top + (Row.Height() - 7) / 2;
    Canvas.Pen()->SetColor(Color);
    for (int i = 0; i < 4; ++i) {
        Canvas.MoveTo(x + i, y + i);
        Canvas.LineTo(x + i, y + 7 - i);
    }
}

void DrawRowText(TCanvas& Canvas, const TMenuItem& Item, const TRect& Row, TPoint Offset, TColor Color)
{
    // A clear brush draws the text without a background.
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Font()->SetColor(Color);
    const HDC dc = Canvas.Handle();
    TRect caption = Rect(Row.Left + TMenuLayout::CheckGutter + Offset.X, Row.Top + Offset.Y,
                         Row.Right - TMenuLayout::ArrowGutter + Offset.X, Row.Bottom + Offset.Y);
    gdi::DrawTextA(dc, Item.Caption().c_str(), static_cast<int>(Item.Caption().size()), &caption,
                   gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
    const String shortCut = ShortCutToText(Item.ShortCut());
    if (!shortCut.empty())
        gdi::DrawTextA(dc, shortCut.c_str(), static_cast<int>(shortCut.size()), &caption,
                       gdi::DT_RIGHT | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_NOPREFIX);
}

}  // namespace

void TMenuWindow::Paint()
{
    TCanvas& canvas = *Canvas();
    TCanvasStateSaver saved(canvas);
    TRect client = ClientRect();
    canvas.Brush()->SetColor(clMenu);
    canvas.FillRect(client);
    gdi::DrawEdge(canvas.Handle(), &client, gdi::EDGE_RAISED, gdi::BF_RECT);

    const int level = FTracker.LevelOf(this);
    if (level < 0) return;
    const TMenuLayout& layout = FTracker.LevelLayout(level);
    const int selected = FTracker.Selected(level);
    canvas.Font()->Assign(Font());
    for (const TMenuRow& row : layout.Rows()) {
        const TMenuItem& item = *row.Item;
        const TRect& r = row.Rect;
        if (item.IsLine()) {
            const int y = r.Top + r.Height() / 2 - 1;
            HorizontalLine(canvas, r.Left + 1, r.Right - 1, y, clBtnShadow);
            HorizontalLine(canvas, r.Left + 1, r.Right - 1, y + 1, clBtnHighlight);
            continue;
        }
        const bool highlighted = row.Index == selected;
        TColor text = highlighted ? clHighlightText : clMenuText;
        if (highlighted) {
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Brush()->SetColor(clHighlight);
            canvas.FillRect(r);
        }
        if (!item.Enabled()) {
            text = clGrayText;
            // Off the highlight bar the grayed text is embossed: a light copy one pixel down and
            // right, the shadow colour over it.
            if (!highlighted) {
                DrawRowText(canvas, item, r, Point(1, 1), clBtnHighlight);
                text = clBtnShadow;
            }
        }
        DrawRowText(canvas, item, r, Point(0, 0), text);
        if (item.Checked()) DrawCheckMark(canvas, r, text);
        if (HasSubMenu(item)) DrawSubMenuArrow(canvas, r, text);
    }
}

}  // namespace vantrel::vcl
