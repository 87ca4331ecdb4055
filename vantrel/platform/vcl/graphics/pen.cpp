#include <vantrel/platform/vcl/graphics/pen.h>

#include <iterator>
#include <utility>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/vcl/graphics/graphics_errors.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

const TEnumInfo& EnumInfo(TPenStyle)
{
    static const TEnumInfo info{
        "TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"}};
    return info;
}

const TEnumInfo& EnumInfo(TPenMode)
{
    // The names follow the order of TPenMode, as kRop2 below does; a new mode needs the same
    // position in all three.
    static const TEnumInfo info{
        "TPenMode",
        {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
         "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"}};
    return info;
}

int PenModeToRop2(TPenMode Mode)
{
    static constexpr int kRop2[] = {
        gdi::R2_BLACK,       gdi::R2_WHITE,      gdi::R2_NOP,         gdi::R2_NOT,
        gdi::R2_COPYPEN,     gdi::R2_NOTCOPYPEN, gdi::R2_MERGEPENNOT, gdi::R2_MASKPENNOT,
        gdi::R2_MERGENOTPEN, gdi::R2_MASKNOTPEN, gdi::R2_MERGEPEN,    gdi::R2_NOTMERGEPEN,
        gdi::R2_MASKPEN,     gdi::R2_NOTMASKPEN, gdi::R2_XORPEN,      gdi::R2_NOTXORPEN,
    };
    // The cast makes a negative value huge, so one comparison rejects both ends of the range and
    // falls back to R2_COPYPEN. pmXor is 14 and selects R2_XORPEN.
    const auto index = static_cast<unsigned>(Mode);
    return index < std::size(kRop2) ? kRop2[index] : gdi::R2_COPYPEN;
}

TPen::~TPen() { FreeHandle(); }

void TPen::FreeHandle()
{
    if (FHandle != nullptr) gdi::DeleteObject(FHandle);
    FHandle = nullptr;
}

TClass TPen::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TPen, TGraphicsObject>("TPen")
                                       .Color("Color", &TPen::Color, &TPen::SetColor, clBlack)
                                       .Property("Mode", &TPen::Mode, &TPen::SetMode, pmCopy)
                                       .Property("Style", &TPen::Style, &TPen::SetStyle, psSolid)
                                       .Property("Width", &TPen::Width, &TPen::SetWidth, 1);
    return &info;
}

TClass TPen::ClassType() const { return StaticClass(); }

void TPen::Assign(TPersistent* Source)
{
    if (auto* other = dynamic_cast<TPen*>(Source)) {
        // Assigning a pen to itself must not drop the handle or notify anyone.
        if (other == this) return;
        FColor = other->FColor;
        FWidth = other->FWidth;
        FStyle = other->FStyle;
        FMode = other->FMode;
        // One call after all four fields are copied, so listeners never see a half-copied pen. The
        // handle is not copied: each pen creates and deletes its own.
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

gdi::HPEN TPen::Handle()
{
    // A handle made from a system colour is remade once the scheme has changed.
    if (FHandle != nullptr && FHandleScheme.Stale(FColor)) Changed();
    if (FHandle == nullptr) {
        FHandleScheme.Take();
        static constexpr gdi::UINT kStyles[] = {gdi::PS_SOLID,      gdi::PS_DASH, gdi::PS_DOT,        gdi::PS_DASHDOT,
                                                gdi::PS_DASHDOTDOT, gdi::PS_NULL, gdi::PS_INSIDEFRAME};
        gdi::LOGPEN log;
        log.lopnStyle = kStyles[FStyle];
        log.lopnWidth = {FWidth, 0};
        log.lopnColor = ColorToColorRef(FColor);
        FHandle = GDICheck(gdi::CreatePenIndirect(&log));
    }
    return FHandle;
}

void TPen::SetColor(TColor Value)
{
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

void TPen::SetWidth(int Value)
{
    // Negative widths are ignored without an error; 0 is accepted.
    if (Value < 0 || Value == FWidth) return;
    FWidth = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value)
{
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TPen::SetMode(TPenMode Value)
{
    if (Value == FMode) return;
    FMode = Value;
    // The mode lives in the DC, not in the HPEN: keep the handle.
    TGraphicsObject::Changed();
}

// FHandle is cleared before the listeners run, so one that calls Handle() gets a pen with the new
// attributes, not the outgoing one.
void TPen::Changed()
{
    // Listeners (a canvas) deselect the old handle first, so that it can be deleted.
    // The old handle goes even when a listener throws (a new handle it asked for could not be
    // made): nothing refers to it any more.
    const gdi::TGdiObjectGuard old(std::exchange(FHandle, nullptr));
    TGraphicsObject::Changed();
}

}  // namespace vantrel::vcl
