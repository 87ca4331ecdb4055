// The commands of the keys: the navigation table (a key the command leaves uncleared goes on to
// the platform tree's own navigation, which the resulting selection shows), the editor closing
// before a move and the target worked out after it, Esc, Insert, the ClickKey, Enter and Esc
// characters, typed characters, and the answers to the dialog machinery.

#include <algorithm>

#include "interaction/commands_fixture.h"
#include <vantrel/platform/vcl/controls/control_messages.h>
#include <vantrel/platform/vcl/controls/shortcuts.h>

namespace vantrel::testing {
namespace {

using namespace win;

bool Logged(const std::vector<std::string>& Log, const std::string& Entry)
{
    return std::find(Log.begin(), Log.end(), Entry) != Log.end();
}

struct TMoveCase {
    const char* Name;
    WORD Key;
    std::vector<WORD> Modifiers;
    const char* From;
    const char* To;
    bool Cleared;  // else the platform tree moves by its own rules
};

TEST_F(CommandsTest, NavigationKeysFollowTheTable)
{
    const std::vector<TMoveCase> cases = {
        {"End: the last node GetNextVisible reaches", VK_END, {}, "A1", "C", true},
        {"Ctrl+End", VK_END, {VK_CONTROL}, "A1", "C", true},
        {"End on the last node", VK_END, {}, "C", "C", true},
        {"Home", VK_HOME, {}, "A2a", "A", true},
        {"Ctrl+Home", VK_HOME, {VK_CONTROL}, "A3", "A", true},
        {"Down: the next visible node", VK_DOWN, {}, "A2", "A2a", true},
        {"Down skips a collapsed subtree", VK_DOWN, {}, "B", "C", true},
        {"Shift+Down", VK_DOWN, {VK_SHIFT}, "A1", "A2", true},
        {"Up: the previous visible node", VK_UP, {}, "A3", "A2a", true},
        {"Ctrl+Down: the next sibling", VK_DOWN, {VK_CONTROL}, "A2", "A3", true},
        {"Ctrl+Up: the previous sibling", VK_UP, {VK_CONTROL}, "A3", "A2", true},
        {"Ctrl+Down among roots", VK_DOWN, {VK_CONTROL}, "A", "B", true},
        {"Ctrl+Down on a last child", VK_DOWN, {VK_CONTROL}, "A3", "B", false},
        {"Ctrl+Up on a first child", VK_UP, {VK_CONTROL}, "A1", "A", false},
        {"Down on the last node", VK_DOWN, {}, "C", "C", false},
        {"Up on the first node", VK_UP, {}, "A", "A", false},
        {"Page Down is the platform's", VK_NEXT, {}, "A", "C", false},
    };
    const auto byName = [this](const std::string& Name) {
        for (TTreeNode* n : All())
            if (n->Text() == Name) return n;
        return static_cast<TTreeNode*>(nullptr);
    };
    std::vector<WORD> keysSeen;
    View->OnKeyUp = vcl::TKeyEvent([&](vcl::TObject*, WORD& K, vcl::TShiftState) { keysSeen.push_back(K); });
    for (const TMoveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        View->SetSelected(byName(c.From));
        Key(c.Key, c.Modifiers);
        EXPECT_EQ(View->Selected(), byName(c.To));
    }
    // Without a selection the command does nothing and the platform goes to its last row.
    View->SetSelected(nullptr);
    Key(VK_END);
    EXPECT_EQ(View->Selected(), C);
    EXPECT_TRUE(Log.empty());
}

TEST_F(CommandsTest, AMoveCommitsAndClosesTheEditorFirstAndStartsFromTheSelectionAfterTheCommit)
{
    OpenOn(A1);
    Type("new");
    Key(VK_DOWN);
    EXPECT_TRUE(Logged(Log, "commit A1=new"));
    EXPECT_EQ(View->Selected(), A2);
    EXPECT_FALSE(View->EditorMode());

    // End and Home close the editor even when the selection is already there. (The editor keeps
    // them for its text unless it is always shown; a toggle click leaves the editor open and
    // gives the tree view the keys.)
    for (WORD k : {VK_END, VK_HOME}) {
        TTreeNode* edge = k == VK_END ? C : A;
        OpenOn(edge);
        Click(A3, 45);
        ASSERT_TRUE(View->EditorMode());
        Key(k);
        EXPECT_FALSE(View->EditorMode());
        EXPECT_EQ(View->Selected(), edge);
    }

    // The commit handler moves the selection: the move starts from there.
    OpenOn(A1);
    Type("x");
    OnCommit = [this] { View->SetSelected(A3); };
    Key(VK_DOWN);
    EXPECT_EQ(View->Selected(), B);

    // The condition is tested before the commit: Ctrl+Up on the first child A1 does nothing
    // although the handler would have moved the selection to a node with a previous sibling.
    OpenOn(A1);
    Type("y");
    Key(VK_UP, {VK_CONTROL});
    EXPECT_TRUE(View->EditorMode()) << "not closed";
    EXPECT_FALSE(Logged(Log, "commit A1=y"));
    OnCommit = nullptr;
    Key(VK_ESCAPE);
}

TEST_F(CommandsTest, WithTheEditorAlwaysShownEveryMoveReopensItAndEnterAndEscLeaveIt)
{
    SetOption(totAlwaysShowEditor, true);
    OpenOn(A1);
    Key(VK_DOWN);
    EXPECT_EQ(View->Selected(), A2);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(View->EditNode(), A2);
    EXPECT_TRUE(Logged(Log, "ask A2"));

    // Esc arms the drop but leaves the editor open with the typed text; Enter neither closes it.
    Type("typed");
    Key(VK_ESCAPE);
    Key(VK_RETURN);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(Editor()->Text(), "typed");
    Key(VK_DOWN);
    EXPECT_FALSE(Logged(Log, "commit A2=typed"));
    EXPECT_EQ(View->EditNode(), A2a);
}

TEST_F(CommandsTest, EscDropsTheTextAndItsCharacterClosesTheEditor)
{
    OpenOn(A1);
    Type("gone");
    Key(VK_ESCAPE);
    EXPECT_FALSE(View->EditorMode());
    EXPECT_FALSE(IsWindowVisible(Editor()->Handle()));
    EXPECT_FALSE(Logged(Log, "commit A1=gone"));
    EXPECT_EQ(GetFocus(), View->Handle());

    // Closed: Esc on the tree changes nothing, its character is still consumed.
    Log.clear();
    Key(VK_ESCAPE);
    EXPECT_EQ(Log, (std::vector<std::string>{"key \x1B"})) << "OnKeyPress runs before the command";
}

TEST_F(CommandsTest, EnterOpensTheEditorAndClosesItWithACommit)
{
    View->SetSelected(A3);
    Key(VK_RETURN);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(View->EditNode(), A3);
    Type("entered");
    Key(VK_RETURN);
    EXPECT_FALSE(View->EditorMode());
    EXPECT_TRUE(Logged(Log, "commit A3=entered"));
    EXPECT_EQ(GetFocus(), View->Handle());
}

TEST_F(CommandsTest, InsertTogglesTheSelectedNodeOnlyWithTheEditorClosedAndWithoutCtrl)
{
    View->SetSelected(C);
    Key(VK_INSERT, {VK_CONTROL});
    EXPECT_EQ(C->StateIndex(), 1);
    Key(VK_INSERT, {VK_SHIFT});
    EXPECT_EQ(C->StateIndex(), 2) << "Shift is not looked at";
    Key(VK_INSERT);
    EXPECT_EQ(C->StateIndex(), 1);
    OpenOn(C);
    Key(VK_INSERT);
    EXPECT_EQ(C->StateIndex(), 1);
    Key(VK_ESCAPE);
    View->SetSelected(nullptr);
    Key(VK_INSERT);
    EXPECT_TRUE(std::none_of(Log.begin(), Log.end(), [](const std::string& E) { return E == "toggle C"; }));
}

struct TClickKeyCase {
    const char* Name;
    vcl::TShortCut ClickKey;
    WORD Key;
    std::vector<WORD> Modifiers;
    bool Opens;
};

TEST_F(CommandsTest, TheClickKeyIsComparedAsTheWholeShortcut)
{
    const std::vector<TClickKeyCase> cases = {
        {"F2", VK_F2, VK_F2, {}, true},
        {"F2 with Ctrl", VK_F2, VK_F2, {VK_CONTROL}, true},
        {"F2 with Shift and Alt", VK_F2, VK_F2, {VK_SHIFT, VK_MENU}, true},
        {"F3 is not F2", VK_F2, VK_F3, {}, false},
        {"Ctrl+F2 as the ClickKey, pressed with Ctrl", vcl::scCtrl | VK_F2, VK_F2, {VK_CONTROL}, false},
        {"Ctrl+F2 as the ClickKey, pressed alone", vcl::scCtrl | VK_F2, VK_F2, {}, false},
        {"a letter key", 'E', 'E', {}, true},
    };
    SetOption(totEditing, false);  // letters then reach KeyDown without opening the editor
    for (const TClickKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        View->SetClickKey(c.ClickKey);
        View->SetSelected(A1);
        Log.clear();
        Key(c.Key, c.Modifiers);
        EXPECT_EQ(Logged(Log, "ask A1"), c.Opens);
    }
    // With editing off ShowEditor asked, and nothing opened.
    EXPECT_EQ(Editor(), nullptr);

    // A key that OnKeyDown consumed matches no ClickKey, not even none.
    View->SetClickKey(0);
    View->OnKeyDown = vcl::TKeyEvent([](vcl::TObject*, WORD& K, vcl::TShiftState) { K = 0; });
    Log.clear();
    Key(VK_F5);
    EXPECT_FALSE(Logged(Log, "ask A1"));
}

TEST_F(CommandsTest, TypedCharactersOpenTheEditorWhenEditingAndReachOnKeyPressOtherwise)
{
    View->SetSelected(A2);
    Type("k");
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(Editor()->Text(), "k") << "the posted character replaced the selected value";
    // Once, from the editor that hands its characters to the tree view's KeyPress; the tree
    // view's own WM_CHAR went straight to the editor.
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "key k"), 1);
    Key(VK_ESCAPE);

    // Backspace clears the value in the editor it opens.
    View->SetSelected(A3);
    Key(VK_BACK);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(Editor()->Text(), "");
    Key(VK_ESCAPE);

    // Other control characters go to KeyPress.
    Log.clear();
    SendMessageA(View->Handle(), WM_CHAR, 1, 0);
    EXPECT_EQ(Log, (std::vector<std::string>{"key \x01"}));

    SetOption(totEditing, false);
    Log.clear();
    Type("k");
    EXPECT_EQ(Log, (std::vector<std::string>{"key k"}));
    EXPECT_FALSE(View->EditorMode());
    // Enter still asks for the editor; none opens.
    Key(VK_RETURN);
    EXPECT_TRUE(Logged(Log, "ask A3"));
    EXPECT_FALSE(IsWindowVisible(Editor()->Handle()));
}

// Each test text, typed, reaches the view's OnKeyPress one code point at a time: through the
// editor that the first character opens (which receives that character posted, beyond U+FFFF
// too), or straight from the view when it does not edit. A stray byte arrives as U+FFFD.
TEST_F(CommandsTest, TypedTextOfEveryScriptReachesOnKeyPressByCodePoint)
{
    struct TCase {
        const char* Typed;
        std::vector<std::string> Keys;
    };
    const TCase cases[] = {
        {"Größe", {"G", "r", "ö", "ß", "e"}},
        {"Ελλ", {"Ε", "λ", "λ"}},
        {"Рус", {"Р", "у", "с"}},
        {"日本語", {"日", "本", "語"}},
        {"עב", {"ע", "ב"}},
        {"عر", {"ع", "ر"}},
        {"e\u0301", {"e", "\u0301"}},
        {"😀x", {"😀", "x"}},
        {"J\xC3", {"J", "\uFFFD"}},
        {"\xFF", {"\uFFFD"}},
    };
    for (const bool editing : {true, false}) {
        SetOption(totEditing, editing);
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Typed) + (editing ? " into the editor" : " into the view"));
            View->SetFocus();
            View->SetSelected(A2);
            Pump();
            Log.clear();
            Type(c.Typed);
            std::vector<std::string> keys;
            for (const std::string& entry : Log)
                if (entry.starts_with("key ")) keys.push_back(entry.substr(4));
            EXPECT_EQ(keys, c.Keys);
            EXPECT_EQ(EditorOpen(), editing);
            if (editing) Key(VK_ESCAPE);
        }
    }
}

TEST_F(CommandsTest, TheTreeWantsArrowsAlwaysAndCharactersAndEnterWhenEditing)
{
    const auto dlgCode = [this] { return SendMessageA(View->Handle(), WM_GETDLGCODE, 0, 0); };
    const auto wants = [this](WORD Key) { return View->Perform(vcl::CM_WANTSPECIALKEY, Key, 0); };
    EXPECT_EQ(dlgCode(), DLGC_WANTARROWS | DLGC_WANTCHARS);
    EXPECT_EQ(wants(VK_RETURN), 1);
    EXPECT_EQ(wants(VK_ESCAPE), 0);
    EXPECT_EQ(wants(VK_TAB), 0);
    SetOption(totEditing, false);
    EXPECT_EQ(dlgCode(), DLGC_WANTARROWS);
    EXPECT_EQ(wants(VK_RETURN), 0);
}

}  // namespace
}  // namespace vantrel::testing
