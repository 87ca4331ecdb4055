#include <vantrel/platform/vcl/tree/tree_view.h>

#include <algorithm>

#include <vantrel/platform/vcl/controls/control_messages.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/graphics/font.h>
#include <vantrel/platform/vcl/graphics/image_list.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TCustomControl(AOwner), FTreeNodes(std::make_unique<TTreeNodes>(this))
{
    SetBounds(Left(), Top(), 121, 97);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
}

TCustomTreeView::~TCustomTreeView()
{
    // On its way out from here on: what the window's end sends (a lost capture) must not reach
    // the control as a live one.
    Destroying();
    if (FImages != nullptr) {
        FImages->UnRegisterChanges(this);
        FImages->RemoveFreeNotification(this);
    }
    // The window's handlers use the nodes: the window goes while they still exist.
    DestroyHandle();
    FSelected = nullptr;
    FDropTarget = nullptr;
    FTopItem = nullptr;
}

void TCustomTreeView::SetItems(const TTreeNodes* Value)
{
    if (Value != nullptr) FTreeNodes->Assign(*Value);
}

// ---- selection ----------------------------------------------------------------------------------

bool TCustomTreeView::CanChange(TTreeNode* Node)
{
    bool allow = true;
    if (OnChanging) OnChanging(this, Node, allow);
    return allow;
}

void TCustomTreeView::Change(TTreeNode* Node)
{
    if (OnChange) OnChange(this, Node);
}

void TCustomTreeView::SetSelected(TTreeNode* Node)
{
    if (Node != nullptr && Node->Owner() != FTreeNodes.get()) throw ETreeViewError("Node belongs to another tree");
    if (Node == FSelected || (Node != nullptr && Node->Deleting())) return;
    if (!CanChange(Node)) return;
    ApplySelection(Node);
}

void TCustomTreeView::ApplySelection(TTreeNode* Node)
{
    TTreeNode* old = FSelected;
    InvalidateNode(old);
    FSelected = Node;
    FSelectionLost = false;
    if (Node != nullptr) {
        if (FAutoExpand) {
            if (old != nullptr && old != Node && !Node->HasAsParent(old)) old->Collapse(false);
            Node->Expand(false);
        }
        // MakeVisible may expand ancestors; their events may clear the selection again.
        if (FSelected == Node) Node->MakeVisible();
    }
    InvalidateNode(FSelected);
    SelectionChanged();
}

namespace {

// The change delay's window timer.
constexpr win::UINT_PTR kChangeTimer = 1;

}  // namespace

void TCustomTreeView::SetChangeDelay(int Value)
{
    if (Value < 0) throw EConvertError("A change delay cannot be negative (" + IntToStr(Value) + ")");
    FChangeDelay = Value;
}

void TCustomTreeView::SelectionChanged()
{
    if (FChangeDelay > 0 && HandleAllocated()) {
        // Setting the timer again starts its wait over: only the last change of a quick run fires.
        win::SetTimer(FHandle, kChangeTimer, static_cast<win::UINT>(FChangeDelay), nullptr);
        FChangePending = true;
        return;
    }
    FChangePending = false;
    Change(FSelected);
}

void TCustomTreeView::WMTimer(TWMTimer& Message)
{
    if (Message.TimerID() != kChangeTimer) return DefaultHandler(Message);
    win::KillTimer(FHandle, kChangeTimer);
    FChangePending = false;
    Change(FSelected);
}

void TCustomTreeView::SetDropTarget(TTreeNode* Node)
{
    if (Node == FDropTarget) return;
    InvalidateNode(FDropTarget);
    FDropTarget = Node;
    InvalidateNode(FDropTarget);
}

bool TCustomTreeView::IsNodeSelected(const TTreeNode* Node) const { return Node != nullptr && Node == FSelected; }

// One caret: the focused node is the selected one.
bool TCustomTreeView::IsNodeFocused(const TTreeNode* Node) const { return Node != nullptr && Node == FSelected; }

void TCustomTreeView::SetNodeSelected(TTreeNode* Node, bool Value)
{
    if (Value)
        SetSelected(Node);
    else if (Node == FSelected)
        SetSelected(nullptr);
}

void TCustomTreeView::SetNodeFocused(TTreeNode* Node, bool Value) { SetNodeSelected(Node, Value); }

// ---- expansion ----------------------------------------------------------------------------------

bool TCustomTreeView::CanExpand(TTreeNode* Node)
{
    bool allow = true;
    if (OnExpanding) OnExpanding(this, Node, allow);
    return allow;
}

void TCustomTreeView::NodeExpanded(TTreeNode* Node)
{
    if (OnExpanded) OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node)
{
    bool allow = true;
    if (OnCollapsing) OnCollapsing(this, Node, allow);
    return allow;
}

void TCustomTreeView::NodeCollapsed(TTreeNode* Node)
{
    if (OnCollapsed) OnCollapsed(this, Node);
    // A selection hidden by the collapse moves to the collapsed node, the nearest row still
    // shown, so the keyboard goes on from where the user was.
    if (FSelected != nullptr && FSelected->HasAsParent(Node)) SetSelected(Node);
}

void TCustomTreeView::ToggleNode(TTreeNode* Node)
{
    if (Node == nullptr) return;
    if (Node->Expanded())
        Node->Collapse(false);
    else
        Node->Expand(false);
}

void TCustomTreeView::FullExpand()
{
    const TTreeNodesUpdate update(*FTreeNodes);
    for (TTreeNode* n = FTreeNodes->GetFirstNode(); n; n = n->getNextSibling()) n->Expand(true);
}

void TCustomTreeView::FullCollapse()
{
    const TTreeNodesUpdate update(*FTreeNodes);
    for (TTreeNode* n = FTreeNodes->GetFirstNode(); n; n = n->getNextSibling()) n->Collapse(true);
}

// ---- changes from the node store ----------------------------------------------------------------

void TCustomTreeView::NodeChanged(TTreeNode* Node) { InvalidateNode(Node); }

void TCustomTreeView::NodeDeleting(TTreeNode* Node)
{
    if (OnDeletion) OnDeletion(this, Node);
    if (Node == FSelected) {
        FSelected = nullptr;
        FSelectionLost = true;
    }
    if (Node == FDropTarget) FDropTarget = nullptr;
    // The top row keeps its number; the node now at that row becomes the top item.
    if (Node == FTopItem) FTopItem = nullptr;
}

void TCustomTreeView::NodesChanged()
{
    ++FLayoutVersion;
    ValidateTop();
    FTopRow = std::clamp(FTopRow, 0, LastTopRow());
    FTopItem = FTreeNodes->NodeAtVisibleRow(FTopRow);
    UpdateScrollBar();
    Invalidate();
    if (FSelectionLost) {
        FSelectionLost = false;
        SelectionChanged();
    }
}

// ---- sorting ------------------------------------------------------------------------------------

int TCustomTreeView::NodeCompare(TTreeNode* A, TTreeNode* B)
{
    if (OnCompare) {
        int result = 0;
        OnCompare(this, A, B, 0, result);
        return result;
    }
    if (FSortType == stData) {
        const auto a = reinterpret_cast<std::uintptr_t>(A->Data());
        const auto b = reinterpret_cast<std::uintptr_t>(B->Data());
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    return TTreeNodes::DefaultCompare(A, B);
}

void TCustomTreeView::SetSortType(TSortType Value)
{
    if (Value == FSortType) return;
    FSortType = Value;
    if (FSortType != stNone) AlphaSort();
}

bool TCustomTreeView::AlphaSort() { return FTreeNodes->AlphaSort(true); }

bool TCustomTreeView::CustomSort(const TTreeNodeCompare& Compare) { return FTreeNodes->CustomSort(Compare, true); }

// ---- appearance ---------------------------------------------------------------------------------

void TCustomTreeView::SetIndent(int Value)
{
    Value = std::max(Value, 0);
    if (Value == FIndent) return;
    FIndent = Value;
    Invalidate();
}

void TCustomTreeView::SetImages(TCustomImageList* Value)
{
    if (Value == FImages) return;
    if (FImages != nullptr) {
        FImages->UnRegisterChanges(this);
        FImages->RemoveFreeNotification(this);
    }
    FImages = Value;
    if (FImages != nullptr) {
        FImages->RegisterChanges(this, TNotifyEvent::Bind(this, &TCustomTreeView::ImagesChanged));
        FImages->FreeNotification(this);
    }
    ImagesChanged(FImages);
}

void TCustomTreeView::ImagesChanged(TObject*)
{
    // The image cell's width is part of every row's layout.
    ++FLayoutVersion;
    Invalidate();
}

void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FImages) {
        FImages = nullptr;
        ImagesChanged(nullptr);
    }
}

void TCustomTreeView::SetItemHeight(int Value)
{
    Value = std::max(Value, 0);
    if (Value == FItemHeight) return;
    FItemHeight = Value;
    NodesChanged();
}

void TCustomTreeView::SetHideSelection(bool Value)
{
    if (Value == FHideSelection) return;
    FHideSelection = Value;
    InvalidateNode(FSelected);
}

void TCustomTreeView::SetShowLines(bool Value)
{
    if (Value == FShowLines) return;
    FShowLines = Value;
    Invalidate();
}

void TCustomTreeView::SetShowButtons(bool Value)
{
    if (Value == FShowButtons) return;
    FShowButtons = Value;
    Invalidate();
}

void TCustomTreeView::SetShowRoot(bool Value)
{
    if (Value == FShowRoot) return;
    FShowRoot = Value;
    Invalidate();
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    RecreateWnd();
}

void TCustomTreeView::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    Params.Style |= win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_CLIPCHILDREN | win::WS_VSCROLL;
    if (TabStop()) Params.Style |= win::WS_TABSTOP;
    Params.Style &= ~win::WS_BORDER;
    Params.ExStyle &= ~win::WS_EX_CLIENTEDGE;
    if (FBorderStyle == bsSingle) {
        if (Ctl3D())
            Params.ExStyle |= win::WS_EX_CLIENTEDGE;
        else
            Params.Style |= win::WS_BORDER;
    }
    Params.WindowClass.style |= win::CS_DBLCLKS;
    // Rows are repainted as they change, not the whole window on every resize.
    Params.WindowClass.style &= ~(win::CS_HREDRAW | win::CS_VREDRAW);
}

void TCustomTreeView::CreateWnd()
{
    ++FLayoutVersion;
    TCustomControl::CreateWnd();
    UpdateScrollBar();
    // A change still waiting when the old window went waits on in the new one.
    if (FChangePending)
        win::SetTimer(FHandle, kChangeTimer, static_cast<win::UINT>(std::max(FChangeDelay, 1)), nullptr);
}

// ---- messages -----------------------------------------------------------------------------------

TMessageTable<TCustomTreeView> TCustomTreeView::MessageRoutes()
{
    static constexpr auto routes = MakeRoutes(std::to_array<TMessageRoute<TCustomTreeView>>({
        VANTREL_ROUTE(TCustomTreeView, win::WM_VSCROLL, WMVScroll),
        VANTREL_ROUTE(TCustomTreeView, win::WM_TIMER, WMTimer),
    }));
    return routes.Table();
}

void TCustomTreeView::Dispatch(win::TMessage& Message)
{
    if (!RouteMessage(*this, MessageRoutes(), Message)) TCustomControl::Dispatch(Message);
}

void TCustomTreeView::DefaultHandler(win::TMessage& Message)
{
    // The keys that reach here were not consumed by KeyDown or OnKeyDown.
    if (Message.Msg == win::WM_KEYDOWN) ProcessNavigationKey(TWMKey(Message).CharCode);
    TCustomControl::DefaultHandler(Message);
}

void TCustomTreeView::WMGetDlgCode(TWMGetDlgCode& Message)
{
    Message.Result = win::DLGC_WANTARROWS | win::DLGC_WANTCHARS;
}

// The single border is a client edge with Ctl3D and a plain border without; CreateParams picks
// it, so a change that alters it takes a new window.
void TCustomTreeView::CMCtl3DChanged(win::TMessage& Message)
{
    TCustomControl::CMCtl3DChanged(Message);
    if (!HandleAllocated() || FBorderStyle != bsSingle) return;
    const auto exStyle = static_cast<win::DWORD>(win::GetWindowLongA(FHandle, win::GWL_EXSTYLE));
    if (((exStyle & win::WS_EX_CLIENTEDGE) != 0) != Ctl3D()) RecreateWnd();
}

void TCustomTreeView::WMSetFocus(TWMSetFocus& Message)
{
    TCustomControl::WMSetFocus(Message);
    InvalidateNode(FSelected);
}

void TCustomTreeView::WMKillFocus(TWMKillFocus& Message)
{
    TCustomControl::WMKillFocus(Message);
    InvalidateNode(FSelected);
}

// Paint erases the client area itself, so the window's own erase would only flicker.
void TCustomTreeView::WMEraseBkgnd(TWMEraseBkgnd& Message) { Message.Result = 1; }

void TCustomTreeView::WMSize(TWMSize& Message)
{
    TCustomControl::WMSize(Message);
    NodesChanged();
}

void TCustomTreeView::CMFontChanged(win::TMessage& Message)
{
    // The rows are measured again even when the new font cannot be handed to the window yet.
    FFontItemHeight = 0;
    TCustomControl::CMFontChanged(Message);
    NodesChanged();
}

}  // namespace vantrel::vcl
