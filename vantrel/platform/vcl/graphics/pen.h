#pragma once
// TPen: colour, width and style of lines, realised as an HPEN on demand. Mode is not part of
// the pen object: a canvas applies it (SetROP2) when it selects the pen.

#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/graphics/graphics_object.h>

namespace vantrel::vcl {

struct TEnumInfo;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

// Names of the values, for published properties.
const TEnumInfo& EnumInfo(TPenStyle);
const TEnumInfo& EnumInfo(TPenMode);

// The R2_ code of a pen mode.
int PenModeToRop2(TPenMode Mode);

class TPen : public TGraphicsObject {
public:
    TPen() = default;
    ~TPen() override;
    TPen(const TPen&) = delete;
    TPen& operator=(const TPen&) = delete;

    static TClass StaticClass();
    TClass ClassType() const override;

    void Assign(TPersistent* Source) override;

    gdi::HPEN Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Deletes the handle made so far; the next Handle() makes a new one. No DC may still have
    // it selected.
    void FreeHandle();

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);

protected:
    void Changed() override;

private:
    gdi::HPEN FHandle = nullptr;
    TSchemeStamp FHandleScheme;
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
};

}  // namespace vantrel::vcl
