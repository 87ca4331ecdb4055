#include "controls_fixture.h"

#include <vantrel/platform/vcl/graphics/canvas.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using ControlMouseTest = ControlsTest;

TEST_F(ControlMouseTest, EnterAndLeaveFollowThePointer)
{
    std::vector<std::string> Log;
    auto Form = MakeForm();
    auto* A = new TProbe(Form.get(), &Log, "A");
    A->SetParent(Form.get());
    A->SetBounds(10, 10, 50, 50);
    auto* B = new TProbe(Form.get(), &Log, "B");
    B->SetParent(Form.get());
    B->SetBounds(100, 10, 50, 50);
    Form->Show();
    MouseMoveTo(5, 5);  // the desktop
    Pump();
    ASSERT_TRUE(Log.empty());

    PointAt(*A);
    EXPECT_EQ(Log, (std::vector<std::string>{"A:enter"}));
    EXPECT_EQ(Application()->MouseControl(), A);
    PointAt(*B);
    EXPECT_EQ(Log, (std::vector<std::string>{"A:enter", "A:leave", "B:enter"}));
    MouseMoveTo(900, 700);
    Pump();
    EXPECT_EQ(Log, (std::vector<std::string>{"A:enter", "A:leave", "B:enter", "B:leave"}));
    EXPECT_EQ(Application()->MouseControl(), nullptr);
}

TEST_F(ControlMouseTest, MouseInputReachesTheMethodsInClientCoordinates)
{
    auto Form = MakeForm();
    auto* A = new TProbe(Form.get(), nullptr, "A");
    A->SetParent(Form.get());
    A->SetBounds(20, 30, 50, 50);
    std::vector<std::string> Log;
    A->OnMouseDown = [&](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        Log.push_back("down " + std::to_string(Button) + " " + std::to_string(X) + "," + std::to_string(Y) +
                      (Shift.Contains(ssLeft) ? " left" : "") + (Shift.Contains(ssDouble) ? " double" : ""));
    };
    A->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        Log.push_back("up " + std::to_string(X) + "," + std::to_string(Y));
    };
    A->OnClick = [&](TObject*) { Log.push_back("click"); };
    A->OnDblClick = [&](TObject*) { Log.push_back("dblclick"); };
    Form->Show();
    Pump();

    MouseMoveTo(100 + 20 + 7, 100 + 30 + 9);
    MouseButtonDown(mbLeft);
    Pump();
    EXPECT_EQ(GetCapture(), A->Handle());
    // Dragged outside and released there: captured, but no click.
    MouseMoveTo(10, 10);
    MouseButtonUp(mbLeft);
    Pump();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Log, (std::vector<std::string>{"down 0 7,9 left", "up -110,-120"}));

    Log.clear();
    AdvanceClock(GetDoubleClickTime() + 1);
    MouseMoveTo(100 + 20 + 7, 100 + 30 + 9);
    MouseClick(mbLeft);
    MouseClick(mbLeft);
    Pump();
    EXPECT_EQ(Log, (std::vector<std::string>{"down 0 7,9 left", "click", "up 7,9", "dblclick", "down 0 7,9 left double",
                                             "up 7,9"}));
}

TEST_F(ControlMouseTest, CanvasOutsidePaintingGivesItsDeviceContextBack)
{
    auto Form = MakeForm();
    auto* A = new TProbe(Form.get(), nullptr, "A");
    A->SetParent(Form.get());
    Form->Show();
    Pump();
    const int Dcs = gdi::GdiCounters().dcs;

    A->Canvas()->Brush()->SetColor(clRed);
    A->Canvas()->FillRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(gdi::GdiCounters().dcs, Dcs + 1);
    const TPoint Origin = A->ClientToScreen(Point(0, 0));
    EXPECT_EQ(gdi::GetScreenPixel(Origin.X + 2, Origin.Y + 2), RGB(255, 0, 0));
    Pump();  // the idle step
    EXPECT_EQ(gdi::GdiCounters().dcs, Dcs);
    EXPECT_EQ(A->Canvas()->Brush()->Color(), clRed);  // the canvas keeps its objects

    // Destroying the window gives it back too.
    A->Canvas()->FillRect(Rect(0, 0, 10, 10));
    A->RecreateWnd();
    EXPECT_EQ(gdi::GdiCounters().dcs, Dcs);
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
        InPaintHadHandle = Canvas()->HandleAllocated();
        Canvas()->Brush()->SetColor(clBlue);
        Canvas()->FillRect(ClientRect());
    }
};

TEST_F(ControlMouseTest, PaintDrawsThroughTheCanvasBoundToThePaintDC)
{
    auto Form = MakeForm();
    auto* P = new TPainter(Form.get(), nullptr, "P");
    P->SetParent(Form.get());
    P->SetBounds(10, 10, 30, 30);
    Form->Show();
    const int Dcs = gdi::GdiCounters().dcs;
    Pump();
    EXPECT_GE(P->Paints, 1);
    EXPECT_TRUE(P->InPaintHadHandle);
    EXPECT_FALSE(P->Canvas()->HandleAllocated());
    EXPECT_EQ(gdi::GetScreenPixel(100 + 15, 100 + 15), RGB(0, 0, 255));
    EXPECT_EQ(gdi::GdiCounters().dcs, Dcs);
}

}  // namespace
}  // namespace vantrel::vcl::testing
