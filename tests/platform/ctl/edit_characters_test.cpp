// The edit control over UTF-8 text: positions in characters at every message, the caret and
// deletions by grapheme clusters, bytes that are not UTF-8 kept and edited one at a time, the
// limit in characters, typed code points, the password mask per cluster and the clipboard.

#include <algorithm>
#include <string>
#include <vector>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/gdi/text_ops.h>

#include "edit_fixture.h"

namespace vantrel::ctl::test {
namespace {

using namespace win;

// "a", "e" with a combining acute, "b", a woman-technologist ZWJ sequence (three code points),
// "c": characters 0, 1-2, 3, 4-6, 7; clusters start at 0, 1, 3, 4 and 7, and it ends at 8.
const char* const kClusters = "ae\u0301b\U0001F469\u200D\U0001F4BBc";

// Runs an edit control on UTF-8 text and checks that its messages count in characters, meaning
// code points or single bytes that are not UTF-8, while the caret, deletions and the password mask
// work on whole clusters. Tests create the control with Start, act on it through messages, keys or
// clicks, and read back the text, the selection, the notifications or the pixels. Table-driven
// tests that call Start for each case destroy the control before the next one. Several tests share
// kClusters, whose cluster boundaries are 0, 1, 3, 4, 7 and 8.
class EditCharactersTest : public EditTest {
protected:
    // Sends the code point in a single WM_CHAR, with no key press before it, so even one above
    // 0xFFFF needs no surrogate pair.
    void Char(char32_t c) const { Send(WM_CHAR, static_cast<WPARAM>(c)); }
    void ReplaceSel(const std::string& with) const
    {
        Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(with.c_str()));
    }
};

// In the three-word text the words start at characters 0, 6 and 15 and the text ends at 18.
// Ctrl+Right from 6 passes the eight Greek letters and the space at 14, landing on 15; Ctrl+Left
// from 18 goes back to 15.
TEST_F(EditCharactersTest, ArrowsHomeEndAndWordMovesStepOverWholeClusters)
{
    struct TMoveCase {
        const char* Name;
        const char* Text;
        int Caret;
        WORD Vk;
        bool Shift;
        bool Ctrl;
        // Expected start and end of the selection; equal values mean a bare caret.
        std::pair<int, int> Sel;
    };
    const TMoveCase cases[] = {
        {"right over e and its mark", kClusters, 1, VK_RIGHT, false, false, {3, 3}},
        {"left over e and its mark", kClusters, 3, VK_LEFT, false, false, {1, 1}},
        {"right over the ZWJ sequence", kClusters, 4, VK_RIGHT, false, false, {7, 7}},
        {"left over the ZWJ sequence", kClusters, 7, VK_LEFT, false, false, {4, 4}},
        {"shift+right selects the sequence", kClusters, 4, VK_RIGHT, true, false, {4, 7}},
        {"end counts code points", kClusters, 0, VK_END, false, false, {8, 8}},
        {"shift+home", kClusters, 7, VK_HOME, true, false, {0, 7}},
        {"right over a two-byte letter", "Größe", 2, VK_RIGHT, false, false, {3, 3}},
        {"right over a byte that is not UTF-8",
         "J\xC3"
         "x",
         1,
         VK_RIGHT,
         false,
         false,
         {2, 2}},
        {"left over an emoji", "a\U0001F600", 2, VK_LEFT, false, false, {1, 1}},
        {"ctrl+right past a Greek word", "Größe Ελληνικά 日本語", 6, VK_RIGHT, false, true, {15, 15}},
        {"ctrl+left to a Japanese word", "Größe Ελληνικά 日本語", 18, VK_LEFT, false, true, {15, 15}},
        {"ctrl+left to the first word", "Größe Ελληνικά 日本語", 6, VK_LEFT, false, true, {0, 0}},
    };
    for (const TMoveCase& c : cases) {
        Start(c.Text);
        SetSel(c.Caret, c.Caret);
        Key(c.Vk, c.Shift, c.Ctrl);
        EXPECT_EQ(Sel(), c.Sel) << c.Name;
        DestroyWindow(FEdit);
    }
}

// Both keys remove one cluster, however many characters it holds. With "a", the ZWJ sequence and
// "b", Backspace at 4 removes characters 1 to 3 and leaves the caret at 1. Bytes that are not
// UTF-8 form no cluster with each other, so Delete at 0 in "\xFF\xFEz" takes only the first.
TEST_F(EditCharactersTest, BackspaceAndDeleteTakeOneClusterAndNeverSplitACharacter)
{
    struct TDeleteCase {
        const char* Name;
        const char* Text;
        int Caret;
        bool Backspace;
        const char* Result;
        int After;
    };
    const TDeleteCase cases[] = {
        {"backspace takes a two-byte letter whole", "Jö", 2, true, "J", 1},
        {"backspace takes the byte that is not UTF-8 alone", "J\xC3", 2, true, "J", 1},
        {"backspace takes the letter with its mark", "e\u0301x", 2, true, "x", 0},
        {"delete takes the letter with its mark", "xe\u0301", 1, false, "x", 1},
        {"delete takes the whole ZWJ sequence", "a\U0001F469\u200D\U0001F4BBb", 1, false, "ab", 1},
        {"backspace takes the whole ZWJ sequence", "a\U0001F469\u200D\U0001F4BBb", 4, true, "ab", 1},
        {"delete takes one byte of two that are not UTF-8", "\xFF\xFEz", 0, false, "\xFEz", 0},
        {"backspace in Russian", "Русский", 3, true, "Руский", 2},
        {"delete in Japanese", "日本語", 1, false, "日語", 1},
    };
    for (const TDeleteCase& c : cases) {
        Start(c.Text);
        SetSel(c.Caret, c.Caret);
        // Backspace reaches the control as a character message and Delete as a key press, so the
        // two cases go in by different routes.
        if (c.Backspace)
            Char(U'\b');
        else
            Key(VK_DELETE);
        EXPECT_EQ(Text(), c.Result) << c.Name;
        EXPECT_EQ(Sel(), (std::pair{c.After, c.After})) << c.Name;
        // The whole list is compared, so removing a cluster of three code points must report one
        // edit, not three.
        EXPECT_EQ(Take(), (std::vector<UINT>{EN_UPDATE, EN_CHANGE})) << c.Name;
        DestroyWindow(FEdit);
    }
}

// A bare caret inside a cluster moves to the cluster's start, while a range grows outwards until
// both ends lie on boundaries. For 6 and 2 the ends are put in order first: 2 falls in the cluster
// 1 to 3 and goes down to 1, 6 falls in 4 to 7 and goes up to 7. An end of 100 is cut to the
// text's end, 8.
TEST_F(EditCharactersTest, SetSelCountsCharactersAndSnapsToClusterEdges)
{
    struct TSelCase {
        const char* Name;
        int Start;
        int End;
        std::pair<int, int> Sel;
    };
    const TSelCase cases[] = {
        {"a caret inside e with its mark goes to its start", 2, 2, {1, 1}},
        {"a caret inside the ZWJ sequence", 5, 5, {4, 4}},
        {"an end inside a cluster takes it whole", 0, 2, {0, 3}},
        {"a start inside a cluster takes it whole", 5, 8, {4, 8}},
        {"backwards, both ends outwards", 6, 2, {1, 7}},
        {"on boundaries nothing moves", 3, 4, {3, 4}},
        {"past the end", 2, 100, {1, 8}},
    };
    // One control serves all the cases, since each SetSel replaces the selection before it.
    Start(kClusters);
    for (const TSelCase& c : cases) {
        SetSel(c.Start, c.End);
        EXPECT_EQ(Sel(), c.Sel) << c.Name;
        DWORD start = 0;
        DWORD end = 0;
        const LRESULT packed = Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // The return value packs the start in the low word and the end in the high word, in
        // ascending order even when the selection was set backwards.
        EXPECT_EQ(packed, MAKELONG(c.Sel.first, c.Sel.second)) << c.Name;
    }
}

TEST_F(EditCharactersTest, SelectionAndReplacementCountCharacters)
{
    Start("Größe Ελληνικά");
    SetSel(2, 4);
    Send(WM_COPY);
    EXPECT_EQ(Clipboard(), "öß");
    // Characters 6 to 13 are the eight Greek letters; three characters replace them, so the caret
    // ends at 6 + 3 = 9.
    SetSel(6, 14);
    ReplaceSel("日本語");
    EXPECT_EQ(Text(), "Größe 日本語");
    EXPECT_EQ(Sel(), (std::pair{9, 9})) << "the caret after the three characters put in";
    // Here the two counts differ: the text has 9 characters but takes 17 bytes.
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), static_cast<LRESULT>(std::string("Größe 日本語").size()))
        << "the text's length stays the bytes a buffer needs";
}

TEST_F(EditCharactersTest, LineMessagesCountCharacters)
{
    // Lines start at characters 0, 7 and 12.
    Start("Größe\r\n日本語\r\nΕλλ", ES_MULTILINE);
    struct TLineCase {
        UINT Msg;
        int Arg;
        LRESULT Result;
    };
    const TLineCase cases[] = {
        {EM_LINEINDEX, 1, 7},   {EM_LINEINDEX, 2, 12},   {EM_LINELENGTH, 0, 5},   {EM_LINELENGTH, 8, 3},
        {EM_LINELENGTH, 13, 3}, {EM_LINEFROMCHAR, 4, 0}, {EM_LINEFROMCHAR, 9, 1}, {EM_LINEFROMCHAR, 12, 2},
    };
    for (const TLineCase& c : cases)
        EXPECT_EQ(Send(c.Msg, static_cast<WPARAM>(c.Arg)), c.Result) << c.Msg << " " << c.Arg;
    EXPECT_EQ(Send(EM_POSFROMCHAR, 16), -1) << "past the end";
    EXPECT_NE(Send(EM_POSFROMCHAR, 15), -1) << "the end";
}

TEST_F(EditCharactersTest, PositionsFollowTheDrawingLayersClusterWidths)
{
    Start(kClusters);
    // What the drawing layer measures for each cluster in the control's font.
    std::vector<int> widths;
    {
        gdi::TWindowDCGuard dc(FEdit, gdi::TWindowDCGuard::aClient);
        // Measuring needs the font the control draws with, or the widths would not match its
        // positions. Declared after the device context guard, this guard is destroyed first, while
        // the context still exists.
        gdi::TSelectObjectGuard font(dc.DC(), gdi::GetStockObject(gdi::SYSTEM_FONT));
        for (const char* cluster : {"a", "e\u0301", "b", "\U0001F469\u200D\U0001F4BB", "c"}) {
            SIZE size{};
            gdi::GetTextExtentPoint32A(dc.DC(), cluster, static_cast<int>(std::string(cluster).size()), &size);
            widths.push_back(size.cx);
        }
    }
    // Six boundaries enclose the five clusters, so the loop may read index i + 1.
    const int boundaries[] = {0, 1, 3, 4, 7, 8};
    int x = XOf(0);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        EXPECT_EQ(XOf(boundaries[i + 1]) - XOf(boundaries[i]), widths[i]) << "cluster " << i;
        x += widths[i];
        // A point just left of a cluster's middle is before it, just right of it after it.
        const int middle = XOf(boundaries[i]) + widths[i] / 2;
        // One pixel either side of the middle must stay inside the cluster. At width 2 the middle
        // is 1, and one pixel right of it is already the next cluster's left edge.
        if (widths[i] >= 4) {
            // The low word of the result holds the character position.
            EXPECT_EQ(LOWORD(Send(EM_CHARFROMPOS, 0, MAKELPARAM(middle - 1, 5))), boundaries[i]) << i;
            EXPECT_EQ(LOWORD(Send(EM_CHARFROMPOS, 0, MAKELPARAM(middle + 1, 5))), boundaries[i + 1]) << i;
        }
    }
    // The summed widths must lead to the end of the text, so no gap or overlap builds up between
    // clusters.
    EXPECT_EQ(XOf(8), x);
    EXPECT_EQ(XOf(2), XOf(1)) << "inside a cluster is its start";
    EXPECT_EQ(XOf(5), XOf(4));
    // The caret is where the drawing puts the boundary.
    SetSel(4, 4);
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.X, XOf(4));
}

TEST_F(EditCharactersTest, ADoubleClickSelectsAWordOfCharacters)
{
    Start("Größe Ελληνικά 日本語");
    // Character 9 lies inside the Greek word, and the extra pixel puts the point just right of its
    // left edge. The second click at the same point makes the double click, which selects 6 to 14
    // without the space that follows.
    Click(XOf(9) + 1, 5);
    Click(XOf(9) + 1, 5);
    EXPECT_EQ(Sel(), (std::pair{6, 14}));
}

// An insertion that does not fit is cut at the last cluster that fits whole. With a limit of 2,
// "a" goes in, but "e" with its mark would need characters 2 and 3, so the letter is left out too
// instead of losing its accent.
TEST_F(EditCharactersTest, TheLimitCountsCharactersAndTakesNoHalfCharacterOrCluster)
{
    struct TLimitCase {
        const char* Name;
        int Limit;
        const char* Before;
        const char* With;
        const char* After;
    };
    const TLimitCase cases[] = {
        {"two-byte letters count one each", 3, "Gr", "öß", "Grö"},
        {"three-byte characters", 2, "", "日本語", "日本"},
        {"emoji", 4, "ab", "\U0001F600\U0001F600\U0001F600", "ab\U0001F600\U0001F600"},
        {"a letter without the mark it needs", 2, "", "ae\u0301", "a"},
        {"bytes that are not UTF-8 count one each", 2, "x", "\xFF\xFE", "x\xFF"},
        {"a full control takes none", 2, "éé", "z", "éé"},
    };
    for (const TLimitCase& c : cases) {
        Start(c.Before);
        Send(EM_LIMITTEXT, static_cast<WPARAM>(c.Limit));
        // Moves the caret behind the existing text, so that the replacement is appended.
        Key(VK_END);
        ReplaceSel(c.With);
        EXPECT_EQ(Text(), c.After) << c.Name;
        const std::vector<UINT> notes = Take();
        // Stops the test here if nothing was reported, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(notes.empty()) << c.Name;
        // Only the first notification is compared, since a partial insertion may report its change
        // as well; the limit has to be reported before that.
        EXPECT_EQ(notes.front(), static_cast<UINT>(EN_MAXTEXT)) << c.Name;
        DestroyWindow(FEdit);
    }
    // Typing: a multi-byte character still fits under a limit a byte count would exceed.
    Start("Gr");
    Send(EM_LIMITTEXT, 3);
    Key(VK_END);
    // "Grö" is three characters but four bytes, so a limit of 3 counted in bytes would refuse this
    // letter.
    Char(U'ö');
    EXPECT_EQ(Text(), "Grö");
    // Discards what the accepted letter reported, so the last check sees only the refused "x": one
    // EN_MAXTEXT and no change notification.
    Take();
    Char(U'x');
    EXPECT_EQ(Text(), "Grö");
    EXPECT_EQ(Take(), std::vector<UINT>{EN_MAXTEXT});
}

// The code goes into WM_CHAR unchanged, so values that are no character can be tried too. A
// refused code leaves the text "e" and the caret at 1. The combining mark moves the caret to 2,
// although letter and mark are one cluster, because positions count characters.
TEST_F(EditCharactersTest, TypedCodePointsGoInAsUtf8)
{
    struct TCharCase {
        const char* Name;
        DWORD Style;
        WPARAM Code;
        const char* Text;
        int Caret;
    };
    // Typed after "e".
    const TCharCase cases[] = {
        {"a Latin letter", ES_AUTOHSCROLL, 0xF6, "eö", 2},
        {"a Japanese character", ES_AUTOHSCROLL, 0x65E5, "e日", 2},
        {"an emoji", ES_AUTOHSCROLL, 0x1F600, "e\U0001F600", 2},
        {"a combining mark joins the letter", ES_AUTOHSCROLL, 0x301, "e\u0301", 2},
        {"a surrogate is no character", ES_AUTOHSCROLL, 0xD800, "e", 1},
        {"past the last code point", ES_AUTOHSCROLL, 0x110000, "e", 1},
        {"a C1 control", ES_AUTOHSCROLL, 0x85, "e", 1},
        {"only ASCII digits are numbers", ES_AUTOHSCROLL | ES_NUMBER, 0x663, "e", 1},
        {"upper case changes ASCII letters only", ES_AUTOHSCROLL | ES_UPPERCASE, 0xF6, "eö", 2},
    };
    for (const TCharCase& c : cases) {
        Start("e", c.Style);
        Key(VK_END);
        Send(WM_CHAR, c.Code);
        EXPECT_EQ(Text(), c.Text) << c.Name;
        EXPECT_EQ(Sel(), (std::pair{c.Caret, c.Caret})) << c.Name;
        DestroyWindow(FEdit);
    }
}

TEST_F(EditCharactersTest, APasswordShowsOneMaskPerCluster)
{
    // Three clusters: e with its mark, an emoji, "a".
    Start("e\u0301\U0001F600a", ES_AUTOHSCROLL | ES_PASSWORD);
    SetSel(4, 4);
    // Taken while the masked text is still in place; character 4 is its end, behind two characters
    // for "e" with its mark, one for the emoji and one for "a".
    const int end = XOf(4);
    // Without the focus, so that no caret shows.
    const auto shown = [&] {
        SetFocus(FParent);
        // The control must finish repainting before its pixels are read, or the list would hold an
        // earlier picture.
        Pump();
        UpdateWindow(FEdit);
        // Pixels are gathered row by row over a fixed area of 60 by 20, so comparing two lists
        // compares the pictures point by point.
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    };
    const std::vector<COLORREF> masked = shown();
    const COLORREF background = gdi::GetSysColor(COLOR_WINDOW);
    // Without this check two blank pictures would also compare equal at the end.
    EXPECT_TRUE(std::any_of(masked.begin(), masked.end(), [&](COLORREF c) { return c != background; })) << "masks show";
    // The same control showing three mask characters of its own.
    Send(EM_SETPASSWORDCHAR, 0);
    // With the mask character cleared the control draws its text as it is, so three real asterisks
    // give the picture that three masks must match.
    SetWindowTextA(FEdit, "***");
    EXPECT_EQ(end, XOf(3)) << "the end after three masks";
    EXPECT_EQ(masked, shown());
}

TEST_F(EditCharactersTest, TheClipboardCarriesUtf8AndBytesThatAreNotUtf8)
{
    Start("Ελληνικά");
    SetSel(0, 3);
    Send(WM_CUT);
    EXPECT_EQ(Clipboard(), "Ελλ");
    EXPECT_EQ(Text(), "ηνικά");
    Key(VK_END);
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "ηνικάΕλλ");
    // Five letters were left after the cut and three came back, so the caret stands at 8.
    EXPECT_EQ(Sel(), (std::pair{8, 8}));

    SetClipboard(
        "J\xC3"
        "x\xFF");
    SetSel(0, 0);
    Send(WM_PASTE);
    // \xC3 would begin a two-byte character, but the "x" after it cannot continue one, so it stays
    // a lone byte. The paste therefore adds four characters: "J", \xC3, "x" and \xFF.
    EXPECT_EQ(Text(),
              "J\xC3"
              "x\xFF"
              "ηνικάΕλλ")
        << "pasted bytes are kept as they came";
    EXPECT_EQ(Sel(), (std::pair{4, 4})) << "each byte that is not UTF-8 is a character";
    // Copying the same four characters back must return the identical bytes, so neither direction
    // replaces or drops the invalid ones.
    SetSel(0, 4);
    Send(WM_COPY);
    EXPECT_EQ(Clipboard(),
              "J\xC3"
              "x\xFF");
}

}  // namespace
}  // namespace vantrel::ctl::test
