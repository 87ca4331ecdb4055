/*
 * Follows a message through a control, from WindowProc through Dispatch and the virtual handlers
 * to DefaultHandler, and checks what becomes of exceptions thrown on the way. Two nested test
 * classes log each stop, so the tests can compare both the order of the calls and the result that
 * is built up. The last two tests throw from event handlers during real clicks, once with an
 * OnException handler set and once without.
 */
#include "controls_fixture.h"

#include <stdexcept>

#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

constexpr UINT WM_PROBE = WM_USER + 1;
constexpr UINT WM_OTHER = WM_USER + 2;

// Two levels that both handle WM_PROBE, which no library class knows: the upper one introduces
// its handler, the lower one overrides it and also the library's hit-test handler.
class TLevel1 : public TCustomControl {
public:
    TLevel1(TComponent* AOwner, std::vector<std::string>& ALog) : TCustomControl(AOwner), Log(ALog) {}
    // Held by reference, so the vector must outlive the control; the tests declare log before
    // form, which destroys it after the form and its controls.
    std::vector<std::string>& Log;

    void Dispatch(TMessage& M) override
    {
        // WM_PROBE ends here, and its handler calls DefaultHandler itself. WM_OTHER is only noted
        // and goes on to the base class, which passes it to DefaultHandler as an unknown message.
        switch (M.Msg) {
        case WM_PROBE: return WMProbe(M);
        case WM_OTHER: Log.push_back("level1 other"); break;
        default: break;
        }
        TCustomControl::Dispatch(M);
    }
    void DefaultHandler(TMessage& M) override
    {
        // Other messages arrive here too, so only the two test messages are logged to keep the
        // expected logs exact.
        if (M.Msg == WM_PROBE || M.Msg == WM_OTHER) Log.push_back("default");
        TCustomControl::DefaultHandler(M);
    }

protected:
    virtual void WMProbe(TMessage& M)
    {
        Log.push_back("level1");
        DefaultHandler(M);
        // Added after DefaultHandler, which leaves 0 for this message, so TLevel2 sees 10 and
        // finishes with 11.
        M.Result += 10;
    }
};

class TLevel2 : public TLevel1 {
public:
    using TLevel1::TLevel1;

private:
    // Reached through TLevel1::Dispatch because WMProbe is virtual; this class needs no Dispatch
    // of its own.
    void WMProbe(TMessage& M) override
    {
        TLevel1::WMProbe(M);  // inherited
        Log.push_back("level2 sees " + std::to_string(M.Result));
        M.Result += 1;
    }
    void WMNCHitTest(TWMNCHitTest& M) override
    {
        // Must run first, since it fills in the Result that is logged and perhaps replaced below.
        TLevel1::WMNCHitTest(M);  // inherited
        Log.push_back("hit " + std::to_string(M.Result));
        const TPoint p = ScreenToClient(M.Pos());
        // The rightmost five pixels count as a sizing edge: at a width of 100 that is x from 95
        // up.
        if (p.X >= Width() - 5) M.Result = HTRIGHT;
    }
};

using ControlDispatchTest = ControlsTest;

TEST_F(ControlDispatchTest, DerivedHandlersRunTheAncestorsFirstAndPassTheRestOn)
{
    std::vector<std::string> log;
    auto form = MakeForm();
    auto* control = new TLevel2(form.get(), log);
    control->SetParent(form.get());
    control->SetBounds(0, 0, 100, 50);
    form->Show();
    Pump();

    EXPECT_EQ(SendMessageA(control->Handle(), WM_PROBE, 0, 0), 11);
    EXPECT_EQ(log, (std::vector<std::string>{"level1", "default", "level2 sees 10"}));

    log.clear();
    control->Perform(WM_OTHER, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"level1 other", "default"}));

    // The window system's answer first, then the derived class refines it.
    log.clear();
    // Hit-test positions are screen coordinates. The control lies at (100, 100), so 198 becomes
    // client x 98, inside the edge strip, while 110 in the next call becomes 10 and stays
    // HTCLIENT.
    EXPECT_EQ(SendMessageA(control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(100 + 98, 100 + 10)), HTRIGHT);
    EXPECT_EQ(SendMessageA(control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(100 + 10, 100 + 10)), HTCLIENT);
    // Both entries show HTCLIENT, which is 1, because the handler logs the inherited answer before
    // changing it.
    EXPECT_EQ(log, (std::vector<std::string>{"hit 1", "hit 1"}));
}

TEST_F(ControlDispatchTest, ReplacedWindowProcSeesMessagesFirst)
{
    std::vector<std::string> log;
    auto form = MakeForm();
    auto* control = new TLevel2(form.get(), log);
    control->SetParent(form.get());
    const TWndMethod old = control->WindowProc;
    control->WindowProc = [&](TMessage& M) {
        if (M.Msg == WM_PROBE) log.push_back("hook");
        old(M);
    };
    // Perform goes through WindowProc without needing a window, as the form is never shown; 11
    // shows that the hook passed the message on and the result came back.
    EXPECT_EQ(control->Perform(WM_PROBE, 0, 0), 11);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "hook");
    // The hook refers to old, which is destroyed before form, so the original procedure is put
    // back while both still exist.
    control->WindowProc = old;
}

TEST_F(ControlDispatchTest, ExceptionsFromHandlersReachOnExceptionAndTheLoopGoesOn)
{
    auto form = MakeForm();
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    form->Show();
    Pump();

    std::vector<std::string> reports;
    TObject* reportedSender = nullptr;
    Application()->OnException = [&](TObject* Sender, const Exception& E) {
        reportedSender = Sender;
        reports.push_back(E.Message());
    };
    int clicks = 0;
    button->OnClick = [&](TObject*) {
        // Counted before throwing, so failed clicks are included and the third one runs through
        // without an exception.
        ++clicks;
        if (clicks == 1) throw EInvalidOperation("first click fails");
        if (clicks == 2) throw std::runtime_error("not ours");
    };
    Click(*button);
    Click(*button);
    Click(*button);
    EXPECT_EQ(clicks, 3);
    // The std::runtime_error is not a library exception, yet it reaches the same handler as an
    // Exception carrying its text.
    EXPECT_EQ(reports, (std::vector<std::string>{"first click fails", "not ours"}));
    EXPECT_EQ(reportedSender, button);
    // The failed clicks left no capture behind.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ControlDispatchTest, UnhandledExceptionIsWrittenToStandardError)
{
    auto form = MakeForm();
    form->Show();
    Pump();
    // OnException is not set in this test, so the report goes to standard error, with the class
    // name of the thrown exception in front of its message.
    form->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw EConvertError("bad value"); };
    ::testing::internal::CaptureStderr();
    Click(*form);
    const std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(text, "Exception EConvertError: bad value\n");
}

}  // namespace
}  // namespace vantrel::vcl::testing
