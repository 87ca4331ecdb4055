// Runs every scenario of this folder through the player and compares what it prints with the
// expected output beside it: NAME.out holds standard output; NAME.err, when present, holds the
// error line the run must end with (and then the status is 2, otherwise 0). Each run works in a
// fresh directory that holds copies of the folder's other files, so "form" reads them and
// "save" and "snapshot" write there, never into the source tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/temp_directory.h"
#include "support/text_file.h"
#include "tools/player/player.h"
#include "tools/player/scenario_reader.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/win/window_manager.h>

#ifndef VANTREL_PLAYER_SCENARIOS
#error "VANTREL_PLAYER_SCENARIOS must name the folder of the scenarios"
#endif

namespace {

namespace fs = std::filesystem;
using vantrel::player::EScenarioError;
using vantrel::player::ReadScenario;
using vantrel::player::TPlayer;

const fs::path kFolder{VANTREL_PLAYER_SCENARIOS};

std::string ReadText(const fs::path& File) { return vantrel::testing::ReadTextFile(File).value_or(""); }

// A listing of both texts that marks lines only expected with '-' and lines only seen with '+'.
std::string Diff(const std::vector<std::string>& Expected, const std::vector<std::string>& Seen)
{
    const std::size_t n = Expected.size();
    const std::size_t m = Seen.size();
    std::vector<std::vector<std::size_t>> common(n + 1, std::vector<std::size_t>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            common[i][j] =
                Expected[i] == Seen[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::string out;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && Expected[i] == Seen[j]) {
            out += "  " + Expected[i++] + "\n";
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            out += "- " + Expected[i++] + "\n";
        } else {
            out += "+ " + Seen[j++] + "\n";
        }
    }
    return out;
}

struct TRun {
    std::string Out;
    std::string Err;
    int Status = 0;
};

// What vantrel-play does with the file, with the scenario's name standing for its path.
TRun Play(const fs::path& Scenario, const fs::path& Directory)
{
    static std::once_flag registered;
    std::call_once(registered, [] { vantrel::Register(); });
    // A run starts as a new process would: no buttons or keys held, no cursor, no capture left
    // by an earlier run in this process, and the screen at its first size.
    vantrel::win::ResetWindowManager();
    vantrel::win::SetScreenSize(1024, 768);

    TRun run;
    std::ostringstream out;
    try {
        const auto commands = ReadScenario(ReadText(Scenario));
        TPlayer player(out, Directory.string(), Directory.string());
        player.Run(commands);
    } catch (const EScenarioError& e) {
        run.Err = vantrel::player::ErrorLine(Scenario.filename().string(), e) + "\n";
        run.Status = 2;
    }
    run.Out = out.str();
    return run;
}

std::vector<std::string> ScenarioNames()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kFolder))
        if (entry.is_regular_file() && entry.path().extension() == ".vsc")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PlayerScenario : public testing::TestWithParam<std::string> {};

TEST_P(PlayerScenario, PrintsTheExpectedOutput)
{
    const std::string name = GetParam();
    const fs::path scenario = kFolder / (name + ".vsc");
    const fs::path expectedOut = kFolder / (name + ".out");
    const fs::path expectedErr = kFolder / (name + ".err");
    ASSERT_TRUE(fs::exists(expectedOut)) << expectedOut << " is missing";

    const vantrel::testing::TTempDirectory directory("player-" + name);
    for (const fs::directory_entry& entry : fs::directory_iterator(kFolder)) {
        const fs::path ext = entry.path().extension();
        if (entry.is_regular_file() && ext != ".vsc" && ext != ".out" && ext != ".err" && ext != ".cpp")
            fs::copy_file(entry.path(), directory.Path() / entry.path().filename());
    }

    const TRun run = Play(scenario, directory.Path());
    const std::string wantOut = ReadText(expectedOut);
    EXPECT_TRUE(run.Out == wantOut) << "standard output of " << name << ".vsc (- expected, + seen):\n"
                                    << Diff(vantrel::testing::Lines(wantOut), vantrel::testing::Lines(run.Out));
    const bool failing = fs::exists(expectedErr);
    EXPECT_EQ(run.Err, failing ? ReadText(expectedErr) : std::string()) << "standard error of " << name << ".vsc";
    EXPECT_EQ(run.Status, failing ? 2 : 0) << "exit status of " << name << ".vsc";
}

INSTANTIATE_TEST_SUITE_P(Folder, PlayerScenario, testing::ValuesIn(ScenarioNames()),
                         [](const testing::TestParamInfo<std::string>& Info) {
                             std::string id = Info.param;
                             for (char& c : id)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return id;
                         });

}  // namespace
