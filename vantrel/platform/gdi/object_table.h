#pragma once
// The table of drawing objects behind GDI handles. Handles are never reused, so a deleted
// handle simply stops resolving.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <variant>

#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/win/rect_set.h>

namespace vantrel::gdi {

class TDeviceContext;

struct TPenData {
    UINT Style = PS_SOLID;  // full style word, type and end caps included
    int Width = 1;
    COLORREF Color = 0;
    UINT StyleKind() const { return Style & PS_STYLE_MASK; }
};

struct TBrushData {
    LOGBRUSH Log;
    TSurface Pattern;          // BS_PATTERN only
    bool PatternMono = false;  // monochrome patterns take the DC's text and background colours
    int SysColorIndex = -1;
};

struct TFontData {
    LOGFONTA Log;
};

struct TRegionData {
    win::TRectSet Set;
};

struct TBitmapData {
    TSurface Pixels;
    int BitsPixel = 32;
    bool IsDibSection = false;
};

// Shared ownership only so the table can hold the incomplete type; each DC has one owner.
using TDcHolder = std::shared_ptr<TDeviceContext>;

enum class TObjectKind { okPen, okBrush, okFont, okRegion, okBitmap, okDc };

struct TGdiObject {
    TObjectKind Kind;
    bool Stock = false;
    int Selections = 0;  // DCs (and their saved states) holding it
    std::variant<TPenData, TBrushData, TFontData, TRegionData, TBitmapData, TDcHolder> Data;

    template <class T>
    T* As()
    {
        return std::get_if<T>(&Data);
    }
};

// The platform's default limit of drawing objects per process.
constexpr int DefaultGdiObjectQuota = 10000;

class TGdiObjectTable {
public:
    // Inline: every drawing and window call starts here.
    static TGdiObjectTable& Instance()
    {
        static TGdiObjectTable table;
        return table;
    }
    TGdiObjectTable(const TGdiObjectTable&) = delete;
    TGdiObjectTable& operator=(const TGdiObjectTable&) = delete;
    ~TGdiObjectTable();

    // nullptr when the quota of pens, brushes, fonts and bitmaps is used up.
    HGDIOBJ Add(TObjectKind kind, decltype(TGdiObject::Data) data, bool stock = false);
    int Quota() const { return FQuota; }
    void SetQuota(int quota) { FQuota = quota; }
    // Creations the quota refused so far; the count only grows.
    int Refusals() const { return FRefusals; }
    // A drawing call looks up its DC, pen, brush and font each time: the last objects found are
    // remembered by handle, so a repeated lookup costs no hashing.
    TGdiObject* Find(HGDIOBJ handle)
    {
        const std::uintptr_t key = win::HandleValue(handle);
        const TRecent& recent = FRecent[key % kRecentCount];
        if (recent.Key == key && recent.Object) return recent.Object;
        return FindAndRemember(key);
    }
    void Remove(HGDIOBJ handle);

    TPenData* Pen(HGDIOBJ h) { return Get<TPenData>(h); }
    TBrushData* Brush(HGDIOBJ h) { return Get<TBrushData>(h); }
    TFontData* Font(HGDIOBJ h) { return Get<TFontData>(h); }
    TRegionData* Region(HGDIOBJ h) { return Get<TRegionData>(h); }
    TBitmapData* Bitmap(HGDIOBJ h) { return Get<TBitmapData>(h); }
    TDeviceContext* Dc(HGDIOBJ h);
    TDeviceContext* Dc(HDC h) { return Dc(AsObject(h)); }
    static HGDIOBJ AsObject(HDC h) { return win::HandleFromValue<HGDIOBJ>(win::HandleValue(h)); }
    static HDC AsDc(HGDIOBJ h) { return win::HandleFromValue<HDC>(win::HandleValue(h)); }

    HGDIOBJ Stock(int index) const;
    HBRUSH SysColorBrush(int index) const;
    // Gives the system colour brushes and the dither brush the scheme's current colours.
    void RecolorSysBrushes();
    // The 1x1 monochrome bitmap every new memory DC starts with.
    HBITMAP DefaultBitmap() const { return FDefaultBitmap; }
    // The classic scroll bar track: a checker of button highlight and face.
    HBRUSH DitherBrush() const { return FDitherBrush; }

    TGdiCounters Counters() const;

    // Reference counting of selections, so selected objects refuse deletion.
    void AddSelection(HGDIOBJ h);
    void ReleaseSelection(HGDIOBJ h);

private:
    TGdiObjectTable();
    void CreateStockObjects();

    template <class T>
    T* Get(HGDIOBJ h)
    {
        TGdiObject* o = Find(h);
        return o ? o->As<T>() : nullptr;
    }

    TGdiObject* FindAndRemember(std::uintptr_t key);

    // Node-based, so an object stays where it is until it is removed.
    std::unordered_map<std::uintptr_t, TGdiObject> FObjects;
    struct TRecent {
        std::uintptr_t Key = 0;
        TGdiObject* Object = nullptr;
    };
    static constexpr std::size_t kRecentCount = 16;
    std::array<TRecent, kRecentCount> FRecent{};
    std::uintptr_t FNextHandle = 0x10000;
    // Live pens, brushes, fonts and bitmaps that are not stock objects, against the quota.
    int FQuotaCount = 0;
    int FQuota = DefaultGdiObjectQuota;
    int FRefusals = 0;
    std::unordered_map<int, HGDIOBJ> FStock;
    std::unordered_map<int, HGDIOBJ> FSysBrushes;
    HBITMAP FDefaultBitmap = nullptr;
    HBRUSH FDitherBrush = nullptr;
};

}  // namespace vantrel::gdi
