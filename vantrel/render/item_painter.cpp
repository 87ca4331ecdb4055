// Item painting: the background of each paint cycle (Draw), every row in two columns
// (DrawItem), the column split drawn with each row (DrawSplit), and the immediate repaint of one
// row outside a paint cycle (UpdateNode). All painting goes to the view's own canvas.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>

#include <vantrel/component/glyph_table.h>
#include <vantrel/component/row_layout.h>
#include <vantrel/component/vantrel_error.h>
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/gdi/gdi.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/text/graphemes.h>
#include <vantrel/platform/vcl/graphics/canvas_state_saver.h>
#include <vantrel/platform/vcl/scoped_change.h>
#include <vantrel/platform/win/coord_range.h>
#include <vantrel/render/glyph_colors.h>

namespace vantrel {

using namespace vcl;
using win::TRect;

namespace {

constexpr win::UINT TextFlags = gdi::DT_END_ELLIPSIS | gdi::DT_VCENTER;

// Texts go through the platform's DrawTextEx with their length; DT_VCENTER without DT_SINGLELINE
// leaves the text at the top of its rectangle, and the rectangle clips it. Reading adds
// DT_RTLREADING for a right-to-left view: the cells stay where they are, their texts read from
// the right.
void DrawCellText(TCanvas& Canvas, std::string Text, TRect Rect, win::UINT Reading)
{
    if (Text.empty()) return;
    gdi::DrawTextExA(Canvas.Handle(), Text.data(), static_cast<int>(Text.size()), &Rect, TextFlags | Reading, nullptr);
}

}  // namespace

void TVantrelView::Draw(TCustomTreeView* /*Sender*/, const TRect& ARect, bool& DefaultDraw)
{
    DefaultDraw = true;
    const TCanvasStateSaver saved(*Canvas());
    try {
        TCanvas& canvas = *Canvas();
        canvas.Brush()->SetColor(FBackgroundColor);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.FillRect(VantrelRowSpan(*this, ARect));
    } catch (...) {
        throw EVantrelError(SErrorDraw);
    }
}

void TVantrelView::DrawItem(TCustomTreeView* /*Sender*/, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)
{
    DefaultDraw = false;
    TCanvas& canvas = *Canvas();
    // In a paint cycle the cycle's own saver puts the canvas back once, after the last row; a
    // row painted on its own (UpdateNode) puts it back itself.
    std::optional<TCanvasStateSaver> saved;
    if (FPaintCycle == nullptr) saved.emplace(canvas);

    const TVantrelRowLayout layout = VantrelRowLayout(*this, Node);
    const TRect& r = layout.Row;
    const int indent = Indent();
    const int t = r.Top;
    const int b = r.Bottom;
    const int x = layout.Joint.X;
    const int y = layout.Joint.Y;
    // A row the paint cycle visits only for what reaches out of it (ItemPaintBounds) draws just
    // that: the pixel the lines going on down leave in the row below, and glyphs taller than the
    // row. The rest of it lies outside the paint area.
    const bool reachOnly = FPaintCycle != nullptr && !PaintArea().Intersects(r);
    const bool drawGlyphs = !reachOnly || FPaintCycle->TallestGlyph > r.Height() - 1;

    if (!reachOnly) {
        canvas.Font()->Assign(Font());
        // A clear brush: the row keeps the background that Draw laid down.
        canvas.Brush()->SetColor(FBackgroundColor);
        canvas.Brush()->SetStyle(bsClear);
        canvas.FillRect(r);
    }

    try {
        if (FTreeOptions.Contains(totShowLines)) {
            canvas.Pen()->SetColor(clGray);
            canvas.Pen()->SetStyle(psSolid);
            canvas.Pen()->SetMode(pmCopy);
            canvas.Pen()->SetWidth(1);
            if (!reachOnly) {
                canvas.MoveTo(x, y);
                canvas.LineTo(layout.ButtonCell.Right, y);
                canvas.MoveTo(x, y);
                canvas.LineTo(x, t);
            }
            const TTreeNode* next = Node->GetNextVisible();
            if (next != nullptr && (next->Level() == Node->Level() || Node->getNextSibling() != nullptr)) {
                canvas.MoveTo(x, reachOnly ? b : y);
                canvas.LineTo(x, b + 1);
            }
        }
        if (drawGlyphs && FTreeOptions.Contains(totShowButtons)) {
            TBitmap* button = nullptr;
            if (Node->HasChildren())
                button = Glyph(Node->Expanded() ? gkExpanded : gkCollapsed);
            else if (!FTreeOptions.Contains(totNopaintNoChilds))
                button = Glyph(gkNonChild);
            if (button != nullptr) {
                const TRect& cell = layout.ButtonCell;
                const int buttonTop = (t + 1) + ((b - t - 1) - button->Height()) / 2;
                DrawSchemeGlyph(canvas, cell.Left + (cell.Width() - button->Width()) / 2, buttonTop, button);
                // A button taller than the row reaches into the rows above: their split goes again.
                if (FPaintCycle != nullptr && FPaintCycle->SplitDrawnTo > buttonTop)
                    FPaintCycle->SplitDrawnTo = std::max(0, buttonTop);
            }
        }
        // While the splitter's inverted line is up the ancestors' lines are left out.
        if (FTreeOptions.Contains(totShowLines) && !FLineVisible) {
            int column = x;
            // The row below carries on the line of each ancestor it descends from itself; a row
            // visited for its reach only adds the one the row below does not: that of the
            // ancestor whose next sibling the row below is, in the row below's own column.
            const TTreeNode* next = reachOnly ? Node->GetNextVisible() : nullptr;
            for (const TTreeNode* ancestor = Node->Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
                column = win::CoordSub(column, indent);
                const TTreeNode* sibling = ancestor->getNextSibling();
                if (sibling == nullptr) continue;
                if (!reachOnly) {
                    canvas.MoveTo(column, t);
                    canvas.LineTo(column, b + 1);
                } else if (sibling == next) {
                    canvas.MoveTo(column, b);
                    canvas.LineTo(column, b + 1);
                    break;
                }
            }
        }
    } catch (...) {
        throw EVantrelError(SErrorDrawItem);
    }

    if (drawGlyphs && FTreeOptions.Contains(totShowLogic)) {
        if (TBitmap* glyph = StateGlyph(Node->StateIndex()))
            DrawSchemeGlyph(canvas, layout.StateCell.Left, layout.StateCell.Top + 1, glyph);
    }

    // The cells, their texts and the grid stay inside the row; the value is not asked for. The
    // split inside the row is out of sight too; above it, only a tall button may have drawn over
    // what the rows before drew.
    if (reachOnly) {
        TPaintCycle& cycle = *FPaintCycle;
        if (cycle.SplitDrawnTo < t) {
            const TRect above{win::CoordSub(layout.SplitX, 1), cycle.SplitDrawnTo, win::CoordAdd(layout.SplitX, 1), t};
            if (PaintArea().Intersects(above)) {
                DrawSplit(layout, FPaintCycle);
                return;
            }
        }
        cycle.SplitDrawnTo = std::max(cycle.SplitDrawnTo, b);
        return;
    }

    if (State.Contains(cdsSelected)) {
        canvas.Brush()->SetColor(FSelectedBackgroundColor);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.FillRect(TRect{layout.NameRect.Left, t, r.Right, b});
    }

    const win::UINT reading = DrawTextBiDiModeFlagsReadingOnly();
    DrawCellText(canvas, Node->Text(), layout.NameRect, reading);

    String value;
    bool masked = false;
    int maxLength = 0;
    GetEditText(Node, value, masked, maxLength);
    // One star per character as the reader sees it: a letter with its marks, an emoji, or a
    // byte that is not UTF-8.
    if (masked) value.assign(text::GraphemeCount(value), '*');
    DrawCellText(canvas, std::move(value), layout.ValueRect, reading);

    if (FTreeOptions.Contains(totDrawGrid)) {
        TRect grid = r;
        if (State.Contains(cdsSelected))
            gdi::DrawEdge(canvas.Handle(), &grid, gdi::BDR_SUNKENOUTER, gdi::BF_RECT);
        else
            gdi::DrawEdge(canvas.Handle(), &grid, gdi::BDR_RAISEDINNER, gdi::BF_BOTTOMRIGHT);
    }

    DrawSplit(layout, FPaintCycle);
}

TBitmap* TVantrelView::StateGlyph(int StateIndex) const
{
    if (StateIndex == 0) return nullptr;
    for (std::size_t i = 0; i < GlyphCount; ++i)
        if (GlyphTable[i].StateIndex == StateIndex) return FGlyphs[i].get();
    return nullptr;
}

void TVantrelView::Paint()
{
    // The rows of this cycle reach their record through FPaintCycle: the base class calls
    // DrawItem through its item hook, which has no room for it.
    TPaintCycle cycle;
    cycle.TallestGlyph = TallestGlyph();
    const TScopedChange<TPaintCycle*> running(FPaintCycle, &cycle);
    inherited::Paint();
}

int TVantrelView::TallestGlyph() const
{
    int tallest = 0;
    for (const std::unique_ptr<TBitmap>& glyph : FGlyphs)
        if (glyph) tallest = std::max(tallest, glyph->Height());
    return tallest;
}

TRect TVantrelView::ItemPaintBounds(const TRect& RowRect)
{
    // The lines end at the row's bottom + 1. A glyph is centred in the row's lines below the
    // first (buttons) or starts one below the top (states): the tallest glyph bounds both.
    const int tallest = FPaintCycle != nullptr ? FPaintCycle->TallestGlyph : TallestGlyph();
    const int spare = RowRect.Height() - 1 - tallest;
    TRect reach = RowRect;
    reach.Top = win::CoordSub(reach.Top, std::max(0, -spare));
    reach.Bottom = win::CoordAdd(reach.Bottom, std::max(1, 1 - spare));
    return reach;
}

void TVantrelView::DrawSplit(TCustomTreeView* /*Sender*/, const TRect& Rect)
{
    TVantrelRowLayout layout;
    layout.Row = Rect;
    layout.SplitX = VantrelSplitX(*this);
    // The rows' own calls run inside DrawItem's saver; this one needs its own.
    const TCanvasStateSaver saved(*Canvas());
    DrawSplit(layout, nullptr);
}

void TVantrelView::DrawSplit(const TVantrelRowLayout& Layout, TPaintCycle* Cycle)
{
    // Each row draws the split from the client top down to its own bottom. In a paint cycle the
    // rows come top to bottom and draw nothing into the rows above them, so the part above the
    // last row's bottom already shows these very pixels: the line goes on from there, which saves
    // a column of the whole client height per row. Rows in any other order start at the top.
    const TRect& row = Layout.Row;
    const bool continued = Cycle != nullptr && Cycle->SplitDrawnTo <= row.Top;
    int top = continued ? Cycle->SplitDrawnTo : 0;
    const int x = Layout.SplitX;
    TCanvas& canvas = *Canvas();
    // Rows the cycle left out, and rows above the paint area, lie wholly outside it: over them
    // the line would draw nothing, so it starts at this row.
    if (Cycle != nullptr && top < row.Top) {
        const TRect gap{win::CoordSub(x, 1), top, win::CoordAdd(x, 1), row.Top};
        if (!PaintArea().Intersects(gap)) top = row.Top;
    }
    canvas.Pen()->SetMode(pmCopy);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetColor(clWhite);
    canvas.MoveTo(x, top);
    canvas.LineTo(x, row.Bottom);
    canvas.Pen()->SetColor(clGray);
    canvas.MoveTo(x - 1, top);
    canvas.LineTo(x - 1, row.Bottom);
    if (Cycle != nullptr) Cycle->SplitDrawnTo = std::max(Cycle->SplitDrawnTo, row.Bottom);
}

void TVantrelView::UpdateNode(TTreeNode* Node)
{
    // Outside a paint cycle: the row is drawn over what it shows, with its selection state.
    bool defaultDraw = true;
    TCustomDrawState state;
    if (Node->Selected()) state.Include(cdsSelected);
    DrawItem(this, Node, state, defaultDraw);
}

}  // namespace vantrel
