#pragma once
// The scenario player: runs scenario commands against a TVantrelView on the headless screen and
// prints what happened. It plays the application's side too: every event of the view gets a
// handler that prints one line and answers from the player's model of node values.

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/player/scenario_reader.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/vcl/controls/forms.h>

namespace vantrel::player {

// What the application knows about one node.
struct TNodeModel {
    std::string Value;
    bool Password = false;
    std::optional<int> MaxLength;
    std::optional<bool> ReadOnly;
    std::optional<TEditStyle> Style;
    std::optional<std::string> PickList;  // comma text
    bool Deny = false;
    std::optional<int> Restate;
};

class TPlayer {
public:
    using TArgs = std::vector<TWord>;
    using THandler = void (TPlayer::*)(const TCommandLine& Command, const TArgs& Args);
    static constexpr std::size_t kRestOfLine = static_cast<std::size_t>(-1);
    // Commands that have always ignored words after their arguments keep doing so: scripts
    // written against them must go on running.
    static constexpr std::size_t kIgnoresExtra = static_cast<std::size_t>(-2);

    // One row per command: its word, the usage line that a wrong number of arguments prints
    // (and that the README lists), how many arguments it takes and the member that runs it.
    struct TCommandSpec {
        const char* Name;
        const char* Usage;
        std::size_t MinArgs;
        std::size_t MaxArgs;  // kRestOfLine: any number, the handler reads the rest of the line
        THandler Handler;
    };
    static std::span<const TCommandSpec> Commands();

    TPlayer(std::ostream& Out, std::string ScenarioDir, std::string OutDir);
    ~TPlayer();
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    // Runs the commands in order; a bad command raises EScenarioError with its line, and so does
    // running out of memory (the run cannot be trusted to go on).
    void Run(const std::vector<TCommandLine>& Commands);

private:
    void Execute(const TCommandLine& Command);
    void Settle();

    // Set-up.
    void CmdScreen(const TCommandLine& C, const TArgs& A);
    void CmdView(const TCommandLine& C, const TArgs& A);
    void CmdForm(const TCommandLine& C, const TArgs& A);
    void CmdUse(const TCommandLine& C, const TArgs& A);
    void CmdSet(const TCommandLine& C, const TArgs& A);
    void CmdGet(const TCommandLine& C, const TArgs& A);
    void CmdSave(const TCommandLine& C, const TArgs& A);
    // Nodes.
    void CmdAdd(const TCommandLine& C, const TArgs& A);
    void CmdNode(const TCommandLine& C, const TArgs& A);
    void CmdRefresh(const TCommandLine& C, const TArgs& A);
    void CmdState(const TCommandLine& C, const TArgs& A);
    // The application's side.
    void CmdModel(const TCommandLine& C, const TArgs& A);
    void CmdTrace(const TCommandLine& C, const TArgs& A);
    // Input.
    void CmdPointer(const TCommandLine& C, const TArgs& A);
    void CmdKey(const TCommandLine& C, const TArgs& A);
    void CmdType(const TCommandLine& C, const TArgs& A);
    void CmdWait(const TCommandLine& C, const TArgs& A);
    void CmdFocus(const TCommandLine& C, const TArgs& A);
    void CmdHover(const TCommandLine& C, const TArgs& A);
    void CmdEnable(const TCommandLine& C, const TArgs& A);
    void CmdDesigning(const TCommandLine& C, const TArgs& A);
    void CmdRedraw(const TCommandLine& C, const TArgs& A);
    // Output.
    void CmdDump(const TCommandLine& C, const TArgs& A);
    void CmdPixel(const TCommandLine& C, const TArgs& A);
    void CmdSnapshot(const TCommandLine& C, const TArgs& A);
    void CmdClient(const TCommandLine& C, const TArgs& A);
    void CmdGdi(const TCommandLine& C, const TArgs& A);
    void CmdSplitter(const TCommandLine& C, const TArgs& A);
    void CmdCursor(const TCommandLine& C, const TArgs& A);

    TVantrelView& View();
    vcl::TTreeNode* Node(const TWord& Path);
    vcl::TTreeNode* ParentNode(const TWord& Path);
    TNodeModel& Model(vcl::TTreeNode* Node) { return FModel[Node]; }
    win::TPoint ToScreen(int X, int Y);
    std::string OutPath(const std::string& File) const;
    std::string ScenarioPath(const std::string& File) const;
    void DestroyForm();
    void StartForm();

    // Events of the view.
    void AttachEvents(TVantrelView& View);
    void Print(const std::string& Line);

    std::ostream& FOut;
    std::string FScenarioDir;
    std::string FOutDir;
    bool FScreenSet = false;
    bool FTraceAll = false;
    bool FOutOfMemory = false;
    std::unique_ptr<vcl::TCustomForm> FForm;
    TVantrelView* FView = nullptr;
    std::map<vcl::TTreeNode*, TNodeModel> FModel;
    std::vector<std::unique_ptr<vcl::TStringList>> FPickLists;
};

}  // namespace vantrel::player
