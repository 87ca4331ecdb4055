// The solid fill every brush, pen run and text background goes through, against a plain 32-bit
// loop and memset, over an 800x600 frame: as one run (whole-width rows) and row by row in runs of
// a given width.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <vantrel/platform/gdi/pixel_fill.h>

namespace {

constexpr std::size_t FrameW = 800, FrameH = 600;

enum TFillWay { fwFillPixels, fwFillN, fwMemset };

// Fills FrameH rows of `Width` pixels (Width == FrameW: the frame as one run) the given way.
void BM_Fill(benchmark::State& State)
{
    const auto way = static_cast<TFillWay>(State.range(0));
    const auto width = static_cast<std::size_t>(State.range(1));
    std::vector<std::uint32_t> frame(FrameW * FrameH);
    std::uint32_t value = 0x00123456;
    auto fill = [&](std::uint32_t* First, std::size_t Count) {
        switch (way) {
        case fwFillPixels: vantrel::gdi::FillPixels(First, Count, value); break;
        case fwFillN: std::fill_n(First, Count, value); break;
        case fwMemset: std::memset(First, static_cast<int>(value & 0xFF), Count * sizeof(std::uint32_t)); break;
        }
    };
    for (auto _ : State) {
        if (width == FrameW)
            fill(frame.data(), frame.size());
        else
            for (std::size_t y = 0; y < FrameH; ++y) fill(frame.data() + y * FrameW + 1, width);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
        ++value;
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(width * FrameH * sizeof(std::uint32_t)));
}

BENCHMARK(BM_Fill)
    ->ArgNames({"way", "width"})
    ->ArgsProduct({{fwFillPixels, fwFillN, fwMemset}, {16, 64, 128, 256, 400, 799, 800}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
