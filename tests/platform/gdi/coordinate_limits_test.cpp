// Drawing calls fed coordinates from the far ends of 32 bits: they work in the clamped
// coordinate range, draw what lands on the canvas and leave the rest alone.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/blit.h>
#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/edges.h>
#include <vantrel/platform/gdi/rect_helpers.h>
#include <vantrel/platform/gdi/regions.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/win/coord_range.h>

namespace vantrel::gdi::test {
namespace {

// Feeds coordinates at and near both ends of int to drawing, clipping, text, rectangle and region
// calls and compares the outcome with pictures or numbers worked out beforehand. The canvas tests
// give each case a fresh white canvas, let it draw, put the DC state back and read the pixels as
// letters through Picture. The last test has no written picture: it draws one path on a large and
// a small canvas and compares the overlap. The fixture compares the drawing objects before and
// after each test, so whatever a case creates must be deleted by its end.
constexpr int kLow = std::numeric_limits<int>::min();
constexpr int kHigh = std::numeric_limits<int>::max();
constexpr COLORREF kRed = win::RGB(255, 0, 0);

using CoordinateLimitsTest = TGdiTest;

// Selects an object for one drawing call and deletes it afterwards.
class TSelected {
public:
    // Takes over the object, so callers pass the result of a Create call straight in and do not
    // delete it. SelectObject hands back the object it displaces, which is kept for the
    // destructor.
    TSelected(HDC dc, HGDIOBJ object) : FDc(dc), FObject(object), FOld(SelectObject(dc, object)) {}
    ~TSelected()
    {
        // The old object goes back first: in GDI a pen or brush must not be deleted while a DC
        // still has it selected.
        SelectObject(FDc, FOld);
        DeleteObject(FObject);
    }
    // A copy would select the old object back and delete the same handle a second time.
    TSelected(const TSelected&) = delete;
    TSelected& operator=(const TSelected&) = delete;

private:
    HDC FDc;
    HGDIOBJ FObject;
    HGDIOBJ FOld;
};

struct TDrawCase {
    const char* Name;
    // Gets a DC in its starting state. It may leave the viewport origin and the clip changed,
    // because the loop resets both before it reads the pixels.
    std::function<void(HDC)> Draw;
    const char* Expected;  // the 4 x 3 white canvas afterwards, as Picture spells it
};

TEST_F(CoordinateLimitsTest, ExtremeCoordinatesDrawOnlyWhatLandsOnTheCanvas)
{
    const TDrawCase cases[] = {
        {"FillRect over all of 32 bits",
         [](HDC dc) {
             // The width kHigh - kLow does not fit in an int. Clamped to the coordinate range, the
             // rectangle still covers the canvas many times over.
             RECT r{kLow, kLow, kHigh, kHigh};
             FillRect(dc, &r, GetStockObject(BLACK_BRUSH));
         },
         "KKKK|KKKK|KKKK"},
        {"FillRect beyond the right end",
         [](HDC dc) {
             // Both vertical edges lie past the range and clamp to the same value, so the
             // rectangle has no width left, and it is far off the canvas anyway.
             RECT r{kHigh - 1, 0, kHigh, 3};
             FillRect(dc, &r, GetStockObject(BLACK_BRUSH));
         },
         "WWWW|WWWW|WWWW"},
        {"FillRect through a viewport origin at the far end",
         [](HDC dc) {
             // The far origin and the far corner nearly cancel out: kLow + kHigh is -1, just off
             // the canvas, while 2 + kHigh would overflow an int. The right and bottom edges must
             // stay at the far end instead of wrapping round to negative values.
             SetViewportOrgEx(dc, kHigh, kHigh, nullptr);
             RECT r{kLow, kLow, 2, 2};
             FillRect(dc, &r, GetStockObject(BLACK_BRUSH));
         },
         "KKKK|KKKK|KKKK"},
        {"InvertRect across one row",
         [](HDC dc) {
             RECT r{kLow, 1, kHigh, 2};
             InvertRect(dc, &r);
         },
         "WWWW|KKKK|WWWW"},
        {"FrameRect around all of 32 bits",
         [](HDC dc) {
             // Only the border is painted, and it runs along the far ends, so the canvas sees the
             // untouched inside.
             RECT r{kLow, kLow, kHigh, kHigh};
             FrameRect(dc, &r, GetStockObject(BLACK_BRUSH));
         },
         "WWWW|WWWW|WWWW"},
        {"DrawFocusRect around all of 32 bits",
         [](HDC dc) {
             RECT r{kLow, kLow, kHigh, kHigh};
             DrawFocusRect(dc, &r);
         },
         "WWWW|WWWW|WWWW"},
        {"PatBlt as wide as 32 bits go", [](HDC dc) { PatBlt(dc, 1, 0, kHigh, 2, BLACKNESS); }, "WKKK|WKKK|WWWW"},
        {"Rectangle over all of 32 bits",
         [](HDC dc) {
             // The brush is what shows here. The outline from the DC's own pen lies at the far
             // ends, out of sight.
             TSelected brush(dc, CreateSolidBrush(kRed));
             Rectangle(dc, kLow, kLow, kHigh, kHigh);
         },
         "RRRR|RRRR|RRRR"},
        {"Rectangle with a dotted pen over all of 32 bits",
         [](HDC dc) {
             // Locals are destroyed in reverse order, so the brush is put back and deleted before
             // the pen. They occupy separate places in the DC, so either order works.
             TSelected pen(dc, CreatePen(PS_DOT, 1, 0));
             TSelected brush(dc, CreateSolidBrush(kRed));
             Rectangle(dc, kLow, kLow, kHigh, kHigh);
         },
         "RRRR|RRRR|RRRR"},
        {"Rectangle with the widest pen",
         [](HDC dc) {
             // The small outline alone would touch only a few pixels. With a pen this wide, its
             // ink reaches over the whole canvas.
             TSelected pen(dc, CreatePen(PS_SOLID, kHigh, 0));
             Rectangle(dc, 1, 1, 3, 2);
         },
         "KKKK|KKKK|KKKK"},
        {"Ellipse over all of 32 bits",
         [](HDC dc) {
             // The canvas lies near the centre of the ellipse, far from the curve, so the brush
             // colours every pixel.
             TSelected brush(dc, CreateSolidBrush(kRed));
             Ellipse(dc, kLow, kLow, kHigh, kHigh);
         },
         "RRRR|RRRR|RRRR"},
        {"Polygon with corners at the far ends",
         [](HDC dc) {
             TSelected brush(dc, CreateSolidBrush(kRed));
             // The closing edge from the third corner back to the first is the diagonal x = y,
             // drawn in the black default pen: K at (0,0), (1,1) and (2,2). The triangle lies
             // above and to the right of it, hence R there and W below. The slope survives only if
             // both coordinates clamp alike.
             const POINT corners[3] = {{kLow, kLow}, {kHigh, kLow}, {kHigh, kHigh}};
             Polygon(dc, corners, 3);
         },
         "KRRR|WKRR|WWKR"},
        {"LineTo with the widest pen",
         [](HDC dc) {
             TSelected pen(dc, CreatePen(PS_SOLID, kHigh, 0));
             MoveToEx(dc, 1, 1, nullptr);
             LineTo(dc, 2, 1);
         },
         "KKKK|KKKK|KKKK"},
        // The dots run on from the clamped far end: 2^27 pixels before x = 0, and 2^27 mod 6 = 2,
        // so x = 0 is the last pixel of a dot.
        {"Dotted row from the far left",
         [](HDC dc) {
             TSelected pen(dc, CreatePen(PS_DOT, 1, 0));
             MoveToEx(dc, kLow, 1, nullptr);
             // With the dot ending at x = 0, the gap of three pixels takes x = 1 to 3, which is
             // the rest of the row.
             LineTo(dc, 4, 1);
         },
         "WWWW|KWWW|WWWW"},
        {"Diagonal from corner to corner of 32 bits",
         [](HDC dc) {
             // Both coordinates of a point clamp to the same value, so the line still runs along x
             // = y through (0,0), (1,1) and (2,2).
             MoveToEx(dc, kLow, kLow, nullptr);
             LineTo(dc, kHigh, kHigh);
         },
         "KWWW|WKWW|WWKW"},
        {"BitBlt as wide as 32 bits go",
         [](HDC dc) {
             TCanvas source(4, 3, kRed);
             // Column 0 stays white because the copy starts at x = 1; canvas columns 1 to 3 take
             // source columns 0 to 2. The right edge, 1 + kHigh, would overflow an int.
             BitBlt(dc, 1, 0, kHigh, kHigh, source.Dc(), 0, 0, SRCCOPY);
         },
         "WRRR|WRRR|WRRR"},
        {"StretchBlt from a source of the most negative width",
         [](HDC dc) {
             TCanvas source(4, 3, kRed);
             // A negative width reads the source leftwards from x = 3, and -kLow does not fit in
             // an int. Four canvas columns stand for so vast a stretch of source that none of the
             // four red columns shows up.
             StretchBlt(dc, 0, 0, 4, 3, source.Dc(), 3, 0, kLow, 3, SRCCOPY);
         },
         "WWWW|WWWW|WWWW"},
        {"DrawEdge over all of 32 bits through a viewport",
         [](HDC dc) {
             SetViewportOrgEx(dc, 1, 0, nullptr);
             RECT r{kLow, kLow, kHigh, kHigh};
             // The raised edges fall at the far ends, so only the BF_MIDDLE fill reaches the
             // canvas, as light grey. The origin of 1 pushes the right edge to kHigh + 1 before
             // any clamping.
             DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE);
         },
         "LLLL|LLLL|LLLL"},
        {"FillRgn of a region over all of 32 bits",
         [](HDC dc) {
             HRGN region = CreateRectRgn(kLow, kLow, kHigh, kHigh);
             HBRUSH red = CreateSolidBrush(kRed);
             FillRgn(dc, region, red);
             DeleteObject(red);
             DeleteObject(region);
         },
         "RRRR|RRRR|RRRR"},
        {"FrameRgn of the widest frame",
         [](HDC dc) {
             HRGN region = CreateRectRgn(0, 0, 4, 3);
             // A frame wider than the region it runs round leaves no inside, so the whole region
             // turns black.
             FrameRgn(dc, region, GetStockObject(BLACK_BRUSH), kHigh, kHigh);
             DeleteObject(region);
         },
         "KKKK|KKKK|KKKK"},
        {"IntersectClipRect over all of 32 bits through a viewport",
         [](HDC dc) {
             SetViewportOrgEx(dc, 1, 1, nullptr);
             IntersectClipRect(dc, kLow, kLow, kHigh, kHigh);
             // The clip was mapped to device pixels when it was set, so resetting the origin does
             // not move it. PatBlt can then cover the canvas from (0,0).
             SetViewportOrgEx(dc, 0, 0, nullptr);
             PatBlt(dc, 0, 0, 4, 3, BLACKNESS);
         },
         "KKKK|KKKK|KKKK"},
        {"OffsetClipRgn to the far end",
         [](HDC dc) {
             IntersectClipRect(dc, 0, 0, 2, 2);
             // The clip leaves the canvas, and PatBlt must then paint nothing. A clip with nothing
             // in it is not the same as having no clip.
             OffsetClipRgn(dc, kHigh, kHigh);
             PatBlt(dc, 0, 0, 4, 3, BLACKNESS);
         },
         "WWWW|WWWW|WWWW"},
        {"ExtTextOut with advances at the far end",
         [](HDC dc) {
             SetBkMode(dc, OPAQUE);
             SetBkColor(dc, 0);
             // The first advance alone carries the opaque background across the canvas, and the
             // sum of the two does not fit in an int. Text and background are both black, so glyph
             // shapes do not affect the picture.
             const int advances[2] = {kHigh, kHigh};
             ExtTextOutA(dc, 0, 0, 0, nullptr, "AB", 2, advances);
         },
         "KKKK|KKKK|KKKK"},
        {"ExtTextOut aligned right at the far left",
         [](HDC dc) {
             SetTextAlign(dc, TA_RIGHT | TA_TOP);
             SetBkMode(dc, OPAQUE);
             SetBkColor(dc, 0);
             // Right alignment ends the text at the reference point, so it would start even
             // further left than kLow.
             ExtTextOutA(dc, kLow, 0, 0, nullptr, "AB", 2, nullptr);
         },
         "WWWW|WWWW|WWWW"},
        {"DrawText in a rectangle over all of 32 bits",
         [](HDC dc) {
             RECT r{kLow, 0, kHigh, 3};
             DrawTextA(dc, "W", 1, &r, DT_LEFT);
         },
         "WWWW|WWWW|WWWW"},
    };
    for (const TDrawCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCanvas canvas(4, 3);
        c.Draw(canvas.Dc());
        // Read back through a plain DC state: the origin, the clip and the alignment as they start.
        SetViewportOrgEx(canvas.Dc(), 0, 0, nullptr);
        // A null region removes the clip; otherwise a case that moved its clip away could affect
        // the reading.
        SelectClipRgn(canvas.Dc(), nullptr);
        EXPECT_EQ(Picture(canvas.Dc(), 0, 0, 4, 3), c.Expected);
    }
}

// DrawText places its text by its rectangle, so a rectangle with an edge past the coordinate
// range on the device fails the call: nothing is drawn and 0 comes back. Measuring maps nothing
// and still works.
TEST_F(CoordinateLimitsTest, DrawTextInARectangleBeyondTheDeviceRangeDrawsNothing)
{
    constexpr int kMax = win::kMaxCoord;
    // ViewportX is added to the horizontal edges on their way to the device. A right edge of kMax
    // with ViewportX 1 becomes kMax + 1 and fails the call, while a left edge of kMinCoord - 1
    // with ViewportX 1 becomes kMinCoord and passes.
    const struct {
        const char* Name;
        RECT Rect;
        int ViewportX;
        bool Drawn;
        const char* Expected;
    } cases[] = {
        {"right edge at the end of the range", {0, 0, kMax, 3}, 0, true, "KKKK|KKKK|KKKK"},
        {"right edge moved past it by the viewport", {0, 0, kMax, 3}, 1, false, "WWWW|WWWW|WWWW"},
        {"right edge at the end of 32 bits", {0, 0, kHigh, 3}, 0, false, "WWWW|WWWW|WWWW"},
        {"left edge at the start of 32 bits", {kLow, 0, 4, 3}, 0, false, "WWWW|WWWW|WWWW"},
        {"bottom edge at the end of 32 bits", {0, 0, 4, kHigh}, 0, false, "WWWW|WWWW|WWWW"},
        // Drawn, far left of the canvas.
        {"left edge moved into the range by the viewport", {win::kMinCoord - 1, 0, 4, 3}, 1, true, "WWWW|WWWW|WWWW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCanvas canvas(4, 3);
        const HDC dc = canvas.Dc();
        SetViewportOrgEx(dc, c.ViewportX, 0, nullptr);
        // Black background under black text makes a drawn W show as a solid block, so the picture
        // tells drawn from not drawn whatever the glyph looks like.
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, 0);
        RECT r = c.Rect;
        const int height = DrawTextA(dc, "W", 1, &r, DT_LEFT);
        EXPECT_EQ(height != 0, c.Drawn);
        EXPECT_EQ(r, c.Rect) << "the rectangle is left alone";
        // Picture reads through the same DC, so the origin must be back at 0 for its (0,0) to be
        // the canvas corner.
        SetViewportOrgEx(dc, 0, 0, nullptr);
        EXPECT_EQ(Picture(dc, 0, 0, 4, 3), c.Expected);

        // A fresh copy, because DT_CALCRECT writes its result into the rectangle. The origin is
        // set again so that measuring faces the same mapping that made some of the draws fail.
        RECT measured = c.Rect;
        SetViewportOrgEx(dc, c.ViewportX, 0, nullptr);
        EXPECT_GT(DrawTextA(dc, "W", 1, &measured, DT_LEFT | DT_CALCRECT), 0);
        // Measuring keeps the left edge but clamps it: kLow comes back as kMinCoord, and 0 stays
        // 0.
        EXPECT_EQ(measured.Left, win::ClampCoord(c.Rect.Left));
        EXPECT_GT(measured.Right, measured.Left);
    }
}

TEST_F(CoordinateLimitsTest, RectangleHelpersClampWhatTheyCompute)
{
    using win::kMaxCoord;
    using win::kMinCoord;
    // Each edge is computed and clamped by itself, and edges are never swapped back into order.
    // Inflating {10, 10, 20, 20} by kLow across gives a left edge of 10 - kLow, clamped to
    // kMaxCoord, and a right edge of 20 + kLow, clamped to kMinCoord. An offset of 0 still clamps.
    struct TCase {
        bool Inflate;  // InflateRect, else OffsetRect
        RECT In;
        int Dx, Dy;
        RECT Out;
    } cases[] = {
        {false, {1, 2, 3, 4}, -1, 1, {0, 3, 2, 5}},
        {false, {0, 0, 10, 10}, kHigh, kLow, {kMaxCoord, kMinCoord, kMaxCoord, kMinCoord}},
        {false, {kLow, kLow, kHigh, kHigh}, 0, 0, {kMinCoord, kMinCoord, kMaxCoord, kMaxCoord}},
        {true, {10, 10, 20, 20}, 2, -3, {8, 13, 22, 17}},
        {true, {kLow + 1, 0, kHigh - 1, 0}, 5, -3, {kMinCoord, 3, kMaxCoord, -3}},
        {true, {10, 10, 20, 20}, kLow, kHigh, {kMaxCoord, kMinCoord, kMinCoord, kMaxCoord}},
    };
    for (const TCase& c : cases) {
        RECT r = c.In;
        // Clamping is not a failure: both helpers report success even when an edge was cut.
        EXPECT_TRUE(c.Inflate ? InflateRect(&r, c.Dx, c.Dy) : OffsetRect(&r, c.Dx, c.Dy));
        EXPECT_EQ(r, c.Out) << (c.Inflate ? "InflateRect " : "OffsetRect ") << c.In.Left << ',' << c.In.Top << ','
                            << c.In.Right << ',' << c.In.Bottom << " by " << c.Dx << ',' << c.Dy;
    }
}

TEST_F(CoordinateLimitsTest, RegionsKeepToTheCoordinateRange)
{
    HRGN region = CreateRectRgn(kLow, kLow, kHigh, kHigh);
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{win::kMinCoord, win::kMinCoord, win::kMaxCoord, win::kMaxCoord}));
    EXPECT_TRUE(PtInRegion(region, 0, 0));

    // Moved past the end of the range, a region is pushed flat against it: nothing is left.
    SetRectRgn(region, 0, 0, 2, 2);
    EXPECT_EQ(OffsetRgn(region, kHigh, 0), NULLREGION);
    EXPECT_FALSE(PtInRegion(region, 0, 0));

    // A piece that still reaches into the range keeps the part that does.
    SetRectRgn(region, -10, 0, 10, 2);
    EXPECT_EQ(OffsetRgn(region, win::kMaxCoord - 5, 0), SIMPLEREGION);
    GetRgnBox(region, &box);
    // The left edge is -10 + kMaxCoord - 5 = kMaxCoord - 15. The right edge would be kMaxCoord + 5
    // and is cut to kMaxCoord, leaving 15 of the 20 columns.
    EXPECT_EQ(box, (RECT{win::kMaxCoord - 15, 0, win::kMaxCoord, 2}));
    DeleteObject(region);
}

// A line drawn on a canvas that holds all of it, and the same line on a small canvas whose
// viewport leaves most of it outside: where the two overlap they must agree pixel for pixel,
// so skipping the unseen part of a line changes neither its path nor its style.
TEST_F(CoordinateLimitsTest, LinesMostlyOffTheCanvasMatchTheirVisiblePart)
{
    struct TCase {
        int Style;
        int Width;
        POINT From, To;
    } cases[] = {
        // Every line crosses the small canvas, which shows (30, 20) .. (37, 27).
        {PS_SOLID, 1, {2, 5}, {61, 40}},   {PS_SOLID, 1, {61, 40}, {2, 5}},    {PS_SOLID, 1, {20, 63}, {44, 0}},
        {PS_DOT, 1, {0, 23}, {63, 23}},    {PS_DOT, 1, {63, 22}, {0, 22}},     {PS_DOT, 1, {33, 0}, {33, 63}},
        {PS_DASHDOT, 1, {1, 2}, {62, 45}}, {PS_DASHDOT, 1, {50, 62}, {20, 1}}, {PS_ALTERNATE, 1, {10, 0}, {63, 53}},
        {PS_SOLID, 3, {4, 10}, {60, 30}},  {PS_SOLID, 3, {30, 2}, {36, 61}},
    };
    constexpr int kOffX = 30, kOffY = 20, kSide = 8;
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.Style << " width " << c.Width << " from " << c.From.X << ','
                                          << c.From.Y << " to " << c.To.X << ',' << c.To.Y);
        // The large canvas holds both end points of each line, so it serves as the reference for
        // the small one.
        TCanvas whole(64, 64), part(kSide, kSide);
        for (HDC dc : {whole.Dc(), part.Dc()}) {
            LOGBRUSH ink{BS_SOLID, 0, 0};
            // PS_ALTERNATE is a style for cosmetic pens made by ExtCreatePen; CreatePen does not
            // offer it.
            const HPEN pen = c.Style == PS_ALTERNATE ? ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &ink, 0, nullptr)
                                                     : CreatePen(c.Style, c.Width, 0);
            TSelected selected(dc, pen);
            // Only the small canvas is shifted: the point (30, 20) lands on its pixel (0, 0), and
            // (37, 27) on (7, 7).
            if (dc == part.Dc()) SetViewportOrgEx(dc, -kOffX, -kOffY, nullptr);
            // There and back: the way back goes on with the style where the way out left it.
            const POINT path[3] = {c.From, c.To, c.From};
            Polyline(dc, path, 3);
            SetViewportOrgEx(dc, 0, 0, nullptr);
        }
        EXPECT_EQ(Picture(part.Dc(), 0, 0, kSide, kSide),
                  Picture(whole.Dc(), kOffX, kOffY, kOffX + kSide, kOffY + kSide));
    }
}

}  // namespace
}  // namespace vantrel::gdi::test
