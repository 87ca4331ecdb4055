#pragma once
// Writing a file so that it is either replaced whole or left as it was.

#include <stdexcept>
#include <string>

namespace inspector {

// A write that failed; the message names the path and the reason.
class EFileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes Text into a new temporary file in Path's folder, flushes it to the disk and renames it
// over Path, keeping the permission bits of the file it replaces. On any error the temporary
// file is removed, Path is left untouched and EFileWriteError is raised.
void ReplaceFile(const std::string& Path, const std::string& Text);

}  // namespace inspector
