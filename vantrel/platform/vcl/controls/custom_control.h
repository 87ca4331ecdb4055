#pragma once
// TCustomControl: a windowed control that paints itself. During WM_PAINT, Canvas() is bound to
// the paint DC (BeginPaint ... EndPaint) and Paint runs; outside a paint cycle the canvas
// draws on a client DC that is obtained on first use and released by the application's idle
// step, by TApplication::FreeDeviceContexts and when the window is destroyed.

#include <memory>

#include <vantrel/platform/vcl/controls/control_canvas.h>
#include <vantrel/platform/vcl/controls/win_control.h>

namespace vantrel::vcl {

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    TControlCanvas* Canvas() const;

    // The messages whose handlers this class introduces; Dispatch routes them and hands the rest on.
    static TMessageTable<TCustomControl> MessageRoutes();
    // Routes WM_PAINT, which no ancestor has a handler for.
    void Dispatch(win::TMessage& Message) override;

protected:
    virtual void Paint();
    // BeginPaint (or the DC in wParam), the canvas bound to it, Paint, then unbinding and
    // EndPaint, through guards that also run when Paint raises.
    virtual void WMPaint(TWMPaint& Message);
    // Paints the control through the canvas; called by WMPaint with the canvas bound.
    void PaintWindow(win::HDC DC) override;
    void DestroyWnd() override;

private:
    std::unique_ptr<TControlCanvas> FCanvas;
};

}  // namespace vantrel::vcl
