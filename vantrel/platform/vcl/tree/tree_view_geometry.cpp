// Row geometry of the tree view: item height, rows on screen, hit testing, scrolling.

#include <algorithm>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/vcl/graphics/font.h>
#include <vantrel/platform/vcl/graphics/image_list.h>
#include <vantrel/platform/vcl/tree/tree_view.h>
#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {

namespace {

constexpr int MinItemHeight = 16;
constexpr int WheelRowsPerNotch = 3;

// A screen DC with a font selected, for measuring outside a paint cycle. The DC is declared
// before the selection, so the font is deselected before the DC goes back.
class TMeasureDC {
public:
    explicit TMeasureDC(gdi::HFONT Font)
        : FScreen(nullptr, gdi::TWindowDCGuard::aClient), FFont(FScreen.DC(), FScreen ? Font : nullptr)
    {}

    win::HDC DC() const { return FScreen.DC(); }

private:
    gdi::TWindowDCGuard FScreen;
    gdi::TSelectObjectGuard FFont;
};

}  // namespace

int TCustomTreeView::ItemHeight()
{
    if (FItemHeight > 0) return FItemHeight;
    if (FFontItemHeight == 0) {
        TMeasureDC measure(Font()->Handle());
        gdi::TEXTMETRICA tm{};
        int cell = 13;
        if (measure.DC() != nullptr && gdi::GetTextMetricsA(measure.DC(), &tm)) cell = tm.tmHeight;
        FFontItemHeight = std::max(MinItemHeight, win::CoordAdd(cell, 3));
    }
    return FFontItemHeight;
}

int TCustomTreeView::TextWidth(std::string_view Text) const
{
    if (Text.empty()) return 0;
    TMeasureDC measure(Font()->Handle());
    win::SIZE size{};
    if (measure.DC() == nullptr ||
        !gdi::GetTextExtentPoint32A(measure.DC(), Text.data(), static_cast<int>(Text.size()), &size))
        return 0;
    return size.cx;
}

int TCustomTreeView::Depth(const TTreeNode* Node) const { return Node->Level() + (FShowRoot ? 1 : 0); }

// Indents and row heights come from properties and fonts and may be anything: positions built
// from them are worked out in 64 bits and clamped to the coordinate range.
int TCustomTreeView::ButtonCenterOf(int Depth) const
{
    return win::ClampCoord(std::int64_t{std::max(0, Depth - 1)} * FIndent + FIndent / 2);
}

bool TCustomTreeView::HasButton(const TTreeNode* Node) const
{
    return FShowButtons && Node->HasChildren() && Depth(Node) >= 1;
}

TCustomTreeView::TRowLayout TCustomTreeView::LayoutOf(const TTreeNode* Node, const win::TRect& Row,
                                                      int LabelTextWidth) const
{
    TRowLayout layout;
    layout.Depth = Depth(Node);
    const int ownCell = win::CoordMul(std::max(0, layout.Depth - 1), FIndent);
    const int textLeft = win::CoordMul(layout.Depth, FIndent);
    layout.Indent = win::Rect(0, Row.Top, ownCell, Row.Bottom);
    layout.Button = win::Rect(ownCell, Row.Top, textLeft, Row.Bottom);
    layout.StateImage = win::Rect(textLeft, Row.Top, textLeft, Row.Bottom);
    const int labelLeft = FImages != nullptr ? win::CoordAdd(textLeft, FImages->Width()) : textLeft;
    layout.Image = win::Rect(textLeft, Row.Top, labelLeft, Row.Bottom);
    layout.Text = win::Rect(labelLeft, Row.Top,
                            win::ClampCoord(std::int64_t{labelLeft} + LabelTextWidth + 2 * LabelPadding), Row.Bottom);
    layout.ButtonCenterX = ButtonCenterOf(layout.Depth);
    layout.MidY = win::ClampCoord(Row.Top + (std::int64_t{Row.Bottom} - Row.Top) / 2);
    return layout;
}

// ---- rows ---------------------------------------------------------------------------------------

void TCustomTreeView::ValidateTop() const
{
    // FTopItem names the top node; FTopRow caches its row. A change the control was not told
    // of yet (inside BeginUpdate) shows as a mismatch between the two.
    if (FTopItem != nullptr && !FTopItem->Deleting()) {
        if (FTopCheckedAt == FTreeNodes->StructureVersion() && FTopCheckedItem == FTopItem && FTopCheckedRow == FTopRow)
            return;
        if (FTreeNodes->NodeAtVisibleRow(FTopRow) == FTopItem) {
            FTopCheckedAt = FTreeNodes->StructureVersion();
            FTopCheckedItem = FTopItem;
            FTopCheckedRow = FTopRow;
            return;
        }
        TTreeNode* top = FTopItem;
        // Hidden by a collapse: the collapsed ancestor takes its place.
        while (top != nullptr && !top->IsVisible()) top = top->Parent();
        if (top != nullptr) FTopRow = FTreeNodes->VisibleRowOf(top);
    }
    FTopRow = std::clamp(FTopRow, 0, LastTopRow());
    FTopItem = FTreeNodes->NodeAtVisibleRow(FTopRow);
}

int TCustomTreeView::VisibleRowCount()
{
    // Without a window there are no rows on screen, and asking would create the window: a
    // tree can be filled before it has a parent.
    if (!HandleAllocated()) return 0;
    const int h = ItemHeight();
    const int client = ClientHeight();
    if (client <= 0) return 0;
    return std::max(1, client / h);
}

int TCustomTreeView::LastTopRow() const
{
    auto* self = const_cast<TCustomTreeView*>(this);
    return std::max(0, FTreeNodes->VisibleCount() - self->VisibleRowCount());
}

int TCustomTreeView::TopRow()
{
    ValidateTop();
    return FTopRow;
}

TTreeNode* TCustomTreeView::TopItem()
{
    ValidateTop();
    return FTopItem;
}

void TCustomTreeView::SetTopItem(TTreeNode* Node)
{
    if (Node == nullptr || Node->Owner() != FTreeNodes.get() || !Node->IsVisible()) return;
    SetTopRow(FTreeNodes->VisibleRowOf(Node));
}

void TCustomTreeView::SetTopRow(int Row)
{
    ValidateTop();
    Row = std::clamp(Row, 0, LastTopRow());
    if (Row == FTopRow) return;
    FTopRow = Row;
    FTopItem = FTreeNodes->NodeAtVisibleRow(Row);
    UpdateScrollBar();
    Invalidate();
    TopRowChanged();
}

void TCustomTreeView::ScrollToRow(int Row) { SetTopRow(Row); }

win::TRect TCustomTreeView::RowRect(int Row) const
{
    auto* self = const_cast<TCustomTreeView*>(this);
    return RowRect(Row, self->ItemHeight(), self->ClientWidth());
}

win::TRect TCustomTreeView::RowRect(int Row, int Height, int Width) const
{
    // Both edges from the row number, so a row far above the top stays above it when clamped.
    const std::int64_t fromTop = std::int64_t{Row} - FTopRow;
    return win::Rect(0, win::CoordMul(fromTop, Height), win::ClampCoord(Width), win::CoordMul(fromTop + 1, Height));
}

int TCustomTreeView::RowAtY(int Y) const
{
    auto* self = const_cast<TCustomTreeView*>(this);
    if (Y < 0 || Y >= self->ClientHeight()) return -1;
    ValidateTop();
    const int row = FTopRow + Y / self->ItemHeight();
    return row < FTreeNodes->VisibleCount() ? row : -1;
}

void TCustomTreeView::MakeNodeVisible(TTreeNode* Node)
{
    const int row = FTreeNodes->VisibleRowOf(Node);
    if (row < 0) return;
    ValidateTop();
    const int page = VisibleRowCount();
    if (row < FTopRow)
        SetTopRow(row);
    else if (page > 0 && row >= FTopRow + page)
        SetTopRow(row - page + 1);
}

win::TRect TCustomTreeView::NodeDisplayRect(const TTreeNode* Node, bool TextOnly) const
{
    if (Node == nullptr || Node->Owner() != FTreeNodes.get()) return {};
    const int row = FTreeNodes->VisibleRowOf(Node);
    if (row < 0) return {};
    ValidateTop();
    const win::TRect r = RowRect(row);
    auto* self = const_cast<TCustomTreeView*>(this);
    if (r.Bottom <= 0 || r.Top >= self->ClientHeight()) return {};
    return TextOnly ? LayoutOf(Node, r, TextWidth(Node->TextView())).Text : r;
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y)
{
    (void)X;
    const int row = RowAtY(Y);
    return row >= 0 ? FTreeNodes->NodeAtVisibleRow(row) : nullptr;
}

THitTests TCustomTreeView::GetHitTestInfoAt(int X, int Y)
{
    THitTests result;
    const int width = ClientWidth();
    const int height = ClientHeight();
    if (Y < 0)
        result.Include(htAbove);
    else if (Y >= height)
        result.Include(htBelow);
    if (X < 0)
        result.Include(htToLeft);
    else if (X >= width)
        result.Include(htToRight);
    if (!result.Empty()) return result;

    const int row = RowAtY(Y);
    if (row < 0) return THitTests{htNowhere};
    TTreeNode* node = FTreeNodes->NodeAtVisibleRow(row);
    const TRowLayout layout = LayoutOf(node, RowRect(row), TextWidth(node->TextView()));
    if (X >= layout.Text.Left && X < layout.Text.Right) return THitTests{htOnItem, htOnLabel};
    if (X >= layout.Image.Left && X < layout.Image.Right) return THitTests{htOnItem, htOnIcon};
    if (X >= layout.Text.Right) return THitTests{htOnRight};
    if (X >= layout.Button.Left && HasButton(node)) return THitTests{htOnButton};
    return THitTests{htOnIndent};
}

void TCustomTreeView::InvalidateRow(int Row)
{
    // Rows above the top go before the window is asked for its size: a change pushed through a
    // large tree mostly lands off screen.
    if (!HandleAllocated() || Row < FTopRow) return;
    const win::TRect r = RowRect(Row);
    if (r.Bottom <= 0 || r.Top >= ClientHeight()) return;
    win::InvalidateRect(FHandle, &r, win::FALSE);
}

const TCustomTreeView::TScreenRows& TCustomTreeView::ScreenRows() const
{
    if (FScreen.Version == FTreeNodes->StructureVersion() && FScreen.Layout == FLayoutVersion &&
        FScreen.TopRow == FTopRow && FScreen.TopItem == FTopItem)
        return FScreen;
    ValidateTop();
    FScreen.Nodes.clear();
    auto* self = const_cast<TCustomTreeView*>(this);
    const int rows = self->VisibleRowCount() + 1;
    for (const TTreeNode* node = FTreeNodes->NodeAtVisibleRow(FTopRow);
         node != nullptr && static_cast<int>(FScreen.Nodes.size()) < rows; node = node->GetNextVisible())
        FScreen.Nodes.push_back(node);
    FScreen.Index.Assign(FScreen.Nodes);
    FScreen.Version = FTreeNodes->StructureVersion();
    FScreen.Layout = FLayoutVersion;
    FScreen.TopRow = FTopRow;
    FScreen.TopItem = FTopItem;
    return FScreen;
}

void TCustomTreeView::InvalidateNode(const TTreeNode* Node)
{
    if (Node == nullptr || !HandleAllocated() || Node->Deleting()) return;
    // A change pushed through a large tree mostly lands off screen: the nodes on screen are
    // looked up by node instead of working out the row of every changed node.
    const TScreenRows& screen = ScreenRows();
    const int at = screen.Index.Find(Node);
    if (at >= 0) InvalidateRow(screen.TopRow + at);
}

// ---- scrolling ----------------------------------------------------------------------------------

void TCustomTreeView::UpdateScrollBar()
{
    if (!HandleAllocated()) return;
    win::SCROLLINFO info;
    info.fMask = win::SIF_RANGE | win::SIF_PAGE | win::SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, FTreeNodes->VisibleCount() - 1);
    info.nPage = static_cast<win::UINT>(VisibleRowCount());
    info.nPos = FTopRow;
    win::SetScrollInfo(FHandle, win::SB_VERT, &info, win::TRUE);
}

void TCustomTreeView::WMVScroll(TWMScroll& Message)
{
    const int code = Message.ScrollCode;
    const int page = std::max(1, VisibleRowCount());
    const int top = TopRow();
    switch (code) {
    case win::SB_LINEUP: ScrollToRow(top - 1); break;
    case win::SB_LINEDOWN: ScrollToRow(top + 1); break;
    case win::SB_PAGEUP: ScrollToRow(top - page); break;
    case win::SB_PAGEDOWN: ScrollToRow(top + page); break;
    case win::SB_THUMBTRACK:
    case win::SB_THUMBPOSITION: {
        // The 16 bits of wParam cannot hold the rows of a large tree; the track position can.
        win::SCROLLINFO info;
        info.fMask = win::SIF_TRACKPOS;
        int pos = static_cast<win::WORD>(Message.Pos);
        if (HandleAllocated() && win::GetScrollInfo(FHandle, win::SB_VERT, &info) && (info.nTrackPos & 0xFFFF) == pos)
            pos = info.nTrackPos;
        ScrollToRow(pos);
        break;
    }
    case win::SB_TOP: ScrollToRow(0); break;
    case win::SB_BOTTOM: ScrollToRow(LastTopRow()); break;
    default: break;
    }
    Message.Result = 0;
}

bool TCustomTreeView::DoMouseWheel(TShiftState Shift, int WheelDelta, win::TPoint MousePos)
{
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    FWheelRemainder += WheelDelta;
    const int notches = FWheelRemainder / win::WHEEL_DELTA;
    FWheelRemainder -= notches * win::WHEEL_DELTA;
    if (notches != 0) ScrollToRow(TopRow() - notches * WheelRowsPerNotch);
    return true;
}

}  // namespace vantrel::vcl
