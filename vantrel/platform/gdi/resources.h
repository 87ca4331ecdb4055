#pragma once
// Named resources of modules. Files are embedded at build time by vantrel_embed_resources()
// (cmake/EmbedResources.cmake), which generates a registration function; the owning library or
// program calls it once before use, so nothing depends on static initialisers surviving the link.

#include <cstddef>
#include <cstdint>
#include <span>

#include <vantrel/platform/gdi/gdi_types.h>

namespace vantrel::gdi {

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = const void*;

// Resource types are small integers carried in a name pointer, as on the platform.
inline const char* MAKEINTRESOURCEA(std::uintptr_t id) { return reinterpret_cast<const char*>(id); }
inline bool IS_INTRESOURCE(const char* name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }
inline const char* const RT_BITMAP = MAKEINTRESOURCEA(2);
inline const char* const RT_RCDATA = MAKEINTRESOURCEA(10);

struct TResourceEntry {
    const char* Name;  // matched without regard to case; "#12" stands for integer id 12
    int Type;          // 2 = bitmap (a DIB without its file header), 10 = raw data
    const unsigned char* Data;
    std::size_t Size;
};

// Adds resources to a module (nullptr or "" for the program's own module) and returns its
// handle. Registering the same name and type again replaces the entry.
HINSTANCE RegisterResources(const char* moduleName, std::span<const TResourceEntry> entries);

// nullptr gives the program's own module; other names must have registered resources.
HINSTANCE GetModuleHandleA(const char* moduleName);
HRSRC FindResourceA(HINSTANCE module, const char* name, const char* type);
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);
const void* LockResource(HGLOBAL data);
// A bitmap object from a bitmap resource; nullptr when missing or unreadable.
HBITMAP LoadBitmapA(HINSTANCE module, const char* name);

}  // namespace vantrel::gdi
