#pragma once
// PNG snapshots of surfaces, for people to look at.

#include <optional>
#include <string>

#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/win/rect_set.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::gdi {

// Writes the surface (or the part inside `area`) as an 8-bit RGB PNG; false on failure, and then
// errno tells why when the file could not be opened, written or closed.
bool WriteSurfacePng(const TSurface& surface, const std::string& path, std::optional<win::TRect> area = std::nullopt);

}  // namespace vantrel::gdi
