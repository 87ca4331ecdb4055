#pragma once
// The window manager's default handling of painting messages needs the drawing layer, which sits
// above it. The drawing layer installs an implementation of this interface when it starts, so the
// window manager can call down the standard painting without depending on it.

#include <vantrel/platform/win/rect_set.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::win {

class TDefaultPainter {
public:
    virtual ~TDefaultPainter() = default;
    // Default WM_NCPAINT: the standard border, client edge and scroll bars. `region` is the
    // message's wParam: 1 for the whole frame, else a region handle in screen coordinates.
    virtual void PaintNonClient(HWND hwnd, WPARAM region) = 0;
    // Default WM_ERASEBKGND: fills the update area with the class background brush; returns
    // non-zero when it erased.
    virtual LRESULT EraseBackground(HWND hwnd, HDC dc) = 0;
    // Default WM_PAINT: BeginPaint/EndPaint, which validates the update region.
    virtual void ValidatePaint(HWND hwnd) = 0;
    // Region handles that the window manager hands to WM_NCPAINT for a partial frame.
    virtual HRGN CreateRegionHandle(const TRectSet& screenRegion) = 0;
    virtual void DeleteRegionHandle(HRGN region) = 0;
    // Region handle given to InvalidateRgn / ValidateRgn, resolved to its pixels.
    virtual bool ResolveRegionHandle(HRGN region, TRectSet& out) = 0;
    // The caret: inverts the rectangle (client coordinates) where the window may draw.
    virtual void InvertCaret(HWND hwnd, const TRect& clientRect) = 0;
};

// Installs the painter (nullptr removes it); without one the defaults paint nothing.
void SetDefaultPainter(TDefaultPainter* painter);
TDefaultPainter* DefaultPainter();

}  // namespace vantrel::win
