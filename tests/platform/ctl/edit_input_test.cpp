// The edit control under the keyboard and the mouse: caret movement and selection, the
// clipboard shortcuts, pressing, dragging, Shift+press and double-clicks, and multi-line keys.

#include "edit_fixture.h"

namespace vantrel::ctl::test {
namespace {

using namespace win;

using EditInputTest = EditTest;

TEST_F(EditInputTest, KeysMoveTheCaretShiftExtendsCtrlGoesByWords)
{
    struct TKeyCase {
        const char* Name;
        int Anchor;
        int Caret;
        WORD Vk;
        bool Shift;
        bool Ctrl;
        std::pair<int, int> Sel;
    };
    // "one two three": words start at 0, 4 and 8.
    const TKeyCase cases[] = {
        {"left", 5, 5, VK_LEFT, false, false, {4, 4}},
        {"right", 5, 5, VK_RIGHT, false, false, {6, 6}},
        {"shift+left", 5, 5, VK_LEFT, true, false, {4, 5}},
        {"ctrl+right", 0, 0, VK_RIGHT, false, true, {4, 4}},
        {"ctrl+left", 6, 6, VK_LEFT, false, true, {4, 4}},
        {"shift+ctrl+right", 0, 0, VK_RIGHT, true, true, {0, 4}},
        {"home", 5, 5, VK_HOME, false, false, {0, 0}},
        {"shift+end", 5, 5, VK_END, true, false, {5, 13}},
        {"left collapses a selection", 2, 6, VK_LEFT, false, false, {2, 2}},
        {"right collapses a selection", 6, 2, VK_RIGHT, false, false, {6, 6}},
        {"shift+right moves the caret end", 6, 2, VK_RIGHT, true, false, {3, 6}},
    };
    Start("one two three");
    for (const TKeyCase& c : cases) {
        SetSel(c.Anchor, c.Caret);
        Key(c.Vk, c.Shift, c.Ctrl);
        EXPECT_EQ(Sel(), c.Sel) << c.Name;
    }
    EXPECT_EQ(Take(), std::vector<UINT>{});
}

TEST_F(EditInputTest, ClipboardShortcutsWorkByControlCharacterAndByInsertAndDelete)
{
    struct TClipCase {
        const char* Name;
        WORD Vk;
        bool Shift;
        bool Ctrl;
        const char* Text;
        const char* Clip;
    };
    // "hello" with "el" selected and "XY" on the clipboard.
    const TClipCase cases[] = {
        {"ctrl+c", 'C', false, true, "hello", "el"},
        {"ctrl+insert", VK_INSERT, false, true, "hello", "el"},
        {"ctrl+x", 'X', false, true, "hlo", "el"},
        {"shift+delete", VK_DELETE, true, false, "hlo", "el"},
        {"ctrl+v", 'V', false, true, "hXYlo", "XY"},
        {"shift+insert", VK_INSERT, true, false, "hXYlo", "XY"},
        {"delete clears", VK_DELETE, false, false, "hlo", "XY"},
    };
    Start("hello");
    for (const TClipCase& c : cases) {
        SetWindowTextA(FEdit, "hello");
        SetClipboard("XY");
        SetSel(1, 3);
        Key(c.Vk, c.Shift, c.Ctrl);
        EXPECT_EQ(Text(), c.Text) << c.Name;
        EXPECT_EQ(GetClipboardText(), c.Clip) << c.Name;
    }
    // Ctrl+Z is character 26; the control character itself works when sent.
    SetWindowTextA(FEdit, "hello");
    SetSel(5, 5);
    Type("!");
    Key('Z', false, true);
    EXPECT_EQ(Text(), "hello");
    SetClipboard("line one\r\nline two");
    Send(WM_CHAR, 22);
    EXPECT_EQ(Text(), "helloline one") << "a single line takes the clipboard up to its first break";
}

TEST_F(EditInputTest, PressPlacesTheCaretAndCapturesDragSelectsShiftExtends)
{
    Create(ES_AUTOHSCROLL, "one two three");
    ASSERT_NE(GetFocus(), FEdit);
    MoveTo(XOf(4) + 1, 5);
    EXPECT_EQ(CursorName(GetCursor()), "IDC_IBEAM");
    Click(XOf(4) + 1, 5);
    EXPECT_EQ(GetFocus(), FEdit) << "a press takes the focus";
    EXPECT_EQ(Sel(), (std::pair{4, 4}));
    EXPECT_EQ(GetCapture(), nullptr);

    Press(XOf(1) + 1, 5);
    EXPECT_EQ(GetCapture(), FEdit);
    MoveTo(XOf(6) + 1, 5);
    EXPECT_EQ(Sel(), (std::pair{1, 6}));
    Release();
    EXPECT_EQ(GetCapture(), nullptr);
    MoveTo(XOf(9), 5);
    EXPECT_EQ(Sel(), (std::pair{1, 6})) << "moves without the button select nothing";

    AdvanceClock(1000);  // no double-click with the next press
    Press(XOf(9) + 1, 5, true);
    Release();
    EXPECT_EQ(Sel(), (std::pair{1, 9}));

    AdvanceClock(1000);
    Click(XOf(5) + 1, 5);
    Click(XOf(5) + 1, 5);
    EXPECT_EQ(Sel(), (std::pair{4, 7})) << "a double-click selects the word";
}

TEST_F(EditInputTest, DraggingPastTheEdgeScrollsTheText)
{
    Create(ES_AUTOHSCROLL, "abcdefghijklmnopqrstuvwxyz0123456789", 60);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
    Press(2, 5);
    MoveTo(120, 5);
    const int first = static_cast<int>(Send(EM_GETFIRSTVISIBLELINE));
    EXPECT_GT(first, 0) << "the text scrolled to follow the caret";
    EXPECT_EQ(Sel().first, 0);
    POINT caret;
    GetCaretPos(&caret);
    EXPECT_GE(caret.X, 0);
    EXPECT_LT(caret.X, 60);
    // Held past the left edge, the caret keeps moving back on the timer.
    MoveTo(-5, 5);
    for (int i = 0; i < 40; ++i) {
        AdvanceClock(100);
        Pump();
    }
    Release();
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
    EXPECT_EQ(Sel(), (std::pair{0, 0}));
}

// A single line scrolls no further than its text needs: when the formatting rectangle grows
// (an edit placed after it was created at no size), or the text shrinks, its end comes back to
// the right edge and, once it all fits, its start to the left one.
TEST_F(EditInputTest, TheTextScrollsBackWhenItFitsAgain)
{
    Create(ES_AUTOHSCROLL, "two", 4);
    SetSel(0, -1);
    Send(EM_SCROLLCARET);
    EXPECT_GT(Send(EM_GETFIRSTVISIBLELINE), 0) << "a sliver of a window shows the caret's end";
    SetWindowPos(FEdit, nullptr, 0, 0, 170, 20, SWP_NOMOVE | SWP_NOZORDER);
    RECT format{2, 2, 168, 20};
    Send(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&format));
    Send(EM_SCROLLCARET);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);

    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abcdefghijklmnopqrstuvwxyz0123456789"));
    SetWindowPos(FEdit, nullptr, 0, 0, 60, 20, SWP_NOMOVE | SWP_NOZORDER);
    Send(EM_SETRECTNP, 0, 0);
    SetFocus(FEdit);
    Key(VK_END);
    EXPECT_GT(Send(EM_GETFIRSTVISIBLELINE), 0);
    for (int i = 0; i < 30; ++i) Key(VK_BACK);
    EXPECT_EQ(Text(), "abcdef");
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
}

TEST_F(EditInputTest, MultiLineBreaksLinesAndMovesBetweenThem)
{
    Start("ab", ES_MULTILINE | ES_WANTRETURN);
    SetSel(2, 2);
    Key(VK_RETURN);
    Type("cd");
    EXPECT_EQ(Text(), "ab\r\ncd");
    EXPECT_EQ(Send(EM_GETLINECOUNT), 2);
    EXPECT_EQ(Send(EM_LINEINDEX, 1), 4);
    Key(VK_UP);
    EXPECT_EQ(Sel(), (std::pair{2, 2}));
    Key(VK_RIGHT);
    EXPECT_EQ(Sel(), (std::pair{4, 4})) << "the line break is one step";
    Key(VK_END, true);
    EXPECT_EQ(Sel(), (std::pair{4, 6}));
    Key(VK_BACK);
    Key(VK_BACK);
    EXPECT_EQ(Text(), "ab") << "Backspace takes the whole line break";
    DestroyWindow(FEdit);

    // A single line does not take Enter.
    Start("ab");
    const int beeps = BeepCount();
    Key(VK_RETURN);
    EXPECT_EQ(Text(), "ab");
    EXPECT_GT(BeepCount(), beeps);
}

}  // namespace
}  // namespace vantrel::ctl::test
