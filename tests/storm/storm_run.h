#pragma once
// Running a storm: a fresh window manager, the scenario player driving the form, the checks
// after every event, and at the end the form destroyed and the windows, device contexts and
// drawing objects compared with what there was before. A failing run is replayed to shrink it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storm/storm_checks.h"

namespace vantrel::storm {

struct TStormFailure {
    int Event = 0;  // index into the run's lines, from 0; the line count for a fault after the end
    TViolation Violation;
};

struct TStormRun {
    std::vector<std::string> Lines;  // every command run, the stage included
    std::optional<TStormFailure> Failure;
    TStormCoverage Coverage;
    int Exceptions = 0;  // failures that ended in the application's exception handling
};

// Called before each line runs, with its index: the storm's program uses it to say where a crash
// happened.
using TStormProgress = std::function<void(int Event, const std::vector<std::string>& Lines)>;

// The stage and then Events random events from Seed; stops at the first rule broken.
TStormRun RunStorm(std::uint64_t Seed, int Events, const TStormProgress& Progress = {});

// Runs the given lines with the same checks.
std::optional<TStormFailure> ReplayLines(const std::vector<std::string>& Lines);

// Drops runs of lines, then single lines, while the rest still breaks the same rule, and cuts
// what follows the new failing event each time; the first line (the form) and the failing event
// stay. Gives up the search after Budget.
std::vector<std::string> ShrinkLines(std::vector<std::string> Lines, const std::string& Invariant,
                                     std::chrono::steady_clock::duration Budget);

// The lines as a scenario for the player: a comment naming the seed and the rule, the lines,
// and the output words that show the state after the failing event.
std::string ReplayScenario(std::uint64_t Seed, const TStormFailure& Failure, const std::vector<std::string>& Lines);

}  // namespace vantrel::storm
