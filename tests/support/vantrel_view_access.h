#pragma once
// The members of TVantrelView that only the class itself calls, reached by the tests that paint
// one piece of the view on its own.

#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/vcl/tree/tree_view_types.h>

namespace vantrel {

struct TVantrelViewTestAccess {
    static void Draw(TVantrelView& View, const win::TRect& Rect, bool& DefaultDraw)
    {
        View.Draw(&View, Rect, DefaultDraw);
    }
    static void UpdateNode(TVantrelView& View, TTreeNode* Node) { View.UpdateNode(Node); }
    static void RedrawBorder(TVantrelView& View, win::HRGN Clip) { View.RedrawBorder(Clip); }
    static void DrawSplit(TVantrelView& View, const win::TRect& Rect) { View.DrawSplit(&View, Rect); }
    static void DrawLine(TVantrelView& View) { View.DrawLine(); }
    static void StopSizing(TVantrelView& View) { View.StopSizing(); }
    // Binds the editor's node as the tree view's hosting does.
    static void SetEditNode(TVantrelView& View, TTreeNode* Node) { View.FEditNode = Node; }
    // Makes Edit the view's own editor, as its first UpdateEdit would; the view frees it.
    static void SetInplaceEdit(TVantrelView& View, TVantrelInplaceEdit* Edit) { View.FInplaceEdit = Edit; }

    // The view's own handlers as the closures it installs on the base class's events.
    static vcl::TTVCustomDrawEvent DrawHandler(TVantrelView& View)
    {
        return vcl::TTVCustomDrawEvent::Bind(&View, &TVantrelView::Draw);
    }
    static vcl::TTVCustomDrawItemEvent DrawItemHandler(TVantrelView& View)
    {
        return vcl::TTVCustomDrawItemEvent::Bind(&View, &TVantrelView::DrawItem);
    }
    static vcl::TTVExpandedEvent ExpandedForwarder(TVantrelView& View)
    {
        return vcl::TTVExpandedEvent::Bind(&View, &TVantrelView::Expanded);
    }
    static vcl::TTVExpandedEvent CollapsedForwarder(TVantrelView& View)
    {
        return vcl::TTVExpandedEvent::Bind(&View, &TVantrelView::Collapsed);
    }
};

}  // namespace vantrel
