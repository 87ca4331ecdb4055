#include <vantrel/platform/vcl/graphics/brush.h>

#include <utility>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/vcl/graphics/graphics_errors.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

const TEnumInfo& EnumInfo(TBrushStyle)
{
    static const TEnumInfo info{
        "TBrushStyle",
        {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"}};
    return info;
}

TBrush::~TBrush() { FreeHandle(); }

void TBrush::FreeHandle()
{
    if (FHandle != nullptr) gdi::DeleteObject(FHandle);
    FHandle = nullptr;
}

TClass TBrush::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TBrush, TGraphicsObject>("TBrush")
                                       .Color("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
                                       .Property("Style", &TBrush::Style, &TBrush::SetStyle, bsSolid);
    return &info;
}

TClass TBrush::ClassType() const { return StaticClass(); }

void TBrush::Assign(TPersistent* Source)
{
    if (auto* other = dynamic_cast<TBrush*>(Source)) {
        if (other == this) return;
        // The fields are written directly, so listeners hear of one change, with colour and style
        // already both new.
        FColor = other->FColor;
        FStyle = other->FStyle;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

gdi::HBRUSH TBrush::Handle()
{
    // A handle made from a system colour is remade once the scheme has changed.
    if (FHandle != nullptr && FHandleScheme.Stale(FColor)) Changed();
    if (FHandle == nullptr) {
        FHandleScheme.Take();
        static constexpr int kHatches[] = {gdi::HS_HORIZONTAL, gdi::HS_VERTICAL, gdi::HS_FDIAGONAL,
                                           gdi::HS_BDIAGONAL,  gdi::HS_CROSS,    gdi::HS_DIAGCROSS};
        gdi::LOGBRUSH log;
        log.lbColor = ColorToColorRef(FColor);
        switch (FStyle) {
        case bsSolid: log.lbStyle = gdi::BS_SOLID; break;
        case bsClear: log.lbStyle = gdi::BS_NULL; break;
        default:
            log.lbStyle = gdi::BS_HATCHED;
            log.lbHatch = static_cast<gdi::ULONG_PTR>(kHatches[FStyle - bsHorizontal]);
            break;
        }
        FHandle = GDICheck(gdi::CreateBrushIndirect(&log));
    }
    return FHandle;
}

void TBrush::SetColor(TColor Value)
{
    // An unchanged clNone still goes through when the style has since been set to something other
    // than bsClear, because clNone has to leave the brush clear.
    if (Value == FColor && !(Value == clNone && FStyle != bsClear)) return;
    FColor = Value;
    if (Value == clNone)
        FStyle = bsClear;
    else if (FStyle == bsClear)
        FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value)
{
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TBrush::Changed()
{
    // Listeners (a canvas) deselect the old handle first, so that it can be deleted.
    // The old handle goes even when a listener throws (a new handle it asked for could not be
    // made): nothing refers to it any more.
    const gdi::TGdiObjectGuard old(std::exchange(FHandle, nullptr));
    // FHandle is already null here, so a listener that calls Handle gets a brush with the new
    // values.
    TGraphicsObject::Changed();
}

}  // namespace vantrel::vcl
