// vantrel-storm: random event storms against a form holding a TVantrelView and a button.
//
//   vantrel-storm [--seed N] [--seeds COUNT] [--events N] [--replay FILE] [--shrink-seconds S]
//   vantrel-storm --check FILE
//
// Runs COUNT storms (default 1) from seed N on (default 1), each of N events (default 3000),
// checking the view's rules after every event and the windows and drawing objects at the end.
// A failure prints the seed, the event and the rule, and with --replay writes the events up to
// it as a player scenario, shrunk; the status is then 1. --check runs a scenario file with the
// same checks. A crash prints the seed and the event it happened at, and writes the events so
// far to the --replay file unshrunk.

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "storm/storm_run.h"
#include "support/text_file.h"
#include "tools/player/scenario_reader.h"
#include <vantrel/component/vantrel_view.h>

// Under AddressSanitizer a crash ends in its report, not in the signal handlers below.
#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_STORM_DEATH_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_STORM_DEATH_CALLBACK 1
#endif
#endif
#ifdef VANTREL_STORM_DEATH_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using namespace vantrel;

// What a crash report needs, kept where a signal handler can reach it.
struct TCrashSite {
    std::uint64_t Seed = 0;
    int Event = -1;
    const std::vector<std::string>* Lines = nullptr;
    const char* ReplayFile = nullptr;
};
TCrashSite gCrashSite;

void WriteAll(int Fd, const char* Text, std::size_t Size)
{
    while (Size > 0) {
        const ssize_t n = ::write(Fd, Text, Size);
        if (n <= 0) return;
        Text += n;
        Size -= static_cast<std::size_t>(n);
    }
}

void WriteAll(int Fd, const std::string& Text) { WriteAll(Fd, Text.data(), Text.size()); }

// Best effort: the process is going down, and the lines so far are what a reader needs.
void ReportCrash(const char* What)
{
    if (gCrashSite.Event < 0) return;
    WriteAll(2, "storm: seed " + std::to_string(gCrashSite.Seed) + " event " + std::to_string(gCrashSite.Event) +
                    ": crash (" + What + ")\n");
    if (gCrashSite.ReplayFile != nullptr && gCrashSite.Lines != nullptr) {
        const int fd = ::open(gCrashSite.ReplayFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            WriteAll(fd, "# A storm from seed " + std::to_string(gCrashSite.Seed) + " crashed at its last event\n");
            for (const std::string& line : *gCrashSite.Lines) WriteAll(fd, line + "\n");
            ::close(fd);
        }
    }
    gCrashSite.Event = -1;
}

extern "C" void OnFatalSignal(int Signal)
{
    ReportCrash(Signal == SIGSEGV ? "SIGSEGV" : Signal == SIGABRT ? "SIGABRT" : "signal");
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}

#ifdef VANTREL_STORM_DEATH_CALLBACK
extern "C" void OnSanitizerDeath() { ReportCrash("sanitizer report"); }
#endif

int Usage()
{
    std::cerr << "usage: vantrel-storm [--seed N] [--seeds COUNT] [--events N] [--replay FILE] [--shrink-seconds S]\n"
                 "       vantrel-storm --check FILE\n";
    return 2;
}

bool ReadNumber(const char* Text, long long Low, long long& Value)
{
    char* end = nullptr;
    const long long v = std::strtoll(Text, &end, 10);
    if (end == Text || *end != '\0' || v < Low) return false;
    Value = v;
    return true;
}

int Check(const std::string& File)
{
    const std::optional<std::string> text = testing::ReadTextFile(File);
    if (!text) {
        std::cerr << File << ": error: cannot open the scenario\n";
        return 2;
    }
    std::vector<std::string> lines;
    try {
        for (const player::TCommandLine& c : player::ReadScenario(*text)) lines.push_back(c.Text);
    } catch (const player::EScenarioError& e) {
        std::cerr << player::ErrorLine(File, e) << "\n";
        return 2;
    }
    const std::optional<storm::TStormFailure> failure = storm::ReplayLines(lines);
    if (!failure) {
        std::cout << "storm: " << File << ": " << lines.size() << " commands, every rule held\n";
        return 0;
    }
    std::cout << "storm: " << File << " command " << failure->Event + 1 << ": " << failure->Violation.Invariant << ": "
              << failure->Violation.Detail << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    long long seed = 1;
    long long seeds = 1;
    long long events = 3000;
    long long shrinkSeconds = 60;
    std::string replay;
    std::string check;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            if (!ReadNumber(argv[++i], 0, seed)) return Usage();
        } else if (arg == "--seeds" && hasValue) {
            if (!ReadNumber(argv[++i], 1, seeds)) return Usage();
        } else if (arg == "--events" && hasValue) {
            if (!ReadNumber(argv[++i], 0, events) || events > 1000000000) return Usage();
        } else if (arg == "--shrink-seconds" && hasValue) {
            if (!ReadNumber(argv[++i], 0, shrinkSeconds)) return Usage();
        } else if (arg == "--replay" && hasValue) {
            replay = argv[++i];
        } else if (arg == "--check" && hasValue) {
            check = argv[++i];
        } else {
            return Usage();
        }
    }
    Register();
    if (!check.empty()) return Check(check);

    std::signal(SIGSEGV, OnFatalSignal);
    std::signal(SIGABRT, OnFatalSignal);
    std::signal(SIGBUS, OnFatalSignal);
    std::signal(SIGFPE, OnFatalSignal);
#ifdef VANTREL_STORM_DEATH_CALLBACK
    __sanitizer_set_death_callback(OnSanitizerDeath);
#endif
    gCrashSite.ReplayFile = replay.empty() ? nullptr : replay.c_str();

    long long total = 0;
    for (long long s = seed; s < seed + seeds; ++s) {
        const auto started = std::chrono::steady_clock::now();
        gCrashSite.Seed = static_cast<std::uint64_t>(s);
        const storm::TStormRun run = storm::RunStorm(static_cast<std::uint64_t>(s), static_cast<int>(events),
                                                     [](int Event, const std::vector<std::string>& Lines) {
                                                         gCrashSite.Event = Event;
                                                         gCrashSite.Lines = &Lines;
                                                     });
        gCrashSite.Event = -1;
        total += static_cast<long long>(run.Lines.size());
        if (run.Failure) {
            const storm::TStormFailure& f = *run.Failure;
            std::cout << "storm: seed " << s << " event " << f.Event << ": " << f.Violation.Invariant << ": "
                      << f.Violation.Detail << "\n";
            if (f.Event < static_cast<int>(run.Lines.size()))
                std::cout << "storm: the event was: " << run.Lines[static_cast<std::size_t>(f.Event)] << "\n";
            if (!replay.empty()) {
                // The run stopped at the failing event: the lines are the shortest prefix that fails.
                const std::vector<std::string> shrunk =
                    storm::ShrinkLines(run.Lines, f.Violation.Invariant, std::chrono::seconds(shrinkSeconds));
                const std::optional<storm::TStormFailure> again = storm::ReplayLines(shrunk);
                std::ofstream out(replay, std::ios::binary | std::ios::trunc);
                out << storm::ReplayScenario(static_cast<std::uint64_t>(s), again ? *again : f, shrunk);
                if (!out) {
                    std::cerr << "storm: cannot write " << replay << "\n";
                    return 2;
                }
                std::cout << "storm: wrote " << replay << ": " << shrunk.size() << " of " << run.Lines.size()
                          << " commands\n";
            }
            return 1;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const storm::TStormCoverage& c = run.Coverage;
        std::cout << "storm: seed " << s << ": " << run.Lines.size() << " events, every rule held (" << seconds
                  << " s); after " << c.EditorShown << " the editor was shown, " << c.ListOpen << " its list open, "
                  << c.Sizing << " a column drag on; " << c.TogglesCompared << " toggles checked, " << run.Exceptions
                  << " exceptions handled\n";
    }
    std::cout << "storm: " << seeds << " seeds, " << total << " events, no failure\n";
    return 0;
}
