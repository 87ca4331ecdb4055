#pragma once
// The drawing layer's answer to the window manager's default painting: frames, scroll bars,
// background erase, validation and the caret.

#include <vantrel/platform/win/default_painter.h>

namespace vantrel::gdi {

class TStandardPainter : public win::TDefaultPainter {
public:
    void PaintNonClient(win::HWND hwnd, win::WPARAM region) override;
    win::LRESULT EraseBackground(win::HWND hwnd, win::HDC dc) override;
    void ValidatePaint(win::HWND hwnd) override;
    win::HRGN CreateRegionHandle(const win::TRectSet& screenRegion) override;
    void DeleteRegionHandle(win::HRGN region) override;
    bool ResolveRegionHandle(win::HRGN region, win::TRectSet& out) override;
    void InvertCaret(win::HWND hwnd, const win::TRect& clientRect) override;
};

// Installs the one painter into the window manager.
void InstallStandardPainter();

}  // namespace vantrel::gdi
