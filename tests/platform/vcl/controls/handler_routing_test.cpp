/*
 * Checks that a message sent to a control enters the handler its route names exactly once.
 * Counting subclasses of the button, tree view, edit, list box, menu window and form write each
 * handler they enter into a THandlerLog by name. ChainRoutes gathers the rows of the route tables
 * along a class chain, and each row is then sent to a fresh control whose log has been emptied
 * after it was shown. One further test sends messages to a form and looks for their reflected
 * handlers in the child's log.
 */
#include "controls_fixture.h"
#include "handler_probe.h"

#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/controls/list_box.h>
#include <vantrel/platform/vcl/menus/menu_tracker.h>
#include <vantrel/platform/vcl/menus/menu_window.h>
#include <vantrel/platform/vcl/menus/popup_menu.h>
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
    // A handler that leaves no entry in the log reads as 0 and fails its row, so a handler added
    // to a tested route table needs a counted override in the probes too.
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
    VANTREL_COUNTED_HANDLER(TCustomTreeView, WMVScroll, TWMScroll)
    VANTREL_COUNTED_HANDLER(TCustomTreeView, WMTimer, TWMTimer)
};

class TCountingEdit : public TCountingControl<TEdit> {
public:
    using TCountingControl<TEdit>::TCountingControl;

protected:
    // Entered when the parent hands the edit's own WM_COMMAND back to it, which the reflection
    // test below relies on.
    VANTREL_COUNTED_HANDLER(TEdit, CNCommand, TWMCommand)
};

class TCountingListBox : public TCountingControl<TListBox> {
public:
    using TCountingControl<TListBox>::TCountingControl;

protected:
    VANTREL_COUNTED_HANDLER(TListBox, CNCommand, TWMCommand)
    VANTREL_COUNTED_HANDLER(TListBox, CNDrawItem, TWMDrawItem)
    VANTREL_COUNTED_HANDLER(TListBox, CNMeasureItem, TWMMeasureItem)
};

// A menu level's window, made for a tracker whose menu is not open.
class TCountingMenuWindow : public TCountingCustomControl<TMenuWindow> {
public:
    // The log comes first in the base call, followed by what TMenuWindow itself takes; the other
    // probes are built with the owner first and the log second.
    TCountingMenuWindow(TMenuTracker& Tracker, TComponent* AOwner, THandlerLog& ALog)
        : TCountingCustomControl<TMenuWindow>(ALog, Tracker, AOwner)
    {}

protected:
    VANTREL_COUNTED_HANDLER(TMenuWindow, CNSysKeyDown, TWMKey)
    VANTREL_COUNTED_HANDLER(TMenuWindow, CNSysKeyUp, TWMKey)
    VANTREL_COUNTED_HANDLER(TMenuWindow, WMCaptureChanged, win::TMessage)
    VANTREL_COUNTED_HANDLER(TMenuWindow, WMMouseActivate, win::TMessage)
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

class HandlerRoutingTest : public ControlsTest {
protected:
    // Each route of the probe's class chain on a fresh control of its own, on a shown form, so no
    // route sees another's traces.
    template <class TProbe>
    void ExpectEachRouteEntersItsHandlerOnce(const std::vector<TRouteRow>& Rows)
    {
        // If two tables listed one message, two rows would each expect their own handler for the
        // same send, so this is settled before the loop.
        ExpectNoMessageInTwoTables(Rows);
        for (const TRouteRow& row : Rows) {
            SCOPED_TRACE(row.Handler + " from " + row.Table);
            // Declared before the form so that it outlives the form and the probe, which holds on
            // to it until it is freed.
            THandlerLog log;
            auto form = MakeForm();
            // The form owns the probe and frees it at the end of the pass, so nothing deletes it
            // here.
            auto* probe = new TProbe(form.get(), log);
            probe->SetParent(form.get());
            probe->SetBounds(10, 10, 120, 80);
            form->Show();
            Pump();
            // Creating and showing the control sends it messages too; without this they would be
            // added to the count.
            log.Entries.clear();
            SendRouted(*probe, row.Msg);
            // Handles what the message left in the queue, so that a late second entry is counted
            // as well.
            Pump();
            EXPECT_EQ(log.Entries[row.Handler], 1);
        }
    }
};

TEST_F(HandlerRoutingTest, EveryRouteEntersTheButtonsHandlerOnce)
{
    ExpectEachRouteEntersItsHandlerOnce<TCountingButton>(
        ChainRoutes<TCountingButton, TControl, TWinControl, TCustomControl>());
}

TEST_F(HandlerRoutingTest, EveryRouteEntersTheTreeViewsHandlerOnce)
{
    ExpectEachRouteEntersItsHandlerOnce<TCountingTree>(
        ChainRoutes<TCountingTree, TControl, TWinControl, TCustomControl, TCustomTreeView>());
}

TEST_F(HandlerRoutingTest, EveryRouteEntersTheEditsHandlerOnce)
{
    ExpectEachRouteEntersItsHandlerOnce<TCountingEdit>(
        ChainRoutes<TCountingEdit, TControl, TWinControl, TCustomEdit>());
}

TEST_F(HandlerRoutingTest, EveryRouteEntersTheListBoxesHandlerOnce)
{
    ExpectEachRouteEntersItsHandlerOnce<TCountingListBox>(
        ChainRoutes<TCountingListBox, TControl, TWinControl, TCustomListBox>());
}

// A child control's notification and colour question reach the child through its parent, once.
TEST_F(HandlerRoutingTest, ParentsReflectTheirChildrensMessagesToThem)
{
    THandlerLog log;
    auto form = MakeForm();
    auto* edit = new TCountingEdit(form.get(), log);
    edit->SetParent(form.get());
    form->Show();
    Pump();
    log.Entries.clear();
    const HWND child = edit->Handle();
    // The high word of wParam is the notification code and the low word the control id: EN_CHANGE
    // is 0x0300, giving 0x03000000. With an id of 0, lParam's window handle is what names the
    // child.
    SendMessageA(form->Handle(), WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), static_cast<LPARAM>(HandleValue(child)));
    {
        const gdi::TWindowDCGuard dc(child, gdi::TWindowDCGuard::aClient);
        SendMessageA(form->Handle(), WM_CTLCOLOREDIT, HandleValue(dc.DC()), static_cast<LPARAM>(HandleValue(child)));
    }
    // Only the edit was given this log, so all four counts are of the edit's handlers, and one it
    // never entered reads as 0.
    EXPECT_EQ(log.Entries["CNCommand"], 1);
    EXPECT_EQ(log.Entries["CNCtlColor"], 1);
    // The form asked itself nothing: the messages were the child's business.
    EXPECT_EQ(log.Entries["WMCommand"], 0);
    EXPECT_EQ(log.Entries["WMCtlColor"], 0);
}

TEST_F(HandlerRoutingTest, EveryRouteEntersTheMenuWindowsHandlerOnce)
{
    const std::vector<TRouteRow> rows =
        ChainRoutes<TCountingMenuWindow, TControl, TWinControl, TCustomControl, TMenuWindow>();
    ExpectNoMessageInTwoTables(rows);
    for (const TRouteRow& row : rows) {
        SCOPED_TRACE(row.Handler + " from " + row.Table);
        THandlerLog log;
        TPopupMenu menu(nullptr);
        TMenuTracker tracker(menu);
        // A pop-up of its own, as the tracker shows a level.
        auto window = std::make_unique<TCountingMenuWindow>(tracker, nullptr, log);
        // SWP_NOZORDER makes the null insert-after window ignored, and SWP_NOACTIVATE shows the
        // pop-up without activating it.
        SetWindowPos(window->Handle(), nullptr, 10, 10, 120, 80, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
        Pump();
        log.Entries.clear();
        SendRouted(*window, row.Msg);
        Pump();
        // The window takes no double clicks: one arrives as a second press (WndProc's bookkeeping).
        const std::map<UINT, std::string> asPress = {{WM_LBUTTONDBLCLK, "WMLButtonDown"},
                                                     {WM_RBUTTONDBLCLK, "WMRButtonDown"},
                                                     {WM_MBUTTONDBLCLK, "WMMButtonDown"}};
        const auto press = asPress.find(row.Msg);
        // For a WM_LBUTTONDBLCLK row the lookup finds WMLButtonDown, and that count must be 1; a
        // message missing from the map, such as WM_TIMER, is checked under its row's own handler.
        EXPECT_EQ(log.Entries[press != asPress.end() ? press->second : row.Handler], 1);
    }
}

TEST_F(HandlerRoutingTest, EveryRouteEntersTheFormsHandlerOnce)
{
    const std::vector<TRouteRow> rows = ChainRoutes<TCountingForm, TControl, TWinControl, TCustomForm>();
    ExpectNoMessageInTwoTables(rows);
    for (const TRouteRow& row : rows) {
        SCOPED_TRACE(row.Handler + " from " + row.Table);
        // Must outlive the form, since Destroyed is read after CM_RELEASE may already have freed
        // it.
        THandlerLog log;
        auto form = std::make_unique<TCountingForm>(nullptr, log);
        form->SetBounds(100, 100, 300, 200);
        form->Show();
        Pump();
        log.Entries.clear();
        SendRouted(*form, row.Msg);
        Pump();
        // Reads the log and not the form, which may be gone by now. If it is, the unique_ptr has
        // to let go of its pointer or the form would be deleted twice.
        EXPECT_EQ(log.Entries[row.Handler], 1);
        // CM_RELEASE frees the form itself.
        if (log.Destroyed) (void)form.release();
    }
}

}  // namespace
}  // namespace vantrel::vcl::testing
