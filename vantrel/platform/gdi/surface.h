/*
 * Stores an image as one contiguous array of 32-bit pixels, row after row from the top with no
 * padding, and converts between its pixel format and COLORREF. Access is unchecked, so callers
 * test coordinates with Contains or clip to Bounds first.
 */
#pragma once
// A 32-bit pixel buffer: the screen's framebuffer and every bitmap's pixels.
// Pixels are stored as 0x00RRGGBB; COLORREF values (0x00BBGGRR) are converted at the edges.

#include <cstdint>
#include <vector>

#include <vantrel/platform/win/types.h>

namespace vantrel::gdi {

using TPixel = std::uint32_t;  // 0x00RRGGBB

// Swaps the red and blue bytes and drops the top one: pure red, 0x000000FF as a COLORREF, becomes
// the pixel 0x00FF0000.
constexpr TPixel PixelFromColorRef(win::COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
constexpr win::COLORREF ColorRefFromPixel(TPixel p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }

class TSurface {
public:
    TSurface() = default;
    TSurface(int width, int height, TPixel fill = 0) { Resize(width, height, fill); }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Discards the old picture instead of rescaling it, and invalidates pointers obtained from
    // Row. Negative sizes become 0.
    void Resize(int width, int height, TPixel fill = 0)
    {
        FWidth = width > 0 ? width : 0;
        FHeight = height > 0 ? height : 0;
        FPixels.assign(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), fill);
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
    TPixel Get(int x, int y) const { return FPixels[Index(x, y)]; }
    void Set(int x, int y, TPixel p) { FPixels[Index(x, y)] = p; }
    // In a surface 100 pixels wide, row 2 starts at element 200.
    TPixel* Row(int y) { return FPixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth); }
    const TPixel* Row(int y) const
    {
        return FPixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth);
    }
    win::TRect Bounds() const { return {0, 0, FWidth, FHeight}; }

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(x);
    }

    int FWidth = 0;
    int FHeight = 0;
    std::vector<TPixel> FPixels;
};

}  // namespace vantrel::gdi
