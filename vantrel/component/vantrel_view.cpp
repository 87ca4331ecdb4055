// TVantrelView: creation, loading and destruction, the published properties and their setters,
// the dispatch methods that ask the application for node data, and the expand/collapse forwarders.

#include <vantrel/component/vantrel_view.h>

#include <cstddef>

#include <vantrel/component/glyph_resources.h>
#include <vantrel/component/glyph_table.h>
#include <vantrel/platform/vcl/controls/control_messages.h>
#include <vantrel/platform/vcl/controls/typed_messages.h>

namespace vantrel {

using namespace vcl;

TVantrelView::TVantrelView(TComponent* AOwner) : TCustomTreeView(AOwner)
{
    // The glyphs in table order, each loaded from the component module's resources. A missing
    // resource makes construction fail with the platform's error.
    for (std::size_t i = 0; i < GlyphCount; ++i) {
        FGlyphs[i] = std::make_unique<TBitmap>();
        FGlyphs[i]->LoadFromResourceName(ComponentModule(), GlyphTable[i].Resource);
    }
    FBackgroundColor = clSilver;
    FSelectedBackgroundColor = clGray;
    OnCustomDraw = TTVCustomDrawEvent::Bind(this, &TVantrelView::Draw);
    OnCustomDrawItem = TTVCustomDrawItemEvent::Bind(this, &TVantrelView::DrawItem);
    SetHideSelection(false);
    FTreeOptions = DefaultTreeOptions;
    FShowHeaders = true;
    FHeadersHeight = 17;
}

TVantrelView::~TVantrelView()
{
    // On its way out from here on, before the editor and the window go.
    Destroying();
    // The editor first, while the tree view's window still exists.
    FreeEditor();
    // In table order, while the control and its window still exist.
    for (std::unique_ptr<TBitmap>& glyph : FGlyphs) glyph.reset();
}

void TVantrelView::Loaded()
{
    inherited::Loaded();
    OnCustomDraw = TTVCustomDrawEvent::Bind(this, &TVantrelView::Draw);
    OnCustomDrawItem = TTVCustomDrawItemEvent::Bind(this, &TVantrelView::DrawItem);
    // A second run finds the forwarders already installed; they are not captured again, so a
    // forwarder never forwards to itself.
    const TTVExpandedEvent expanded = TTVExpandedEvent::Bind(this, &TVantrelView::Expanded);
    if (OnExpanded && !(OnExpanded == expanded)) FSavedOnExpanded = OnExpanded;
    OnExpanded = expanded;
    const TTVExpandedEvent collapsed = TTVExpandedEvent::Bind(this, &TVantrelView::Collapsed);
    if (OnCollapsed && !(OnCollapsed == collapsed)) FSavedOnCollapsed = OnCollapsed;
    OnCollapsed = collapsed;
    SetColor(FBackgroundColor);
}

vcl::TMessageTable<TVantrelView> TVantrelView::MessageRoutes()
{
    static constexpr auto routes = vcl::MakeRoutes(std::to_array<vcl::TMessageRoute<TVantrelView>>({
        VANTREL_ROUTE(TVantrelView, win::WM_NCMOUSEMOVE, WMNCMouseMove),
        VANTREL_ROUTE(TVantrelView, win::WM_NCLBUTTONUP, WMNCLButtonUp),
    }));
    return routes.Table();
}

void TVantrelView::Dispatch(win::TMessage& Message)
{
    if (!vcl::RouteMessage(*this, MessageRoutes(), Message)) inherited::Dispatch(Message);
}

void TVantrelView::Expanded(TObject* Sender, TTreeNode* Node)
{
    if (FSavedOnExpanded) FSavedOnExpanded(Sender, Node);
}

void TVantrelView::Collapsed(TObject* Sender, TTreeNode* Node)
{
    if (FSavedOnCollapsed) FSavedOnCollapsed(Sender, Node);
}

// ---- Setters ----

void TVantrelView::SetTreeOptions(TTreeOptions Value)
{
    if (Value == FTreeOptions) return;
    FTreeOptions = Value;
    RecreateWnd();
}

void TVantrelView::SetWidthOutline(int Value)
{
    if (Value == FWidthOutline) return;
    FWidthOutline = Value;
    RecreateWnd();
}

void TVantrelView::SetShowheaders(bool Value)
{
    if (Value == FShowHeaders) return;
    FShowHeaders = Value;
    RecreateWnd();
}

void TVantrelView::SetHeadersHeight(int Value)
{
    if (Value == FHeadersHeight) return;
    FHeadersHeight = Value;
    RecreateWnd();
}

void TVantrelView::SetValuesText(const String& Value)
{
    if (Value == FValuesText) return;
    FValuesText = Value;
    if (FShowHeaders) RecreateWnd();
}

void TVantrelView::SetPropText(const String& Value)
{
    if (Value == FPropText) return;
    FPropText = Value;
    if (FShowHeaders) RecreateWnd();
}

void TVantrelView::SetBackgroundColor(TColor Value)
{
    if (Value == FBackgroundColor) return;
    SetColor(Value);
    FBackgroundColor = Value;
    Repaint();
}

void TVantrelView::SetSelBackgroundColor(TColor Value)
{
    if (Value == FSelectedBackgroundColor) return;
    FSelectedBackgroundColor = Value;
    Invalidate();
}

void TVantrelView::SetGlyph(TGlyphKind Kind, TBitmap* Value)
{
    // No unchanged-value test: assigning repaints every time, even with the same picture.
    if (FGlyphs[Kind]) FGlyphs[Kind]->Assign(Value);
    Invalidate();
}

// ---- Dispatch methods ----

void TVantrelView::GetEditText(TTreeNode* Node, String& aData, bool& PwdChar, int& MaxLength)
{
    if (OnGetNodeData) OnGetNodeData(Node, aData, PwdChar, MaxLength);
}

void TVantrelView::AValidateNodeData(TTreeNode* Node, const String& aData)
{
    if (OnValidateNodeData) OnValidateNodeData(Node, aData);
}

void TVantrelView::AEditButtonClick(TTreeNode* Node)
{
    if (OnEditButtonClick) OnEditButtonClick(Node);
}

void TVantrelView::AIsReadOnlyNode(TTreeNode* Node, bool& aReadOnly)
{
    if (OnIsReadOnlyNode) OnIsReadOnlyNode(Node, aReadOnly);
}

void TVantrelView::AGetPicklist(TTreeNode* Node, TStrings*& aPickList)
{
    if (OnGetPicklist) OnGetPicklist(Node, aPickList);
}

void TVantrelView::AGetEditStyle(TTreeNode* Node, TEditStyle& aEditStyle)
{
    if (OnGetEditStyle) OnGetEditStyle(Node, aEditStyle);
}

}  // namespace vantrel
