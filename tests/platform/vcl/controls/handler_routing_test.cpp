/*
 * Sends one message at a time to counting versions of a button, a tree view and a form and expects
 * the matching handler to be entered exactly once. The classes here add handlers the shared probe
 * does not count, and the tests extend the shared rows to reach them. A case shows its control,
 * drains the queue, clears the counts, sends its row and drains the queue again before reading the
 * log.
 */
#include "controls_fixture.h"
#include "handler_probe.h"

#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/tree/tree_view.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

// Windowed controls that paint themselves: TCustomControl's WM_PAINT on top.
template <class Base>
class TCountingCustomControl : public TCountingControl<Base> {
public:
    using TCountingControl<Base>::TCountingControl;

protected:
    VANTREL_COUNTED_HANDLER(Base, WMPaint, TWMPaint)
};

class TCountingButton : public TCountingCustomControl<TButton> {
public:
    using TCountingCustomControl<TButton>::TCountingCustomControl;
};

class TCountingTree : public TCountingCustomControl<TCustomTreeView> {
public:
    using TCountingCustomControl<TCustomTreeView>::TCountingCustomControl;

protected:
    // Runs the tree view's own handler directly, past the two counting layers, neither of which
    // overrides WMVScroll.
    VANTREL_COUNTED_HANDLER(TCustomTreeView, WMVScroll, TWMScroll)
};

class TCountingForm : public TCountingControl<TForm> {
public:
    using TCountingControl<TForm>::TCountingControl;

protected:
    VANTREL_COUNTED_HANDLER(TForm, WMActivate, TWMActivate)
    VANTREL_COUNTED_HANDLER(TForm, WMClose, win::TMessage)
    VANTREL_COUNTED_HANDLER(TForm, CMRelease, win::TMessage)
    VANTREL_COUNTED_HANDLER(TForm, CMActivate, win::TMessage)
    VANTREL_COUNTED_HANDLER(TForm, CMDeactivate, win::TMessage)
};

std::vector<THandlerRow> With(std::vector<THandlerRow> Rows, std::initializer_list<THandlerRow> More)
{
    // Rows is taken by value, so a table the caller keeps is not changed.
    Rows.insert(Rows.end(), More);
    return Rows;
}

class HandlerRoutingTest : public ControlsTest {
protected:
    // Each row on a fresh control of its own, on a shown form, so no row sees another's traces.
    template <class TProbe>
    void ExpectEachHandlerEnteredOnce(const std::vector<THandlerRow>& Rows)
    {
        for (const THandlerRow& row : Rows) {
            SCOPED_TRACE(row.Handler);
            // Declared before the form and so destroyed after it: the form owns the probe, whose
            // destructor still writes Destroyed.
            THandlerLog log;
            auto form = MakeForm();
            auto* probe = new TProbe(form.get(), log);
            probe->SetParent(form.get());
            probe->SetBounds(10, 10, 120, 80);
            form->Show();
            Pump();
            // Building and showing the control may already have entered handlers; only what the
            // row causes is to count.
            log.Entries.clear();
            SendRow(*probe, row);
            Pump();
            // A handler that was not entered has no entry, so operator[] yields 0 and the check
            // fails, just as it does for 2.
            EXPECT_EQ(log.Entries[row.Handler], 1);
        }
    }
};

TEST_F(HandlerRoutingTest, EveryMessageEntersTheButtonsHandlerOnce)
{
    ExpectEachHandlerEnteredOnce<TCountingButton>(With(HandlerRows(), {{"WMPaint", WM_PAINT}}));
}

TEST_F(HandlerRoutingTest, EveryMessageEntersTheTreeViewsHandlerOnce)
{
    ExpectEachHandlerEnteredOnce<TCountingTree>(
        With(HandlerRows(), {{"WMPaint", WM_PAINT}, {"WMVScroll", WM_VSCROLL, SB_LINEDOWN}}));
}

TEST_F(HandlerRoutingTest, EveryMessageEntersTheFormsHandlerOnce)
{
    const auto rows = With(HandlerRows(), {
                                              {"WMActivate", WM_ACTIVATE, WA_ACTIVE},
                                              {"WMClose", WM_CLOSE},
                                              {"CMRelease", CM_RELEASE},
                                              {"CMActivate", CM_ACTIVATE},
                                              {"CMDeactivate", CM_DEACTIVATE},
                                          });
    for (const THandlerRow& row : rows) {
        SCOPED_TRACE(row.Handler);
        THandlerLog log;
        auto form = std::make_unique<TCountingForm>(nullptr, log);
        form->SetBounds(100, 100, 300, 200);
        form->Show();
        Pump();
        log.Entries.clear();
        SendRow(*form, row);
        Pump();
        // The count comes from the log and not from the form, which the CMRelease row has already
        // freed by now.
        EXPECT_EQ(log.Entries[row.Handler], 1);
        // CM_RELEASE frees the form itself.
        if (log.Destroyed) (void)form.release();
    }
}

}  // namespace
}  // namespace vantrel::vcl::testing
