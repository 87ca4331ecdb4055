/*
 * Checks the closure type used for events: a small value that holds a bound member function, a
 * free function or a lambda and calls it like a function. The tests go from the unassigned state
 * through calling, comparing, copying and moving to reference parameters and results. A listener
 * object and a global counter record the calls that arrive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/object.h>

namespace vantrel::vcl {
namespace {

// Keeps the senders in call order. Adjust is const, so that binding to a const object can be
// tested as well.
class TListener : public TObject {
public:
    void Clicked(TObject* Sender) { Senders.push_back(Sender); }
    void Other(TObject*) { ++OtherCalls; }
    void Adjust(int& Value, bool& Handled) const
    {
        Value *= 2;
        Handled = true;
    }
    std::vector<TObject*> Senders;
    int OtherCalls = 0;
};

// Shared by the whole program, so a test that counts calls must zero it first.
int FreeCalls = 0;
void FreeHandler(TObject*) { ++FreeCalls; }

TEST(CoreClosure, UnassignedUntilCodeIsSet)
{
    TNotifyEvent e;
    EXPECT_FALSE(e.Assigned());
    EXPECT_FALSE(e);
    EXPECT_TRUE(e == nullptr);

    TListener l;
    // A null object makes the closure unassigned even though the method is valid, and a null
    // function pointer does the same.
    EXPECT_FALSE(TNotifyEvent::Bind<TListener>(nullptr, &TListener::Clicked).Assigned());
    void (*noFunction)(TObject*) = nullptr;
    EXPECT_FALSE(TNotifyEvent(noFunction).Assigned());

    e = TNotifyEvent::Bind(&l, &TListener::Clicked);
    EXPECT_TRUE(e.Assigned());
    EXPECT_EQ(e.Data(), &l);
    e.Reset();
    EXPECT_FALSE(e.Assigned());
    e = TNotifyEvent::Bind(&l, &TListener::Clicked);
    e = nullptr;
    EXPECT_FALSE(e.Assigned());
}

TEST(CoreClosure, MemberBindingCallsTheObject)
{
    TListener l;
    TObject sender;
    const TNotifyEvent e = TNotifyEvent::Bind(&l, &TListener::Clicked);
    e(&sender);
    const TNotifyEvent copy = e;
    copy(nullptr);
    // The copy calls the same object as the original, and a null sender is passed on like any
    // other.
    EXPECT_EQ(l.Senders, (std::vector<TObject*>{&sender, nullptr}));
    // Checked when compiling: growth beyond five pointers breaks the build.
    static_assert(sizeof(TNotifyEvent) <= 5 * sizeof(void*), "a closure stays small");
}

TEST(CoreClosure, EqualityIsSameCodeOnSameObject)
{
    TListener a;
    TListener b;
    const auto aClicked = TNotifyEvent::Bind(&a, &TListener::Clicked);
    EXPECT_TRUE(aClicked == TNotifyEvent::Bind(&a, &TListener::Clicked));
    EXPECT_FALSE(aClicked == TNotifyEvent::Bind(&b, &TListener::Clicked));
    // The same object is not enough: the method must match too.
    EXPECT_FALSE(aClicked == TNotifyEvent::Bind(&a, &TListener::Other));
    EXPECT_FALSE(aClicked == TNotifyEvent());
    EXPECT_TRUE(TNotifyEvent() == TNotifyEvent());
    EXPECT_TRUE(TNotifyEvent(&FreeHandler) == TNotifyEvent(&FreeHandler));
}

TEST(CoreClosure, LambdasAndFreeFunctions)
{
    FreeCalls = 0;
    TNotifyEvent e = &FreeHandler;
    e(nullptr);
    EXPECT_EQ(FreeCalls, 1);

    int count = 0;
    e = [&count](TObject*) { ++count; };
    e(nullptr);
    EXPECT_EQ(count, 1);

    // A capture too big to sit inside the closure is shared by its copies.
    auto shared = std::make_shared<int>(0);
    std::string label(64, 'x');
    // The capture holds a shared pointer and a string, and its use count shows when the capture
    // itself is destroyed.
    e = [shared, label](TObject*) { *shared += static_cast<int>(label.size()); };
    TNotifyEvent copy = e;
    EXPECT_TRUE(copy == e);
    // The copy must go on working after the original lets go of the capture.
    e.Reset();
    copy(nullptr);
    EXPECT_EQ(*shared, 64);
    // One count is the local pointer, the other the capture that the copy still keeps alive.
    EXPECT_EQ(shared.use_count(), 2);
    copy = nullptr;
    // Clearing the last closure destroys the capture and leaves the local pointer alone.
    EXPECT_EQ(shared.use_count(), 1);

    TNotifyEvent moved = TNotifyEvent([shared](TObject*) { ++*shared; });
    TNotifyEvent target = std::move(moved);
    // Moving empties the source, so it may be tested but not called.
    EXPECT_FALSE(moved.Assigned());
    target(nullptr);
    // 64 from the earlier call plus 1.
    EXPECT_EQ(*shared, 65);
}

TEST(CoreClosure, ReferenceParametersAreInOut)
{
    using TAdjustEvent = TClosure<void(int& Value, bool& Handled)>;
    const TListener l;
    // The arguments reach the method by reference, so its changes land in the caller's variables:
    // 21 becomes 42.
    const TAdjustEvent e = TAdjustEvent::Bind(&l, &TListener::Adjust);
    int value = 21;
    bool handled = false;
    e(value, handled);
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(handled);

    using TResultEvent = TClosure<int(int)>;
    const TResultEvent twice = [](int X) { return 2 * X; };
    EXPECT_EQ(twice(5), 10);
}

#ifndef NDEBUG
// Built only without NDEBUG, as the check it expects belongs to debug builds.
TEST(CoreClosureDeathTest, CallingAnUnassignedClosureIsAProgrammerError)
{
    // This style runs the dying statement in a freshly started copy of the test program, not in a
    // plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TNotifyEvent E;
    EXPECT_DEATH(E(nullptr), "unassigned closure");
}
#endif

}  // namespace
}  // namespace vantrel::vcl
