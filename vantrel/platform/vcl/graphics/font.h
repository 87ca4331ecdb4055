#pragma once
// TFont: a logical font described by name, size, style and colour, realised as an HFONT when
// someone asks for Handle(). Size is in points and Height in pixels; the font keeps Height and
// derives Size from it at PixelsPerInch (96): Height = -MulDiv(Size, 96, 72), so Size 8 is
// Height -11. A negative Height is the character height, a positive one the cell height.

#include <cstdint>

#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/graphics/graphics_object.h>
#include <vantrel/platform/vcl/set.h>
#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

struct TEnumInfo;

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

enum TFontPitch { fpDefault, fpVariable, fpFixed };

// Names of the values, for published properties.
const TEnumInfo& EnumInfo(TFontStyle);
const TEnumInfo& EnumInfo(TFontPitch);

using TFontCharset = std::uint8_t;
using TFontName = String;

class TFont : public TGraphicsObject {
public:
    TFont();
    ~TFont() override;
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    static TClass StaticClass();
    TClass ClassType() const override;

    // Copies face, height, style, pitch, charset and colour from another TFont.
    void Assign(TPersistent* Source) override;

    // Created on demand; a change frees it and the next call creates the new one.
    gdi::HFONT Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Deletes the handle made so far; the next Handle() makes a new one. No DC may still have
    // it selected.
    void FreeHandle();

    const TFontName& Name() const { return FName; }
    void SetName(const TFontName& Value);
    int Size() const;
    void SetSize(int Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value > 0 ? Value : 96; }

    // The LOGFONTA that Handle() realises.
    gdi::LOGFONTA LogFont() const;

protected:
    void Changed() override;

private:
    gdi::HFONT FHandle = nullptr;
    TFontName FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    TFontPitch FPitch = fpDefault;
    TFontCharset FCharset = gdi::DEFAULT_CHARSET;
    int FPixelsPerInch = 96;
};

}  // namespace vantrel::vcl
