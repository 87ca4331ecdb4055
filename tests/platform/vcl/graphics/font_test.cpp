/*
 * Checks the font object from its property values down to the drawing handle made from them:
 * conversion between size and height, copying, change notification, and the lifetime of the
 * handle. The tests run in the leak-checking fixture, so any font or device context still alive
 * after a test body also fails that test. Several tests read the drawing layer's live-font counter
 * directly, to pin down when a handle is freed and not just that it is freed eventually.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <type_traits>

#include "graphics_fixture.h"
#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/font_engine.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/graphics/font.h>

namespace vantrel::vcl {
namespace {

using FontTest = testing::TGdiLeakTest;

// Size and height are two views of one value: 8 * 96 / 72 is 10.67, which rounds to 11 and is
// stored as the negative height -11.
TEST_F(FontTest, DefaultsAreTheClassicOnes)
{
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_TRUE(font.Style().Empty());
}

TEST_F(FontTest, SizeAndHeightConvertAt96Dpi)
{
    struct TCase {
        int Size;
        int Height;
    };
    // Height = -MulDiv(Size, 96, 72), rounding halves away from zero.
    const TCase cases[] = {{8, -11}, {9, -12}, {10, -13}, {11, -15}, {12, -16}, {14, -19}, {24, -32}, {1, -1}};
    for (const TCase& c : cases) {
        TFont font;
        font.SetSize(c.Size);
        EXPECT_EQ(font.Height(), c.Height) << "Size " << c.Size;
        EXPECT_EQ(font.Size(), c.Size) << "Size " << c.Size;
    }
    // Heights that fall between two sizes round to the nearer one.
    const TCase fromHeight[] = {{8, -11}, {9, -12}, {10, -13}, {11, -14}, {11, -15}, {-12, 16}};
    for (const TCase& c : fromHeight) {
        TFont font;
        font.SetHeight(c.Height);
        EXPECT_EQ(font.Size(), c.Size) << "Height " << c.Height;
    }
}

TEST_F(FontTest, AssignCopiesFaceSizeStyleAndColour)
{
    TFont source;
    source.SetName("Courier New");
    source.SetSize(12);
    source.SetStyle({fsBold, fsUnderline});
    source.SetColor(clRed);
    TFont dest;
    int changes = 0;
    dest.OnChange = [&](TObject*) { ++changes; };
    dest.Assign(&source);
    EXPECT_EQ(dest.Name(), "Courier New");
    EXPECT_EQ(dest.Height(), -16);
    EXPECT_EQ(dest.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(dest.Color(), clRed);
    // Only asks for at least one notification; how many Assign sends is left open.
    EXPECT_GE(changes, 1);
}

TEST_F(FontTest, HandleDescribesTheFontAndIsRecreatedAfterAChange)
{
    TFont font;
    font.SetStyle({fsBold, fsItalic});
    const gdi::HFONT first = font.Handle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(font.Handle(), first) << "an unchanged font keeps its handle";
    gdi::LOGFONTA log;
    // GetObjectA returns the number of bytes it wrote, so the comparison makes sure the whole
    // structure was filled before its fields are read.
    ASSERT_EQ(gdi::GetObjectA(first, sizeof log, &log), static_cast<int>(sizeof log));
    EXPECT_EQ(log.lfHeight, -11);
    EXPECT_EQ(log.lfWeight, gdi::FW_BOLD);
    EXPECT_EQ(log.lfItalic, 1);
    EXPECT_STREQ(log.lfFaceName, "MS Sans Serif");
    // Taken while the first handle is alive, so an equal count at the end means that one font was
    // freed for the one created.
    const int fonts = gdi::GdiCounters().fonts;

    font.SetSize(10);
    // Has to be checked before Handle is called again, because a new font could be given the same
    // handle value and make the old one look alive.
    EXPECT_EQ(gdi::GetObjectType(first), 0u) << "the old handle is freed at once";
    const gdi::HFONT second = font.Handle();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(gdi::GetObjectA(second, sizeof log, &log), static_cast<int>(sizeof log));
    EXPECT_EQ(log.lfHeight, -13);
    EXPECT_EQ(gdi::GdiCounters().fonts, fonts);
}

// The extremes of both properties: the value set is the value read back (Size through the
// height it sets, clamped to an int), and the font made from it is the largest the engine draws.
TEST_F(FontTest, ExtremeSizesAndHeightsStayBounded)
{
    struct TCase {
        const char* Name;
        bool BySize;
        int Value;
        int Height;
        int Size;
    };
    // INT_MIN as a height gives 2147483648 * 72 / 96 = 1610612736. INT_MIN as a size would need a
    // height of about 2863311531, beyond an int, so it is clamped to INT_MAX and reads back as
    // -1610612735. Size 5000 needs 6666.67, hence -6667, and still reads back as 5000.
    const TCase cases[] = {
        {"Height INT_MIN", false, INT_MIN, INT_MIN, 1610612736},
        {"Height INT_MAX", false, INT_MAX, INT_MAX, -1610612735},
        {"Size INT_MIN", true, INT_MIN, INT_MAX, -1610612735},
        {"Size INT_MAX", true, INT_MAX, INT_MIN, 1610612736},
        {"Size 5000", true, 5000, -6667, 5000},
        {"Size 20000", true, 20000, -26667, 20000},
    };
    const std::unique_ptr<std::remove_pointer_t<gdi::HDC>, decltype(&gdi::DeleteDC)> dc(
        gdi::CreateCompatibleDC(nullptr), &gdi::DeleteDC);
    ASSERT_NE(dc, nullptr);
    for (const TCase& c : cases) {
        TFont font;
        if (c.BySize)
            font.SetSize(c.Value);
        else
            font.SetHeight(c.Value);
        EXPECT_EQ(font.Height(), c.Height) << c.Name;
        EXPECT_EQ(font.Size(), c.Size) << c.Name;

        // Declared after the font so that it ends first; the font's handle is then not destroyed
        // while the guard still refers to it.
        const gdi::TSelectObjectGuard selected(dc.get(), font.Handle());
        gdi::TEXTMETRICA tm{};
        ASSERT_TRUE(gdi::GetTextMetricsA(dc.get(), &tm)) << c.Name;
        // The lower bound shows that an oversized request gets the largest font, not a small
        // substitute; the upper bound shows that the request was really capped.
        EXPECT_GE(tm.tmHeight, gdi::kMaxFontPixelSize) << c.Name;
        EXPECT_LT(tm.tmHeight, 2 * gdi::kMaxFontPixelSize) << c.Name;
        win::SIZE extent{};
        ASSERT_TRUE(gdi::GetTextExtentPoint32A(dc.get(), "W", 1, &extent)) << c.Name;
        EXPECT_GT(extent.cx, 0) << c.Name;
        EXPECT_LT(extent.cx, 2 * gdi::kMaxFontPixelSize) << c.Name;
    }
}

// A control whose font-change handler cannot make the new font must not keep the old one alive.
TEST_F(FontTest, AChangeWhoseListenerThrowsStillFreesTheOldHandle)
{
    TFont font;
    // Creates the handle that the change has to free; without this call there would be nothing to
    // release and the test would prove nothing.
    font.Handle();
    font.OnChange = [](TObject*) { throw EOutOfResources("Out of system resources"); };
    EXPECT_THROW(font.SetSize(20), EOutOfResources);
    // The font is still in scope, so its destructor cannot have done the work: the count is back
    // to the fixture's starting value only if SetSize freed the handle despite the exception.
    EXPECT_EQ(gdi::GdiCounters().fonts, FBefore.Counts().fonts);
}

}  // namespace
}  // namespace vantrel::vcl
