// Growth figures for work that once took time quadratic in its size: each benchmark runs at two
// sizes a factor of ten apart, and the time per item should stay about the same between them.
//   - roots added one by one to a shown tree view, at the top and scrolled to the middle;
//   - a settings file of many keys, and one whose choice type lists many items;
//   - a form file of many buttons, and one of a popup menu with many items;
//   - characters typed one by one into a single-line edit control.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/class_registry.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/tree/tree_view.h>
#include <vantrel/platform/win/messages.h>
#include <vantrel/platform/win/window_manager.h>

#ifdef BENCH_HAVE_SETTINGS
#include "settings_file.h"
#endif

namespace {

using namespace vantrel;

void ResetPlatform()
{
    win::ResetWindowManager();
    gdi::ResetGraphics();
}

// A shown form holding one tree view of 400x300.
struct TTreeScene {
    std::unique_ptr<vcl::TForm> Form;
    vcl::TTreeView* Tree = nullptr;

    TTreeScene()
    {
        ResetPlatform();
        Form = std::make_unique<vcl::TForm>(nullptr);
        Form->SetBounds(0, 0, 440, 340);
        Tree = new vcl::TTreeView(Form.get());
        Tree->SetParent(Form.get());
        Tree->SetBounds(0, 0, 400, 300);
        Form->Show();
        vcl::Application()->ProcessMessages();
    }
    ~TTreeScene()
    {
        Tree = nullptr;
        Form.reset();
        vcl::Application()->ProcessMessages();
    }
    TTreeScene(const TTreeScene&) = delete;
    TTreeScene& operator=(const TTreeScene&) = delete;

    void AddRoots(int Count) const
    {
        vcl::TTreeNodes& nodes = *Tree->Items();
        for (int i = 0; i < Count; ++i) nodes.Add(nullptr, "Root");
    }
};

// Roots added one at a time, outside BeginUpdate, to a shown view, painted once after. With
// Scrolled, the view first holds as many roots and shows their middle.
void AddRoots(benchmark::State& State, bool Scrolled)
{
    const int count = static_cast<int>(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto scene = std::make_unique<TTreeScene>();
        if (Scrolled) {
            scene->AddRoots(count);
            scene->Tree->SetTopRow(count / 2);
            vcl::Application()->ProcessMessages();
        }
        State.ResumeTiming();
        scene->AddRoots(count);
        vcl::Application()->ProcessMessages();
        benchmark::DoNotOptimize(scene->Tree->TopRow());
        State.PauseTiming();
        scene.reset();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * count);
}

void BM_AddRootsAtTop(benchmark::State& State) { AddRoots(State, false); }
BENCHMARK(BM_AddRootsAtTop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AddRootsScrolledToMiddle(benchmark::State& State) { AddRoots(State, true); }
BENCHMARK(BM_AddRootsScrolledToMiddle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

#ifdef BENCH_HAVE_SETTINGS
std::string SettingsText(int Keys)
{
    std::string text = "[main]\n";
    for (int i = 0; i < Keys; ++i) text += "key" + std::to_string(i) + " = value\n";
    return text;
}

std::string ChoiceText(int Items)
{
    std::string text = "[main]\n; type: choice";
    for (int i = 0; i < Items; ++i) text += (i == 0 ? " item" : "|item") + std::to_string(i);
    text += "\nkey = item" + std::to_string(Items - 1) + "\n";
    return text;
}

void BM_ParseSettingsKeys(benchmark::State& State)
{
    const std::string text = SettingsText(static_cast<int>(State.range(0)));
    for (auto _ : State) benchmark::DoNotOptimize(inspector::TSettingsFile::Parse(text));
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ParseSettingsKeys)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ParseSettingsChoiceItems(benchmark::State& State)
{
    const std::string text = ChoiceText(static_cast<int>(State.range(0)));
    for (auto _ : State) benchmark::DoNotOptimize(inspector::TSettingsFile::Parse(text));
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ParseSettingsChoiceItems)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
#endif

std::string ButtonsForm(int Buttons)
{
    std::string text = "object Form1: TForm\n  ClientWidth = 800\n  ClientHeight = 600\n";
    for (int i = 0; i < Buttons; ++i) {
        const std::string n = std::to_string(i);
        text += "  object B" + n + ": TButton\n    Left = " + std::to_string(i % 700) +
                "\n    Top = " + std::to_string(i % 500) +
                "\n    Width = 60\n    Height = 20\n    Anchors = [akRight, akBottom]\n  end\n";
    }
    return text + "end\n";
}

std::string MenuForm(int Items)
{
    std::string text = "object Form1: TForm\n  object Menu: TPopupMenu\n";
    for (int i = 0; i < Items; ++i)
        text += "    object I" + std::to_string(i) + ": TMenuItem\n      Caption = 'Item'\n    end\n";
    return text + "  end\nend\n";
}

void ReadForms(benchmark::State& State, const std::string& Text)
{
    vcl::RegisterPlatformClasses();
    for (auto _ : State) {
        State.PauseTiming();
        ResetPlatform();
        State.ResumeTiming();
        std::unique_ptr<vcl::TComponent> form(vcl::ReadComponentFromText(Text, nullptr));
        form.reset();
        vcl::Application()->ProcessMessages();
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
}

// Read and freed again.
void BM_ReadFormOfButtons(benchmark::State& State) { ReadForms(State, ButtonsForm(static_cast<int>(State.range(0)))); }
BENCHMARK(BM_ReadFormOfButtons)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadFormOfMenuItems(benchmark::State& State) { ReadForms(State, MenuForm(static_cast<int>(State.range(0)))); }
BENCHMARK(BM_ReadFormOfMenuItems)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Characters typed one at a time at the end of a single-line edit control's text.
void BM_TypeIntoEdit(benchmark::State& State)
{
    const int count = static_cast<int>(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        ResetPlatform();
        auto form = std::make_unique<vcl::TForm>(nullptr);
        form->SetBounds(0, 0, 440, 100);
        auto* edit = new vcl::TEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(0, 0, 400, 24);
        form->Show();
        vcl::Application()->ProcessMessages();
        const win::HWND handle = edit->Handle();
        State.ResumeTiming();
        for (int i = 0; i < count; ++i)
            win::SendMessageA(handle, win::WM_CHAR, static_cast<win::WPARAM>('a' + i % 26), 0);
        State.PauseTiming();
        benchmark::DoNotOptimize(edit->Text().size());
        form.reset();
        vcl::Application()->ProcessMessages();
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * count);
}
BENCHMARK(BM_TypeIntoEdit)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
