#pragma once
// TCanvas: drawing with a pen, a brush and a font on a device context.
//
// The canvas does not own its DC. Handle() asks CreateHandle() for one when none is bound
// (a plain canvas has none to give; control and bitmap canvases do). The pen, brush and font
// are selected into the DC lazily, just before a drawing call needs them (RequiredState), and
// a change to one of them deselects it so the next call realises the new one. Binding another
// DC, or none, first puts the DC's original pen, brush and font back, so no object of this
// canvas stays selected in a DC that goes away.

#include <span>
#include <string_view>

#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/graphics/brush.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/graphics/font.h>
#include <vantrel/platform/vcl/graphics/pen.h>
#include <vantrel/platform/vcl/object.h>
#include <vantrel/platform/vcl/set.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

class TGraphic;

enum TCanvasStateItem { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStateItem>;

// Raster operations for Draw, StretchDraw and CopyRect.
using TCopyMode = win::DWORD;
constexpr TCopyMode cmBlackness = 0x00000042;
constexpr TCopyMode cmDstInvert = 0x00550009;
constexpr TCopyMode cmMergeCopy = 0x00C000CA;
constexpr TCopyMode cmMergePaint = 0x00BB0226;
constexpr TCopyMode cmNotSrcCopy = 0x00330008;
constexpr TCopyMode cmNotSrcErase = 0x001100A6;
constexpr TCopyMode cmPatCopy = 0x00F00021;
constexpr TCopyMode cmPatInvert = 0x005A0049;
constexpr TCopyMode cmPatPaint = 0x00FB0A09;
constexpr TCopyMode cmSrcAnd = 0x008800C6;
constexpr TCopyMode cmSrcCopy = 0x00CC0020;
constexpr TCopyMode cmSrcErase = 0x00440328;
constexpr TCopyMode cmSrcInvert = 0x00660046;
constexpr TCopyMode cmSrcPaint = 0x00EE0086;
constexpr TCopyMode cmWhiteness = 0x00FF0062;

class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    static TClass StaticClass();
    TClass ClassType() const override;

    // The bound DC, with the pen, brush and font selected into it; when none is bound,
    // CreateHandle() is asked for one. A canvas that still
    // has none raises EInvalidOperation "Canvas does not allow drawing".
    win::HDC Handle();
    // Binds a DC (or none): the previous DC gets its original objects back first.
    void SetHandle(win::HDC Value);
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Unbinds the DC; derived canvases also give back the DC they obtained.
    virtual void FreeHandle();
    // Deselects the pen, brush and font and deletes their handles; the next drawing call makes
    // them again. For a canvas that paints seldom, so that it holds no drawing objects between
    // paints.
    void FreeObjectHandles();

    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    TFont* Font() { return &FFont; }
    void SetPen(TPen* Value) { FPen.Assign(Value); }
    void SetBrush(TBrush* Value) { FBrush.Assign(Value); }
    void SetFont(TFont* Value) { FFont.Assign(Value); }

    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }

    win::TPoint PenPos();
    void SetPenPos(win::TPoint Value);
    void MoveTo(int X, int Y);
    // Draws up to, not including, (X, Y) and moves there.
    void LineTo(int X, int Y);
    void Polyline(std::span<const win::TPoint> Points);
    void Polygon(std::span<const win::TPoint> Points);

    // With the brush, whatever its style: a clear brush paints nothing.
    void FillRect(const win::TRect& Rect);
    void FrameRect(const win::TRect& Rect);
    // Outlined with the pen, filled with the brush.
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const win::TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const win::TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void DrawFocusRect(const win::TRect& Rect);

    // The graphic at its own size with its top-left at (X, Y).
    void Draw(int X, int Y, TGraphic* Graphic);
    void StretchDraw(const win::TRect& Rect, TGraphic* Graphic);
    // Copies Source's SourceRect into Dest with CopyMode, scaling when the sizes differ.
    void CopyRect(const win::TRect& Dest, TCanvas* Source, const win::TRect& SourceRect);

    // Text in the font's colour; the background is the brush's colour, or left alone when the
    // brush is not solid.
    // ExtTextOut options TextOut and TextRect add to their own (ETO_RTLREADING for right-to-left
    // reading).
    gdi::UINT TextFlags() const { return FTextFlags; }
    void SetTextFlags(gdi::UINT Value) { FTextFlags = Value; }
    void TextOut(int X, int Y, std::string_view Text);
    // As TextOut, clipped to Rect; a solid brush fills Rect first.
    void TextRect(const win::TRect& Rect, int X, int Y, std::string_view Text);
    win::TSize TextExtent(std::string_view Text);
    int TextWidth(std::string_view Text) { return TextExtent(Text).cx; }
    int TextHeight(std::string_view Text) { return TextExtent(Text).cy; }

    TColor Pixels(int X, int Y);
    void SetPixels(int X, int Y, TColor Value);

    // Bounds of the drawable area, logical coordinates.
    win::TRect ClipRect();

    // Deselects pen, brush and font; the next drawing call selects them again.
    void Refresh();

    // Drawing is single-threaded here; the lock only counts, for code written against it.
    void Lock() { ++FLockCount; }
    void Unlock() { --FLockCount; }
    int LockCount() const { return FLockCount; }

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    // Asked by Handle() when no DC is bound; binds one with SetHandle or leaves it unbound.
    virtual void CreateHandle() {}
    // Makes sure the DC is bound and the listed objects are selected into it.
    void RequiredState(TCanvasState ReqState);
    virtual void Changing();
    virtual void Changed();

    TCanvasState State() const { return FState; }

private:
    void SelectPen();
    void SelectBrush();
    void SelectFont();
    void DeselectHandles();
    void PenChanged(TObject* Sender);
    void BrushChanged(TObject* Sender);
    void FontChanged(TObject* Sender);

    win::HDC FHandle = nullptr;
    TCanvasState FState;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    // What the DC held before this canvas selected its own objects.
    win::HGDIOBJ FOldPen = nullptr;
    win::HGDIOBJ FOldBrush = nullptr;
    win::HGDIOBJ FOldFont = nullptr;
    win::TPoint FPenPos;
    TCopyMode FCopyMode = cmSrcCopy;
    gdi::UINT FTextFlags = 0;
    int FLockCount = 0;
};

// Gives back the canvas's pen, brush and font handles when the scope ends, however it ends.
class TCanvasObjectsRelease {
public:
    explicit TCanvasObjectsRelease(TCanvas& Canvas) : FCanvas(Canvas) {}
    ~TCanvasObjectsRelease() { FCanvas.FreeObjectHandles(); }
    TCanvasObjectsRelease(const TCanvasObjectsRelease&) = delete;
    TCanvasObjectsRelease& operator=(const TCanvasObjectsRelease&) = delete;

private:
    TCanvas& FCanvas;
};

}  // namespace vantrel::vcl
