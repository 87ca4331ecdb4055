#pragma once
// The scene of the view's benchmarks: a shown form holding one TVantrelView whose client area is
// 800x600 once FitClient has run, with the value column starting at 400.

#include <memory>

#include "bench_support.h"
#include "tools/harness/view_form.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::bench {

constexpr int ClientW = 800;
constexpr int ClientH = 600;

inline void Pump() { vcl::Application()->ProcessMessages(); }

// A fresh window manager and drawing layer. Resetting takes every window away, so a benchmark
// that holds two scenes at once resets before making the first.
inline void ResetPlatform()
{
    win::ResetWindowManager();
    gdi::InitGraphics();
}

enum class TPlatformStart { Reset, Keep };

class TViewScene {
public:
    // The form is made but not shown: the scene sets its handlers and then calls Start.
    explicit TViewScene(TPlatformStart Platform)
    {
        if (Platform == TPlatformStart::Reset) ResetPlatform();
        harness::TViewForm made = harness::CreateViewForm(ClientW + 100, ClientH + 100);
        Form = std::move(made.Form);
        View = made.View;
        View->SetWidthOutline(ClientW / 2);
    }
    ~TViewScene()
    {
        // The value handler belongs to the scene built on this one, which is gone by now.
        View->OnGetNodeData = nullptr;
        View = nullptr;
        Form.reset();
        Pump();
    }
    TViewScene(const TViewScene&) = delete;
    TViewScene& operator=(const TViewScene&) = delete;

    // Shows the form as the player starts it.
    void Start() const { harness::StartForm(*Form); }

    vcl::TTreeNodes& Nodes() const { return *View->Items(); }
    vcl::TTreeNode* Root() const { return Nodes().GetFirstNode(); }

    // The frame, the header bar and the scroll bar (once there are more rows than fit) take
    // their share: the window grows until the client area is exactly 800x600.
    void FitClient() const
    {
        View->SetBounds(0, 0, ClientW + (View->Width() - View->ClientWidth()),
                        ClientH + (View->Height() - View->ClientHeight()));
        Pump();
    }

    std::unique_ptr<vcl::TForm> Form;
    TVantrelView* View = nullptr;  // owned by Form
};

}  // namespace vantrel::bench
