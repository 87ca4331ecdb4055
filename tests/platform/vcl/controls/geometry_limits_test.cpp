// Control geometry at the ends of the 32-bit range: bounds set through the property setters,
// client sizes, coordinate conversion, alignment and pointer input. Stored values stay as set;
// everything computed from them stays within the window system's coordinate range.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/win/coord_range.h>

#include "controls_fixture.h"

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using ControlGeometryLimitsTest = ControlsTest;

// Bounds as set and the rectangle a window placed there holds (edges and size clamped to the
// coordinate range, a negative size empty). The last row is an ordinary placement, so every
// control also comes back from the extremes.
struct TBoundsCase {
    int Left, Top, Width, Height;
    TRect Placed;
};

constexpr TBoundsCase BoundsCases[] = {
    {INT_MAX, 0, INT_MAX, 10, {kMaxCoord, 0, kMaxCoord, 10}},
    {0, INT_MIN, 50, INT_MAX, {0, kMinCoord, 50, -1}},
    {INT_MIN, INT_MIN, INT_MIN, INT_MIN, {kMinCoord, kMinCoord, kMinCoord, kMinCoord}},
    {-1000, -1000, INT_MAX, INT_MAX, {-1000, -1000, kMaxCoord - 1000, kMaxCoord - 1000}},
    {INT_MAX - 5, 10, 10, 10, {kMaxCoord, 10, kMaxCoord, 20}},
    {kMaxCoord + 1, kMinCoord - 1, 5, 5, {kMaxCoord, kMinCoord, kMaxCoord, kMinCoord + 4}},
    {10, 20, 30, 40, {10, 20, 40, 60}},
};

TEST_F(ControlGeometryLimitsTest, ExtremeBoundsAreKeptAndMapIntoTheRange)
{
    auto form = MakeForm();
    auto* plain = new TControl(form.get());
    plain->SetParent(form.get());
    auto* probe = new TProbe(form.get(), nullptr, "P");
    probe->SetParent(form.get());
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetCaption("OK");
    form->Show();
    Pump();

    for (const TBoundsCase& c : BoundsCases) {
        for (TControl* control : {plain, static_cast<TControl*>(probe), static_cast<TControl*>(button)}) {
            const bool windowed = control != plain;
            SCOPED_TRACE(::testing::Message() << (windowed ? "windowed " : "plain ") << c.Left << "," << c.Top << " "
                                              << c.Width << "x" << c.Height);
            control->SetLeft(c.Left);
            control->SetTop(c.Top);
            control->SetWidth(c.Width);
            control->SetHeight(c.Height);
            Pump();  // the button paints at its new place

            // A window's size is never negative; otherwise what was set is what reads back.
            EXPECT_EQ(control->Left(), c.Left);
            EXPECT_EQ(control->Top(), c.Top);
            EXPECT_EQ(control->Width(), windowed ? std::max(c.Width, 0) : c.Width);
            EXPECT_EQ(control->Height(), windowed ? std::max(c.Height, 0) : c.Height);
            EXPECT_EQ(control->BoundsRect(), c.Placed);
            EXPECT_EQ(control->ClientRect(), (TRect{0, 0, c.Placed.Width(), c.Placed.Height()}));

            // The form's client area is at (100, 100) on the screen.
            const TPoint origin{ClampCoord(std::int64_t{100} + c.Placed.Left),
                                ClampCoord(std::int64_t{100} + c.Placed.Top)};
            EXPECT_EQ(control->ClientOrigin(), origin);
            if (windowed) {
                TPoint fromWindow{0, 0};
                ClientToScreen(static_cast<TWinControl*>(control)->Handle(), &fromWindow);
                EXPECT_EQ(fromWindow, origin);
            }
            EXPECT_EQ(control->ClientToScreen(Point(0, 0)), origin);
            EXPECT_EQ(control->ClientToScreen(Point(INT_MAX, INT_MIN)), (TPoint{kMaxCoord, kMinCoord}));
            EXPECT_EQ(control->ClientToScreen(Point(INT_MIN, INT_MAX)), (TPoint{kMinCoord, kMaxCoord}));
            EXPECT_EQ(control->ScreenToClient(origin), (TPoint{0, 0}));
            EXPECT_EQ(control->ScreenToClient(Point(INT_MAX, INT_MIN)), (TPoint{kMaxCoord, kMinCoord}));
            EXPECT_EQ(control->ScreenToClient(Point(INT_MIN, INT_MAX)), (TPoint{kMinCoord, kMaxCoord}));

            // A rectangle wider than an int can say: its size is saturated, then placed.
            control->SetBoundsRect(TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
            EXPECT_EQ(control->Left(), INT_MIN);
            EXPECT_EQ(control->Width(), INT_MAX);
            EXPECT_EQ(control->BoundsRect(), (TRect{kMinCoord, kMinCoord, -1, -1}));
            control->SetBounds(c.Left, c.Top, c.Width, c.Height);
        }
    }
    EXPECT_EQ(probe->BoundsRect(), (TRect{10, 20, 40, 60}));
}

TEST_F(ControlGeometryLimitsTest, BoundsSetBeforeTheWindowExistsSurviveItsCreation)
{
    for (const TBoundsCase& c : BoundsCases) {
        SCOPED_TRACE(::testing::Message() << c.Left << "," << c.Top << " " << c.Width << "x" << c.Height);
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(c.Left, c.Top, c.Width, c.Height);
        auto* probe = new TProbe(form.get(), nullptr, "P");
        probe->SetParent(form.get());
        probe->SetBounds(c.Left, c.Top, c.Width, c.Height);
        ASSERT_FALSE(form->HandleAllocated());
        // Before the windows exist the sizes read as the windows will hold them.
        for (TControl* control : {static_cast<TControl*>(form.get()), static_cast<TControl*>(probe)}) {
            EXPECT_EQ(control->Width(), std::max(c.Width, 0));
            EXPECT_EQ(control->Height(), std::max(c.Height, 0));
        }
        form->Show();
        Pump();

        // The lowest int as a position or size is a position or size, not "use the default".
        RECT r;
        GetWindowRect(form->Handle(), &r);
        EXPECT_EQ(r, c.Placed);
        for (TControl* control : {static_cast<TControl*>(form.get()), static_cast<TControl*>(probe)}) {
            EXPECT_EQ(control->Left(), c.Left);
            EXPECT_EQ(control->Top(), c.Top);
            EXPECT_EQ(control->Width(), std::max(c.Width, 0));
            EXPECT_EQ(control->Height(), std::max(c.Height, 0));
            EXPECT_EQ(control->BoundsRect(), c.Placed);
        }
    }
}

TEST_F(ControlGeometryLimitsTest, ClientSizeKeepsTheFrameAfterExtremeSizes)
{
    auto form = MakeForm();
    form->SetBorderStyle(bsSingle);
    auto* plain = new TControl(form.get());
    plain->SetParent(form.get());
    form->Show();
    Pump();

    for (TControl* control : {static_cast<TControl*>(form.get()), plain}) {
        const int frameWidth = control->Width() - control->ClientWidth();
        const int frameHeight = control->Height() - control->ClientHeight();
        if (control == form.get()) {
            ASSERT_GT(frameWidth, 0);
        }
        for (int extreme : {INT_MAX, INT_MIN, kMaxCoord + 1, -1}) {
            SCOPED_TRACE(::testing::Message() << (control == plain ? "plain " : "form ") << extreme);
            control->SetWidth(extreme);
            control->SetHeight(extreme);
            EXPECT_GE(control->ClientWidth(), 0);
            EXPECT_LE(control->ClientWidth(), kMaxCoord);
            control->SetClientWidth(100);
            control->SetClientHeight(60);
            // A window smaller than its frame has no client area to tell the frame by.
            if (extreme > 0) {
                EXPECT_EQ(control->ClientWidth(), 100);
                EXPECT_EQ(control->ClientHeight(), 60);
                EXPECT_EQ(control->Width(), 100 + frameWidth);
                EXPECT_EQ(control->Height(), 60 + frameHeight);
            }

            control->SetClientWidth(extreme);
            control->SetClientHeight(extreme);
            EXPECT_GE(control->ClientWidth(), 0);
            EXPECT_LE(control->ClientWidth(), kMaxCoord);
            EXPECT_GE(control->ClientHeight(), 0);
            EXPECT_LE(control->ClientHeight(), kMaxCoord);
        }
    }
}

TEST_F(ControlGeometryLimitsTest, AlignmentSumsAreClampedToTheRange)
{
    auto form = MakeForm();  // client area 300 x 200
    auto make = [&](const char* Name, TAlign Align, int Width, int Height) {
        auto* c = new TProbe(form.get(), nullptr, Name);
        c->SetParent(form.get());
        c->SetBounds(0, 0, Width, Height);
        c->SetAlign(Align);
        return c;
    };
    form->Show();
    Pump();
    auto* top = make("Top", alTop, 10, INT_MAX);
    auto* bottom = make("Bottom", alBottom, 10, INT_MAX);
    auto* left = make("Left", alLeft, INT_MAX, 10);
    auto* right = make("Right", alRight, INT_MAX, 10);
    auto* client = make("Client", alClient, 10, 10);
    form->Realign();
    Pump();

    // Each side takes its whole size; what is left of the client area is clamped at each step.
    EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 300, kMaxCoord}));
    EXPECT_EQ(top->Height(), INT_MAX);
    EXPECT_EQ(bottom->Top(), kMinCoord);
    EXPECT_EQ(bottom->Height(), INT_MAX);
    EXPECT_EQ(left->Left(), 0);
    EXPECT_EQ(left->Top(), kMaxCoord);
    EXPECT_EQ(left->Width(), INT_MAX);
    EXPECT_EQ(right->Left(), kMinCoord);
    EXPECT_EQ(right->Width(), INT_MAX);
    EXPECT_EQ(client->Left(), kMaxCoord);
    EXPECT_EQ(client->Width(), 0);
    EXPECT_EQ(client->Height(), 0);

    // Back to ordinary sizes, the sides share the client area again.
    top->SetHeight(20);
    bottom->SetHeight(30);
    left->SetWidth(40);
    right->SetWidth(50);
    Pump();
    EXPECT_EQ(client->BoundsRect(), (TRect{40, 20, 250, 170}));
}

TEST_F(ControlGeometryLimitsTest, PointerOverAFarPlacedControlReachesItsHandlers)
{
    auto form = MakeForm();
    auto* probe = new TProbe(form.get(), nullptr, "P");
    probe->SetParent(form.get());
    // Placed far up and left, reaching over the whole form.
    probe->SetBounds(-70000, -70000, INT_MAX, INT_MAX);
    std::string log;
    auto at = [](const char* What, int X, int Y) {
        return std::string(What) + " " + std::to_string(X) + "," + std::to_string(Y) + ";";
    };
    probe->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) { log += at("down", X, Y); };
    probe->OnMouseMove = [&](TObject*, TShiftState, int X, int Y) { log += at("move", X, Y); };
    probe->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int X, int Y) { log += at("up", X, Y); };
    probe->OnClick = [&](TObject*) { log += "click;"; };
    form->Show();
    Pump();

    // Mouse messages carry 16-bit client coordinates.
    auto packed = [&](const char* What, TPoint Screen) {
        const TPoint p = probe->ScreenToClient(Screen);
        return at(What, static_cast<std::int16_t>(p.X), static_cast<std::int16_t>(p.Y));
    };
    const TPoint inside{105, 107};
    EXPECT_EQ(probe->ScreenToClient(inside), (TPoint{70005, 70007}));
    MouseMoveTo(inside.X, inside.Y);
    MouseClick(mbLeft);
    Pump();
    EXPECT_EQ(log, packed("move", inside) + packed("down", inside) + "click;" + packed("up", inside));

    // Pressed again and dragged, under the capture, to the far corner of the client area: the
    // pointer stops at the screen's edge, off the form but still over the control's own client
    // area, so the release clicks.
    log.clear();
    AdvanceClock(GetDoubleClickTime() + 1);
    MouseButtonDown(mbLeft);
    Pump();
    const TPoint far = probe->ClientToScreen(Point(INT_MIN, INT_MAX));
    EXPECT_EQ(far, (TPoint{kMinCoord, kMaxCoord}));
    MouseMoveTo(far.X, far.Y);
    MouseButtonUp(mbLeft);
    Pump();
    const TPoint edge{0, GetSystemMetrics(SM_CYSCREEN) - 1};
    EXPECT_EQ(log, packed("down", inside) + packed("move", edge) + "click;" + packed("up", edge));
}

}  // namespace
}  // namespace vantrel::vcl::testing
