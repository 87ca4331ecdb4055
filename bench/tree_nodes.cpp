// Node store figures for complete trees: one root, fanout 10, depth 4/5/6 (11,111 to 1,111,111 nodes).

#include <vantrel/platform/vcl/tree/tree_nodes.h>

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using vantrel::vcl::TTreeNode;
using vantrel::vcl::TTreeNodes;

// Times a bare node store, with no form or view: building a tree, walking it, expanding it, and
// mapping rows to nodes and back. Each benchmark takes the depth as its argument and fills its
// tree through Build, which drives TBuilder. Memory per node comes from a separate path, where a
// forked child per depth builds one tree and pipes its figure back. main has to trigger that path
// before the benchmarks run, and BM_Build then only reads the stored figures.
constexpr int Fanout = 10;

struct TBuilder {
    TTreeNodes& Tree;
    int Next = 0;

    TTreeNode* Add(TTreeNode* Parent)
    {
        char buffer[24] = "Node ";
        const auto end = std::to_chars(buffer + 5, buffer + sizeof buffer, Next++).ptr;
        return Tree.AddChild(Parent, std::string(buffer, end));
    }
    // Depth-first, so the numbers run in pre-order: at depth 2 the root is 0, its first child 1,
    // that child's children 2 to 11 and the root's second child 12.
    void Fill(TTreeNode* Parent, int Depth)
    {
        if (Depth == 0) return;
        for (int i = 0; i < Fanout; ++i) Fill(Add(Parent), Depth - 1);
    }
};

void Build(TTreeNodes& Tree, int Depth)
{
    Tree.BeginUpdate();
    TBuilder builder{Tree};
    // The root is added outside Fill, so Depth counts the levels below it: depth 4 gives 1 + 10 +
    // 100 + 1,000 + 10,000 = 11,111 nodes.
    builder.Fill(builder.Add(nullptr), Depth);
    Tree.EndUpdate();
}

long ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Resident growth of a build, measured in a child forked before any benchmark has run, so no
// memory freed by an earlier run can be reused and hide the cost.
double MeasureBytesPerNode(int Depth)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const long before = ResidentBytes();
        double perNode = -1;
        {
            TTreeNodes tree;
            Build(tree, Depth);
            // Read while the tree is still alive; after the block its memory could already be
            // given back.
            perNode = static_cast<double>(ResidentBytes() - before) / tree.Count();
        }
        const bool written = write(fds[1], &perNode, sizeof perNode) == static_cast<ssize_t>(sizeof perNode);
        // _exit skips the exit handlers and stdio flushing inherited from the parent, so buffered
        // output is not written twice.
        _exit(written ? 0 : 1);
    }
    // The parent must drop its own write end first: if the child died without writing, read would
    // otherwise wait forever instead of seeing end of file and yielding -1.
    close(fds[1]);
    double perNode = -1;
    if (child < 0 || read(fds[0], &perNode, sizeof perNode) != static_cast<ssize_t>(sizeof perNode)) perNode = -1;
    close(fds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return perNode;
}

constexpr int MinDepth = 4;
constexpr int MaxDepth = 6;

// Filled in by main before the benchmarks start.
double BytesPerNode(int Depth)
{
    // The first call measures all depths, whichever one it asks for; later calls only index the
    // array, so Depth must not exceed MaxDepth.
    static const auto figures = [] {
        std::array<double, MaxDepth + 1> f{};
        for (int d = MinDepth; d <= MaxDepth; ++d) f[d] = MeasureBytesPerNode(d);
        return f;
    }();
    return figures[Depth];
}

void BM_Build(benchmark::State& State)
{
    const int depth = static_cast<int>(State.range(0));
    int count = 0;
    for (auto _ : State) {
        auto tree = std::make_unique<TTreeNodes>();
        Build(*tree, depth);
        count = tree->Count();
        // Destroying the tree is kept out of the build time.
        State.PauseTiming();
        tree.reset();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * count);
    State.counters["nodes"] = count;
    State.counters["bytes_per_node"] = BytesPerNode(depth);
}

void BM_GetNextAll(benchmark::State& State)
{
    TTreeNodes tree;
    Build(tree, static_cast<int>(State.range(0)));
    for (auto _ : State) {
        int visited = 0;
        for (TTreeNode* n = tree.GetFirstNode(); n; n = n->GetNext()) ++visited;
        benchmark::DoNotOptimize(visited);
    }
    State.SetItemsProcessed(State.iterations() * tree.Count());
}

void BM_GetNextVisibleAll(benchmark::State& State)
{
    TTreeNodes tree;
    Build(tree, static_cast<int>(State.range(0)));
    tree.GetFirstNode()->Expand(true);
    for (auto _ : State) {
        int visited = 0;
        for (TTreeNode* n = tree.GetFirstNode(); n; n = n->GetNextVisible()) ++visited;
        benchmark::DoNotOptimize(visited);
    }
    State.SetItemsProcessed(State.iterations() * tree.VisibleCount());
}

void BM_ExpandAll(benchmark::State& State)
{
    TTreeNodes tree;
    Build(tree, static_cast<int>(State.range(0)));
    TTreeNode* root = tree.GetFirstNode();
    for (auto _ : State) {
        root->Expand(true);
        benchmark::DoNotOptimize(tree.VisibleCount());
        State.PauseTiming();
        // Closes every level again, untimed, so each iteration has the whole tree to expand.
        root->Collapse(true);
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * tree.Count());
}

void BM_NodeAtVisibleRowMiddle(benchmark::State& State)
{
    TTreeNodes tree;
    Build(tree, static_cast<int>(State.range(0)));
    tree.GetFirstNode()->Expand(true);
    // Two rows far apart, so every query descends instead of stepping from the last answer.
    const int rows[2] = {tree.VisibleCount() / 2, tree.VisibleCount() / 2 - 1000};
    // The low bit alternates the two rows, 5,555 and 4,555 at depth 4; being unsigned, k may wrap
    // without harm.
    unsigned k = 0;
    for (auto _ : State) benchmark::DoNotOptimize(tree.NodeAtVisibleRow(rows[k++ & 1]));
}

void BM_VisibleRowOfMiddle(benchmark::State& State)
{
    TTreeNodes tree;
    Build(tree, static_cast<int>(State.range(0)));
    tree.GetFirstNode()->Expand(true);
    // Looked up before the loop, so only the node-to-row direction is timed.
    TTreeNode* nodes[2] = {tree.NodeAtVisibleRow(tree.VisibleCount() / 2),
                           tree.NodeAtVisibleRow(tree.VisibleCount() / 2 - 1000)};
    unsigned k = 0;
    for (auto _ : State) benchmark::DoNotOptimize(tree.VisibleRowOf(nodes[k++ & 1]));
}

BENCHMARK(BM_Build)->DenseRange(MinDepth, MaxDepth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetNextAll)->DenseRange(MinDepth, MaxDepth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetNextVisibleAll)->DenseRange(MinDepth, MaxDepth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandAll)->DenseRange(MinDepth, MaxDepth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NodeAtVisibleRowMiddle)->DenseRange(MinDepth, MaxDepth);
BENCHMARK(BM_VisibleRowOfMiddle)->DenseRange(MinDepth, MaxDepth);

}  // namespace

int main(int argc, char** argv)
{
    BytesPerNode(MinDepth);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
