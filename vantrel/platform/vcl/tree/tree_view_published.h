/*
 * Maps a property name to the accessors, default and stored condition with which a class builder
 * registers it. A component's description passes its builder and a list of names to the plural
 * template, which hands them one by one to the singular one; that walks a chain of name
 * comparisons and makes its builder call in the branch that matches. No state is kept here between
 * names, so properties are registered in the order of the list. A name without a branch throws, so
 * a misspelt one shows up while the class description is being built.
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

// T is the component being described and must derive from TCustomTreeView: the Items lambdas take
// a TCustomTreeView&, and the accessors are members of that class or its ancestors. T itself is
// used only by the Stored lambdas, which receive the finished component. A further property needs
// a branch of its own before the final else, or its name ends in the exception.
template <class T, class TBase>
void PublishTreeViewProperty(TClassBuilder<T, TBase>& B, std::string_view Name)
{
    // The builder gets the name as the caller spelled it, not as the branch spells it. SameText
    // ignores case, so "showlines" matches the ShowLines branch but is registered as "showlines";
    // lists should therefore use the published spelling. The String also serves the error message
    // at the end, where a string_view could not be joined with +.
    const String n(Name);
    // The form of the call follows the property. Plain values pass a getter, a setter and a
    // default, as here with alNone. Images, PopupMenu and TabOrder pass no default. Font,
    // Constraints and the events pass a single member. Items has no accessor pair for its
    // form-file value, so it goes through Custom with a writer and a reader; the writer passes on
    // the false that WriteTreeNodes returns for an empty tree, meaning there is nothing to store.
    if (SameText(Name, "Align"))
        B.Property(n, &TControl::Align, &TControl::SetAlign, alNone);
    else if (SameText(Name, "Anchors"))
        B.Property(n, &TControl::Anchors, &TControl::SetAnchors, TAnchors{akLeft, akTop});
    else if (SameText(Name, "AutoExpand"))
        B.Property(n, &TCustomTreeView::AutoExpand, &TCustomTreeView::SetAutoExpand, false);
    else if (SameText(Name, "BiDiMode"))
        B.Property(n, &TControl::BiDiMode, &TControl::SetBiDiMode, bdLeftToRight).Stored([](T& C) {
            // Keeps a value taken from the parent from being stored as the component's own. With
            // ParentBiDiMode on, this returns false whatever the mode is; with it off, it returns
            // true. Color, Ctl3D and Font follow the same pattern with their own parent flags.
            // Each flag is a separate property with a separate branch, so listing BiDiMode does
            // not publish ParentBiDiMode along with it.
            return !C.ParentBiDiMode();
        });
    else if (SameText(Name, "BorderStyle"))
        B.Property(n, &TCustomTreeView::BorderStyle, &TCustomTreeView::SetBorderStyle, bsSingle);
    else if (SameText(Name, "ChangeDelay"))
        B.Property(n, &TCustomTreeView::ChangeDelay, &TCustomTreeView::SetChangeDelay, 0);
    else if (SameText(Name, "Color"))
        B.Color(n, &TControl::Color, &TControl::SetColor, clWindow).Stored([](T& C) { return !C.ParentColor(); });
    else if (SameText(Name, "Constraints"))
        B.Property(n, &TControl::Constraints);
    else if (SameText(Name, "Ctl3D"))
        B.Property(n, &TControl::Ctl3D, &TControl::SetCtl3D, true).Stored([](T& C) { return !C.ParentCtl3D(); });
    else if (SameText(Name, "DragCursor"))
        B.Property(n, &TControl::DragCursor, &TControl::SetDragCursor, crDrag);
    else if (SameText(Name, "DragKind"))
        B.Property(n, &TControl::DragKind, &TControl::SetDragKind, dkDrag);
    else if (SameText(Name, "DragMode"))
        B.Property(n, &TControl::DragMode, &TControl::SetDragMode, dmManual);
    else if (SameText(Name, "Enabled"))
        B.Property(n, &TControl::Enabled, &TControl::SetEnabled, true);
    else if (SameText(Name, "Font"))
        B.Property(n, &TControl::Font).Stored([](T& C) { return !C.ParentFont(); });
    else if (SameText(Name, "HideSelection"))
        B.Property(n, &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection, true);
    else if (SameText(Name, "Images"))
        B.Property(n, &TCustomTreeView::Images, &TCustomTreeView::SetImages);
    else if (SameText(Name, "Indent"))
        B.Property(n, &TCustomTreeView::Indent, &TCustomTreeView::SetIndent, 19);
    else if (SameText(Name, "Items"))
        B.Custom(
            n, [](TCustomTreeView& V, TFormValue& Out) { return WriteTreeNodes(*V.Items(), Out); },
            [](TCustomTreeView& V, const TFormValue& In) { ReadTreeNodes(*V.Items(), In); });
    else if (SameText(Name, "ParentBiDiMode"))
        B.Property(n, &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true);
    else if (SameText(Name, "ParentColor"))
        B.Property(n, &TControl::ParentColor, &TControl::SetParentColor, false);
    else if (SameText(Name, "ParentCtl3D"))
        B.Property(n, &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true);
    else if (SameText(Name, "ParentFont"))
        B.Property(n, &TControl::ParentFont, &TControl::SetParentFont, true);
    else if (SameText(Name, "PopupMenu"))
        B.Property(n, &TControl::PopupMenu, &TControl::SetPopupMenu);
    else if (SameText(Name, "ReadOnly"))
        B.Property(n, &TCustomTreeView::ReadOnly, &TCustomTreeView::SetReadOnly, false);
    else if (SameText(Name, "ShowButtons"))
        B.Property(n, &TCustomTreeView::ShowButtons, &TCustomTreeView::SetShowButtons, true);
    else if (SameText(Name, "ShowLines"))
        B.Property(n, &TCustomTreeView::ShowLines, &TCustomTreeView::SetShowLines, true);
    else if (SameText(Name, "ShowRoot"))
        B.Property(n, &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot, true);
    else if (SameText(Name, "SortType"))
        B.Property(n, &TCustomTreeView::SortType, &TCustomTreeView::SetSortType, stNone);
    else if (SameText(Name, "TabOrder"))
        B.Property(n, &TWinControl::TabOrder, &TWinControl::SetTabOrder);
    else if (SameText(Name, "TabStop"))
        B.Property(n, &TWinControl::TabStop, &TWinControl::SetTabStop, true);
    else if (SameText(Name, "Visible"))
        B.Property(n, &TControl::Visible, &TControl::SetVisible, true);
    else if (SameText(Name, "OnChange"))
        B.Property(n, &TCustomTreeView::OnChange);
    else if (SameText(Name, "OnChanging"))
        B.Property(n, &TCustomTreeView::OnChanging);
    else if (SameText(Name, "OnClick"))
        B.Property(n, &TControl::OnClick);
    else if (SameText(Name, "OnCollapsed"))
        B.Property(n, &TCustomTreeView::OnCollapsed);
    else if (SameText(Name, "OnCollapsing"))
        B.Property(n, &TCustomTreeView::OnCollapsing);
    else if (SameText(Name, "OnCompare"))
        B.Property(n, &TCustomTreeView::OnCompare);
    else if (SameText(Name, "OnCustomDraw"))
        B.Property(n, &TCustomTreeView::OnCustomDraw);
    else if (SameText(Name, "OnCustomDrawItem"))
        B.Property(n, &TCustomTreeView::OnCustomDrawItem);
    else if (SameText(Name, "OnDblClick"))
        B.Property(n, &TControl::OnDblClick);
    else if (SameText(Name, "OnDeletion"))
        B.Property(n, &TCustomTreeView::OnDeletion);
    else if (SameText(Name, "OnDragDrop"))
        B.Property(n, &TControl::OnDragDrop);
    else if (SameText(Name, "OnDragOver"))
        B.Property(n, &TControl::OnDragOver);
    else if (SameText(Name, "OnEndDock"))
        B.Property(n, &TControl::OnEndDock);
    else if (SameText(Name, "OnEndDrag"))
        B.Property(n, &TControl::OnEndDrag);
    else if (SameText(Name, "OnEnter"))
        B.Property(n, &TWinControl::OnEnter);
    else if (SameText(Name, "OnExit"))
        B.Property(n, &TWinControl::OnExit);
    else if (SameText(Name, "OnExpanded"))
        B.Property(n, &TCustomTreeView::OnExpanded);
    else if (SameText(Name, "OnExpanding"))
        B.Property(n, &TCustomTreeView::OnExpanding);
    else if (SameText(Name, "OnKeyDown"))
        B.Property(n, &TWinControl::OnKeyDown);
    else if (SameText(Name, "OnKeyPress"))
        B.Property(n, &TWinControl::OnKeyPress);
    else if (SameText(Name, "OnKeyUp"))
        B.Property(n, &TWinControl::OnKeyUp);
    else if (SameText(Name, "OnMouseDown"))
        B.Property(n, &TControl::OnMouseDown);
    else if (SameText(Name, "OnMouseMove"))
        B.Property(n, &TControl::OnMouseMove);
    else if (SameText(Name, "OnMouseUp"))
        B.Property(n, &TControl::OnMouseUp);
    else if (SameText(Name, "OnStartDock"))
        B.Property(n, &TControl::OnStartDock);
    else if (SameText(Name, "OnStartDrag"))
        B.Property(n, &TControl::OnStartDrag);
    else
        throw std::invalid_argument("The tree view publishes no property '" + n + "'");
}

// T and TBase are deduced from the builder, so a call names neither. The builder is changed in
// place: the list {"Items", "Indent", "ShowLines", "OnChange"} makes four registrations in that
// order, and an empty list makes none. If a name throws, the names before it have already been
// registered and those after it have not.
template <class T, class TBase>
void PublishTreeViewProperties(TClassBuilder<T, TBase>& B, std::initializer_list<std::string_view> Names)
{
    // Repeats are not filtered: a name listed twice reaches the builder twice. The views are only
    // read during the call, so string literals or any text that outlives the call will do.
    for (std::string_view name : Names) PublishTreeViewProperty(B, name);
}

}  // namespace vantrel::vcl
