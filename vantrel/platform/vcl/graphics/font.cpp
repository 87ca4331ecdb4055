#include <vantrel/platform/vcl/graphics/font.h>

#include <cstdlib>
#include <cstring>

#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/vcl/graphics/graphics_errors.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

namespace {

// Rounds half away from zero, as the platform's MulDiv does.
int MulDiv(int Number, int Numerator, int Denominator)
{
    const long long Product = static_cast<long long>(Number) * Numerator;
    const long long Half = std::llabs(static_cast<long long>(Denominator)) / 2;
    const bool Negative = (Product < 0) != (Denominator < 0);
    const long long Magnitude = (std::llabs(Product) + Half) / std::llabs(static_cast<long long>(Denominator));
    return static_cast<int>(Negative ? -Magnitude : Magnitude);
}

}  // namespace

const TEnumInfo& EnumInfo(TFontStyle)
{
    static const TEnumInfo Info{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
    return Info;
}

const TEnumInfo& EnumInfo(TFontPitch)
{
    static const TEnumInfo Info{"TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}};
    return Info;
}

TFont::TFont() = default;

TFont::~TFont() { FreeHandle(); }

TClass TFont::StaticClass()
{
    // The classic library streams the height, not the size; Size is reachable by name only.
    static const TClassInfo Info = TClassBuilder<TFont, TGraphicsObject>("TFont")
                                       .Color("Color", &TFont::Color, &TFont::SetColor)
                                       .Property("Height", &TFont::Height, &TFont::SetHeight)
                                       .Property("Name", &TFont::Name, &TFont::SetName)
                                       .Property("Pitch", &TFont::Pitch, &TFont::SetPitch, fpDefault)
                                       .Property("Size", &TFont::Size, &TFont::SetSize)
                                       .Stored(false)
                                       .Property("Style", &TFont::Style, &TFont::SetStyle);
    return &Info;
}

TClass TFont::ClassType() const { return StaticClass(); }

void TFont::Assign(TPersistent* Source)
{
    if (auto* Other = dynamic_cast<TFont*>(Source)) {
        if (Other == this) return;
        // Heights are kept in pixels of the source's resolution; convert through points.
        const int Height = Other->FPixelsPerInch == FPixelsPerInch
                               ? Other->FHeight
                               : MulDiv(Other->FHeight, FPixelsPerInch, Other->FPixelsPerInch);
        // The same font again changes nothing: the handle stays (painters assign per item).
        if (FName == Other->FName && FHeight == Height && FColor == Other->FColor && FStyle == Other->FStyle &&
            FPitch == Other->FPitch && FCharset == Other->FCharset)
            return;
        FName = Other->FName;
        FHeight = Height;
        FColor = Other->FColor;
        FStyle = Other->FStyle;
        FPitch = Other->FPitch;
        FCharset = Other->FCharset;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

gdi::HFONT TFont::Handle()
{
    if (FHandle == nullptr) {
        const gdi::LOGFONTA Log = LogFont();
        FHandle = GDICheck(gdi::CreateFontIndirectA(&Log));
    }
    return FHandle;
}

gdi::LOGFONTA TFont::LogFont() const
{
    gdi::LOGFONTA Log;
    Log.lfHeight = FHeight;
    Log.lfWeight = FStyle.Contains(fsBold) ? gdi::FW_BOLD : gdi::FW_NORMAL;
    Log.lfItalic = FStyle.Contains(fsItalic) ? 1 : 0;
    Log.lfUnderline = FStyle.Contains(fsUnderline) ? 1 : 0;
    Log.lfStrikeOut = FStyle.Contains(fsStrikeOut) ? 1 : 0;
    Log.lfCharSet = FCharset;
    Log.lfOutPrecision = gdi::OUT_DEFAULT_PRECIS;
    Log.lfClipPrecision = gdi::CLIP_DEFAULT_PRECIS;
    Log.lfQuality = gdi::DEFAULT_QUALITY;
    switch (FPitch) {
    case fpVariable: Log.lfPitchAndFamily = gdi::VARIABLE_PITCH; break;
    case fpFixed: Log.lfPitchAndFamily = gdi::FIXED_PITCH; break;
    default: Log.lfPitchAndFamily = gdi::DEFAULT_PITCH; break;
    }
    std::strncpy(Log.lfFaceName, FName.c_str(), gdi::LF_FACESIZE - 1);
    return Log;
}

void TFont::SetName(const TFontName& Value)
{
    if (Value.empty() || Value == FName) return;
    FName = Value;
    Changed();
}

int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }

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
    const gdi::HFONT Old = FHandle;
    FHandle = nullptr;
    TGraphicsObject::Changed();
    if (Old != nullptr) gdi::DeleteObject(Old);
}

void TFont::FreeHandle()
{
    if (FHandle != nullptr) gdi::DeleteObject(FHandle);
    FHandle = nullptr;
}

}  // namespace vantrel::vcl
