/*
 * Maps property names to the class builder calls that publish them. PublishTreeViewProperties
 * walks the caller's list and passes each name to PublishTreeViewProperty, which searches a table
 * and runs the matching entry on the builder. Publication therefore follows the caller's list, and
 * the table's own order has no effect on it. The entries supply accessors, defaults and, for
 * values that can follow the parent control, a condition for storing them. Items alone goes
 * through a pair of functions, WriteTreeNodes and ReadTreeNodes, in place of a getter and setter.
 */
#pragma once
// The published properties of the tree view, for a class description to take by name in the
// order it wants them:
//
//   TClassBuilder<TMyTree, TCustomTreeView> B("TMyTree");
//   PublishTreeViewProperties(B, {"Items", "Indent", "ShowLines", "OnChange"});
//
// TCustomTreeView publishes none of them itself, so a derived component shows only the ones it
// names. Properties its ancestors already publish (Align, Color, Font, TabStop ...) keep the
// place they have there and only take the tree view's default.

#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <vantrel/platform/vcl/graphics/font.h>
#include <vantrel/platform/vcl/graphics/image_list.h>
#include <vantrel/platform/vcl/menus/popup_menu.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/vcl/tree/tree_view.h>
#include <vantrel/platform/vcl/tree/tree_view_items.h>

namespace vantrel::vcl {

namespace detail {

// One property the tree view can publish: its name and how a class builder publishes it under
// the name it was asked for.
template <class T, class TBase>
struct TTreeViewProperty {
    // A view of a string literal in the table, so it stays valid for the whole run.
    std::string_view Name;
    // A plain function pointer is enough: the entries capture nothing and get the builder and the
    // name as arguments. That also lets the table be a compile-time constant.
    void (*Publish)(TClassBuilder<T, TBase>& B, const String& n);
};

// Each pair of T and TBase gets its own table, since the builder type is part of every entry's
// signature. The entries use member pointers of TControl, TWinControl and TCustomTreeView, so T
// has to derive from TCustomTreeView.
template <class T, class TBase>
std::span<const TTreeViewProperty<T, TBase>> TreeViewPropertyTable()
{
    using TBuilder = TClassBuilder<T, TBase>;
    // To add a property, add an entry here; the lookup needs no other change. By VCL convention a
    // value equal to its default is left out of the form file, so a default given here should
    // agree with what a new tree starts with. Otherwise a value left out on saving comes back
    // different on loading. The events at the end have neither setter nor default: they are
    // published straight from the member.
    static constexpr TTreeViewProperty<T, TBase> table[] = {
        {"Align", [](TBuilder& B, const String& n) { B.Property(n, &TControl::Align, &TControl::SetAlign, alNone); }},
        {"Anchors",
         [](TBuilder& B, const String& n) {
             // The default is a set, left and top together, so an empty set counts as a changed
             // value.
             B.Property(n, &TControl::Anchors, &TControl::SetAnchors, TAnchors{akLeft, akTop});
         }},
        {"AutoExpand",
         [](TBuilder& B, const String& n) {
             B.Property(n, &TCustomTreeView::AutoExpand, &TCustomTreeView::SetAutoExpand, false);
         }},
        {"BiDiMode",
         [](TBuilder& B, const String& n) {
             // The condition looks at the control being stored: while ParentBiDiMode is on, the
             // mode comes from the parent and is not the control's own to store. Color, Ctl3D and
             // Font follow the same pattern with their own parent flags.
             B.Property(n, &TControl::BiDiMode, &TControl::SetBiDiMode, bdLeftToRight).Stored([](T& C) {
                 return !C.ParentBiDiMode();
             });
         }},
        {"BorderStyle",
         [](TBuilder& B, const String& n) {
             B.Property(n, &TCustomTreeView::BorderStyle, &TCustomTreeView::SetBorderStyle, bsSingle);
         }},
        {"ChangeDelay",
         [](TBuilder& B, const String& n) {
             B.Property(n, &TCustomTreeView::ChangeDelay, &TCustomTreeView::SetChangeDelay, 0);
         }},
        {"Color",
         [](TBuilder& B, const String& n) {
             // Published through the builder's Color call, not Property. ParentColor defaults to
             // false below, unlike the other three parent flags, so a tree left at its defaults
             // has a colour of its own, clWindow, and does not take the parent's.
             B.Color(n, &TControl::Color, &TControl::SetColor, clWindow).Stored([](T& C) { return !C.ParentColor(); });
         }},
        {"Constraints", [](TBuilder& B, const String& n) { B.Property(n, &TControl::Constraints); }},
        {"Ctl3D",
         [](TBuilder& B, const String& n) {
             // Both conditions matter here: the default is true, but a control that follows its
             // parent may hold false without that being its own setting.
             B.Property(n, &TControl::Ctl3D, &TControl::SetCtl3D, true).Stored([](T& C) { return !C.ParentCtl3D(); });
         }},
        {"DragCursor",
         [](TBuilder& B, const String& n) { B.Property(n, &TControl::DragCursor, &TControl::SetDragCursor, crDrag); }},
        {"DragKind",
         [](TBuilder& B, const String& n) { B.Property(n, &TControl::DragKind, &TControl::SetDragKind, dkDrag); }},
        {"DragMode",
         [](TBuilder& B, const String& n) { B.Property(n, &TControl::DragMode, &TControl::SetDragMode, dmManual); }},
        {"Enabled",
         [](TBuilder& B, const String& n) { B.Property(n, &TControl::Enabled, &TControl::SetEnabled, true); }},
        {"Font", [](TBuilder& B,
                    const String& n) { B.Property(n, &TControl::Font).Stored([](T& C) { return !C.ParentFont(); }); }},
        {"HideSelection",
         [](TBuilder& B, const String& n) {
             // With true, SelectionShown reports the selection only while the tree has the focus,
             // so the selected row loses its highlight when the focus moves on.
             B.Property(n, &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection, true);
         }},
        {"Images",
         [](TBuilder& B, const String& n) { B.Property(n, &TCustomTreeView::Images, &TCustomTreeView::SetImages); }},
        {"Indent", [](TBuilder& B,
                      const String& n) { B.Property(n, &TCustomTreeView::Indent, &TCustomTreeView::SetIndent, 19); }},
        {"Items",
         [](TBuilder& B, const String& n) {
             // The writer's result tells whether there is anything to store: an empty tree gives
             // false and leaves Out untouched. The reader replaces the nodes the tree already has,
             // it does not add to them. Both dereference Items(), so the node list must exist by
             // the time a form is saved or loaded.
             B.Custom(
                 n, [](TCustomTreeView& V, TFormValue& Out) { return WriteTreeNodes(*V.Items(), Out); },
                 [](TCustomTreeView& V, const TFormValue& In) { ReadTreeNodes(*V.Items(), In); });
         }},
        {"ParentBiDiMode",
         [](TBuilder& B, const String& n) {
             // True by default, which makes the storing condition of BiDiMode false until a
             // control turns this off.
             B.Property(n, &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true);
         }},
        {"ParentColor",
         [](TBuilder& B, const String& n) { B.Property(n, &TControl::ParentColor, &TControl::SetParentColor, false); }},
        {"ParentCtl3D",
         [](TBuilder& B, const String& n) { B.Property(n, &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true); }},
        {"ParentFont",
         [](TBuilder& B, const String& n) { B.Property(n, &TControl::ParentFont, &TControl::SetParentFont, true); }},
        {"PopupMenu",
         [](TBuilder& B, const String& n) { B.Property(n, &TControl::PopupMenu, &TControl::SetPopupMenu); }},
        {"ReadOnly",
         [](TBuilder& B, const String& n) {
             B.Property(n, &TCustomTreeView::ReadOnly, &TCustomTreeView::SetReadOnly, false);
         }},
        {"ShowButtons",
         [](TBuilder& B, const String& n) {
             B.Property(n, &TCustomTreeView::ShowButtons, &TCustomTreeView::SetShowButtons, true);
         }},
        {"ShowLines",
         [](TBuilder& B, const String& n) {
             B.Property(n, &TCustomTreeView::ShowLines, &TCustomTreeView::SetShowLines, true);
         }},
        {"ShowRoot",
         [](TBuilder& B, const String& n) {
             B.Property(n, &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot, true);
         }},
        {"SortType",
         [](TBuilder& B, const String& n) {
             B.Property(n, &TCustomTreeView::SortType, &TCustomTreeView::SetSortType, stNone);
         }},
        {"TabOrder",
         [](TBuilder& B, const String& n) { B.Property(n, &TWinControl::TabOrder, &TWinControl::SetTabOrder); }},
        {"TabStop",
         [](TBuilder& B, const String& n) { B.Property(n, &TWinControl::TabStop, &TWinControl::SetTabStop, true); }},
        {"Visible",
         [](TBuilder& B, const String& n) { B.Property(n, &TControl::Visible, &TControl::SetVisible, true); }},
        {"OnChange", [](TBuilder& B, const String& n) { B.Property(n, &TCustomTreeView::OnChange); }},
        {"OnChanging", [](TBuilder& B, const String& n) { B.Property(n, &TCustomTreeView::OnChanging); }},
        {"OnClick", [](TBuilder& B, const String& n) { B.Property(n, &TControl::OnClick); }},
        {"OnCollapsed", [](TBuilder& B, const String& n) { B.Property(n, &TCustomTreeView::OnCollapsed); }},
        {"OnCollapsing", [](TBuilder& B, const String& n) { B.Property(n, &TCustomTreeView::OnCollapsing); }},
        {"OnCompare", [](TBuilder& B, const String& n) { B.Property(n, &TCustomTreeView::OnCompare); }},
        {"OnCustomDraw", [](TBuilder& B, const String& n) { B.Property(n, &TCustomTreeView::OnCustomDraw); }},
        {"OnCustomDrawItem", [](TBuilder& B, const String& n) { B.Property(n, &TCustomTreeView::OnCustomDrawItem); }},
        {"OnDblClick", [](TBuilder& B, const String& n) { B.Property(n, &TControl::OnDblClick); }},
        {"OnDeletion", [](TBuilder& B, const String& n) { B.Property(n, &TCustomTreeView::OnDeletion); }},
        {"OnDragDrop", [](TBuilder& B, const String& n) { B.Property(n, &TControl::OnDragDrop); }},
        {"OnDragOver", [](TBuilder& B, const String& n) { B.Property(n, &TControl::OnDragOver); }},
        {"OnEndDock", [](TBuilder& B, const String& n) { B.Property(n, &TControl::OnEndDock); }},
        {"OnEndDrag", [](TBuilder& B, const String& n) { B.Property(n, &TControl::OnEndDrag); }},
        {"OnEnter", [](TBuilder& B, const String& n) { B.Property(n, &TWinControl::OnEnter); }},
        {"OnExit", [](TBuilder& B, const String& n) { B.Property(n, &TWinControl::OnExit); }},
        {"OnExpanded", [](TBuilder& B, const String& n) { B.Property(n, &TCustomTreeView::OnExpanded); }},
        {"OnExpanding", [](TBuilder& B, const String& n) { B.Property(n, &TCustomTreeView::OnExpanding); }},
        {"OnKeyDown", [](TBuilder& B, const String& n) { B.Property(n, &TWinControl::OnKeyDown); }},
        {"OnKeyPress", [](TBuilder& B, const String& n) { B.Property(n, &TWinControl::OnKeyPress); }},
        {"OnKeyUp", [](TBuilder& B, const String& n) { B.Property(n, &TWinControl::OnKeyUp); }},
        {"OnMouseDown", [](TBuilder& B, const String& n) { B.Property(n, &TControl::OnMouseDown); }},
        {"OnMouseMove", [](TBuilder& B, const String& n) { B.Property(n, &TControl::OnMouseMove); }},
        {"OnMouseUp", [](TBuilder& B, const String& n) { B.Property(n, &TControl::OnMouseUp); }},
        {"OnStartDock", [](TBuilder& B, const String& n) { B.Property(n, &TControl::OnStartDock); }},
        {"OnStartDrag", [](TBuilder& B, const String& n) { B.Property(n, &TControl::OnStartDrag); }},
    };
    // The span only refers to the table; returning it is sound because the table is static and
    // outlives the call.
    return table;
}

}  // namespace detail

// Publishes the property of that name (in any case, under the spelling given); a name the
// tree view does not publish raises std::invalid_argument.
template <class T, class TBase>
void PublishTreeViewProperty(TClassBuilder<T, TBase>& B, std::string_view Name)
{
    // A linear search that ends at the first match, so two entries whose names differ only in case
    // would leave the second unreachable. The builder gets the caller's Name, not the table's:
    // asking for "showlines" finds ShowLines and publishes it as "showlines".
    for (const auto& property : detail::TreeViewPropertyTable<T, TBase>())
        if (SameText(property.Name, Name)) return property.Publish(B, String(Name));
    // Reached only when no entry matched, so a misspelt name in a class description stops with an
    // error and is not silently dropped.
    throw std::invalid_argument("The tree view publishes no property '" + String(Name) + "'");
}

// Both template arguments are deduced from the builder, so a call needs only the builder and the
// names.
template <class T, class TBase>
void PublishTreeViewProperties(TClassBuilder<T, TBase>& B, std::initializer_list<std::string_view> Names)
{
    // An unknown name throws out of the loop with the names before it already published: for
    // {"Items", "Indnt", "OnChange"}, Items is on the builder and OnChange is not. A name listed
    // twice is passed to the builder twice, and an empty list publishes nothing.
    for (std::string_view name : Names) PublishTreeViewProperty(B, name);
}

}  // namespace vantrel::vcl
