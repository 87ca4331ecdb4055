// TEdit's text changes: OnChange for every kind of change and for none that changes nothing,
// MaxLength and ReadOnly against the user and the program.

#include "edit_fixture.h"

#include <functional>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using EditChangesTest = EditTest;

// A case gets the fixture as well as the edit, because some actions send chords or read the change
// counter themselves.
struct TChangeCase {
    const char* Label;
    std::function<void(EditChangesTest&, TEdit&)> Act;
    int Changes;
    const char* Text;  // after the action, starting from "hello" with "ell" selected
};

TEST_F(EditChangesTest, OnChangeFiresOncePerChangeAndNeverWithoutOne)
{
    // The two undo rows type first and then drain the counter with T.Changes(), so the 1 they
    // expect is the undo's own change. A replacing action works on "h[ell]o": typing "x" gives
    // "hxo", pasting "12" gives "h12o".
    const TChangeCase cases[] = {
        {"typed character", [](auto&, TEdit&) { Type("x"); }, 1, "hxo"},
        {"Backspace", [](auto&, TEdit&) { Press(VK_BACK); }, 1, "ho"},
        {"Ctrl+V", [](auto& T, TEdit&) { SetClipboardText("12"), T.Chord('V', true); }, 1, "h12o"},
        {"PasteFromClipboard", [](auto&, TEdit& E) { SetClipboardText("12"), E.PasteFromClipboard(); }, 1, "h12o"},
        {"Ctrl+X", [](auto& T, TEdit&) { T.Chord('X', true); }, 1, "ho"},
        {"CutToClipboard", [](auto&, TEdit& E) { E.CutToClipboard(); }, 1, "ho"},
        {"ClearSelection", [](auto&, TEdit& E) { E.ClearSelection(); }, 1, "ho"},
        {"SelText", [](auto&, TEdit& E) { E.SetSelText("ipp"); }, 1, "hippo"},
        {"SetText", [](auto&, TEdit& E) { E.SetText("world"); }, 1, "world"},
        {"undo of a typed change", [](auto& T, TEdit& E) { Type("x"), T.Changes(), E.Undo(); }, 1, "hello"},
        {"Ctrl+Z", [](auto& T, TEdit&) { Type("x"), T.Changes(), T.Chord('Z', true); }, 1, "hello"},
        // Nothing changes: nothing is reported.
        {"SetText of the same text", [](auto&, TEdit& E) { E.SetText("hello"); }, 0, "hello"},
        {"copy", [](auto&, TEdit& E) { E.CopyToClipboard(); }, 0, "hello"},
        {"SelectAll", [](auto&, TEdit& E) { E.SelectAll(); }, 0, "hello"},
        {"caret keys", [](auto& T, TEdit&) { Press(VK_HOME), T.Chord(VK_RIGHT, false, true), Press(VK_END); }, 0,
         "hello"},
        {"cut of nothing", [](auto&, TEdit& E) { E.SetSelLength(0), E.CutToClipboard(); }, 0, "hello"},
        {"paste of an empty clipboard", [](auto&, TEdit& E) { SetClipboardText(""), E.PasteFromClipboard(); }, 0,
         "hello"},
        {"Backspace at the start", [](auto&, TEdit& E) { E.SetSelStart(0), Press(VK_BACK); }, 0, "hello"},
        {"undo with nothing to undo", [](auto&, TEdit& E) { E.ClearUndo(), E.Undo(); }, 0, "hello"},
    };
    // Typed text and chords go to whatever has the focus, so the window must exist and be focused
    // before the first case runs.
    ShowFocused();
    for (const TChangeCase& c : cases) {
        SCOPED_TRACE(c.Label);
        // The cases share one edit, so each turn puts back the same text and selection, whatever
        // the last case left.
        FEdit->SetText("hello");
        // Drops what earlier turns and the reset left to undo, so that an Undo in the case can
        // take back only the case's own change.
        FEdit->ClearUndo();
        // The start goes first: setting it drops the selection, as the "Backspace at the start"
        // row relies on, and the length then counts from it.
        FEdit->SetSelStart(1);
        FEdit->SetSelLength(3);
        // Discards the OnChange of the reset above, which fires only if the last case left another
        // text.
        Changes();
        c.Act(*this, *FEdit);
        EXPECT_EQ(Changes(), c.Changes);
        EXPECT_EQ(FEdit->Text(), c.Text);
    }
}

TEST_F(EditChangesTest, TextSetWithoutAWindowFiresOnChangeAtOnce)
{
    // The fixture has given the edit no parent yet, so this change is reported by the control with
    // no window behind it.
    FEdit->SetText("early");
    EXPECT_EQ(Changes(), 1);
    FEdit->SetText("early");
    EXPECT_EQ(Changes(), 0);
    // Making the window is no change.
    ShowFocused();
    // The counter was emptied just before the window was made, so a text handed over with an
    // OnChange would show up here as 1.
    EXPECT_EQ(Changes(), 0);
    EXPECT_EQ(FEdit->Text(), "early");
}

struct TLimitCase {
    const char* Label;
    std::function<void(TEdit&)> Act;
    const char* Text;
};

// From an empty text, the case's action leaves the case's text.
void ExpectLimited(TEdit& Edit, const TLimitCase& c)
{
    SCOPED_TRACE(c.Label);
    // Only the text is reset; the MaxLength set by the calling test stays in force for every case.
    Edit.SetText("");
    c.Act(Edit);
    EXPECT_EQ(Edit.Text(), c.Text);
}

TEST_F(EditChangesTest, MaxLengthLimitsTypingAndPastingButNotTheProgram)
{
    // The limit is 4. In "pasting into text" the two characters of "ab" leave room for two more,
    // so "12" of "123" goes in at position 1 and gives "a12b".
    const TLimitCase cases[] = {
        {"typing", [](TEdit&) { Type("abcdef"); }, "abcd"},
        {"pasting", [](TEdit& E) { SetClipboardText("123456"), E.PasteFromClipboard(); }, "1234"},
        {"pasting into text",
         [](TEdit& E) { E.SetText("ab"), E.SetSelStart(1), SetClipboardText("123"), E.PasteFromClipboard(); }, "a12b"},
        {"SetText", [](TEdit& E) { E.SetText("abcdefgh"); }, "abcdefgh"},
    };
    // Set before the window exists: the window takes it when it is made.
    FEdit->SetMaxLength(4);
    ShowFocused();
    for (const TLimitCase& c : cases) ExpectLimited(*FEdit, c);
    // 0 lifts the limit.
    FEdit->SetText("");
    // The window already exists here, so this also shows that a new limit reaches a live one.
    FEdit->SetMaxLength(0);
    Type("abcdef");
    EXPECT_EQ(FEdit->Text(), "abcdef");
}

// The limit counts characters: three of them may take more than three bytes, and what does not
// fit whole is left out.
TEST_F(EditChangesTest, MaxLengthCountsCharacters)
{
    // Sends each code point as one WM_CHAR straight to the window, without the input device, so a
    // character such as "ö" arrives whole in a single message.
    const auto typeChars = [](TEdit& E, std::u32string Chars) {
        for (const char32_t c : Chars) SendMessageA(E.Handle(), WM_CHAR, static_cast<WPARAM>(c), 0);
    };
    // "Grö" is three characters in four bytes and "日本語" three in nine, so a limit counted in bytes
    // would cut both short. In "abe" plus U+0301 the bare "e" would fit as the third character,
    // but its mark would not, so both are dropped and "ab" remains.
    const TLimitCase cases[] = {
        {"typing", [&](TEdit& E) { typeChars(E, U"Größe"); }, "Grö"},
        {"pasting", [](TEdit& E) { SetClipboardText("日本語x"), E.PasteFromClipboard(); }, "日本語"},
        {"pasting a letter without its mark", [](TEdit& E) { SetClipboardText("abe\u0301"), E.PasteFromClipboard(); },
         "ab"},
        {"SetText", [](TEdit& E) { E.SetText("Ελληνικά"); }, "Ελληνικά"},
    };
    FEdit->SetMaxLength(3);
    ShowFocused();
    for (const TLimitCase& c : cases) ExpectLimited(*FEdit, c);
}

TEST_F(EditChangesTest, ReadOnlyRefusesTheUserButNotTheProgram)
{
    FEdit->SetText("fixed");
    FEdit->SetReadOnly(true);
    ShowFocused();
    EXPECT_NE(Style() & ES_READONLY, 0u);
    // Drops the change counted for SetText("fixed"), so the 0 expected below covers just the
    // refused actions.
    Changes();
    // With everything selected, each of the following actions would have text to replace or delete
    // if it were let through.
    FEdit->SelectAll();
    Type("x");
    Press(VK_BACK);
    Press(VK_DELETE);
    SetClipboardText("pasted");
    Chord('V', true);
    FEdit->CutToClipboard();
    EXPECT_EQ(FEdit->Text(), "fixed");
    EXPECT_EQ(Changes(), 0);
    // Copying is no change, and allowed.
    FEdit->CopyToClipboard();
    EXPECT_EQ(GetClipboardText(), "fixed");

    FEdit->SetText("changed");
    EXPECT_EQ(Changes(), 1);

    FEdit->SetReadOnly(false);
    EXPECT_EQ(Style() & ES_READONLY, 0u);
    // Position 7 is the end of "changed", so the typed "!" is appended.
    FEdit->SetSelStart(7);
    Type("!");
    EXPECT_EQ(FEdit->Text(), "changed!");
}

}  // namespace
}  // namespace vantrel::vcl::testing
