// The tree view's paint cycle: erase, the two custom-draw hooks, and the rows it draws itself.

#include <algorithm>

#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/tree/tree_view.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::vcl {

namespace {

constexpr int LabelPadding = 2;
constexpr int ButtonHalf = 4;  // the button box spans centre - 4 .. centre + 4: 9 pixels

bool SameFont(const TFont& A, const TFont& B)
{
    return A.Height() == B.Height() && A.Color() == B.Color() && A.Style() == B.Style() && A.Pitch() == B.Pitch() &&
           A.Charset() == B.Charset() && A.Name() == B.Name();
}

// A one-pixel dotted pen selected into a DC for the lifetime of the object.
class TDottedPen {
public:
    TDottedPen(win::HDC DC, win::COLORREF Color) : FDC(DC)
    {
        gdi::LOGBRUSH brush{};
        brush.lbStyle = gdi::BS_SOLID;
        brush.lbColor = Color;
        FPen = gdi::ExtCreatePen(gdi::PS_COSMETIC | gdi::PS_ALTERNATE, 1, &brush, 0, nullptr);
        if (FPen != nullptr) FOld = gdi::SelectObject(FDC, FPen);
    }
    ~TDottedPen()
    {
        if (FOld != nullptr) gdi::SelectObject(FDC, FOld);
        if (FPen != nullptr) gdi::DeleteObject(FPen);
    }
    TDottedPen(const TDottedPen&) = delete;
    TDottedPen& operator=(const TDottedPen&) = delete;

    void Line(int X1, int Y1, int X2, int Y2) const
    {
        gdi::MoveToEx(FDC, X1, Y1, nullptr);
        gdi::LineTo(FDC, X2, Y2);
    }

private:
    win::HDC FDC;
    win::HPEN FPen = nullptr;
    win::HGDIOBJ FOld = nullptr;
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
    for (int row = firstRow; row <= lastRow; ++row) {
        // By row number rather than by sibling links: a handler may have changed the tree.
        TTreeNode* node = FTreeNodes->NodeAtVisibleRow(row);
        if (node == nullptr) break;
        const TCustomDrawState state = ItemState(node);
        PrepareItemCanvas(state);
        if (CustomDrawItem(node, state)) DrawItem(node, RowRect(row), state);
    }
}

void TCustomTreeView::DrawItem(TTreeNode* Node, const win::TRect& Row, TCustomDrawState State)
{
    TCanvas* canvas = Canvas();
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

    const TRowLayout layout{Depth(Node), ButtonCenterOf(Depth(Node)), TextLeftOf(Node), 0};
    if (FShowLines) DrawLines(Node, layout, Row);
    if (HasButton(Node)) DrawButton(Node, layout, Row);

    const std::string_view caption = Node->TextView();
    const win::TSize extent = canvas->TextExtent(caption.empty() ? std::string_view(" ") : caption);
    const int textWidth = caption.empty() ? 0 : extent.cx;
    const win::TRect label =
        win::Rect(layout.TextLeft, Row.Top,
                  win::ClampCoord(std::int64_t{layout.TextLeft} + textWidth + 2 * LabelPadding), Row.Bottom);
    canvas->Font()->SetColor(text);
    if (highlighted || backChanged) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(back);
    } else {
        canvas->Brush()->SetStyle(bsClear);
    }
    canvas->TextRect(label, label.Left + LabelPadding,
                     win::ClampCoord(Row.Top + (std::int64_t{Row.Height()} - extent.cy) / 2), caption);
    if (State.Contains(cdsFocused)) canvas->DrawFocusRect(label);
}

void TCustomTreeView::DrawLines(TTreeNode* Node, const TRowLayout& Layout, const win::TRect& Row)
{
    if (Layout.Depth < 1) return;
    const TDottedPen pen(Canvas()->Handle(), ColorToColorRef(clGray));
    const int mid = Row.Top + Row.Height() / 2;
    const int x = Layout.ButtonCenterX;
    // The node's own joint: up to the row above, on to the next sibling, across to the label.
    if (Node->getPrevSibling() != nullptr || Node->Parent() != nullptr) pen.Line(x, Row.Top, x, mid);
    if (Node->getNextSibling() != nullptr) pen.Line(x, mid, x, Row.Bottom);
    pen.Line(x, mid, Layout.TextLeft, mid);
    // Each ancestor with a later sibling carries its line through this row.
    int column = Layout.Depth - 2;
    for (TTreeNode* a = Node->Parent(); a != nullptr && column >= 0; a = a->Parent(), --column) {
        if (a->getNextSibling() != nullptr) {
            const int ax = ButtonCenterOf(column + 1);
            pen.Line(ax, Row.Top, ax, Row.Bottom);
        }
    }
}

void TCustomTreeView::DrawButton(TTreeNode* Node, const TRowLayout& Layout, const win::TRect& Row)
{
    TCanvas* canvas = Canvas();
    const int cx = Layout.ButtonCenterX;
    const int cy = Row.Top + Row.Height() / 2;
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

}  // namespace vantrel::vcl
