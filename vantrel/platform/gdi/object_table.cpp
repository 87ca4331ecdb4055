/*
 * Creates, stores, finds and drops the drawing objects that handles stand for. Construction fills
 * the table with stock pens, brushes and fonts, a brush per system colour, a dither brush and a
 * 1x1 bitmap. Lookups try a small array of recent finds before the full map, and removal has to
 * keep both in step. Add and Remove share one quota counter and one test for what counts against
 * it.
 */
#include <vantrel/platform/gdi/object_table.h>

#include <cstring>
#include <utility>

#include <vantrel/platform/gdi/dc_internal.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel::gdi {

namespace {

std::uintptr_t Key(HGDIOBJ h) { return win::HandleValue(h); }

LOGFONTA StockFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face)
{
    LOGFONTA lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

}  // namespace

TGdiObjectTable::TGdiObjectTable() { CreateStockObjects(); }

TGdiObjectTable::~TGdiObjectTable() = default;

void TGdiObjectTable::CreateStockObjects()
{
    // Passing true for stock keeps these objects off the quota and makes Remove ignore them.
    auto brush = [this](int index, UINT style, COLORREF color) {
        TBrushData b;
        b.Log.lbStyle = style;
        b.Log.lbColor = color;
        FStock[index] = Add(TObjectKind::okBrush, std::move(b), true);
    };
    brush(WHITE_BRUSH, BS_SOLID, win::RGB(0xFF, 0xFF, 0xFF));
    brush(LTGRAY_BRUSH, BS_SOLID, win::RGB(0xC0, 0xC0, 0xC0));
    brush(GRAY_BRUSH, BS_SOLID, win::RGB(0x80, 0x80, 0x80));
    brush(DKGRAY_BRUSH, BS_SOLID, win::RGB(0x40, 0x40, 0x40));
    brush(BLACK_BRUSH, BS_SOLID, win::RGB(0, 0, 0));
    brush(NULL_BRUSH, BS_NULL, 0);

    auto pen = [this](int index, UINT style, COLORREF color) {
        FStock[index] = Add(TObjectKind::okPen, TPenData{style, 1, color}, true);
    };
    pen(WHITE_PEN, PS_SOLID, win::RGB(0xFF, 0xFF, 0xFF));
    pen(BLACK_PEN, PS_SOLID, win::RGB(0, 0, 0));
    pen(NULL_PEN, PS_NULL, 0);

    auto font = [this](int index, const LOGFONTA& lf) {
        FStock[index] = Add(TObjectKind::okFont, TFontData{lf}, true);
    };
    font(SYSTEM_FONT, StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"));
    font(DEVICE_DEFAULT_FONT, StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"));
    font(SYSTEM_FIXED_FONT, StockFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys"));
    font(OEM_FIXED_FONT, StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal"));
    font(ANSI_FIXED_FONT, StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier"));
    font(ANSI_VAR_FONT, StockFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));
    font(DEFAULT_GUI_FONT, StockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));

    for (int i = 0; i < SYS_COLOR_COUNT; ++i) {
        TBrushData b;
        b.Log.lbStyle = BS_SOLID;
        // The colour is left for RecolorSysBrushes to fill in; brushes that are not system colours
        // keep an index of -1.
        b.SysColorIndex = i;
        FSysBrushes[i] = Add(TObjectKind::okBrush, std::move(b), true);
    }

    TBrushData dither;
    dither.Log.lbStyle = BS_PATTERN;
    dither.Pattern.Resize(8, 8);
    FDitherBrush = Add(TObjectKind::okBrush, std::move(dither), true);
    // Must come after the system brushes and the dither brush are stored, since it finds them
    // through FSysBrushes and FDitherBrush.
    RecolorSysBrushes();

    TBitmapData mono;
    mono.Pixels.Resize(1, 1, 0);
    mono.BitsPixel = 1;
    FDefaultBitmap = Add(TObjectKind::okBitmap, std::move(mono), true);
}

namespace {

// The quota does not limit regions and device contexts. Add and Remove both ask here, which keeps
// FQuotaCount balanced.
bool CountsAgainstQuota(TObjectKind kind)
{
    return kind == TObjectKind::okPen || kind == TObjectKind::okBrush || kind == TObjectKind::okFont ||
           kind == TObjectKind::okBitmap;
}

}  // namespace

HGDIOBJ TGdiObjectTable::Add(TObjectKind kind, decltype(TGdiObject::Data) data, bool stock)
{
    if (!stock && CountsAgainstQuota(kind)) {
        // With a quota of 2 and two counted objects alive, a third creation stops here: the
        // refusal is counted and no handle value is spent.
        if (FQuotaCount >= FQuota) {
            ++FRefusals;
            return nullptr;
        }
        ++FQuotaCount;
    }
    // Counting starts at 0x10000, so a null handle never names an object.
    const std::uintptr_t key = FNextHandle++;
    FObjects.emplace(key, TGdiObject{kind, stock, 0, std::move(data)});
    return win::HandleFromValue<HGDIOBJ>(key);
}

TGdiObject* TGdiObjectTable::FindAndRemember(std::uintptr_t key)
{
    auto it = FObjects.find(key);
    if (it == FObjects.end()) return nullptr;
    // Keys 16 apart share a slot: 0x10000 and 0x10010 both map to slot 0, and the later find
    // replaces the earlier one. Misses are not recorded.
    FRecent[key % kRecentCount] = {key, &it->second};
    return &it->second;
}

void TGdiObjectTable::Remove(HGDIOBJ handle)
{
    auto it = FObjects.find(Key(handle));
    if (it == FObjects.end() || it->second.Stock) return;
    // Find returns a matching recent entry without consulting the map, so one left behind would
    // point at an erased object.
    if (TRecent& recent = FRecent[it->first % kRecentCount]; recent.Key == it->first) recent = {};
    if (CountsAgainstQuota(it->second.Kind)) --FQuotaCount;
    // Move the object out first: a DC's destruction must not see itself half-erased.
    TGdiObject doomed = std::move(it->second);
    FObjects.erase(it);
}

TDeviceContext* TGdiObjectTable::Dc(HGDIOBJ h)
{
    TDcHolder* holder = Get<TDcHolder>(h);
    return holder ? holder->get() : nullptr;
}

HGDIOBJ TGdiObjectTable::Stock(int index) const
{
    auto it = FStock.find(index);
    return it == FStock.end() ? nullptr : it->second;
}

void TGdiObjectTable::RecolorSysBrushes()
{
    for (const auto& [index, handle] : FSysBrushes)
        if (TBrushData* b = Brush(handle)) b->Log.lbColor = GetSysColor(index);
    // Pixel (0, 0) gets the highlight and (1, 0) the face. The side of 8 is even, so the checker
    // continues unbroken when the pattern is tiled.
    if (TBrushData* dither = Brush(FDitherBrush))
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                dither->Pattern.Set(
                    x, y, PixelFromColorRef(GetSysColor((x + y) % 2 ? win::COLOR_BTNFACE : win::COLOR_BTNHIGHLIGHT)));
}

HBRUSH TGdiObjectTable::SysColorBrush(int index) const
{
    auto it = FSysBrushes.find(index);
    return it == FSysBrushes.end() ? nullptr : it->second;
}

TGdiCounters TGdiObjectTable::Counters() const
{
    TGdiCounters c;
    for (const auto& [key, object] : FObjects) {
        // Regions and device contexts are counted here although the quota leaves them out, so the
        // sum can exceed FQuotaCount.
        if (object.Stock) continue;
        switch (object.Kind) {
        case TObjectKind::okPen: ++c.pens; break;
        case TObjectKind::okBrush: ++c.brushes; break;
        case TObjectKind::okFont: ++c.fonts; break;
        case TObjectKind::okRegion: ++c.regions; break;
        case TObjectKind::okBitmap: ++c.bitmaps; break;
        case TObjectKind::okDc: ++c.dcs; break;
        }
    }
    return c;
}

void TGdiObjectTable::AddSelection(HGDIOBJ h)
{
    if (TGdiObject* o = Find(h)) ++o->Selections;
}

void TGdiObjectTable::ReleaseSelection(HGDIOBJ h)
{
    // A release without a matching selection leaves the count at zero; a negative count would hide
    // a later selection from DeleteObject.
    if (TGdiObject* o = Find(h); o && o->Selections > 0) --o->Selections;
}

}  // namespace vantrel::gdi
