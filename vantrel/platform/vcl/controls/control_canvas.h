#pragma once
// TControlCanvas: the canvas of a control. Bound by the control during painting; otherwise it
// obtains a client DC of its control on first use and keeps it until the application's idle
// step (FreeDeviceContexts), until its control's window is destroyed, or until FreeHandle.
// The pen, brush and font stay the same across DCs.

#include <vantrel/platform/vcl/graphics/canvas.h>

namespace vantrel::vcl {

class TControl;
class TWinControl;

class TControlCanvas : public TCanvas {
public:
    TControlCanvas() = default;
    ~TControlCanvas() override;

    static TClass StaticClass();
    TClass ClassType() const override;

    TControl* Control() const { return FControl; }
    void SetControl(TControl* Value);

    // Unbinds the DC, giving back a DC the canvas obtained itself.
    void FreeHandle() override;

protected:
    void CreateHandle() override;

private:
    TControl* FControl = nullptr;
    win::HWND FDeviceWindow = nullptr;
    win::HDC FDeviceContext = nullptr;
};

// Gives back the DCs of every control canvas that obtained one (the idle step does this).
void FreeDeviceContexts();
// The same for the canvases of one control (its window is going away).
void FreeDeviceContext(const TControl* Control);

}  // namespace vantrel::vcl
