#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl {
namespace {

// Records its own destruction and every notification it hears, in one shared journal. It is
// named before it joins its owner, so every entry can say who is meant.
class TProbe : public TComponent {
public:
    TProbe(TComponent* AOwner, std::vector<std::string>& Journal, const std::string& AName)
        : TComponent(nullptr), FJournal(Journal)
    {
        SetName(AName);
        if (AOwner != nullptr) AOwner->InsertComponent(this);
    }
    ~TProbe() override { FJournal.push_back("free " + Name()); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        FJournal.push_back(Name() + (Operation == opInsert ? " +" : " -") + AComponent->Name());
    }

private:
    std::vector<std::string>& FJournal;
};

class CoreComponent : public ::testing::Test {
protected:
    std::vector<std::string> Journal;
};

TEST_F(CoreComponent, OwnerFreesItsComponentsLastInsertedFirst)
{
    {
        TProbe Owner(nullptr, Journal, "owner");
        new TProbe(&Owner, Journal, "a");
        new TProbe(&Owner, Journal, "b");
        new TProbe(&Owner, Journal, "c");
        ASSERT_EQ(Owner.ComponentCount(), 3);
        Journal.clear();
    }
    EXPECT_EQ(Journal, (std::vector<std::string>{"free owner", "free c", "free b", "free a"}));
}

TEST_F(CoreComponent, FreedComponentLeavesItsOwnerAndSiblingsHear)
{
    TProbe Owner(nullptr, Journal, "owner");
    auto* A = new TProbe(&Owner, Journal, "a");
    auto* B = new TProbe(&Owner, Journal, "b");
    // The owner passes the news on to all it owns (newest first), then reacts itself.
    EXPECT_EQ(Journal, (std::vector<std::string>{"a +a", "owner +a", "b +b", "a +b", "owner +b"}));
    EXPECT_EQ(B->ComponentIndex(), 1);
    Journal.clear();

    delete A;
    EXPECT_EQ(Journal, (std::vector<std::string>{"free a", "b -a", "owner -a"}));
    ASSERT_EQ(Owner.ComponentCount(), 1);
    EXPECT_EQ(Owner.Components(0), B);
    EXPECT_EQ(B->ComponentIndex(), 0);
    EXPECT_THROW(Owner.Components(1), EListError);
}

TEST_F(CoreComponent, InsertAndRemoveMoveOwnership)
{
    TComponent First(nullptr);
    TComponent Second(nullptr);
    auto* C = new TComponent(&First);
    Second.InsertComponent(C);
    EXPECT_EQ(C->Owner(), &Second);
    EXPECT_EQ(First.ComponentCount(), 0);
    Second.RemoveComponent(C);
    EXPECT_EQ(C->Owner(), nullptr);
    EXPECT_EQ(Second.ComponentCount(), 0);
    delete C;
    EXPECT_EQ(First.Owner(), nullptr);
    EXPECT_EQ(First.ComponentIndex(), -1);
}

TEST_F(CoreComponent, NamesAreIdentifiersUniqueInTheOwner)
{
    TComponent Owner(nullptr);
    auto* A = new TComponent(&Owner);
    auto* B = new TComponent(&Owner);
    A->SetName("Button1");
    EXPECT_EQ(Owner.FindComponent("BUTTON1"), A);
    EXPECT_EQ(Owner.FindComponent("Button2"), nullptr);
    EXPECT_EQ(Owner.FindComponent(""), nullptr);

    struct TCase {
        const char* Name;
        const char* Message;
    };
    const TCase Bad[] = {
        {"1st", "'1st' is not a valid component name"},
        {"a b", "'a b' is not a valid component name"},
        {"Form.Button", "'Form.Button' is not a valid component name"},
        {"button1", "A component named button1 already exists"},
    };
    for (const TCase& Case : Bad) {
        try {
            B->SetName(Case.Name);
            ADD_FAILURE() << Case.Name << " was accepted";
        } catch (const EComponentError& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
        EXPECT_EQ(B->Name(), "");
    }

    // Renaming in another case is no clash with itself; empty names never clash.
    A->SetName("BUTTON1");
    EXPECT_EQ(A->Name(), "BUTTON1");
    A->SetName("");
    B->SetName("");
    B->SetName("_Two2");

    // A named component cannot join an owner that already has its name.
    TComponent Stranger(nullptr);
    auto* Twin = new TComponent(&Stranger);
    Twin->SetName("_two2");
    EXPECT_THROW(Owner.InsertComponent(Twin), EComponentError);
    EXPECT_EQ(Twin->Owner(), &Stranger);
}

TEST_F(CoreComponent, StateFlags)
{
    TProbe Owner(nullptr, Journal, "owner");
    auto* A = new TProbe(&Owner, Journal, "a");
    EXPECT_TRUE(Owner.ComponentState().Empty());
    Owner.SetDesigning(true);
    EXPECT_TRUE(A->ComponentState().Contains(csDesigning));
    // What joins a designing owner is designing too.
    auto* B = new TProbe(&Owner, Journal, "b");
    EXPECT_TRUE(B->ComponentState().Contains(csDesigning));
    Owner.SetDesigning(false, false);
    EXPECT_FALSE(Owner.ComponentState().Contains(csDesigning));
    EXPECT_TRUE(A->ComponentState().Contains(csDesigning));

    Owner.Destroying();
    EXPECT_TRUE(Owner.ComponentState().Contains(csDestroying));
    EXPECT_TRUE(B->ComponentState().Contains(csDestroying));
}

TEST_F(CoreComponent, FreeNotificationReachesComponentsOfOtherOwners)
{
    TProbe FormA(nullptr, Journal, "formA");
    TProbe FormB(nullptr, Journal, "formB");
    auto* Menu = new TProbe(&FormA, Journal, "menu");
    auto* User = new TProbe(&FormB, Journal, "user");
    Menu->FreeNotification(User);
    Journal.clear();
    delete Menu;
    EXPECT_EQ(Journal, (std::vector<std::string>{"free menu", "user -menu", "formA -menu"}));

    // Once removed, nothing more is heard.
    auto* Menu2 = new TProbe(&FormA, Journal, "menu2");
    Menu2->FreeNotification(User);
    Menu2->RemoveFreeNotification(User);
    Journal.clear();
    delete Menu2;
    EXPECT_EQ(Journal, (std::vector<std::string>{"free menu2", "formA -menu2"}));

    // Both ways: the user's end reaches a partner too.
    auto* Menu3 = new TProbe(&FormA, Journal, "menu3");
    Menu3->FreeNotification(User);
    Journal.clear();
    delete User;
    EXPECT_EQ(Journal, (std::vector<std::string>{"free user", "menu3 -user", "formB -user"}));
}

}  // namespace
}  // namespace vantrel::vcl
