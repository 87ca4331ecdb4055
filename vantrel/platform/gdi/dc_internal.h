#pragma once
// The state behind an HDC, for code inside the drawing layer (shapes, blits, text).
//
// How drawing code maps coordinates and clips:
//   * Every API coordinate is logical. `dc.ToDevice(p)` turns it into surface pixels:
//     device = logical - window origin + viewport origin + the DC's origin on its surface
//     (a window's or client area's top-left on the screen; 0 for memory DCs and the screen DC).
//   * `dc.Surface()` is the pixel buffer to write: the screen for window DCs, the selected
//     bitmap's pixels for memory DCs.
//   * `dc.Clip()` is the set of surface pixels that may change, in surface coordinates, already
//     intersected with the window's visible region, the paint region of BeginPaint, the clip
//     region selected by the program and the surface bounds. Write a pixel only if it lies in
//     one of `dc.Clip().Rects()`; intersect your rectangles with each of them (the rectangles are
//     disjoint, so nothing is written twice).
//   * Text uses TextColor(), BkColor() and BkMode() (OPAQUE fills the text cell with BkColor),
//     TextAlign() and, for TA_UPDATECP, CurrentPosition()/SetCurrentPosition() in logical units.
//     The selected font is Font(); ResolveFont() gives its LOGFONTA.

#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/win/rect_set.h>
#include <vantrel/platform/win/types.h>

#include <cstdint>
#include <vector>

namespace vantrel::gdi {

enum class TDcKind { dkScreen, dkWindow, dkClient, dkMemory };

// Attributes that SaveDC saves and RestoreDC brings back.
struct TDcAttributes {
    HPEN Pen = nullptr;
    HBRUSH Brush = nullptr;
    HFONT Font = nullptr;
    HBITMAP Bitmap = nullptr;  // memory DCs only
    COLORREF TextColor = 0x000000;
    COLORREF BkColor = 0xFFFFFF;
    int BkMode = OPAQUE;
    int Rop2 = R2_COPYPEN;
    int StretchMode = BLACKONWHITE;
    UINT TextAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    POINT ViewportOrg;
    POINT WindowOrg;
    POINT CurrentPos;
    POINT BrushOrg;
    bool HasClip = false;
    win::TRectSet ClipRgn;  // device units relative to the DC origin (SelectClipRgn's convention)
};

class TDeviceContext {
public:
    TDeviceContext(TDcKind kind, HWND window);
    TDeviceContext(const TDeviceContext&) = delete;
    TDeviceContext& operator=(const TDeviceContext&) = delete;

    TDcKind Kind() const { return FKind; }
    HWND Window() const { return FWindow; }
    bool IsMemory() const { return FKind == TDcKind::dkMemory; }

    // Pixels this DC draws into.
    TSurface& Surface();
    // Surface position of the DC's logical origin with no viewport or window offsets. A window
    // DC keeps it until the window manager's geometry version moves on, so drawing calls do not
    // walk the parent chain each time.
    POINT DcOrigin() const;
    // Logical -> surface.
    POINT ToDevice(POINT logical) const;
    win::TRect ToDevice(const win::TRect& logical) const;
    // Surface -> logical.
    POINT ToLogical(POINT device) const;
    win::TRect ToLogical(const win::TRect& device) const;
    // Offset to add to a logical coordinate to get a surface coordinate.
    POINT LogicalToDeviceOffset() const;

    // Pixels that may be drawn, in surface coordinates (see the top of this file).
    const win::TRectSet& Clip();
    // Drops the cached clip; called whenever something it depends on changes.
    void InvalidateClip() { FClipValid = false; }

    // Writes one surface pixel if it lies inside the clip; no raster operation applied.
    void PlotDevice(int x, int y, TPixel pixel);
    // Fills a surface rectangle, clipped, with one pixel value.
    void FillDevice(const win::TRect& deviceRect, TPixel pixel);

    COLORREF TextColor() const { return FAttr.TextColor; }
    COLORREF BkColor() const { return FAttr.BkColor; }
    int BkMode() const { return FAttr.BkMode; }
    int Rop2() const { return FAttr.Rop2; }
    UINT TextAlign() const { return FAttr.TextAlign; }
    HFONT Font() const { return FAttr.Font; }
    HPEN Pen() const { return FAttr.Pen; }
    HBRUSH Brush() const { return FAttr.Brush; }
    HBITMAP Bitmap() const { return FAttr.Bitmap; }
    POINT CurrentPosition() const { return FAttr.CurrentPos; }
    void SetCurrentPosition(POINT logical) { FAttr.CurrentPos = logical; }

    TDcAttributes& Attributes() { return FAttr; }
    const TDcAttributes& Attributes() const { return FAttr; }
    std::vector<TDcAttributes>& SavedStates() { return FSaved; }

    // BeginPaint's update region, in screen coordinates.
    void SetPaintRegion(const win::TRectSet& screenRegion);
    // GetDCEx's region, in screen coordinates: kept (intersect) or removed (exclude).
    void SetExtraRegion(const win::TRectSet& screenRegion, bool exclude);

private:
    void RecomputeClip();

    TDcKind FKind;
    HWND FWindow;
    TDcAttributes FAttr;
    std::vector<TDcAttributes> FSaved;
    bool FHasPaintRegion = false;
    win::TRectSet FPaintRegion;
    bool FHasExtraRegion = false;
    bool FExtraExclude = false;
    win::TRectSet FExtraRegion;
    mutable bool FOriginValid = false;
    mutable std::uint64_t FOriginVersion = 0;
    mutable POINT FOrigin;
    bool FClipValid = false;
    std::uint64_t FClipVersion = 0;
    win::TRect FClipSurfaceBounds;
    POINT FClipOrigin;
    win::TRectSet FClip;
};

// The live DC behind a handle, or nullptr.
TDeviceContext* ResolveDc(HDC dc);
// The LOGFONTA of a live font (stock fonts included), or nullptr.
const LOGFONTA* ResolveFont(HFONT font);

}  // namespace vantrel::gdi
