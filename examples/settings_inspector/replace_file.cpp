/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target, so a
 * reader finds either the old content or the new. The order matters: permissions, data, flush,
 * close, rename. A failure at one of these steps throws, and the temporary file's destructor
 * cleans up.
 */
#include "replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace inspector {

namespace {

std::string Failure(const std::string& What, const std::string& Path, int Error)
{
    return "cannot " + What + " " + Path + ": " + std::strerror(Error);
}

// The temporary file: closed and removed unless it has been renamed into place.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& Target) : FName(Target + ".XXXXXX")
    {
        // mkstemp overwrites the six X characters in place, so it needs a writable,
        // null-terminated copy. Staying beside the target keeps the rename within one folder.
        std::vector<char> name(FName.begin(), FName.end());
        name.push_back('\0');
        FFd = mkstemp(name.data());
        if (FFd < 0) throw EFileWriteError(Failure("create a temporary file beside", Target, errno));
        FName = name.data();
    }
    ~TTemporaryFile()
    {
        if (FFd >= 0) close(FFd);
        if (!FKept) unlink(FName.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    void Write(const std::string& Text)
    {
        for (std::size_t done = 0; done < Text.size();) {
            const ssize_t written = write(FFd, Text.data() + done, Text.size() - done);
            if (written < 0) {
                if (errno == EINTR) continue;
                throw EFileWriteError(Failure("write", FName, errno));
            }
            // A write may take fewer bytes than asked: if 4 of 10 go out, the next round sends 6
            // from offset 4.
            done += static_cast<std::size_t>(written);
        }
        if (fsync(FFd) != 0) throw EFileWriteError(Failure("write", FName, errno));
    }
    void SetMode(mode_t Mode)
    {
        if (fchmod(FFd, Mode) != 0) throw EFileWriteError(Failure("set the permissions of", FName, errno));
    }
    void RenameTo(const std::string& Target)
    {
        // The descriptor is cleared even when close fails, so the destructor does not close it
        // again.
        if (close(std::exchange(FFd, -1)) != 0) throw EFileWriteError(Failure("write", FName, errno));
        if (std::rename(FName.c_str(), Target.c_str()) != 0) throw EFileWriteError(Failure("replace", Target, errno));
        FKept = true;
    }

private:
    std::string FName;
    int FFd = -1;
    bool FKept = false;
};

}  // namespace

void ReplaceFile(const std::string& Path, const std::string& Text)
{
    TTemporaryFile temporary(Path);
    struct stat original {};
    // The mask drops the file type bits: 0100644 becomes 0644. If stat fails, as for a new file,
    // the mode from mkstemp stays.
    if (stat(Path.c_str(), &original) == 0) temporary.SetMode(original.st_mode & 07777);
    temporary.Write(Text);
    temporary.RenameTo(Path);
}

}  // namespace inspector
