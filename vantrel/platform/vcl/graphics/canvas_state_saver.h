#pragma once
// TCanvasStateSaver: keeps a canvas's pen, brush and font as they were when the saver was made
// and gives them back when it goes, on every path, exceptions included. A painter opens one so
// that whoever draws on the canvas next finds it as it left it.

#include <vantrel/platform/vcl/graphics/brush.h>
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/graphics/font.h>
#include <vantrel/platform/vcl/graphics/pen.h>

namespace vantrel::vcl {

class [[nodiscard]] TCanvasStateSaver {
public:
    explicit TCanvasStateSaver(TCanvas& Canvas);
    ~TCanvasStateSaver();
    TCanvasStateSaver(const TCanvasStateSaver&) = delete;
    TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

private:
    TCanvas& FCanvas;
    // Copies of the values only: they never realise a drawing object of their own.
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
};

}  // namespace vantrel::vcl
