/*
 * Tries numbered names beside the settings file until one can be created, then writes the text
 * there; any error other than a name already taken ends the search.
 */
#include "recovery_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "file_io.h"
#include "replace_file.h"

namespace inspector {

namespace {

constexpr int MaxRecoveryFiles = 1000;
constexpr mode_t PrivateMode = 0600;

}  // namespace

std::string WriteRecoveryFile(const std::string& Path, const std::string& Text)
{
    const TWriteSignalsIgnored quiet;
    const std::string base = Path + RecoverySuffix;
    for (int number = 1; number <= MaxRecoveryFiles; ++number) {
        const std::string name = number == 1 ? base : base + "-" + std::to_string(number);
        // O_EXCL checks and creates in one step, so an earlier recovery file is not overwritten
        // even if it appears at this moment.
        const TDescriptor file(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, PrivateMode));
        if (file.Fd() < 0) {
            if (errno == EEXIST) continue;
            throw EFileWriteError(Failure("create", name, errno));
        }
        if (const int error = WriteWhole(file.Fd(), Text); error != 0) {
            // A partial copy must not pass for a complete recovery.
            unlink(name.c_str());
            throw EFileWriteError(Failure("write", name, error));
        }
        return name;
    }
    throw EFileWriteError("cannot create " + base + ": " + std::to_string(MaxRecoveryFiles) +
                          " recovery files are there already");
}

}  // namespace inspector
