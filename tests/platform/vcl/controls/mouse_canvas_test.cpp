/*
 * Drives fake pointer input and painting through real controls on a shown form, then checks the
 * event log, the mouse capture, the count of live device contexts and the pixels on the screen.
 * Input is queued first and takes effect when the message queue is pumped, so checks follow a
 * pump. Screen positions are worked out from the form's client origin at (100, 100). The canvas
 * tests compare against a device context count taken at the start, as only the difference matters.
 */
#include "controls_fixture.h"

#include <vantrel/platform/vcl/graphics/canvas.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using ControlMouseTest = ControlsTest;

TEST_F(ControlMouseTest, EnterAndLeaveFollowThePointer)
{
    // Declared before the form, so it is destroyed after it: the probes are given its address and
    // must not outlive it.
    std::vector<std::string> log;
    auto form = MakeForm();
    auto* a = new TProbe(form.get(), &log, "A");
    a->SetParent(form.get());
    a->SetBounds(10, 10, 50, 50);
    auto* b = new TProbe(form.get(), &log, "B");
    b->SetParent(form.get());
    b->SetBounds(100, 10, 50, 50);
    form->Show();
    // Park the pointer off the form first, so that the first enter comes from the move onto A and
    // not from the window appearing under the pointer.
    MouseMoveTo(5, 5);  // the desktop
    Pump();
    ASSERT_TRUE(log.empty());

    PointAt(*a);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter"}));
    EXPECT_EQ(Application()->MouseControl(), a);
    PointAt(*b);
    // The old control is left before the new one is entered.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:leave", "B:enter"}));
    MouseMoveTo(900, 700);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:leave", "B:enter", "B:leave"}));
    EXPECT_EQ(Application()->MouseControl(), nullptr);
}

TEST_F(ControlMouseTest, PointerLeavingTheScreenLeavesTheControlUnderIt)
{
    std::vector<std::string> log;
    auto form = MakeForm();
    auto* a = new TProbe(form.get(), &log, "A");
    a->SetParent(form.get());
    a->SetBounds(10, 10, 50, 50);
    form->Show();
    PointAt(*a);
    MouseLeaveScreen();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:leave"}));
    EXPECT_EQ(Application()->MouseControl(), nullptr);
    // Leaving cleared the control under the mouse, so coming back to the same one counts as a
    // fresh enter.
    PointAt(*a);
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "A:leave", "A:enter"}));
}

TEST_F(ControlMouseTest, MouseInputReachesTheMethodsInClientCoordinates)
{
    auto form = MakeForm();
    auto* a = new TProbe(form.get(), nullptr, "A");
    a->SetParent(form.get());
    a->SetBounds(20, 30, 50, 50);
    std::vector<std::string> log;
    a->OnMouseDown = [&](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        log.push_back("down " + std::to_string(Button) + " " + std::to_string(X) + "," + std::to_string(Y) +
                      (Shift.Contains(ssLeft) ? " left" : "") + (Shift.Contains(ssDouble) ? " double" : ""));
    };
    a->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        log.push_back("up " + std::to_string(X) + "," + std::to_string(Y));
    };
    a->OnClick = [&](TObject*) { log.push_back("click"); };
    a->OnDblClick = [&](TObject*) { log.push_back("dblclick"); };
    form->Show();
    Pump();

    // Form origin plus control position plus the offset wanted inside it: (127, 139) on the screen
    // is (7, 9) in the control.
    MouseMoveTo(100 + 20 + 7, 100 + 30 + 9);
    MouseButtonDown(mbLeft);
    Pump();
    EXPECT_EQ(GetCapture(), a->Handle());
    // Dragged outside and released there: captured, but no click.
    MouseMoveTo(10, 10);
    MouseButtonUp(mbLeft);
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    // Captured input stays relative to the control, so it can be negative: 10 - 120 = -110 and 10
    // - 130 = -120.
    EXPECT_EQ(log, (std::vector<std::string>{"down 0 7,9 left", "up -110,-120"}));

    log.clear();
    // Let the double-click time run out, or the earlier press could pair with the next one. The
    // clock then stands still, so the two clicks below do form a double click.
    AdvanceClock(GetDoubleClickTime() + 1);
    MouseMoveTo(100 + 20 + 7, 100 + 30 + 9);
    MouseClick(mbLeft);
    MouseClick(mbLeft);
    Pump();
    // Click comes before the mouse-up handler and double click before the second mouse-down. The
    // second release brings no further click.
    EXPECT_EQ(log, (std::vector<std::string>{"down 0 7,9 left", "click", "up 7,9", "dblclick", "down 0 7,9 left double",
                                             "up 7,9"}));
}

TEST_F(ControlMouseTest, CanvasOutsidePaintingGivesItsDeviceContextBack)
{
    auto form = MakeForm();
    auto* a = new TProbe(form.get(), nullptr, "A");
    a->SetParent(form.get());
    form->Show();
    Pump();
    // Taken after the first pump, when the initial painting is over.
    const int dcs = gdi::GdiCounters().dcs;

    a->Canvas()->Brush()->SetColor(clRed);
    a->Canvas()->FillRect(Rect(0, 0, 10, 10));
    // Drawing outside a paint makes the canvas fetch a device context, which it keeps until the
    // idle step.
    EXPECT_EQ(gdi::GdiCounters().dcs, dcs + 1);
    const TPoint origin = a->ClientToScreen(Point(0, 0));
    EXPECT_EQ(gdi::GetScreenPixel(origin.X + 2, origin.Y + 2), RGB(255, 0, 0));
    Pump();  // the idle step
    EXPECT_EQ(gdi::GdiCounters().dcs, dcs);
    EXPECT_EQ(a->Canvas()->Brush()->Color(), clRed);  // the canvas keeps its objects

    // Destroying the window gives it back too.
    a->Canvas()->FillRect(Rect(0, 0, 10, 10));
    // No pump here: the count must drop as part of destroying the old window.
    a->RecreateWnd();
    EXPECT_EQ(gdi::GdiCounters().dcs, dcs);
}

class TPainter : public TProbe {
public:
    using TProbe::TProbe;
    int Paints = 0;
    bool InPaintHadHandle = false;

protected:
    void Paint() override
    {
        ++Paints;
        // Read before any drawing, because drawing would itself allocate a handle and hide whether
        // one was already bound.
        InPaintHadHandle = Canvas()->HandleAllocated();
        Canvas()->Brush()->SetColor(clBlue);
        Canvas()->FillRect(ClientRect());
    }
};

TEST_F(ControlMouseTest, PaintDrawsThroughTheCanvasBoundToThePaintDC)
{
    auto form = MakeForm();
    auto* p = new TPainter(form.get(), nullptr, "P");
    p->SetParent(form.get());
    p->SetBounds(10, 10, 30, 30);
    form->Show();
    const int dcs = gdi::GdiCounters().dcs;
    Pump();
    EXPECT_GE(p->Paints, 1);
    EXPECT_TRUE(p->InPaintHadHandle);
    EXPECT_FALSE(p->Canvas()->HandleAllocated());
    // Client point (15, 15) of the form lies 5 pixels inside the control, which covers 10 to 40
    // both ways.
    EXPECT_EQ(gdi::GetScreenPixel(100 + 15, 100 + 15), RGB(0, 0, 255));
    EXPECT_EQ(gdi::GdiCounters().dcs, dcs);
}

}  // namespace
}  // namespace vantrel::vcl::testing
