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
    static std::vector<TControlCanvas*> list;
    return list;
}

}  // namespace

TControlCanvas::~TControlCanvas() { FreeHandle(); }

TClass TControlCanvas::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TControlCanvas, TCanvas>("TControlCanvas");
    return &info;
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
    auto* win = dynamic_cast<TWinControl*>(FControl);
    if (win == nullptr) win = FControl->Parent();
    if (win == nullptr) return;
    const win::HWND wnd = win->Handle();
    const win::HDC dc = gdi::GetDCEx(wnd, nullptr, gdi::DCX_CACHE | gdi::DCX_CLIPSIBLINGS);
    if (dc == nullptr) return;
    FDeviceWindow = wnd;
    FDeviceContext = dc;
    CanvasList().push_back(this);
    SetHandle(dc);
    if (win != FControl) {
        // A control without a window draws in its part of the parent's client area.
        const win::TRect bounds = FControl->BoundsRect();
        gdi::SetViewportOrgEx(dc, bounds.Left, bounds.Top, nullptr);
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
    const std::vector<TControlCanvas*> snapshot(CanvasList());
    for (TControlCanvas* canvas : snapshot)
        if (canvas->Control() == Control) canvas->FreeHandle();
}

}  // namespace vantrel::vcl
