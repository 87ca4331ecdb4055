#include <gtest/gtest.h>

#include "graphics_fixture.h"
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/vcl/graphics/font.h>

namespace vantrel::vcl {
namespace {

using FontTest = testing::TGdiLeakTest;

TEST_F(FontTest, DefaultsAreTheClassicOnes)
{
    TFont Font;
    EXPECT_EQ(Font.Name(), "MS Sans Serif");
    EXPECT_EQ(Font.Size(), 8);
    EXPECT_EQ(Font.Height(), -11);
    EXPECT_EQ(Font.Color(), clWindowText);
    EXPECT_TRUE(Font.Style().Empty());
}

TEST_F(FontTest, SizeAndHeightConvertAt96Dpi)
{
    struct TCase {
        int Size;
        int Height;
    };
    // Height = -MulDiv(Size, 96, 72), rounding halves away from zero.
    const TCase Cases[] = {{8, -11}, {9, -12}, {10, -13}, {11, -15}, {12, -16}, {14, -19}, {24, -32}, {1, -1}};
    for (const TCase& C : Cases) {
        TFont Font;
        Font.SetSize(C.Size);
        EXPECT_EQ(Font.Height(), C.Height) << "Size " << C.Size;
        EXPECT_EQ(Font.Size(), C.Size) << "Size " << C.Size;
    }
    // Heights that fall between two sizes round to the nearer one.
    const TCase FromHeight[] = {{8, -11}, {9, -12}, {10, -13}, {11, -14}, {11, -15}, {-12, 16}};
    for (const TCase& C : FromHeight) {
        TFont Font;
        Font.SetHeight(C.Height);
        EXPECT_EQ(Font.Size(), C.Size) << "Height " << C.Height;
    }
}

TEST_F(FontTest, AssignCopiesFaceSizeStyleAndColour)
{
    TFont Source;
    Source.SetName("Courier New");
    Source.SetSize(12);
    Source.SetStyle({fsBold, fsUnderline});
    Source.SetColor(clRed);
    TFont Dest;
    int Changes = 0;
    Dest.OnChange = [&](TObject*) { ++Changes; };
    Dest.Assign(&Source);
    EXPECT_EQ(Dest.Name(), "Courier New");
    EXPECT_EQ(Dest.Height(), -16);
    EXPECT_EQ(Dest.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(Dest.Color(), clRed);
    EXPECT_GE(Changes, 1);
}

TEST_F(FontTest, HandleDescribesTheFontAndIsRecreatedAfterAChange)
{
    TFont Font;
    Font.SetStyle({fsBold, fsItalic});
    const gdi::HFONT First = Font.Handle();
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(Font.Handle(), First) << "an unchanged font keeps its handle";
    gdi::LOGFONTA Log;
    ASSERT_EQ(gdi::GetObjectA(First, sizeof Log, &Log), static_cast<int>(sizeof Log));
    EXPECT_EQ(Log.lfHeight, -11);
    EXPECT_EQ(Log.lfWeight, gdi::FW_BOLD);
    EXPECT_EQ(Log.lfItalic, 1);
    EXPECT_STREQ(Log.lfFaceName, "MS Sans Serif");
    const int Fonts = gdi::GdiCounters().fonts;

    Font.SetSize(10);
    EXPECT_EQ(gdi::GetObjectType(First), 0u) << "the old handle is freed at once";
    const gdi::HFONT Second = Font.Handle();
    ASSERT_NE(Second, nullptr);
    ASSERT_EQ(gdi::GetObjectA(Second, sizeof Log, &Log), static_cast<int>(sizeof Log));
    EXPECT_EQ(Log.lfHeight, -13);
    EXPECT_EQ(gdi::GdiCounters().fonts, Fonts);
}

}  // namespace
}  // namespace vantrel::vcl
