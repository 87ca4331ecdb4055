#pragma once
// The scenario player: runs scenario commands against a TVantrelView on the headless screen and
// prints what happened. It plays the application's side too: every event of the view gets a
// handler that prints one line and answers from the player's model of node values.

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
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
    TPlayer(std::ostream& Out, std::string ScenarioDir, std::string OutDir);
    ~TPlayer();
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    // Runs the commands in order; a bad command raises EScenarioError with its line.
    void Run(const std::vector<TCommandLine>& Commands);

private:
    using TArgs = std::vector<TWord>;

    void Execute(const TCommandLine& Command);
    void Settle();

    // Set-up.
    void CmdScreen(const TArgs& A);
    void CmdView(const TArgs& A);
    void CmdForm(const TArgs& A);
    void CmdUse(const TArgs& A);
    void CmdSet(const TArgs& A);
    void CmdGet(const TArgs& A);
    void CmdSave(const TArgs& A);
    // Nodes.
    void CmdAdd(const TArgs& A);
    void CmdNode(const std::string& Name, const TArgs& A);
    // The application's side.
    void CmdModel(const std::string& Name, const TArgs& A);
    // Input.
    void CmdPointer(const std::string& Name, const TArgs& A);
    void CmdKey(const std::string& Name, const TArgs& A);
    void CmdFocus(const TArgs& A);
    void CmdHover(const TArgs& A);
    // Output.
    void CmdDump();
    void CmdPixel(const TArgs& A, bool WindowCoordinates);
    void CmdSnapshot(const TArgs& A);
    void CmdClient();
    void CmdGdi();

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
    std::unique_ptr<vcl::TCustomForm> FForm;
    TVantrelView* FView = nullptr;
    std::map<vcl::TTreeNode*, TNodeModel> FModel;
    std::vector<std::unique_ptr<vcl::TStringList>> FPickLists;
};

}  // namespace vantrel::player
