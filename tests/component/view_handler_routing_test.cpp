#include "platform/vcl/controls/handler_probe.h"
#include "support/vantrel_view_access.h"
#include "view_fixture.h"
#include <vantrel/editing/vantrel_inplace_edit.h>

namespace vantrel::testing {
namespace {

using namespace win;
using vcl::testing::ChainRoutes;
using vcl::testing::ExpectNoMessageInTwoTables;
using vcl::testing::SendRouted;
using vcl::testing::THandlerLog;
using vcl::testing::TRouteRow;

// The view overrides the platform's handlers (the non-client ones among them), and its own
// table routes the two non-client mouse messages that no ancestor handles: each message still
// enters each handler once, through the view's override and the platform's.
class TCountingView : public vcl::testing::TCountingControl<TVantrelView> {
public:
    using TCountingControl::TCountingControl;

protected:
    VANTREL_COUNTED_HANDLER(TVantrelView, WMPaint, vcl::TWMPaint)
    VANTREL_COUNTED_HANDLER(TVantrelView, WMVScroll, vcl::TWMScroll)
    VANTREL_COUNTED_HANDLER(TVantrelView, WMTimer, vcl::TWMTimer)
    VANTREL_COUNTED_HANDLER(TVantrelView, WMNCMouseMove, vcl::TWMNCHitMessage)
    VANTREL_COUNTED_HANDLER(TVantrelView, WMNCLButtonUp, vcl::TWMNCHitMessage)
};

// The styled editor over the edit control: the clipboard messages of the base editor and the
// styled editor's own painting on top of the edit's reflected command.
class TCountingEditor : public vcl::testing::TCountingControl<TVantrelInplaceEdit> {
public:
    using TCountingControl::TCountingControl;

protected:
    VANTREL_COUNTED_HANDLER(TVantrelInplaceEdit, CNCommand, vcl::TWMCommand)
    VANTREL_COUNTED_HANDLER(TVantrelInplaceEdit, WMPaste, TMessage)
    VANTREL_COUNTED_HANDLER(TVantrelInplaceEdit, WMCut, TMessage)
    VANTREL_COUNTED_HANDLER(TVantrelInplaceEdit, WMClear, TMessage)
    VANTREL_COUNTED_HANDLER(TVantrelInplaceEdit, WMPaint, vcl::TWMPaint)
};

class ViewHandlerRoutingTest : public ViewTest {
protected:
    // A shown form holding a view of one node; Prepare runs on the view before the form shows.
    template <class TView, class TPrepare>
    std::unique_ptr<vcl::TForm> MakeForm(TView*& View, THandlerLog& Log, TPrepare&& Prepare)
    {
        auto form = std::make_unique<vcl::TForm>(nullptr);
        form->SetBounds(0, 0, 300, 200);
        View = new TView(form.get(), Log);
        View->SetParent(form.get());
        View->SetBounds(0, 0, 300, 200);
        View->Items()->Add(nullptr, "Root");
        Prepare(*View);
        form->Show();
        Pump();
        return form;
    }
};

TEST_F(ViewHandlerRoutingTest, EveryRouteEntersTheViewsHandlerOnce)
{
    const std::vector<TRouteRow> rows = ChainRoutes<TCountingView, vcl::TControl, vcl::TWinControl, vcl::TCustomControl,
                                                    vcl::TCustomTreeView, TVantrelView>();
    ExpectNoMessageInTwoTables(rows);
    for (const bool flat : {false, true}) {
        for (const TRouteRow& row : rows) {
            SCOPED_TRACE(row.Handler + " from " + row.Table + (flat ? " (flat)" : ""));
            THandlerLog log;
            TCountingView* view = nullptr;
            auto form = MakeForm(view, log, [flat](TVantrelView& V) { V.SetFlat(flat); });
            log.Entries.clear();
            SendRouted(*view, row.Msg);
            Pump();
            EXPECT_EQ(log.Entries[row.Handler], 1);
        }
    }
}

// The editor as the view hosts it: owned by the view and its child, FTree set, in the view's
// FInplaceEdit.
TEST_F(ViewHandlerRoutingTest, EveryRouteEntersTheEditorsHandlerOnce)
{
    const std::vector<TRouteRow> rows = ChainRoutes<TCountingEditor, vcl::TControl, vcl::TWinControl, vcl::TCustomEdit,
                                                    TCustomInplaceEdit, TVantrelInplaceEdit>();
    ExpectNoMessageInTwoTables(rows);
    for (const TRouteRow& row : rows) {
        SCOPED_TRACE(row.Handler + " from " + row.Table);
        THandlerLog viewLog;
        THandlerLog log;
        TCountingView* view = nullptr;
        auto form = MakeForm(view, viewLog, [](TVantrelView&) {});
        auto* editor = new TCountingEditor(view, log);
        editor->SetTree(view);
        editor->SetParent(view);
        editor->SetBounds(150, 0, 100, 16);
        TVantrelViewTestAccess::SetInplaceEdit(*view, editor);
        Pump();
        log.Entries.clear();
        SendRouted(*editor, row.Msg);
        Pump();
        EXPECT_EQ(log.Entries[row.Handler], 1);
    }
}

}  // namespace
}  // namespace vantrel::testing
