// Scenarios: a run either plays to its end or stops at a bad command with EScenarioError; any
// other exception escaping the player is a fault. Commands that name files (form, save,
// snapshot) are played only for plain relative paths, which land in a temporary folder of this
// process that is emptied after each run; the rest are dropped, so no input can reach a file
// elsewhere. Each run starts as a new process would, and gives back every window and drawing
// object it made.

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/entries/fuzz_entries.h"
#include "fuzz/entries/leftovers.h"
#include "tools/player/player.h"
#include "tools/player/scenario_reader.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::fuzz {

namespace {

namespace fs = std::filesystem;

// The process's own folder for the files scenarios write, made on first use and removed with
// everything in it when the process ends.
class TScratchFolder {
public:
    TScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "vantrel-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw EFuzzFault("cannot make a temporary folder");
        FPath = pattern;
    }
    ~TScratchFolder()
    {
        std::error_code error;
        fs::remove_all(FPath, error);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const fs::path& Path() const { return FPath; }

private:
    fs::path FPath;
};

const fs::path& ScratchFolder()
{
    static const TScratchFolder folder;
    return folder.Path();
}

void EmptyFolder(const fs::path& Folder)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder, error)) fs::remove_all(entry.path(), error);
}

bool NamesFile(const std::string& Command) { return Command == "form" || Command == "save" || Command == "snapshot"; }

// A path that stays below the folder it is taken relative to: not absolute, no "..".
bool StaysInside(const std::string& Path)
{
    const fs::path p(Path);
    if (Path.empty() || p.has_root_path()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

std::vector<player::TCommandLine> Confined(std::vector<player::TCommandLine> Commands)
{
    std::erase_if(Commands, [](const player::TCommandLine& C) {
        return NamesFile(C.Words.front().Text) && (C.Words.size() < 2 || !StaysInside(C.Words[1].Text));
    });
    return Commands;
}

}  // namespace

void FuzzScenario(TFuzzInput Data)
{
    static std::once_flag registered;
    std::call_once(registered, [] { Register(); });
    const std::string text(reinterpret_cast<const char*>(Data.data()), Data.size());
    std::vector<player::TCommandLine> commands;
    try {
        commands = player::ReadScenario(text);
    } catch (const player::EScenarioError& e) {
        if (e.Line < 1) throw EFuzzFault("a scenario error without a line: " + e.Message);
        return;
    }
    win::ResetWindowManager();
    win::SetScreenSize(1024, 768);
    const fs::path& folder = ScratchFolder();
    const TLeftovers before;
    {
        std::ostringstream out;
        player::TPlayer player(out, folder.string(), folder.string());
        try {
            player.Run(Confined(std::move(commands)));
        } catch (const player::EScenarioError& e) {
            if (e.Line < 1) throw EFuzzFault("a bad command without a line: " + e.Message);
        }
    }
    EmptyFolder(folder);
    before.Check("a scenario");
}

}  // namespace vantrel::fuzz
