#pragma once
// TCanvasBinding: a canvas drawing on a DC it was handed (a paint DC, an owner-drawn item's
// DC) for the lifetime of the guard, locked meanwhile, and unbound again however drawing ends.
// Unbinding puts the DC's own objects back.

#include <vantrel/platform/vcl/graphics/canvas.h>

namespace vantrel::vcl {

class [[nodiscard]] TCanvasBinding {
public:
    TCanvasBinding(TCanvas& Canvas, win::HDC DC) : FCanvas(Canvas)
    {
        FCanvas.Lock();
        FCanvas.SetHandle(DC);
    }
    ~TCanvasBinding()
    {
        FCanvas.SetHandle(nullptr);
        FCanvas.Unlock();
    }
    TCanvasBinding(const TCanvasBinding&) = delete;
    TCanvasBinding& operator=(const TCanvasBinding&) = delete;

private:
    TCanvas& FCanvas;
};

}  // namespace vantrel::vcl
