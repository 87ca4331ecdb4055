// Figures of invalidation on the two-column tree view: what a state write costs when its node may
// or may not be on screen, and what repainting the rows a toggle changed costs against repainting
// one row. Trees are complete: one root, fanout 10, depth 4 or 6 (11,111 / 1,111,111 nodes),
// every node at state 1; the client area is 800x600.
//
// Each case measures its pair in the same iterations, alternating, and reports the ratio as a
// counter, so load from other work on the machine falls on both halves alike.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bench_scene.h"
#include "bench_support.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/win/window_manager.h>

namespace {

using namespace vantrel;
using namespace vantrel::bench;
using vcl::TTreeNode;
using TClock = std::chrono::steady_clock;

double Seconds(TClock::duration D) { return std::chrono::duration<double>(D).count(); }

// The shared scene with a complete tree of "Node" captions; the rows it paints are counted
// through the value event, which every painted row asks once. A benchmark resets the platform
// once, before its first scene: each scene keeps the platform as it finds it, so that a second
// one does not take the first one's windows away.
struct TScene : TViewScene {
    std::int64_t RowsPainted = 0;

    explicit TScene(int Depth) : TViewScene(TPlatformStart::Keep)
    {
        View->OnGetNodeData = [this](TTreeNode*, String& aData, bool&, int&) {
            ++RowsPainted;
            aData = "Value";
        };
        Start();
        vcl::TTreeNodes& nodes = Nodes();
        nodes.BeginUpdate();
        const auto add = [&nodes](TTreeNode* Parent) {
            TTreeNode* node = nodes.AddChild(Parent, "Node");
            node->SetStateIndex(siUnchecked);
            return node;
        };
        FillComplete(add(nullptr), Depth, add);
        nodes.EndUpdate();
        Pump();
    }

    void Paint() const { win::UpdateWindow(View->Handle()); }
};

// The measured steps, kept out of line so that an instruction count (valgrind --tool=callgrind)
// can be read per call from their inclusive cost.
// One instantiation per view, so that each has a count of its own; the kind is used in the body
// so the two are not folded into one function.
enum TViewKind { vkExpanded, vkCollapsed };
template <TViewKind Kind>
[[gnu::noinline]] void ToggleTwice(TVantrelView& View, TTreeNode* Node)
{
    View.Toggle(Node);
    View.Toggle(Node);
    TViewKind kind = Kind;
    benchmark::DoNotOptimize(kind);
}

[[gnu::noinline]] void ToggleAndRepaint(const TScene& Scene, TTreeNode* Node)
{
    Scene.View->Toggle(Node);
    Scene.Paint();
}

[[gnu::noinline]] void RepaintRow(const TScene& Scene, const win::TRect& Row)
{
    win::InvalidateRect(Scene.View->Handle(), &Row, win::FALSE);
    Scene.Paint();
}

// Two toggles of the root on a fully expanded view (every row on screen changes) against the same
// on a collapsed one (only the root's row is on screen), 1,111,110 state writes each way at depth
// 6. The repaint is left out: it is the same few dozen rows or fewer and is measured below.
void BM_ToggleRootExpandedVsCollapsed(benchmark::State& State)
{
    const int depth = static_cast<int>(State.range(0));
    ResetPlatform();
    TScene expanded(depth);
    expanded.View->FullExpand();
    expanded.FitClient();
    TScene collapsed(depth);
    collapsed.FitClient();
    double expandedSeconds = 0;
    double collapsedSeconds = 0;
    for (auto _ : State) {
        const auto t0 = TClock::now();
        ToggleTwice<vkExpanded>(*expanded.View, expanded.Root());
        const auto t1 = TClock::now();
        ToggleTwice<vkCollapsed>(*collapsed.View, collapsed.Root());
        const auto t2 = TClock::now();
        State.SetIterationTime(Seconds(t1 - t0));
        expandedSeconds += Seconds(t1 - t0);
        collapsedSeconds += Seconds(t2 - t1);
        State.PauseTiming();
        expanded.Paint();
        collapsed.Paint();
        State.ResumeTiming();
    }
    if (expanded.Root()->StateIndex() != siUnchecked || collapsed.Root()->StateIndex() != siUnchecked)
        State.SkipWithError("the toggles did not come back to state 1");
    if (expanded.View->ClientHeight() != ClientH || collapsed.View->ClientHeight() != ClientH)
        State.SkipWithError("a view lost its client area");
    State.counters["expanded_rows"] = expanded.View->VisibleRowCount();
    State.counters["nodes"] = expanded.View->Items()->Count();
    State.counters["collapsed_ms"] = 1000 * collapsedSeconds / static_cast<double>(State.iterations());
    State.counters["expanded_over_collapsed"] = collapsedSeconds > 0 ? expandedSeconds / collapsedSeconds : 0;
}

// A leaf whose row is on screen, toggled and repainted at once, against invalidating and
// repainting one row. The view is scrolled so that the leaf's parent is the top row and the leaf,
// its parent's last child, ten rows below it: the toggle changes the leaf's and the parent's
// glyphs on screen (the other ancestors are above the top), so the update holds those two rows
// and nothing between them.
void BM_ToggleLeafVsOneRow(benchmark::State& State)
{
    const int depth = static_cast<int>(State.range(0));
    ResetPlatform();
    TScene scene(depth);
    scene.View->FullExpand();
    scene.FitClient();
    TTreeNode* parent = scene.Root();
    while (parent->getFirstChild()->HasChildren()) parent = parent->getFirstChild();
    TTreeNode* leaf = parent->GetLastChild();
    scene.View->SetTopItem(parent);
    Pump();
    const win::TRect leafRow = leaf->DisplayRect(false);
    if (leafRow.Bottom <= 0 || leafRow.Top >= scene.View->ClientHeight())
        State.SkipWithError("the leaf's row is not on screen");
    double toggleSeconds = 0;
    double rowSeconds = 0;
    std::int64_t toggleRows = 0;
    for (auto _ : State) {
        const std::int64_t before = scene.RowsPainted;
        const auto t0 = TClock::now();
        ToggleAndRepaint(scene, leaf);
        const auto t1 = TClock::now();
        toggleRows += scene.RowsPainted - before;
        RepaintRow(scene, leafRow);
        const auto t2 = TClock::now();
        State.SetIterationTime(Seconds(t1 - t0));
        toggleSeconds += Seconds(t1 - t0);
        rowSeconds += Seconds(t2 - t1);
    }
    State.counters["nodes"] = scene.View->Items()->Count();
    State.counters["rows_per_toggle"] = static_cast<double>(toggleRows) / static_cast<double>(State.iterations());
    State.counters["one_row_us"] = 1e6 * rowSeconds / static_cast<double>(State.iterations());
    State.counters["toggle_over_one_row"] = rowSeconds > 0 ? toggleSeconds / rowSeconds : 0;
}

BENCHMARK(BM_ToggleRootExpandedVsCollapsed)->Arg(4)->Arg(6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToggleLeafVsOneRow)->Arg(4)->Arg(6)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
