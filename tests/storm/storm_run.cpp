/*
 * Runs a list or a seeded stream of scenario lines through the player and reports the first rule
 * that breaks. RunStorm and ReplayLines differ only in the callback they hand to Drive, which owns
 * the whole cycle: clean start, baseline counts, one line at a time with the checks after it,
 * teardown, then the leak comparison. ShrinkLines calls ReplayLines repeatedly on shorter lists,
 * so it relies on a replay failing the same way for the same lines. ReplayScenario turns the
 * result into text the player can read.
 */
#include "storm/storm_run.h"

#include <ostream>
#include <streambuf>

#include "storm/storm_events.h"
#include "tools/harness/view_form.h"
#include "tools/player/player.h"
#include "tools/player/scenario_reader.h"
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::storm {

namespace {

// The player's printing is only counted: a storm judges by its checks, and the lines that
// report an exception say how often a failing handler was caught.
class TCountingBuffer : public std::streambuf {
public:
    int Exceptions = 0;

protected:
    int overflow(int C) override
    {
        // No buffer area is ever set, so single characters arrive here and strings through xsputn;
        // both feed Take, and a line may be split over several writes.
        if (C != traits_type::eof()) Take(static_cast<char>(C));
        // An eof argument is no character to write; returning 0 instead of eof reports success.
        return C == traits_type::eof() ? 0 : C;
    }
    std::streamsize xsputn(const char* S, std::streamsize N) override
    {
        for (std::streamsize i = 0; i < N; ++i) Take(S[i]);
        return N;
    }

private:
    void Take(char C)
    {
        static constexpr char kPrefix[] = "exception ";
        if (C == '\n') {
            FColumn = 0;
            FMatching = true;
            return;
        }
        // One mismatch clears FMatching until the next newline, so the prefix counts only at the
        // start of a line. It is ten characters long, so the count rises at column 9, once per
        // line: "exceptional" fails there on its "a".
        if (FMatching && FColumn < sizeof kPrefix - 1) {
            FMatching = C == kPrefix[FColumn];
            if (FMatching && FColumn == sizeof kPrefix - 2) ++Exceptions;
        }
        ++FColumn;
    }
    std::size_t FColumn = 0;
    bool FMatching = true;
};

bool IsInput(const std::string& Word)
{
    static const char* const words[] = {"move",    "press", "release", "click", "dblclick", "key",
                                        "keydown", "keyup", "type",    "wait",  "hover"};
    for (const char* w : words)
        if (Word == w) return true;
    return false;
}

std::string GdiText(const gdi::TGdiCounters& C)
{
    return "dcs=" + std::to_string(C.dcs) + " pens=" + std::to_string(C.pens) +
           " brushes=" + std::to_string(C.brushes) + " fonts=" + std::to_string(C.fonts) +
           " regions=" + std::to_string(C.regions) + " bitmaps=" + std::to_string(C.bitmaps);
}

bool SameGdi(const gdi::TGdiCounters& A, const gdi::TGdiCounters& B)
{
    // Each kind is compared on its own, so one pen too many is not hidden by one brush too few.
    return A.dcs == B.dcs && A.pens == B.pens && A.brushes == B.brushes && A.fonts == B.fonts &&
           A.regions == B.regions && A.bitmaps == B.bitmaps;
}

// One run from a clean window manager. Next gives the line to run at each index (nullopt: the run
// is over); the checks follow every line.
template <typename TNext>
std::optional<TStormFailure> Drive(TNext&& Next, TStormCoverage* Coverage = nullptr, int* Exceptions = nullptr)
{
    win::ResetWindowManager();
    gdi::InitGraphics();
    harness::ParkPointer();
    vcl::Application()->ProcessMessages();
    // The baseline is taken after the pending messages have run, so that what they create or free
    // is not charged to the storm.
    const int windowsBefore = win::LiveWindowCount();
    const gdi::TGdiCounters gdiBefore = gdi::GdiCounters();

    std::optional<TStormFailure> failure;
    // Declared outside the block because the leak reports below use it too; after a run of 9 lines
    // without a failure it is 9, one past the last index.
    int event = 0;
    {
        // The block's end destroys the player before anything is counted for leaks. The buffer and
        // stream are declared ahead of the player so that they outlive it.
        TCountingBuffer counting;
        std::ostream out(&counting);
        player::TPlayer play(out, "", "");
        TStormChecks checks;
        TVantrelView* watched = nullptr;
        for (;; ++event) {
            const std::optional<std::string> line = Next(event, play);
            if (!line) break;
            std::vector<player::TCommandLine> commands;
            checks.Saw(*line);
            try {
                commands = player::ReadScenario(*line);
                for (player::TCommandLine& c : commands) {
                    c.Line = event + 1;
                    if (play.Step(c) && IsInput(c.Words.front().Text))
                        failure = TStormFailure{event, {"exception-escaped", "an exception left " + c.Text}};
                }
            } catch (const player::EScenarioError& e) {
                failure = TStormFailure{event, {"bad-command", e.Message + ": " + *line}};
            }
            // Leaves before the checks, so they cannot replace the failure already found.
            if (failure) break;
            if (play.CurrentView() != watched && play.CurrentView() != nullptr) {
                watched = play.CurrentView();
                checks.Watch(*watched);
            }
            if (std::optional<TViolation> v = checks.Check(play.CurrentForm(), play.CurrentView())) {
                failure = TStormFailure{event, *v};
                break;
            }
        }
        if (Coverage != nullptr) *Coverage = checks.Coverage();
        if (Exceptions != nullptr) *Exceptions = counting.Exceptions;
    }
    // After a failure the leak comparison is skipped, and the first broken rule stays the one
    // reported.
    if (failure) return failure;
    // The player has destroyed the form, the view, its editor and lists.
    vcl::Application()->ProcessMessages();
    vcl::Application()->FreeDeviceContexts();
    if (win::LiveWindowCount() != windowsBefore)
        return TStormFailure{event,
                             {"windows-leaked", std::to_string(win::LiveWindowCount()) + " windows live, " +
                                                    std::to_string(windowsBefore) + " before"}};
    const gdi::TGdiCounters gdiAfter = gdi::GdiCounters();
    if (!SameGdi(gdiAfter, gdiBefore))
        return TStormFailure{event, {"gdi-leaked", GdiText(gdiAfter) + ", before " + GdiText(gdiBefore)}};
    return std::nullopt;
}

}  // namespace

TStormRun RunStorm(std::uint64_t Seed, int Events, const TStormProgress& Progress)
{
    TStormRun run;
    const std::vector<std::string> stage = TStormEvents::Stage(Seed);
    TStormEvents events(Seed);
    const int total = static_cast<int>(stage.size()) + Events;
    run.Failure = Drive(
        [&](int Event, player::TPlayer& Play) -> std::optional<std::string> {
            if (Event >= total) return std::nullopt;
            // The stage must come first: events.Next dereferences the current form and view, which
            // have to exist by then.
            std::string line = Event < static_cast<int>(stage.size())
                                   ? stage[static_cast<std::size_t>(Event)]
                                   : events.Next(*Play.CurrentForm(), *Play.CurrentView());
            // Recorded before it runs, so Lines already ends with the failing line when Drive
            // stops, and Progress sees it too.
            run.Lines.push_back(line);
            if (Progress) Progress(Event, run.Lines);
            return line;
        },
        &run.Coverage, &run.Exceptions);
    return run;
}

std::optional<TStormFailure> ReplayLines(const std::vector<std::string>& Lines)
{
    return Drive([&](int Event, player::TPlayer&) -> std::optional<std::string> {
        if (Event >= static_cast<int>(Lines.size())) return std::nullopt;
        return Lines[static_cast<std::size_t>(Event)];
    });
}

std::vector<std::string> ShrinkLines(std::vector<std::string> Lines, const std::string& Invariant,
                                     std::chrono::steady_clock::duration Budget)
{
    const auto deadline = std::chrono::steady_clock::now() + Budget;
    // The form itself stays, and so does the failing event at the end. Runs of events are
    // dropped, halving the run each round down to single events, so a long storm shrinks in a
    // few dozen replays rather than one per event.
    const std::size_t keep = 1;
    // For 8 lines the chunks are 4, 2 and 1; the break at the bottom stops the loop before a chunk
    // of 0.
    for (std::size_t chunk = std::max<std::size_t>(1, Lines.size() / 2);; chunk /= 2) {
        std::size_t start = keep;
        while (start + 1 < Lines.size() && std::chrono::steady_clock::now() < deadline) {
            // Never reaches the last line. With 8 lines and a chunk of 4, the first try drops
            // indexes 1 to 4; if that still fails, 4 lines remain and the next try drops the 2
            // between first and last.
            const std::size_t count = std::min(chunk, Lines.size() - 1 - start);
            std::vector<std::string> fewer = Lines;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(start),
                        fewer.begin() + static_cast<std::ptrdiff_t>(start + count));
            const std::optional<TStormFailure> f = ReplayLines(fewer);
            // Breaking a different rule does not count, or the search could drift to another
            // failure. On success start stays put, since the following lines have moved down to
            // it.
            if (f && f->Violation.Invariant == Invariant) {
                // Event is an index, so event 3 keeps 4 lines. A leak reports the line count
                // itself, and the min stops resize from appending an empty line.
                fewer.resize(std::min(fewer.size(), static_cast<std::size_t>(f->Event) + 1));
                Lines = std::move(fewer);
            } else {
                start += count;
            }
        }
        // The deadline is looked at only between replays, so one in progress may overrun it; the
        // shortest list accepted so far is returned.
        if (chunk <= 1 || std::chrono::steady_clock::now() >= deadline) break;
    }
    return Lines;
}

std::string ReplayScenario(std::uint64_t Seed, const TStormFailure& Failure, const std::vector<std::string>& Lines)
{
    std::string text = "# A storm from seed " + std::to_string(Seed) + " broke " + Failure.Violation.Invariant +
                       " at event " + std::to_string(Failure.Event) + ": " + Failure.Violation.Detail + "\n";
    text += "# The last command is the one after which the rule no longer held.\n";
    for (const std::string& line : Lines) text += line + "\n";
    // These eight words become commands of their own, while the "#" lines above add none.
    text += "# The state it left:\neditor\nlist\nsplitter\nfocused\nactive\ncapture\ngdi\ndump\n";
    return text;
}

}  // namespace vantrel::storm
