#pragma once
// The scenario player: runs scenario commands against a TVantrelView on the headless screen and
// prints what happened. It plays the application's side too: every event of the view gets a
// handler that prints one line and answers from the player's model of node values.

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
    // Unset until a password or maxlength line names the node: the view's own rules show.
    std::optional<bool> Password;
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
    // Commands whose handler has always named the first word after the arguments that it cannot
    // take ("unexpected ...") keep doing so.
    static constexpr std::size_t kNamesExtra = static_cast<std::size_t>(-3);

    // One row per command: its word, the usage line that the README lists, how many arguments
    // it takes, the member that runs it, and what a wrong number of arguments prints after
    // "usage: " when that has always differed from the README's line (null: the usage line).
    struct TCommandRow {
        const char* Name;
        const char* Usage;
        std::size_t MinArgs;
        std::size_t MaxArgs;  // kRestOfLine: any number, the handler reads the rest of the line
        THandler Handler;
        const char* Complaint = nullptr;
    };
    static std::span<const TCommandRow> Commands();

    TPlayer(std::ostream& Out, std::string ScenarioDir, std::string OutDir);
    ~TPlayer();
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    // Runs the commands in order; a bad command raises EScenarioError with its line, and so does
    // running out of memory (the run cannot be trusted to go on).
    void Run(const std::vector<TCommandLine>& Commands);
    // Runs one command of a run as Run does, pending messages included. Returns whether an
    // exception left the command itself (the player prints it as one that reached the message
    // loop): input that the message loop handles must never do that.
    bool Step(const TCommandLine& Command);

    // The form and the view that the commands work on, nullptr before there is one.
    vcl::TCustomForm* CurrentForm() const { return FForm.get(); }
    TVantrelView* CurrentView() const { return FView; }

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
    void CmdRaise(const TCommandLine& C, const TArgs& A);
    void CmdRowClick(const TCommandLine& C, const TArgs& A);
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
    void CmdWhere(const TCommandLine& C, const TArgs& A);
    void CmdSnapshot(const TCommandLine& C, const TArgs& A);
    void CmdClient(const TCommandLine& C, const TArgs& A);
    void CmdGdi(const TCommandLine& C, const TArgs& A);
    // The in-place editor and its drop-down list (editor_words.cpp).
    void CmdEditor(const TCommandLine& C, const TArgs& A);
    void CmdList(const TCommandLine& C, const TArgs& A);
    void CmdSplitter(const TCommandLine& C, const TArgs& A);
    void CmdCursor(const TCommandLine& C, const TArgs& A);
    void CmdMenu(const TCommandLine& C, const TArgs& A);
    // Lets the form's popup menus print their openings and picks.
    void AttachMenus();
    // Controls of the form, the focus and the capture (named_controls.cpp); the clipboard and
    // the beeps (system_commands.cpp).
    void CmdButton(const TCommandLine& C, const TArgs& A);
    void CmdFocused(const TCommandLine& C, const TArgs& A);
    void CmdCapture(const TCommandLine& C, const TArgs& A);
    void CmdClipboard(const TCommandLine& C, const TArgs& A);
    void CmdBeeps(const TCommandLine& C, const TArgs& A);
    void CmdSysColor(const TCommandLine& C, const TArgs& A);

    TVantrelView& View();
    vcl::TTreeNode* Node(const TWord& Path);
    vcl::TTreeNode* ParentNode(const TWord& Path);
    TNodeModel& Model(vcl::TTreeNode* Node) { return FModel[Node]; }
    // Where an input or pixel command's X Y are counted from: the view's client area, or after
    // "@NAME" the client area of the control that names.
    struct TAddress {
        vcl::TControl* Control = nullptr;  // nullptr: the view
        std::string Prefix;                // "@NAME " as the command wrote it, or ""
        TArgs Args;                        // the arguments after it
    };
    // Whether the command takes "@NAME" before its X Y; Execute counts its arguments without it.
    static bool TakesAddress(const std::string& Command);
    static bool HasAddress(const TArgs& Args);
    TAddress Address(const TArgs& Args);
    // The control a name stands for: "editor" and "list" (the in-place editor, the open
    // drop-down list) or a component of the form; a fault of the scenario when there is none.
    vcl::TControl* NamedControl(const std::string& Name);
    // The in-place editor and the open drop-down list, nullptr while there is none.
    vcl::TWinControl* EditorControl();
    vcl::TWinControl* ListControl();
    // How output names a control or window: its component name, editor, list, none, or ? for
    // a window of no named control.
    std::string ControlName(const vcl::TControl* Control);
    std::string WindowName(win::HWND Wnd);
    win::TPoint ToScreen(int X, int Y);
    win::TPoint ToScreen(const TAddress& At, int X, int Y);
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
    // The events whose handler raises an exception each time it runs ("raise EVENT on").
    std::set<std::string, std::less<>> FRaising;
    bool FOutOfMemory = false;
    // While a form file is read, shown and painted: the drawing-object quota's refusals before
    // it began; -1 otherwise. Once the quota refuses, what fails for want of objects is not
    // printed one by one: the form command fails once.
    int FRefusalsBeforeForm = -1;
    int FBeepsAtStart = 0;  // beeps counts the run's own
    std::unique_ptr<vcl::TCustomForm> FForm;
    TVantrelView* FView = nullptr;
    std::map<vcl::TTreeNode*, TNodeModel> FModel;
    std::vector<std::unique_ptr<vcl::TStringList>> FPickLists;
};

}  // namespace vantrel::player
