/*
 * Converts colours to text and back. One name table serves both directions and is searched from
 * the top; a colour without a name is written as $ and eight hexadecimal digits. Reading tries the
 * names first and then a number, and raises EConvertError when neither fits.
 */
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

// Reads an optional minus, then an optional $ for hexadecimal, then digits, in that order: -$10
// gives -16, while $-10 is refused. Gives nullopt for anything else, including a string with no
// digits.
std::optional<std::int64_t> ParseNumber(std::string_view S)
{
    bool negative = false;
    if (!S.empty() && S.front() == '-') {
        negative = true;
        S.remove_prefix(1);
    }
    int base = 10;
    if (!S.empty() && S.front() == '$') {
        base = 16;
        S.remove_prefix(1);
    }
    // The limit counts digits only, after the sign and the $ are gone. Ten hexadecimal digits stay
    // below 2 to the power 40, so the sum below cannot overflow 64 bits; the caller checks the
    // 32-bit range.
    if (S.empty() || S.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (char c : S) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        // For $1F the value goes from 1 to 1 * 16 + 15 = 31.
        value = value * base + digit;
    }
    return negative ? -value : value;
}

}  // namespace

std::optional<String> ColorToIdent(TColor Color)
{
    for (const TColorName& n : kColorNames)
        if (n.Color == Color) return String(n.Name);
    return std::nullopt;
}

std::optional<TColor> IdentToColor(std::string_view Ident)
{
    for (const TColorName& n : kColorNames)
        if (SameText(n.Name, Ident)) return n.Color;
    return std::nullopt;
}

String ColorToString(TColor Color)
{
    if (auto name = ColorToIdent(Color)) return *name;
    char buffer[16];
    // Going through the unsigned type prints a negative colour as its 32-bit pattern, so -1
    // becomes $FFFFFFFF. The text takes ten bytes with its terminator and fits the buffer.
    std::snprintf(buffer, sizeof buffer, "$%.8X", static_cast<unsigned>(static_cast<std::uint32_t>(Color)));
    return buffer;
}

TColor StringToColor(std::string_view S)
{
    if (auto color = IdentToColor(S)) return *color;
    const auto value = ParseNumber(S);
    // The range covers both the signed and the unsigned spelling of 32 bits: -1 and 4294967295 are
    // accepted and give the same colour, 4294967296 raises.
    if (!value || *value < INT32_MIN || *value > static_cast<std::int64_t>(UINT32_MAX))
        throw EConvertError("'" + String(S) + "' is not a valid colour");
    return static_cast<TColor>(static_cast<std::uint32_t>(*value));
}

}  // namespace vantrel::vcl
