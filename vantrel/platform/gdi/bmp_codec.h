#pragma once
// Reading and writing the standard .bmp file format (uncompressed).

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <vantrel/platform/gdi/gdi_types.h>
#include <vantrel/platform/gdi/surface.h>

namespace vantrel::gdi {

class EBmpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TDecodedBmp {
    TSurface Pixels;               // top row first
    int BitsPerPixel = 0;          // as stored in the file
    std::vector<RGBQUAD> Palette;  // 1, 4 and 8 bits only
};

// Throws EBmpError for anything but a well-formed uncompressed file.
TDecodedBmp DecodeBmp(std::span<const std::uint8_t> data);
// The size the headers give, checked as DecodeBmp checks them, without reading the pixels;
// false when the headers are not those of a bitmap DecodeBmp could read.
bool BmpDimensions(std::span<const std::uint8_t> data, int& width, int& height);
// 24 or 32 bits direct; 1, 4 or 8 bits through `palette` (each pixel takes the nearest entry).
std::vector<std::uint8_t> EncodeBmp(const TSurface& pixels, int bitsPerPixel = 24,
                                    const std::vector<RGBQUAD>& palette = {});

// A bitmap object from file bytes (32-bit, or 1-bit for two-colour black and white files);
// nullptr when the data is not a readable .bmp.
HBITMAP LoadBitmapFromBmpData(std::span<const std::uint8_t> data);
// The bitmap's pixels as a surface; false for an invalid handle.
bool GetBitmapSurface(HBITMAP bitmap, TSurface& out);
// Reads a whole file; throws EBmpError when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

}  // namespace vantrel::gdi
