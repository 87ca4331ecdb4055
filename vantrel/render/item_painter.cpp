// Item painting: the background of each paint cycle (Draw), every row in two columns
// (DrawItem), the column split drawn with each row (DrawSplit), and the immediate repaint of one
// row outside a paint cycle (UpdateNode). All painting goes to the view's own canvas.

#include <algorithm>
#include <exception>
#include <string>

#include <vantrel/component/vantrel_error.h>
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/gdi/gdi.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel {

using namespace vcl;
using win::TRect;

namespace {

constexpr win::UINT TextFlags = gdi::DT_END_ELLIPSIS | gdi::DT_VCENTER;

// Texts go through the platform's DrawTextEx with their length; DT_VCENTER without DT_SINGLELINE
// leaves the text at the top of its rectangle, and the rectangle clips it.
void DrawCellText(TCanvas& Canvas, std::string Text, TRect Rect)
{
    if (Text.empty()) return;
    gdi::DrawTextExA(Canvas.Handle(), Text.data(), static_cast<int>(Text.size()), &Rect, TextFlags, nullptr);
}

}  // namespace

TRect TVantrelView::ItemRect(TTreeNode* Node) const
{
    TRect r = Node->DisplayRect(false);
    if (FFlat) gdi::InflateRect(&r, -2, 0);
    return r;
}

void TVantrelView::Draw(TCustomTreeView* /*Sender*/, const TRect& ARect, bool& DefaultDraw)
{
    DefaultDraw = true;
    try {
        TCanvas& canvas = *Canvas();
        canvas.Brush()->SetColor(FBackgroundColor);
        canvas.Brush()->SetStyle(bsSolid);
        TRect r = ARect;
        if (FFlat) gdi::InflateRect(&r, -2, 0);
        canvas.FillRect(r);
    } catch (...) {
        throw EVantrelError(SErrorDraw);
    }
}

void TVantrelView::DrawItem(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)
{
    DefaultDraw = false;
    TCanvas& canvas = *Canvas();
    canvas.Font()->Assign(Font());

    const TRect r = ItemRect(Node);
    // The row's edges lie in the coordinate range; the indent is clamped to it too, so the few
    // sums of them below stay within 32 bits whatever the property holds.
    const int indent = win::ClampCoord(Indent());
    const int t = r.Top;
    const int b = r.Bottom;
    const int l = win::CoordAdd(r.Left, win::CoordMul(Node->Level(), indent));
    const int x = l + indent / 2;
    const int y = (t + 1) + (b - t - 1) / 2;

    // A clear brush: the row keeps the background that Draw laid down.
    canvas.Brush()->SetColor(FBackgroundColor);
    canvas.Brush()->SetStyle(bsClear);
    canvas.FillRect(r);

    try {
        if (FTreeOptions.Contains(totShowLines)) {
            canvas.Pen()->SetColor(clGray);
            canvas.Pen()->SetStyle(psSolid);
            canvas.Pen()->SetMode(pmCopy);
            canvas.Pen()->SetWidth(1);
            canvas.MoveTo(x, y);
            canvas.LineTo(l + indent, y);
            canvas.MoveTo(x, y);
            canvas.LineTo(x, t);
            const TTreeNode* next = Node->GetNextVisible();
            if (next != nullptr && (next->Level() == Node->Level() || Node->getNextSibling() != nullptr)) {
                canvas.MoveTo(x, y);
                canvas.LineTo(x, b + 1);
            }
        }
        if (FTreeOptions.Contains(totShowButtons)) {
            TBitmap* button = nullptr;
            if (Node->HasChildren())
                button = Node->Expanded() ? FButtonExpanded.get() : FButtonCollapsed.get();
            else if (!FTreeOptions.Contains(totNopaintNoChilds))
                button = FButtonNonChild.get();
            if (button != nullptr) {
                const int buttonTop = (t + 1) + ((b - t - 1) - button->Height()) / 2;
                canvas.Draw(win::CoordAdd(l, (std::int64_t{indent} - button->Width()) / 2), buttonTop, button);
                // A button taller than the row reaches into the rows above: their split goes again.
                if (FSplitDrawnTo > 0 && FSplitDrawnTo > buttonTop) FSplitDrawnTo = std::max(0, buttonTop);
            }
        }
        if (FTreeOptions.Contains(totShowLines) && !FLineVisible) {
            int column = x;
            for (const TTreeNode* ancestor = Node->Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
                column = win::CoordSub(column, indent);
                if (ancestor->getNextSibling() != nullptr) {
                    canvas.MoveTo(column, t);
                    canvas.LineTo(column, b + 1);
                }
            }
        }
    } catch (...) {
        throw EVantrelError(SErrorDrawItem);
    }

    int textLeft = l + indent;
    if (FTreeOptions.Contains(totShowLogic)) {
        if (TBitmap* glyph = StateGlyph(Node->StateIndex())) canvas.Draw(l + indent, t + 1, glyph);
        textLeft += indent;
    }

    if (State.Contains(cdsSelected)) {
        canvas.Brush()->SetColor(FSelectedBackgroundColor);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.FillRect(TRect{textLeft, t, r.Right, b});
    }

    DrawCellText(canvas, Node->Text(), TRect{textLeft, t, FWidthOutline != 0 ? FWidthOutline : r.Right, b});

    String value;
    bool masked = false;
    int maxLength = 0;
    GetEditText(Node, value, masked, maxLength);
    if (masked) value.assign(value.size(), '*');
    DrawCellText(canvas, std::move(value), TRect{win::CoordAdd(FWidthOutline, 2), t, r.Right - 2, b});

    if (FTreeOptions.Contains(totDrawGrid)) {
        TRect grid = ItemRect(Node);
        if (State.Contains(cdsSelected))
            gdi::DrawEdge(canvas.Handle(), &grid, gdi::BDR_SUNKENOUTER, gdi::BF_RECT);
        else
            gdi::DrawEdge(canvas.Handle(), &grid, gdi::BDR_RAISEDINNER, gdi::BF_BOTTOMRIGHT);
    }

    DrawSplit(Sender, r);
}

TBitmap* TVantrelView::StateGlyph(int StateIndex) const
{
    switch (StateIndex) {
    case siUnchecked: return FButtonUnChecked.get();
    case siChecked: return FButtonChecked.get();
    case siGrayed: return FButtonGrayed.get();
    case siOptioned: return FButtonOptioned.get();
    case siUnoptioned: return FButtonUnOptioned.get();
    default: return nullptr;
    }
}

void TVantrelView::Paint()
{
    struct TCycle {
        int& DrawnTo;
        const int Saved;
        explicit TCycle(int& Value) : DrawnTo(Value), Saved(Value) { DrawnTo = 0; }
        ~TCycle() { DrawnTo = Saved; }
        TCycle(const TCycle&) = delete;
        TCycle& operator=(const TCycle&) = delete;
    } cycle(FSplitDrawnTo);
    inherited::Paint();
}

void TVantrelView::DrawSplit(TCustomTreeView* /*Sender*/, const TRect& Rect)
{
    const int a = (FFlat ? 1 : 0) + (BorderStyle() != bsNone ? 1 : 0);
    // Each row draws the split from the client top down to its own bottom. In a paint cycle the
    // rows come top to bottom and draw nothing into the rows above them, so the part above the
    // last row's bottom already shows these very pixels: the line goes on from there, which saves
    // a column of the whole client height per row. Rows in any other order start at the top.
    const bool continued = FSplitDrawnTo >= 0 && FSplitDrawnTo <= Rect.Top;
    const int top = continued ? FSplitDrawnTo : 0;
    TCanvas& canvas = *Canvas();
    canvas.Pen()->SetMode(pmCopy);
    canvas.Pen()->SetStyle(psSolid);
    canvas.Pen()->SetColor(clWhite);
    const int splitX = win::CoordSub(FWidthOutline, a);
    canvas.MoveTo(splitX, top);
    canvas.LineTo(splitX, Rect.Bottom);
    canvas.Pen()->SetColor(clGray);
    canvas.MoveTo(splitX - 1, top);
    canvas.LineTo(splitX - 1, Rect.Bottom);
    if (FSplitDrawnTo >= 0) FSplitDrawnTo = std::max(FSplitDrawnTo, Rect.Bottom);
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
