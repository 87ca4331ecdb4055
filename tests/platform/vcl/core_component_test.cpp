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

// An owner passes its notifications on only to the components that need them; a plain component
// needs them once it owns one that does. 'holder' is a plain component of the owner that gains
// 'inner', a probe, before or after the owner has sorted its components; either way the probe
// hears of a sibling joining and leaving the owner.
TEST_F(CoreComponent, NotificationsReachWhatHearsThroughAPlainComponent)
{
    for (const bool probeFirst : {true, false}) {
        SCOPED_TRACE(probeFirst ? "probe before the owner sorted" : "probe after the owner sorted");
        Journal.clear();
        TComponent owner(nullptr);
        auto* holder = new TComponent(&owner);
        if (probeFirst) new TProbe(holder, Journal, "inner");
        for (int i = 0; i < 3; ++i) new TComponent(&owner);
        if (!probeFirst) new TProbe(holder, Journal, "inner");
        Journal.clear();
        auto* sibling = new TProbe(nullptr, Journal, "sibling");
        owner.InsertComponent(sibling);
        delete sibling;
        EXPECT_EQ(Journal,
                  (std::vector<std::string>{"sibling +sibling", "inner +sibling", "free sibling", "inner -sibling"}));
    }
}

// Many plain components and a few that listen: the listeners hear every change, newest first,
// whichever of the plain ones come and go.
TEST_F(CoreComponent, ListenersAmongManyPlainComponentsHearEveryChange)
{
    TProbe owner(nullptr, Journal, "owner");
    std::vector<TComponent*> plain;
    for (int i = 0; i < 50; ++i) plain.push_back(new TComponent(&owner));
    new TProbe(&owner, Journal, "a");
    for (int i = 0; i < 50; ++i) plain.push_back(new TComponent(&owner));
    new TProbe(&owner, Journal, "b");
    Journal.clear();
    for (int i = 0; i < 100; i += 7) delete plain[static_cast<std::size_t>(i)];
    EXPECT_EQ(Journal.size(), 15u * 3);
    for (std::size_t k = 0; k + 2 < Journal.size(); k += 3) {
        EXPECT_EQ(Journal[k], "b -");
        EXPECT_EQ(Journal[k + 1], "a -");
        EXPECT_EQ(Journal[k + 2], "owner -");
    }
    Journal.clear();
    auto* late = new TProbe(nullptr, Journal, "late");
    owner.InsertComponent(late);
    EXPECT_EQ(Journal, (std::vector<std::string>{"late +late", "b +late", "a +late", "owner +late"}));
}

// The owner finds its components by name through every way a name or an owner changes.
TEST_F(CoreComponent, FindComponentFollowsRenamesAndMoves)
{
    TComponent owner(nullptr);
    TComponent other(nullptr);
    auto* a = new TComponent(&owner);
    a->SetName("Alpha");
    auto* b = new TComponent(&owner);
    b->SetName("Beta");
    const auto expect = [&](const char* Step, const TComponent& Owner, const char* Name, TComponent* Found) {
        SCOPED_TRACE(Step);
        EXPECT_EQ(Owner.FindComponent(Name), Found) << Name;
    };
    expect("read as named", owner, "ALPHA", a);
    a->SetName("Gamma");
    expect("old name after rename", owner, "alpha", nullptr);
    expect("new name after rename", owner, "gamma", a);
    b->SetName("Alpha");
    expect("a freed name taken", owner, "Alpha", b);
    other.InsertComponent(a);
    expect("moved away", owner, "Gamma", nullptr);
    expect("moved in", other, "GAMMA", a);
    a->SetName("");
    expect("name cleared", other, "Gamma", nullptr);
    owner.RemoveComponent(b);
    expect("removed", owner, "Alpha", nullptr);
    delete b;
    auto* c = new TComponent(&owner);
    c->SetName("Alpha");
    expect("a removed name reused", owner, "alpha", c);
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
