#pragma once
// Scoped guards for device contexts and what is selected into them: each releases or restores
// on every path, exceptions included.

#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/objects.h>

namespace vantrel::gdi {

// A window's device context (GetWindowDC, or GetDC for the client area), released on scope exit.
class TWindowDCGuard {
public:
    enum TArea { aWindow, aClient };
    explicit TWindowDCGuard(win::HWND Wnd, TArea Area = aWindow)
        : FWnd(Wnd), FDC(Area == aWindow ? GetWindowDC(Wnd) : GetDC(Wnd))
    {}
    ~TWindowDCGuard()
    {
        if (FDC) ReleaseDC(FWnd, FDC);
    }
    TWindowDCGuard(const TWindowDCGuard&) = delete;
    TWindowDCGuard& operator=(const TWindowDCGuard&) = delete;

    win::HDC DC() const { return FDC; }
    explicit operator bool() const { return FDC != nullptr; }

private:
    win::HWND FWnd;
    win::HDC FDC;
};

// SaveDC on construction, RestoreDC to that state on scope exit: for a clip region (or any
// attribute) changed for a while.
class TSaveDCGuard {
public:
    explicit TSaveDCGuard(win::HDC DC) : FDC(DC), FSaved(DC != nullptr ? SaveDC(DC) : 0) {}
    ~TSaveDCGuard()
    {
        if (FSaved != 0) RestoreDC(FDC, FSaved);
    }
    TSaveDCGuard(const TSaveDCGuard&) = delete;
    TSaveDCGuard& operator=(const TSaveDCGuard&) = delete;

private:
    win::HDC FDC;
    int FSaved;
};

// BeginPaint ... EndPaint on a window, unless the caller hands in a DC of its own (the wParam
// of WM_PAINT), which is used as it is and left to the caller.
class TPaintDCGuard {
public:
    TPaintDCGuard(win::HWND Wnd, win::HDC Given) : FWnd(Wnd), FDC(Given)
    {
        if (FDC == nullptr) {
            FDC = BeginPaint(FWnd, &FPaint);
            FOwned = true;
        }
    }
    ~TPaintDCGuard()
    {
        if (FOwned) EndPaint(FWnd, &FPaint);
    }
    TPaintDCGuard(const TPaintDCGuard&) = delete;
    TPaintDCGuard& operator=(const TPaintDCGuard&) = delete;

    win::HDC DC() const { return FDC; }
    explicit operator bool() const { return FDC != nullptr; }

private:
    win::HWND FWnd;
    win::HDC FDC;
    PAINTSTRUCT FPaint;
    bool FOwned = false;
};

// Selects an object into a DC and selects the previous one back on scope exit.
class TSelectObjectGuard {
public:
    TSelectObjectGuard(win::HDC DC, win::HGDIOBJ Object) : FDC(DC), FOld(Object ? SelectObject(DC, Object) : nullptr) {}
    ~TSelectObjectGuard()
    {
        if (FOld) SelectObject(FDC, FOld);
    }
    TSelectObjectGuard(const TSelectObjectGuard&) = delete;
    TSelectObjectGuard& operator=(const TSelectObjectGuard&) = delete;

    // Whether the object went in (the DC and object were valid and compatible).
    explicit operator bool() const { return FOld != nullptr; }

private:
    win::HDC FDC;
    win::HGDIOBJ FOld;
};

// Sets the background mode and restores the old one on scope exit.
class TBkModeGuard {
public:
    TBkModeGuard(win::HDC DC, int Mode) : FDC(DC), FOld(SetBkMode(DC, Mode)) {}
    ~TBkModeGuard()
    {
        if (FOld != 0) SetBkMode(FDC, FOld);
    }
    TBkModeGuard(const TBkModeGuard&) = delete;
    TBkModeGuard& operator=(const TBkModeGuard&) = delete;

private:
    win::HDC FDC;
    int FOld;
};

// A memory DC compatible with another (nullptr: with the screen), deleted on scope exit.
class TMemoryDCGuard {
public:
    explicit TMemoryDCGuard(win::HDC Compatible) : FDC(CreateCompatibleDC(Compatible)) {}
    ~TMemoryDCGuard()
    {
        if (FDC) DeleteDC(FDC);
    }
    TMemoryDCGuard(const TMemoryDCGuard&) = delete;
    TMemoryDCGuard& operator=(const TMemoryDCGuard&) = delete;

    win::HDC DC() const { return FDC; }
    explicit operator bool() const { return FDC != nullptr; }

private:
    win::HDC FDC;
};

// Owns a created object (pen, brush, region...) and deletes it on scope exit.
class TGdiObjectGuard {
public:
    explicit TGdiObjectGuard(win::HGDIOBJ Object) : FObject(Object) {}
    ~TGdiObjectGuard()
    {
        if (FObject) DeleteObject(FObject);
    }
    TGdiObjectGuard(const TGdiObjectGuard&) = delete;
    TGdiObjectGuard& operator=(const TGdiObjectGuard&) = delete;

    win::HGDIOBJ Get() const { return FObject; }

private:
    win::HGDIOBJ FObject;
};

}  // namespace vantrel::gdi
