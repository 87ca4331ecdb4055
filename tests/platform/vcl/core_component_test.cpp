/*
 * Checks how components own, name and notify one another. Several tests build small ownership
 * trees of TProbe objects whose destructors and notifications write into one journal, then compare
 * the whole journal with an expected list, so a changed order fails as surely as a missing entry.
 * Clearing the journal between the set-up and the act under test leaves just the entries of that
 * act. The other tests use plain TComponent objects and ask them directly for owner, index, name
 * or state.
 */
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
    // The base gets no owner, because an insertion made while the base constructor runs would find
    // an empty name and could not reach the Notification override of this class.
    TProbe(TComponent* AOwner, std::vector<std::string>& Journal, const std::string& AName)
        : TComponent(nullptr), FJournal(Journal)
    {
        SetName(AName);
        if (AOwner != nullptr) AOwner->InsertComponent(this);
    }
    // This body runs before the base destructor, so "free owner" is written ahead of the entries
    // of what the owner frees. From then on the probe's own Notification override is out of reach,
    // and it logs nothing more.
    ~TProbe() override { FJournal.push_back("free " + Name()); }

protected:
    // The base call comes first and passes the news down to owned components, so their entries
    // stand before this probe's own.
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        FJournal.push_back(Name() + (Operation == opInsert ? " +" : " -") + AComponent->Name());
    }

private:
    // Held by reference and written from the destructor, so the vector must outlive the probes. As
    // a fixture member it does.
    std::vector<std::string>& FJournal;
};

class CoreComponent : public ::testing::Test {
protected:
    std::vector<std::string> Journal;
};

TEST_F(CoreComponent, OwnerFreesItsComponentsLastInsertedFirst)
{
    {
        // The inner block ends the owner's life before the journal is compared.
        TProbe owner(nullptr, Journal, "owner");
        new TProbe(&owner, Journal, "a");
        new TProbe(&owner, Journal, "b");
        new TProbe(&owner, Journal, "c");
        ASSERT_EQ(owner.ComponentCount(), 3);
        Journal.clear();
    }
    // No "-" entry is expected: components that go down with their owner do not report each
    // other's end.
    EXPECT_EQ(Journal, (std::vector<std::string>{"free owner", "free c", "free b", "free a"}));
}

TEST_F(CoreComponent, FreedComponentLeavesItsOwnerAndSiblingsHear)
{
    TProbe owner(nullptr, Journal, "owner");
    auto* a = new TProbe(&owner, Journal, "a");
    auto* b = new TProbe(&owner, Journal, "b");
    // The owner passes the news on to all it owns (newest first), then reacts itself.
    EXPECT_EQ(Journal, (std::vector<std::string>{"a +a", "owner +a", "b +b", "a +b", "owner +b"}));
    // Indexes start at 0 and follow insertion, so the second component has index 1.
    EXPECT_EQ(b->ComponentIndex(), 1);
    Journal.clear();

    delete a;
    // The freed component does not hear of its own removal, since its override has already gone by
    // then.
    EXPECT_EQ(Journal, (std::vector<std::string>{"free a", "b -a", "owner -a"}));
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    // The list closes the gap: b moves from index 1 to 0, and index 1 is then out of range.
    EXPECT_EQ(b->ComponentIndex(), 0);
    EXPECT_THROW(owner.Components(1), EListError);
}

TEST_F(CoreComponent, InsertAndRemoveMoveOwnership)
{
    TComponent first(nullptr);
    TComponent second(nullptr);
    auto* c = new TComponent(&first);
    // Inserting into a second owner takes the component away from the first without a separate
    // removal.
    second.InsertComponent(c);
    EXPECT_EQ(c->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    second.RemoveComponent(c);
    EXPECT_EQ(c->Owner(), nullptr);
    EXPECT_EQ(second.ComponentCount(), 0);
    // After RemoveComponent no owner will free c, so the test has to.
    delete c;
    EXPECT_EQ(first.Owner(), nullptr);
    // -1 is the index of a component that has no owner.
    EXPECT_EQ(first.ComponentIndex(), -1);
}

TEST_F(CoreComponent, NamesAreIdentifiersUniqueInTheOwner)
{
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Button1");
    EXPECT_EQ(owner.FindComponent("BUTTON1"), a);
    EXPECT_EQ(owner.FindComponent("Button2"), nullptr);
    EXPECT_EQ(owner.FindComponent(""), nullptr);

    struct TCase {
        const char* Name;
        const char* Message;
    };
    // The last case differs from "Button1" only in letter case and still clashes. The others fail
    // on form: a leading digit, a space, a dot.
    const TCase bad[] = {
        {"1st", "'1st' is not a valid component name"},
        {"a b", "'a b' is not a valid component name"},
        {"Form.Button", "'Form.Button' is not a valid component name"},
        {"button1", "A component named button1 already exists"},
    };
    for (const TCase& item : bad) {
        try {
            b->SetName(item.Name);
            ADD_FAILURE() << item.Name << " was accepted";
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(), item.Message);
        }
        // A refused name must leave the old one in place, which is empty here.
        EXPECT_EQ(b->Name(), "");
    }

    // Renaming in another case is no clash with itself; empty names never clash.
    a->SetName("BUTTON1");
    EXPECT_EQ(a->Name(), "BUTTON1");
    a->SetName("");
    b->SetName("");
    b->SetName("_Two2");

    // A named component cannot join an owner that already has its name.
    TComponent stranger(nullptr);
    auto* twin = new TComponent(&stranger);
    twin->SetName("_two2");
    // The clash has to be found before twin leaves its old owner; otherwise a failed insertion
    // would leave it owned by nobody.
    EXPECT_THROW(owner.InsertComponent(twin), EComponentError);
    EXPECT_EQ(twin->Owner(), &stranger);
}

TEST_F(CoreComponent, StateFlags)
{
    TProbe owner(nullptr, Journal, "owner");
    auto* a = new TProbe(&owner, Journal, "a");
    EXPECT_TRUE(owner.ComponentState().Empty());
    owner.SetDesigning(true);
    EXPECT_TRUE(a->ComponentState().Contains(csDesigning));
    // What joins a designing owner is designing too.
    auto* b = new TProbe(&owner, Journal, "b");
    EXPECT_TRUE(b->ComponentState().Contains(csDesigning));
    // The second argument set to false keeps the change to the owner alone, so a stays in design
    // mode.
    owner.SetDesigning(false, false);
    EXPECT_FALSE(owner.ComponentState().Contains(csDesigning));
    EXPECT_TRUE(a->ComponentState().Contains(csDesigning));

    // This only marks the tree. The objects stay alive until the probes leave scope, so their
    // flags can still be read.
    owner.Destroying();
    EXPECT_TRUE(owner.ComponentState().Contains(csDestroying));
    EXPECT_TRUE(b->ComponentState().Contains(csDestroying));
}

TEST_F(CoreComponent, FreeNotificationReachesComponentsOfOtherOwners)
{
    TProbe formA(nullptr, Journal, "formA");
    TProbe formB(nullptr, Journal, "formB");
    auto* menu = new TProbe(&formA, Journal, "menu");
    auto* user = new TProbe(&formB, Journal, "user");
    // The two sit under different forms, so ownership alone would not carry the news from menu to
    // user.
    menu->FreeNotification(user);
    Journal.clear();
    delete menu;
    // The registered listener hears before the owner does.
    EXPECT_EQ(Journal, (std::vector<std::string>{"free menu", "user -menu", "formA -menu"}));

    // Once removed, nothing more is heard.
    auto* menu2 = new TProbe(&formA, Journal, "menu2");
    menu2->FreeNotification(user);
    menu2->RemoveFreeNotification(user);
    Journal.clear();
    delete menu2;
    EXPECT_EQ(Journal, (std::vector<std::string>{"free menu2", "formA -menu2"}));

    // Both ways: the user's end reaches a partner too.
    auto* menu3 = new TProbe(&formA, Journal, "menu3");
    menu3->FreeNotification(user);
    Journal.clear();
    delete user;
    EXPECT_EQ(Journal, (std::vector<std::string>{"free user", "menu3 -user", "formB -user"}));
}

}  // namespace
}  // namespace vantrel::vcl
