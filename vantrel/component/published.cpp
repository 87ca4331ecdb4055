// The published interface of TVantrelView: what form files store and what programs reach by
// name, in published order. Glyphs are stored as bitmap data.

#include <cstddef>

#include <vantrel/component/glyph_table.h>
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/vcl/class_registry.h>
#include <vantrel/platform/vcl/graphics/bitmap_property.h>
#include <vantrel/platform/vcl/tree/tree_view_published.h>

namespace vantrel {

using namespace vcl;

TClass TVantrelView::StaticClass()
{
    using V = TVantrelView;
    static const TClassInfo info = [] {
        TClassBuilder<V, TCustomTreeView> builder("TVantrelView");
        builder
            // The inherited Color follows BackgroundColor and is not the view's to publish (a
            // form file naming it is refused); nor are the caption, OnResize and OnMouseWheel.
            .Unpublish("Color")
            .Unpublish("Caption")
            .Unpublish("OnResize")
            .Unpublish("OnMouseWheel")
            .Property("ClickKey", &V::FClickKey, DefaultClickKey)
            .Property("TreeOptions", &V::TreeOptions, &V::SetTreeOptions)
            .Property("OnMouseEnter", &V::OnMouseEnter)
            .Property("OnMouseLeave", &V::OnMouseLeave)
            .Property("Flat", &V::Flat, &V::SetFlat)
            .Property("WidthOutline", &V::WidthOutline, &V::SetWidthOutline)
            .Property("ShowHeaders", &V::ShowHeaders, &V::SetShowheaders)
            .Property("HeadersHeight", &V::HeadersHeight, &V::SetHeadersHeight)
            .Property("ValuesText", &V::ValuesText, &V::SetValuesText)
            .Property("PropText", &V::PropText, &V::SetPropText)
            .Property("OnStateChanging", &V::OnStateChanging)
            .Property("OnStateChange", &V::OnStateChange)
            .Property("OnGetNodeData", &V::OnGetNodeData)
            .Property("OnValidateNodeData", &V::OnValidateNodeData)
            .Property("OnEditButtonClick", &V::OnEditButtonClick)
            .Property("OnIsReadOnlyNode", &V::OnIsReadOnlyNode)
            .Property("OnGetPicklist", &V::OnGetPicklist)
            .Property("OnGetEditStyle", &V::OnGetEditStyle);
        // The glyphs in table order. A stored glyph goes through the setter, which copies the
        // picture.
        for (std::size_t i = 0; i < GlyphCount; ++i) {
            const auto kind = static_cast<TGlyphKind>(i);
            builder.Custom(
                GlyphTable[i].Property,
                [kind](V& View, TFormValue& Out) { return WriteBitmapProperty(View.Glyph(kind), Out); },
                [kind](V& View, const TFormValue& In) {
                    TBitmap picture;
                    ReadBitmapProperty(&picture, In);
                    View.SetGlyph(kind, &picture);
                });
        }
        builder.Color("BackgroundColor", &V::BackgroundColor, &V::SetBackgroundColor)
            .Color("SelectedBackgroundColor", &V::SelectedBackgroundColor, &V::SetSelBackgroundColor);
        // What the platform tree view offers of the properties it publishes again.
        PublishTreeViewProperties(
            builder, {"Align",       "Anchors",     "AutoExpand",   "BiDiMode",       "BorderStyle", "ChangeDelay",
                      "Constraints", "DragKind",    "DragCursor",   "DragMode",       "Enabled",     "Font",
                      "Images",      "Indent",      "Items",        "ParentBiDiMode", "ParentColor", "ParentFont",
                      "PopupMenu",   "SortType",    "TabOrder",     "TabStop",        "Visible",     "OnChange",
                      "OnChanging",  "OnClick",     "OnCollapsing", "OnCollapsed",    "OnCompare",   "OnDblClick",
                      "OnDeletion",  "OnDragDrop",  "OnDragOver",   "OnEndDock",      "OnEndDrag",   "OnEnter",
                      "OnExit",      "OnExpanding", "OnExpanded",   "OnKeyDown",      "OnKeyPress",  "OnKeyUp",
                      "OnMouseDown", "OnMouseMove", "OnMouseUp",    "OnStartDock",    "OnStartDrag"});
        return TClassInfo(builder);
    }();
    return &info;
}

void Register() { RegisterComponents("Talverin", {TVantrelView::StaticClass()}); }

}  // namespace vantrel
