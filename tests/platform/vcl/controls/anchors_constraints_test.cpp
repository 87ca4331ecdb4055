// Anchors and size constraints: children of a shown form whose window is resized from outside
// the library, placed by their anchors, by alignment and directly, always within their limits.

#include <memory>
#include <string>
#include <vector>

#include <vantrel/platform/vcl/exceptions.h>

#include "controls_fixture.h"

namespace vantrel::vcl::testing {
namespace {

using namespace win;

class AnchorsTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        Form = MakeForm();
        Form->Show();
        Pump();
    }

    void TearDown() override
    {
        Form.reset();
        Pump();
        ControlsTest::TearDown();
    }

    // The form's window takes a new size the way a user's drag of its frame would give it: by
    // the window system, not through the form's SetBounds. The form has no border, so this is
    // its client size too.
    void ResizeWindow(int Width, int Height)
    {
        SetWindowPos(Form->Handle(), nullptr, 0, 0, Width, Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    }

    TProbe* AddWindowed(int Left, int Top, int Width, int Height)
    {
        auto* probe = new TProbe(Form.get(), nullptr, "Probe" + std::to_string(++FCount));
        probe->SetParent(Form.get());
        probe->SetBounds(Left, Top, Width, Height);
        return probe;
    }

    TControl* AddPlain(int Left, int Top, int Width, int Height)
    {
        auto* control = new TControl(Form.get());
        control->SetParent(Form.get());
        control->SetBounds(Left, Top, Width, Height);
        return control;
    }

    std::unique_ptr<TForm> Form;

private:
    int FCount = 0;
};

struct TBounds {
    int Left, Top, Width, Height;
    bool operator==(const TBounds&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TBounds& B)
{
    return Out << "(" << B.Left << ", " << B.Top << ", " << B.Width << ", " << B.Height << ")";
}

TBounds BoundsOf(const TControl& C) { return {C.Left(), C.Top(), C.Width(), C.Height()}; }

// Where the window itself is, in its parent's client coordinates.
TBounds WindowBoundsOf(TWinControl& C)
{
    RECT r;
    GetWindowRect(C.Handle(), &r);
    POINT corners[2] = {Point(r.Left, r.Top), Point(r.Right, r.Bottom)};
    MapWindowPoints(nullptr, GetParent(C.Handle()), corners, 2);
    return {corners[0].X, corners[0].Y, corners[1].X - corners[0].X, corners[1].Y - corners[0].Y};
}

// A child at (100, 60), 60 x 40, in the 300 x 200 form, then the form at 400 x 260 (grown by
// 100 and 60), at 270 x 170 (shrunk by 30 and 30) and back at 300 x 200. A side anchored on
// neither edge keeps its centre at the same fraction of the parent: 130 of 300 is 173 of 400
// and 117 of 270; 80 of 200 is 104 of 260 and 68 of 170.
struct TAnchorCase {
    const char* Name;
    TAnchors Anchors;
    TBounds Grown, Shrunk;
};

const TAnchorCase AnchorCases[] = {
    {"left top", {akLeft, akTop}, {100, 60, 60, 40}, {100, 60, 60, 40}},
    {"right bottom", {akRight, akBottom}, {200, 120, 60, 40}, {70, 30, 60, 40}},
    {"all four", {akLeft, akTop, akRight, akBottom}, {100, 60, 160, 100}, {100, 60, 30, 10}},
    {"left bottom", {akLeft, akBottom}, {100, 120, 60, 40}, {100, 30, 60, 40}},
    {"top right bottom", {akTop, akRight, akBottom}, {200, 60, 60, 100}, {70, 60, 60, 10}},
    {"top only", {akTop}, {143, 60, 60, 40}, {87, 60, 60, 40}},
    {"none", {}, {143, 84, 60, 40}, {87, 48, 60, 40}},
    {"left right", {akLeft, akRight}, {100, 84, 160, 40}, {100, 48, 30, 40}},
};

TEST_F(AnchorsTest, ResizedParentPlacesEachChildByItsAnchorsAndBackExactly)
{
    for (const TAnchorCase& c : AnchorCases) {
        SCOPED_TRACE(c.Name);
        ResizeWindow(300, 200);
        TProbe* windowed = AddWindowed(100, 60, 60, 40);
        TControl* plain = AddPlain(100, 60, 60, 40);
        windowed->SetAnchors(c.Anchors);
        plain->SetAnchors(c.Anchors);
        const TBounds start{100, 60, 60, 40};

        ResizeWindow(400, 260);
        EXPECT_EQ(BoundsOf(*windowed), c.Grown);
        EXPECT_EQ(WindowBoundsOf(*windowed), c.Grown);
        EXPECT_EQ(BoundsOf(*plain), c.Grown);

        ResizeWindow(270, 170);
        EXPECT_EQ(BoundsOf(*windowed), c.Shrunk);
        EXPECT_EQ(WindowBoundsOf(*windowed), c.Shrunk);
        EXPECT_EQ(BoundsOf(*plain), c.Shrunk);

        ResizeWindow(300, 200);
        EXPECT_EQ(BoundsOf(*windowed), start);
        EXPECT_EQ(BoundsOf(*plain), start);
        delete windowed;
        delete plain;
    }
}

// A child's resize handler frees siblings the same resize has still to place: those are skipped,
// and every child left, before and after them, is placed.
TEST_F(AnchorsTest, ChildrenFreedByAResizeHandlerAreSkippedAndTheRestPlaced)
{
    ResizeWindow(300, 200);
    std::vector<TControl*> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(AddPlain(10 * i, 10, 20, 20));
        children.back()->SetAnchors({akLeft, akTop, akRight});
    }
    // The second child's handler frees the fourth and the fifth, once.
    children[1]->OnResize = TNotifyEvent([&](TObject*) {
        if (children[3] == nullptr) return;
        delete children[3];
        delete children[4];
        children[3] = children[4] = nullptr;
    });
    ResizeWindow(350, 200);
    ASSERT_EQ(Form->ControlCount(), 4);
    for (int i : {0, 1, 2, 5}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BoundsOf(*children[static_cast<std::size_t>(i)]), (TBounds{10 * i, 10, 70, 20}));
    }
}

TEST_F(AnchorsTest, TheFormsOwnSetBoundsMovesAnchoredChildrenToo)
{
    TProbe* probe = AddWindowed(250, 150, 40, 40);
    probe->SetAnchors({akRight, akBottom});
    Form->SetBounds(Form->Left(), Form->Top(), 350, 230);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{300, 180, 40, 40}));
    Form->SetClientWidth(300);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{250, 180, 40, 40}));
}

TEST_F(AnchorsTest, DistancesAreTakenAgainWhereTheControlIsPutOrReanchored)
{
    TProbe* probe = AddWindowed(250, 150, 40, 40);
    probe->SetAnchors({akRight, akBottom});
    ResizeWindow(320, 220);
    ASSERT_EQ(BoundsOf(*probe), (TBounds{270, 170, 40, 40}));

    // Moved by the program: 10 from the right and the bottom edge now.
    probe->SetBounds(270, 170, 40, 40);
    probe->SetLeft(200);
    ResizeWindow(350, 250);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{230, 200, 40, 40}));

    // Anchored anew to the left and top: it stays where it now is, whatever the size.
    probe->SetAnchors({akLeft, akTop});
    ResizeWindow(300, 200);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{230, 200, 40, 40}));
    // And to the right again, from there.
    probe->SetAnchors({akRight});
    ResizeWindow(320, 200);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{250, 200, 40, 40}));
}

TEST_F(AnchorsTest, AControlPlacedBeforeTheParentHasAWindowCountsFromTheShownSize)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 100);
    auto* probe = new TProbe(form.get(), nullptr, "Early");
    probe->SetParent(form.get());
    probe->SetBounds(150, 60, 30, 20);
    probe->SetAnchors({akLeft, akTop, akRight});
    EXPECT_FALSE(form->HandleAllocated());
    form->Show();
    Pump();
    SetWindowPos(form->Handle(), nullptr, 0, 0, 260, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{150, 60, 90, 20}));
}

TEST_F(AnchorsTest, AlignedControlsIgnoreTheirAnchorsUntilAlignedNoMore)
{
    TProbe* probe = AddWindowed(10, 10, 50, 30);
    probe->SetAnchors({akRight, akBottom});
    probe->SetAlign(alTop);
    ResizeWindow(360, 240);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{0, 0, 360, 30}));
    // Back to no alignment: it stays, and its distances count from there.
    probe->SetAlign(alNone);
    ResizeWindow(380, 250);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{20, 10, 360, 30}));
}

// The window system's own resizing keeps to the form's limits as well, and the children follow
// the size the form took.
TEST_F(AnchorsTest, AFormResizedByTheWindowSystemKeepsItsLimits)
{
    Form->Constraints()->SetMaxWidth(350);
    Form->Constraints()->SetMinHeight(150);
    TProbe* probe = AddWindowed(250, 150, 40, 40);
    probe->SetAnchors({akRight, akBottom});
    ResizeWindow(400, 100);
    EXPECT_EQ(Form->Width(), 350);
    EXPECT_EQ(Form->Height(), 150);
    EXPECT_EQ(WindowBoundsOf(*Form).Width, 350);
    EXPECT_EQ(WindowBoundsOf(*Form).Height, 150);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{300, 100, 40, 40}));
}

// Limits 30..80 wide and 20..50 high; each requested size lands within them, windowed or not.
TEST_F(AnchorsTest, ConstraintsLimitEverySizeSetDirectly)
{
    struct TCase {
        int Width, Height;
        int ExpectedWidth, ExpectedHeight;
    };
    const TCase cases[] = {
        {10, 10, 30, 20}, {100, 100, 80, 50}, {50, 30, 50, 30}, {30, 50, 30, 50}, {-5, 0, 30, 20}, {81, 19, 80, 20},
    };
    TProbe* windowed = AddWindowed(0, 0, 40, 40);
    TControl* plain = AddPlain(0, 0, 40, 40);
    for (TControl* control : {static_cast<TControl*>(windowed), plain}) {
        control->Constraints()->SetMinWidth(30);
        control->Constraints()->SetMaxWidth(80);
        control->Constraints()->SetMinHeight(20);
        control->Constraints()->SetMaxHeight(50);
    }
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Width << " x " << c.Height);
        for (TControl* control : {static_cast<TControl*>(windowed), plain}) {
            control->SetBounds(5, 6, c.Width, c.Height);
            EXPECT_EQ(BoundsOf(*control), (TBounds{5, 6, c.ExpectedWidth, c.ExpectedHeight}));
        }
        EXPECT_EQ(WindowBoundsOf(*windowed), (TBounds{5, 6, c.ExpectedWidth, c.ExpectedHeight}));
        windowed->SetWidth(c.Width);
        EXPECT_EQ(windowed->Width(), c.ExpectedWidth);
        windowed->SetClientHeight(c.Height);
        EXPECT_EQ(windowed->Height(), c.ExpectedHeight);
    }
}

TEST_F(AnchorsTest, ConstraintsHoldWhenAlignmentPlacesTheControl)
{
    TProbe* top = AddWindowed(0, 0, 10, 10);
    top->Constraints()->SetMaxWidth(120);
    top->Constraints()->SetMinHeight(30);
    top->SetAlign(alTop);
    TProbe* left = AddWindowed(0, 0, 5, 10);
    left->Constraints()->SetMinWidth(40);
    left->SetAlign(alLeft);
    TProbe* client = AddWindowed(0, 0, 10, 10);
    client->Constraints()->SetMaxWidth(100);
    client->Constraints()->SetMaxHeight(80);
    client->SetAlign(alClient);
    // The top band keeps its limited size; what follows starts below the height it took.
    EXPECT_EQ(BoundsOf(*top), (TBounds{0, 0, 120, 30}));
    EXPECT_EQ(BoundsOf(*left), (TBounds{0, 30, 40, 170}));
    EXPECT_EQ(BoundsOf(*client), (TBounds{40, 30, 100, 80}));
    ResizeWindow(100, 90);
    EXPECT_EQ(BoundsOf(*top), (TBounds{0, 0, 100, 30}));
    EXPECT_EQ(BoundsOf(*left), (TBounds{0, 30, 40, 60}));
    EXPECT_EQ(BoundsOf(*client), (TBounds{40, 30, 60, 60}));
}

TEST_F(AnchorsTest, AnAnchoredControlGrowsNoFurtherThanItsLimitAndComesBack)
{
    TProbe* probe = AddWindowed(100, 60, 60, 40);
    probe->SetAnchors({akLeft, akTop, akRight, akBottom});
    probe->Constraints()->SetMaxWidth(100);
    probe->Constraints()->SetMinHeight(30);
    ResizeWindow(400, 180);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{100, 60, 100, 30}));
    ResizeWindow(300, 200);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{100, 60, 60, 40}));
}

TEST_F(AnchorsTest, NewLimitsPlaceTheControlAtOnceAndStayConsistent)
{
    TProbe* probe = AddWindowed(0, 0, 60, 40);
    probe->Constraints()->SetMaxWidth(50);
    probe->Constraints()->SetMinHeight(45);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{0, 0, 50, 45}));
    // A maximum below the minimum brings the minimum down; a minimum above the maximum raises it.
    TSizeConstraints* limits = probe->Constraints();
    limits->SetMinWidth(40);
    limits->SetMaxWidth(30);
    EXPECT_EQ(limits->MinWidth(), 30);
    limits->SetMaxHeight(20);
    EXPECT_EQ(limits->MinHeight(), 20);
    limits->SetMinHeight(25);
    EXPECT_EQ(limits->MaxHeight(), 25);
    EXPECT_EQ(BoundsOf(*probe), (TBounds{0, 0, 30, 25}));
    // 0 lifts a limit.
    limits->SetMaxWidth(0);
    probe->SetWidth(200);
    EXPECT_EQ(probe->Width(), 200);
    // A negative limit is refused and changes nothing.
    EXPECT_THROW(limits->SetMinWidth(-1), EConvertError);
    EXPECT_EQ(limits->MinWidth(), 30);
    // Assign copies all four.
    TSizeConstraints other;
    other.SetMaxWidth(70);
    probe->SetConstraints(&other);
    EXPECT_EQ(limits->MaxWidth(), 70);
    EXPECT_EQ(limits->MinWidth(), 0);
    EXPECT_EQ(probe->Width(), 70);
}

}  // namespace
}  // namespace vantrel::vcl::testing
