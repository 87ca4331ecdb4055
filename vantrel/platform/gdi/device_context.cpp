// Device contexts: the state behind an HDC and the calls that make, map and set it.
//   - helpers: the object table, counting the objects a DC holds selected, making and freeing DCs
//   - TDeviceContext: its surface, the logical-to-device mapping, the clip, device-pixel writes;
//     looking up a DC or a font by handle
//   - DC lifetime: GetDC, GetWindowDC, GetDCEx, ReleaseDC, BeginPaint/EndPaint, memory DCs,
//     WindowFromDC
//   - saved states: SaveDC, RestoreDC; GetDeviceCaps
//   - coordinates: viewport, window and brush origins, the current position, LPtoDP and DPtoLP
//   - attributes: background mode and colour, text colour, mix mode, text alignment, stretch mode

#include <vantrel/platform/gdi/device_context.h>

#include <algorithm>
#include <memory>
#include <utility>

#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/object_table.h>
#include <vantrel/platform/gdi/pixel_fill.h>
#include <vantrel/platform/gdi/regions.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/gdi/window_access.h>
#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel::gdi {

namespace {

TGdiObjectTable& Table() { return TGdiObjectTable::Instance(); }

// Each live copy of a TDcAttributes holds its own count on the objects it names: the current
// attributes hold one, and so does each saved state. Every call here needs a matching
// ReleaseSelections when that copy is dropped.
void AddSelections(const TDcAttributes& a)
{
    // Null handles are skipped because Bitmap stays null in all but memory DCs.
    for (HGDIOBJ h : {a.Pen, a.Brush, a.Font, a.Bitmap})
        if (h) Table().AddSelection(h);
}

void ReleaseSelections(const TDcAttributes& a)
{
    for (HGDIOBJ h : {a.Pen, a.Brush, a.Font, a.Bitmap})
        if (h) Table().ReleaseSelection(h);
}

// Makes a DC with stock attributes and hands its ownership to the object table; callers keep just
// the handle. The selections are counted once all the handles are filled in, so DestroyDc can
// release the same set.
HDC NewDc(TDcKind kind, HWND hwnd)
{
    auto dc = std::make_shared<TDeviceContext>(kind, hwnd);
    TDcAttributes& a = dc->Attributes();
    a.Pen = Table().Stock(BLACK_PEN);
    a.Brush = Table().Stock(WHITE_BRUSH);
    a.Font = Table().Stock(SYSTEM_FONT);
    if (kind == TDcKind::dkMemory) a.Bitmap = Table().DefaultBitmap();
    AddSelections(a);
    return TGdiObjectTable::AsDc(Table().Add(TObjectKind::okDc, std::move(dc)));
}

// Gives back the counts of the current attributes and of each state still on the saved stack, so a
// DC may be destroyed without balancing its SaveDC calls. The state is read before Remove, since
// the table owns it. An unknown handle is ignored.
void DestroyDc(HDC handle)
{
    TDeviceContext* dc = Table().Dc(handle);
    if (!dc) return;
    ReleaseSelections(dc->Attributes());
    for (const TDcAttributes& saved : dc->SavedStates()) ReleaseSelections(saved);
    Table().Remove(TGdiObjectTable::AsObject(handle));
}

}  // namespace

// ---- TDeviceContext ----

TDeviceContext::TDeviceContext(TDcKind kind, HWND window) : FKind(kind), FWindow(window) {}

TSurface& TDeviceContext::Surface()
{
    if (FKind == TDcKind::dkMemory) {
        // A selected bitmap that no longer resolves falls back to the default one, so the caller
        // still gets a surface to draw on.
        if (TBitmapData* b = Table().Bitmap(FAttr.Bitmap)) return b->Pixels;
        return Table().Bitmap(Table().DefaultBitmap())->Pixels;
    }
    return ScreenSurface();
}

POINT TDeviceContext::DcOrigin() const
{
    if (FKind != TDcKind::dkWindow && FKind != TDcKind::dkClient) return {};
    // Every move, size, show, z-order or parent change and every destruction moves the version
    // on, so an origin taken at the same version is still where the window is.
    const std::uint64_t version = wm::VisibleRegionsVersion();
    // The version alone decides whether the cached origin holds, so repeated drawing calls cost
    // one comparison instead of a window lookup.
    if (!FOriginValid || version != FOriginVersion) {
        FOrigin = FKind == TDcKind::dkWindow ? wm::WindowOrigin(FWindow) : wm::ClientOrigin(FWindow);
        FOriginVersion = version;
        FOriginValid = true;
    }
    return FOrigin;
}

POINT TDeviceContext::LogicalToDeviceOffset() const
{
    // Every mapped coordinate is clamped to the coordinate range, so the drawing code that
    // works on device pixels can add and subtract two of them in 32 bits.
    const POINT o = DcOrigin();
    // Summed in 64 bits before clamping. With a client area at x = 100, a viewport origin of 10
    // and a window origin of 30, the offset is 100 + 10 - 30 = 80, so logical x 5 lands on surface
    // x 85.
    return {win::ClampCoord(std::int64_t{o.X} + FAttr.ViewportOrg.X - FAttr.WindowOrg.X),
            win::ClampCoord(std::int64_t{o.Y} + FAttr.ViewportOrg.Y - FAttr.WindowOrg.Y)};
}

POINT TDeviceContext::ToDevice(POINT logical) const
{
    const POINT d = LogicalToDeviceOffset();
    return {win::CoordAdd(logical.X, d.X), win::CoordAdd(logical.Y, d.Y)};
}

win::TRect TDeviceContext::ToDevice(const win::TRect& logical) const
{
    const POINT d = LogicalToDeviceOffset();
    return win::CoordOffset(logical, d.X, d.Y);
}

// Undoes ToDevice by subtracting the same offset; a point that was clamped on the way in does not
// come back to its first value.
POINT TDeviceContext::ToLogical(POINT device) const
{
    const POINT d = LogicalToDeviceOffset();
    return {win::CoordSub(device.X, d.X), win::CoordSub(device.Y, d.Y)};
}

win::TRect TDeviceContext::ToLogical(const win::TRect& device) const
{
    const POINT d = LogicalToDeviceOffset();
    // Widened to 64 bits before the sign change, so the negation cannot overflow.
    return win::CoordOffset(device, -std::int64_t{d.X}, -std::int64_t{d.Y});
}

void TDeviceContext::SetPaintRegion(const win::TRectSet& screenRegion)
{
    // The flag tells "no paint region" from an empty one: without a region nothing is cut away,
    // while an empty region blocks all drawing.
    FHasPaintRegion = true;
    FPaintRegion = screenRegion;
    FClipValid = false;
}

// Returns the cached clip, rebuilt when the window geometry, the surface bounds or the origin has
// changed. Changes to the program clip or the extra regions are not noticed by this comparison and
// must clear FClipValid. The reference is to the cache itself, so a later call may change what it
// shows.
const win::TRectSet& TDeviceContext::Clip()
{
    // Memory DCs do not depend on any window, so a fixed version keeps window changes from
    // discarding their clip.
    const std::uint64_t version = FKind == TDcKind::dkMemory ? 0 : wm::VisibleRegionsVersion();
    const TSurface& s = Surface();
    const POINT origin = DcOrigin();
    if (!FClipValid || version != FClipVersion || s.Bounds() != FClipSurfaceBounds || origin != FClipOrigin) {
        FClipVersion = version;
        FClipSurfaceBounds = s.Bounds();
        // Must be stored before RecomputeClip, which shifts the program clip by it.
        FClipOrigin = origin;
        RecomputeClip();
        FClipValid = true;
    }
    return FClip;
}

void TDeviceContext::RecomputeClip()
{
    // Starts from the whole surface and each later step can just take pixels away, so the result
    // never reaches outside the pixel buffer.
    FClip = win::TRectSet(Surface().Bounds());
    if (FKind == TDcKind::dkWindow || FKind == TDcKind::dkClient) {
        win::TRectSet visible;
        // With no visible region to be had, the set is emptied and the DC draws nothing.
        if (!wm::VisibleRegion(FWindow, FKind == TDcKind::dkClient, visible)) visible.Clear();
        FClip.Intersect(visible);
    }
    if (FHasPaintRegion) FClip.Intersect(FPaintRegion);
    if (FHasExtraRegion) {
        if (FExtraExclude)
            FClip.Subtract(FExtraRegion);
        else
            FClip.Intersect(FExtraRegion);
    }
    if (FAttr.HasClip) {
        // Works on a copy because the stored region must stay relative to the DC origin and so
        // follow a moved window. A clip of (0, 0, 10, 10) in a window at (100, 50) becomes (100,
        // 50, 110, 60) on the surface.
        win::TRectSet program = FAttr.ClipRgn;
        OffsetRegionSet(program, FClipOrigin.X, FClipOrigin.Y);
        FClip.Intersect(program);
    }
}

void TDeviceContext::SetExtraRegion(const win::TRectSet& screenRegion, bool exclude)
{
    FHasExtraRegion = true;
    FExtraExclude = exclude;
    FExtraRegion = screenRegion;
    FClipValid = false;
}

void TDeviceContext::PlotDevice(int x, int y, TPixel pixel)
{
    // Looks the point up in the clip for each pixel; FillDevice suits areas better, as it clips by
    // rectangles.
    if (Clip().Contains({x, y})) Surface().Set(x, y, pixel);
}

void TDeviceContext::FillDevice(const win::TRect& deviceRect, TPixel pixel)
{
    TSurface& s = Surface();
    for (const win::TRect& c : Clip().Rects()) {
        const win::TRect r = win::IntersectRects(c, deviceRect);
        FillSurfaceRect(s, r, pixel);
    }
}

TDeviceContext* ResolveDc(HDC dc) { return Table().Dc(dc); }

const LOGFONTA* ResolveFont(HFONT font)
{
    TFontData* f = Table().Font(font);
    return f ? &f->Log : nullptr;
}

// ---- DC lifetime ----

HDC GetDC(HWND hwnd)
{
    InitGraphics();
    // A null window means the whole screen, whereas a handle to no existing window fails. Each
    // successful call makes a new DC with default attributes, so nothing set on an earlier one
    // carries over.
    if (!hwnd) return NewDc(TDcKind::dkScreen, nullptr);
    if (!wm::WindowExists(hwnd)) return nullptr;
    return NewDc(TDcKind::dkClient, hwnd);
}

HDC GetWindowDC(HWND hwnd)
{
    InitGraphics();
    if (!hwnd) return NewDc(TDcKind::dkScreen, nullptr);
    if (!wm::WindowExists(hwnd)) return nullptr;
    return NewDc(TDcKind::dkWindow, hwnd);
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    HDC dc = (flags & DCX_WINDOW) ? GetWindowDC(hwnd) : GetDC(hwnd);
    // Without one of the region flags the clip argument is ignored.
    if (!dc || !(flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) return dc;
    TDeviceContext* state = ResolveDc(dc);
    // A region of 1 means "everything", as WM_NCPAINT passes it.
    if (win::HandleValue(clip) == 1) return dc;
    // The region is taken in screen coordinates, and exclusion wins when both flags are set. If
    // the handle is not a region, intersecting leaves nothing to draw on, while excluding alone
    // removes nothing.
    if (TRegionData* r = Table().Region(clip))
        state->SetExtraRegion(r->Set, (flags & DCX_EXCLUDERGN) != 0);
    else if (flags & DCX_INTERSECTRGN)
        state->SetExtraRegion(win::TRectSet(), false);
    return dc;
}

int ReleaseDC(HWND, HDC dc)
{
    TDeviceContext* state = ResolveDc(dc);
    // Memory DCs are refused here and end through DeleteDC. The window argument plays no part.
    if (!state || state->IsMemory()) return 0;
    DestroyDc(dc);
    return 1;
}

// Takes the pending update region and makes a client DC limited to it, then has the background
// erased through that same DC, so erasing stays inside the update region too. The DC and the
// hidden caret last until EndPaint.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    InitGraphics();
    if (!ps || !wm::WindowExists(hwnd)) return nullptr;
    win::TRectSet update;
    bool erase = false;
    // With no pending region the DC is still made, but its clip is empty.
    if (!wm::TakePaintRegion(hwnd, update, erase)) update.Clear();
    HDC dc = NewDc(TDcKind::dkClient, hwnd);
    ResolveDc(dc)->SetPaintRegion(update);
    *ps = PAINTSTRUCT{};
    ps->hdc = dc;
    wm::HideCaret(hwnd);
    // A zero reply to WM_ERASEBKGND means the background was not erased, so fErase leaves that to
    // the painting code.
    if (erase) ps->fErase = wm::Send(hwnd, win::WM_ERASEBKGND, win::HandleValue(dc), 0) == 0 ? TRUE : FALSE;
    const POINT origin = wm::ClientOrigin(hwnd);
    if (!update.IsEmpty()) {
        const win::TRect b = update.Bounds();
        // The update region is in screen coordinates and rcPaint in client ones: bounds of (120,
        // 80, 220, 130) with the client area at (100, 50) give (20, 30, 120, 80).
        ps->rcPaint = win::CoordOffset(b, -std::int64_t{origin.X}, -std::int64_t{origin.Y});
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps) return FALSE;
    const BOOL released = ReleaseDC(hwnd, ps->hdc) ? TRUE : FALSE;
    // Balances the HideCaret of BeginPaint, even when the DC was already gone.
    wm::ShowCaret(hwnd);
    return released;
}

HDC CreateCompatibleDC(HDC dc)
{
    InitGraphics();
    // The given DC is just checked, and none of its attributes are copied; null is accepted.
    if (dc && !ResolveDc(dc)) return nullptr;
    return NewDc(TDcKind::dkMemory, nullptr);
}

BOOL DeleteDC(HDC dc)
{
    if (!ResolveDc(dc)) return FALSE;
    DestroyDc(dc);
    return TRUE;
}

HWND WindowFromDC(HDC dc)
{
    TDeviceContext* s = ResolveDc(dc);
    // Screen and memory DCs have no window, so null does not by itself mean a bad handle.
    return s ? s->Window() : nullptr;
}

// ---- saved states ----

int SaveDC(HDC dc)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return 0;
    // The copy on the stack needs counts of its own, added next. Paint and extra regions are not
    // attributes, so saving and restoring leave them alone. The value returned is the new depth,
    // so 0 is free to mean failure.
    s->SavedStates().push_back(s->Attributes());
    AddSelections(s->Attributes());
    return static_cast<int>(s->SavedStates().size());
}

BOOL RestoreDC(HDC dc, int savedDc)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return FALSE;
    auto& stack = s->SavedStates();
    const int depth = static_cast<int>(stack.size());
    // Negative values count back from the newest state: at depth 3, -1 gives level 3 and -3 gives
    // level 1. Both 0 and -4 give level 0, which is refused.
    const int target = savedDc < 0 ? depth + savedDc + 1 : savedDc;  // 1-based level to restore
    if (target < 1 || target > depth) return FALSE;
    // States above the target are discarded for good, each giving up its counts.
    while (static_cast<int>(stack.size()) > target) {
        ReleaseSelections(stack.back());
        stack.pop_back();
    }
    // The current attributes must release their counts before they are overwritten, or those
    // objects would stay counted as selected.
    ReleaseSelections(s->Attributes());
    s->Attributes() = std::move(stack.back());  // the saved state's selections move with it
    stack.pop_back();
    // The program clip came back with the attributes, and Clip() cannot detect that by itself.
    s->InvalidateClip();
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return 0;
    const TSurface& surface = s->Surface();
    const bool mono = s->IsMemory() && Table().Bitmap(s->Bitmap()) && Table().Bitmap(s->Bitmap())->BitsPixel == 1;
    // A memory DC reports the screen's size, not that of its selected bitmap.
    const int width = s->IsMemory() ? ScreenSurface().Width() : surface.Width();
    const int height = s->IsMemory() ? ScreenSurface().Height() : surface.Height();
    switch (index) {
    case TECHNOLOGY: return 1;  // raster display
    case HORZRES: return width;
    case VERTRES: return height;
    // Millimetres at 96 pixels per inch: 25.4 / 96 is kept in integers as 254 / 960, so a width of
    // 1920 gives 508.
    case HORZSIZE: return width * 254 / 960;
    case VERTSIZE: return height * 254 / 960;
    case BITSPIXEL: return mono ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return mono ? 2 : -1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 0;
    case COLORRES: return 24;
    default: return 0;
    }
}

// ---- coordinates ----

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return FALSE;
    if (old) *old = s->Attributes().ViewportOrg;
    // The cached clip stays valid, because the program clip is placed by the DC origin and not by
    // the viewport or window origin.
    s->Attributes().ViewportOrg = {win::ClampCoord(x), win::ClampCoord(y)};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, POINT* org)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !org) return FALSE;
    *org = s->Attributes().ViewportOrg;
    return TRUE;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return FALSE;
    POINT& v = s->Attributes().ViewportOrg;
    // Copied out first, since v refers to the stored origin that the next line replaces.
    if (old) *old = v;
    v = {win::CoordAdd(v.X, dx), win::CoordAdd(v.Y, dy)};
    return TRUE;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return FALSE;
    if (old) *old = s->Attributes().WindowOrg;
    s->Attributes().WindowOrg = {win::ClampCoord(x), win::ClampCoord(y)};
    return TRUE;
}

BOOL GetWindowOrgEx(HDC dc, POINT* org)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !org) return FALSE;
    *org = s->Attributes().WindowOrg;
    return TRUE;
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* old)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return FALSE;
    if (old) *old = s->Attributes().BrushOrg;
    // Moves the starting point of hatches and patterns, not the mapping of coordinates.
    s->Attributes().BrushOrg = {win::ClampCoord(x), win::ClampCoord(y)};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* pos)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !pos) return FALSE;
    *pos = s->CurrentPosition();
    return TRUE;
}

// Leaves out the DC origin that ToDevice adds, so results are relative to the window or client
// area and not to the surface. With a viewport origin of 10 and a window origin of 30, logical 5
// becomes -15.
BOOL LPtoDP(HDC dc, POINT* points, int count)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !points) return FALSE;
    const TDcAttributes& a = s->Attributes();
    const std::int64_t dx = std::int64_t{a.ViewportOrg.X} - a.WindowOrg.X;
    const std::int64_t dy = std::int64_t{a.ViewportOrg.Y} - a.WindowOrg.Y;
    // A count of zero or less changes nothing and still succeeds.
    for (int i = 0; i < count; ++i) points[i] = {win::CoordAdd(points[i].X, dx), win::CoordAdd(points[i].Y, dy)};
    return TRUE;
}

BOOL DPtoLP(HDC dc, POINT* points, int count)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || !points) return FALSE;
    const TDcAttributes& a = s->Attributes();
    const std::int64_t dx = std::int64_t{a.ViewportOrg.X} - a.WindowOrg.X;
    const std::int64_t dy = std::int64_t{a.ViewportOrg.Y} - a.WindowOrg.Y;
    // Subtracts what LPtoDP adds, so the two undo each other as long as no value was clamped.
    for (int i = 0; i < count; ++i) points[i] = {win::CoordSub(points[i].X, dx), win::CoordSub(points[i].Y, dy)};
    return TRUE;
}

// ---- attributes ----

int SetBkMode(HDC dc, int mode)
{
    TDeviceContext* s = ResolveDc(dc);
    // Neither valid mode is 0, so 0 can signal failure; TBkModeGuard relies on this to know
    // whether there is a mode to restore.
    if (!s || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(s->Attributes().BkMode, mode);
}

int GetBkMode(HDC dc)
{
    TDeviceContext* s = ResolveDc(dc);
    return s ? s->BkMode() : 0;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return CLR_INVALID;
    // Keeps the low 24 bits, so 0xFF102030 is stored as 0x00102030 and no stored colour can equal
    // CLR_INVALID.
    return std::exchange(s->Attributes().BkColor, color & 0x00FFFFFF);
}

COLORREF GetBkColor(HDC dc)
{
    TDeviceContext* s = ResolveDc(dc);
    return s ? s->BkColor() : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s) return CLR_INVALID;
    return std::exchange(s->Attributes().TextColor, color & 0x00FFFFFF);
}

COLORREF GetTextColor(HDC dc)
{
    TDeviceContext* s = ResolveDc(dc);
    return s ? s->TextColor() : CLR_INVALID;
}

int SetROP2(HDC dc, int rop2)
{
    TDeviceContext* s = ResolveDc(dc);
    // The mix modes are consecutive numbers, so a range check covers them all.
    if (!s || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    return std::exchange(s->Attributes().Rop2, rop2);
}

int GetROP2(HDC dc)
{
    TDeviceContext* s = ResolveDc(dc);
    return s ? s->Rop2() : 0;
}

UINT SetTextAlign(HDC dc, UINT align)
{
    TDeviceContext* s = ResolveDc(dc);
    // Fails with GDI_ERROR and not 0, because 0 is a real alignment: left, top, without updating
    // the current position.
    if (!s) return GDI_ERROR;
    return std::exchange(s->Attributes().TextAlign, align);
}

UINT GetTextAlign(HDC dc)
{
    TDeviceContext* s = ResolveDc(dc);
    return s ? s->TextAlign() : GDI_ERROR;
}

int SetStretchBltMode(HDC dc, int mode)
{
    TDeviceContext* s = ResolveDc(dc);
    if (!s || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return std::exchange(s->Attributes().StretchMode, mode);
}

int GetStretchBltMode(HDC dc)
{
    TDeviceContext* s = ResolveDc(dc);
    return s ? s->Attributes().StretchMode : 0;
}

}  // namespace vantrel::gdi
