#include <vantrel/platform/gdi/text_ops.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/pixel_fill.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::gdi {

namespace {

// The font a DC draws with; a DC always has one selected, the stock system font at first.
std::shared_ptr<const TFont> DcFont(TDeviceContext& dc)
{
    const LOGFONTA* lf = ResolveFont(dc.Font());
    if (!lf) lf = ResolveFont(GetStockObject(SYSTEM_FONT));
    return lf ? RealizeFont(*lf) : nullptr;
}

void FillClipped(TSurface& surface, const win::TRect& r, TPixel pixel, const win::TRectSet& clip)
{
    if (win::IsRectEmpty(r)) return;
    for (const win::TRect& c : clip.Rects()) {
        const win::TRect part = win::IntersectRects(r, c);
        FillSurfaceRect(surface, part, pixel);
    }
}

}  // namespace

std::shared_ptr<const TFont> RealizeFont(const LOGFONTA& font)
{
    TFontRequest r;
    r.Height = font.lfHeight;
    r.Weight = font.lfWeight;
    r.Italic = font.lfItalic != 0;
    r.Underline = font.lfUnderline != 0;
    r.StrikeOut = font.lfStrikeOut != 0;
    r.PitchAndFamily = font.lfPitchAndFamily;
    r.FaceName.assign(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    return TFontEngine::Instance().Font(r);
}

BOOL TextOutA(HDC dc, int x, int y, const char* str, int count)
{
    if (count < 0) return win::FALSE;
    return ExtTextOutA(dc, x, y, 0, nullptr, str, static_cast<UINT>(count), nullptr);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* str, UINT count, const int* dx)
{
    TDeviceContext* dc = ResolveDc(hdc);
    if (!dc || (count > 0 && !str)) return win::FALSE;
    const auto font = DcFont(*dc);
    if (!font) return win::FALSE;
    const std::string_view text(str ? str : "", str ? count : 0);
    const TEXTMETRICA& tm = font->Metrics();

    // Positions and advances from the caller may lie anywhere in 32 bits: sums are taken in
    // 64 bits and clamped to the coordinate range.
    std::int64_t advance = 0;
    if (dx)
        for (std::size_t i = 0; i < text.size(); ++i) advance += dx[i];
    else
        advance = font->TextWidth(text);
    const LONG width = win::ClampCoord(advance);

    const UINT align = dc->TextAlign();
    const bool updateCp = (align & TA_UPDATECP) != 0;
    const POINT ref = updateCp ? dc->CurrentPosition() : POINT{x, y};
    LONG left = ref.X;
    if ((align & TA_CENTER) == TA_CENTER)
        left = win::CoordSub(ref.X, width / 2);
    else if ((align & TA_CENTER) == TA_RIGHT)
        left = win::CoordSub(ref.X, width);
    LONG top = ref.Y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = win::CoordSub(ref.Y, tm.tmAscent);
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        top = win::CoordSub(ref.Y, tm.tmHeight);

    TSurface& surface = dc->Surface();
    // The DC's clip is used as it is; only a clipping rectangle needs a copy to cut.
    win::TRectSet cut;
    const win::TRectSet* clipPtr = &dc->Clip();
    if (rect && (options & ETO_OPAQUE))
        FillClipped(surface, dc->ToDevice(*rect), PixelFromColorRef(dc->BkColor()), *clipPtr);
    if (rect && (options & ETO_CLIPPED)) {
        cut = *clipPtr;
        cut.Intersect(dc->ToDevice(*rect));
        clipPtr = &cut;
    }
    const win::TRectSet& clip = *clipPtr;

    if (!text.empty()) {
        const POINT origin = dc->ToDevice(POINT{left, top});
        if (dc->BkMode() == OPAQUE)
            FillClipped(surface,
                        {origin.X, origin.Y, win::CoordAdd(origin.X, width), win::CoordAdd(origin.Y, tm.tmHeight)},
                        PixelFromColorRef(dc->BkColor()), clip);
        const TPixel colour = PixelFromColorRef(dc->TextColor());
        const bool rightToLeft = (options & ETO_RTLREADING) != 0 || (align & TA_RTLREADING) != 0;
        if (dx) {
            // Each unit is drawn at the sum of the distances before it, in the order the bytes
            // come: the caller placed them.
            std::vector<int> units;
            font->UnitWidths(text, units);
            LONG pen = origin.X;
            for (std::size_t i = 0; i < text.size();) {
                std::size_t end = i + 1;
                while (end < text.size() && units[end] < 0) ++end;
                font->DrawText(surface, pen, origin.Y, text.substr(i, end - i), colour, clip, rightToLeft);
                for (; i < end; ++i) pen = win::CoordAdd(pen, dx[i]);
            }
        } else {
            font->DrawText(surface, origin.X, origin.Y, text, colour, clip, rightToLeft);
        }
    }

    if (updateCp) {
        POINT cp = ref;
        if ((align & TA_CENTER) == TA_LEFT)
            cp.X = win::CoordAdd(ref.X, width);
        else if ((align & TA_CENTER) == TA_RIGHT)
            cp.X = win::CoordSub(ref.X, width);
        dc->SetCurrentPosition(cp);
    }
    return win::TRUE;
}

BOOL GetTextExtentPoint32A(HDC hdc, const char* str, int count, SIZE* size)
{
    TDeviceContext* dc = ResolveDc(hdc);
    if (!dc || !size || count < 0 || (count > 0 && !str)) return win::FALSE;
    const auto font = DcFont(*dc);
    if (!font) return win::FALSE;
    size->cx = font->TextWidth(std::string_view(str ? str : "", static_cast<std::size_t>(count)));
    size->cy = font->Metrics().tmHeight;
    return win::TRUE;
}

BOOL GetTextExtentExPointA(HDC hdc, const char* str, int count, int maxExtent, int* fit, int* dx, SIZE* size)
{
    TDeviceContext* dc = ResolveDc(hdc);
    if (!dc || !size || count < 0 || (count > 0 && !str)) return win::FALSE;
    const auto font = DcFont(*dc);
    if (!font) return win::FALSE;
    const std::string_view text(str ? str : "", static_cast<std::size_t>(count));
    std::vector<int> units;
    font->UnitWidths(text, units);
    // The extents grow unit by unit; every byte of a unit has the extent at the unit's end, and
    // the fit ends after the last whole unit within maxExtent.
    std::int64_t extent = 0;
    int fitted = 0;
    bool fitting = true;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        while (end < text.size() && units[end] < 0) ++end;
        extent += std::max(0, units[i]);
        const int clamped = win::ClampCoord(extent);
        if (fitting && extent <= maxExtent)
            fitted = static_cast<int>(end);
        else
            fitting = false;
        for (; i < end; ++i)
            if (dx) dx[i] = clamped;
    }
    if (fit) *fit = fitted;
    size->cx = win::ClampCoord(extent);
    size->cy = font->Metrics().tmHeight;
    return win::TRUE;
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics)
{
    TDeviceContext* dc = ResolveDc(hdc);
    if (!dc || !metrics) return win::FALSE;
    const auto font = DcFont(*dc);
    if (!font) return win::FALSE;
    *metrics = font->Metrics();
    return win::TRUE;
}

int GetTextFaceA(HDC hdc, int count, char* name)
{
    TDeviceContext* dc = ResolveDc(hdc);
    if (!dc) return 0;
    const auto font = DcFont(*dc);
    if (!font) return 0;
    const std::string& face = font->FaceName();
    if (!name) return static_cast<int>(face.size()) + 1;
    if (count <= 0) return 0;
    const std::size_t n = std::min(face.size(), static_cast<std::size_t>(count - 1));
    std::memcpy(name, face.data(), n);
    name[n] = '\0';
    return static_cast<int>(n) + 1;
}

namespace {

// Whether a rectangle reaches outside the coordinate range once moved to the DC's surface,
// worked out without clamping.
bool ReachesBeyondDeviceRange(const TDeviceContext& dc, const RECT& r)
{
    const POINT d = dc.LogicalToDeviceOffset();
    const auto outside = [](std::int64_t v) { return v < win::kMinCoord || v > win::kMaxCoord; };
    return outside(std::int64_t{r.Left} + d.X) || outside(std::int64_t{r.Right} + d.X) ||
           outside(std::int64_t{r.Top} + d.Y) || outside(std::int64_t{r.Bottom} + d.Y);
}

// Moves a mnemonic's underline to where its character is drawn once its segment is put in
// reading order; left-to-right ASCII stays where the layout put it.
void PlaceUnderline(const TFont& font, const TTextRun& segment, bool rightToLeft, TTextUnderline& u)
{
    if (!rightToLeft && IsAscii(segment.Text)) return;
    const auto run = font.Shape(segment.Text, rightToLeft);
    bool found = false;
    int left = 0;
    for (const TShapedGlyph& g : run->Glyphs)
        if (g.Cluster == u.Offset) {
            left = found ? std::min(left, g.X) : g.X;
            found = true;
        }
    if (found) u.X = win::CoordAdd(segment.X, left);
}

int DrawTextImpl(HDC hdc, const char* str, char* writable, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params)
{
    TDeviceContext* dc = ResolveDc(hdc);
    if (!dc || !rect || (count != 0 && !str)) return 0;
    // The text is placed by its rectangle (aligned, centred, cut with an ellipsis), so a rectangle
    // that does not fit the device's coordinate range has no place on the surface: clamping it
    // would lay the text out in a different box. The call fails and draws nothing, as drawing
    // calls whose device coordinates overflow the range do. Measuring alone maps nothing.
    if ((format & DT_CALCRECT) == 0 && ReachesBeyondDeviceRange(*dc, *rect)) return 0;
    if (count < 0) count = static_cast<int>(std::strlen(str));
    const auto font = DcFont(*dc);
    if (!font) return 0;
    const TEXTMETRICA& tm = font->Metrics();

    TTextLayoutOptions options;
    if (params) {
        options.TabLength = params->iTabLength;
        options.LeftMargin = params->iLeftMargin;
        options.RightMargin = params->iRightMargin;
    } else if (format & DT_TABSTOP) {
        // Without parameters the tab length rides in the format's second byte, which then
        // carries no flags.
        options.TabLength = static_cast<int>((format >> 8) & 0xFF);
        format &= ~0xFF00u;
    }
    TTextLayoutFont layoutFont;
    layoutFont.Height = tm.tmHeight;
    layoutFont.ExternalLeading = tm.tmExternalLeading;
    layoutFont.AveCharWidth = tm.tmAveCharWidth;
    layoutFont.CharWidth = [&font](unsigned char c) { return font->CharWidth(c); };
    layoutFont.UnitWidths = [&font](std::string_view shown, std::vector<int>& widths) {
        font->UnitWidths(shown, widths);
    };
    const bool rightToLeft = (format & DT_RTLREADING) != 0;

    const std::string_view text(str ? str : "", static_cast<std::size_t>(count));
    // The layout works on the rectangle clamped to the coordinate range.
    const TTextLayout layout = LayoutText(text, win::ClampRect(*rect), format, layoutFont, options);
    if (params) params->uiLengthDrawn = static_cast<UINT>(layout.LengthDrawn);
    if (writable && (format & DT_MODIFYSTRING) && layout.Ellipsised && !layout.ShownText.empty()) {
        std::memcpy(writable, layout.ShownText.data(), layout.ShownText.size());
        writable[layout.ShownText.size()] = '\0';
    }
    if (format & DT_CALCRECT) {
        *rect = layout.CalcRect;
        return layout.Result;
    }

    TSurface& surface = dc->Surface();
    win::TRectSet clip = dc->Clip();
    if ((format & DT_NOCLIP) == 0) clip.Intersect(dc->ToDevice(*rect));
    if (clip.IsEmpty()) return layout.Result;
    const POINT off = dc->LogicalToDeviceOffset();
    const TPixel colour = PixelFromColorRef(dc->TextColor());
    const bool opaque = dc->BkMode() == OPAQUE;
    const TPixel background = PixelFromColorRef(dc->BkColor());
    for (const TTextLine& line : layout.Lines) {
        const LONG y = win::CoordAdd(line.Y, off.Y);
        const LONG x = win::CoordAdd(line.X, off.X);
        if (opaque && !line.Runs.empty())
            FillClipped(surface, {x, y, win::CoordAdd(x, line.Width), win::CoordAdd(y, layout.LineHeight)}, background,
                        clip);
        for (const TTextRun& run : line.Runs)
            font->DrawText(surface, win::CoordAdd(run.X, off.X), y, run.Text, colour, clip, rightToLeft);
        for (TTextUnderline u : line.Underlines) {
            if (u.Segment < line.Segments().size()) PlaceUnderline(*font, line.Segments()[u.Segment], rightToLeft, u);
            font->DrawUnderline(surface, win::CoordAdd(u.X, off.X), y, u.Width, colour, clip);
        }
    }
    return layout.Result;
}

}  // namespace

int DrawTextA(HDC dc, const char* str, int count, RECT* rect, UINT format)
{
    // The text is read-only here, so DT_MODIFYSTRING has nothing to write to.
    return DrawTextImpl(dc, str, nullptr, count, rect, format, nullptr);
}

int DrawTextExA(HDC dc, char* str, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params)
{
    return DrawTextImpl(dc, str, str, count, rect, format, params);
}

}  // namespace vantrel::gdi
