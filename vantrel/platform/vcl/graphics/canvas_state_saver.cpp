// TCanvasStateSaver: the canvas's pen, brush and font put back as they were.

#include <vantrel/platform/vcl/graphics/canvas_state_saver.h>

namespace vantrel::vcl {

namespace {

bool SamePen(const TPen& A, const TPen& B)
{
    return A.Color() == B.Color() && A.Width() == B.Width() && A.Style() == B.Style() && A.Mode() == B.Mode();
}

bool SameBrush(const TBrush& A, const TBrush& B) { return A.Color() == B.Color() && A.Style() == B.Style(); }

}  // namespace

TCanvasStateSaver::TCanvasStateSaver(TCanvas& Canvas) : FCanvas(Canvas)
{
    FPen.Assign(Canvas.Pen());
    FBrush.Assign(Canvas.Brush());
    FFont.Assign(Canvas.Font());
}

TCanvasStateSaver::~TCanvasStateSaver()
{
    // Only what differs is assigned back: an assignment frees the object's realised handle, and
    // a canvas found as it was keeps its handles.
    if (!SamePen(*FCanvas.Pen(), FPen)) FCanvas.Pen()->Assign(&FPen);
    if (!SameBrush(*FCanvas.Brush(), FBrush)) FCanvas.Brush()->Assign(&FBrush);
    FCanvas.Font()->Assign(&FFont);  // a font that is the same already keeps its handle
}

}  // namespace vantrel::vcl
