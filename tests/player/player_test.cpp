// The player's own behaviour beyond what a scenario file can show: its command table against the
// README, its output reaching the stream line by line, the folders it creates, geometry at the
// ends of the int range, and what running out of memory does to a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "support/temp_directory.h"
#include "support/text_file.h"
#include "tools/player/player.h"
#include "tools/player/scenario_reader.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/vcl/controls/screen.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/win/window_manager.h>

#ifndef VANTREL_README
#error "VANTREL_README must name the README"
#endif

namespace {

namespace fs = std::filesystem;
using vantrel::player::EScenarioError;
using vantrel::player::ReadScenario;
using vantrel::player::TPlayer;

class Player : public testing::Test {
protected:
    void SetUp() override
    {
        static std::once_flag registered;
        std::call_once(registered, [] { vantrel::Register(); });
        vantrel::win::SetScreenSize(1024, 768);
    }

    // The view of the form the player made last.
    static vantrel::TVantrelView& ShownView()
    {
        vantrel::vcl::TScreen* screen = vantrel::vcl::Screen();
        EXPECT_GT(screen->FormCount(), 0);
        auto* view =
            dynamic_cast<vantrel::TVantrelView*>(screen->Forms(screen->FormCount() - 1)->FindComponent("View"));
        EXPECT_NE(view, nullptr);
        return *view;
    }
};

// The backticked spans of the README's player section whose first word is a lower-case word:
// the commands as the README lists them (and output lines, which start with their command).
std::vector<std::string> ReadmeCommandSpans()
{
    const std::string readme = vantrel::testing::ReadTextFile(VANTREL_README).value_or("");
    const std::size_t start = readme.find("## The scenario player");
    const std::size_t end = readme.find("\n## ", start + 1);
    const std::string section = readme.substr(start, end - start);
    std::vector<std::string> spans;
    for (std::size_t open = section.find('`'); open != std::string::npos; open = section.find('`', open + 1)) {
        const std::size_t close = section.find('`', open + 1);
        if (close == std::string::npos) break;
        const std::string span = section.substr(open + 1, close - open - 1);
        open = close;
        const std::string first = span.substr(0, span.find(' '));
        if (!first.empty() && std::all_of(first.begin(), first.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            spans.push_back(span);
    }
    return spans;
}

TEST_F(Player, CommandTableAndReadmeListTheSameCommands)
{
    const std::vector<std::string> spans = ReadmeCommandSpans();
    ASSERT_FALSE(spans.empty()) << "no player section in " << VANTREL_README;
    std::set<std::string> tableNames;
    for (const TPlayer::TCommandRow& c : TPlayer::Commands()) {
        EXPECT_TRUE(tableNames.insert(c.Name).second) << c.Name << " has two rows";
        EXPECT_NE(std::find(spans.begin(), spans.end(), c.Usage), spans.end())
            << "the README does not list `" << c.Usage << "`";
        EXPECT_EQ(std::string(c.Usage).substr(0, std::string(c.Usage).find(' ')), c.Name) << c.Usage;
        EXPECT_LE(c.MinArgs, c.MaxArgs) << c.Name;
    }
    // "exception ..." is the one line the player prints that no command asks for.
    for (const std::string& span : spans) {
        const std::string first = span.substr(0, span.find(' '));
        if (first != "exception") {
            EXPECT_TRUE(tableNames.count(first)) << "`" << span << "` names no command";
        }
    }
}

// A stream buffer that notes how much text had been written each time it was flushed.
class TFlushLog : public std::stringbuf {
public:
    std::set<std::size_t> FlushedAt;

protected:
    int sync() override
    {
        FlushedAt.insert(str().size());
        return 0;
    }
};

// With a live window the player runs until it is killed: a line that waits in a buffer is lost.
TEST_F(Player, EveryLineIsFlushedAsItIsPrinted)
{
    TFlushLog log;
    std::ostream out(&log);
    {
        TPlayer player(out, "", "");
        player.Run(ReadScenario("view 100 60\nadd - \"A\"\nadd \"A\" \"B\"\ndump\nexpand \"A\"\ngdi\n"));
    }
    const std::string text = log.str();
    ASSERT_GT(std::count(text.begin(), text.end(), '\n'), 3) << text;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            EXPECT_TRUE(log.FlushedAt.count(i + 1)) << "line ending at " << i << " of:\n" << text;
        }
}

TEST_F(Player, SaveCreatesTheOutputFolder)
{
    const vantrel::testing::TTempDirectory root("player-save");
    const fs::path outDir = root.Path() / "missing" / "folder";
    std::ostringstream out;
    {
        TPlayer player(out, "", outDir.string());
        player.Run(ReadScenario("view 100 60\nsave \"form.vfm\"\nsave \"deeper/form.vfm\"\n"));
    }
    for (const fs::path& file : {outDir / "form.vfm", outDir / "deeper" / "form.vfm"}) {
        std::ifstream in(file);
        std::string first;
        std::getline(in, first);
        EXPECT_EQ(first, "object Form: TForm") << file;
    }
    EXPECT_EQ(out.str(), "");
}

// Positions and sizes at the ends of the int range, for the view and for the pointer and pixel
// commands: the run goes to its end, the view keeps what was set (a window's size is never
// negative), and the pixel asked for far off the screen is still read and printed.
TEST_F(Player, ExtremeGeometryRunsToTheEnd)
{
    std::ostringstream out;
    TPlayer player(out, "", "");
    player.Run(
        ReadScenario("view 300 200\nadd - \"R\" 1\n"
                     "set Left 2147483647\nset Width 2147483647\nredraw\n"
                     "set Top -2147483648\nset Height 2147483647\nredraw\n"
                     "move 2147483647 0\npress -2147483648 5\nmove -2147483648 2147483647\n"
                     "set Left -2147483648\nset Width -2147483648\nredraw\n"
                     "wpixel -2147483648 2147483647\n"));
    const vantrel::TVantrelView& view = ShownView();
    EXPECT_EQ(view.Left(), INT_MIN);
    EXPECT_EQ(view.Top(), INT_MIN);
    EXPECT_EQ(view.Width(), 0);
    EXPECT_EQ(view.Height(), INT_MAX);
    const std::string prefix = "wpixel -2147483648 2147483647 ";
    EXPECT_EQ(out.str().substr(0, prefix.size()), prefix);
    EXPECT_EQ(out.str().size(), prefix.size() + 7) << out.str();
}

// `where` names the screen point under a client point of the view or of a named control, which
// is where a program driving the live window from outside has to put the pointer.
TEST_F(Player, WherePrintsTheScreenPointOfAClientPoint)
{
    std::ostringstream out;
    TPlayer player(out, "", "");
    player.Run(ReadScenario("view 100 60\nbutton Ok 0 60 40 20\nwhere 5 -3\nwhere @Ok 2 3\n"));
    vantrel::vcl::TCustomForm* form = vantrel::vcl::Screen()->Forms(vantrel::vcl::Screen()->FormCount() - 1);
    auto* ok = dynamic_cast<vantrel::vcl::TWinControl*>(form->FindComponent("Ok"));
    ASSERT_NE(ok, nullptr);
    const vantrel::win::TPoint inView = ShownView().ClientToScreen(vantrel::win::TPoint{5, -3});
    const vantrel::win::TPoint inButton = ok->ClientToScreen(vantrel::win::TPoint{2, 3});
    EXPECT_NE(inView.X, 5);
    EXPECT_EQ(out.str(), "where 5 -3 " + std::to_string(inView.X) + " " + std::to_string(inView.Y) +
                             "\nwhere @Ok 2 3 " + std::to_string(inButton.X) + " " + std::to_string(inButton.Y) + "\n");
}

// Out of memory in a handler the command calls, or in one that painting calls from the message
// loop, ends the run at that command with one report, and no "exception" line.
TEST_F(Player, OutOfMemoryEndsTheRunWithOneReport)
{
    const struct {
        const char* Path;
        const char* Command;
    } cases[] = {{"in the command", "expand \"A\""}, {"in the message loop", "value \"A\" x"}};
    for (const auto& c : cases) {
        std::ostringstream out;
        TPlayer player(out, "", "");
        player.Run(ReadScenario("view 100 60\nadd - \"A\"\nadd \"A\" \"B\"\n"));
        vantrel::TVantrelView& view = ShownView();
        view.OnExpanding = [](vantrel::vcl::TObject*, vantrel::vcl::TTreeNode*, bool&) { throw std::bad_alloc(); };
        view.OnGetNodeData = [](vantrel::vcl::TTreeNode*, vantrel::String&, bool&, int&) { throw std::bad_alloc(); };
        try {
            player.Run(ReadScenario(std::string("dump\n") + c.Command + "\ndump\n"));
            ADD_FAILURE() << c.Path << ": the run went on";
        } catch (const EScenarioError& e) {
            EXPECT_EQ(e.Line, 2) << c.Path;
            EXPECT_EQ(e.Message, "out of memory") << c.Path;
        }
        EXPECT_EQ(out.str(), "\"A\" state=-1\n  \"B\" state=-1\n") << c.Path;
    }
}

// Writes Text to File in Folder.
void WriteFile(const vantrel::testing::TTempDirectory& Folder, const std::string& File, const std::string& Text)
{
    std::ofstream(Folder.Path() / File, std::ios::binary) << Text;
}

// A form with a view and Count controls of Class below it, PerBox (at most 100) to a box (a
// form placed inside the form), each control overlapping the ones before it.
std::string FormOfMany(const char* Class, int Count, int PerBox = 100)
{
    std::string text =
        "object Form: TForm\n  ClientWidth = 820\n  ClientHeight = 440\n"
        "  object View: TVantrelView\n    Width = 200\n    Height = 100\n  end\n";
    for (int box = 0; box * PerBox < Count; ++box) {
        text += "  object Box" + std::to_string(box) + ": TForm\n    Left = " + std::to_string(box % 8 * 100) +
                "\n    Top = " + std::to_string(110 + box / 8 * 60) +
                "\n    Width = 100\n    Height = 60\n    Visible = True\n";
        for (int i = box * PerBox; i < std::min(Count, (box + 1) * PerBox); ++i)
            text += "    object C" + std::to_string(i) + ": " + Class + "\n      Left = " + std::to_string(i % 10 * 9) +
                    "\n      Top = " + std::to_string(i % PerBox / 10 * 5) + "\n    end\n";
        text += "  end\n";
    }
    return text + "end\n";
}

// A form of 4,000 buttons reads, shows and paints within the drawing-object quota: the buttons
// hold no drawing objects, so the form holds what the same boxes with one button each hold.
TEST_F(Player, AFormOfFourThousandButtonsReadsAndPaints)
{
    const vantrel::testing::TTempDirectory folder("player-buttons");
    WriteFile(folder, "few.vfm", FormOfMany("TButton", 40, 1));
    WriteFile(folder, "buttons.vfm", FormOfMany("TButton", 4000));
    std::ostringstream few;
    TPlayer(few, folder.Path().string(), folder.Path().string()).Run(ReadScenario("form \"few.vfm\"\ngdi\n"));
    std::ostringstream out;
    TPlayer player(out, folder.Path().string(), folder.Path().string());
    player.Run(ReadScenario("form \"buttons.vfm\"\ngdi\n"));
    EXPECT_EQ(out.str(), few.str()) << "3,960 buttons more hold drawing objects";
    EXPECT_EQ(out.str().find("exception"), std::string::npos) << out.str();
    // The last button has its window, in its box, and was painted: its face is there.
    vantrel::vcl::TWinControl* last = nullptr;
    for (int i = 0; i < vantrel::vcl::Screen()->FormCount() && last == nullptr; ++i)
        last = dynamic_cast<vantrel::vcl::TWinControl*>(vantrel::vcl::Screen()->Forms(i)->FindComponent("C3999"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->HandleAllocated());
    EXPECT_EQ(last->Parent()->Name(), "Box39");
    const vantrel::win::TPoint face = last->ClientToScreen(vantrel::win::Point(2, 2));
    EXPECT_EQ(vantrel::gdi::GetScreenPixel(face.X, face.Y), vantrel::vcl::ColorToColorRef(vantrel::vcl::clBtnFace));
}

// Drawing objects that run out while a form is read, shown or painted end the run at the form
// command with one message, and nothing that failed for want of them is printed on its own:
// every quota below what the form needs is tried, so the objects run out at every step in turn.
TEST_F(Player, RunningOutOfDrawingObjectsWhileReadingAFormEndsTheRunOnce)
{
    const vantrel::testing::TTempDirectory folder("player-quota");
    std::string text = FormOfMany("TEdit", 4);
    text.insert(text.rfind("end\n"), "  object Go: TButton\n    Caption = 'Go'\n  end\n");
    WriteFile(folder, "mixed.vfm", text);
    vantrel::gdi::InitGraphics();  // which sets the default quota, so it comes first
    struct TQuotaRestore {
        int Quota = vantrel::gdi::GdiObjectQuota();
        ~TQuotaRestore() { vantrel::gdi::SetGdiObjectQuota(Quota); }
    } restore;
    const vantrel::gdi::TGdiCounters live = vantrel::gdi::GdiCounters();
    const int inUse = live.pens + live.brushes + live.fonts + live.bitmaps;
    int failures = 0;
    bool read = false;
    for (int quota = inUse; quota < inUse + 100 && !read; ++quota) {
        SCOPED_TRACE(quota - inUse);
        vantrel::gdi::SetGdiObjectQuota(quota);
        std::ostringstream out;
        try {
            TPlayer player(out, folder.Path().string(), folder.Path().string());
            player.Run(ReadScenario("gdi\nform \"mixed.vfm\"\n"));
            read = true;
        } catch (const EScenarioError& e) {
            ++failures;
            EXPECT_EQ(e.Line, 2);
            EXPECT_EQ(e.Message, "mixed.vfm: out of drawing objects: the form needs more than the " +
                                     std::to_string(quota) + " that may exist at once");
        }
        EXPECT_EQ(out.str().find("exception"), std::string::npos) << out.str();
        EXPECT_EQ(vantrel::gdi::GdiCounters(), live) << "the player gave back what it made";
    }
    EXPECT_TRUE(read) << "the form never read";
    EXPECT_GT(failures, 10) << "the quota ran out at too few steps to show anything";
}

// A bad address or button line is a fault of the scenario at its line, and the form keeps what
// it held: no half-made button stays behind.
TEST_F(Player, BadAddressesAndButtonsEndTheRunAndLeaveTheFormAsItWas)
{
    const struct {
        const char* Line;
        const char* Message;
    } cases[] = {
        {"click @Nope 5 5", "no control named \"Nope\""},
        {"move @editor 1 1", "no editor"},
        {"pixel @list 0 0", "no list"},
        {"press @ 1 1", "expected a control name after @"},
        {"click @Ok x 5", "expected x, got \"x\""},
        {"wpixel @Ok 1", "usage: wpixel X Y"},
        {"button Ok 0 0 10 10", "A component named Ok already exists"},
        {"button 9lives 0 0 10 10", "'9lives' is not a valid component name"},
        {"button Editor 0 0 10 10", "\"Editor\" is a reserved name"},
        {"button Form 0 0 10 10", "\"Form\" names the form"},
        {"button B -1 0 10 10", "expected x in 0..8192, got \"-1\""},
        {"button B 0 0 8193 10", "expected a width in 0..8192, got \"8193\""},
        {"button B 0 0 10 1e3", "expected a height in 0..8192, got \"1e3\""},
        {"button B 0 0 10", "usage: button NAME X Y W H"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        TPlayer player(out, "", "");
        player.Run(ReadScenario("view 100 60\nbutton Ok 0 60 40 20\n"));
        vantrel::vcl::TCustomForm* form = vantrel::vcl::Screen()->Forms(vantrel::vcl::Screen()->FormCount() - 1);
        const int components = form->ComponentCount();
        try {
            player.Run(ReadScenario(std::string("dump\n") + c.Line + "\n"));
            ADD_FAILURE() << c.Line << ": the run went on";
        } catch (const EScenarioError& e) {
            EXPECT_EQ(e.Line, 2) << c.Line;
            EXPECT_EQ(e.Message, c.Message) << c.Line;
        }
        EXPECT_EQ(form->ComponentCount(), components) << c.Line;
        EXPECT_EQ(form->ClientHeight(), 80) << c.Line;
    }
}

// Scripts rely on what a wrong line has always printed: the generic usage lines of the node model
// and input commands, and the word the input commands cannot take.
TEST_F(Player, WrongArgumentsPrintWhatTheyAlwaysPrinted)
{
    const struct {
        const char* Line;
        const char* Message;
    } cases[] = {
        {"password \"A\"", "usage: password PATH VALUE"},
        {"value", "usage: value PATH VALUE"},
        {"restate \"A\" 1 2", "usage: restate PATH VALUE"},
        {"click 1", "usage: click X Y ..."},
        {"move 1 2 3", "unexpected \"3\""},
        {"release 1 2 left ctrl", "unexpected \"ctrl\""},
        {"press 1 2 left ctrl shift alt x", "unexpected \"x\""},
        {"keydown", "usage: keydown NAME [ctrl] [shift] [alt]"},
        {"key a ctrl shift alt x", "unexpected \"x\""},
        {"keyup a shift", "keyup takes no modifiers"},
        {"keyup nokey shift", "unknown key \"nokey\""},
        // One character names a key, of any script; two do not, nor does a byte that is not UTF-8.
        {"key \"ää\"", "unknown key \"ää\""},
        {"key \"e\u0301\"", "unknown key \"e\u0301\""},
        {"key \"\xFF\"", "unknown key \"\\xFF\""},
        {"keydown \"\xE6\x97\"", "unknown key \"\\xE6\\x97\""},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        TPlayer player(out, "", "");
        try {
            player.Run(ReadScenario(std::string("view 100 60\nadd - \"A\"\n") + c.Line + "\n"));
            ADD_FAILURE() << c.Line << ": the run went on";
        } catch (const EScenarioError& e) {
            EXPECT_EQ(e.Line, 3) << c.Line;
            EXPECT_EQ(e.Message, c.Message) << c.Line;
        }
    }
}

// Scenarios run one after another in a process: beeps and the clipboard of one must not show in
// the next.
TEST_F(Player, ARunStartsWithNoBeepsAndAnEmptyClipboard)
{
    vantrel::win::MessageBeep(0);
    vantrel::win::SetClipboardText("left over");
    std::ostringstream out;
    TPlayer player(out, "", "");
    player.Run(ReadScenario("beeps\nclipboard\n"));
    EXPECT_EQ(out.str(), "beeps 0\nclipboard \"\"\n");
}

// The value column's handler answers only for what a password or maxlength line named; a flag or
// a limit the view passes in for any other node comes back as it went in.
TEST_F(Player, NodeDataKeepsThePasswordFlagAndLimitNoLineNamed)
{
    std::ostringstream out;
    TPlayer player(out, "", "");
    player.Run(
        ReadScenario("view 100 60\nadd - \"A\"\nadd - \"B\"\nadd - \"C\"\nvalue \"A\" \"a\"\n"
                     "password \"B\" off\nmaxlength \"B\" 3\npassword \"C\" on\n"));
    vantrel::TVantrelView& view = ShownView();
    const struct {
        int Index;
        bool PasswordIn;
        bool Password;
        int MaxLength;
    } expected[] = {{0, true, true, 7}, {0, false, false, 7}, {1, true, false, 3}, {2, false, true, 7}};
    for (const auto& e : expected) {
        vantrel::String data;
        bool password = e.PasswordIn;
        int maxLength = 7;
        view.GetEditText(view.Items()->Item(e.Index), data, password, maxLength);
        EXPECT_EQ(password, e.Password) << "node " << e.Index;
        EXPECT_EQ(maxLength, e.MaxLength) << "node " << e.Index;
    }
}

// syscolor sets a system colour that a view drawn in system colours repaints in, and prints the
// colour in force; an unknown name or a colour that is not RRGGBB ends the run at that line.
TEST_F(Player, SysColorSetsAndPrintsASystemColour)
{
    struct TSchemeRestore {
        ~TSchemeRestore() { vantrel::gdi::ResetSysColors(); }
    } restore;
    std::ostringstream out;
    TPlayer player(out, "", "");
    player.Run(
        ReadScenario("view 100 60\nset BackgroundColor clWindow\npixel 80 30\nsyscolor window\n"
                     "syscolor window 102030\nsyscolor window\npixel 80 30\nsyscolor highlighttext\n"));
    EXPECT_EQ(out.str(),
              "pixel 80 30 FFFFFF\nsyscolor window FFFFFF\nsyscolor window 102030\npixel 80 30 102030\n"
              "syscolor highlighttext FFFFFF\n");

    const struct {
        const char* Line;
        const char* Message;
    } bad[] = {
        {"syscolor windows 000000", "unknown system colour \"windows\""},
        {"syscolor window 12345", "expected a colour RRGGBB, got \"12345\""},
        {"syscolor window 12345G", "expected a colour RRGGBB, got \"12345G\""},
        {"syscolor window -12345", "expected a colour RRGGBB, got \"-12345\""},
    };
    for (const auto& b : bad) {
        std::ostringstream quiet;
        TPlayer failing(quiet, "", "");
        try {
            failing.Run(ReadScenario(std::string("view 100 60\n") + b.Line + "\n"));
            ADD_FAILURE() << b.Line << ": the run went on";
        } catch (const EScenarioError& e) {
            EXPECT_EQ(e.Line, 2) << b.Line;
            EXPECT_EQ(e.Message, b.Message) << b.Line;
        }
        EXPECT_EQ(vantrel::gdi::GetSysColor(vantrel::win::COLOR_WINDOW), vantrel::win::RGB(0x10, 0x20, 0x30))
            << b.Line << " changed nothing";
    }
}

}  // namespace
