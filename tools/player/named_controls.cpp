// The form's controls by name: "button" adds one, "@NAME" counts an input command's X Y from
// one's client area, and "focused", "active" and "capture" name the control that holds the
// keyboard focus, the form's active control and the mouse capture.

#include <array>
#include <charconv>
#include <memory>
#include <string_view>

#include "tools/player/player.h"
#include "tools/player/player_text.h"
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::player {

using namespace vcl;

namespace {

[[noreturn]] void Fail(const std::string& Message) { throw EScenarioError(0, Message); }

// Words that output prints for windows other than named components, so no component may be
// named so: the in-place editor, the open drop-down list, and no window at all.
constexpr std::array<std::string_view, 3> kReservedNames{"editor", "list", "none"};

bool IsReservedName(const std::string& Name)
{
    for (std::string_view reserved : kReservedNames)
        if (SameText(Name, std::string(reserved))) return true;
    return false;
}

// A position or size of a control: 0..8192, like the sizes of a view.
int Coordinate(const TWord& Word, const char* What)
{
    const std::string& s = Word.Text;
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || value < 0 || value > 8192)
        Fail(std::string("expected ") + What + " in 0..8192, got " + Quote(s));
    return value;
}

}  // namespace

// ---- Names ----

TWinControl* TPlayer::EditorControl() { return FView != nullptr ? FView->InplaceEdit() : nullptr; }

// Only while it is dropped down: a closed list has no place on the screen to address.
TWinControl* TPlayer::ListControl()
{
    TVantrelInplaceEdit* edit = FView != nullptr ? FView->InplaceEdit() : nullptr;
    return edit != nullptr && edit->ListVisible() ? edit->List() : nullptr;
}

TControl* TPlayer::NamedControl(const std::string& Name)
{
    if (Name == "editor") {
        if (TWinControl* editor = EditorControl()) return editor;
        Fail("no editor");
    }
    if (Name == "list") {
        if (TWinControl* list = ListControl()) return list;
        Fail("no list");
    }
    if (!FForm) Fail("no form");
    if (SameText(Name, FForm->Name())) return FForm.get();
    if (auto* control = dynamic_cast<TControl*>(FForm->FindComponent(Name))) return control;
    Fail("no control named " + Quote(Name));
}

std::string TPlayer::ControlName(const TControl* Control)
{
    if (Control == nullptr) return "none";
    if (Control == EditorControl()) return "editor";
    if (Control == ListControl()) return "list";
    return Control->Name().empty() ? "?" : Control->Name();
}

std::string TPlayer::WindowName(win::HWND Wnd)
{
    if (Wnd == nullptr) return "none";
    const TWinControl* control = TWinControl::FindControl(Wnd);
    return control != nullptr ? ControlName(control) : "?";
}

// ---- Addresses ----

bool TPlayer::TakesAddress(const std::string& Command)
{
    static constexpr std::array<std::string_view, 8> commands{"move",     "press", "release", "click",
                                                              "dblclick", "pixel", "wpixel",  "where"};
    for (std::string_view c : commands)
        if (Command == c) return true;
    return false;
}

bool TPlayer::HasAddress(const TArgs& Args)
{
    return !Args.empty() && !Args.front().Quoted && !Args.front().Text.empty() && Args.front().Text.front() == '@';
}

TPlayer::TAddress TPlayer::Address(const TArgs& Args)
{
    TAddress at;
    if (!HasAddress(Args)) {
        at.Args = Args;
        return at;
    }
    const std::string name = Args.front().Text.substr(1);
    if (name.empty()) Fail("expected a control name after @");
    at.Control = NamedControl(name);
    at.Prefix = Args.front().Text + " ";
    at.Args.assign(Args.begin() + 1, Args.end());
    return at;
}

// ---- Commands ----

void TPlayer::CmdButton(const TCommandLine&, const TArgs& A)
{
    if (!FForm) Fail("no form");
    const std::string& name = A[0].Text;
    if (IsReservedName(name)) Fail(Quote(name) + " is a reserved name");
    // "@NAME" and "set NAME.PROP" would find the form first.
    if (SameText(name, FForm->Name())) Fail(Quote(name) + " names the form");
    const int x = Coordinate(A[1], "x");
    const int y = Coordinate(A[2], "y");
    const int w = Coordinate(A[3], "a width");
    const int h = Coordinate(A[4], "a height");
    // The button is the form's once its name is accepted; a bad or taken name leaves nothing.
    auto button = std::make_unique<TButton>(FForm.get());
    try {
        button->SetName(name);
    } catch (const EComponentError& e) {
        Fail(e.Message());
    }
    button->SetBounds(x, y, w, h);
    button->SetParent(FForm.get());
    button.release();
    if (x + w > FForm->ClientWidth()) FForm->SetClientWidth(x + w);
    if (y + h > FForm->ClientHeight()) FForm->SetClientHeight(y + h);
}

void TPlayer::CmdFocused(const TCommandLine& C, const TArgs&)
{
    const std::string& name = C.Words.front().Text;
    if (name == "focused") {
        Print("focused " + WindowName(win::GetFocus()));
        return;
    }
    if (!FForm) Fail("no form");
    Print("active " + ControlName(FForm->ActiveControl()));
}

void TPlayer::CmdCapture(const TCommandLine&, const TArgs&) { Print("capture " + WindowName(win::GetCapture())); }

}  // namespace vantrel::player
