// Tree view figures on complete trees (one root, fanout 10) of 11,111 and 1,111,111 nodes, fully
// expanded and scrolled to the middle, in an 800x600 client area: a full repaint and GetNodeAt.
// Both should stay flat as the tree grows: they only touch the rows on screen. Then chains of
// 10,000 and 100,000 levels: adding one inside BeginUpdate/EndUpdate, and selecting its leaf.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench_support.h"
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/tree/tree_view.h>
#include <vantrel/platform/win/window_manager.h>

namespace {

using namespace vantrel;
using vcl::TTreeNode;

// A form of 840x640 holding one tree view, from a fresh window manager and drawing layer; the
// scene places the view and then calls Show.
struct TTreeForm {
    std::unique_ptr<vcl::TForm> Form;
    vcl::TTreeView* Tree = nullptr;

    TTreeForm()
    {
        win::ResetWindowManager();
        gdi::ResetGraphics();
        Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetBounds(0, 0, 840, 640);
        Tree = new vcl::TTreeView(Form.get());
        Tree->SetParent(Form.get());
    }
    ~TTreeForm()
    {
        Tree = nullptr;
        Form.reset();
        vcl::Application()->ProcessMessages();
    }
    TTreeForm(const TTreeForm&) = delete;
    TTreeForm& operator=(const TTreeForm&) = delete;

    void Show() const
    {
        Form->Show();
        vcl::Application()->ProcessMessages();
    }
};

// An 800x600 tree view (no border) holding a complete, expanded tree: "Root" and below it
// "Node i", i counting in pre-order.
struct TScene : TTreeForm {
    explicit TScene(int Depth)
    {
        Tree->SetBorderStyle(vcl::bsNone);
        Tree->SetBounds(0, 0, 800 + win::GetSystemMetrics(win::SM_CXVSCROLL), 600);
        vcl::TTreeNodes& nodes = *Tree->Items();
        nodes.BeginUpdate();
        std::uintptr_t next = 0;
        TTreeNode* root = nodes.AddChild(nullptr, "Root");
        bench::FillComplete(
            root, Depth, [&](TTreeNode* Parent) { return nodes.AddChild(Parent, bench::Numbered("Node ", next++)); });
        root->Expand(true);
        nodes.EndUpdate();
        Show();
        Tree->SetTopRow(nodes.VisibleCount() / 2);
        vcl::Application()->ProcessMessages();
    }
};

void BM_PaintMiddle(benchmark::State& State)
{
    TScene scene(static_cast<int>(State.range(0)));
    const win::HWND handle = scene.Tree->Handle();
    for (auto _ : State) {
        scene.Tree->Invalidate();
        win::UpdateWindow(handle);
    }
    State.counters["nodes"] = scene.Tree->Items()->Count();
    State.counters["client_w"] = scene.Tree->ClientWidth();
    State.counters["client_h"] = scene.Tree->ClientHeight();
}
BENCHMARK(BM_PaintMiddle)->Arg(4)->Arg(6)->Unit(benchmark::kMicrosecond);

void BM_GetNodeAtMiddle(benchmark::State& State)
{
    TScene scene(static_cast<int>(State.range(0)));
    int y = 0;
    for (auto _ : State) {
        // Alternate rows so no answer is simply the last one again.
        benchmark::DoNotOptimize(scene.Tree->GetNodeAt(100, 300 + (y ^= 16)));
    }
    State.counters["nodes"] = scene.Tree->Items()->Count();
}
BENCHMARK(BM_GetNodeAtMiddle)->Arg(4)->Arg(6)->Unit(benchmark::kNanosecond);

// A chain: every node the only child of the one before. Adding it inside BeginUpdate/EndUpdate
// and selecting its leaf (which expands every ancestor) should grow linearly with the depth.
struct TChainScene : TTreeForm {
    TChainScene()
    {
        Tree->SetBounds(0, 0, 800, 600);
        Show();
    }

    TTreeNode* AddChain(int Depth) const
    {
        vcl::TTreeNodes& nodes = *Tree->Items();
        nodes.BeginUpdate();
        TTreeNode* n = nullptr;
        for (int level = 0; level < Depth; ++level) n = nodes.AddChild(n, "Level");
        nodes.EndUpdate();
        return n;
    }
};

void BM_DeepChainAdd(benchmark::State& State)
{
    TChainScene scene;
    for (auto _ : State) {
        State.PauseTiming();
        scene.Tree->Items()->Clear();
        vcl::Application()->ProcessMessages();
        State.ResumeTiming();
        scene.AddChain(static_cast<int>(State.range(0)));
    }
    State.counters["nodes"] = scene.Tree->Items()->Count();
}
BENCHMARK(BM_DeepChainAdd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DeepChainSelectLeaf(benchmark::State& State)
{
    TChainScene scene;
    int leafLevel = 0;
    for (auto _ : State) {
        State.PauseTiming();
        scene.Tree->Items()->Clear();
        TTreeNode* leaf = scene.AddChain(static_cast<int>(State.range(0)));
        vcl::Application()->ProcessMessages();
        State.ResumeTiming();
        scene.Tree->SetSelected(leaf);
        vcl::Application()->ProcessMessages();
        leafLevel = leaf->Level();
    }
    State.counters["leaf_level"] = leafLevel;
    State.counters["rows"] = scene.Tree->Items()->VisibleCount();
}
BENCHMARK(BM_DeepChainSelectLeaf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
