// The refresh memo's bookkeeping on its own: which nodes count as settled after a sequence of
// steps and state writes, including when its stamps run out in the middle of a step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <vantrel/component/state_refresh_memo.h>
#include <vantrel/platform/vcl/tree/tree_nodes.h>

namespace vantrel {
namespace {

using TStep = TStateRefreshMemo::TStep;

// One action on the memo: a step over some nodes (optionally with a state write after the
// first of them), or a write between steps.
struct TAction {
    enum TKind { Step, Write } Kind;
    TStep Which = TStep::Push;
    std::vector<int> Nodes{};
    bool WriteInside = false;
};

struct TCase {
    const char* Name;
    std::vector<TAction> Actions;
    std::vector<int> DonePush;  // nodes whose push-down counts as done at the end
    std::vector<int> DoneWalk;  // nodes whose walk counts as done at the end
    TStateRefreshMemo::TStamp Last = 1000;
};

class StateRefreshMemo : public ::testing::TestWithParam<TCase> {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 4; ++i) Nodes.push_back(Items.AddChild(nullptr, "n" + std::to_string(i)));
    }
    vcl::TTreeNodes Items;
    std::vector<vcl::TTreeNode*> Nodes;
};

TEST_P(StateRefreshMemo, KnowsWhichStepsAreSettled)
{
    const TCase& c = GetParam();
    TStateRefreshMemo memo(Items.SlotCount(), c.Last);
    for (const TAction& a : c.Actions) {
        if (a.Kind == TAction::Write) {
            memo.Changed();
            continue;
        }
        const TStateRefreshMemo::TPass pass = memo.Begin(a.Which);
        for (std::size_t i = 0; i < a.Nodes.size(); ++i) {
            memo.Note(pass, Nodes[a.Nodes[i]]);
            if (i == 0 && a.WriteInside) memo.Changed();
        }
        memo.End(pass);
    }
    std::vector<int> donePush, doneWalk;
    for (int i = 0; i < static_cast<int>(Nodes.size()); ++i) {
        if (memo.Done(TStep::Push, Nodes[i])) donePush.push_back(i);
        if (memo.Done(TStep::Walk, Nodes[i])) doneWalk.push_back(i);
    }
    EXPECT_EQ(donePush, c.DonePush);
    EXPECT_EQ(doneWalk, c.DoneWalk);
}

using A = TAction;
const TCase Cases[] = {
    {"NothingNotedNothingDone", {}, {}, {}},
    {"StepsWithoutWritesAllStayDone",
     {{A::Step, TStep::Push, {0, 1}}, {A::Step, TStep::Push, {2}}, {A::Step, TStep::Walk, {3}}},
     {0, 1, 2},
     {3}},
    {"AWriteUndoesEverything", {{A::Step, TStep::Push, {0, 1}}, {A::Step, TStep::Walk, {2}}, {A::Write}}, {}, {}},
    {"AStepThatWroteSettlesItsOwnNodesOnly",
     {{A::Step, TStep::Push, {0}}, {A::Step, TStep::Push, {1, 2}, true}},
     {1, 2},
     {}},
    {"AWriteInOneKindOfStepUndoesTheOtherKind",
     {{A::Step, TStep::Walk, {0}}, {A::Step, TStep::Push, {1}, true}},
     {1},
     {}},
    {"StepsAfterAWriteCountAgain",
     {{A::Step, TStep::Push, {0}}, {A::Write}, {A::Step, TStep::Push, {1}}, {A::Step, TStep::Walk, {2}}},
     {1},
     {2}},
    // Stamps 1 and 2 are handed out; the third step forgets them and starts again.
    {"RunningOutForgetsWhatWasKnown",
     {{A::Step, TStep::Push, {0}}, {A::Step, TStep::Walk, {1}}, {A::Step, TStep::Push, {2}}},
     {2},
     {},
     2},
    // The write inside the second step finds the stamps spent: that step notes nothing more and
    // its end settles nothing.
    {"AStepOpenWhenStampsRunOutSettlesNothing",
     {{A::Step, TStep::Push, {0}}, {A::Step, TStep::Push, {1, 2}, true}},
     {},
     {},
     2},
};

INSTANTIATE_TEST_SUITE_P(Sequences, StateRefreshMemo, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace vantrel
