#include <vantrel/platform/vcl/graphics/font.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/vcl/graphics/graphics_errors.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

namespace {

// Number * Numerator / Denominator rounded half away from zero, as the platform's MulDiv does,
// in 64 bits: the properties take any int, and no product or negation may overflow.
std::int64_t MulDiv(std::int64_t Number, std::int64_t Numerator, std::int64_t Denominator)
{
    const std::int64_t product = Number * Numerator;
    const std::int64_t half = std::llabs(Denominator) / 2;
    const bool negative = (product < 0) != (Denominator < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(Denominator);
    return negative ? -magnitude : magnitude;
}

int ClampToInt(std::int64_t Value)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(Value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

const TEnumInfo& EnumInfo(TFontStyle)
{
    static const TEnumInfo info{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
    return info;
}

const TEnumInfo& EnumInfo(TFontPitch)
{
    static const TEnumInfo info{"TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}};
    return info;
}

TFont::TFont() = default;

TFont::~TFont() { FreeHandle(); }

TClass TFont::StaticClass()
{
    // The height is streamed, not the size: the font is realised from the height, so a form reads
    // back the exact pixel size. Size is reachable by name only.
    static const TClassInfo info = TClassBuilder<TFont, TGraphicsObject>("TFont")
                                       .Color("Color", &TFont::Color, &TFont::SetColor)
                                       .Property("Height", &TFont::Height, &TFont::SetHeight)
                                       .Property("Name", &TFont::Name, &TFont::SetName)
                                       .Property("Pitch", &TFont::Pitch, &TFont::SetPitch, fpDefault)
                                       .Property("Size", &TFont::Size, &TFont::SetSize)
                                       .Stored(false)
                                       .Property("Style", &TFont::Style, &TFont::SetStyle);
    return &info;
}

TClass TFont::ClassType() const { return StaticClass(); }

void TFont::Assign(TPersistent* Source)
{
    if (auto* other = dynamic_cast<TFont*>(Source)) {
        if (other == this) return;
        // Heights are kept in pixels of the source's resolution; convert through points.
        const int height = other->FPixelsPerInch == FPixelsPerInch
                               ? other->FHeight
                               : ClampToInt(MulDiv(other->FHeight, FPixelsPerInch, other->FPixelsPerInch));
        // The same font again changes nothing: the handle stays (painters assign per item).
        if (FName == other->FName && FHeight == height && FColor == other->FColor && FStyle == other->FStyle &&
            FPitch == other->FPitch && FCharset == other->FCharset)
            return;
        FName = other->FName;
        FHeight = height;
        FColor = other->FColor;
        FStyle = other->FStyle;
        FPitch = other->FPitch;
        FCharset = other->FCharset;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

gdi::HFONT TFont::Handle()
{
    if (FHandle == nullptr) {
        const gdi::LOGFONTA log = LogFont();
        FHandle = GDICheck(gdi::CreateFontIndirectA(&log));
    }
    return FHandle;
}

gdi::LOGFONTA TFont::LogFont() const
{
    gdi::LOGFONTA log;
    log.lfHeight = FHeight;
    log.lfWeight = FStyle.Contains(fsBold) ? gdi::FW_BOLD : gdi::FW_NORMAL;
    log.lfItalic = FStyle.Contains(fsItalic) ? 1 : 0;
    log.lfUnderline = FStyle.Contains(fsUnderline) ? 1 : 0;
    log.lfStrikeOut = FStyle.Contains(fsStrikeOut) ? 1 : 0;
    log.lfCharSet = FCharset;
    log.lfOutPrecision = gdi::OUT_DEFAULT_PRECIS;
    log.lfClipPrecision = gdi::CLIP_DEFAULT_PRECIS;
    log.lfQuality = gdi::DEFAULT_QUALITY;
    switch (FPitch) {
    case fpVariable: log.lfPitchAndFamily = gdi::VARIABLE_PITCH; break;
    case fpFixed: log.lfPitchAndFamily = gdi::FIXED_PITCH; break;
    default: log.lfPitchAndFamily = gdi::DEFAULT_PITCH; break;
    }
    std::strncpy(log.lfFaceName, FName.c_str(), gdi::LF_FACESIZE - 1);
    return log;
}

void TFont::SetName(const TFontName& Value)
{
    if (Value.empty() || Value == FName) return;
    FName = Value;
    Changed();
}

int TFont::Size() const { return ClampToInt(-MulDiv(FHeight, 72, FPixelsPerInch)); }

// A size whose height would not fit an int gets the nearest height that does.
void TFont::SetSize(int Value) { SetHeight(ClampToInt(-MulDiv(Value, FPixelsPerInch, 72))); }

void TFont::SetHeight(int Value)
{
    if (Value == FHeight) return;
    FHeight = Value;
    Changed();
}

void TFont::SetColor(TColor Value)
{
    if (Value == FColor) return;
    FColor = Value;
    // The colour is not part of the HFONT, but canvases must learn of it all the same.
    TGraphicsObject::Changed();
}

void TFont::SetStyle(TFontStyles Value)
{
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TFont::SetPitch(TFontPitch Value)
{
    if (Value == FPitch) return;
    FPitch = Value;
    Changed();
}

void TFont::SetCharset(TFontCharset Value)
{
    if (Value == FCharset) return;
    FCharset = Value;
    Changed();
}

void TFont::Changed()
{
    // Listeners (a canvas) deselect the old handle first, so that it can be deleted.
    // The old handle goes even when a listener throws (a new handle it asked for could not be
    // made): nothing refers to it any more.
    const gdi::TGdiObjectGuard old(std::exchange(FHandle, nullptr));
    TGraphicsObject::Changed();
}

void TFont::FreeHandle()
{
    if (FHandle != nullptr) gdi::DeleteObject(FHandle);
    FHandle = nullptr;
}

}  // namespace vantrel::vcl
