#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/object.h>

namespace vantrel::vcl {
namespace {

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

int FreeCalls = 0;
void FreeHandler(TObject*) { ++FreeCalls; }

TEST(CoreClosure, UnassignedUntilCodeIsSet)
{
    TNotifyEvent E;
    EXPECT_FALSE(E.Assigned());
    EXPECT_FALSE(E);
    EXPECT_TRUE(E == nullptr);

    TListener L;
    EXPECT_FALSE(TNotifyEvent::Bind<TListener>(nullptr, &TListener::Clicked).Assigned());
    void (*NoFunction)(TObject*) = nullptr;
    EXPECT_FALSE(TNotifyEvent(NoFunction).Assigned());

    E = TNotifyEvent::Bind(&L, &TListener::Clicked);
    EXPECT_TRUE(E.Assigned());
    EXPECT_EQ(E.Data(), &L);
    E.Reset();
    EXPECT_FALSE(E.Assigned());
    E = TNotifyEvent::Bind(&L, &TListener::Clicked);
    E = nullptr;
    EXPECT_FALSE(E.Assigned());
}

TEST(CoreClosure, MemberBindingCallsTheObject)
{
    TListener L;
    TObject Sender;
    const TNotifyEvent E = TNotifyEvent::Bind(&L, &TListener::Clicked);
    E(&Sender);
    const TNotifyEvent Copy = E;
    Copy(nullptr);
    EXPECT_EQ(L.Senders, (std::vector<TObject*>{&Sender, nullptr}));
    static_assert(sizeof(TNotifyEvent) <= 5 * sizeof(void*), "a closure stays small");
}

TEST(CoreClosure, EqualityIsSameCodeOnSameObject)
{
    TListener A;
    TListener B;
    const auto AClicked = TNotifyEvent::Bind(&A, &TListener::Clicked);
    EXPECT_TRUE(AClicked == TNotifyEvent::Bind(&A, &TListener::Clicked));
    EXPECT_FALSE(AClicked == TNotifyEvent::Bind(&B, &TListener::Clicked));
    EXPECT_FALSE(AClicked == TNotifyEvent::Bind(&A, &TListener::Other));
    EXPECT_FALSE(AClicked == TNotifyEvent());
    EXPECT_TRUE(TNotifyEvent() == TNotifyEvent());
    EXPECT_TRUE(TNotifyEvent(&FreeHandler) == TNotifyEvent(&FreeHandler));
}

TEST(CoreClosure, LambdasAndFreeFunctions)
{
    FreeCalls = 0;
    TNotifyEvent E = &FreeHandler;
    E(nullptr);
    EXPECT_EQ(FreeCalls, 1);

    int Count = 0;
    E = [&Count](TObject*) { ++Count; };
    E(nullptr);
    EXPECT_EQ(Count, 1);

    // A capture too big to sit inside the closure is shared by its copies.
    auto Shared = std::make_shared<int>(0);
    std::string Label(64, 'x');
    E = [Shared, Label](TObject*) { *Shared += static_cast<int>(Label.size()); };
    TNotifyEvent Copy = E;
    EXPECT_TRUE(Copy == E);
    E.Reset();
    Copy(nullptr);
    EXPECT_EQ(*Shared, 64);
    EXPECT_EQ(Shared.use_count(), 2);
    Copy = nullptr;
    EXPECT_EQ(Shared.use_count(), 1);

    TNotifyEvent Moved = TNotifyEvent([Shared](TObject*) { ++*Shared; });
    TNotifyEvent Target = std::move(Moved);
    EXPECT_FALSE(Moved.Assigned());
    Target(nullptr);
    EXPECT_EQ(*Shared, 65);
}

TEST(CoreClosure, ReferenceParametersAreInOut)
{
    using TAdjustEvent = TClosure<void(int& Value, bool& Handled)>;
    const TListener L;
    const TAdjustEvent E = TAdjustEvent::Bind(&L, &TListener::Adjust);
    int Value = 21;
    bool Handled = false;
    E(Value, Handled);
    EXPECT_EQ(Value, 42);
    EXPECT_TRUE(Handled);

    using TResultEvent = TClosure<int(int)>;
    const TResultEvent Twice = [](int X) { return 2 * X; };
    EXPECT_EQ(Twice(5), 10);
}

#ifndef NDEBUG
TEST(CoreClosureDeathTest, CallingAnUnassignedClosureIsAProgrammerError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TNotifyEvent E;
    EXPECT_DEATH(E(nullptr), "unassigned closure");
}
#endif

}  // namespace
}  // namespace vantrel::vcl
