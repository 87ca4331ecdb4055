/*
 * Turns a surface, or a part of it, into a PNG file through libpng. The pixels are first repacked
 * into a plain RGB buffer with a table of row pointers; only then is the file opened and written.
 * Success is reported only after the flush and the close have worked too.
 */
#include <vantrel/platform/gdi/png_writer.h>

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace vantrel::gdi {

namespace {

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Owns libpng's write and info structures.
class TPngWriteStruct {
public:
    TPngWriteStruct()
    {
        FPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (FPng) FInfo = png_create_info_struct(FPng);
    }
    // Runs after a partial construction as well, so it passes on only the structures that were
    // created.
    ~TPngWriteStruct() { png_destroy_write_struct(FPng ? &FPng : nullptr, FInfo ? &FInfo : nullptr); }
    TPngWriteStruct(const TPngWriteStruct&) = delete;
    TPngWriteStruct& operator=(const TPngWriteStruct&) = delete;
    bool Ok() const { return FPng && FInfo; }
    png_structp Png() const { return FPng; }
    png_infop Info() const { return FInfo; }

private:
    png_structp FPng = nullptr;
    png_infop FInfo = nullptr;
};

// libpng reports errors by longjmp; this function keeps no objects with destructors alive
// across the jump target.
bool WriteRows(TPngWriteStruct& w, std::FILE* file, int width, int height, std::vector<png_bytep>& rows)
{
    // An error in a later libpng call here comes back to this line with a nonzero value and ends
    // as false. The row table belongs to the caller, so the jump skips no destructor.
    if (setjmp(png_jmpbuf(w.Png()))) return false;
    png_init_io(w.Png(), file);
    png_set_IHDR(w.Png(), w.Info(), static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w.Png(), w.Info());
    png_write_image(w.Png(), rows.data());
    png_write_end(w.Png(), nullptr);
    return true;
}

}  // namespace

bool WriteSurfacePng(const TSurface& surface, const std::string& path, std::optional<win::TRect> area)
{
    win::TRect r = area ? win::IntersectRects(*area, surface.Bounds()) : surface.Bounds();
    // Checked before the file is opened, so an empty area neither creates nor truncates a file.
    if (r.Right <= r.Left || r.Bottom <= r.Top) return false;
    const int width = r.Width(), height = r.Height();
    // Three bytes per pixel without row padding. The casts come before the multiplication, so it
    // is not done in int.
    std::vector<png_byte> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        png_bytep row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
        rows[static_cast<std::size_t>(y)] = row;
        const TPixel* src = surface.Row(r.Top + y) + r.Left;
        for (int x = 0; x < width; ++x) {
            // PNG wants red first: pixel 0x112233 becomes the bytes 0x11, 0x22, 0x33.
            row[3 * x] = static_cast<png_byte>((src[x] >> 16) & 0xFF);
            row[3 * x + 1] = static_cast<png_byte>((src[x] >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<png_byte>(src[x] & 0xFF);
        }
    }
    std::unique_ptr<std::FILE, TFileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    TPngWriteStruct w;
    if (!w.Ok()) return false;
    if (!WriteRows(w, file.get(), width, height, rows)) return false;
    // A full disk often shows only when the last buffer goes out: the flush and the close count.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) return false;
    // release() takes the file away from the unique_ptr, which would otherwise close it a second
    // time, and lets the result of the close be checked.
    return std::fclose(file.release()) == 0;
}

}  // namespace vantrel::gdi
