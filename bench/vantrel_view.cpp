// Figures of the two-column tree view on complete trees: one root, fanout 10, depth 4/5/6
// (11,111 / 111,111 / 1,111,111 nodes), every node at state 1, captions "Node i" and values
// "Value i", i being the node's pre-order index. The view is shown on the headless screen with an
// 800x600 client area; the value column starts at 400.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_scene.h"
#include "bench_support.h"
#include "support/allocation_counter.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/win/window_manager.h>

namespace {

using namespace vantrel;
using namespace vantrel::bench;
using vcl::TTreeNode;

std::uintptr_t IndexOf(const TTreeNode* Node) { return reinterpret_cast<std::uintptr_t>(Node->Data()); }

// The shared scene, started afresh, whose values are numbered like the captions; the tree is
// built on demand.
// Prefixes in several scripts for the mixed-script trees: accented Latin, Greek, Cyrillic, CJK
// from a fallback face, Hebrew and Arabic read right to left, a combining mark and an emoji.
const char* const MixedPrefixes[] = {"Größe ", "Ελληνικά ", "Русский ", "日本語 ", "עברית ", "العربية ", "éte ", "😀 "};

std::string MixedNumbered(std::string_view Suffix, std::uintptr_t Index)
{
    return Numbered(MixedPrefixes[Index % std::size(MixedPrefixes)], Index) + std::string(Suffix);
}

struct TScene : TViewScene {
    std::int64_t DataCalls = 0;
    std::string RootValue;      // when set, the value of the first node instead of its number
    bool MixedScripts = false;  // captions and values in the scripts of MixedPrefixes

    TScene() : TViewScene(TPlatformStart::Reset)
    {
        View->OnGetNodeData = [this](TTreeNode* Node, String& aData, bool&, int&) {
            ++DataCalls;
            aData = IndexOf(Node) == 0 && !RootValue.empty() ? RootValue
                    : MixedScripts                           ? MixedNumbered(" value", IndexOf(Node))
                                                             : Numbered("Value ", IndexOf(Node));
        };
        Start();
        FitClient();
    }

    // Captions "Node i" and values "Value i", i being the node's pre-order index (kept as its
    // Data); every node at state 1.
    void Build(int Depth) const
    {
        vcl::TTreeNodes& nodes = Nodes();
        nodes.BeginUpdate();
        std::uintptr_t next = 0;
        const auto add = [&](TTreeNode* Parent) {
            const std::uintptr_t i = next++;
            TTreeNode* node = nodes.AddChildObject(Parent, MixedScripts ? MixedNumbered("", i) : Numbered("Node ", i),
                                                   reinterpret_cast<void*>(i));
            node->SetStateIndex(siUnchecked);
            return node;
        };
        FillComplete(add(nullptr), Depth, add);
        nodes.EndUpdate();
    }
    void ExpandAll() const
    {
        View->FullExpand();
        Pump();
        FitClient();
    }
};

// What a first build costs in a fresh process: resident growth per node and the time, pages
// faulted in included.
struct TColdBuild {
    double BytesPerNode = -1;
    double Milliseconds = -1;
};

TColdBuild MeasureColdBuild(int Depth)
{
    return MeasureInChild(TColdBuild{}, [Depth] {
        TColdBuild figures;
        TScene scene;
        Pump();
        const long before = ResidentBytes();
        const auto start = std::chrono::steady_clock::now();
        scene.Build(Depth);
        Pump();
        const auto stop = std::chrono::steady_clock::now();
        figures.BytesPerNode = static_cast<double>(ResidentBytes() - before) / scene.Nodes().Count();
        figures.Milliseconds = std::chrono::duration<double, std::milli>(stop - start).count();
        return figures;
    });
}

// The trees past MaxDepth are measured only when asked for, as they take a few gigabytes.
constexpr int HugeDepth = MaxDepth + 1;
bool HugeTreesWanted()
{
    const char* wanted = std::getenv("VANTREL_BENCH_HUGE");
    return wanted != nullptr && *wanted != '\0' && *wanted != '0';
}

const TColdBuild& ColdBuild(int Depth)
{
    if (Depth <= MaxDepth) return MeasuredPerDepth<MeasureColdBuild>(Depth);
    static const TColdBuild huge = MeasureColdBuild(HugeDepth);
    return huge;
}

// Builds inside BeginUpdate/EndUpdate and lets the view flush the result to the screen.
void BM_Build(benchmark::State& State)
{
    const int depth = static_cast<int>(State.range(0));
    TScene scene;
    for (auto _ : State) {
        State.PauseTiming();
        scene.Nodes().Clear();
        Pump();
        State.ResumeTiming();
        scene.Build(depth);
        Pump();
    }
    State.counters["nodes"] = scene.Nodes().Count();
    State.counters["bytes_per_node"] = ColdBuild(depth).BytesPerNode;
    State.counters["bytes_target"] = 56;
    State.counters["cold_build_ms"] = ColdBuild(depth).Milliseconds;
    // The budget: 11,111 nodes within 1 ms, 1,111,111 within 100 ms, 56 bytes a node at most.
    if (depth == MinDepth) State.counters["target_ms"] = 1;
    if (depth == MaxDepth) State.counters["target_ms"] = 100;
}

void BM_ExpandAll(benchmark::State& State)
{
    TScene scene;
    scene.Build(static_cast<int>(State.range(0)));
    Pump();
    for (auto _ : State) {
        scene.View->FullExpand();
        State.PauseTiming();
        benchmark::DoNotOptimize(scene.Nodes().VisibleCount());
        scene.View->FullCollapse();
        Pump();
        State.ResumeTiming();
    }
    State.counters["nodes"] = scene.Nodes().Count();
}

// Toggles run on the shown, fully expanded tree scrolled to the top, so the root's row is on
// screen; their repaint is left to the message pump after the loop.
void BM_ToggleRoot(benchmark::State& State)
{
    TScene scene;
    scene.Build(static_cast<int>(State.range(0)));
    scene.ExpandAll();
    TTreeNode* root = scene.Root();
    for (auto _ : State) {
        scene.View->Toggle(root);
        benchmark::DoNotOptimize(root->getFirstChild()->StateIndex());
        scene.View->Toggle(root);
    }
    const int last = scene.Nodes().NodeAtVisibleRow(scene.Nodes().VisibleCount() - 1)->StateIndex();
    if (root->StateIndex() != siUnchecked || last != siUnchecked)
        State.SkipWithError("the toggles did not come back to state 1");
    Pump();
    State.counters["nodes"] = scene.Nodes().Count();
    State.counters["per_toggle"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ToggleLeaf(benchmark::State& State)
{
    TScene scene;
    scene.Build(static_cast<int>(State.range(0)));
    scene.ExpandAll();
    TTreeNode* leaf = scene.Nodes().NodeAtVisibleRow(scene.Nodes().VisibleCount() - 1);
    if (IndexOf(leaf) != static_cast<std::uintptr_t>(scene.Nodes().Count() - 1))
        State.SkipWithError("the last row is not the last node in pre-order");
    for (auto _ : State) scene.View->Toggle(leaf);
    Pump();
    State.counters["nodes"] = scene.Nodes().Count();
}

// Every node back at 1, then every 100th leaf in pre-order at 2; returns the number of leaves set.
int MarkLeaves(const TScene& Scene)
{
    int marked = 0;
    int leaves = 0;
    Scene.Nodes().BeginUpdate();
    for (TTreeNode* n = Scene.Root(); n != nullptr; n = n->GetNext()) {
        n->SetStateIndex(siUnchecked);
        if (n->HasChildren()) continue;
        if (++leaves % 100 == 0) {
            n->SetStateIndex(siChecked);
            ++marked;
        }
    }
    Scene.Nodes().EndUpdate();
    return marked;
}

// Each refresh's mean time per tree depth, as far as this run has measured them, so a size can
// be set against the one ten times smaller.
double& RefreshMs(int Depth)
{
    static std::array<double, HugeDepth + 1> ms{};
    return ms[static_cast<std::size_t>(Depth)];
}

// Reports the mean refresh in ms, `x_previous` (the time over the time of a tenth of the nodes,
// target `x_target`), and `extra_bytes_per_node`: the most the heap grew during a refresh, per
// node (target `bytes_target`). The 1,111,111-node refresh has `target_ms` too.
void BM_RefreshTreeStates(benchmark::State& State)
{
    const int depth = static_cast<int>(State.range(0));
    TScene scene;
    scene.Build(depth);
    scene.ExpandAll();
    int marked = 0;
    long long peak = 0;
    double seconds = 0;
    for (auto _ : State) {
        State.PauseTiming();
        marked = MarkLeaves(scene);
        Pump();
        State.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            const THeapPeakWatch watch;
            scene.View->RefreshTreeStates();
            peak = std::max(peak, watch.PeakBytes());
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Pump();
    const double nodes = scene.Nodes().Count();
    const double ms = seconds * 1000 / static_cast<double>(State.iterations());
    RefreshMs(depth) = ms;
    State.counters["nodes"] = nodes;
    State.counters["leaves_at_2"] = marked;
    State.counters["ms"] = ms;
    if (depth == MaxDepth) State.counters["target_ms"] = 150;
    if (depth > MinDepth && RefreshMs(depth - 1) > 0) {
        State.counters["x_previous"] = ms / RefreshMs(depth - 1);
        State.counters["x_target"] = 11;
    }
    State.counters["extra_bytes_per_node"] = static_cast<double>(peak) / nodes;
    State.counters["bytes_target"] = 8;
}

// The fastest of a few batches of `Fill` over an 800x600 buffer of 32-bit pixels, in
// microseconds. Taken in the same run as the paint it is set against, so both see the same load
// on the machine.
template <class TFill>
double FastestFillMicros(TFill Fill)
{
    constexpr int batches = 5;
    constexpr int perBatch = 20;
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(ClientW) * ClientH);
    double fastest = 0;
    for (int b = 0; b < batches; ++b) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < perBatch; ++i) {
            Fill(buffer.data(), buffer.size(), static_cast<std::uint32_t>(b * perBatch + i));
            benchmark::DoNotOptimize(buffer.data());
            benchmark::ClobberMemory();
        }
        const double micros =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / perBatch;
        if (b == 0 || micros < fastest) fastest = micros;
    }
    return fastest;
}

// A 32-bit fill loop over the frame.
double Fill32Micros()
{
    return FastestFillMicros(
        [](std::uint32_t* Pixels, std::size_t Count, std::uint32_t Value) { std::fill_n(Pixels, Count, Value); });
}

// memset over the frame's bytes.
double MemsetMicros()
{
    return FastestFillMicros([](std::uint32_t* Pixels, std::size_t Count, std::uint32_t Value) {
        std::memset(Pixels, static_cast<int>(Value & 0xFF), Count * sizeof(std::uint32_t));
    });
}

// Times the benchmark's loop and reports one repaint against the memory floor: `floor_us` is the
// fastest of memset and a 32-bit fill of the frame, `x_floor` how many floors a repaint takes;
// `fill32_us` and `memset_us` are the two fills, `x_fill32` the repaint over the 32-bit fill, and
// `allocs_per_paint` how many allocations one repaint makes.
template <class TPaint>
void PaintAgainstFloor(benchmark::State& State, TPaint Paint)
{
    const std::uint64_t allocationsBefore = AllocationsSoFar();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : State) Paint();
    const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                          static_cast<double>(State.iterations());
    const double iterations = static_cast<double>(State.iterations());
    const auto allocations = static_cast<double>(AllocationsSoFar() - allocationsBefore);
    const double fill32 = Fill32Micros();
    const double memsetFloor = MemsetMicros();
    const double floor = std::min(fill32, memsetFloor);
    State.counters["floor_us"] = floor;
    State.counters["x_floor"] = floor > 0 ? micros / floor : 0;
    State.counters["fill32_us"] = fill32;
    State.counters["memset_us"] = memsetFloor;
    State.counters["x_fill32"] = fill32 > 0 ? micros / fill32 : 0;
    State.counters["allocs_per_paint"] = allocations / iterations;
}

// A full repaint of the client area: Invalidate, then UpdateWindow sends the paint at once.
void BM_Paint(benchmark::State& State)
{
    TScene scene;
    scene.Build(static_cast<int>(State.range(0)));
    scene.ExpandAll();
    const bool middle = State.range(1) != 0;
    scene.View->SetTopRow(middle ? scene.Nodes().VisibleCount() / 2 : 0);
    Pump();
    const win::HWND handle = scene.View->Handle();
    scene.DataCalls = 0;
    PaintAgainstFloor(State, [&] {
        scene.View->Invalidate();
        win::UpdateWindow(handle);
    });
    // Each repaint asks for the value of every row it draws.
    State.counters["rows_per_paint"] = static_cast<double>(scene.DataCalls) / static_cast<double>(State.iterations());
    State.counters["top_row"] = scene.View->TopRow();
    State.counters["nodes"] = scene.Nodes().Count();
    State.counters["client_w"] = scene.View->ClientWidth();
    State.counters["client_h"] = scene.View->ClientHeight();
}

// BM_Paint on a tree whose captions and values mix scripts (see MixedPrefixes): shaping, bidi
// and fallback faces, with the shaped runs cached between repaints.
void BM_PaintMixedScripts(benchmark::State& State)
{
    TScene scene;
    scene.MixedScripts = true;
    scene.Build(static_cast<int>(State.range(0)));
    scene.ExpandAll();
    scene.View->SetTopRow(scene.Nodes().VisibleCount() / 2);
    Pump();
    const win::HWND handle = scene.View->Handle();
    PaintAgainstFloor(State, [&] {
        scene.View->Invalidate();
        win::UpdateWindow(handle);
    });
    State.counters["nodes"] = scene.Nodes().Count();
}

// A repaint of the whole window, scrolled to the middle: the flat frame, the header bar, the
// scroll bar and the client area, all invalidated and painted at once.
void BM_PaintWindow(benchmark::State& State)
{
    TScene scene;
    scene.Build(static_cast<int>(State.range(0)));
    scene.ExpandAll();
    scene.View->SetTopRow(scene.Nodes().VisibleCount() / 2);
    Pump();
    const win::HWND handle = scene.View->Handle();
    if ((win::GetWindowLongA(handle, win::GWL_STYLE) & win::WS_VSCROLL) == 0)
        State.SkipWithError("the view shows no vertical scroll bar");
    scene.DataCalls = 0;
    PaintAgainstFloor(State, [&] {
        win::RedrawWindow(handle, nullptr, nullptr,
                          win::RDW_INVALIDATE | win::RDW_ERASE | win::RDW_FRAME | win::RDW_UPDATENOW);
    });
    State.counters["rows_per_paint"] = static_cast<double>(scene.DataCalls) / static_cast<double>(State.iterations());
    State.counters["window_w"] = scene.View->Width();
    State.counters["window_h"] = scene.View->Height();
}

// One row of a small expanded tree (the root and its ten children) carries a long text, either
// as its caption or as its value; the other rows stay short. Both columns fit their text with an
// end ellipsis, so what a repaint costs should not depend on how long the hidden part is.
void BM_PaintLongText(benchmark::State& State)
{
    TScene scene;
    scene.Build(1);
    scene.ExpandAll();
    const auto length = static_cast<std::size_t>(State.range(0));
    const bool inValue = State.range(1) != 0;
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    if (inValue)
        scene.RootValue = text;
    else
        scene.Root()->SetText(text);
    Pump();
    const win::HWND handle = scene.View->Handle();
    for (auto _ : State) {
        scene.View->Invalidate();
        win::UpdateWindow(handle);
    }
    State.counters["chars"] = static_cast<double>(length);
}

// The cost of routing messages through the view's class chain: each round performs one message
// that the view's own table routes, one that the window control's routes and the view
// overrides, one that the root control routes, and one that no class routes and that ends in
// the window's default procedure.
void BM_MessageDispatch(benchmark::State& State)
{
    TScene scene;
    scene.Build(1);
    Pump();
    TVantrelView& view = *scene.View;
    const win::LPARAM outside = win::MAKELPARAM(0xFFFF, 0xFFFF);
    for (auto _ : State) {
        benchmark::DoNotOptimize(view.Perform(win::WM_NCMOUSEMOVE, win::HTNOWHERE, outside));
        benchmark::DoNotOptimize(view.Perform(win::WM_GETDLGCODE, 0, 0));
        benchmark::DoNotOptimize(view.Perform(vcl::CM_PARENTSHOWHINTCHANGED, 0, 0));
        benchmark::DoNotOptimize(view.Perform(win::WM_NULL, 0, 0));
    }
}

BENCHMARK(BM_Build)->DenseRange(MinDepth, MaxDepth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandAll)->DenseRange(MinDepth, MaxDepth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToggleRoot)->DenseRange(MinDepth, MaxDepth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToggleLeaf)->DenseRange(MinDepth, MaxDepth)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshTreeStates)->DenseRange(MinDepth, MaxDepth)->Unit(benchmark::kMillisecond);
// Other work on the machine makes single runs of a fraction of a millisecond noisy: the paint
// runs ten times and the fastest run is reported beside the mean.
double Fastest(const std::vector<double>& Runs) { return *std::min_element(Runs.begin(), Runs.end()); }

BENCHMARK(BM_Paint)
    ->ArgNames({"depth", "middle"})
    ->ArgsProduct({benchmark::CreateDenseRange(MinDepth, MaxDepth, 1), {1, 0}})
    ->Iterations(200)
    ->Repetitions(10)
    ->ComputeStatistics("min", Fastest)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_MessageDispatch)->Repetitions(10)->ComputeStatistics("min", Fastest)->ReportAggregatesOnly(true);

BENCHMARK(BM_PaintWindow)
    ->ArgName("depth")
    ->Arg(MinDepth)
    ->Arg(MaxDepth)
    ->Iterations(200)
    ->Repetitions(10)
    ->ComputeStatistics("min", Fastest)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PaintLongText)
    ->ArgNames({"chars", "value"})
    ->ArgsProduct({{10, 10000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PaintMixedScripts)
    ->ArgName("depth")
    ->Arg(MinDepth)
    ->Iterations(200)
    ->Repetitions(10)
    ->ComputeStatistics("min", Fastest)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    ColdBuild(MinDepth);
    if (HugeTreesWanted()) {
        ColdBuild(HugeDepth);
        benchmark::RegisterBenchmark("BM_Build", BM_Build)->Arg(HugeDepth)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_RefreshTreeStates", BM_RefreshTreeStates)
            ->Arg(HugeDepth)
            ->Unit(benchmark::kMillisecond);
    }
    return RunBenchmarks(argc, argv);
}
