// Scenario commands. Index: the run and the command table · set-up (screen, view, form, use, set, get, save) · nodes (add, expand,
// collapse, select, delete, toggle, refresh, noderefresh, state) · the application's side (value,
// password, maxlength, readonly, style, picklist, deny, restate, trace) · input (move, press,
// release, click, dblclick, key, keydown, keyup, type, wait, focus, hover, enable, designing,
// redraw) · output (dump, pixel, wpixel, snapshot, client, gdi). The form's other controls,
// focus and capture are in named_controls.cpp, the clipboard and beeps in system_commands.cpp.

#include "tools/player/player.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <ostream>
#include <sstream>

#include "tools/harness/view_form.h"
#include "tools/player/node_paths.h"
#include "tools/player/output_files.h"
#include "tools/player/player_text.h"
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/colors.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/property_access.h>
#include <vantrel/platform/vcl/scoped_change.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>
#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::player {

using namespace vcl;
using vcl::TTreeNode;

namespace {

[[noreturn]] void Fail(const std::string& Message) { throw EScenarioError(0, Message); }

int ToInt(const TWord& Word, const char* What)
{
    int value = 0;
    const std::string& s = Word.Text;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range)
        Fail(std::string("expected ") + What + " in " + std::to_string(std::numeric_limits<int>::min()) + ".." +
             std::to_string(std::numeric_limits<int>::max()) + ", got " + Quote(s));
    if (error != std::errc() || end != s.data() + s.size()) Fail(std::string("expected ") + What + ", got " + Quote(s));
    return value;
}

[[noreturn]] void FailOutOfDrawingObjects(const std::string& File)
{
    Fail(File + ": out of drawing objects: the form needs more than the " + std::to_string(gdi::GdiObjectQuota()) +
         " that may exist at once");
}

bool ToSwitch(const TWord& Word)
{
    if (Word.Text == "on") return true;
    if (Word.Text == "off") return false;
    Fail("expected on or off, got " + Quote(Word.Text));
}

// The message of an exception in full: a library exception's message may hold a NUL byte that
// what() would stop at.
std::string MessageOf(const std::exception& E)
{
    if (const auto* e = dynamic_cast<const Exception*>(&E)) return e->Message();
    return E.what();
}

// Whether the exception being handled is the standard library's out-of-memory one.
bool HandlingOutOfMemory()
{
    try {
        if (const std::exception_ptr current = std::current_exception()) std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {}
    return false;
}

}  // namespace

TPlayer::TPlayer(std::ostream& Out, std::string ScenarioDir, std::string OutDir)
    : FOut(Out), FScenarioDir(std::move(ScenarioDir)), FOutDir(std::move(OutDir)), FBeepsAtStart(win::BeepCount())
{
    // A run starts with an empty clipboard, whatever a run before it in this process left there.
    if (win::OpenClipboard(nullptr)) {
        win::EmptyClipboard();
        win::CloseClipboard();
    }
    Application()->OnException = [this](TObject*, const Exception& E) {
        // Out of memory ends the run at the command that caused it; printing needs memory too,
        // so it is only noted here.
        if (HandlingOutOfMemory()) {
            FOutOfMemory = true;
            return;
        }
        if (FRefusalsBeforeForm >= 0 && gdi::GdiObjectRefusals() > FRefusalsBeforeForm) return;
        Print("exception " + ExceptionClassName(E) + " " + Quote(E.Message()));
    };
}

TPlayer::~TPlayer()
{
    DestroyForm();
    Application()->OnException = nullptr;
}

void TPlayer::DestroyForm()
{
    FView = nullptr;
    FModel.clear();
    FForm.reset();
    FPickLists.clear();
    Settle();
}

// Each line goes out at once: with a live window the player runs until it is killed, and a
// reader at the other end of a pipe sees every event as it fires.
void TPlayer::Print(const std::string& Line) { FOut << Line << '\n' << std::flush; }

void TPlayer::Settle() { Application()->ProcessMessages(); }

void TPlayer::Run(const std::vector<TCommandLine>& Commands)
{
    for (const TCommandLine& command : Commands) Step(command);
}

bool TPlayer::Step(const TCommandLine& Command)
{
    bool escaped = false;
    try {
        Execute(Command);
    } catch (const EScenarioError& e) {
        throw EScenarioError(Command.Line, e.Message);
    } catch (const std::bad_alloc&) {
        FOutOfMemory = true;
    } catch (const std::exception& e) {
        // A failure of the component or the platform during a command is reported like one
        // that reaches the message loop; the run goes on.
        Print("exception " + ExceptionClassName(e) + " " + Quote(MessageOf(e)));
        escaped = true;
    }
    if (!FOutOfMemory) Settle();
    if (FOutOfMemory) {
        FOutOfMemory = false;
        throw EScenarioError(Command.Line, "out of memory");
    }
    return escaped;
}

std::span<const TPlayer::TCommandRow> TPlayer::Commands()
{
    // The order of the README's player section.
    static const TCommandRow table[] = {
        {"screen", "screen W H", 2, 2, &TPlayer::CmdScreen},
        {"view", "view W H", 2, 2, &TPlayer::CmdView},
        {"form", "form FILE", 1, 1, &TPlayer::CmdForm},
        {"use", "use NAME", 1, 1, &TPlayer::CmdUse},
        {"set", "set PROP VALUE", 2, kRestOfLine, &TPlayer::CmdSet},
        {"get", "get PROP", 1, 1, &TPlayer::CmdGet},
        {"save", "save FILE", 1, 1, &TPlayer::CmdSave},
        {"button", "button NAME X Y W H", 5, 5, &TPlayer::CmdButton},
        {"add", "add PARENT TEXT [STATE]", 2, 3, &TPlayer::CmdAdd},
        {"expand", "expand PATH", 1, 1, &TPlayer::CmdNode},
        {"collapse", "collapse PATH", 1, 1, &TPlayer::CmdNode},
        {"select", "select PATH", 1, 1, &TPlayer::CmdNode},
        {"delete", "delete PATH", 1, 1, &TPlayer::CmdNode},
        {"toggle", "toggle PATH", 1, 1, &TPlayer::CmdNode},
        {"refresh", "refresh", 0, 0, &TPlayer::CmdRefresh},
        {"noderefresh", "noderefresh PATH", 1, 1, &TPlayer::CmdNode},
        {"state", "state PATH N", 2, 2, &TPlayer::CmdState},
        {"value", "value PATH TEXT", 2, 2, &TPlayer::CmdModel, "value PATH VALUE"},
        {"password", "password PATH on|off", 2, 2, &TPlayer::CmdModel, "password PATH VALUE"},
        {"maxlength", "maxlength PATH N", 2, 2, &TPlayer::CmdModel, "maxlength PATH VALUE"},
        {"readonly", "readonly PATH on|off", 2, 2, &TPlayer::CmdModel, "readonly PATH VALUE"},
        {"style", "style PATH NAME", 2, 2, &TPlayer::CmdModel, "style PATH VALUE"},
        {"picklist", "picklist PATH TEXT", 2, 2, &TPlayer::CmdModel, "picklist PATH VALUE"},
        {"deny", "deny PATH on|off", 2, 2, &TPlayer::CmdModel, "deny PATH VALUE"},
        {"restate", "restate PATH N", 2, 2, &TPlayer::CmdModel, "restate PATH VALUE"},
        {"trace", "trace all|none", 1, 1, &TPlayer::CmdTrace},
        {"raise", "raise EVENT on|off", 2, 2, &TPlayer::CmdRaise},
        {"rowclick", "rowclick commit|drop", 1, 1, &TPlayer::CmdRowClick},
        {"move", "move X Y", 2, kNamesExtra, &TPlayer::CmdPointer, "move X Y ..."},
        {"press", "press X Y [left|right|middle] [ctrl] [shift] [alt]", 2, kNamesExtra, &TPlayer::CmdPointer,
         "press X Y ..."},
        {"release", "release X Y [button]", 2, kNamesExtra, &TPlayer::CmdPointer, "release X Y ..."},
        {"click", "click X Y [button] [mods]", 2, kNamesExtra, &TPlayer::CmdPointer, "click X Y ..."},
        {"dblclick", "dblclick X Y [button] [mods]", 2, kNamesExtra, &TPlayer::CmdPointer, "dblclick X Y ..."},
        {"key", "key NAME [ctrl] [shift] [alt]", 1, kNamesExtra, &TPlayer::CmdKey},
        {"keydown", "keydown NAME [mods]", 1, kNamesExtra, &TPlayer::CmdKey, "keydown NAME [ctrl] [shift] [alt]"},
        {"keyup", "keyup NAME", 1, kNamesExtra, &TPlayer::CmdKey, "keyup NAME [ctrl] [shift] [alt]"},
        {"type", "type TEXT", 1, 1, &TPlayer::CmdType},
        {"wait", "wait MS", 1, 1, &TPlayer::CmdWait},
        {"focus", "focus view|none|NAME", 1, 1, &TPlayer::CmdFocus},
        {"hover", "hover on|off", 1, 1, &TPlayer::CmdHover},
        {"enable", "enable on|off", 1, 1, &TPlayer::CmdEnable},
        {"designing", "designing on|off", 1, 1, &TPlayer::CmdDesigning},
        {"redraw", "redraw", 0, 0, &TPlayer::CmdRedraw},
        {"clipboard", "clipboard [TEXT]", 0, kRestOfLine, &TPlayer::CmdClipboard},
        {"dump", "dump", 0, kIgnoresExtra, &TPlayer::CmdDump},
        {"pixel", "pixel X Y", 2, 2, &TPlayer::CmdPixel},
        {"wpixel", "wpixel X Y", 2, 2, &TPlayer::CmdPixel},
        {"where", "where X Y", 2, 2, &TPlayer::CmdWhere},
        {"focused", "focused", 0, 0, &TPlayer::CmdFocused},
        {"active", "active", 0, 0, &TPlayer::CmdFocused},
        {"capture", "capture", 0, 0, &TPlayer::CmdCapture},
        {"beeps", "beeps", 0, 0, &TPlayer::CmdBeeps},
        {"syscolor", "syscolor NAME [RRGGBB]", 1, 2, &TPlayer::CmdSysColor},
        {"snapshot", "snapshot FILE [view]", 1, 2, &TPlayer::CmdSnapshot},
        {"client", "client", 0, kIgnoresExtra, &TPlayer::CmdClient},
        {"gdi", "gdi", 0, kIgnoresExtra, &TPlayer::CmdGdi},
        {"editor", "editor", 0, 0, &TPlayer::CmdEditor},
        {"list", "list", 0, 0, &TPlayer::CmdList},
        {"splitter", "splitter", 0, 0, &TPlayer::CmdSplitter},
        {"cursor", "cursor", 0, 0, &TPlayer::CmdCursor},
        {"menu", "menu", 0, 0, &TPlayer::CmdMenu},
    };
    return table;
}

void TPlayer::Execute(const TCommandLine& Command)
{
    const std::string& name = Command.Words.front().Text;
    const TArgs args(Command.Words.begin() + 1, Command.Words.end());
    const auto commands = Commands();
    const auto row =
        std::find_if(commands.begin(), commands.end(), [&](const TCommandRow& c) { return name == c.Name; });
    if (name != "screen") FScreenSet = true;
    if (row == commands.end()) Fail("unknown command " + Quote(name));
    // "@NAME" before X Y is not one of the arguments the table counts.
    const std::size_t counted = args.size() - (TakesAddress(name) && HasAddress(args) ? 1 : 0);
    if (counted < row->MinArgs || counted > row->MaxArgs)
        Fail(std::string("usage: ") + (row->Complaint != nullptr ? row->Complaint : row->Usage));
    (this->*row->Handler)(Command, args);
}

// ---- Set-up ----

void TPlayer::CmdScreen(const TCommandLine&, const TArgs& A)
{
    if (FScreenSet) Fail("screen must come before anything else");
    const int w = ToInt(A[0], "a width");
    const int h = ToInt(A[1], "a height");
    if (w < 1 || h < 1 || w > 8192 || h > 8192) Fail("screen size out of range (1..8192)");
    win::SetScreenSize(w, h);
    FScreenSet = true;
}

void TPlayer::CmdView(const TCommandLine&, const TArgs& A)
{
    const int w = ToInt(A[0], "a width");
    const int h = ToInt(A[1], "a height");
    if (w < 0 || h < 0 || w > 8192 || h > 8192) Fail("view size out of range (0..8192)");
    DestroyForm();
    harness::TViewForm made = harness::CreateViewForm(w, h);
    FForm = std::move(made.Form);
    FView = made.View;
    StartForm();
}

void TPlayer::CmdForm(const TCommandLine&, const TArgs& A)
{
    DestroyForm();
    const std::string& file = A[0].Text;
    // A form that needs more drawing objects than may exist at once cannot be shown whole: that
    // ends the run once, whether reading or showing it raised or only its painting failed.
    const vcl::TScopedChange watchingQuota(FRefusalsBeforeForm, gdi::GdiObjectRefusals());
    const auto ranOut = [this] { return gdi::GdiObjectRefusals() > FRefusalsBeforeForm; };
    std::ifstream in(ScenarioPath(file), std::ios::binary);
    if (!in) Fail("cannot open the form file " + Quote(file));
    std::stringstream text;
    text << in.rdbuf();
    // The root offers two handlers that a file may name, so the view's forwarders can be seen at
    // work: PlayExpanded and PlayCollapsed print their name and the node.
    auto form = std::make_unique<TForm>(nullptr);
    form->AddMethod("PlayExpanded", TTVExpandedEvent([this](TObject*, TTreeNode* Node) {
                        Print("PlayExpanded " + Quote(NodePath(Node)));
                    }));
    form->AddMethod("PlayCollapsed", TTVExpandedEvent([this](TObject*, TTreeNode* Node) {
                        Print("PlayCollapsed " + Quote(NodePath(Node)));
                    }));
    // A file that does not read is a fault of the scenario's input: the run ends there, with the
    // place in the file.
    try {
        ReadRootComponent(text.str(), form.get());
    } catch (const EParserError& e) {
        if (ranOut()) FailOutOfDrawingObjects(file);
        Fail(file + ":" + std::to_string(e.Line()) + ":" + std::to_string(e.Column()) + ": " + e.Reason());
    } catch (const Exception& e) {
        if (ranOut()) FailOutOfDrawingObjects(file);
        Fail(file + ": " + e.Message());
    }
    for (int i = 0; i < form->ComponentCount() && FView == nullptr; ++i)
        FView = dynamic_cast<TVantrelView*>(form->Components(i));
    if (FView == nullptr) Fail("the form file holds no TVantrelView");
    FForm = std::move(form);
    try {
        StartForm();
        Settle();
    } catch (const Exception&) {
        if (ranOut()) FailOutOfDrawingObjects(file);
        throw;
    }
    if (ranOut()) FailOutOfDrawingObjects(file);
}

void TPlayer::CmdUse(const TCommandLine&, const TArgs& A)
{
    if (!FForm) Fail("no form");
    auto* view = dynamic_cast<TVantrelView*>(FForm->FindComponent(A[0].Text));
    if (view == nullptr) Fail("no TVantrelView named " + Quote(A[0].Text));
    FView = view;
}

namespace {

// "View.Flat" names a component of the form and its property; "Font.Name" a dotted property.
std::pair<TPersistent*, std::string> Target(TCustomForm* Form, TVantrelView& View, const std::string& Name)
{
    const std::size_t dot = Name.find('.');
    if (Form != nullptr && dot != std::string::npos) {
        const std::string owner = Name.substr(0, dot);
        if (SameText(owner, Form->Name())) return {Form, Name.substr(dot + 1)};
        if (TComponent* c = Form->FindComponent(owner)) return {c, Name.substr(dot + 1)};
    }
    return {&View, Name};
}

// A control's colour where its class does not publish Color (the view: it follows
// BackgroundColor): the player still reads and writes it, as it always has.
TControl* UnpublishedColorOwner(TPersistent* Object, const std::string& Prop)
{
    auto* control = dynamic_cast<TControl*>(Object);
    if (control == nullptr || !SameText(Prop, "Color") || control->ClassType()->FindProperty("Color") != nullptr)
        return nullptr;
    return control;
}

}  // namespace

void TPlayer::CmdSet(const TCommandLine& C, const TArgs& A)
{
    auto [object, prop] = Target(FForm.get(), View(), A[0].Text);
    // VALUE is the rest of the line up to a comment, so that a set or a text with blanks needs
    // no quotes of the scenario's own; a lone word keeps its meaning (a quoted one loses the
    // scenario's quotes). Column is where the value's text starts in the line.
    std::string value = A[1].Text;
    int column = A[1].Column + (A[1].Quoted ? 1 : 0);
    if (A.size() > 2) {
        const auto start = static_cast<std::size_t>(A[1].Column - 1);
        value = C.Text.substr(start, A.back().End - start);
        column = A[1].Column;
    }
    try {
        if (TControl* control = UnpublishedColorOwner(object, prop))
            control->SetColor(StringToColor(value));
        else
            SetPropertyText(object, prop, value);
    } catch (const EPropertyError& e) {
        Fail(e.Message());  // no such property, or one that cannot be set: a bad command
    } catch (const EParserError& e) {
        // A value not in form-file notation: the place is given in the scenario's line.
        Fail("line " + std::to_string(C.Line) + ", column " + std::to_string(column + e.Column() - 1) + ": " +
             e.Reason());
    } catch (const EConvertError& e) {
        Fail(e.Message());
    }
}

void TPlayer::CmdGet(const TCommandLine&, const TArgs& A)
{
    auto [object, prop] = Target(FForm.get(), View(), A[0].Text);
    std::string value;
    try {
        if (TControl* control = UnpublishedColorOwner(object, prop))
            value = ColorToString(control->Color());
        else
            value = GetPropertyText(object, prop);
    } catch (const EPropertyError& e) {
        Fail(e.Message());
    }
    Print(A[0].Text + " = " + value);
}

void TPlayer::CmdSave(const TCommandLine&, const TArgs& A)
{
    if (!FForm) Fail("no form");
    const std::string path = OutPath(A[0].Text);
    // A form the writer refuses is a failed write like a full disk: the run ends, nothing is
    // written.
    std::string text;
    try {
        text = WriteComponentToText(FForm.get());
    } catch (const Exception& e) {
        CannotWrite(path, e.Message());
    }
    CreateParentFolders(path);
    WriteTextFile(path, text);
}

// ---- Nodes ----

void TPlayer::CmdAdd(const TCommandLine&, const TArgs& A)
{
    TTreeNode* parent = ParentNode(A[0]);
    TTreeNode* node = View().Items()->AddChild(parent, A[1].Text);
    if (A.size() == 3) node->SetStateIndex(ToInt(A[2], "a state"));
}

void TPlayer::CmdRefresh(const TCommandLine&, const TArgs&) { View().RefreshTreeStates(); }

void TPlayer::CmdState(const TCommandLine&, const TArgs& A) { Node(A[0])->SetStateIndex(ToInt(A[1], "a state")); }

void TPlayer::CmdNode(const TCommandLine& C, const TArgs& A)
{
    const std::string& name = C.Words.front().Text;
    TTreeNode* node = Node(A[0]);
    if (name == "expand")
        node->SetExpanded(true);
    else if (name == "collapse")
        node->SetExpanded(false);
    else if (name == "select")
        View().SetSelected(node);
    else if (name == "delete")
        node->Delete();
    else if (name == "toggle")
        View().Toggle(node);
    else if (name == "noderefresh")
        View().NodeStateRefresh(node);
}

// ---- The application's side ----

void TPlayer::CmdTrace(const TCommandLine&, const TArgs& A)
{
    if (A[0].Text != "all" && A[0].Text != "none") Fail("usage: trace all|none");
    FTraceAll = A[0].Text == "all";
}

void TPlayer::CmdRaise(const TCommandLine&, const TArgs& A)
{
    static const char* const events[] = {"OnValidateNodeData", "OnGetNodeData", "OnStateChanging", "OnEditButtonClick"};
    const std::string& event = A[0].Text;
    if (std::find(std::begin(events), std::end(events), event) == std::end(events))
        Fail("raise takes OnValidateNodeData, OnGetNodeData, OnStateChanging or OnEditButtonClick, got " +
             Quote(event));
    if (ToSwitch(A[1]))
        FRaising.insert(event);
    else
        FRaising.erase(event);
}

void TPlayer::CmdRowClick(const TCommandLine&, const TArgs& A)
{
    if (A[0].Text != "commit" && A[0].Text != "drop") Fail("usage: rowclick commit|drop");
    View().SetCommitOnRowClick(A[0].Text == "commit");
}

void TPlayer::CmdModel(const TCommandLine& C, const TArgs& A)
{
    const std::string& name = C.Words.front().Text;
    TTreeNode* node = Node(A[0]);
    TNodeModel& model = Model(node);
    const TWord& v = A[1];
    if (name == "value")
        model.Value = v.Text;
    else if (name == "password")
        model.Password = ToSwitch(v);
    else if (name == "maxlength")
        model.MaxLength = ToInt(v, "a length");
    else if (name == "readonly")
        model.ReadOnly = ToSwitch(v);
    else if (name == "style") {
        const int style = EnumInfo(TEditStyle{}).IndexOf(v.Text);
        if (style < 0) Fail("unknown edit style " + Quote(v.Text));
        model.Style = static_cast<TEditStyle>(style);
    } else if (name == "picklist")
        model.PickList = v.Text;
    else if (name == "deny")
        model.Deny = ToSwitch(v);
    else if (name == "restate")
        model.Restate = ToInt(v, "a state");
    View().Invalidate();
}

// ---- Input ----

win::TPoint TPlayer::ToScreen(int X, int Y) { return View().ClientToScreen(win::TPoint{X, Y}); }

win::TPoint TPlayer::ToScreen(const TAddress& At, int X, int Y)
{
    return At.Control != nullptr ? At.Control->ClientToScreen(win::TPoint{X, Y}) : ToScreen(X, Y);
}

void TPlayer::CmdPointer(const TCommandLine& C, const TArgs& A)
{
    const std::string& name = C.Words.front().Text;
    const TAddress at = Address(A);
    const TArgs& args = at.Args;
    const win::TPoint p = ToScreen(at, ToInt(args[0], "x"), ToInt(args[1], "y"));
    win::TMouseButton button = win::mbLeft;
    std::vector<win::WORD> modifiers;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& w = args[i].Text;
        if (w == "left")
            button = win::mbLeft;
        else if (w == "right")
            button = win::mbRight;
        else if (w == "middle")
            button = win::mbMiddle;
        else if (w == "ctrl" && name != "release")
            modifiers.push_back(win::VK_CONTROL);
        else if (w == "shift" && name != "release")
            modifiers.push_back(win::VK_SHIFT);
        else if (w == "alt" && name != "release")
            modifiers.push_back(win::VK_MENU);
        else
            Fail("unexpected " + Quote(w));
    }
    win::MouseMoveTo(p.X, p.Y);
    Settle();
    if (name == "move") return;
    for (win::WORD vk : modifiers) win::KeyDown(vk);
    if (name == "press") {
        win::MouseButtonDown(button);
    } else if (name == "release") {
        win::MouseButtonUp(button);
    } else {
        const int clicks = name == "dblclick" ? 2 : 1;
        for (int i = 0; i < clicks; ++i) {
            win::MouseButtonDown(button);
            Settle();
            win::MouseButtonUp(button);
            Settle();
        }
    }
    Settle();
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) win::KeyUp(*it);
}

void TPlayer::CmdType(const TCommandLine&, const TArgs& A) { win::TypeText(A[0].Text); }

void TPlayer::CmdKey(const TCommandLine& C, const TArgs& A)
{
    const std::string& name = C.Words.front().Text;
    const std::optional<TKeyStroke> stroke = KeyFromName(A[0].Text);
    if (!stroke) Fail("unknown key " + Quote(A[0].Text));
    std::vector<win::WORD> modifiers;
    if (stroke->Shift) modifiers.push_back(win::VK_SHIFT);
    if (name == "keyup" && A.size() > 1) Fail("keyup takes no modifiers");
    for (std::size_t i = 1; i < A.size(); ++i) {
        const std::string& w = A[i].Text;
        if (w == "ctrl")
            modifiers.push_back(win::VK_CONTROL);
        else if (w == "shift")
            modifiers.push_back(win::VK_SHIFT);
        else if (w == "alt")
            modifiers.push_back(win::VK_MENU);
        else
            Fail("unexpected " + Quote(w));
    }
    const auto down = [&stroke] {
        stroke->Key == win::VK_PACKET ? win::PacketKeyDown(stroke->Char) : win::KeyDown(stroke->Key);
    };
    const auto up = [&stroke] {
        stroke->Key == win::VK_PACKET ? win::PacketKeyUp(stroke->Char) : win::KeyUp(stroke->Key);
    };
    if (name == "keyup") {
        up();
        return;
    }
    for (win::WORD vk : modifiers) win::KeyDown(vk);
    down();
    if (name == "key") {
        Settle();
        up();
    }
    Settle();
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) win::KeyUp(*it);
}

void TPlayer::CmdWait(const TCommandLine&, const TArgs& A)
{
    const int ms = ToInt(A[0], "milliseconds");
    if (ms < 0) Fail("wait needs a time of 0 or more");
    win::AdvanceClock(static_cast<win::DWORD>(ms));
}

void TPlayer::CmdFocus(const TCommandLine&, const TArgs& A)
{
    const std::string& target = A[0].Text;
    // SetFocus goes through the form, which does nothing when it already names the control as
    // its active one while a child of it (the in-place editor) holds the keyboard focus; the
    // control's window then takes the focus itself.
    const auto focus = [](TWinControl& Control) {
        Control.SetFocus();
        if (!Control.Focused() && Control.CanFocus()) win::SetFocus(Control.Handle());
    };
    if (target == "view") {
        focus(View());
    } else if (target == "none") {
        // Through the form, so that it forgets its focused control too.
        win::SetFocus(FForm ? FForm->Handle() : nullptr);
    } else {
        auto* control = FForm ? dynamic_cast<TWinControl*>(FForm->FindComponent(target)) : nullptr;
        if (control == nullptr) Fail("no windowed control named " + Quote(target));
        focus(*control);
    }
}

void TPlayer::CmdHover(const TCommandLine&, const TArgs& A)
{
    // The pointer goes to the middle of the view's window, or off every window of the form.
    if (ToSwitch(A[0])) {
        win::TRect r;
        win::GetWindowRect(View().Handle(), &r);
        win::MouseMoveTo(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    } else {
        const win::SIZE screen = win::ScreenSize();
        win::TRect r{};
        if (FForm) win::GetWindowRect(FForm->Handle(), &r);
        // Just right of or below the form, inside the screen when that is possible.
        if (r.Right < screen.cx)
            win::MouseMoveTo(r.Right, r.Top);
        else if (r.Bottom < screen.cy)
            win::MouseMoveTo(r.Left, r.Bottom);
        else
            win::MouseMoveTo(-1, -1);
    }
}

void TPlayer::CmdEnable(const TCommandLine&, const TArgs& A) { View().SetEnabled(ToSwitch(A[0])); }

void TPlayer::CmdDesigning(const TCommandLine&, const TArgs& A)
{
    // Only the state changes; the frame shows the new look at its next repaint.
    View().SetDesigning(ToSwitch(A[0]));
}

void TPlayer::CmdRedraw(const TCommandLine&, const TArgs&)
{
    win::RedrawWindow(
        View().Handle(), nullptr, nullptr,
        win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_UPDATENOW | win::RDW_ALLCHILDREN);
}

// ---- Output ----

void TPlayer::CmdDump(const TCommandLine&, const TArgs&)
{
    for (TTreeNode* node = View().Items()->GetFirstNode(); node != nullptr; node = node->GetNext()) {
        std::string line(static_cast<std::size_t>(node->Level()) * 2, ' ');
        line += Quote(node->Text()) + " state=" + std::to_string(node->StateIndex());
        if (node->Selected()) line += " selected";
        if (node->Expanded()) line += " expanded";
        Print(line);
    }
}

void TPlayer::CmdPixel(const TCommandLine& C, const TArgs& A)
{
    const bool windowCoordinates = C.Words.front().Text == "wpixel";
    const TAddress at = Address(A);
    const int x = ToInt(at.Args[0], "x");
    const int y = ToInt(at.Args[1], "y");
    win::TPoint p;
    if (windowCoordinates) {
        win::HWND wnd = nullptr;
        if (at.Control == nullptr) {
            wnd = View().Handle();
        } else if (auto* windowed = dynamic_cast<TWinControl*>(at.Control)) {
            wnd = windowed->Handle();
        } else {
            Fail(ControlName(at.Control) + " has no window");
        }
        win::TRect r;
        win::GetWindowRect(wnd, &r);
        // Any x and y may be asked for; the sum is clamped like every screen position.
        p = win::CoordOffset(win::TPoint{r.Left, r.Top}, x, y);
    } else {
        p = ToScreen(at, x, y);
    }
    Print(std::string(windowCoordinates ? "wpixel " : "pixel ") + at.Prefix + std::to_string(x) + " " +
          std::to_string(y) + " " + HexColor(gdi::PixelFromColorRef(gdi::GetScreenPixel(p.X, p.Y))));
}

void TPlayer::CmdWhere(const TCommandLine&, const TArgs& A)
{
    const TAddress at = Address(A);
    const int x = ToInt(at.Args[0], "x");
    const int y = ToInt(at.Args[1], "y");
    const win::TPoint p = ToScreen(at, x, y);
    Print("where " + at.Prefix + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(p.X) + " " +
          std::to_string(p.Y));
}

void TPlayer::CmdSnapshot(const TCommandLine&, const TArgs& A)
{
    if (A.size() == 2 && A[1].Text != "view") Fail("usage: snapshot FILE [view]");
    const win::HWND wnd = A.size() == 2 ? View().Handle() : (FForm ? FForm->Handle() : View().Handle());
    win::TRect r;
    win::GetWindowRect(wnd, &r);
    const std::string path = OutPath(A[0].Text);
    CreateParentFolders(path);
    WriteScreenPng(path, r);
}

void TPlayer::CmdClient(const TCommandLine&, const TArgs&)
{
    win::TRect window;
    win::GetWindowRect(View().Handle(), &window);
    const win::TPoint origin = View().ClientToScreen(win::TPoint{0, 0});
    const win::TRect client = View().ClientRect();
    const int l = origin.X - window.Left;
    const int t = origin.Y - window.Top;
    Print("client " + std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(l + client.Right) + " " +
          std::to_string(t + client.Bottom));
}

void TPlayer::CmdGdi(const TCommandLine&, const TArgs&)
{
    const gdi::TGdiCounters c = gdi::GdiCounters();
    Print("gdi dcs=" + std::to_string(c.dcs) + " pens=" + std::to_string(c.pens) +
          " brushes=" + std::to_string(c.brushes) + " fonts=" + std::to_string(c.fonts) +
          " regions=" + std::to_string(c.regions) + " bitmaps=" + std::to_string(c.bitmaps));
}

void TPlayer::CmdSplitter(const TCommandLine&, const TArgs&)
{
    const TVantrelView& view = View();
    Print("splitter sizing=" + Bool(view.Sizing()) + " pos=" + std::to_string(view.SizingPos()) +
          " line=" + Bool(view.LineVisible()) + " cursor=" + Bool(view.SizeCursor() != nullptr));
}

void TPlayer::CmdCursor(const TCommandLine&, const TArgs&)
{
    // Named after its IDC_ constant: "IDC_SIZEWE" prints as sizewe.
    std::string name = win::CursorName(win::GetCursor());
    if (name.empty())
        name = "none";
    else if (name.rfind("IDC_", 0) == 0)
        name = name.substr(4);
    else
        name = "other";
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Print("cursor " + name);
}

// ---- Helpers ----

void TPlayer::StartForm()
{
    // The events are attached once the form is up, so a scenario starts with nothing hovered,
    // nothing focused and nothing printed.
    harness::StartForm(*FForm);
    for (int i = 0; i < FForm->ComponentCount(); ++i)
        if (auto* view = dynamic_cast<TVantrelView*>(FForm->Components(i))) AttachEvents(*view);
    AttachMenus();
}

TVantrelView& TPlayer::View()
{
    if (FView == nullptr) Fail("no view: start with \"view W H\" or \"form FILE\"");
    return *FView;
}

TTreeNode* TPlayer::Node(const TWord& Path)
{
    TTreeNode* node = FindNode(*View().Items(), Path.Text);
    if (node == nullptr) Fail("no node " + Quote(Path.Text));
    return node;
}

TTreeNode* TPlayer::ParentNode(const TWord& Path)
{
    if (!Path.Quoted && Path.Text == "-") return nullptr;
    return Node(Path);
}

std::string TPlayer::OutPath(const std::string& File) const
{
    const std::filesystem::path p(File);
    if (p.is_absolute() || FOutDir.empty()) return p.string();
    return (std::filesystem::path(FOutDir) / p).string();
}

std::string TPlayer::ScenarioPath(const std::string& File) const
{
    const std::filesystem::path p(File);
    if (p.is_absolute() || FScenarioDir.empty()) return p.string();
    return (std::filesystem::path(FScenarioDir) / p).string();
}

}  // namespace vantrel::player
