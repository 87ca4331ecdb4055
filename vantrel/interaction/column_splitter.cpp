// The column splitter: the boundary between the name and the value column is grabbed in the
// header band and dragged with the left button. The band is non-client area, so the drag runs
// on the hit test, the cursor message and the non-client mouse messages; while it runs, a dotted
// line that inverts the pixels under it follows the pointer across the client area, and the
// release stores the pointer's x as WidthOutline.
//
// Index: the sizing line (DrawLine, StopSizing), the cursor and the hit test, the press, the
// moves, the two drops (a non-client and a client release).

#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/graphics/pen.h>

namespace vantrel {

using namespace vcl;
using win::TPoint;

namespace {

// Half the width of the split zone: the zone runs from WidthOutline - 3 to WidthOutline + 3.
constexpr int SplitZoneReach = 3;

// Keeps a copy of a canvas's pen in a temporary pen of its own and gives the values back when
// it goes, on every path.
class [[nodiscard]] TPenRestorer {
public:
    explicit TPenRestorer(TCanvas& Canvas) : FCanvas(Canvas) { FSaved.Assign(Canvas.Pen()); }
    ~TPenRestorer() { FCanvas.Pen()->Assign(&FSaved); }
    TPenRestorer(const TPenRestorer&) = delete;
    TPenRestorer& operator=(const TPenRestorer&) = delete;

private:
    TCanvas& FCanvas;
    TPen FSaved;
};

}  // namespace

// ---- The sizing line ----

void TVantrelView::DrawLine()
{
    FLineVisible = !FLineVisible;
    TCanvas& canvas = *Canvas();
    const TPenRestorer saved(canvas);
    TPen& pen = *canvas.Pen();
    pen.SetStyle(psDot);
    pen.SetColor(clBlack);
    // Every pixel under the line is inverted whatever the colour: a second line erases it.
    pen.SetMode(pmNot);
    pen.SetWidth(1);
    // From the client top through the window's height: past the client bottom, so the whole
    // column is covered; the header band is not touched.
    canvas.MoveTo(FSizingPos, 0);
    canvas.LineTo(FSizingPos, Height());
}

void TVantrelView::StopSizing()
{
    if (FLineVisible) DrawLine();
}

// ---- Cursor and hit test ----

void TVantrelView::WMSetCursor(TWMSetCursor& Message)
{
    win::TPoint screen;
    win::GetCursorPos(&screen);
    const TPoint p = ScreenToClient(screen);
    const bool inZone = p.Y <= 0 && p.X >= FWidthOutline - SplitZoneReach && p.X <= FWidthOutline + SplitZoneReach;
    if (inZone || FLineVisible) {
        // The handle kept is whatever cursor was up before; it is the system's or its setter's
        // and is never destroyed here.
        FSizeCursor = win::SetCursor(win::LoadCursorA(nullptr, win::IDC_SIZEWE));
        return;
    }
    FSizeCursor = nullptr;
    inherited::WMSetCursor(Message);
}

void TVantrelView::WMNCHitTest(TWMNCHitTest& Message)
{
    inherited::WMNCHitTest(Message);
    // The whole band above the client area, and the whole window while the line is up, is the
    // splitter's: moves and the release then come as non-client messages wherever the pointer
    // is over the control.
    if (ScreenToClient(Message.Pos()).Y < 0 || FLineVisible) Message.Result = win::HTSIZE;
}

// ---- The press ----

void TVantrelView::WMNCLButtonDown(TWMNCHitMessage& Message)
{
    const TPoint p = ScreenToClient(Message.Pos());
    // A cursor message in the zone must have put up the size cursor first.
    if (Message.HitTest() == win::HTSIZE && p.Y <= 0 && FSizeCursor != nullptr) {
        FSizing = true;
        FSizingPos = p.X;
        DrawLine();
        return;
    }
    if (p.Y > 0)
        inherited::WMNCLButtonDown(Message);
    else
        DefaultHandler(Message);
}

// ---- The moves ----

void TVantrelView::WMNCMouseMove(TWMNCHitMessage& Message)
{
    const TPoint p = ScreenToClient(Message.Pos());
    // A line that reached x = 0 stays there: FSizingPos 0 also means "no drag".
    if (((Message.HitTest() == win::HTSIZE && p.Y <= 0) || FLineVisible) && FSizing && FSizingPos != 0) {
        DrawLine();
        FSizingPos = p.X;
        DrawLine();
    }
}

void TVantrelView::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FLineVisible && FSizingPos != 0) {
        DrawLine();
        FSizingPos = X;
        DrawLine();
    }
    inherited::MouseMove(Shift, X, Y);
}

// ---- The drops ----
// WidthOutline is stored as it comes, without its setter (which would recreate the window) and
// without bounds: a release left of the client area gives a negative value, one right of it a
// value past the client width.

void TVantrelView::WMNCLButtonUp(TWMNCHitMessage& Message)
{
    if (!FSizing) {
        DefaultHandler(Message);
        return;
    }
    if (!FLineVisible) return;
    const int x = ScreenToClient(Message.Pos()).X;
    FSizing = false;
    DrawLine();
    StopSizing();
    FWidthOutline = x;
    FSizingPos = 0;
    RedrawBorder(nullptr);
    if (FEditorMode) UpdateEdit();
    // FSizeCursor stays: the next cursor message decides whether the size cursor stays up.
    SetCursor(crDefault);
    Invalidate();
}

void TVantrelView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FSizing && FLineVisible) {
        FSizing = false;
        DrawLine();
        StopSizing();
        FWidthOutline = X;
        FSizingPos = 0;
        RedrawBorder(nullptr);
        if (FEditorMode) UpdateEdit();
        Invalidate();
        SetCursor(crDefault);
        FLineVisible = false;
        FSizeCursor = nullptr;
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

}  // namespace vantrel
