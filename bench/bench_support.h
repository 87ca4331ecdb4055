#pragma once
// What the benchmark programs share: complete trees (one root, Fanout children to a node) built
// in pre-order with numbered captions, figures of a first build taken in a fresh process, and the
// programs' main.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

#include <vantrel/platform/vcl/tree/tree_nodes.h>

namespace vantrel::bench {

constexpr int Fanout = 10;
// The depths of the complete trees most figures are taken on: 11,111 to 1,111,111 nodes.
constexpr int MinDepth = 4;
constexpr int MaxDepth = 6;

// Prefix followed by Index in decimal: "Node 12".
inline std::string Numbered(std::string_view Prefix, std::uintptr_t Index)
{
    char buffer[32];
    std::copy(Prefix.begin(), Prefix.end(), buffer);
    const auto end = std::to_chars(buffer + Prefix.size(), buffer + sizeof buffer, Index).ptr;
    return std::string(buffer, end);
}

// Adds Depth levels below Parent, Fanout children to a node, each made by Add(parent) and filled
// before its next sibling is made, so nodes are made in pre-order.
template <class TAdd>
void FillComplete(vcl::TTreeNode* Parent, int Depth, const TAdd& Add)
{
    if (Depth == 0) return;
    for (int i = 0; i < Fanout; ++i) FillComplete(Add(Parent), Depth - 1, Add);
}

inline long ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// What Measure returns when run in a child forked from this process, or Failed when the child
// cannot report. A child forked before any benchmark has run has no freed memory to reuse, so a
// first build there shows its whole cost. T is copied as bytes through a pipe.
template <class T, class TMeasure>
T MeasureInChild(const T& Failed, const TMeasure& Measure)
{
    int fds[2];
    if (pipe(fds) != 0) return Failed;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const T figures = Measure();
        const bool written = write(fds[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    T result = Failed;
    if (child < 0 || read(fds[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) result = Failed;
    close(fds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return result;
}

// Measure(depth) for every depth from MinDepth to MaxDepth, all taken at the first call; a
// program's main asks for one before the benchmarks start.
template <auto Measure>
const auto& MeasuredPerDepth(int Depth)
{
    static const auto figures = [] {
        std::array<decltype(Measure(MinDepth)), MaxDepth + 1> f{};
        for (int d = MinDepth; d <= MaxDepth; ++d) f[d] = Measure(d);
        return f;
    }();
    return figures[Depth];
}

// The body of a benchmark program's main once its own preparations are done.
inline int RunBenchmarks(int& Argc, char** Argv)
{
    benchmark::Initialize(&Argc, Argv);
    if (benchmark::ReportUnrecognizedArguments(Argc, Argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace vantrel::bench
