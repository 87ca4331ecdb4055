// Scenario commands. Index: set-up (screen, view, form, use, set, get, save) · nodes (add, expand,
// collapse, select, delete, toggle, refresh, noderefresh, state) · the application's side (value,
// password, maxlength, readonly, style, picklist, deny, restate, trace) · input (move, press,
// release, click, dblclick, key, keydown, keyup, type, wait, focus, hover, enable, designing,
// redraw) · output (dump, pixel, wpixel, snapshot, client, gdi).

#include "tools/player/player.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "tools/harness/view_form.h"
#include "tools/player/node_paths.h"
#include "tools/player/player_text.h"
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/png_writer.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/property_access.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>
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
    if (error != std::errc() || end != s.data() + s.size())
        Fail(std::string("expected ") + What + ", got \"" + s + "\"");
    return value;
}

bool ToSwitch(const TWord& Word)
{
    if (Word.Text == "on") return true;
    if (Word.Text == "off") return false;
    Fail("expected on or off, got \"" + Word.Text + "\"");
}

void NeedArgs(const std::vector<TWord>& A, std::size_t Min, std::size_t Max, const char* Usage)
{
    if (A.size() < Min || A.size() > Max) Fail(std::string("usage: ") + Usage);
}

}  // namespace

TPlayer::TPlayer(std::ostream& Out, std::string ScenarioDir, std::string OutDir)
    : FOut(Out), FScenarioDir(std::move(ScenarioDir)), FOutDir(std::move(OutDir))
{
    Application()->OnException = [this](TObject*, const Exception& E) {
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

void TPlayer::Print(const std::string& Line) { FOut << Line << '\n'; }

void TPlayer::Settle() { Application()->ProcessMessages(); }

void TPlayer::Run(const std::vector<TCommandLine>& Commands)
{
    for (const TCommandLine& command : Commands) {
        try {
            Execute(command);
        } catch (const EScenarioError& e) {
            throw EScenarioError(command.Line, e.what());
        } catch (const std::exception& e) {
            // A failure of the component or the platform during a command is reported like one
            // that reaches the message loop; the run goes on.
            Print("exception " + ExceptionClassName(e) + " " + Quote(e.what()));
        }
        Settle();
    }
}

void TPlayer::Execute(const TCommandLine& Command)
{
    const std::string& name = Command.Words.front().Text;
    const TArgs args(Command.Words.begin() + 1, Command.Words.end());
    if (name == "screen") return CmdScreen(args);
    FScreenSet = true;
    if (name == "view") return CmdView(args);
    if (name == "form") return CmdForm(args);
    if (name == "use") return CmdUse(args);
    if (name == "set") return CmdSet(args);
    if (name == "get") return CmdGet(args);
    if (name == "save") return CmdSave(args);
    if (name == "add") return CmdAdd(args);
    if (name == "expand" || name == "collapse" || name == "select" || name == "delete" || name == "toggle" ||
        name == "refresh" || name == "noderefresh" || name == "state")
        return CmdNode(name, args);
    if (name == "value" || name == "password" || name == "maxlength" || name == "readonly" || name == "style" ||
        name == "picklist" || name == "deny" || name == "restate" || name == "trace")
        return CmdModel(name, args);
    if (name == "move" || name == "press" || name == "release" || name == "click" || name == "dblclick")
        return CmdPointer(name, args);
    if (name == "key" || name == "keydown" || name == "keyup" || name == "type") return CmdKey(name, args);
    if (name == "wait") {
        NeedArgs(args, 1, 1, "wait MS");
        const int ms = ToInt(args[0], "milliseconds");
        if (ms < 0) Fail("wait needs a time of 0 or more");
        win::AdvanceClock(static_cast<win::DWORD>(ms));
        return;
    }
    if (name == "focus") return CmdFocus(args);
    if (name == "hover") return CmdHover(args);
    if (name == "enable") {
        NeedArgs(args, 1, 1, "enable on|off");
        View().SetEnabled(ToSwitch(args[0]));
        return;
    }
    if (name == "designing") {
        NeedArgs(args, 1, 1, "designing on|off");
        // Only the state changes; the frame shows the new look at its next repaint.
        View().SetDesigning(ToSwitch(args[0]));
        return;
    }
    if (name == "redraw") {
        NeedArgs(args, 0, 0, "redraw");
        win::RedrawWindow(
            View().Handle(), nullptr, nullptr,
            win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_UPDATENOW | win::RDW_ALLCHILDREN);
        return;
    }
    if (name == "dump") return CmdDump();
    if (name == "pixel") return CmdPixel(args, false);
    if (name == "wpixel") return CmdPixel(args, true);
    if (name == "snapshot") return CmdSnapshot(args);
    if (name == "client") return CmdClient();
    if (name == "gdi") return CmdGdi();
    Fail("unknown command \"" + name + "\"");
}

// ---- Set-up ----

void TPlayer::CmdScreen(const TArgs& A)
{
    NeedArgs(A, 2, 2, "screen W H");
    if (FScreenSet) Fail("screen must come before anything else");
    const int w = ToInt(A[0], "a width");
    const int h = ToInt(A[1], "a height");
    if (w < 1 || h < 1 || w > 8192 || h > 8192) Fail("screen size out of range");
    win::SetScreenSize(w, h);
    FScreenSet = true;
}

void TPlayer::CmdView(const TArgs& A)
{
    NeedArgs(A, 2, 2, "view W H");
    const int w = ToInt(A[0], "a width");
    const int h = ToInt(A[1], "a height");
    if (w < 0 || h < 0 || w > 8192 || h > 8192) Fail("view size out of range");
    DestroyForm();
    harness::TViewForm made = harness::CreateViewForm(w, h);
    FForm = std::move(made.Form);
    FView = made.View;
    StartForm();
}

void TPlayer::CmdForm(const TArgs& A)
{
    NeedArgs(A, 1, 1, "form FILE");
    DestroyForm();
    std::ifstream in(ScenarioPath(A[0].Text), std::ios::binary);
    if (!in) Fail("cannot open the form file \"" + A[0].Text + "\"");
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
    ReadRootComponent(text.str(), form.get());
    for (int i = 0; i < form->ComponentCount() && FView == nullptr; ++i)
        FView = dynamic_cast<TVantrelView*>(form->Components(i));
    if (FView == nullptr) Fail("the form file holds no TVantrelView");
    FForm = std::move(form);
    StartForm();
}

void TPlayer::CmdUse(const TArgs& A)
{
    NeedArgs(A, 1, 1, "use NAME");
    if (!FForm) Fail("no form");
    auto* view = dynamic_cast<TVantrelView*>(FForm->FindComponent(A[0].Text));
    if (view == nullptr) Fail("no TVantrelView named \"" + A[0].Text + "\"");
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

}  // namespace

void TPlayer::CmdSet(const TArgs& A)
{
    NeedArgs(A, 2, 2, "set PROP VALUE");
    auto [object, prop] = Target(FForm.get(), View(), A[0].Text);
    try {
        SetPropertyText(object, prop, A[1].Text);
    } catch (const EPropertyError& e) {
        Fail(e.Message());  // no such property, or one that cannot be set: a bad command
    } catch (const EParserError& e) {
        Fail(e.Message());  // a value not in form-file notation
    } catch (const EConvertError& e) {
        Fail(e.Message());
    }
}

void TPlayer::CmdGet(const TArgs& A)
{
    NeedArgs(A, 1, 1, "get PROP");
    auto [object, prop] = Target(FForm.get(), View(), A[0].Text);
    std::string value;
    try {
        value = GetPropertyText(object, prop);
    } catch (const EPropertyError& e) {
        Fail(e.Message());
    }
    Print(A[0].Text + " = " + value);
}

void TPlayer::CmdSave(const TArgs& A)
{
    NeedArgs(A, 1, 1, "save FILE");
    if (!FForm) Fail("no form");
    WriteComponentToFile(FForm.get(), OutPath(A[0].Text));
}

// ---- Nodes ----

void TPlayer::CmdAdd(const TArgs& A)
{
    NeedArgs(A, 2, 3, "add PARENT TEXT [STATE]");
    TTreeNode* parent = ParentNode(A[0]);
    TTreeNode* node = View().Items()->AddChild(parent, A[1].Text);
    if (A.size() == 3) node->SetStateIndex(ToInt(A[2], "a state"));
}

void TPlayer::CmdNode(const std::string& Name, const TArgs& A)
{
    if (Name == "refresh") {
        NeedArgs(A, 0, 0, "refresh");
        View().RefreshTreeStates();
        return;
    }
    if (Name == "state") {
        NeedArgs(A, 2, 2, "state PATH N");
        Node(A[0])->SetStateIndex(ToInt(A[1], "a state"));
        return;
    }
    NeedArgs(A, 1, 1, (Name + " PATH").c_str());
    TTreeNode* node = Node(A[0]);
    if (Name == "expand")
        node->SetExpanded(true);
    else if (Name == "collapse")
        node->SetExpanded(false);
    else if (Name == "select")
        View().SetSelected(node);
    else if (Name == "delete")
        node->Delete();
    else if (Name == "toggle")
        View().Toggle(node);
    else if (Name == "noderefresh")
        View().NodeStateRefresh(node);
}

// ---- The application's side ----

void TPlayer::CmdModel(const std::string& Name, const TArgs& A)
{
    if (Name == "trace") {
        NeedArgs(A, 1, 1, "trace all|none");
        if (A[0].Text != "all" && A[0].Text != "none") Fail("usage: trace all|none");
        FTraceAll = A[0].Text == "all";
        return;
    }
    NeedArgs(A, 2, 2, (Name + " PATH VALUE").c_str());
    TTreeNode* node = Node(A[0]);
    TNodeModel& model = Model(node);
    const TWord& v = A[1];
    if (Name == "value")
        model.Value = v.Text;
    else if (Name == "password")
        model.Password = ToSwitch(v);
    else if (Name == "maxlength")
        model.MaxLength = ToInt(v, "a length");
    else if (Name == "readonly")
        model.ReadOnly = ToSwitch(v);
    else if (Name == "style") {
        const int style = EnumInfo(TEditStyle{}).IndexOf(v.Text);
        if (style < 0) Fail("unknown edit style \"" + v.Text + "\"");
        model.Style = static_cast<TEditStyle>(style);
    } else if (Name == "picklist")
        model.PickList = v.Text;
    else if (Name == "deny")
        model.Deny = ToSwitch(v);
    else if (Name == "restate")
        model.Restate = ToInt(v, "a state");
    View().Invalidate();
}

// ---- Input ----

win::TPoint TPlayer::ToScreen(int X, int Y) { return View().ClientToScreen(win::TPoint{X, Y}); }

void TPlayer::CmdPointer(const std::string& Name, const TArgs& A)
{
    if (A.size() < 2) Fail("usage: " + Name + " X Y ...");
    const win::TPoint p = ToScreen(ToInt(A[0], "x"), ToInt(A[1], "y"));
    win::TMouseButton button = win::mbLeft;
    std::vector<win::WORD> modifiers;
    for (std::size_t i = 2; i < A.size(); ++i) {
        const std::string& w = A[i].Text;
        if (w == "left")
            button = win::mbLeft;
        else if (w == "right")
            button = win::mbRight;
        else if (w == "middle")
            button = win::mbMiddle;
        else if (w == "ctrl" && Name != "release")
            modifiers.push_back(win::VK_CONTROL);
        else if (w == "shift" && Name != "release")
            modifiers.push_back(win::VK_SHIFT);
        else if (w == "alt" && Name != "release")
            modifiers.push_back(win::VK_MENU);
        else
            Fail("unexpected \"" + w + "\"");
    }
    win::MouseMoveTo(p.X, p.Y);
    Settle();
    if (Name == "move") return;
    for (win::WORD vk : modifiers) win::KeyDown(vk);
    if (Name == "press") {
        win::MouseButtonDown(button);
    } else if (Name == "release") {
        win::MouseButtonUp(button);
    } else {
        const int clicks = Name == "dblclick" ? 2 : 1;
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

void TPlayer::CmdKey(const std::string& Name, const TArgs& A)
{
    if (Name == "type") {
        NeedArgs(A, 1, 1, "type TEXT");
        win::TypeText(A[0].Text);
        return;
    }
    if (A.empty()) Fail("usage: " + Name + " NAME [ctrl] [shift] [alt]");
    const std::optional<TKeyStroke> stroke = KeyFromName(A[0].Text);
    if (!stroke) Fail("unknown key \"" + A[0].Text + "\"");
    std::vector<win::WORD> modifiers;
    if (stroke->Shift) modifiers.push_back(win::VK_SHIFT);
    for (std::size_t i = 1; i < A.size(); ++i) {
        const std::string& w = A[i].Text;
        if (Name == "keyup") Fail("keyup takes no modifiers");
        if (w == "ctrl")
            modifiers.push_back(win::VK_CONTROL);
        else if (w == "shift")
            modifiers.push_back(win::VK_SHIFT);
        else if (w == "alt")
            modifiers.push_back(win::VK_MENU);
        else
            Fail("unexpected \"" + w + "\"");
    }
    if (Name == "keyup") {
        win::KeyUp(stroke->Key);
        return;
    }
    for (win::WORD vk : modifiers) win::KeyDown(vk);
    win::KeyDown(stroke->Key);
    if (Name == "key") {
        Settle();
        win::KeyUp(stroke->Key);
    }
    Settle();
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) win::KeyUp(*it);
}

void TPlayer::CmdFocus(const TArgs& A)
{
    NeedArgs(A, 1, 1, "focus view|none|NAME");
    const std::string& target = A[0].Text;
    if (target == "view") {
        View().SetFocus();
    } else if (target == "none") {
        // Through the form, so that it forgets its focused control too.
        win::SetFocus(FForm ? FForm->Handle() : nullptr);
    } else {
        auto* control = FForm ? dynamic_cast<TWinControl*>(FForm->FindComponent(target)) : nullptr;
        if (control == nullptr) Fail("no windowed control named \"" + target + "\"");
        control->SetFocus();
    }
}

void TPlayer::CmdHover(const TArgs& A)
{
    NeedArgs(A, 1, 1, "hover on|off");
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

// ---- Output ----

void TPlayer::CmdDump()
{
    for (TTreeNode* node = View().Items()->GetFirstNode(); node != nullptr; node = node->GetNext()) {
        std::string line(static_cast<std::size_t>(node->Level()) * 2, ' ');
        line += Quote(node->Text()) + " state=" + std::to_string(node->StateIndex());
        if (node->Selected()) line += " selected";
        if (node->Expanded()) line += " expanded";
        Print(line);
    }
}

void TPlayer::CmdPixel(const TArgs& A, bool WindowCoordinates)
{
    NeedArgs(A, 2, 2, WindowCoordinates ? "wpixel X Y" : "pixel X Y");
    const int x = ToInt(A[0], "x");
    const int y = ToInt(A[1], "y");
    win::TPoint p;
    if (WindowCoordinates) {
        win::TRect r;
        win::GetWindowRect(View().Handle(), &r);
        p = {r.Left + x, r.Top + y};
    } else {
        p = ToScreen(x, y);
    }
    Print(std::string(WindowCoordinates ? "wpixel " : "pixel ") + std::to_string(x) + " " + std::to_string(y) + " " +
          HexColor(gdi::PixelFromColorRef(gdi::GetScreenPixel(p.X, p.Y))));
}

void TPlayer::CmdSnapshot(const TArgs& A)
{
    NeedArgs(A, 1, 2, "snapshot FILE [view]");
    if (A.size() == 2 && A[1].Text != "view") Fail("usage: snapshot FILE [view]");
    const win::HWND wnd = A.size() == 2 ? View().Handle() : (FForm ? FForm->Handle() : View().Handle());
    win::TRect r;
    win::GetWindowRect(wnd, &r);
    const std::string path = OutPath(A[0].Text);
    std::filesystem::create_directories(
        std::filesystem::path(path).parent_path().empty() ? "." : std::filesystem::path(path).parent_path());
    gdi::WriteSurfacePng(gdi::ScreenSurface(), path, r);
}

void TPlayer::CmdClient()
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

void TPlayer::CmdGdi()
{
    const gdi::TGdiCounters c = gdi::GdiCounters();
    Print("gdi dcs=" + std::to_string(c.dcs) + " pens=" + std::to_string(c.pens) +
          " brushes=" + std::to_string(c.brushes) + " fonts=" + std::to_string(c.fonts) +
          " regions=" + std::to_string(c.regions) + " bitmaps=" + std::to_string(c.bitmaps));
}

// ---- Helpers ----

void TPlayer::StartForm()
{
    // The events are attached once the form is up, so a scenario starts with nothing hovered,
    // nothing focused and nothing printed.
    harness::StartForm(*FForm);
    for (int i = 0; i < FForm->ComponentCount(); ++i)
        if (auto* view = dynamic_cast<TVantrelView*>(FForm->Components(i))) AttachEvents(*view);
}

TVantrelView& TPlayer::View()
{
    if (FView == nullptr) Fail("no view: start with \"view W H\" or \"form FILE\"");
    return *FView;
}

TTreeNode* TPlayer::Node(const TWord& Path)
{
    TTreeNode* node = FindNode(*View().Items(), Path.Text);
    if (node == nullptr) Fail("no node \"" + Path.Text + "\"");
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
