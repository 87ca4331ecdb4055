/*
 * Draws on a device context with a pen, brush and font that are selected into it only when a call
 * needs them. FState records which of these the DC currently holds: RequiredState adds what is
 * missing, and a change to a tool clears its flag so that the next drawing call selects it again.
 * The objects displaced by the first selection are kept and put back before the DC is let go or a
 * tool's handle is deleted. Painting methods raise Changing before they touch the DC and Changed
 * afterwards.
 */
#include <vantrel/platform/vcl/graphics/canvas.h>

#include <vantrel/platform/gdi/blit.h>
#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/graphics/graphic.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::vcl {

TCanvas::TCanvas()
{
    // TBrush::Changed deletes its old handle once its listeners return, so the handler is where
    // the DC has to let go of it.
    FPen.OnChange = TNotifyEvent::Bind(this, &TCanvas::PenChanged);
    FBrush.OnChange = TNotifyEvent::Bind(this, &TCanvas::BrushChanged);
    FFont.OnChange = TNotifyEvent::Bind(this, &TCanvas::FontChanged);
}

// This runs while the pen, brush and font members still exist, so their handles are out of the DC
// before their destructors run. The DC itself is not deleted here.
TCanvas::~TCanvas() { SetHandle(nullptr); }

TClass TCanvas::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TCanvas, TPersistent>("TCanvas");
    return &info;
}

TClass TCanvas::ClassType() const { return StaticClass(); }

win::HDC TCanvas::Handle()
{
    // Code that draws on the handle directly relies on the canvas's pen, brush and font (with
    // its text colour and the brush's background mode) being selected into it.
    Changing();
    // Changing comes before the caller draws; no Changed follows, because that drawing happens
    // after this returns.
    RequiredState({csHandleValid, csPenValid, csBrushValid, csFontValid});
    return FHandle;
}

void TCanvas::SetHandle(win::HDC Value)
{
    if (FHandle == Value) return;
    if (FHandle != nullptr) {
        // Must come before FHandle is cleared, since DeselectHandles does nothing without a DC.
        DeselectHandles();
        gdi::POINT pos;
        if (gdi::GetCurrentPositionEx(FHandle, &pos)) FPenPos = pos;
        FHandle = nullptr;
        FState.Exclude(csHandleValid);
    }
    if (Value != nullptr) {
        FHandle = Value;
        FState.Include(csHandleValid);
        // The pen position survives a change of DC: a canvas left at (30, 40) on one continues
        // from (30, 40) on the next.
        gdi::MoveToEx(FHandle, FPenPos.X, FPenPos.Y, nullptr);
    }
}

void TCanvas::FreeHandle() { SetHandle(nullptr); }

void TCanvas::FreeObjectHandles()
{
    // GDI does not delete a pen or brush that is still selected into a DC, so the originals go
    // back first.
    DeselectHandles();
    FPen.FreeHandle();
    FBrush.FreeHandle();
    FFont.FreeHandle();
}

void TCanvas::RequiredState(TCanvasState ReqState)
{
    // With the handle and pen already valid, LineTo's request for handle, pen and brush leaves
    // only the brush to select. The handle is dealt with first because the selections below need
    // it.
    const TCanvasState needed = ReqState - FState;
    if (needed.Empty()) return;
    if (needed.Contains(csHandleValid)) {
        CreateHandle();
        if (FHandle == nullptr) throw EInvalidOperation("Canvas does not allow drawing");
        FState.Include(csHandleValid);
    }
    if (needed.Contains(csFontValid)) SelectFont();
    if (needed.Contains(csPenValid)) SelectPen();
    if (needed.Contains(csBrushValid)) SelectBrush();
}

void TCanvas::SelectPen()
{
    const win::HGDIOBJ previous = gdi::SelectObject(FHandle, FPen.Handle());
    // Only the first displaced object is kept, as that is the DC's own; a later one could be a pen
    // of this canvas.
    if (FOldPen == nullptr) FOldPen = previous;
    // The mix mode is set with the pen, so a new Mode takes effect when the pen is next selected.
    gdi::SetROP2(FHandle, PenModeToRop2(FPen.Mode()));
    FState.Include(csPenValid);
}

void TCanvas::SelectBrush()
{
    const win::HGDIOBJ previous = gdi::SelectObject(FHandle, FBrush.Handle());
    if (FOldBrush == nullptr) FOldBrush = previous;
    const win::COLORREF color = ColorToColorRef(FBrush.Color());
    // The background colour and mode set here also govern text and the gaps in dashed lines. For a
    // brush that is not solid the colour is inverted, so red 0x0000FF gives 0xFFFF00; the mask
    // clears the top byte that the inversion sets.
    if (FBrush.Style() == bsSolid) {
        gdi::SetBkColor(FHandle, color);
        gdi::SetBkMode(FHandle, gdi::OPAQUE);
    } else {
        // Hatches and clear brushes leave what lies between their lines alone.
        gdi::SetBkColor(FHandle, ~color & 0x00FFFFFF);
        gdi::SetBkMode(FHandle, gdi::TRANSPARENT);
    }
    FState.Include(csBrushValid);
}

void TCanvas::SelectFont()
{
    const win::HGDIOBJ previous = gdi::SelectObject(FHandle, FFont.Handle());
    if (FOldFont == nullptr) FOldFont = previous;
    gdi::SetTextColor(FHandle, ColorToColorRef(FFont.Color()));
    FState.Include(csFontValid);
}

void TCanvas::DeselectHandles()
{
    if (FHandle == nullptr) return;
    if (FOldPen != nullptr) gdi::SelectObject(FHandle, FOldPen);
    if (FOldBrush != nullptr) gdi::SelectObject(FHandle, FOldBrush);
    if (FOldFont != nullptr) gdi::SelectObject(FHandle, FOldFont);
    FOldPen = FOldBrush = FOldFont = nullptr;
    // csHandleValid stays set: the DC remains in use and the next drawing call selects the tools
    // again.
    FState -= TCanvasState{csPenValid, csBrushValid, csFontValid};
}

void TCanvas::PenChanged(TObject*)
{
    // Without the flag the pen is not in the DC, and both FHandle and FOldPen may be null.
    if (!FState.Contains(csPenValid)) return;
    gdi::SelectObject(FHandle, FOldPen);
    FOldPen = nullptr;
    FState.Exclude(csPenValid);
}

void TCanvas::BrushChanged(TObject*)
{
    // Also reached from FBrush.Handle() when a system colour has gone stale, so the outdated brush
    // leaves the DC before it is deleted.
    if (!FState.Contains(csBrushValid)) return;
    gdi::SelectObject(FHandle, FOldBrush);
    FOldBrush = nullptr;
    FState.Exclude(csBrushValid);
}

void TCanvas::FontChanged(TObject*)
{
    if (!FState.Contains(csFontValid)) return;
    gdi::SelectObject(FHandle, FOldFont);
    FOldFont = nullptr;
    FState.Exclude(csFontValid);
}

void TCanvas::Refresh() { DeselectHandles(); }

void TCanvas::Changing()
{
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed()
{
    if (OnChange) OnChange(this);
}

win::TPoint TCanvas::PenPos()
{
    // The DC's own position comes first, since code drawing on the handle directly may have moved
    // it. Asking never creates a DC.
    if (FHandle != nullptr) {
        gdi::POINT pos;
        if (gdi::GetCurrentPositionEx(FHandle, &pos)) return pos;
    }
    return FPenPos;
}

void TCanvas::SetPenPos(win::TPoint Value) { MoveTo(Value.X, Value.Y); }

void TCanvas::MoveTo(int X, int Y)
{
    RequiredState({csHandleValid});
    gdi::MoveToEx(FHandle, X, Y, nullptr);
    FPenPos = win::Point(X, Y);
}

void TCanvas::LineTo(int X, int Y)
{
    Changing();
    // The brush is needed even for a line, because its background settings decide how the gaps of
    // a dashed pen look.
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    gdi::LineTo(FHandle, X, Y);
    FPenPos = win::Point(X, Y);
    Changed();
}

void TCanvas::Polyline(std::span<const win::TPoint> Points)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    gdi::Polyline(FHandle, Points.data(), static_cast<int>(Points.size()));
    Changed();
}

void TCanvas::Polygon(std::span<const win::TPoint> Points)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    gdi::Polygon(FHandle, Points.data(), static_cast<int>(Points.size()));
    Changed();
}

void TCanvas::FillRect(const win::TRect& Rect)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    // The brush is passed explicitly, so this works even if Handle() has just remade it and
    // BrushChanged has taken the old one out of the DC.
    gdi::FillRect(FHandle, &Rect, FBrush.Handle());
    Changed();
}

void TCanvas::FrameRect(const win::TRect& Rect)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    gdi::FrameRect(FHandle, &Rect, FBrush.Handle());
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    // The right and bottom edges are exclusive: (0, 0, 10, 10) covers pixels 0 to 9 each way.
    gdi::Rectangle(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    Changing();
    RequiredState({csHandleValid, csPenValid, csBrushValid});
    gdi::Ellipse(FHandle, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::DrawFocusRect(const win::TRect& Rect)
{
    Changing();
    RequiredState({csHandleValid, csBrushValid});
    // GDI draws this by XOR, so a second call with the same rectangle removes it.
    gdi::DrawFocusRect(FHandle, &Rect);
    Changed();
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic)
{
    // Nothing to draw means no Changing or Changed either.
    if (Graphic == nullptr || Graphic->Empty()) return;
    Changing();
    RequiredState({csHandleValid});
    // A 32 x 16 graphic at (10, 20) gets the rectangle (10, 20, 42, 36).
    Graphic->Draw(this, win::Rect(X, Y, win::CoordAdd(X, Graphic->Width()), win::CoordAdd(Y, Graphic->Height())));
    Changed();
}

void TCanvas::StretchDraw(const win::TRect& Rect, TGraphic* Graphic)
{
    if (Graphic == nullptr || Graphic->Empty()) return;
    Changing();
    RequiredState({csHandleValid});
    Graphic->Draw(this, Rect);
    Changed();
}

void TCanvas::CopyRect(const win::TRect& Dest, TCanvas* Source, const win::TRect& SourceRect)
{
    if (Source == nullptr) return;
    Changing();
    // When a blit converts between monochrome and colour, GDI uses the text and background colours
    // of the DCs, hence the font and brush here and the brush on the source.
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    Source->RequiredState({csHandleValid, csBrushValid});
    // Sizes of rectangles whose edges may lie anywhere in 32 bits, clamped to the coordinate range.
    const int width = win::RectWidth(Dest), height = win::RectHeight(Dest);
    const int sourceWidth = win::RectWidth(SourceRect), sourceHeight = win::RectHeight(SourceRect);
    if (width == sourceWidth && height == sourceHeight)
        gdi::BitBlt(FHandle, Dest.Left, Dest.Top, width, height, Source->FHandle, SourceRect.Left, SourceRect.Top,
                    FCopyMode);
    else
        gdi::StretchBlt(FHandle, Dest.Left, Dest.Top, width, height, Source->FHandle, SourceRect.Left, SourceRect.Top,
                        sourceWidth, sourceHeight, FCopyMode);
    Changed();
}

void TCanvas::TextOut(int X, int Y, std::string_view Text)
{
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    gdi::ExtTextOutA(FHandle, X, Y, FTextFlags, nullptr, Text.data(), static_cast<gdi::UINT>(Text.size()), nullptr);
    // The pen ends up after the text, so a following LineTo starts where the text stopped.
    MoveTo(win::CoordAdd(X, TextWidth(Text)), Y);
    Changed();
}

void TCanvas::TextRect(const win::TRect& Rect, int X, int Y, std::string_view Text)
{
    Changing();
    RequiredState({csHandleValid, csFontValid, csBrushValid});
    gdi::UINT options = FTextFlags | gdi::ETO_CLIPPED;
    // ETO_OPAQUE fills Rect with the background colour chosen by SelectBrush, not with the brush's
    // pattern; a clear brush leaves what is behind the text. Unlike TextOut, this does not move
    // the pen.
    if (FBrush.Style() != bsClear) options |= gdi::ETO_OPAQUE;
    gdi::ExtTextOutA(FHandle, X, Y, options, &Rect, Text.data(), static_cast<gdi::UINT>(Text.size()), nullptr);
    Changed();
}

win::TSize TCanvas::TextExtent(std::string_view Text)
{
    // Measuring depends on the selected font but paints nothing, so no change is announced.
    RequiredState({csHandleValid, csFontValid});
    win::TSize size;
    gdi::GetTextExtentPoint32A(FHandle, Text.data(), static_cast<int>(Text.size()), &size);
    return size;
}

TColor TCanvas::Pixels(int X, int Y)
{
    RequiredState({csHandleValid});
    // For a point outside the clipping region GetPixel returns CLR_INVALID, which is passed on as
    // it is.
    return static_cast<TColor>(gdi::GetPixel(FHandle, X, Y));
}

void TCanvas::SetPixels(int X, int Y, TColor Value)
{
    Changing();
    RequiredState({csHandleValid, csPenValid});
    gdi::SetPixel(FHandle, X, Y, ColorToColorRef(Value));
    Changed();
}

win::TRect TCanvas::ClipRect()
{
    RequiredState({csHandleValid});
    win::TRect result;
    gdi::GetClipBox(FHandle, &result);
    return result;
}

}  // namespace vantrel::vcl
