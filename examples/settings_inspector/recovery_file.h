#pragma once
// Where edits go that could not be saved: a new file beside the settings file, holding the whole
// file as the inspector would have written it.

#include <string>

namespace inspector {

// The suffix of a recovery file: "settings.ini" is recovered to "settings.ini.recovered", or to
// "settings.ini.recovered-2", "-3", ... when an earlier one is still there (none is overwritten).
inline constexpr const char* RecoverySuffix = ".recovered";

// Writes Text to a new recovery file beside Path, readable and writable by its owner only
// (settings may hold secrets), flushed to the disk. Returns its path; EFileWriteError when no
// recovery file could be written.
std::string WriteRecoveryFile(const std::string& Path, const std::string& Text);

}  // namespace inspector
