#pragma once
// Basic types of the window system: integer widths, handles, geometry and the message record.
// Every layer above speaks these types; they carry the window system's own names.

#include <cstdint>

namespace vantrel::win {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are opaque values: they name an object in a table and are never dereferenced.
// A handle whose object is gone simply stops resolving.
struct HWND__;
struct HDC__;
struct HGDIOBJ__;
struct HCURSOR__;
struct HINSTANCE__;
struct HKL__;
using HWND = HWND__*;
using HDC = HDC__*;
using HGDIOBJ = HGDIOBJ__*;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HRGN = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HCURSOR = HCURSOR__*;
using HICON = HCURSOR;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HKL = HKL__*;

// Right and bottom edges are exclusive.
struct TRect {
    LONG Left = 0;
    LONG Top = 0;
    LONG Right = 0;
    LONG Bottom = 0;

    constexpr LONG Width() const { return Right - Left; }
    constexpr LONG Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};
using RECT = TRect;

struct TPoint {
    LONG X = 0;
    LONG Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};
using POINT = TPoint;

struct TSize {
    LONG cx = 0;
    LONG cy = 0;
    friend constexpr bool operator==(const TSize&, const TSize&) = default;
};
using SIZE = TSize;

constexpr TRect Rect(LONG l, LONG t, LONG r, LONG b) { return TRect{l, t, r, b}; }
constexpr TPoint Point(LONG x, LONG y) { return TPoint{x, y}; }

// The message record that window procedures and the component library's handlers share.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(std::uintptr_t v) { return static_cast<BYTE>(v & 0xFF); }
constexpr LONG MAKELONG(WORD lo, WORD hi)
{
    return static_cast<LONG>(static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16));
}
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(lo, hi))); }
// Mouse positions travel as two signed 16-bit halves.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lp))); }
constexpr LPARAM PointToLParam(TPoint p)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<std::int16_t>(p.X)),
                      static_cast<WORD>(static_cast<std::int16_t>(p.Y)));
}

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

template <class H>
inline H HandleFromValue(std::uintptr_t v)
{
    return reinterpret_cast<H>(v);
}
template <class H>
inline std::uintptr_t HandleValue(H h)
{
    return reinterpret_cast<std::uintptr_t>(h);
}

}  // namespace vantrel::win
