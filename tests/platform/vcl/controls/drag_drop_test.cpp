// Drag and drop, and docking, driven by the input device: the threshold, the targets' states,
// the cursor, the drop, cancelling, the drag object, and drags whose parties go away.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include <vantrel/platform/vcl/controls/cursors.h>
#include <vantrel/platform/vcl/controls/drag_manager.h>
#include <vantrel/platform/vcl/tree/tree_view.h>

namespace vantrel::vcl::testing {
namespace {

using win::TPoint;

const char* StateName(TDragState S)
{
    switch (S) {
    case dsDragEnter: return "enter";
    case dsDragLeave: return "leave";
    case dsDragMove: return "move";
    }
    return "?";
}

std::string NameOf(TObject* Object)
{
    if (Object == nullptr) return "nil";
    if (auto* c = dynamic_cast<TComponent*>(Object)) return c->Name();
    return "object";
}

// A form at (100, 100) with a source A at (10, 10), targets B at (100, 10) and C at (200, 10),
// each 60 x 40; B and C accept whatever Accept says and log every event.
class DragDrop : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        FForm = MakeForm();
        A = MakeControl("A", 10);
        B = MakeControl("B", 100);
        C = MakeControl("C", 200);
        A->SetDragMode(dmAutomatic);
        A->OnClick = [this](TObject*) { Log.push_back("A:click"); };
        A->OnStartDrag = [this](TObject*, TDragObject*& Object) {
            Log.push_back("A:start");
            if (OwnObject) Object = OwnObject.get();
        };
        A->OnEndDrag = [this](TObject*, TObject* Target, int X, int Y) {
            Log.push_back("A:end " + NameOf(Target) + " " + std::to_string(X) + "," + std::to_string(Y));
        };
        for (TProbe* target : {B, C}) {
            target->OnDragOver = [this, target](TObject*, TObject* Source, int X, int Y, TDragState State,
                                                bool& Accept) {
                Log.push_back(target->Name() + ":" + StateName(State) + " " + NameOf(Source) + " " + std::to_string(X) +
                              "," + std::to_string(Y));
                Accept = Accepting;
            };
            target->OnDragDrop = [this, target](TObject*, TObject* Source, int X, int Y) {
                Log.push_back(target->Name() + ":drop " + NameOf(Source) + " " + std::to_string(X) + "," +
                              std::to_string(Y));
            };
        }
        FForm->Show();
        Pump();
    }
    void TearDown() override
    {
        win::MouseButtonUp(win::mbLeft);
        FForm.reset();
        Pump();
        ControlsTest::TearDown();
    }

    TProbe* MakeControl(const std::string& Name, int Left)
    {
        auto* c = new TProbe(FForm.get(), nullptr, Name);
        c->SetParent(FForm.get());
        c->SetBounds(Left, 10, 60, 40);
        return c;
    }

    // Screen point of a client point of Control.
    static TPoint At(TControl* Control, int X, int Y) { return Control->ClientToScreen(TPoint{X, Y}); }
    static void MoveTo(TPoint P)
    {
        win::MouseMoveTo(P.X, P.Y);
        Pump();
    }
    void PressOnA()
    {
        win::AdvanceClock(win::GetDoubleClickTime() + 1);
        MoveTo(At(A, 20, 20));
        win::MouseButtonDown(win::mbLeft);
        Pump();
    }
    static void Release()
    {
        win::MouseButtonUp(win::mbLeft);
        Pump();
    }
    static win::HCURSOR Cursor(TCursor C) { return CursorToHandle(C); }

    std::unique_ptr<TForm> FForm;
    TProbe* A = nullptr;
    TProbe* B = nullptr;
    TProbe* C = nullptr;
    bool Accepting = true;
    std::unique_ptr<TDragObject> OwnObject;
    std::vector<std::string> Log;
};

// Moves shorter than the threshold in both directions leave the press a click; a move of the
// threshold in either direction starts the drag, and the press is then no click.
TEST_F(DragDrop, TheThresholdDecidesBetweenAClickAndADrag)
{
    const struct {
        int Dx, Dy;
        bool Drags;
    } cases[] = {{4, 0, false}, {-4, 4, false}, {0, -4, false}, {5, 0, true}, {0, 5, true}, {-3, -5, true}};
    for (const auto& c : cases) {
        Log.clear();
        PressOnA();
        MoveTo(At(A, 20 + c.Dx, 20 + c.Dy));
        EXPECT_EQ(A->Dragging(), c.Drags) << c.Dx << "," << c.Dy;
        Release();
        EXPECT_FALSE(A->Dragging());
        const std::vector<std::string> expected =
            c.Drags ? std::vector<std::string>{"A:start", "A:end nil 0,0"} : std::vector<std::string>{"A:click"};
        EXPECT_EQ(Log, expected) << c.Dx << "," << c.Dy;
    }
}

// Over an accepting target: enter, moves, the drag cursor, the drop in the target's client
// coordinates, then the end on the source naming the target; the capture is given back.
TEST_F(DragDrop, ADropOnAnAcceptingTarget)
{
    PressOnA();
    MoveTo(At(A, 30, 20));
    EXPECT_EQ(win::GetCursor(), Cursor(crNoDrop));  // over the source, which takes nothing
    MoveTo(At(B, 5, 6));
    EXPECT_EQ(win::GetCursor(), Cursor(crDrag));
    MoveTo(At(B, 7, 8));
    Release();
    EXPECT_EQ(Log,
              (std::vector<std::string>{"A:start", "B:enter A 5,6", "B:move A 7,8", "B:drop A 7,8", "A:end B 7,8"}));
    EXPECT_EQ(win::GetCapture(), nullptr);
    EXPECT_EQ(Application()->DragManager().Source(), nullptr);
}

// A target that refuses shows the no-drop cursor and hears its leaving instead of a drop; one
// without OnDragOver refuses by default; moving from one target to another leaves the first.
TEST_F(DragDrop, RefusingTargetsAndMovingBetweenTargets)
{
    Accepting = false;
    PressOnA();
    MoveTo(At(B, 5, 5));
    EXPECT_EQ(win::GetCursor(), Cursor(crNoDrop));
    Accepting = true;
    MoveTo(At(C, 1, 2));
    EXPECT_EQ(win::GetCursor(), Cursor(crDrag));
    C->OnDragOver = nullptr;
    MoveTo(At(C, 3, 4));
    EXPECT_EQ(win::GetCursor(), Cursor(crNoDrop));
    Release();
    EXPECT_EQ(Log, (std::vector<std::string>{"A:start", "B:enter A 5,5", "B:leave A 101,2", "C:enter A 1,2",
                                             "A:end nil 0,0"}));
}

// Esc cancels: the target hears its leaving, the source an end with no target, and the release
// afterwards is nobody's drop. Other keys are swallowed while the drag is on.
TEST_F(DragDrop, EscCancels)
{
    PressOnA();
    MoveTo(At(B, 5, 5));
    Press(win::VK_DOWN);
    EXPECT_TRUE(A->Dragging());
    Press(win::VK_ESCAPE);
    EXPECT_FALSE(A->Dragging());
    EXPECT_EQ(win::GetCapture(), nullptr);
    Release();
    EXPECT_EQ(Log, (std::vector<std::string>{"A:start", "B:enter A 5,5", "B:leave A 5,5", "A:end nil 0,0"}));
}

// dmManual: a press and a long move are no drag; BeginDrag from the program starts one at once,
// and EndDrag(true) drops where the pointer is.
TEST_F(DragDrop, ManualDragsStartAndEndFromTheProgram)
{
    A->SetDragMode(dmManual);
    PressOnA();
    MoveTo(At(B, 5, 5));
    EXPECT_FALSE(A->Dragging());
    Release();
    EXPECT_EQ(Log, std::vector<std::string>{});
    A->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { A->BeginDrag(true); };
    PressOnA();
    EXPECT_TRUE(A->Dragging());
    MoveTo(At(B, 5, 5));
    A->EndDrag(true);
    EXPECT_FALSE(A->Dragging());
    EXPECT_EQ(Log, (std::vector<std::string>{"A:start", "B:enter A 5,5", "B:drop A 5,5", "A:end B 5,5"}));
    Release();
}

// Handlers may free the other parties: a drop that frees the source leaves it no end to hear,
// a leave handler that frees the control now under the pointer leaves it no enter, and a tree
// view freed mid-drag hears nothing more on its way out.
TEST_F(DragDrop, HandlersThatFreeAPartyEndTheDragCleanly)
{
    B->OnDragDrop = [this](TObject*, TObject*, int, int) {
        Log.push_back("B:drop frees A");
        delete A;
        A = nullptr;
    };
    PressOnA();
    MoveTo(At(B, 5, 5));
    Release();
    EXPECT_EQ(Log, (std::vector<std::string>{"A:start", "B:enter A 5,5", "B:drop frees A"}));
    EXPECT_EQ(Application()->DragManager().Source(), nullptr);

    Log.clear();
    auto* tree = new TTreeView(FForm.get());
    tree->SetParent(FForm.get());
    tree->SetBounds(10, 100, 60, 40);
    tree->SetDragMode(dmAutomatic);
    tree->OnEndDrag = [this](TObject*, TObject*, int, int) { Log.push_back("tree:end"); };
    B->OnDragOver = [this](TObject*, TObject*, int, int, TDragState State, bool& Accept) {
        Accept = true;
        if (State == dsDragLeave) {
            Log.push_back("B:leave frees C");
            delete C;
            C = nullptr;
        }
    };
    Pump();
    win::AdvanceClock(win::GetDoubleClickTime() + 1);
    MoveTo(At(tree, 20, 20));
    win::MouseButtonDown(win::mbLeft);
    Pump();
    const TPoint overC = At(C, 5, 5);
    MoveTo(At(B, 5, 5));
    MoveTo(overC);  // B hears its leaving and frees C, which then hears nothing
    ASSERT_TRUE(tree->Dragging());
    delete tree;
    EXPECT_EQ(Application()->DragManager().Source(), nullptr);
    Release();
    EXPECT_EQ(Log, std::vector<std::string>{"B:leave frees C"});
}

// An armed drag that never started gives way: to a move without the button, and to a press
// that arms another control.
TEST_F(DragDrop, AnArmedDragGivesWay)
{
    A->SetDragMode(dmManual);
    A->BeginDrag(false);
    MoveTo(At(A, 30, 30));  // no button held
    EXPECT_EQ(Application()->DragManager().Source(), nullptr);

    A->BeginDrag(false);
    B->SetDragMode(dmAutomatic);
    MoveTo(At(B, 5, 5));
    win::MouseButtonDown(win::mbLeft);
    Pump();
    EXPECT_EQ(Application()->DragManager().Source(), B);
    MoveTo(At(B, 15, 5));
    EXPECT_TRUE(B->Dragging());
    EXPECT_FALSE(A->Dragging());
    Release();
}

// An object handed over by OnStartDrag is what the targets see as the source.
TEST_F(DragDrop, TheHandlersDragObjectTravelsWithTheDrag)
{
    OwnObject = std::make_unique<TDragObject>();
    PressOnA();
    MoveTo(At(B, 5, 5));
    Release();
    EXPECT_EQ(Log, (std::vector<std::string>{"A:start", "B:enter object 5,5", "B:drop object 5,5", "A:end B 5,5"}));
}

// A docking drag asks no target and ends with the control left floating at the screen point.
TEST_F(DragDrop, ADockingDragFiresItsOwnEvents)
{
    A->SetDragKind(dkDock);
    A->OnStartDock = [this](TObject*, TDragObject*&) { Log.push_back("A:startdock"); };
    A->OnEndDock = [this](TObject*, TObject* Target, int X, int Y) {
        Log.push_back("A:enddock " + NameOf(Target) + " " + std::to_string(X) + "," + std::to_string(Y));
    };
    PressOnA();
    const TPoint p = At(B, 5, 5);
    MoveTo(p);
    Release();
    EXPECT_EQ(Log, (std::vector<std::string>{"A:startdock",
                                             "A:enddock nil " + std::to_string(p.X) + "," + std::to_string(p.Y)}));
}

// A faulty OnDragOver ends the drag and reaches the application's exception handling; the
// source destroyed in the middle of a drag leaves no drag behind and hears nothing more.
TEST_F(DragDrop, FaultsAndDestroyedPartiesEndTheDrag)
{
    std::vector<std::string> reported;
    Application()->OnException = [&](TObject*, const Exception& E) { reported.push_back(E.Message()); };
    B->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool&) { throw std::runtime_error("bad target"); };
    PressOnA();
    MoveTo(At(B, 5, 5));
    EXPECT_EQ(reported, std::vector<std::string>{"bad target"});
    EXPECT_FALSE(A->Dragging());
    EXPECT_EQ(win::GetCapture(), nullptr);
    Release();

    PressOnA();
    MoveTo(At(C, 5, 5));
    ASSERT_TRUE(A->Dragging());
    delete A;
    A = nullptr;
    EXPECT_EQ(Application()->DragManager().Source(), nullptr);
    MoveTo(At(B, 5, 6));
    Release();
    EXPECT_EQ(Log, (std::vector<std::string>{"A:start", "A:end nil 0,0", "A:start", "C:enter A 5,5"}));
}

}  // namespace
}  // namespace vantrel::vcl::testing
