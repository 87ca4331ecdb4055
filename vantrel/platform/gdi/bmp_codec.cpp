#include <vantrel/platform/gdi/bmp_codec.h>

#include <fstream>
#include <iterator>
#include <limits>

#include <vantrel/platform/gdi/object_table.h>

namespace vantrel::gdi {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
// 67,108,864 pixels, so 8192 by 8192 is just accepted. It limits how much memory a header can
// demand and keeps the later int and size arithmetic in range.
constexpr long long kMaxPixels = 1LL << 26;

// Views the caller's bytes without owning them, so they must outlive it. Values are assembled low
// byte first, whatever the host's byte order or alignment.
class TReader {
public:
    explicit TReader(std::span<const std::uint8_t> data) : FData(data) {}
    std::uint32_t U16(std::size_t at) const
    {
        Need(at, 2);
        return FData[at] | (FData[at + 1] << 8);
    }
    std::uint32_t U32(std::size_t at) const
    {
        Need(at, 4);
        // The top byte is widened to unsigned before the shift; as a promoted int, a value of 0x80
        // or more would run into the sign bit.
        return FData[at] | (FData[at + 1] << 8) | (FData[at + 2] << 16) |
               (static_cast<std::uint32_t>(FData[at + 3]) << 24);
    }
    std::int32_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::uint8_t U8(std::size_t at) const
    {
        Need(at, 1);
        return FData[at];
    }
    void Need(std::size_t at, std::size_t count) const
    {
        // Testing the offset first keeps the subtraction from wrapping, and at + count, which
        // could overflow, is never formed.
        if (at > FData.size() || count > FData.size() - at) throw EBmpError("bmp: file is truncated");
    }

private:
    std::span<const std::uint8_t> FData;
};

TPixel FromQuad(const RGBQUAD& q) { return (static_cast<TPixel>(q.rgbRed) << 16) | (q.rgbGreen << 8) | q.rgbBlue; }

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Picks the smallest squared RGB distance. The strict comparison gives ties and duplicate entries
// to the lowest index. An empty palette would return 0, an index with no entry, so EncodeBmp
// rejects one beforehand.
int NearestIndex(const std::vector<RGBQUAD>& palette, TPixel p)
{
    int best = 0;
    long best2 = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = static_cast<long>((p >> 16) & 0xFF) - palette[i].rgbRed;
        const long dg = static_cast<long>((p >> 8) & 0xFF) - palette[i].rgbGreen;
        const long db = static_cast<long>(p & 0xFF) - palette[i].rgbBlue;
        const long d2 = dr * dr + dg * dg + db * db;
        if (d2 < best2) best2 = d2, best = static_cast<int>(i);
    }
    return best;
}

}  // namespace

namespace {

// What the headers say, checked; the pixels are not looked at.
struct THeader {
    std::uint32_t OffBits = 0;
    std::uint32_t HeaderSize = 0;
    long long Width = 0;
    long long Height = 0;
    bool TopDown = false;
    std::uint32_t Bpp = 0;
    std::uint32_t ColorsUsed = 0;
    std::size_t PaletteEntrySize = 4;
};

THeader ReadHeader(std::span<const std::uint8_t> data)
{
    const TReader in(data);
    if (data.size() < kFileHeaderSize + 12 || data[0] != 'B' || data[1] != 'M')
        throw EBmpError("bmp: not a bitmap file");
    THeader r;
    r.OffBits = in.U32(10);
    r.HeaderSize = in.U32(kFileHeaderSize);
    const std::size_t h = kFileHeaderSize;
    std::uint32_t planes = 0, compression = BI_RGB;
    if (r.HeaderSize == 12) {
        r.Width = in.U16(h + 4);
        r.Height = in.U16(h + 6);
        planes = in.U16(h + 8);
        r.Bpp = in.U16(h + 10);
        r.PaletteEntrySize = 3;
    } else if (r.HeaderSize >= 40 && r.HeaderSize <= 124) {
        in.Need(h, r.HeaderSize);
        r.Width = in.S32(h + 4);
        r.Height = in.S32(h + 8);
        planes = in.U16(h + 12);
        r.Bpp = in.U16(h + 14);
        compression = in.U32(h + 16);
        r.ColorsUsed = in.U32(h + 32);
    } else {
        throw EBmpError("bmp: unknown header size " + std::to_string(r.HeaderSize));
    }
    if (planes != 1) throw EBmpError("bmp: planes must be 1");
    if (compression != BI_RGB) throw EBmpError("bmp: compressed bitmaps are not supported");
    if (r.Bpp != 1 && r.Bpp != 4 && r.Bpp != 8 && r.Bpp != 16 && r.Bpp != 24 && r.Bpp != 32)
        throw EBmpError("bmp: unsupported bit depth " + std::to_string(r.Bpp));
    r.TopDown = r.Height < 0;
    if (r.TopDown) r.Height = -r.Height;
    if (r.Width <= 0 || r.Height <= 0 || r.Width * r.Height > kMaxPixels) throw EBmpError("bmp: bad dimensions");
    return r;
}

}  // namespace

bool BmpDimensions(std::span<const std::uint8_t> data, int& width, int& height)
{
    try {
        const THeader header = ReadHeader(data);
        width = static_cast<int>(header.Width);
        height = static_cast<int>(header.Height);
        return true;
    } catch (const EBmpError&) {
        return false;
    }
}

TDecodedBmp DecodeBmp(std::span<const std::uint8_t> data)
{
    const TReader in(data);
    const THeader header = ReadHeader(data);
    const std::uint32_t offBits = header.OffBits;
    const std::uint32_t headerSize = header.HeaderSize;
    const std::size_t h = kFileHeaderSize;
    const long long width = header.Width, height = header.Height;
    const std::uint32_t bpp = header.Bpp, colorsUsed = header.ColorsUsed;
    const std::size_t paletteEntrySize = header.PaletteEntrySize;
    const bool topDown = header.TopDown;

    TDecodedBmp result;
    result.BitsPerPixel = static_cast<int>(bpp);
    if (bpp <= 8) {
        const std::uint32_t maxColors = 1u << bpp;
        const std::uint32_t count = colorsUsed ? colorsUsed : maxColors;
        if (count > maxColors) throw EBmpError("bmp: palette larger than the bit depth allows");
        const std::size_t at = h + headerSize;
        in.Need(at, count * paletteEntrySize);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t e = at + i * paletteEntrySize;
            result.Palette.push_back(RGBQUAD{in.U8(e), in.U8(e + 1), in.U8(e + 2), 0});
        }
    }
    const std::size_t stride = static_cast<std::size_t>(((width * bpp + 31) / 32) * 4);
    in.Need(offBits, stride * static_cast<std::size_t>(height));

    const int w = static_cast<int>(width), hgt = static_cast<int>(height);
    result.Pixels.Resize(w, hgt);
    auto lookup = [&result](unsigned index) -> TPixel {
        return index < result.Palette.size() ? FromQuad(result.Palette[index]) : 0;
    };
    for (int row = 0; row < hgt; ++row) {
        const std::uint8_t* src = data.data() + offBits + static_cast<std::size_t>(row) * stride;
        TPixel* out = result.Pixels.Row(topDown ? row : hgt - 1 - row);
        for (int x = 0; x < w; ++x) {
            switch (bpp) {
            case 1: out[x] = lookup((src[x / 8] >> (7 - x % 8)) & 1); break;
            case 4: out[x] = lookup((src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF); break;
            case 8: out[x] = lookup(src[x]); break;
            case 16: {
                const unsigned v = src[2 * x] | (src[2 * x + 1] << 8);
                const unsigned r = (v >> 10) & 0x1F, g = (v >> 5) & 0x1F, b = v & 0x1F;
                out[x] = ((r * 255 / 31) << 16) | ((g * 255 / 31) << 8) | (b * 255 / 31);
                break;
            }
            case 24: out[x] = src[3 * x] | (src[3 * x + 1] << 8) | (static_cast<TPixel>(src[3 * x + 2]) << 16); break;
            case 32: out[x] = src[4 * x] | (src[4 * x + 1] << 8) | (static_cast<TPixel>(src[4 * x + 2]) << 16); break;
            default: break;
            }
        }
    }
    return result;
}

std::vector<std::uint8_t> EncodeBmp(const TSurface& pixels, int bitsPerPixel, const std::vector<RGBQUAD>& palette)
{
    const int bpp = bitsPerPixel;
    // 16 bits can be decoded but not written.
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) throw EBmpError("bmp: cannot write that bit depth");
    // The upper limit guarantees that every palette index fits in a pixel's bits.
    if (bpp <= 8 && (palette.empty() || palette.size() > (1u << bpp))) throw EBmpError("bmp: palette needed");
    const int w = pixels.Width(), h = pixels.Height();
    const std::size_t stride = static_cast<std::size_t>(((w * bpp + 31) / 32) * 4);
    const std::size_t paletteBytes = bpp <= 8 ? palette.size() * 4 : 0;
    const std::size_t offBits = kFileHeaderSize + 40 + paletteBytes;
    const std::size_t total = offBits + stride * static_cast<std::size_t>(h);
    std::vector<std::uint8_t> out;
    out.reserve(total);
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(total));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(offBits));
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    // A positive height declares bottom-up rows, which the loop below must match by starting with
    // the last one.
    Put32(out, static_cast<std::uint32_t>(h));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bpp));
    Put32(out, BI_RGB);
    Put32(out, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(h)));
    Put32(out, 3780);  // 96 dpi
    Put32(out, 3780);
    Put32(out, bpp <= 8 ? static_cast<std::uint32_t>(palette.size()) : 0);
    Put32(out, 0);
    if (bpp <= 8)
        for (const RGBQUAD& q : palette) out.insert(out.end(), {q.rgbBlue, q.rgbGreen, q.rgbRed, 0});
    for (int row = h - 1; row >= 0; --row) {
        // Each row starts zeroed because the packed depths OR their bits in; padding, and the
        // fourth byte at 32 bits, stay zero.
        std::vector<std::uint8_t> line(stride, 0);
        const TPixel* src = pixels.Row(row);
        for (int x = 0; x < w; ++x) {
            const TPixel p = src[x];
            switch (bpp) {
            case 1:
                line[static_cast<std::size_t>(x / 8)] |=
                    static_cast<std::uint8_t>((NearestIndex(palette, p) & 1) << (7 - x % 8));
                break;
            case 4:
                line[static_cast<std::size_t>(x / 2)] |=
                    static_cast<std::uint8_t>((NearestIndex(palette, p) & 0xF) << (x % 2 ? 0 : 4));
                break;
            case 8: line[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(NearestIndex(palette, p)); break;
            case 24:
            case 32: {
                const std::size_t at = static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp / 8);
                line[at] = static_cast<std::uint8_t>(p & 0xFF);
                line[at + 1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
                line[at + 2] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
                break;
            }
            default: break;
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

HBITMAP LoadBitmapFromBmpData(std::span<const std::uint8_t> data)
{
    TDecodedBmp decoded;
    try {
        decoded = DecodeBmp(data);
    } catch (const EBmpError&) {
        // Only format errors become nullptr; a failed allocation, for example, still reaches the
        // caller.
        return nullptr;
    }
    TBitmapData b;
    b.Pixels = std::move(decoded.Pixels);
    // Only the exact order black, white counts as monochrome. With white first, or any other
    // colours, the object becomes 32-bit so that its decoded colours are kept. Moving the pixels
    // out above leaves the palette readable here.
    const bool blackAndWhite = decoded.BitsPerPixel == 1 && decoded.Palette.size() == 2 &&
                               FromQuad(decoded.Palette[0]) == 0x000000 && FromQuad(decoded.Palette[1]) == 0xFFFFFF;
    b.BitsPixel = blackAndWhite ? 1 : 32;
    return TGdiObjectTable::Instance().Add(TObjectKind::okBitmap, std::move(b));
}

bool GetBitmapSurface(HBITMAP bitmap, TSurface& out)
{
    TBitmapData* b = TGdiObjectTable::Instance().Bitmap(bitmap);
    // On failure the caller's surface is left untouched.
    if (!b) return false;
    out = b->Pixels;
    return true;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    // Binary mode prevents newline translation from altering the bytes; an empty file gives an
    // empty vector, which DecodeBmp rejects.
    std::ifstream f(path, std::ios::binary);
    if (!f) throw EBmpError("cannot open " + path);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace vantrel::gdi
