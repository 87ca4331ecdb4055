#include <vantrel/platform/vcl/controls/control_canvas.h>

#include <algorithm>
#include <vector>

#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/vcl/controls/win_control.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

namespace {

// Canvases holding a DC they obtained themselves, the oldest first.
std::vector<TControlCanvas*>& CanvasList()
{
    static std::vector<TControlCanvas*> List;
    return List;
}

}  // namespace

TControlCanvas::~TControlCanvas() { FreeHandle(); }

TClass TControlCanvas::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TControlCanvas, TCanvas>("TControlCanvas");
    return &Info;
}

TClass TControlCanvas::ClassType() const { return StaticClass(); }

void TControlCanvas::SetControl(TControl* Value)
{
    if (FControl == Value) return;
    FreeHandle();
    FControl = Value;
}

void TControlCanvas::CreateHandle()
{
    if (FControl == nullptr) return;
    auto* Win = dynamic_cast<TWinControl*>(FControl);
    if (Win == nullptr) Win = FControl->Parent();
    if (Win == nullptr) return;
    const win::HWND Wnd = Win->Handle();
    const win::HDC DC = gdi::GetDCEx(Wnd, nullptr, gdi::DCX_CACHE | gdi::DCX_CLIPSIBLINGS);
    if (DC == nullptr) return;
    FDeviceWindow = Wnd;
    FDeviceContext = DC;
    CanvasList().push_back(this);
    SetHandle(DC);
    if (Win != FControl) {
        // A control without a window draws in its part of the parent's client area.
        gdi::SetViewportOrgEx(DC, FControl->Left(), FControl->Top(), nullptr);
    }
}

void TControlCanvas::FreeHandle()
{
    if (FDeviceContext == nullptr) {
        TCanvas::FreeHandle();
        return;
    }
    // Unbinding first puts the DC's own objects back before the DC goes.
    SetHandle(nullptr);
    gdi::ReleaseDC(FDeviceWindow, FDeviceContext);
    FDeviceContext = nullptr;
    FDeviceWindow = nullptr;
    std::erase(CanvasList(), this);
}

void FreeDeviceContexts()
{
    // FreeHandle takes each canvas out of the list.
    while (!CanvasList().empty()) CanvasList().back()->FreeHandle();
}

void FreeDeviceContext(const TControl* Control)
{
    const std::vector<TControlCanvas*> Snapshot(CanvasList());
    for (TControlCanvas* Canvas : Snapshot)
        if (Canvas->Control() == Control) Canvas->FreeHandle();
}

}  // namespace vantrel::vcl
