#include <vantrel/platform/vcl/controls/custom_control.h>

#include <vantrel/platform/gdi/blit.h>
#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/vcl/controls/canvas_binding.h>
#include <vantrel/platform/vcl/controls/control_canvas.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

using namespace win;

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>())
{
    FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl()
{
    // The canvas goes first; the window must not paint through it afterwards. What the window's
    // end sends (a lost capture, say) already finds the control on its way out.
    Destroying();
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
    Message.Result = 0;
    gdi::TPaintDCGuard guard(FHandle, Message.DC());
    if (guard.DC() == nullptr) return;
    // A DC handed in by the caller is painted as it is: the caller chose where drawing goes.
    if (!DoubleBuffered() || Message.DC() != nullptr) {
        PaintWindow(guard.DC());
        return;
    }
    const TRect client = ClientRect();
    gdi::TMemoryDCGuard memory(guard.DC());
    gdi::TGdiObjectGuard bitmap(gdi::CreateCompatibleBitmap(guard.DC(), client.Right, client.Bottom));
    if (!memory || bitmap.Get() == nullptr) {
        PaintWindow(guard.DC());
        return;
    }
    {
        gdi::TSelectObjectGuard selected(memory.DC(), bitmap.Get());
        Perform(WM_ERASEBKGND, HandleValue(memory.DC()), HandleValue(memory.DC()));
        PaintWindow(memory.DC());
        // The copy is clipped to what BeginPaint found invalid, as painting itself would be.
        gdi::BitBlt(guard.DC(), 0, 0, client.Right, client.Bottom, memory.DC(), 0, 0, gdi::SRCCOPY);
    }
}

void TCustomControl::DestroyWnd()
{
    if (FCanvas != nullptr) FCanvas->FreeHandle();
    TWinControl::DestroyWnd();
}

TMessageTable<TCustomControl> TCustomControl::MessageRoutes()
{
    static constexpr auto routes = MakeRoutes(std::to_array<TMessageRoute<TCustomControl>>({
        VANTREL_ROUTE(TCustomControl, WM_PAINT, WMPaint),
    }));
    return routes.Table();
}

void TCustomControl::Dispatch(TMessage& Message)
{
    if (!RouteMessage(*this, MessageRoutes(), Message)) TWinControl::Dispatch(Message);
}

}  // namespace vantrel::vcl
