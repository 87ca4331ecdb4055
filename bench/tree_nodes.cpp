// Node store figures for complete trees: one root, fanout 10, depth 4/5/6 (11,111 to 1,111,111 nodes).

#include <vantrel/platform/vcl/tree/tree_nodes.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench_support.h"

namespace {

using namespace vantrel::bench;
using vantrel::vcl::TTreeNode;
using vantrel::vcl::TTreeNodes;

// Captions "Node i", i being the node's pre-order index.
void Build(TTreeNodes& Tree, int Depth)
{
    Tree.BeginUpdate();
    std::uintptr_t next = 0;
    // The counter advances once per call, and FillComplete calls in pre-order, so the root is
    // "Node 0", its first child "Node 1" and, at depth 4, its second child "Node 1112", after the
    // 1,111 nodes of the first child's subtree.
    const auto add = [&](TTreeNode* Parent) { return Tree.AddChild(Parent, Numbered("Node ", next++)); };
    FillComplete(add(nullptr), Depth, add);
    Tree.EndUpdate();
}

// Resident growth of a first build per node.
double MeasureBytesPerNode(int Depth)
{
    // The baseline is read before the tree exists, so the store's own fixed cost is spread over
    // the nodes too. A child that cannot report yields -1.
    return MeasureInChild(-1.0, [Depth] {
        const long before = ResidentBytes();
        TTreeNodes tree;
        Build(tree, Depth);
        // The tree is still alive while this is evaluated, so its pages count as resident.
        return static_cast<double>(ResidentBytes() - before) / tree.Count();
    });
}

// Depth must lie in MinDepth..MaxDepth, since it indexes the stored figures directly.
double BytesPerNode(int Depth) { return MeasuredPerDepth<MeasureBytesPerNode>(Depth); }

void BM_Build(benchmark::State& State)
{
    const int depth = static_cast<int>(State.range(0));
    int count = 0;
    for (auto _ : State) {
        auto tree = std::make_unique<TTreeNodes>();
        Build(*tree, depth);
        count = tree->Count();
        State.PauseTiming();
        // Freed by hand while the clock is paused; left to the end of the loop body, the
        // destructor would run in timed code.
        tree.reset();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * count);
    State.counters["nodes"] = count;
    // Looks up the figure main already took; measuring here would find memory freed by earlier
    // iterations ready for reuse.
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
        // Closes every level again, untimed, so that each iteration has the whole tree to expand.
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
    // The low bit of k alternates between the two rows, 5555 and 4555 of the 11,111 at depth 4.
    unsigned k = 0;
    for (auto _ : State) benchmark::DoNotOptimize(tree.NodeAtVisibleRow(rows[k++ & 1]));
}

void BM_VisibleRowOfMiddle(benchmark::State& State)
{
    TTreeNodes tree;
    Build(tree, static_cast<int>(State.range(0)));
    tree.GetFirstNode()->Expand(true);
    // The nodes are looked up before the loop, so only the way back from node to row is timed.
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
    // Called for its side effect: the first call measures every depth, in children forked before
    // any benchmark has grown this process's heap. It has to stay ahead of RunBenchmarks.
    BytesPerNode(MinDepth);
    return RunBenchmarks(argc, argv);
}
