/*
 * Checks the BMP codec against files built byte by byte, then uses the decoder to check the
 * encoder. Put writes the little-endian fields from which MakeBmp assembles headers, palette and
 * stored rows, so a test controls every byte the decoder sees. Decoded pixels are 0xRRGGBB values,
 * while the last test reads a loaded bitmap object through a device context, where red is the low
 * byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/bmp_codec.h>
#include <vantrel/platform/gdi/drawing.h>

namespace vantrel::gdi::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low n bytes of v, lowest first: Put(b, 54, 4) adds 0x36, 0, 0, 0. n must not exceed
// 4, the width of v.
void Put(Bytes& b, std::uint32_t v, int n)
{
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// A file laid out by hand: headers, palette (B, G, R, 0 each) and the rows exactly as stored.
Bytes MakeBmp(int width, int height, int bpp, const std::vector<std::uint32_t>& paletteRgb, const Bytes& rows,
              std::uint32_t compression = 0)
{
    Bytes b{'B', 'M'};
    // The pixel rows start after the 14-byte file header, the 40-byte info header and four bytes
    // per palette entry: 54 without a palette, 70 with four colours.
    const std::uint32_t off = 14 + 40 + static_cast<std::uint32_t>(paletteRgb.size()) * 4;
    Put(b, off + static_cast<std::uint32_t>(rows.size()), 4);
    Put(b, 0, 4);
    Put(b, off, 4);
    Put(b, 40, 4);
    Put(b, static_cast<std::uint32_t>(width), 4);
    // A negative height keeps its two's complement bits, so -2 is stored as 0xFFFFFFFE and marks
    // rows stored from the top down.
    Put(b, static_cast<std::uint32_t>(height), 4);
    Put(b, 1, 2);
    Put(b, static_cast<std::uint32_t>(bpp), 2);
    Put(b, compression, 4);
    Put(b, static_cast<std::uint32_t>(rows.size()), 4);
    Put(b, 0, 4);
    Put(b, 0, 4);
    Put(b, static_cast<std::uint32_t>(paletteRgb.size()), 4);
    Put(b, 0, 4);
    for (std::uint32_t rgb : paletteRgb) Put(b, rgb, 4);  // 0x00RRGGBB little-endian is B, G, R, 0
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

struct TBmpCase {
    const char* Name;
    Bytes File;
    int Bpp;
    std::vector<TPixel> Expected;  // 2x2, top row first
};

TEST(BmpDecode, DepthsWithPalettesAndRowOrder)
{
    const std::vector<std::uint32_t> pal = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // In the 4-bit case the high half of a byte is the left pixel: 0x12 gives red and green for
    // the bottom row, 0x30 blue and black for the top. In the 24-bit case the bytes 1, 2, 3 are
    // blue, green, red, giving 0x030201, and each six-byte row is padded to eight.
    const std::vector<TBmpCase> cases = {
        // Bottom-up: the first stored row is the bottom one. Rows pad to four bytes.
        {"1 bit",
         MakeBmp(2, 2, 1, {0x102030, 0xA0B0C0}, {0x40, 0, 0, 0, 0x80, 0, 0, 0}),
         1,
         {0xA0B0C0, 0x102030, 0x102030, 0xA0B0C0}},
        {"4 bit", MakeBmp(2, 2, 4, pal, {0x12, 0, 0, 0, 0x30, 0, 0, 0}), 4, {0x0000FF, 0x000000, 0xFF0000, 0x00FF00}},
        {"8 bit", MakeBmp(2, 2, 8, pal, {3, 2, 0, 0, 1, 0, 0, 0}), 8, {0xFF0000, 0x000000, 0x0000FF, 0x00FF00}},
        {"24 bit",
         MakeBmp(2, 2, 24, {}, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0, 0}),
         24,
         {0x090807, 0x0C0B0A, 0x030201, 0x060504}},
        {"32 bit top-down",
         MakeBmp(2, -2, 32, {}, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0}),
         32,
         {0x030201, 0x060504, 0x090807, 0x0C0B0A}},
    };
    for (const TBmpCase& t : cases) {
        const TDecodedBmp d = DecodeBmp(t.File);
        EXPECT_EQ(d.BitsPerPixel, t.Bpp) << t.Name;
        // The size checks are assertions because the reads below need a 2x2 surface.
        ASSERT_EQ(d.Pixels.Width(), 2) << t.Name;
        ASSERT_EQ(d.Pixels.Height(), 2) << t.Name;
        EXPECT_EQ(d.Pixels.Get(0, 0), t.Expected[0]) << t.Name;
        EXPECT_EQ(d.Pixels.Get(1, 0), t.Expected[1]) << t.Name;
        EXPECT_EQ(d.Pixels.Get(0, 1), t.Expected[2]) << t.Name;
        EXPECT_EQ(d.Pixels.Get(1, 1), t.Expected[3]) << t.Name;
    }
    // Index 2 is the 8-bit case. Its palette keeps the four entries of the file rather than
    // growing to 256.
    const TDecodedBmp eight = DecodeBmp(cases[2].File);
    ASSERT_EQ(eight.Palette.size(), 4u);
    EXPECT_EQ(eight.Palette[1].rgbRed, 0xFF);
}

TEST(BmpDecode, RejectsBadFiles)
{
    // A valid file of 70 bytes: 54 of headers and two rows of eight. Several bad files are this
    // one with a single change, and decoding it at the end shows that the change is what gets them
    // rejected.
    const Bytes good = MakeBmp(2, 2, 24, {}, Bytes(16, 0));
    Bytes badMagic = good;
    badMagic[0] = 'X';
    Bytes truncated(good.begin(), good.end() - 1);
    Bytes headerOnly(good.begin(), good.begin() + 20);
    Bytes badOffset = good;
    // Byte 10 is the low byte of the pixel offset, so this raises it from 54 to 255, past the end
    // of the file.
    badOffset[10] = 0xFF;
    // The palette case has three entries where one bit per pixel can select only two.
    const std::vector<std::pair<const char*, Bytes>> bad = {
        {"empty", {}},
        {"bad magic", badMagic},
        {"truncated pixels", truncated},
        {"truncated header", headerOnly},
        {"offset past end", badOffset},
        {"compressed", MakeBmp(2, 2, 8, {0, 0}, Bytes(8, 0), BI_RLE8)},
        {"bit depth 7", MakeBmp(2, 2, 7, {}, Bytes(8, 0))},
        {"palette too large", MakeBmp(2, 2, 1, {0, 1, 2}, Bytes(8, 0))},
        {"zero width", MakeBmp(0, 2, 24, {}, Bytes(8, 0))},
    };
    for (const auto& [name, file] : bad) {
        EXPECT_THROW(DecodeBmp(file), EBmpError) << name;
        // The same data makes the decoder throw, but the loader must turn that into a null handle;
        // an exception escaping here would fail the test.
        EXPECT_EQ(LoadBitmapFromBmpData(file), nullptr) << name;
    }
    EXPECT_NO_THROW(DecodeBmp(good));
}

TEST(BmpDecode, OutOfRangePaletteIndexReadsBlackInsteadOfPastTheTable)
{
    // The only palette entry is white, so the black expected for index 200 cannot have come from
    // the table.
    const TDecodedBmp d = DecodeBmp(MakeBmp(1, 1, 8, {0xFFFFFF}, {200, 0, 0, 0}));
    EXPECT_EQ(d.Pixels.Get(0, 0), 0u);
}

TEST(BmpEncode, RoundTripsThroughTheDecoder)
{
    // Three pixels make a 24-bit row of nine bytes, padded to twelve, so the round trip covers
    // padding. The coloured pixels are placed unevenly so that a flipped or mirrored result shows.
    TSurface s(3, 2);
    s.Set(0, 0, 0xFF0000);
    s.Set(2, 1, 0x00FF00);
    s.Set(1, 1, 0x123456);
    for (int bpp : {24, 32}) {
        const TDecodedBmp d = DecodeBmp(EncodeBmp(s, bpp));
        EXPECT_EQ(d.BitsPerPixel, bpp);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(d.Pixels.Get(x, y), s.Get(x, y)) << bpp << ":" << x << "," << y;
    }
    // RGBQUAD lists blue first, so {0x56, 0x34, 0x12, 0} is 0x123456. Each colour set above has an
    // exact entry, so indexing loses nothing.
    const std::vector<RGBQUAD> pal = {{0, 0, 0, 0}, {0, 0, 0xFF, 0}, {0, 0xFF, 0, 0}, {0x56, 0x34, 0x12, 0}};
    const TDecodedBmp indexed = DecodeBmp(EncodeBmp(s, 4, pal));
    EXPECT_EQ(indexed.Pixels.Get(0, 0), 0xFF0000u);
    EXPECT_EQ(indexed.Pixels.Get(1, 1), 0x123456u);
    EXPECT_EQ(indexed.Palette.size(), 4u);
}

using BmpObjectTest = TGdiTest;

TEST_F(BmpObjectTest, LoadBitmapFromBmpDataMakesABitmapObject)
{
    // One row of two pixels, red then blue in B, G, R order, with two padding bytes to reach
    // eight.
    HBITMAP bmp = LoadBitmapFromBmpData(MakeBmp(2, 1, 24, {}, {0, 0, 0xFF, 0xFF, 0, 0, 0, 0}));
    ASSERT_NE(bmp, nullptr);
    BITMAP bm;
    GetObjectA(bmp, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 1);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_EQ(GetPixel(dc, 0, 0), win::RGB(0xFF, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), win::RGB(0, 0, 0xFF));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
}

}  // namespace
}  // namespace vantrel::gdi::test
