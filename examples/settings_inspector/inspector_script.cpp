/*
 * Plays a text script against the inspector's window. Run reads the lines and hands each to Step,
 * which splits it with Words and picks a branch by the first word. Mouse steps work out a point
 * inside a control and go through ClickAt, key steps press virtual keys, and both pump the
 * messages before the next line runs. Steps build on each other: button and pick need the editor
 * or list that an earlier step opened. Failures are thrown as plain exceptions, and Run adds the
 * script name and line number.
 */
#include "inspector_script.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <vantrel/component/row_layout.h>
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/gdi/png_writer.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/win/window_manager.h>

#include "printable.h"

namespace inspector {

namespace vcl = vantrel::vcl;
namespace win = vantrel::win;

namespace {

using vantrel::TTreeNode;

// A script line split into words; a quoted word loses its quotes and escapes.
std::vector<std::string> Words(const std::string& Line)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < Line.size()) {
        if (Line[i] == ' ' || Line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (Line[i] != '"') {
            while (i < Line.size() && Line[i] != ' ' && Line[i] != '\t') word += Line[i++];
            // Quotes inside an unquoted word are ordinary characters, so a"b stays one word with
            // its quote.
            words.push_back(word);
            continue;
        }
        for (++i;; ++i) {
            if (i >= Line.size()) throw std::runtime_error("a text is not closed with \"");
            if (Line[i] == '"') break;
            // A backslash is dropped only before a quote or another backslash: "C:\dir" keeps its
            // backslash, while "a\\b" gives a\b.
            if (Line[i] == '\\' && i + 1 < Line.size() && (Line[i + 1] == '"' || Line[i + 1] == '\\')) ++i;
            word += Line[i];
        }
        // Steps over the closing quote. No blank has to follow, so "a"b gives the two words a and
        // b, and "" gives an empty word.
        ++i;
        words.push_back(word);
    }
    return words;
}

struct TKeyName {
    const char* Name;
    win::WORD Key;
};

constexpr TKeyName KeyNames[] = {{"Enter", win::VK_RETURN},   {"Esc", win::VK_ESCAPE},    {"Tab", win::VK_TAB},
                                 {"Space", win::VK_SPACE},    {"Up", win::VK_UP},         {"Down", win::VK_DOWN},
                                 {"Left", win::VK_LEFT},      {"Right", win::VK_RIGHT},   {"Home", win::VK_HOME},
                                 {"End", win::VK_END},        {"Insert", win::VK_INSERT}, {"Delete", win::VK_DELETE},
                                 {"Backspace", win::VK_BACK}, {"F2", win::VK_F2}};

// Names from the table match with exact case. A single letter or digit is its own virtual key
// code, letters in upper case, so a and A both give 65; a capital needs the shift modifier. Any
// other name throws.
win::WORD KeyFromName(const std::string& Name)
{
    for (const TKeyName& key : KeyNames)
        if (Name == key.Name) return key.Key;
    if (Name.size() == 1) {
        const char c = Name[0];
        if (c >= 'a' && c <= 'z') return static_cast<win::WORD>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<win::WORD>(c);
    }
    throw std::runtime_error("unknown key \"" + Name + "\"");
}

void Pump() { vcl::Application()->ProcessMessages(); }

// A left click at a client point of Control, long enough after the last one not to make a
// double-click.
void ClickAt(vcl::TControl& Control, win::TPoint Client)
{
    win::AdvanceClock(win::GetDoubleClickTime() + 1);
    const win::TPoint p = Control.ClientToScreen(Client);
    // The pointer is moved and the move handled first, because the click carries no position of
    // its own.
    win::MouseMoveTo(p.X, p.Y);
    Pump();
    win::MouseClick(win::mbLeft);
    Pump();
}

// Count includes the command word, so "click PATH" expects 2. A path with a blank but no quotes
// splits into more words and is refused here.
void Expect(const std::vector<std::string>& Words, std::size_t Count, const char* Usage)
{
    if (Words.size() != Count) throw std::runtime_error(std::string("usage: ") + Usage);
}

}  // namespace

// The inspector, the prompt and the stream are held by reference and must outlive this object.
TInspectorScript::TInspectorScript(TInspectorForm& Inspector, TScriptedPathPrompt& Prompt, std::string OutputFolder,
                                   std::ostream& Out)
    : FInspector(Inspector), FPrompt(Prompt), FOutputFolder(std::move(OutputFolder)), FOut(Out)
{}

// Stops at the first line that fails; the effects of the lines before it stay.
void TInspectorScript::Run(std::istream& Script, const std::string& Name)
{
    std::string line;
    for (int number = 1; std::getline(Script, line); ++number) {
        // A script with CRLF line ends would otherwise pass "save\r" as the command, which no
        // branch knows.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            Step(line);
        } catch (const std::exception& e) {
            throw EScriptError(Name + ":" + std::to_string(number) + ": error: " + e.what());
        }
    }
}

void TInspectorScript::Step(const std::string& Line)
{
    const std::vector<std::string> words = Words(Line);
    // A line of "" alone has an empty first word; index 0 then reads its terminating null, and the
    // line ends as an unknown command.
    if (words.empty() || words[0][0] == '#') return;
    const std::string& command = words[0];
    vantrel::TVantrelView& view = FInspector.View();
    const auto node = [&](const std::string& Path) {
        TTreeNode* found = FInspector.FindNode(Path);
        if (found == nullptr) throw std::runtime_error("no node \"" + Path + "\"");
        // The click points below are worked out from the row's rectangle, so a row without height
        // offers nothing to hit.
        if (found->DisplayRect(false).Height() <= 0) throw std::runtime_error("node \"" + Path + "\" is not on screen");
        return found;
    };
    if (command == "click") {
        Expect(words, 2, "click PATH");
        const win::TRect value = vantrel::VantrelRowLayout(view, node(words[1])).ValueRect;
        ClickAt(view, win::Point(value.Left + 8, (value.Top + value.Bottom) / 2));
    } else if (command == "glyph") {
        Expect(words, 2, "glyph PATH");
        TTreeNode* target = node(words[1]);
        const vantrel::TVantrelToggleSpan span = vantrel::VantrelToggleSpan(view, target);
        if (!span.Present) throw std::runtime_error("the view shows no glyphs");
        const win::TRect row = target->DisplayRect(false);
        ClickAt(view, win::Point((span.Left + span.Right) / 2, (row.Top + row.Bottom) / 2));
    } else if (command == "button") {
        Expect(words, 1, "button");
        vantrel::TVantrelInplaceEdit* editor = view.InplaceEdit();
        // An editor object alone is not enough: it must be editing a node and have a button of
        // some width.
        if (editor == nullptr || view.EditNode() == nullptr || editor->ButtonWidth() == 0)
            throw std::runtime_error("no editor with a button is open");
        const win::TRect button = editor->ButtonRect();
        // ButtonRect is taken in the editor's own client coordinates, so the click is aimed at the
        // editor and not at the view.
        ClickAt(*editor, win::Point((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2));
    } else if (command == "pick") {
        Expect(words, 2, "pick ITEM");
        vantrel::TVantrelInplaceEdit* editor = view.InplaceEdit();
        if (editor == nullptr || !editor->ListVisible()) throw std::runtime_error("no list is open");
        vcl::TCustomListBox& list = *editor->ActiveList();
        const int index = list.Items()->IndexOf(words[1]);
        if (index < 0) throw std::runtime_error("the list holds no \"" + words[1] + "\"");
        // In a check list the press goes to the item's box, which toggles it.
        const win::TRect item = list.ItemRect(index);
        ClickAt(list, win::Point(item.Left + 6, (item.Top + item.Bottom) / 2));
    } else if (command == "type") {
        Expect(words, 2, "type TEXT");
        win::TypeText(words[1]);
        Pump();
    } else if (command == "key") {
        if (words.size() < 2) throw std::runtime_error("usage: key NAME [ctrl] [shift] [alt]");
        std::vector<win::WORD> modifiers;
        for (std::size_t i = 2; i < words.size(); ++i) {
            if (words[i] == "ctrl")
                modifiers.push_back(win::VK_CONTROL);
            else if (words[i] == "shift")
                modifiers.push_back(win::VK_SHIFT);
            else if (words[i] == "alt")
                modifiers.push_back(win::VK_MENU);
            else
                throw std::runtime_error("unknown modifier \"" + words[i] + "\"");
        }
        // Modifiers and key are all checked before anything is pressed, so a misspelt name cannot
        // leave Ctrl or Shift held down.
        const win::WORD key = KeyFromName(words[1]);
        for (const win::WORD modifier : modifiers) win::KeyDown(modifier);
        win::KeyPress(key);
        // Released in reverse order: "key a ctrl shift" presses Ctrl, Shift and A, then lets go of
        // Shift before Ctrl.
        for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) win::KeyUp(*m);
        Pump();
    } else if (command == "answer") {
        Expect(words, 2, "answer TEXT");
        // Only queues the path, so this line must come before the step that makes the inspector
        // ask; a question that finds the queue empty counts as cancelled.
        FPrompt.Queue(words[1]);
    } else if (command == "prompt") {
        Expect(words, 2, "prompt window");
        if (words[1] != "window") throw std::runtime_error("usage: prompt window");
        // Created on first use and kept in a member, so the prompt outlives this step and a
        // repeated line reuses it.
        if (FWindowPrompt == nullptr) FWindowPrompt = std::make_unique<TFormPathPrompt>(FInspector.Form());
        FInspector.SetPrompt(*FWindowPrompt);
    } else if (command == "save") {
        Expect(words, 1, "save");
        vcl::TButton& save = FInspector.SaveButton();
        ClickAt(save, win::Point(save.Width() / 2, save.Height() / 2));
    } else if (command == "snapshot") {
        Expect(words, 2, "snapshot FILE");
        // With the output folder "shots", a.png goes to shots/a.png; without a folder the name is
        // used as written.
        const std::string path = FOutputFolder.empty() ? words[1] : FOutputFolder + "/" + words[1];
        win::TRect window;
        win::GetWindowRect(FInspector.Form().Handle(), &window);
        if (!vantrel::gdi::WriteSurfacePng(vantrel::gdi::ScreenSurface(), path, window))
            throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
        // Prints the name from the script and not the full path, so the output is the same for
        // every output folder.
        FOut << "wrote " << words[1] << std::endl;
    } else if (command == "show") {
        Expect(words, 1, "show");
        for (const TSetting& setting : FInspector.File().Settings())
            FOut << "  [" << Printable(setting.Section) << "] " << Printable(setting.Key) << " ("
                 << setting.Type.KindName() << ") = " << Printable(setting.Shown()) << "\n";
        FOut.flush();
    } else {
        throw std::runtime_error("unknown command \"" + command + "\"");
    }
}

}  // namespace inspector
