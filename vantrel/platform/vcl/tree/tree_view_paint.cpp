// The tree view's paint cycle: erase, the two custom-draw hooks, and the rows it draws itself.

#include <algorithm>

#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/graphics/canvas_state_saver.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/graphics/image_list.h>
#include <vantrel/platform/vcl/tree/tree_view.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::vcl {

namespace {

constexpr int ButtonHalf = 4;  // the button box spans centre - 4 .. centre + 4: 9 pixels

bool SameFont(const TFont& A, const TFont& B)
{
    return A.Height() == B.Height() && A.Color() == B.Color() && A.Style() == B.Style() && A.Pitch() == B.Pitch() &&
           A.Charset() == B.Charset() && A.Name() == B.Name();
}

win::HPEN CreateDottedPen(win::COLORREF Color)
{
    gdi::LOGBRUSH brush{};
    brush.lbStyle = gdi::BS_SOLID;
    brush.lbColor = Color;
    return gdi::ExtCreatePen(gdi::PS_COSMETIC | gdi::PS_ALTERNATE, 1, &brush, 0, nullptr);
}

// A one-pixel dotted pen selected into a DC for the lifetime of the object. The pen is declared
// before its selection, so it is deselected before it is deleted.
class TDottedPen {
public:
    TDottedPen(win::HDC DC, win::COLORREF Color) : FDC(DC), FPen(CreateDottedPen(Color)), FSelection(DC, FPen.Get()) {}

    void Line(int X1, int Y1, int X2, int Y2) const
    {
        gdi::MoveToEx(FDC, X1, Y1, nullptr);
        gdi::LineTo(FDC, X2, Y2);
    }

private:
    win::HDC FDC;
    gdi::TGdiObjectGuard FPen;
    gdi::TSelectObjectGuard FSelection;
};

}  // namespace

bool TCustomTreeView::SelectionShown() const { return Focused() || !FHideSelection; }

TCustomDrawState TCustomTreeView::ItemState(const TTreeNode* Node) const
{
    TCustomDrawState state;
    if (Node == FSelected) {
        if (SelectionShown()) state.Include(cdsSelected);
        if (Focused()) state.Include(cdsFocused);
    }
    if (Node == FDropTarget) state.Include(cdsMarked);
    if (!Enabled()) state.Include(cdsDisabled);
    return state;
}

bool TCustomTreeView::CustomDraw(const win::TRect& ARect)
{
    bool defaultDraw = true;
    if (OnCustomDraw) OnCustomDraw(this, ARect, defaultDraw);
    return defaultDraw;
}

bool TCustomTreeView::CustomDrawItem(TTreeNode* Node, TCustomDrawState State)
{
    bool defaultDraw = true;
    if (OnCustomDrawItem) OnCustomDrawItem(this, Node, State, defaultDraw);
    return defaultDraw;
}

void TCustomTreeView::PrepareItemCanvas(TCustomDrawState State)
{
    (void)State;
    TCanvas* canvas = Canvas();
    // Assigning realises a new font; most rows find the canvas font unchanged.
    if (!SameFont(*canvas->Font(), *Font())) canvas->SetFont(Font());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
}

void TCustomTreeView::Paint()
{
    TCanvas* canvas = Canvas();
    const TCanvasStateSaver saved(*canvas);
    const win::TRect client = ClientRect();
    // An OnCustomDraw handler takes over the background; only without one does the control
    // erase the client area itself, so pixels the handler leaves alone keep what they show.
    if (!OnCustomDraw) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(client);
    }
    if (!CustomDraw(client)) return;

    const int h = ItemHeight();
    ValidateTop();
    const win::TRect clip = canvas->ClipRect();
    const int top = std::max<int>(0, clip.Top);
    const int bottom = std::min<int>(client.Bottom, clip.Bottom);
    if (bottom <= top) return;
    const int firstRow = FTopRow + top / h;
    const int lastRow = std::min(FTopRow + (bottom - 1) / h, FTreeNodes->VisibleCount() - 1);
    // An update made of separate rows leaves the rows between them alone. The paint area is
    // read once: asking the DC row by row would cost more than some rows.
    gdi::ClipPixels(canvas->Handle(), FPaintArea);
    for (int row = firstRow; row <= lastRow; ++row) {
        if (!FPaintArea.Intersects(ItemPaintBounds(RowRect(row, h, client.Right)))) continue;
        // By row number rather than by sibling links: a handler may have changed the tree.
        TTreeNode* node = FTreeNodes->NodeAtVisibleRow(row);
        if (node == nullptr) break;
        const TCustomDrawState state = ItemState(node);
        PrepareItemCanvas(state);
        if (CustomDrawItem(node, state)) DefaultDrawItem(node, RowRect(row), state);
    }
}

win::TRect TCustomTreeView::ItemPaintBounds(const win::TRect& RowRect) { return RowRect; }

void TCustomTreeView::DefaultDrawItem(TTreeNode* Node, const win::TRect& Row, TCustomDrawState State)
{
    TCanvas* canvas = Canvas();
    const TCanvasStateSaver saved(*canvas);
    // The label's colours first: the lines and the button below use the brush and pen too.
    TColor back = canvas->Brush()->Color();
    TColor text = canvas->Font()->Color();
    const bool backChanged = back != Color();
    const bool textChanged = text != Font()->Color();
    const bool highlighted = State.Contains(cdsSelected) || State.Contains(cdsMarked);
    if (highlighted) {
        if (Focused() || State.Contains(cdsMarked)) {
            if (!backChanged) back = clHighlight;
            if (!textChanged) text = clHighlightText;
        } else if (!backChanged) {
            back = clBtnFace;
        }
    }

    // Measured with the canvas's font: the item hook may have given the row a font of its own.
    const std::string_view caption = Node->TextView();
    const win::TSize extent = canvas->TextExtent(caption.empty() ? std::string_view(" ") : caption);
    const TRowLayout layout = LayoutOf(Node, Row, caption.empty() ? 0 : extent.cx);
    if (FShowLines) DrawLines(Node, layout);
    if (HasButton(Node)) DrawButton(Node, layout);
    if (FImages != nullptr) DrawImage(Node, layout, Node == FSelected);

    const win::TRect label = layout.Text;
    canvas->Font()->SetColor(text);
    if (highlighted || backChanged) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(back);
    } else {
        canvas->Brush()->SetStyle(bsClear);
    }
    // Right-to-left reading orders the caption; its place in the row stays.
    const gdi::UINT flags = canvas->TextFlags();
    canvas->SetTextFlags(UseRightToLeftReading() ? flags | gdi::ETO_RTLREADING : flags & ~gdi::ETO_RTLREADING);
    canvas->TextRect(label, label.Left + LabelPadding,
                     win::ClampCoord(Row.Top + (std::int64_t{Row.Bottom} - Row.Top - extent.cy) / 2), caption);
    canvas->SetTextFlags(flags);
    if (State.Contains(cdsFocused)) canvas->DrawFocusRect(label);
}

void TCustomTreeView::DrawLines(TTreeNode* Node, const TRowLayout& Layout)
{
    if (Layout.Depth < 1) return;
    const TDottedPen pen(Canvas()->Handle(), ColorToColorRef(clGray));
    const int top = Layout.Button.Top;
    const int bottom = Layout.Button.Bottom;
    const int mid = Layout.MidY;
    const int x = Layout.ButtonCenterX;
    // The node's own joint: up to the row above, on to the next sibling, across to the label.
    if (Node->getPrevSibling() != nullptr || Node->Parent() != nullptr) pen.Line(x, top, x, mid);
    if (Node->getNextSibling() != nullptr) pen.Line(x, mid, x, bottom);
    pen.Line(x, mid, Layout.Image.Left, mid);
    // Each ancestor with a later sibling carries its line through this row, in the middle of its
    // column of the indent.
    int column = Layout.Depth - 2;
    for (TTreeNode* a = Node->Parent(); a != nullptr && column >= 0; a = a->Parent(), --column) {
        const int ax = win::CoordAdd(Layout.Indent.Left, ButtonCenterOf(column + 1));
        if (a->getNextSibling() != nullptr) pen.Line(ax, top, ax, bottom);
    }
}

void TCustomTreeView::DrawButton(TTreeNode* Node, const TRowLayout& Layout)
{
    TCanvas* canvas = Canvas();
    const int cx = Layout.ButtonCenterX;
    const int cy = Layout.MidY;
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(clGray);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->Rectangle(cx - ButtonHalf, cy - ButtonHalf, cx + ButtonHalf + 1, cy + ButtonHalf + 1);
    canvas->Pen()->SetColor(clWindowText);
    canvas->MoveTo(cx - 2, cy);
    canvas->LineTo(cx + 3, cy);
    if (!Node->Expanded()) {
        canvas->MoveTo(cx, cy - 2);
        canvas->LineTo(cx, cy + 3);
    }
}

void TCustomTreeView::DrawImage(TTreeNode* Node, const TRowLayout& Layout, bool Selected)
{
    const win::TRect cell = Layout.Image;
    const int top = win::ClampCoord(cell.Top + (std::int64_t{cell.Bottom} - cell.Top - FImages->Height()) / 2);
    // Cut to the row: the rows keep their height whatever the images' size.
    TCanvas* canvas = Canvas();
    const gdi::TSaveDCGuard saved(canvas->Handle());
    gdi::IntersectClipRect(canvas->Handle(), cell.Left, cell.Top, cell.Right, cell.Bottom);
    FImages->Draw(canvas, cell.Left, top, Selected ? Node->SelectedIndex() : Node->ImageIndex(), Enabled());
}

}  // namespace vantrel::vcl
