#include <vantrel/platform/vcl/colors.h>

#include <cstdio>

#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl {

namespace {

struct TColorName {
    TColor Color;
    const char* Name;
};

// Order matters where two names share a value: the first is the one written.
constexpr TColorName kColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clLtGray, "clLtGray"},
    {clDkGray, "clDkGray"},
};

std::optional<std::int64_t> ParseNumber(std::string_view S)
{
    bool Negative = false;
    if (!S.empty() && S.front() == '-') {
        Negative = true;
        S.remove_prefix(1);
    }
    int Base = 10;
    if (!S.empty() && S.front() == '$') {
        Base = 16;
        S.remove_prefix(1);
    }
    if (S.empty() || S.size() > 10) return std::nullopt;
    std::int64_t Value = 0;
    for (char C : S) {
        int Digit;
        if (C >= '0' && C <= '9')
            Digit = C - '0';
        else if (Base == 16 && C >= 'A' && C <= 'F')
            Digit = C - 'A' + 10;
        else if (Base == 16 && C >= 'a' && C <= 'f')
            Digit = C - 'a' + 10;
        else
            return std::nullopt;
        Value = Value * Base + Digit;
    }
    return Negative ? -Value : Value;
}

}  // namespace

std::optional<String> ColorToIdent(TColor Color)
{
    for (const TColorName& N : kColorNames)
        if (N.Color == Color) return String(N.Name);
    return std::nullopt;
}

std::optional<TColor> IdentToColor(std::string_view Ident)
{
    for (const TColorName& N : kColorNames)
        if (SameText(N.Name, Ident)) return N.Color;
    return std::nullopt;
}

String ColorToString(TColor Color)
{
    if (auto Name = ColorToIdent(Color)) return *Name;
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "$%.8X", static_cast<unsigned>(static_cast<std::uint32_t>(Color)));
    return Buffer;
}

TColor StringToColor(std::string_view S)
{
    if (auto Color = IdentToColor(S)) return *Color;
    const auto Value = ParseNumber(S);
    if (!Value || *Value < INT32_MIN || *Value > static_cast<std::int64_t>(UINT32_MAX))
        throw EConvertError("'" + String(S) + "' is not a valid colour");
    return static_cast<TColor>(static_cast<std::uint32_t>(*Value));
}

}  // namespace vantrel::vcl
