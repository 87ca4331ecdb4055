/*
 * Draws text into a small white memory bitmap through the GDI text calls and judges the result by
 * reading the pixels back. The fixture builds a fresh device context for each test, and the tests
 * compare measured extents with the bounds of the changed pixels, or one whole picture with
 * another. Later tests run strings of several scripts through measuring, shortening and line
 * breaking, and check that cuts fall on grapheme cluster boundaries. Colours, background mode,
 * alignment, clip region and origins stay on the shared context between drawings, so a test clears
 * the pixels between steps and resets an attribute where a later step depends on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/resource_counters.h"
#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/text/graphemes.h>

namespace vantrel::gdi {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 60;
// Clear writes this value and Ink takes it to mean untouched, so anything drawn in pure white is
// invisible to the checks.
constexpr TPixel kWhite = 0xFFFFFF;

// A memory DC on a white 32-bit bitmap with the default GUI font; every test must leave the
// object counters as it found them.
class TextOps : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the DC and the bitmap exist, so that the comparison at the end of TearDown
        // also covers these two.
        FBefore = vantrel::testing::TDrawingObjectSnapshot();
        FDc = CreateCompatibleDC(nullptr);
        ASSERT_NE(FDc, nullptr);
        FBitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
        ASSERT_NE(FBitmap, nullptr);
        // The previous bitmap and font are kept because TearDown has to select them back before it
        // deletes anything.
        FOldBitmap = SelectObject(FDc, FBitmap);
        FOldFont = SelectObject(FDc, GetStockObject(DEFAULT_GUI_FONT));
        Clear();
    }
    void TearDown() override
    {
        // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the
        // old objects go back first, then the bitmap and the DC are deleted, and the counters are
        // compared last.
        SelectObject(FDc, FOldFont);
        SelectObject(FDc, FOldBitmap);
        EXPECT_TRUE(DeleteObject(FBitmap));
        EXPECT_TRUE(DeleteDC(FDc));
        FBefore.ExpectUnchanged();
    }

    // Coordinates on this surface are device pixels, not logical ones: with the viewport origin at
    // (40, 20), text drawn at (0, 0) is found from (40, 20) on.
    TSurface& Pixels() { return ResolveDc(FDc)->Surface(); }
    // Resets the pixels only; the attributes of the DC keep their values, so a test can draw again
    // under the same settings.
    void Clear()
    {
        TSurface& s = Pixels();
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) s.Set(x, y, kWhite);
    }
    // Bounds of the changed pixels; empty when nothing changed.
    win::TRect Ink()
    {
        const TSurface& s = Pixels();
        // Starts inside out, so the first changed pixel sets all four sides: a single pixel at (7,
        // 4) gives {7, 4, 8, 5}, with right and bottom exclusive as in a RECT.
        win::TRect r{kWidth, kHeight, 0, 0};
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                if (s.Get(x, y) != kWhite)
                    r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
        // Without ink the inverted start value is still there; it is turned into an all-zero
        // rectangle so callers never see {160, 60, 0, 0}.
        return win::IsRectEmpty(r) ? win::TRect{} : r;
    }
    // Copies the pixels row by row, so (x, y) lands at index y * kWidth + x. The mnemonic test
    // depends on this order when it turns an index back into a column.
    std::vector<TPixel> Snapshot()
    {
        const TSurface& s = Pixels();
        std::vector<TPixel> out;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) out.push_back(s.Get(x, y));
        return out;
    }
    // Shared edges count as inside, which lets ink touch the border of its cell.
    bool Inside(const win::TRect& inner, const win::TRect& outer)
    {
        return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
               inner.Bottom <= outer.Bottom;
    }

    HDC FDc = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
    HGDIOBJ FOldFont = nullptr;
    vantrel::testing::TDrawingObjectSnapshot FBefore;
};

// Ties the three ways of getting a text's size together: the measured extent, the pixels TextOut
// changes and the rectangle DrawText calculates.
TEST_F(TextOps, MeasuringMatchesDrawing)
{
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(FDc, &tm));
    EXPECT_EQ(tm.tmHeight, 13);  // 8 points at 96 DPI
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32A(FDc, "Hello World", 11, &size));
    EXPECT_EQ(size.cy, tm.tmHeight);
    EXPECT_GT(size.cx, 0);
    // Starts equal to the regular size, so a measuring call that writes nothing fails the strict
    // comparison below instead of comparing garbage.
    SIZE bold = size;
    LOGFONTA lf;
    ASSERT_GT(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), 0);
    lf.lfWeight = FW_BOLD;
    HFONT boldFont = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(FDc, boldFont);
    GetTextExtentPoint32A(FDc, "Hello World", 11, &bold);
    // The bold font must leave the DC before it is deleted, and the drawing below needs the
    // regular font that was measured.
    SelectObject(FDc, old);
    DeleteObject(boldFont);
    EXPECT_GT(bold.cx, size.cx);

    // In transparent mode only glyph pixels change, so the ink may be smaller than the extent; the
    // checks below bound it from both sides.
    SetBkMode(FDc, TRANSPARENT);
    ASSERT_TRUE(TextOutA(FDc, 7, 4, "Hello World", 11));
    const win::TRect ink = Ink();
    ASSERT_FALSE(win::IsRectEmpty(ink));
    EXPECT_TRUE(Inside(ink, {7, 4, 7 + size.cx, 4 + size.cy}))
        << ink.Left << "," << ink.Top << "," << ink.Right << "," << ink.Bottom;
    EXPECT_GT(ink.Right, 7 + size.cx - 4);  // the last glyph reaches near the measured end

    // DrawText agrees with the extent.
    RECT calc{0, 0, 0, 0};
    // The rectangle starts with no width at all, yet a single line must still be measured in full;
    // the return value is the text height.
    EXPECT_EQ(DrawTextA(FDc, "Hello World", -1, &calc, DT_CALCRECT | DT_SINGLELINE), size.cy);
    EXPECT_EQ(calc, (RECT{0, 0, size.cx, size.cy}));
    char face[40] = {};
    EXPECT_GT(GetTextFaceA(FDc, sizeof face, face), 0);
    EXPECT_STREQ(face, "DejaVu Sans");
    // A null buffer asks for the size needed, terminator included: 11 characters in the name give
    // 12.
    EXPECT_EQ(GetTextFaceA(FDc, 0, nullptr), static_cast<int>(std::strlen(face)) + 1);
}

// Runs each format in both background modes, since in opaque mode the filled background counts as
// ink too and must also be kept inside the box.
TEST_F(TextOps, DrawTextStaysInsideItsRectangle)
{
    const RECT box{20, 10, 90, 40};
    // Wider than the 70 pixel box and with a line break in it, so the formats have to clip, wrap
    // or shorten.
    const std::string text = "A long caption that does not fit\r\nand a second line";
    const UINT formats[] = {DT_LEFT,
                            DT_CENTER,
                            DT_RIGHT,
                            DT_SINGLELINE | DT_VCENTER,
                            DT_SINGLELINE | DT_BOTTOM | DT_RIGHT,
                            DT_WORDBREAK,
                            DT_END_ELLIPSIS,
                            DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS};
    for (const int mode : {TRANSPARENT, OPAQUE}) {
        SetBkMode(FDc, mode);
        SetBkColor(FDc, win::RGB(0, 0, 255));
        for (UINT format : formats) {
            Clear();
            // A fresh copy for each format, so that a change made by one call cannot reach the
            // next and the comparison with box is meaningful.
            RECT r = box;
            EXPECT_GT(DrawTextA(FDc, text.c_str(), -1, &r, format), 0);
            EXPECT_EQ(r, box) << "drawing leaves the rectangle alone";
            const win::TRect ink = Ink();
            EXPECT_FALSE(win::IsRectEmpty(ink)) << format;
            EXPECT_TRUE(Inside(ink, box)) << "format " << format << " mode " << mode;
        }
    }
    // DT_NOCLIP lets a long single line run past the right edge.
    Clear();
    RECT r = box;
    DrawTextA(FDc, text.c_str(), -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(Ink().Right, box.Right);
    // DT_CALCRECT draws nothing.
    Clear();
    r = box;
    EXPECT_GT(DrawTextA(FDc, text.c_str(), -1, &r, DT_CALCRECT), 0);
    EXPECT_TRUE(win::IsRectEmpty(Ink()));
}

TEST_F(TextOps, BackgroundModes)
{
    SetTextColor(FDc, win::RGB(0, 0, 0));
    SetBkColor(FDc, win::RGB(255, 0, 0));
    SIZE size;
    GetTextExtentPoint32A(FDc, "Tree", 4, &size);
    // Surface pixels hold red in the high byte, unlike a COLORREF, where RGB(255, 0, 0) is
    // 0x0000FF.
    const TPixel red = 0xFF0000;

    // The red background colour is already set here; a single reddish pixel would show that
    // transparent mode had used it.
    SetBkMode(FDc, TRANSPARENT);
    TextOutA(FDc, 10, 10, "Tree", 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const TPixel p = Pixels().Get(x, y);
            // Black over white blends to greys only.
            EXPECT_TRUE(((p >> 16) & 0xFF) == (p & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF)) << x << "," << y;
        }

    Clear();
    SetBkMode(FDc, OPAQUE);
    TextOutA(FDc, 10, 10, "Tree", 4);
    int redCount = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The cell is half-open, matching the extent: with a width of 22, columns 10 to 31
            // belong to it.
            const bool inCell = x >= 10 && x < 10 + size.cx && y >= 10 && y < 10 + size.cy;
            const TPixel p = Pixels().Get(x, y);
            if (!inCell) {
                // A glyph may overhang its cell by a faint pixel, but the background stays inside.
                EXPECT_TRUE(((p >> 16) & 0xFF) == (p & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF)) << x << "," << y;
                continue;
            }
            EXPECT_NE(p, kWhite) << "the cell is filled at " << x << "," << y;
            EXPECT_EQ(p & 0x00FFFF, 0u) << "black over red stays red-only";
            if (p == red) ++redCount;
        }
    // Glyph strokes cover only part of the cell, so more than half of it must be pure background;
    // a cell filled with some darker colour would pass the checks above but not this one.
    EXPECT_GT(redCount, size.cx * size.cy / 2);

    // ETO_OPAQUE fills the whole rectangle even in transparent mode; ETO_CLIPPED cuts the text.
    Clear();
    SetBkMode(FDc, TRANSPARENT);
    const RECT cell{5, 5, 25, 30};
    // The text starts at the left edge of a cell 20 pixels wide and eight W run far past it, so
    // ink equal to the cell shows both the full fill and the cut.
    ExtTextOutA(FDc, 5, 8, ETO_OPAQUE | ETO_CLIPPED, &cell, "WWWWWWWW", 8, nullptr);
    EXPECT_EQ(Ink(), cell);
    // Row 29 is the last one in the cell, as the bottom of 30 is exclusive. The text starts at 8
    // and is 13 high, so it ends before row 21 and only the fill can reach this pixel.
    EXPECT_EQ(Pixels().Get(5, 29), red);
    Clear();
    // No text is needed for the fill: a null string with count 0 still paints the rectangle.
    ExtTextOutA(FDc, 0, 0, ETO_OPAQUE, &cell, nullptr, 0, nullptr);
    EXPECT_EQ(Ink(), cell);
}

TEST_F(TextOps, ClipRegionAndOriginsApply)
{
    SetBkMode(FDc, OPAQUE);
    SetBkColor(FDc, win::RGB(0, 255, 0));
    // A hole in the clip region stays untouched.
    ExcludeClipRect(FDc, 30, 0, 50, kHeight);
    RECT r{0, 0, kWidth, kHeight};
    // Opaque mode fills the gaps between the letters, so the columns on both sides of the hole
    // must change whatever the glyph shapes are. Row 2 lies within the first text line.
    DrawTextA(FDc, "WWWWWWWWWWWWWWWWWWWWWWWW", -1, &r, DT_SINGLELINE);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 30; x < 50; ++x) ASSERT_EQ(Pixels().Get(x, y), kWhite) << x << "," << y;
    EXPECT_NE(Pixels().Get(29, 2), kWhite);
    EXPECT_NE(Pixels().Get(50, 2), kWhite);
    // A null region removes the clipping; otherwise the hole would also cut the text of the next
    // step, which starts at x = 40.
    SelectClipRgn(FDc, nullptr);

    // Logical coordinates move with the viewport origin.
    Clear();
    SetViewportOrgEx(FDc, 40, 20, nullptr);
    SIZE size;
    GetTextExtentPoint32A(FDc, "Hi", 2, &size);
    TextOutA(FDc, 0, 0, "Hi", 2);
    // The mode is still opaque, so the ink is the whole text cell and can be compared exactly, not
    // just bounded.
    EXPECT_EQ(Ink(), (win::TRect{40, 20, 40 + size.cx, 20 + size.cy}));
    SetViewportOrgEx(FDc, 0, 0, nullptr);
}

TEST_F(TextOps, TextAlignment)
{
    SetBkMode(FDc, OPAQUE);
    // Any background other than white makes the entire cell count as ink, so Ink returns the cell
    // itself and shows where the alignment put it.
    SetBkColor(FDc, win::RGB(0, 0, 0));
    SIZE size;
    GetTextExtentPoint32A(FDc, "Ab", 2, &size);
    TEXTMETRICA tm;
    GetTextMetricsA(FDc, &tm);
    // The centred case halves the width with integer division and adds the full width back: a
    // width of 13 gives 80 - 6 = 74 to 87. In the baseline case the reference point lies tmAscent
    // below the top of the cell.
    const struct {
        UINT Align;
        win::TRect Cell;  // for a reference point at (80, 30)
    } cases[] = {
        {TA_LEFT | TA_TOP, {80, 30, 80 + size.cx, 30 + size.cy}},
        {TA_RIGHT | TA_TOP, {80 - size.cx, 30, 80, 30 + size.cy}},
        {TA_CENTER | TA_BOTTOM, {80 - size.cx / 2, 30 - size.cy, 80 - size.cx / 2 + size.cx, 30}},
        {TA_LEFT | TA_BASELINE, {80, 30 - tm.tmAscent, 80 + size.cx, 30 + tm.tmDescent}},
    };
    for (const auto& c : cases) {
        Clear();
        SetTextAlign(FDc, c.Align);
        TextOutA(FDc, 80, 30, "Ab", 2);
        EXPECT_EQ(Ink(), c.Cell) << "align " << c.Align;
    }
    // TA_UPDATECP draws at the current position and advances it.
    SetTextAlign(FDc, TA_UPDATECP);
    ResolveDc(FDc)->SetCurrentPosition({3, 4});
    // The point passed here must be ignored: the text starts at (3, 4), and the position moves
    // right by the text width while its y stays.
    TextOutA(FDc, 100, 100, "Ab", 2);
    POINT cp;
    GetCurrentPositionEx(FDc, &cp);
    EXPECT_EQ(cp, (POINT{3 + size.cx, 4}));
    SetTextAlign(FDc, TA_LEFT | TA_TOP);
}

TEST_F(TextOps, PrefixUnderlineAndModifiedString)
{
    SetBkMode(FDc, TRANSPARENT);
    RECT r{10, 10, 150, 50};
    DrawTextA(FDc, "A", -1, &r, DT_SINGLELINE);
    // Held by value, because Clear and the next drawing overwrite the surface that Pixels refers
    // to.
    const TSurface plain = Pixels();
    Clear();
    DrawTextA(FDc, "&A", -1, &r, DT_SINGLELINE);
    // The mnemonic adds exactly one full line under the character's cell and nothing else.
    LOGFONTA lf;
    ASSERT_GT(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), 0);
    // Realized from the same LOGFONT as the font in the DC, so its underline row and character
    // widths are those used in the drawing. The row counts from the top of the text, hence the
    // added 10.
    const auto font = RealizeFont(lf);
    ASSERT_NE(font, nullptr);
    const int row = 10 + font->UnderlineRow();
    const int width = font->CharWidth('A');
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The line is solid text colour, black, over the full advance width of the A, even
            // where the glyph itself has no ink.
            if (y == row && x >= 10 && x < 10 + width)
                EXPECT_EQ(Pixels().Get(x, y), 0u) << x;
            else
                EXPECT_EQ(Pixels().Get(x, y), plain.Get(x, y)) << x << "," << y;
        }

    Clear();
    SIZE both;
    GetTextExtentPoint32A(FDc, "&A", 2, &both);
    DrawTextA(FDc, "&A", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    const win::TRect ink = Ink();
    EXPECT_TRUE(Inside(ink, {10, 10, 10 + both.cx, 10 + both.cy}));
    EXPECT_GT(ink.Right, 10 + font->CharWidth('&')) << "the & is drawn and the A follows it";

    // DT_MODIFYSTRING writes the shortened text back.
    char buffer[64] = "A caption far too wide for its cell";
    RECT narrow{0, 0, 60, 20};
    DRAWTEXTPARAMS params;
    // With DT_CALCRECT nothing is painted, but the buffer is still shortened and the rectangle
    // still shrinks to the width of the shortened text.
    DrawTextExA(FDc, buffer, -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT, &params);
    const std::string shown = buffer;
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    SIZE size;
    GetTextExtentPoint32A(FDc, buffer, static_cast<int>(shown.size()), &size);
    EXPECT_LE(size.cx, 60);
    EXPECT_EQ(narrow.Right, size.cx);
    // The count refers to the 35 characters passed in, not to the shortened text, so the literal
    // is repeated here because buffer no longer holds it.
    EXPECT_EQ(params.uiLengthDrawn, std::strlen("A caption far too wide for its cell"));
}

// Failing calls return zero or FALSE and leave the bitmap untouched, which the last line checks
// for all of them at once.
TEST_F(TextOps, BadArgumentsFail)
{
    RECT r{0, 0, 10, 10};
    EXPECT_EQ(DrawTextA(nullptr, "x", 1, &r, 0), 0);
    EXPECT_EQ(DrawTextA(FDc, "x", 1, nullptr, 0), 0);
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "x", 1));
    EXPECT_FALSE(TextOutA(FDc, 0, 0, "x", -1));
    SIZE size;
    EXPECT_FALSE(GetTextExtentPoint32A(FDc, nullptr, 3, &size));
    // Empty text is valid and measures zero wide, unlike the null pointer with a count above it.
    EXPECT_TRUE(GetTextExtentPoint32A(FDc, "", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_FALSE(GetTextMetricsA(FDc, nullptr));
    EXPECT_TRUE(win::IsRectEmpty(Ink()));
}

// Texts of several scripts, with marks, emoji and bytes that are not UTF-8.
const char* const kScriptTexts[] = {
    "Größe", "Ελληνικά", "Русский", "日本語", "עברית", "العربية", "e\u0301e\u0301e\u0301", "😀😀", "J\xC3x\xFF"};

// Whether the bytes of shown before its "..." are a prefix of text ending on a cluster boundary,
// and those after it a suffix starting on one.
::testing::AssertionResult CutsBetweenClusters(const std::string& text, const std::string& shown)
{
    // Splits at the first ellipsis: for "ab\\cd" shown as "a...cd" the head is "a" and the tail is
    // "cd". An ellipsis at the end leaves an empty tail, which matches at the end of the text.
    const std::size_t dots = shown.find("...");
    if (dots == std::string::npos) return ::testing::AssertionFailure() << "no ellipsis in " << shown;
    const std::string head = shown.substr(0, dots);
    const std::string tail = shown.substr(dots + 3);
    // If the head is longer than the text, compare already differs, so the boundary lookup is not
    // reached with an offset past the end.
    if (text.compare(0, head.size(), head) != 0 || !text::IsGraphemeBoundary(text, head.size()))
        return ::testing::AssertionFailure() << "head " << head << " of " << text;
    // The size test has to come first: the sizes are unsigned, and a tail longer than the text
    // would make the subtraction wrap around.
    if (tail.size() > text.size() || text.compare(text.size() - tail.size(), tail.size(), tail) != 0 ||
        !text::IsGraphemeBoundary(text, text.size() - tail.size()))
        return ::testing::AssertionFailure() << "tail " << tail << " of " << text;
    return ::testing::AssertionSuccess();
}

// Tries every pixel limit from 0 to the full width, so each possible stopping point in each text
// is reached.
TEST_F(TextOps, ExtentsAndFitsEndOnClusters)
{
    for (const std::string text : kScriptTexts) {
        SCOPED_TRACE(text);
        const int n = static_cast<int>(text.size());
        SIZE size;
        ASSERT_TRUE(GetTextExtentPoint32A(FDc, text.data(), n, &size));
        RECT calc{0, 0, 0, 0};
        DrawTextA(FDc, text.data(), n, &calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        EXPECT_EQ(calc.Right, size.cx);
        for (int limit = 0; limit <= size.cx; ++limit) {
            int fit = -1;
            // One entry per byte, not per character. The -1 marks entries that were never written;
            // one left after a written width breaks the sort check below.
            std::vector<int> dx(text.size(), -1);
            SIZE whole;
            ASSERT_TRUE(GetTextExtentExPointA(FDc, text.data(), n, limit, &fit, dx.data(), &whole));
            // The extent covers the whole text whatever the limit is; only fit depends on the
            // limit.
            EXPECT_EQ(whole.cx, size.cx);
            ASSERT_GE(fit, 0);
            EXPECT_TRUE(text::IsGraphemeBoundary(text, static_cast<std::size_t>(fit))) << "fit " << fit;
            if (fit > 0) {
                // Entry i is the width up to and including byte i. With dx of 5, 10, 15 and a
                // limit of 12, fit is 2: dx[1] = 10 fits and dx[2] = 15 does not.
                EXPECT_LE(dx[static_cast<std::size_t>(fit) - 1], limit);
            }
            if (fit < n) {
                // As fit stops only between clusters, the first byte of a cluster must already
                // carry the cluster's full width; otherwise a limit in the middle of it would fail
                // here.
                EXPECT_GT(dx[static_cast<std::size_t>(fit)], limit) << "the next cluster does not fit";
            }
            EXPECT_TRUE(std::is_sorted(dx.begin(), dx.end()));
            EXPECT_EQ(dx.back(), size.cx);
        }
    }
}

TEST_F(TextOps, EllipsesNeverCutACluster)
{
    for (const std::string word : kScriptTexts) {
        // The space gives DT_WORD_ELLIPSIS a word end to cut at, and the backslash gives
        // DT_PATH_ELLIPSIS a last path part to keep.
        const std::string text = word + " " + word + "\\" + word + word;
        SIZE size;
        ASSERT_TRUE(GetTextExtentPoint32A(FDc, text.data(), static_cast<int>(text.size()), &size));
        for (const UINT ellipsis : {DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_WORD_ELLIPSIS}) {
            // Guards against a pass without any check: each format has to shorten the text for at
            // least one width.
            bool shortened = false;
            for (int width = 12; width < size.cx; width += 3) {
                SCOPED_TRACE(text + " width " + std::to_string(width) + " format " + std::to_string(ellipsis));
                // DT_MODIFYSTRING may write more bytes than the text had, as the dots can be
                // longer than what they replace; the spare zero bytes leave room and end the
                // string.
                std::string buffer = text + std::string(8, '\0');
                RECT r{0, 0, width, 20};
                DrawTextExA(FDc, buffer.data(), static_cast<int>(text.size()), &r,
                            ellipsis | DT_SINGLELINE | DT_NOPREFIX | DT_MODIFYSTRING, nullptr);
                const std::string shown(buffer.c_str());
                if (shown != text) {
                    shortened = true;
                    EXPECT_TRUE(CutsBetweenClusters(text, shown)) << shown;
                }
            }
            EXPECT_TRUE(shortened) << text << " format " << ellipsis;
        }
    }
}

TEST_F(TextOps, LinesBreakBetweenClusters)
{
    const auto font = RealizeFont([] {
        LOGFONTA lf;
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        return lf;
    }());
    // The layout code measures only through these callbacks. They capture font by reference, so it
    // must outlive layoutFont.
    TTextLayoutFont layoutFont;
    layoutFont.Height = font->Metrics().tmHeight;
    layoutFont.CharWidth = [&](unsigned char c) { return font->CharWidth(c); };
    layoutFont.UnitWidths = [&](std::string_view t, std::vector<int>& w) { font->UnitWidths(t, w); };
    for (const std::string word : kScriptTexts) {
        // One long word: DT_EDITCONTROL breaks it inside, between clusters, and keeps every byte.
        const std::string text = word + word + word + word;
        // Starts at 1 pixel, narrower than a glyph; even then each line must take at least one
        // whole cluster, or the layout would make no progress.
        for (int width = 1; width < 60; width += 4) {
            SCOPED_TRACE(text + " width " + std::to_string(width));
            const TTextLayout layout =
                LayoutText(text, {0, 0, width, 1000}, DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX, layoutFont);
            std::string joined;
            for (const TTextLine& line : layout.Lines) {
                EXPECT_FALSE(line.Text.empty());
                // No byte is dropped at a break, so the length joined so far is also the offset of
                // the break in text.
                joined += line.Text;
                EXPECT_TRUE(text::IsGraphemeBoundary(text, joined.size())) << "break after " << joined;
            }
            EXPECT_EQ(joined, text);
        }
    }
}

TEST_F(TextOps, RightToLeftReadingFlagsSetTheParagraphDirection)
{
    // "abc!" read right to left shows as "!abc" reads left to right: the mark goes to the left.
    SetBkMode(FDc, TRANSPARENT);
    RECT box{4, 4, 150, 30};
    DrawTextA(FDc, "!abc", -1, &box, DT_SINGLELINE | DT_NOPREFIX);
    const std::vector<TPixel> expected = Snapshot();
    // Each way of drawing must match the reference pixel for pixel, so all of them have to place
    // the text at (4, 4), the corner of box.
    const auto check = [&](const char* how, auto draw) {
        Clear();
        draw();
        EXPECT_EQ(Snapshot(), expected) << how;
    };
    check("DrawTextA", [&] { DrawTextA(FDc, "abc!", -1, &box, DT_SINGLELINE | DT_NOPREFIX | DT_RTLREADING); });
    check("ExtTextOutA", [&] { ExtTextOutA(FDc, 4, 4, ETO_RTLREADING, nullptr, "abc!", 4, nullptr); });
    check("TextOutA", [&] {
        // The flag stays in the DC's alignment, so it is taken off again after drawing; the last
        // DrawTextA must run without it.
        SetTextAlign(FDc, TA_RTLREADING);
        TextOutA(FDc, 4, 4, "abc!", 4);
        SetTextAlign(FDc, TA_LEFT);
    });
    Clear();
    DrawTextA(FDc, "abc!", -1, &box, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_NE(Snapshot(), expected) << "without the flag the text reads left to right";
}

TEST_F(TextOps, DistancesPlaceWholeClusters)
{
    // With dx, a letter and its mark are drawn together at the letter's place.
    SetBkMode(FDc, TRANSPARENT);
    const std::string text = "e\u0301x";
    // One distance per byte: 12 for the e, 0 for each of the two bytes of the mark, 12 for the x.
    // The x therefore starts at 4 + 12 = 16, where the second TextOutA below puts it.
    const int dx[] = {12, 0, 0, 12};
    ExtTextOutA(FDc, 4, 4, 0, nullptr, text.data(), static_cast<UINT>(text.size()), dx);
    const std::vector<TPixel> spaced = Snapshot();
    Clear();
    TextOutA(FDc, 4, 4, "e\u0301", 3);
    TextOutA(FDc, 16, 4, "x", 1);
    EXPECT_EQ(Snapshot(), spaced);
}

TEST_F(TextOps, MnemonicUnderlinesFollowTheirCharacterInReadingOrder)
{
    // The underline is what the text with its prefix shows more than with DT_HIDEPREFIX; it must
    // lie under the marked character wherever reading order put it.
    struct TCase {
        const char* Text;
        UINT Format;
        const char* Before;  // what is drawn left of the marked character
        const char* Marked;
    };
    // Before and Marked are given in visual order. In the third case the marked letter comes first
    // in the string but is shown to the right of the other one.
    const TCase cases[] = {
        {"&abc", 0, "", "a"},
        {"a&bc!", DT_RTLREADING, "!a", "b"},  // shows as "!abc"
        {"&אב", 0, "ב", "א"},                 // Hebrew reads from the right
        {"x&אב", 0, "xב", "א"},
    };
    SetBkMode(FDc, TRANSPARENT);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        RECT box{4, 4, 150, 30};
        Clear();
        // Drawn with the prefix consumed but no underline, so the glyphs are in the same places in
        // both pictures and cancel out in the comparison.
        DrawTextA(FDc, c.Text, -1, &box, DT_SINGLELINE | c.Format | DT_HIDEPREFIX);
        const std::vector<TPixel> hidden = Snapshot();
        Clear();
        DrawTextA(FDc, c.Text, -1, &box, DT_SINGLELINE | c.Format);
        const std::vector<TPixel> shown = Snapshot();
        // Start values outside the picture: if no underline is drawn, left stays 160 and right
        // stays -1, and both checks below fail.
        int left = kWidth;
        int right = -1;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] != hidden[i]) {
                left = std::min(left, static_cast<int>(i % kWidth));
                right = std::max(right, static_cast<int>(i % kWidth));
            }
        SIZE before{};
        SIZE marked{};
        GetTextExtentPoint32A(FDc, c.Before, static_cast<int>(std::strlen(c.Before)), &before);
        GetTextExtentPoint32A(FDc, c.Marked, static_cast<int>(std::strlen(c.Marked)), &marked);
        EXPECT_EQ(left, 4 + before.cx);
        // Here right is the last column with ink, not an exclusive edge, hence the -1: with 8
        // pixels before and a mark 7 wide, the line covers columns 12 to 18.
        EXPECT_EQ(right, 4 + before.cx + marked.cx - 1);
    }
}

}  // namespace
}  // namespace vantrel::gdi
