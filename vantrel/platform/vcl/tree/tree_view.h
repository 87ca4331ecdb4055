#pragma once
// TCustomTreeView: a tree of TTreeNodes shown one node per row, built for very large trees.
//
// Rows
//   Row r of the visible rows (TTreeNodes::NodeAtVisibleRow) sits at y = (r - TopRow) *
//   ItemHeight, TopRow being TopItem's visible row. Painting, hit testing, scrolling and
//   keyboard navigation all go through that one mapping, so their cost follows the number of
//   rows on screen and never the number of nodes. A node at level L is drawn in cell column
//   L (L - 1 without ShowRoot): the columns before it hold the lines of its ancestors, its own
//   column its button and line joint, and its label starts where the next column would.
//
// Item height: ItemHeight() is the font's cell height plus 3, but never below 16 pixels, so
// the default 8-point font gives exactly 16. SetItemHeight fixes it; 0 goes back to the font.
//
// Painting
//   The whole client area is erased with Color (unless an OnCustomDraw handler is assigned: it
//   takes over the background), then OnCustomDraw runs once with the client
//   rectangle (DefaultDraw false: nothing more is drawn); then, for every row meeting the
//   paint area (its ItemPaintBounds against each rectangle of the update, not their bounding
//   box), top to bottom, the canvas gets the control's Font and a brush of Color and
//   OnCustomDrawItem runs; with DefaultDraw left true the row is drawn: dotted gray tree
//   lines, the 9x9 plus/minus button and the label. A shown selection (focused, or
//   HideSelection false) fills the label with clHighlight / clHighlightText when focused and
//   with clBtnFace when not; colours the handler put on the canvas win over those.
//
// Selection and the drop target are plain node pointers; deleting a node clears every pointer
// to it. Deleting the selected node fires OnChange(nullptr) once the deletion is complete.
// With a ChangeDelay (milliseconds) OnChange waits until the selection has stayed unchanged that
// long (a window timer), so stepping quickly through the rows fires it once, for the row the
// user stopped at; without a window, or with 0, it fires at once. The drop target is drawn
// highlighted and its items carry cdsMarked.
//
// Images: with an image list set, each row has an image cell of the list's width between the
// node's own cell and the label, holding the node's ImageIndex (SelectedIndex while it is
// selected), centred in the row; hit testing reports htOnIcon there. Rows keep their height:
// an image taller than the row is cut to it. The tree has no state images, so hit testing never
// reports htOnStateIcon.
//
// Keys (the window's default processing, so only keys KeyDown and OnKeyDown left alone): Up and
// Down step one row, Page Up / Page Down a page of whole rows, Home / End go to the first and
// last row, Left collapses or goes to the parent, Right expands or goes to the first child,
// '+' and '-' on the keypad expand and collapse, '*' expands the whole subtree.

#include <cstdint>
#include <memory>
#include <vector>

#include <vantrel/platform/vcl/controls/custom_control.h>
#include <vantrel/platform/vcl/tree/screen_row_index.h>
#include <vantrel/platform/vcl/tree/tree_nodes.h>
#include <vantrel/platform/vcl/tree/tree_view_types.h>
#include <vantrel/platform/win/rect_set.h>

namespace vantrel::vcl {

class TCustomImageList;

class TCustomTreeView : public TCustomControl, public TTreeNodesOwner {
public:
    explicit TCustomTreeView(TComponent* AOwner);
    ~TCustomTreeView() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    TTreeNodes* Items() const { return FTreeNodes.get(); }
    // Copies the nodes of Value.
    void SetItems(const TTreeNodes* Value);

    TTreeNode* Selected() const { return FSelected; }
    // OnChanging may refuse; the new selection scrolls into view, then OnChange runs.
    void SetSelected(TTreeNode* Node);
    TTreeNode* TopItem();
    void SetTopItem(TTreeNode* Node);
    TTreeNode* DropTarget() const { return FDropTarget; }
    void SetDropTarget(TTreeNode* Node);

    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);

    int Indent() const { return FIndent; }
    void SetIndent(int Value);
    int ItemHeight();
    void SetItemHeight(int Value);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    // Selecting a node expands it and collapses the node selected before (unless that one
    // holds the new one).
    bool AutoExpand() const { return FAutoExpand; }
    void SetAutoExpand(bool Value) { FAutoExpand = Value; }
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool Value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool Value);
    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool Value);
    // Anything but stNone sorts the tree at once (and AlphaSort sorts by it).
    TSortType SortType() const { return FSortType; }
    void SetSortType(TSortType Value);
    int ChangeDelay() const { return FChangeDelay; }
    // A negative delay raises EConvertError and changes nothing.
    void SetChangeDelay(int Value);

    // Client coordinates; nullptr above the first row, below the last or below the client area.
    TTreeNode* GetNodeAt(int X, int Y);
    THitTests GetHitTestInfoAt(int X, int Y);

    // Rows that fit wholly in the client area (at least 1 when there is any height).
    int VisibleRowCount();
    // Visible row of the first row on screen.
    int TopRow();
    void SetTopRow(int Row);

    void FullExpand();
    void FullCollapse();
    bool AlphaSort();
    bool CustomSort(const TTreeNodeCompare& Compare);

    // The messages whose handlers this class introduces; Dispatch routes them and hands the rest on.
    static TMessageTable<TCustomTreeView> MessageRoutes();
    // Routes WM_VSCROLL and WM_TIMER, which no ancestor has a handler for.
    void Dispatch(win::TMessage& Message) override;
    // The window's own processing: the navigation keys no KeyDown or OnKeyDown consumed.
    void DefaultHandler(win::TMessage& Message) override;

    TTVChangingEvent OnChanging;
    TTVChangedEvent OnChange;
    TTVExpandingEvent OnExpanding;
    TTVExpandedEvent OnExpanded;
    TTVCollapsingEvent OnCollapsing;
    TTVExpandedEvent OnCollapsed;
    TTVExpandedEvent OnDeletion;
    TTVCompareEvent OnCompare;
    TTVCustomDrawEvent OnCustomDraw;
    TTVCustomDrawItemEvent OnCustomDrawItem;

protected:
    // An image list going away is forgotten.
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // After every scroll, whoever asked for it: the rows on screen are others now.
    virtual void TopRowChanged() {}

    // The node store's questions and news.
    bool CanExpand(TTreeNode* Node) override;
    void NodeExpanded(TTreeNode* Node) override;
    bool CanCollapse(TTreeNode* Node) override;
    void NodeCollapsed(TTreeNode* Node) override;
    void NodeChanged(TTreeNode* Node) override;
    void NodeDeleting(TTreeNode* Node) override;
    void NodesChanged() override;
    bool IsNodeSelected(const TTreeNode* Node) const override;
    bool IsNodeFocused(const TTreeNode* Node) const override;
    void SetNodeSelected(TTreeNode* Node, bool Value) override;
    void SetNodeFocused(TTreeNode* Node, bool Value) override;
    win::TRect NodeDisplayRect(const TTreeNode* Node, bool TextOnly) const override;
    int NodeCompare(TTreeNode* A, TTreeNode* B) override;
    void MakeNodeVisible(TTreeNode* Node) override;

    // OnChanging / OnChange.
    virtual bool CanChange(TTreeNode* Node);
    virtual void Change(TTreeNode* Node);
    // OnCustomDraw / OnCustomDrawItem; each returns DefaultDraw.
    virtual bool CustomDraw(const win::TRect& ARect);
    virtual bool CustomDrawItem(TTreeNode* Node, TCustomDrawState State);
    // The control's own drawing of one row, when the item hook leaves DefaultDraw true, on the
    // canvas as the hook left it.
    virtual void DefaultDrawItem(TTreeNode* Node, const win::TRect& RowRect, TCustomDrawState State);
    // Every pixel drawing the row at RowRect may touch: Paint visits a row only when this meets
    // the paint area. The control's own rows stay inside their rectangle.
    virtual win::TRect ItemPaintBounds(const win::TRect& RowRect);
    // While Paint draws the rows: the pixels the paint may reach, client coordinates, as read
    // before the first row.
    const win::TRectSet& PaintArea() const { return FPaintArea; }

    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Paint() override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, win::TPoint MousePos) override;

    // Focus first, then the selection (or the button), then MouseDown through TControl.
    void WMLButtonDown(TWMMouse& Message) override;
    // Whether that press selects Node, pressed at (X, Y) off its button: always, unless a
    // derived class gives a part of the row a command of its own (a check glyph to toggle).
    virtual bool SelectsOnPress(TTreeNode* Node, int X, int Y);
    void WMLButtonDblClk(TWMMouse& Message) override;
    void WMSetFocus(TWMSetFocus& Message) override;
    void WMKillFocus(TWMKillFocus& Message) override;
    // Not passed on: Paint erases the client area itself.
    void WMEraseBkgnd(TWMEraseBkgnd& Message) override;
    void WMSize(TWMSize& Message) override;
    void CMFontChanged(win::TMessage& Message) override;
    // Not passed on: scrolls by rows.
    virtual void WMVScroll(TWMScroll& Message);
    // The change delay's timer fires OnChange for the selection as it stands; other timers go
    // on to DefaultHandler.
    virtual void WMTimer(TWMTimer& Message);
    // Not passed on: the tree wants the arrows and the characters.
    void WMGetDlgCode(TWMGetDlgCode& Message) override;
    void CMCtl3DChanged(win::TMessage& Message) override;

    // The navigation keys of the tree, as the window's own procedure handles them.
    void ProcessNavigationKey(win::WORD Key);

    // Row geometry. One row's cells, left to right: the ancestors' line columns, the node's own
    // cell (its button and line joint), the state image and the image (both empty: the tree has
    // no image lists) and the label. Painting, hit testing and DisplayRect all read them here.
    struct TRowLayout {
        int Depth = 0;  // cell columns before the label
        win::TRect Indent;
        win::TRect Button;  // empty at depth 0
        win::TRect StateImage;
        win::TRect Image;
        win::TRect Text;        // the label, its padding included
        int ButtonCenterX = 0;  // centre of the node's own cell (Depth >= 1)
        int MidY = 0;           // where the joint meets the label and the button is centred
    };
    // The label's text sits this far inside its cell on either side.
    static constexpr int LabelPadding = 2;
    int Depth(const TTreeNode* Node) const;
    // The cells of Node's row, Row being its row rectangle and LabelTextWidth the width of its
    // text in the font it is drawn with.
    TRowLayout LayoutOf(const TTreeNode* Node, const win::TRect& Row, int LabelTextWidth) const;
    // Centre of the cell column Depth - 1 (a node's own cell at its depth).
    int ButtonCenterOf(int Depth) const;
    bool HasButton(const TTreeNode* Node) const;
    // The row rectangle of a visible row, whether or not it is on screen.
    win::TRect RowRect(int Row) const;
    // The same with the item height and client width already at hand, for loops over rows.
    win::TRect RowRect(int Row, int Height, int Width) const;
    // The visible row at client y, or -1.
    int RowAtY(int Y) const;
    int LastTopRow() const;
    int TextWidth(std::string_view Text) const;
    void InvalidateNode(const TTreeNode* Node);
    void InvalidateRow(int Row);
    void UpdateScrollBar();
    // The nodes of the rows on screen (a partly shown last row included), top to bottom; made
    // again only when the tree's structure, the top row or the layout changed since.
    struct TScreenRows {
        std::uint64_t Version = ~std::uint64_t{0};
        int Layout = -1;
        int TopRow = -1;
        const TTreeNode* TopItem = nullptr;
        std::vector<const TTreeNode*> Nodes;
        TScreenRowIndex Index;  // Nodes by node
    };
    const TScreenRows& ScreenRows() const;

private:
    // Keeps FTopRow naming FTopItem's row after changes the control may not have heard of.
    void ValidateTop() const;
    void ScrollToRow(int Row);
    void ToggleNode(TTreeNode* Node);
    void ApplySelection(TTreeNode* Node);
    // Change now, or once ChangeDelay has passed without a further change.
    void SelectionChanged();
    TCustomDrawState ItemState(const TTreeNode* Node) const;
    bool SelectionShown() const;
    void PrepareItemCanvas(TCustomDrawState State);
    void DrawLines(TTreeNode* Node, const TRowLayout& Layout);
    void DrawButton(TTreeNode* Node, const TRowLayout& Layout);
    void DrawImage(TTreeNode* Node, const TRowLayout& Layout, bool Selected);
    void ImagesChanged(TObject* Sender);

    std::unique_ptr<TTreeNodes> FTreeNodes;
    TTreeNode* FSelected = nullptr;
    TTreeNode* FDropTarget = nullptr;
    mutable TTreeNode* FTopItem = nullptr;
    mutable int FTopRow = 0;
    // The node store's structure version at which FTopRow was last seen to name FTopItem: rows
    // move only when that version changes, so painting a row need not look the top up again.
    mutable std::uint64_t FTopCheckedAt = ~std::uint64_t{0};
    mutable const TTreeNode* FTopCheckedItem = nullptr;
    mutable int FTopCheckedRow = 0;
    TCustomImageList* FImages = nullptr;
    int FIndent = 19;
    int FItemHeight = 0;              // 0: from the font
    mutable int FFontItemHeight = 0;  // cached; 0: not measured yet
    TBorderStyle FBorderStyle = bsSingle;
    bool FReadOnly = false;
    bool FHideSelection = true;
    bool FAutoExpand = false;
    bool FShowLines = true;
    bool FShowButtons = true;
    bool FShowRoot = true;
    TSortType FSortType = stNone;
    int FChangeDelay = 0;
    // OnChange is waiting for the change delay's timer.
    bool FChangePending = false;
    bool FSelectionLost = false;
    int FWheelRemainder = 0;
    // Bumped by every change of the client size, item height or window.
    int FLayoutVersion = 0;
    mutable TScreenRows FScreen;
    win::TRectSet FPaintArea;
};

// TCustomTreeView with its properties published.
class TTreeView : public TCustomTreeView {
public:
    explicit TTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {}

    static TClass StaticClass();
    TClass ClassType() const override;
};

}  // namespace vantrel::vcl
