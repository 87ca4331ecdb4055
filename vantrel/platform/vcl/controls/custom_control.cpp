#include <vantrel/platform/vcl/controls/custom_control.h>

#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/vcl/controls/canvas_binding.h>
#include <vantrel/platform/vcl/controls/control_canvas.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

using namespace win;

namespace {

// BeginPaint ... EndPaint, unless the message brought its own DC.
class TPaintGuard {
public:
    TPaintGuard(HWND Wnd, HDC Given) : FWnd(Wnd), FDC(Given)
    {
        if (FDC == nullptr) {
            FDC = gdi::BeginPaint(FWnd, &FPaint);
            FOwned = true;
        }
    }
    ~TPaintGuard()
    {
        if (FOwned) gdi::EndPaint(FWnd, &FPaint);
    }
    TPaintGuard(const TPaintGuard&) = delete;
    TPaintGuard& operator=(const TPaintGuard&) = delete;

    HDC DC() const { return FDC; }

private:
    HWND FWnd;
    HDC FDC;
    gdi::PAINTSTRUCT FPaint;
    bool FOwned = false;
};

}  // namespace

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>())
{
    FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl()
{
    // The canvas goes first; the window must not paint through it afterwards.
    DestroyHandle();
    FCanvas.reset();
}

TClass TCustomControl::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TCustomControl, TWinControl>("TCustomControl");
    return &info;
}

TClass TCustomControl::ClassType() const { return StaticClass(); }

TControlCanvas* TCustomControl::Canvas() const { return FCanvas.get(); }

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(HDC DC)
{
    FCanvas->FreeHandle();
    TCanvasBinding binding(*FCanvas, DC);
    Paint();
}

void TCustomControl::WMPaint(TWMPaint& Message)
{
    TPaintGuard guard(FHandle, Message.DC());
    if (guard.DC() != nullptr) PaintWindow(guard.DC());
    Message.Result = 0;
}

void TCustomControl::DestroyWnd()
{
    if (FCanvas != nullptr) FCanvas->FreeHandle();
    TWinControl::DestroyWnd();
}

void TCustomControl::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_PAINT: return CallHandler(*this, &TCustomControl::WMPaint, Message);
    default: break;
    }
    TWinControl::Dispatch(Message);
}

}  // namespace vantrel::vcl
