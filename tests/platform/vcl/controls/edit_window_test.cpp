// TEdit and its window: the selection with and without a window, what is set before the window
// exists, the styles the properties choose, recreation keeping text and selection, AutoSelect,
// colours and the height that follows the font.

#include "edit_fixture.h"

#include <limits>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/vcl/graphics/colors.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using EditWindowTest = EditTest;

// Asks the window itself, not the control's properties, and returns start and end, not start and
// length: SelStart 2 with SelLength 3 reads as (2, 5).
std::pair<int, int> WindowSel(HWND Edit)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(Edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

// Pixels of the control's client area that are not its white background: text or selection.
int InkPixels(const TWinControl& Control)
{
    // Reads the pixels back from the screen, so the control must be visible, uncovered and already
    // painted when this is called.
    int n = 0;
    for (int y = 0; y < Control.ClientHeight(); ++y)
        for (int x = 0; x < Control.ClientWidth(); ++x) {
            const TPoint p = Control.ClientToScreen(Point(x, y));
            if (gdi::GetScreenPixel(p.X, p.Y) != RGB(255, 255, 255)) ++n;
        }
    return n;
}

// Start and Length are what the test asks for; the Want fields are what must be read back once the
// range has been fitted to the text.
struct TSelCase {
    int Start;
    int Length;
    int WantStart;
    int WantLength;
    const char* Selected;
};

// Text selected from Start for Length reads back as the case wants.
void ExpectSelection(TEdit& Edit, const char* Text, const TSelCase& c)
{
    Edit.SetText(Text);
    // The start must be set before the length, because the length is measured from the start as
    // already clamped: -5 becomes 0, and a length of 2 then selects "he".
    Edit.SetSelStart(c.Start);
    Edit.SetSelLength(c.Length);
    EXPECT_EQ(Edit.SelStart(), c.WantStart);
    EXPECT_EQ(Edit.SelLength(), c.WantLength);
    EXPECT_EQ(Edit.SelText(), c.Selected);
}

// SelText replaces the selection and leaves the caret after what it put there.
void ExpectReplaced(TEdit& Edit, const char* Text, int Start, int Length, const char* With, const char* Result,
                    int Caret)
{
    Edit.SetText(Text);
    Edit.SetSelStart(Start);
    Edit.SetSelLength(Length);
    Edit.SetSelText(With);
    EXPECT_EQ(Edit.Text(), Result);
    EXPECT_EQ(Edit.SelStart(), Caret);
    EXPECT_EQ(Edit.SelLength(), 0);
}

TEST_F(EditWindowTest, SelectionRoundTripsWithAndWithoutAWindow)
{
    // The text has 11 characters. Start 8 with length 10 would end at 18 and is cut to 11, leaving
    // 3. A negative length runs back from the start: 4 and -3 cover 1 to 4, "ell". With the int
    // limits, start plus length overflows for the largest value, so the range has to be clamped
    // without forming that sum in an int.
    const TSelCase cases[] = {
        {6, 5, 6, 5, "world"},
        {0, 5, 0, 5, "hello"},
        {3, 0, 3, 0, ""},
        {20, 4, 11, 0, ""},  // beyond the text: clamped
        {8, 10, 8, 3, "rld"},
        {-5, 2, 0, 2, "he"},
        {4, std::numeric_limits<int>::max(), 4, 7, "o world"},
        {4, -3, 1, 3, "ell"},  // backwards from the start
        {4, std::numeric_limits<int>::min(), 0, 4, "hell"},
    };
    // The pass without a window has to come first, since ShowFocused makes one that stays for the
    // rest of the test.
    for (bool withWindow : {false, true}) {
        if (withWindow) ShowFocused();
        for (const TSelCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << (withWindow ? "window " : "no window ") << c.Start << "+" << c.Length);
            ExpectSelection(*FEdit, "hello world", c);
        }
        // "there!" replaces "world" from position 6 and is 6 characters long, so the caret ends at
        // 12, which is also the length of the new text.
        ExpectReplaced(*FEdit, "hello world", 6, 5, "there!", "hello there!", 12);
        FEdit->SelectAll();
        EXPECT_EQ(FEdit->SelLength(), 12);
        FEdit->ClearSelection();
        EXPECT_EQ(FEdit->Text(), "");
        // In the first pass this shows that none of the selection and text calls above made a
        // window on the quiet.
        EXPECT_EQ(FEdit->HandleAllocated(), withWindow);
    }
}

// The text is UTF-8 and every position counts characters, with a window and without one.
TEST_F(EditWindowTest, SelectionCountsCharactersWithAndWithoutAWindow)
{
    // "Größe 日本語": nine characters in seventeen bytes.
    const TSelCase cases[] = {
        {2, 2, 2, 2, "öß"}, {6, 3, 6, 3, "日本語"}, {20, 1, 9, 0, ""}, {4, -3, 1, 3, "röß"}, {7, 5, 7, 2, "本語"},
    };
    // As above, no window first. Both passes must give the same positions, whether the control or
    // its window does the counting.
    for (bool withWindow : {false, true}) {
        if (withWindow) ShowFocused();
        for (const TSelCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << (withWindow ? "window " : "no window ") << c.Start << "+" << c.Length);
            ExpectSelection(*FEdit, "Größe 日本語", c);
        }
        // "Größe " takes 6 characters and the Greek word 8, so the caret lands at 14; counted in
        // bytes it would be far beyond that.
        ExpectReplaced(*FEdit, "Größe 日本語", 6, 3, "Ελληνικά", "Größe Ελληνικά", 14);
        FEdit->SelectAll();
        EXPECT_EQ(FEdit->SelLength(), 14);
        EXPECT_EQ(FEdit->HandleAllocated(), withWindow);
    }
}

// What the window holds, read by message, for the settings made before it existed.
void ExpectWindowSettings(TEdit& Edit)
{
    const HWND h = Edit.Handle();
    const auto style = static_cast<DWORD>(GetWindowLongA(h, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(h, GWL_EXSTYLE));
    // The text is 8 characters long although the limit is 6: MaxLength does not cut what the
    // program has set, and neither does making the window.
    EXPECT_EQ(Edit.Text(), "abcdefgh");
    EXPECT_EQ(SendMessageA(h, EM_GETLIMITTEXT, 0, 0), 6);
    EXPECT_EQ(SendMessageA(h, EM_GETPASSWORDCHAR, 0, 0), '#');
    EXPECT_NE(style & ES_PASSWORD, 0u);
    EXPECT_NE(style & ES_READONLY, 0u);
    EXPECT_NE(style & ES_NOHIDESEL, 0u);
    EXPECT_NE(style & ES_AUTOHSCROLL, 0u);
    // bsNone must leave out both kinds of border, the flat one and the sunken edge.
    EXPECT_EQ(style & WS_BORDER, 0u);
    EXPECT_EQ(exStyle & WS_EX_CLIENTEDGE, 0u);
    EXPECT_EQ(WindowSel(h), std::make_pair(2, 5));
    EXPECT_NE(SendMessageA(h, EM_GETMODIFY, 0, 0), 0);
}

TEST_F(EditWindowTest, SettingsMadeBeforeTheWindowReachItAndSurviveRecreation)
{
    FEdit->SetText("abcdefgh");
    FEdit->SetMaxLength(6);
    FEdit->SetPasswordChar('#');
    FEdit->SetReadOnly(true);
    FEdit->SetHideSelection(false);
    FEdit->SetBorderStyle(bsNone);
    FEdit->SetSelStart(2);
    FEdit->SetSelLength(3);
    // Has to follow SetText, which clears the modified flag.
    FEdit->SetModified(true);
    FEdit->SetAutoSelect(false);  // the focus would select everything
    // None of the setters may have made the window; otherwise the checks below would not test
    // settings stored in advance.
    EXPECT_FALSE(FEdit->HandleAllocated());
    ShowFocused();
    {
        SCOPED_TRACE("created");
        ExpectWindowSettings(*FEdit);
    }
    // Kept for comparison, since after RecreateWnd the control's Handle() is that of the new
    // window.
    const HWND first = FEdit->Handle();
    FEdit->RecreateWnd();
    EXPECT_NE(FEdit->Handle(), first);
    {
        SCOPED_TRACE("recreated");
        ExpectWindowSettings(*FEdit);
    }
    EXPECT_TRUE(FEdit->Focused());
    // The counter is read just once, at the end, so this covers the other setters, the first
    // window and the recreated one together.
    EXPECT_EQ(Changes(), 1);  // the one SetText before the window
}

TEST_F(EditWindowTest, StylePropertiesTakeANewWindowKeepingTextAndSelection)
{
    struct TCase {
        const char* Label;
        std::function<void(TEdit&)> Set;
        DWORD Style;  // must be set afterwards
        DWORD ExStyle;
        DWORD NotStyle;  // must be clear
        DWORD NotExStyle;
    };
    // The order matters: each row has to change the state left by the one before, or no new window
    // would be made. The single border gets a sunken edge and not WS_BORDER because the second row
    // turned Ctl3D back on.
    const TCase cases[] = {
        {"Ctl3D off", [](TEdit& E) { E.SetCtl3D(false); }, WS_BORDER, 0, 0, WS_EX_CLIENTEDGE},
        {"Ctl3D on", [](TEdit& E) { E.SetCtl3D(true); }, 0, WS_EX_CLIENTEDGE, WS_BORDER, 0},
        {"no border", [](TEdit& E) { E.SetBorderStyle(bsNone); }, 0, 0, WS_BORDER, WS_EX_CLIENTEDGE},
        {"single border", [](TEdit& E) { E.SetBorderStyle(bsSingle); }, 0, WS_EX_CLIENTEDGE, WS_BORDER, 0},
        {"selection always shown", [](TEdit& E) { E.SetHideSelection(false); }, ES_NOHIDESEL, 0, 0, 0},
        {"selection hidden unfocused", [](TEdit& E) { E.SetHideSelection(true); }, 0, 0, ES_NOHIDESEL, 0},
    };
    ShowFocused();
    FEdit->SetText("keep me");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        FEdit->SetSelStart(1);
        FEdit->SetSelLength(3);
        const HWND before = FEdit->Handle();
        c.Set(*FEdit);
        // The handle is fetched again because the setter replaces the window; the old one must not
        // be used for the checks below.
        const HWND after = FEdit->Handle();
        EXPECT_NE(after, before);
        const auto style = static_cast<DWORD>(GetWindowLongA(after, GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(GetWindowLongA(after, GWL_EXSTYLE));
        // Compares with the whole mask, so every listed bit must be set; a mask of 0 passes and
        // means the row asks for none.
        EXPECT_EQ(style & c.Style, c.Style);
        EXPECT_EQ(exStyle & c.ExStyle, c.ExStyle);
        EXPECT_EQ(style & c.NotStyle, 0u);
        EXPECT_EQ(exStyle & c.NotExStyle, 0u);
        EXPECT_EQ(FEdit->Text(), "keep me");
        EXPECT_EQ(WindowSel(after), std::make_pair(1, 4));
        EXPECT_TRUE(FEdit->Focused());
    }
    // Only SetText("keep me") counts: six new windows, each given the text again, add no OnChange.
    EXPECT_EQ(Changes(), 1);
}

// Chooses its style from PasswordChar, as an in-place editor does: masked single-line or plain
// multi-line, never both.
class TSwitchingEdit : public TEdit {
public:
    using TEdit::TEdit;

protected:
    void CreateParams(TCreateParams& Params) override
    {
        TEdit::CreateParams(Params);
        // The mask character is read while the window is being made, so a live window keeps its
        // style until it is recreated. The base class runs first, and its style bits are kept.
        Params.Style |= PasswordChar() != 0 ? ES_PASSWORD : ES_MULTILINE;
    }
};

TEST_F(EditWindowTest, PasswordCharSwitchRecreatesTheWindowWithTheMatchingStyle)
{
    // Keeps the fixture's own edit off the form, so the switching edit is the only one there.
    FEdit->SetParent(nullptr);
    auto* edit = new TSwitchingEdit(FForm.get());
    edit->SetParent(FForm.get());
    edit->SetBounds(10, 40, 120, 21);
    FForm->Show();
    edit->SetFocus();
    edit->SetText("secret");
    edit->SetSelStart(1);
    edit->SetSelLength(3);
    Pump();
    struct TStep {
        char PasswordChar;
        bool NewWindow;
        bool Password;  // else multi-line
    };
    // A new window is needed only when the masking goes on or off. The edit starts unmasked, so
    // '*' takes a new window; '#' then just changes the character in place, and a repeated '\0'
    // changes nothing. The last step leaves the edit masked for the copy check after the loop.
    const TStep steps[] = {
        {'*', true, true}, {'#', false, true}, {'\0', true, false}, {'\0', false, false}, {'x', true, true}};
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.PasswordChar);
        const HWND before = edit->Handle();
        edit->SetPasswordChar(s.PasswordChar);
        const HWND after = edit->Handle();
        EXPECT_EQ(after != before, s.NewWindow);
        const auto style = static_cast<DWORD>(GetWindowLongA(after, GWL_STYLE));
        EXPECT_EQ((style & ES_PASSWORD) != 0, s.Password);
        EXPECT_EQ((style & ES_MULTILINE) != 0, !s.Password);
        // The window answers 0 when there is no mask. The cast keeps a character above 127 from
        // turning negative on its way to the wider result.
        EXPECT_EQ(SendMessageA(after, EM_GETPASSWORDCHAR, 0, 0), static_cast<unsigned char>(s.PasswordChar));
        EXPECT_EQ(edit->Text(), "secret");
        EXPECT_EQ(edit->SelStart(), 1);
        EXPECT_EQ(edit->SelLength(), 3);
        EXPECT_TRUE(edit->Focused());
        // The new window shows the text (masked or not) with its selection.
        edit->Repaint();
        // A blank window would yield hardly any pixels other than white; the text with its three
        // selected characters gives well over 100.
        EXPECT_GT(InkPixels(*edit), 100);
    }
    // A password cannot be copied out; plain text can.
    SetClipboardText("before");
    // The last step's 'x' still masks the text, so the copy must leave the clipboard as it was.
    edit->CopyToClipboard();
    EXPECT_EQ(GetClipboardText(), "before");
    edit->SetPasswordChar('\0');
    edit->CopyToClipboard();
    // The selection from 1 to 4 of "secret" has survived this last switch as well.
    EXPECT_EQ(GetClipboardText(), "ecr");
}

TEST_F(EditWindowTest, ModifiedFollowsTheUserAndIsClearedBySetText)
{
    ShowFocused();
    EXPECT_FALSE(FEdit->Modified());
    Type("a");
    EXPECT_TRUE(FEdit->Modified());
    FEdit->SetText("b");
    EXPECT_FALSE(FEdit->Modified());
    // Set by the program this time, so the flag has to be carried over to the new window and not
    // come from typing.
    FEdit->SetModified(true);
    FEdit->RecreateWnd();
    EXPECT_TRUE(FEdit->Modified());
}

TEST_F(EditWindowTest, AutoSelectSelectsAllWhenTheKeyboardBringsTheFocus)
{
    // A second edit gives the focus somewhere to go, so that every case can bring it back to
    // FEdit.
    auto* other = new TEdit(FForm.get());
    other->SetParent(FForm.get());
    other->SetBounds(10, 60, 120, 21);
    FEdit->SetText("all of it");
    ShowFocused();
    struct TCase {
        const char* Label;
        bool AutoSelect;
        bool ByClick;
        int WantLength;
    };
    const TCase cases[] = {
        {"Tab", true, false, 9},
        {"Tab without AutoSelect", false, false, 0},
        {"click", true, true, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        FEdit->SetAutoSelect(c.AutoSelect);
        other->SetFocus();
        // Collapses the selection while the edit is unfocused, so a length of 9, the whole of "all
        // of it", can only come from the focus arriving.
        FEdit->SetSelStart(2);
        Pump();
        if (c.ByClick) {
            // AutoSelect is on in this case too, but the click places the caret and nothing may
            // stay selected.
            Click(*FEdit);
        } else {
            Chord(VK_TAB, false);
        }
        ASSERT_TRUE(FEdit->Focused());
        EXPECT_EQ(FEdit->SelLength(), c.WantLength);
    }
}

TEST_F(EditWindowTest, ColoursComeFromTheControlInEveryState)
{
    FEdit->SetColor(clYellow);
    FEdit->SetText("    ");
    ShowFocused();
    // The text is blank and this point lies 4 pixels from the right edge at half height, so it
    // shows pure background.
    const TPoint inside = FEdit->ClientToScreen(Point(FEdit->ClientWidth() - 4, FEdit->ClientHeight() / 2));
    // In Win32 a read-only edit asks its parent for colours with WM_CTLCOLORSTATIC instead of
    // WM_CTLCOLOREDIT, so both states have to be checked.
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        FEdit->SetReadOnly(readOnly);
        FEdit->Repaint();
        EXPECT_EQ(gdi::GetScreenPixel(inside.X, inside.Y), ColorToColorRef(clYellow));
    }
    FEdit->SetColor(clLime);
    FEdit->Repaint();
    EXPECT_EQ(gdi::GetScreenPixel(inside.X, inside.Y), ColorToColorRef(clLime));

    // The text is drawn in the font's colour (smoothed into the background at its edges); the
    // caret's column is left out.
    auto count = [this](auto Matches) {
        // If there is no caret position to be had, -1 matches no column and none is skipped.
        POINT caret = Point(-1, -1);
        GetCaretPos(&caret);
        int n = 0;
        for (int y = 0; y < FEdit->ClientHeight(); ++y)
            for (int x = 0; x < FEdit->ClientWidth(); ++x) {
                if (x == caret.X) continue;
                const TPoint p = FEdit->ClientToScreen(Point(x, y));
                const COLORREF c = gdi::GetScreenPixel(p.X, p.Y);
                if (Matches(GetRValue(c), GetGValue(c), GetBValue(c))) ++n;
            }
        return n;
    };
    FEdit->SetColor(clWhite);
    FEdit->SetText("WWW");
    // Leaves nothing selected, so no highlight colours mix with the text.
    FEdit->SetSelStart(0);
    FEdit->Font()->SetColor(clRed);
    FEdit->Repaint();
    EXPECT_GT(count([](int R, int G, int B) { return R >= 200 && G <= 100 && B <= 100; }), 10);
    // Red smoothed into white keeps a high red part, so a pixel dark in all three parts would mean
    // text drawn in black.
    EXPECT_EQ(count([](int R, int G, int B) { return R <= 100 && G <= 100 && B <= 100; }), 0);
}

TEST_F(EditWindowTest, AutoSizeKeepsTheHeightToTheFont)
{
    // Measures the edit's current font in a screen DC, so it has to be called again after every
    // change of font. The guards end in reverse order: the font is deselected before the DC is
    // released.
    auto lineHeight = [this] {
        gdi::TWindowDCGuard screen(nullptr, gdi::TWindowDCGuard::aClient);
        gdi::TSelectObjectGuard font(screen.DC(), FEdit->Font()->Handle());
        gdi::TEXTMETRICA metrics;
        gdi::GetTextMetricsA(screen.DC(), &metrics);
        return metrics.tmHeight;
    };
    ShowFocused();
    // The sunken border adds 8 pixels to the line height; the flat one used further down adds 6.
    EXPECT_EQ(FEdit->Height(), lineHeight() + 8);
    FEdit->Font()->SetSize(14);
    EXPECT_EQ(FEdit->Height(), lineHeight() + 8);
    FEdit->SetCtl3D(false);
    EXPECT_EQ(FEdit->Height(), lineHeight() + 6);
    // Without a border, or without AutoSize, the height is what was set.
    FEdit->SetBorderStyle(bsNone);
    FEdit->SetHeight(40);
    FEdit->Font()->SetSize(8);
    EXPECT_EQ(FEdit->Height(), 40);
    FEdit->SetBorderStyle(bsSingle);
    // AutoSize was still on when the border came back, so the height of 40 is set once more after
    // it is switched off.
    FEdit->SetAutoSize(false);
    FEdit->SetHeight(40);
    FEdit->Font()->SetSize(20);
    EXPECT_EQ(FEdit->Height(), 40);
}

}  // namespace
}  // namespace vantrel::vcl::testing
