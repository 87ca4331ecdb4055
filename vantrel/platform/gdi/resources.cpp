/*
 * Keeps a registry of embedded resources per module and serves them through the platform's find,
 * load and lock calls. Registration fills a module's map, keyed by type and normalised name;
 * FindResourceA looks an entry up and returns the record's address as the handle, from which the
 * data pointer and size are read. Resource bytes are never copied into the registry, so they must
 * outlive it. LoadBitmapA builds on the same lookup and rebuilds a complete bitmap file in memory
 * for the decoder.
 */
#include <vantrel/platform/gdi/resources.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <vantrel/platform/gdi/bmp_codec.h>

namespace vantrel::gdi {

namespace {

struct TResource {
    int Type;
    const unsigned char* Data;
    std::size_t Size;
};

struct TModule {
    // Records are held by pointer and their addresses serve as HRSRC handles. Registering the same
    // type and name again destroys the old record, so handles found earlier must not be used after
    // that.
    std::map<std::pair<int, std::string>, std::unique_ptr<TResource>> Resources;
};

std::string Upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Gives integer ids and strings one key space: the id 12 and the string "#12" both become "#12",
// while "logo" and "Logo" both become "LOGO".
std::string NameKey(const char* name)
{
    if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return Upper(name);
}

// The modules by name; "" is the program's own. Handles are the module records' addresses.
class TModuleTable {
public:
    // Built on first use, so registration works however early in the program it runs.
    static TModuleTable& Instance()
    {
        static TModuleTable table;
        return table;
    }
    // Creates the module when it is new, which is why only registration calls it; lookups use Find
    // and leave the table unchanged.
    TModule& Get(const std::string& name) { return FModules[Upper(name)]; }
    TModule* Find(const std::string& name)
    {
        auto it = FModules.find(Upper(name));
        return it == FModules.end() ? nullptr : &it->second;
    }
    // Compares the handle with the known addresses and never dereferences it, so an unknown handle
    // gives nullptr.
    TModule* FromHandle(HINSTANCE h)
    {
        for (auto& [name, module] : FModules)
            if (reinterpret_cast<HINSTANCE>(&module) == h) return &module;
        return nullptr;
    }

private:
    // The program's own module exists from the start, so its handle can be had before anything is
    // registered.
    TModuleTable() { FModules[""]; }
    // A std::map keeps its elements in place when others are added, which the address-based module
    // handles depend on.
    std::map<std::string, TModule> FModules;
};

HINSTANCE HandleOf(TModule& m) { return reinterpret_cast<HINSTANCE>(&m); }

TResource* ResourceFrom(HRSRC r) { return reinterpret_cast<TResource*>(r); }

}  // namespace

HINSTANCE RegisterResources(const char* moduleName, std::span<const TResourceEntry> entries)
{
    TModule& m = TModuleTable::Instance().Get(moduleName ? moduleName : "");
    for (const TResourceEntry& e : entries)
        m.Resources[{e.Type, NameKey(e.Name)}] = std::make_unique<TResource>(TResource{e.Type, e.Data, e.Size});
    return HandleOf(m);
}

HINSTANCE GetModuleHandleA(const char* moduleName)
{
    TModule* m = TModuleTable::Instance().Find(moduleName ? moduleName : "");
    return m ? HandleOf(*m) : nullptr;
}

HRSRC FindResourceA(HINSTANCE module, const char* name, const char* type)
{
    if (!name || !type) return nullptr;
    TModule* m = module ? TModuleTable::Instance().FromHandle(module) : TModuleTable::Instance().Find("");
    // Only integer types such as RT_BITMAP can match, since entries are stored under an int type.
    // There is no fallback from a named module to the program's own.
    if (!m || !IS_INTRESOURCE(type)) return nullptr;
    const int t = static_cast<int>(reinterpret_cast<std::uintptr_t>(type));
    auto it = m->Resources.find({t, NameKey(name)});
    return it == m->Resources.end() ? nullptr : reinterpret_cast<HRSRC>(it->second.get());
}

// Nothing is loaded: the result points straight at the registered bytes, and LockResource passes
// it on unchanged. There is nothing to free.
HGLOBAL LoadResource(HINSTANCE, HRSRC resource)
{
    return resource ? static_cast<HGLOBAL>(ResourceFrom(resource)->Data) : nullptr;
}

DWORD SizeofResource(HINSTANCE, HRSRC resource)
{
    return resource ? static_cast<DWORD>(ResourceFrom(resource)->Size) : 0;
}

const void* LockResource(HGLOBAL data) { return data; }

HBITMAP LoadBitmapA(HINSTANCE module, const char* name)
{
    HRSRC r = FindResourceA(module, name, RT_BITMAP);
    if (!r) return nullptr;
    const TResource& res = *ResourceFrom(r);
    // Bitmap resources keep the DIB without its file header; put one back for the decoder.
    if (res.Size < 16) return nullptr;
    auto u32 = [&res](std::size_t at) {
        // The top byte is widened to DWORD first, as shifting a large one as an int would reach
        // the sign bit.
        return res.Data[at] | (res.Data[at + 1] << 8) | (res.Data[at + 2] << 16) |
               (static_cast<DWORD>(res.Data[at + 3]) << 24);
    };
    const DWORD headerSize = u32(0);
    DWORD paletteBytes = 0;
    if (headerSize == 12) {
        // The 12-byte header has its bit depth at offset 10 and three-byte palette entries; the
        // longer headers have it at offset 14 and use four bytes an entry.
        const unsigned bpp = res.Data[10] | (res.Data[11] << 8);
        if (bpp <= 8) paletteBytes = (1u << bpp) * 3;
    } else if (headerSize >= 40 && res.Size >= 40) {
        const unsigned bpp = res.Data[14] | (res.Data[15] << 8);
        // Zero colours used means a full palette of 2^bpp entries.
        const DWORD used = u32(32);
        if (bpp <= 8) paletteBytes = (used ? used : (1u << bpp)) * 4;
    } else {
        return nullptr;
    }
    const std::size_t total = 14 + res.Size;
    // Pixels follow the file header, the DIB header and the palette. With a 40-byte header, 4 bits
    // per pixel and a zero colour count, that is 14 + 40 + 16 * 4 = 118.
    const DWORD offBits = 14 + headerSize + paletteBytes;
    std::vector<std::uint8_t> file(total);
    file[0] = 'B';
    file[1] = 'M';
    // The file size goes to offset 2 and the pixel offset to offset 10, low byte first: 118 is
    // stored as 0x76, 0, 0, 0. The reserved bytes between them stay zero from the vector's
    // construction.
    for (int i = 0; i < 4; ++i) {
        file[2 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((total >> (8 * i)) & 0xFF);
        file[10 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((offBits >> (8 * i)) & 0xFF);
    }
    std::copy(res.Data, res.Data + res.Size, file.begin() + 14);
    return LoadBitmapFromBmpData(file);
}

}  // namespace vantrel::gdi
