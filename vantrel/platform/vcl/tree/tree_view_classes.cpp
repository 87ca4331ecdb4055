// Class descriptions of the tree views (platform_classes.cpp lists TTreeView for form files).

#include <vantrel/platform/vcl/tree/tree_view.h>
#include <vantrel/platform/vcl/tree/tree_view_published.h>

namespace vantrel::vcl {

// Builds the run-time class descriptions of both tree view classes, each a function-local static
// constructed on the first StaticClass call and handed out by address from then on. ClassType is
// virtual and returns its own class's StaticClass, so asking through a base pointer yields the
// description of the object's actual class.
TClass TCustomTreeView::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TCustomTreeView, TCustomControl>("TCustomTreeView");
    return &info;
}

TClass TCustomTreeView::ClassType() const { return StaticClass(); }

TClass TTreeView::StaticClass()
{
    // The lambda runs once and gives the builder a name, so properties can be added before the
    // description is taken from it.
    static const TClassInfo info = [] {
        TClassBuilder<TTreeView, TCustomTreeView> b("TTreeView");
        // OnCustomDraw and OnCustomDrawItem are public in the base class but not named in this
        // list.
        PublishTreeViewProperties(
            b, {"Align",          "Anchors",     "AutoExpand",    "BiDiMode",    "BorderStyle", "ChangeDelay",
                "Color",          "Constraints", "Ctl3D",         "DragCursor",  "DragKind",    "DragMode",
                "Enabled",        "Font",        "HideSelection", "Images",      "Indent",      "Items",
                "ParentBiDiMode", "ParentColor", "ParentCtl3D",   "ParentFont",  "PopupMenu",   "ReadOnly",
                "ShowButtons",    "ShowLines",   "ShowRoot",      "SortType",    "TabOrder",    "TabStop",
                "Visible",        "OnChange",    "OnChanging",    "OnClick",     "OnCollapsed", "OnCollapsing",
                "OnCompare",      "OnDblClick",  "OnDeletion",    "OnDragDrop",  "OnDragOver",  "OnEndDock",
                "OnEndDrag",      "OnEnter",     "OnExit",        "OnExpanded",  "OnExpanding", "OnKeyDown",
                "OnKeyPress",     "OnKeyUp",     "OnMouseDown",   "OnMouseMove", "OnMouseUp",   "OnStartDock",
                "OnStartDrag"});
        return static_cast<TClassInfo>(b);
    }();
    return &info;
}

TClass TTreeView::ClassType() const { return StaticClass(); }

}  // namespace vantrel::vcl
