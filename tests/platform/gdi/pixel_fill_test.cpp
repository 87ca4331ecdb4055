#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include <vantrel/platform/gdi/pixel_fill.h>

namespace vantrel::gdi::test {
namespace {

constexpr TPixel kFill = 0x00A1B2C3;

// What a pixel held before the fill: different everywhere, so a write out of place shows.
TPixel Seed(std::size_t i) { return static_cast<TPixel>(0x00010203u * (i + 1)) & 0x00FFFFFFu; }

struct TRunCase {
    std::size_t Offset;
    std::size_t Count;
};

// Runs on both sides of the string-store threshold, at aligned and unaligned starts, and empty.
class PixelFillRunTest : public ::testing::TestWithParam<TRunCase> {};

TEST_P(PixelFillRunTest, SetsExactlyTheRunAndNothingAround)
{
    const TRunCase c = GetParam();
    constexpr std::size_t kGuard = 9;
    std::vector<TPixel> buffer(c.Offset + c.Count + kGuard);
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = Seed(i);
    FillPixels(buffer.data() + c.Offset, c.Count, kFill);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const bool inside = i >= c.Offset && i < c.Offset + c.Count;
        ASSERT_EQ(buffer[i], inside ? kFill : Seed(i)) << "pixel " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, PixelFillRunTest,
                         ::testing::Values(TRunCase{0, 0}, TRunCase{3, 0}, TRunCase{0, 1}, TRunCase{1, 7},
                                           TRunCase{0, 63}, TRunCase{0, 319}, TRunCase{0, 320}, TRunCase{1, 320},
                                           TRunCase{3, 321}, TRunCase{5, 1000}, TRunCase{0, 800 * 3}));

struct TRectCase {
    const char* Name;
    win::TRect Rect;
};

// Whole rows (one contiguous run), a band inside the rows, a single pixel, a column, the whole
// surface, and an empty rectangle that must write nothing.
class PixelFillRectTest : public ::testing::TestWithParam<TRectCase> {};

TEST_P(PixelFillRectTest, SetsExactlyTheRectangle)
{
    constexpr int kW = 97, kH = 11;
    TSurface surface(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) surface.Set(x, y, Seed(static_cast<std::size_t>(y * kW + x)));
    const win::TRect r = GetParam().Rect;
    FillSurfaceRect(surface, r, kFill);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
            ASSERT_EQ(surface.Get(x, y), inside ? kFill : Seed(static_cast<std::size_t>(y * kW + x)))
                << "at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Rects, PixelFillRectTest,
                         ::testing::Values(TRectCase{"WholeRows", {0, 2, 97, 7}},
                                           TRectCase{"WholeSurface", {0, 0, 97, 11}},
                                           TRectCase{"BandInsideRows", {1, 3, 96, 9}},
                                           TRectCase{"RightEdge", {30, 0, 97, 4}},
                                           TRectCase{"OnePixel", {96, 10, 97, 11}}, TRectCase{"Column", {0, 0, 1, 11}},
                                           TRectCase{"Empty", {10, 5, 10, 9}}, TRectCase{"Inverted", {20, 6, 40, 6}}),
                         [](const auto& Param) { return std::string(Param.param.Name); });

}  // namespace
}  // namespace vantrel::gdi::test
