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
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/vcl/tree/tree_view.h>
#include <vantrel/platform/vcl/tree/tree_view_items.h>

namespace vantrel::vcl {

template <class T, class TBase>
void PublishTreeViewProperty(TClassBuilder<T, TBase>& B, std::string_view Name)
{
    const String N(Name);
    if (SameText(Name, "Align"))
        B.Property(N, &TControl::Align, &TControl::SetAlign, alNone);
    else if (SameText(Name, "AutoExpand"))
        B.Property(N, &TCustomTreeView::AutoExpand, &TCustomTreeView::SetAutoExpand, false);
    else if (SameText(Name, "BorderStyle"))
        B.Property(N, &TCustomTreeView::BorderStyle, &TCustomTreeView::SetBorderStyle, bsSingle);
    else if (SameText(Name, "Color"))
        B.Color(N, &TControl::Color, &TControl::SetColor, clWindow).Stored([](T& C) { return !C.ParentColor(); });
    else if (SameText(Name, "Ctl3D"))
        B.Property(N, &TControl::Ctl3D, &TControl::SetCtl3D, true).Stored([](T& C) { return !C.ParentCtl3D(); });
    else if (SameText(Name, "Enabled"))
        B.Property(N, &TControl::Enabled, &TControl::SetEnabled, true);
    else if (SameText(Name, "Font"))
        B.Property(N, &TControl::Font).Stored([](T& C) { return !C.ParentFont(); });
    else if (SameText(Name, "HideSelection"))
        B.Property(N, &TCustomTreeView::HideSelection, &TCustomTreeView::SetHideSelection, true);
    else if (SameText(Name, "Indent"))
        B.Property(N, &TCustomTreeView::Indent, &TCustomTreeView::SetIndent, 19);
    else if (SameText(Name, "Items"))
        B.Custom(
            N, [](TCustomTreeView& V, TFormValue& Out) { return WriteTreeNodes(*V.Items(), Out); },
            [](TCustomTreeView& V, const TFormValue& In) { ReadTreeNodes(*V.Items(), In); });
    else if (SameText(Name, "ParentColor"))
        B.Property(N, &TControl::ParentColor, &TControl::SetParentColor, false);
    else if (SameText(Name, "ParentCtl3D"))
        B.Property(N, &TControl::ParentCtl3D, &TControl::SetParentCtl3D, true);
    else if (SameText(Name, "ParentFont"))
        B.Property(N, &TControl::ParentFont, &TControl::SetParentFont, true);
    else if (SameText(Name, "ReadOnly"))
        B.Property(N, &TCustomTreeView::ReadOnly, &TCustomTreeView::SetReadOnly, false);
    else if (SameText(Name, "ShowButtons"))
        B.Property(N, &TCustomTreeView::ShowButtons, &TCustomTreeView::SetShowButtons, true);
    else if (SameText(Name, "ShowLines"))
        B.Property(N, &TCustomTreeView::ShowLines, &TCustomTreeView::SetShowLines, true);
    else if (SameText(Name, "ShowRoot"))
        B.Property(N, &TCustomTreeView::ShowRoot, &TCustomTreeView::SetShowRoot, true);
    else if (SameText(Name, "SortType"))
        B.Property(N, &TCustomTreeView::SortType, &TCustomTreeView::SetSortType, stNone);
    else if (SameText(Name, "TabOrder"))
        B.Property(N, &TWinControl::TabOrder, &TWinControl::SetTabOrder);
    else if (SameText(Name, "TabStop"))
        B.Property(N, &TWinControl::TabStop, &TWinControl::SetTabStop, true);
    else if (SameText(Name, "Visible"))
        B.Property(N, &TControl::Visible, &TControl::SetVisible, true);
    else if (SameText(Name, "OnChange"))
        B.Property(N, &TCustomTreeView::OnChange);
    else if (SameText(Name, "OnChanging"))
        B.Property(N, &TCustomTreeView::OnChanging);
    else if (SameText(Name, "OnClick"))
        B.Property(N, &TControl::OnClick);
    else if (SameText(Name, "OnCollapsed"))
        B.Property(N, &TCustomTreeView::OnCollapsed);
    else if (SameText(Name, "OnCollapsing"))
        B.Property(N, &TCustomTreeView::OnCollapsing);
    else if (SameText(Name, "OnCompare"))
        B.Property(N, &TCustomTreeView::OnCompare);
    else if (SameText(Name, "OnCustomDraw"))
        B.Property(N, &TCustomTreeView::OnCustomDraw);
    else if (SameText(Name, "OnCustomDrawItem"))
        B.Property(N, &TCustomTreeView::OnCustomDrawItem);
    else if (SameText(Name, "OnDblClick"))
        B.Property(N, &TControl::OnDblClick);
    else if (SameText(Name, "OnDeletion"))
        B.Property(N, &TCustomTreeView::OnDeletion);
    else if (SameText(Name, "OnEnter"))
        B.Property(N, &TWinControl::OnEnter);
    else if (SameText(Name, "OnExit"))
        B.Property(N, &TWinControl::OnExit);
    else if (SameText(Name, "OnExpanded"))
        B.Property(N, &TCustomTreeView::OnExpanded);
    else if (SameText(Name, "OnExpanding"))
        B.Property(N, &TCustomTreeView::OnExpanding);
    else if (SameText(Name, "OnKeyDown"))
        B.Property(N, &TWinControl::OnKeyDown);
    else if (SameText(Name, "OnKeyPress"))
        B.Property(N, &TWinControl::OnKeyPress);
    else if (SameText(Name, "OnKeyUp"))
        B.Property(N, &TWinControl::OnKeyUp);
    else if (SameText(Name, "OnMouseDown"))
        B.Property(N, &TControl::OnMouseDown);
    else if (SameText(Name, "OnMouseMove"))
        B.Property(N, &TControl::OnMouseMove);
    else if (SameText(Name, "OnMouseUp"))
        B.Property(N, &TControl::OnMouseUp);
    else
        throw std::invalid_argument("The tree view publishes no property '" + N + "'");
}

template <class T, class TBase>
void PublishTreeViewProperties(TClassBuilder<T, TBase>& B, std::initializer_list<std::string_view> Names)
{
    for (std::string_view Name : Names) PublishTreeViewProperty(B, Name);
}

}  // namespace vantrel::vcl
