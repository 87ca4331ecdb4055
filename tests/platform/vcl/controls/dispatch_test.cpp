#include "controls_fixture.h"

#include <stdexcept>

#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

constexpr UINT WM_PROBE = WM_USER + 1;
constexpr UINT WM_OTHER = WM_USER + 2;

// Two levels that both handle WM_PROBE; the lower one also WM_NCHITTEST.
class TLevel1 : public TCustomControl {
public:
    TLevel1(TComponent* AOwner, std::vector<std::string>& ALog) : TCustomControl(AOwner), Log(ALog) {}
    std::vector<std::string>& Log;

    void Dispatch(TMessage& M) override
    {
        switch (M.Msg) {
        case WM_PROBE:
            Log.push_back("level1");
            TCustomControl::Dispatch(M);
            M.Result += 10;
            return;
        case WM_OTHER: Log.push_back("level1 other"); break;
        default: break;
        }
        TCustomControl::Dispatch(M);
    }
    void DefaultHandler(TMessage& M) override
    {
        if (M.Msg == WM_PROBE || M.Msg == WM_OTHER) Log.push_back("default");
        TCustomControl::DefaultHandler(M);
    }
};

class TLevel2 : public TLevel1 {
public:
    using TLevel1::TLevel1;
    void Dispatch(TMessage& M) override
    {
        switch (M.Msg) {
        case WM_PROBE: return WMProbe(M);
        case WM_NCHITTEST: return WMNCHitTest(M);
        default: break;
        }
        TLevel1::Dispatch(M);
    }

private:
    void WMProbe(TMessage& M)
    {
        TLevel1::Dispatch(M);  // inherited
        Log.push_back("level2 sees " + std::to_string(M.Result));
        M.Result += 1;
    }
    void WMNCHitTest(TMessage& M)
    {
        TLevel1::Dispatch(M);
        Log.push_back("hit " + std::to_string(M.Result));
        const TPoint P = ScreenToClient(TWMNCHitTest(M).Pos());
        if (P.X >= Width() - 5) M.Result = HTRIGHT;
    }
};

using ControlDispatchTest = ControlsTest;

TEST_F(ControlDispatchTest, DerivedHandlersRunTheAncestorsFirstAndPassTheRestOn)
{
    std::vector<std::string> Log;
    auto Form = MakeForm();
    auto* Control = new TLevel2(Form.get(), Log);
    Control->SetParent(Form.get());
    Control->SetBounds(0, 0, 100, 50);
    Form->Show();
    Pump();

    EXPECT_EQ(SendMessageA(Control->Handle(), WM_PROBE, 0, 0), 11);
    EXPECT_EQ(Log, (std::vector<std::string>{"level1", "default", "level2 sees 10"}));

    Log.clear();
    Control->Perform(WM_OTHER, 0, 0);
    EXPECT_EQ(Log, (std::vector<std::string>{"level1 other", "default"}));

    // The window system's answer first, then the derived class refines it.
    Log.clear();
    EXPECT_EQ(SendMessageA(Control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(100 + 98, 100 + 10)), HTRIGHT);
    EXPECT_EQ(SendMessageA(Control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(100 + 10, 100 + 10)), HTCLIENT);
    EXPECT_EQ(Log, (std::vector<std::string>{"hit 1", "hit 1"}));
}

TEST_F(ControlDispatchTest, ReplacedWindowProcSeesMessagesFirst)
{
    std::vector<std::string> Log;
    auto Form = MakeForm();
    auto* Control = new TLevel2(Form.get(), Log);
    Control->SetParent(Form.get());
    const TWndMethod Old = Control->WindowProc;
    Control->WindowProc = [&](TMessage& M) {
        if (M.Msg == WM_PROBE) Log.push_back("hook");
        Old(M);
    };
    EXPECT_EQ(Control->Perform(WM_PROBE, 0, 0), 11);
    ASSERT_FALSE(Log.empty());
    EXPECT_EQ(Log.front(), "hook");
    Control->WindowProc = Old;
}

TEST_F(ControlDispatchTest, ExceptionsFromHandlersReachOnExceptionAndTheLoopGoesOn)
{
    auto Form = MakeForm();
    auto* Button = new TButton(Form.get());
    Button->SetParent(Form.get());
    Form->Show();
    Pump();

    std::vector<std::string> Reports;
    TObject* ReportedSender = nullptr;
    Application()->OnException = [&](TObject* Sender, const Exception& E) {
        ReportedSender = Sender;
        Reports.push_back(E.Message());
    };
    int Clicks = 0;
    Button->OnClick = [&](TObject*) {
        ++Clicks;
        if (Clicks == 1) throw EInvalidOperation("first click fails");
        if (Clicks == 2) throw std::runtime_error("not ours");
    };
    Click(*Button);
    Click(*Button);
    Click(*Button);
    EXPECT_EQ(Clicks, 3);
    EXPECT_EQ(Reports, (std::vector<std::string>{"first click fails", "not ours"}));
    EXPECT_EQ(ReportedSender, Button);
    // The failed clicks left no capture behind.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ControlDispatchTest, UnhandledExceptionIsWrittenToStandardError)
{
    auto Form = MakeForm();
    Form->Show();
    Pump();
    Form->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw EConvertError("bad value"); };
    ::testing::internal::CaptureStderr();
    Click(*Form);
    const std::string Text = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Text, "Exception EConvertError: bad value\n");
}

}  // namespace
}  // namespace vantrel::vcl::testing
