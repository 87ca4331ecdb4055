#include "platform/vcl/controls/handler_probe.h"
#include "view_fixture.h"

namespace vantrel::testing {
namespace {

using namespace win;
using vcl::testing::HandlerRows;
using vcl::testing::THandlerLog;
using vcl::testing::THandlerRow;

// The view overrides the platform's handlers (the non-client ones among them), and its own
// Dispatch routes the two non-client mouse messages that no ancestor handles: each message
// still enters each handler once, through the view's override and the platform's.
class TCountingView : public vcl::testing::TCountingControl<TVantrelView> {
public:
    using TCountingControl::TCountingControl;

protected:
    VANTREL_COUNTED_HANDLER(TVantrelView, WMPaint, vcl::TWMPaint)
    VANTREL_COUNTED_HANDLER(TVantrelView, WMVScroll, vcl::TWMScroll)
    VANTREL_COUNTED_HANDLER(TVantrelView, WMNCMouseMove, vcl::TWMNCHitMessage)
    VANTREL_COUNTED_HANDLER(TVantrelView, WMNCLButtonUp, vcl::TWMNCHitMessage)
};

using ViewHandlerRoutingTest = ViewTest;

TEST_F(ViewHandlerRoutingTest, EveryMessageEntersTheViewsHandlerOnce)
{
    std::vector<THandlerRow> rows = HandlerRows();
    rows.push_back({"WMPaint", WM_PAINT});
    rows.push_back({"WMVScroll", WM_VSCROLL, SB_LINEDOWN});
    rows.push_back({"WMNCMouseMove", WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(5, 5)});
    rows.push_back({"WMNCLButtonUp", WM_NCLBUTTONUP, HTBORDER, MAKELPARAM(5, 5)});
    for (const bool flat : {false, true}) {
        for (const THandlerRow& row : rows) {
            SCOPED_TRACE(std::string(row.Handler) + (flat ? " (flat)" : ""));
            THandlerLog log;
            auto form = std::make_unique<vcl::TForm>(nullptr);
            form->SetBounds(0, 0, 300, 200);
            auto* view = new TCountingView(form.get(), log);
            view->SetParent(form.get());
            view->SetBounds(0, 0, 300, 200);
            view->SetFlat(flat);
            view->Items()->Add(nullptr, "Root");
            form->Show();
            Pump();
            log.Entries.clear();
            vcl::testing::SendRow(*view, row);
            Pump();
            EXPECT_EQ(log.Entries[row.Handler], 1);
        }
    }
}

}  // namespace
}  // namespace vantrel::testing
