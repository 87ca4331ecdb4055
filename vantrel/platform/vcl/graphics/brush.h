#pragma once
// TBrush: how areas are filled, realised as an HBRUSH on demand. bsClear is the null brush:
// filling with it paints nothing.

#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/graphics/graphics_object.h>

namespace vantrel::vcl {

struct TEnumInfo;

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// Names of the values, for published properties.
const TEnumInfo& EnumInfo(TBrushStyle);

class TBrush : public TGraphicsObject {
public:
    TBrush() = default;
    ~TBrush() override;
    TBrush(const TBrush&) = delete;
    TBrush& operator=(const TBrush&) = delete;

    static TClass StaticClass();
    TClass ClassType() const override;

    void Assign(TPersistent* Source) override;

    gdi::HBRUSH Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Deletes the handle made so far; the next Handle() makes a new one. No DC may still have
    // it selected.
    void FreeHandle();

    TColor Color() const { return FColor; }
    // clNone makes the brush clear; any other colour makes a clear brush solid, since setting a
    // colour says the application wants it painted.
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

protected:
    void Changed() override;

private:
    gdi::HBRUSH FHandle = nullptr;
    TSchemeStamp FHandleScheme;
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

}  // namespace vantrel::vcl
