// The storm's own machinery: a seed gives the same events every time (a failure's seed and
// event number must point at the same thing again), a failing run shrinks to the events the
// failure needs, and the replay it writes is a scenario that the player runs.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "storm/storm_run.h"
#include "tools/player/player.h"
#include "tools/player/scenario_reader.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::storm {
namespace {

class StormReplay : public ::testing::Test {
protected:
    void SetUp() override { Register(); }
};

TEST_F(StormReplay, ASeedGivesTheSameEventsAndTheyReplayCleanly)
{
    const TStormRun first = RunStorm(7, 400);
    const TStormRun second = RunStorm(7, 400);
    ASSERT_FALSE(first.Failure.has_value()) << first.Failure->Violation.Detail;
    EXPECT_EQ(first.Lines, second.Lines);
    EXPECT_NE(first.Lines, RunStorm(8, 400).Lines);
    EXPECT_FALSE(ReplayLines(first.Lines).has_value());
}

TEST_F(StormReplay, AFailureShrinksToTheEventsItNeeds)
{
    // A path to a node that is not there: the failing event needs only the form before it.
    const std::vector<std::string> lines = {"view 320 220",  "add - \"Root\" 1", "add \"#0\" \"A\" 1",
                                            "expand \"#0\"", "click 150 20",     "type \"x\"",
                                            "key Enter",     "select \"#0.5\"",  "add - \"After\""};
    const std::optional<TStormFailure> failure = ReplayLines(lines);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Event, 7);
    EXPECT_EQ(failure->Violation.Invariant, "bad-command");

    std::vector<std::string> prefix(lines.begin(), lines.begin() + failure->Event + 1);
    const std::vector<std::string> shrunk = ShrinkLines(prefix, "bad-command", std::chrono::seconds(30));
    EXPECT_EQ(shrunk, (std::vector<std::string>{"view 320 220", "select \"#0.5\""}));
}

TEST_F(StormReplay, TheReplayIsAScenarioThePlayerRuns)
{
    const TStormRun run = RunStorm(3, 200);
    ASSERT_FALSE(run.Failure.has_value());
    TStormFailure failure;
    failure.Event = static_cast<int>(run.Lines.size()) - 1;
    failure.Violation = {"editor-misplaced", "an example"};
    const std::string text = ReplayScenario(3, failure, run.Lines);

    const std::vector<player::TCommandLine> commands = player::ReadScenario(text);
    // The events, then the output words that show the state they left.
    ASSERT_EQ(commands.size(), run.Lines.size() + 8);
    for (std::size_t i = 0; i < run.Lines.size(); ++i) EXPECT_EQ(commands[i].Text, run.Lines[i]);
    win::ResetWindowManager();
    std::ostringstream out;
    {
        player::TPlayer play(out, "", "");
        EXPECT_NO_THROW(play.Run(commands));
    }
    EXPECT_NE(out.str().find("\neditor "), std::string::npos);
    EXPECT_NE(out.str().find("\ngdi dcs="), std::string::npos);
}

}  // namespace
}  // namespace vantrel::storm
