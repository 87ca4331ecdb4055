#pragma once
// Raster operations: how a pen, brush or source pixel combines with the destination.

#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::gdi {

constexpr TPixel kPixelMask = 0x00FFFFFF;

// Binary raster operation (R2_*): code - 1 is a truth table indexed by (pen bit << 1) | dest bit.
constexpr TPixel ApplyRop2(int rop2, TPixel pen, TPixel dst)
{
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
    TPixel r = 0;
    if (table & 1) r |= ~pen & ~dst;
    if (table & 2) r |= ~pen & dst;
    if (table & 4) r |= pen & ~dst;
    if (table & 8) r |= pen & dst;
    return r & kPixelMask;
}

// Ternary raster operation: bits 16..23 are a truth table indexed by (P << 2) | (S << 1) | D.
constexpr TPixel ApplyRop3(win::DWORD rop, TPixel pat, TPixel src, TPixel dst)
{
    const unsigned table = (rop >> 16) & 0xFF;
    // The codes every picture and mask blit uses, straight from their truth tables.
    switch (table) {
    case 0xCC: return src & kPixelMask;          // SRCCOPY
    case 0x66: return (src ^ dst) & kPixelMask;  // SRCINVERT
    case 0x88: return (src & dst) & kPixelMask;  // SRCAND
    case 0xEE: return (src | dst) & kPixelMask;  // SRCPAINT
    default: break;
    }
    TPixel r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(table & (1u << i))) continue;
        const TPixel p = (i & 4) ? pat : ~pat;
        const TPixel s = (i & 2) ? src : ~src;
        const TPixel d = (i & 1) ? dst : ~dst;
        r |= p & s & d;
    }
    return r & kPixelMask;
}

// What a monochrome bitmap holds for a pixel written in colour: white when bright enough.
constexpr TPixel MonoPixel(TPixel p)
{
    const unsigned sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
    return sum >= 3 * 128 ? 0xFFFFFF : 0x000000;
}

constexpr bool RopUsesSource(win::DWORD rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 2) & 0x33) != (t & 0x33);
}
constexpr bool RopUsesPattern(win::DWORD rop)
{
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 4) & 0x0F) != (t & 0x0F);
}

}  // namespace vantrel::gdi
