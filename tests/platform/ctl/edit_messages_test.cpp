// The edit control driven by messages and the keyboard: change notifications, the selection
// rules of EM_SETSEL, the text limit, read-only and password refusals, undo and the dialog code.

#include <functional>

#include "edit_fixture.h"

namespace vantrel::ctl::test {
namespace {

using namespace win;

// One edit action and the text it must leave, starting from "abc" with the caret at 3.
struct TChangeCase {
    const char* Name;
    std::function<void(EditTest&)> Action;
    const char* Text;  // afterwards
};

// Runs table cases, each on an edit of its own, so undo state and selection do not carry over from
// one case to the next. Its Start hides the fixture's: the text is fixed and the only argument is
// the style.
class EditMessagesTest : public EditTest {
protected:
    // "abc" with the focus, the caret at the end and no notification pending.
    void Start(DWORD style = ES_AUTOHSCROLL)
    {
        Create(style, "abc");
        SetFocus(FEdit);
        SetSel(3, 3);
        Pump();
        // Drops whatever creation, focus and selection caused, so a later Take holds just the
        // notifications of the action under test.
        Take();
    }
    void Run(const TChangeCase& c, const std::vector<UINT>& expected)
    {
        SCOPED_TRACE(c.Name);
        Start();
        c.Action(*this);
        EXPECT_EQ(Text(), c.Text);
        EXPECT_EQ(Take(), expected);
        DestroyWindow(FEdit);
    }
};

TEST_F(EditMessagesTest, EveryKindOfChangeSendsUpdateThenChange)
{
    // Each action must give exactly one pair, however many characters it touches: pasting "xy"
    // adds two characters but reports once.
    const std::vector<TChangeCase> cases = {
        {"typed", [](EditTest& t) { t.Type("d"); }, "abcd"},
        {"backspace", [](EditTest& t) { t.Key(VK_BACK); }, "ab"},
        {"delete", [](EditTest& t) { t.SetSel(0, 0), t.Key(VK_DELETE); }, "bc"},
        {"pasted",
         [](EditTest& t) {
             SetClipboard("xy");
             t.Key('V', false, true);
         },
         "abcxy"},
        {"cut", [](EditTest& t) { t.SetSel(0, 2), t.Key('X', false, true); }, "c"},
        {"cleared", [](EditTest& t) { t.SetSel(1, 2), t.Send(WM_CLEAR); }, "ac"},
        {"undone",
         [](EditTest& t) {
             t.Type("d");
             // Typing the "d" sends a pair of its own; dropping it leaves only the pair from the
             // undo.
             t.Take();
             t.Key('Z', false, true);
         },
         "abc"},
        {"set", [](EditTest& t) { SetWindowTextA(t.FEdit, "new"); }, "new"},
        {"replaced", [](EditTest& t) { t.Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("!")); }, "abc!"},
    };
    for (const TChangeCase& c : cases) Run(c, {EN_UPDATE, EN_CHANGE});
}

TEST_F(EditMessagesTest, NothingIsReportedWithoutAChange)
{
    // Several cases lean on the caret that Start leaves at 3 with nothing selected: Delete has
    // nothing after it, and cut and clear have nothing to take.
    const std::vector<TChangeCase> cases = {
        {"arrows and selection", [](EditTest& t) { t.Key(VK_LEFT), t.Key(VK_HOME, true), t.SetSel(0, -1); }, "abc"},
        {"backspace at the start", [](EditTest& t) { t.SetSel(0, 0), t.Key(VK_BACK); }, "abc"},
        {"delete at the end", [](EditTest& t) { t.Key(VK_DELETE); }, "abc"},
        {"cut and clear of nothing", [](EditTest& t) { t.Key('X', false, true), t.Send(WM_CLEAR); }, "abc"},
        {"paste of an empty clipboard",
         [](EditTest& t) {
             OpenClipboard(nullptr);
             EmptyClipboard();
             CloseClipboard();
             t.Key('V', false, true);
         },
         "abc"},
        {"undo with nothing to undo", [](EditTest& t) { t.Key('Z', false, true); }, "abc"},
        {"copy", [](EditTest& t) { t.SetSel(0, -1), t.Key('C', false, true); }, "abc"},
    };
    for (const TChangeCase& c : cases) Run(c, {});
}

TEST_F(EditMessagesTest, SetSelFollowsThePlatformRules)
{
    struct TSelCase {
        int Start;
        int End;
        std::pair<int, int> Sel;
    };
    // The text has 5 characters, so 99 and 0x7FFFFFFF both clamp to 5, and an end of -1 also means
    // 5. That is why the last case collapses to {5, 5}.
    const TSelCase cases[] = {
        {0, -1, {0, 5}},           // everything
        {1, 3, {1, 3}},            // as given
        {4, 2, {2, 4}},            // reported in order
        {2, 99, {2, 5}},           // clamped
        {0x7FFFFFFF, -1, {5, 5}},  // caret at the end, nothing selected
    };
    Create(ES_AUTOHSCROLL, "hello");
    for (const TSelCase& c : cases) {
        SetSel(c.Start, c.End);
        EXPECT_EQ(Sel(), c.Sel) << c.Start << "," << c.End;
    }
    // -1 removes the selection and keeps the caret where it was.
    SetSel(1, 4);
    SetSel(-1, 0);
    EXPECT_EQ(Sel(), (std::pair{4, 4}));
    // A reversed selection keeps its caret at the end given: Shift+Right moves from there.
    SetFocus(FEdit);
    // The anchor is 4 and the caret 1; Shift+Right takes the caret to 2, giving {2, 4}. Had the
    // ends been swapped, the caret would have moved on from 4 instead.
    SetSel(4, 1);
    Key(VK_RIGHT, true);
    EXPECT_EQ(Sel(), (std::pair{2, 4}));
    // The return value packs the start into the low word and the end into the high word.
    EXPECT_EQ(Send(EM_GETSEL), MAKELONG(2, 4));
}

TEST_F(EditMessagesTest, TheLimitHoldsForTypingAndPastingButNotForSetText)
{
    Start();
    Send(EM_LIMITTEXT, 5);
    EXPECT_EQ(Send(EM_GETLIMITTEXT), 5);
    // "abc" leaves room for two: "d" and "e" each send an update and a change, while "f" and "g"
    // are refused with one EN_MAXTEXT each.
    Type("defg");
    EXPECT_EQ(Text(), "abcde");
    EXPECT_EQ(Take(), (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_MAXTEXT, EN_MAXTEXT}));
    const int beeps = BeepCount();
    Type("h");
    EXPECT_EQ(Text(), "abcde");
    EXPECT_GT(BeepCount(), beeps) << "a refused character beeps";
    Take();

    // Pasting over a selection may use the room the selection leaves.
    SetClipboard("XYZ");
    // Replacing "de" leaves 3 characters and room for 2, so "XYZ" is cut to "XY". EN_MAXTEXT comes
    // before the pair for the part that did fit.
    SetSel(3, 5);
    Key('V', false, true);
    EXPECT_EQ(Text(), "abcXY");
    EXPECT_EQ(Take(), (std::vector<UINT>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));

    SetWindowTextA(FEdit, "longer than five");
    EXPECT_EQ(Text(), "longer than five");
    // Zero does not mean no room: it lifts the limit to the largest value, 0x7FFFFFFE.
    Send(EM_LIMITTEXT, 0);
    EXPECT_EQ(static_cast<DWORD>(Send(EM_GETLIMITTEXT)), 0x7FFFFFFEu);
}

TEST_F(EditMessagesTest, ReadOnlyRefusesEveryUserEditButCopies)
{
    Start(ES_AUTOHSCROLL | ES_READONLY);
    SetClipboard("pasted");
    // With "ab" selected, any edit that got through would alter the text. The selection must also
    // survive the refusals, since the copy below takes "ab" and the final "x" replaces it to give
    // "xc".
    SetSel(0, 2);
    Type("x");
    Key(VK_BACK);
    Key(VK_DELETE);
    Key('X', false, true);
    Key('V', false, true);
    Send(WM_CLEAR);
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(Take(), std::vector<UINT>{});
    Key('C', false, true);
    EXPECT_EQ(GetClipboardText(), "ab");
    EXPECT_NE(GetWindowLongA(FEdit, GWL_STYLE) & ES_READONLY, 0);

    Send(EM_SETREADONLY, FALSE);
    EXPECT_EQ(GetWindowLongA(FEdit, GWL_STYLE) & ES_READONLY, 0);
    Type("x");
    EXPECT_EQ(Text(), "xc");
}

TEST_F(EditMessagesTest, APasswordIsMaskedAndNeverLeavesByTheClipboard)
{
    Start(ES_AUTOHSCROLL | ES_PASSWORD);
    EXPECT_EQ(Send(EM_GETPASSWORDCHAR), '*');
    SetClipboard("before");
    // Everything is selected, so each copy or cut below has something to take, and "before"
    // staying on the clipboard shows that it was refused.
    SetSel(0, -1);
    Key('C', false, true);
    Send(WM_COPY);
    Key(VK_INSERT, false, true);
    Key('X', false, true);
    Key(VK_DELETE, true);
    EXPECT_EQ(GetClipboardText(), "before");
    EXPECT_EQ(Text(), "abc") << "cut is refused, not turned into a delete";

    Send(EM_SETPASSWORDCHAR, '#');
    EXPECT_EQ(Send(EM_GETPASSWORDCHAR), '#');
    // A zero character ends masking and clears ES_PASSWORD; the selection is still whole, so the
    // copy now yields "abc".
    Send(EM_SETPASSWORDCHAR, 0);
    EXPECT_EQ(GetWindowLongA(FEdit, GWL_STYLE) & ES_PASSWORD, 0);
    Key('C', false, true);
    EXPECT_EQ(GetClipboardText(), "abc");
}

TEST_F(EditMessagesTest, UndoTakesBackARunOfTypingAndASecondUndoRedoes)
{
    Start();
    EXPECT_EQ(Send(EM_CANUNDO), FALSE);
    Type("de");
    Key(VK_BACK);
    EXPECT_EQ(Text(), "abcd");
    EXPECT_EQ(Send(EM_GETMODIFY), TRUE);
    Key('Z', false, true);
    EXPECT_EQ(Text(), "abcde") << "the Backspace was its own step";
    // Undo swaps with its own result: the first brought back "abcde", and this one returns to
    // "abcd".
    Send(EM_UNDO);
    EXPECT_EQ(Text(), "abcd");
    // Both characters form one run, so a single undo removes "fg" and the next one restores it.
    Type("fg");
    Send(EM_UNDO);
    EXPECT_EQ(Text(), "abcd");
    Send(WM_UNDO);
    EXPECT_EQ(Text(), "abcdfg");

    SetWindowTextA(FEdit, "fresh");
    EXPECT_EQ(Send(EM_CANUNDO), FALSE) << "setting the text empties the undo buffer";
    EXPECT_EQ(Send(EM_GETMODIFY), FALSE);
    Send(EM_SETMODIFY, TRUE);
    EXPECT_EQ(Send(EM_GETMODIFY), TRUE);
}

TEST_F(EditMessagesTest, DialogCodeLeavesEnterToTheDialogUnlessTheEditWantsIt)
{
    const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // Stands for the pending key message a dialog passes in lParam when it asks about one
    // particular key.
    MSG enter;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    Create(ES_AUTOHSCROLL);
    EXPECT_EQ(Send(WM_GETDLGCODE), base);
    DestroyWindow(FEdit);
    Create(ES_MULTILINE);
    EXPECT_EQ(Send(WM_GETDLGCODE), base | DLGC_WANTALLKEYS);
    // Without ES_WANTRETURN a multi-line edit claims all keys in general but gives up that claim
    // when the key asked about is Enter.
    EXPECT_EQ(Send(WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)), base);
    DestroyWindow(FEdit);
    Create(ES_MULTILINE | ES_WANTRETURN);
    EXPECT_EQ(Send(WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)), base | DLGC_WANTALLKEYS);
}

}  // namespace
}  // namespace vantrel::ctl::test
