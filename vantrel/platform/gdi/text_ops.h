#pragma once
// Text on device contexts: output, measuring, metrics and DrawText.
//
// Each of these realises the DC's font first, and raises EFontError (font_engine.h) when no face
// file for it can be loaded: a wrong font directory shows at the first text drawn or measured,
// with the file's path and the reason, instead of as text that silently stays blank.

#include <memory>

#include <vantrel/platform/gdi/font_engine.h>
#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/gdi/text_layout.h>

namespace vantrel::gdi {

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
constexpr UINT ETO_GLYPH_INDEX = 0x0010;
constexpr UINT ETO_RTLREADING = 0x0080;
constexpr UINT ETO_IGNORELANGUAGE = 0x1000;

struct DRAWTEXTPARAMS {
    UINT cbSize = sizeof(DRAWTEXTPARAMS);
    int iTabLength = 0;  // in average character widths
    int iLeftMargin = 0;
    int iRightMargin = 0;
    UINT uiLengthDrawn = 0;  // out: characters processed
};

// The realised font for a logical font; EFontError when no face file for it can be loaded.
std::shared_ptr<const TFont> RealizeFont(const LOGFONTA& font);

// The reference point follows the DC's text alignment (TA_LEFT/RIGHT/CENTER,
// TA_TOP/BOTTOM/BASELINE, TA_UPDATECP).
BOOL TextOutA(HDC dc, int x, int y, const char* str, int count);
// ETO_OPAQUE fills *rect with the background colour, ETO_CLIPPED clips the text to it.
// ETO_RTLREADING (or TA_RTLREADING in the DC's alignment) sets the paragraph direction right to
// left. dx, when given, holds per byte the distance to the next byte's origin, and each unit
// (font_engine.h) is drawn at the sum of the distances of the bytes before it.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, const char* str, UINT count, const int* dx);
BOOL GetTextExtentPoint32A(HDC dc, const char* str, int count, SIZE* size);
// The extent of str, with `fit` (may be nullptr) the number of bytes of the longest prefix of
// whole units no wider than maxExtent, and dx (may be nullptr, else count entries) the extent
// after each byte, a byte inside a unit having the extent at the unit's end.
BOOL GetTextExtentExPointA(HDC dc, const char* str, int count, int maxExtent, int* fit, int* dx, SIZE* size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
// Copies the realised face name; with name == nullptr returns its length plus one.
int GetTextFaceA(HDC dc, int count, char* name);

// count -1 means NUL-terminated. Returns the text height (see TTextLayout::Result), 0 on failure.
// DT_RTLREADING sets the paragraph direction right to left; alignment stays as the flags say.
int DrawTextA(HDC dc, const char* str, int count, RECT* rect, UINT format);
// As DrawTextA; DT_MODIFYSTRING writes the shortened text back (up to four more characters and
// a NUL), params (may be nullptr) gives tab length and margins and receives the length drawn.
int DrawTextExA(HDC dc, char* str, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params);

}  // namespace vantrel::gdi
