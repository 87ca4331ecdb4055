#include "replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "file_io.h"

namespace inspector {

namespace {

namespace fs = std::filesystem;

const std::string TemporaryInfix = ".inspector-save-";
constexpr std::size_t TemporarySuffixLength = 6;
constexpr char TemporaryLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int MaxLinksFollowed = 40;
constexpr int MaxNameAttempts = 100;
constexpr mode_t PrivateMode = 0600;
constexpr mode_t NewFileMode = 0666;
constexpr mode_t PermissionBits = 07777;
constexpr mode_t AnyWriteBit = 0222;

// The temporary file beside the target, locked for as long as it is open: removed unless it
// has been renamed into place.
class TTemporaryFile {
public:
    TTemporaryFile(const std::string& Target, const std::string& Shown, mode_t Mode)
    {
        std::random_device random;
        std::uniform_int_distribution<std::size_t> letter(0, sizeof TemporaryLetters - 2);
        int error = 0;
        for (int attempt = 0; attempt < MaxNameAttempts && FFd < 0; ++attempt) {
            FName = Target + TemporaryInfix;
            for (std::size_t i = 0; i < TemporarySuffixLength; ++i) FName += TemporaryLetters[letter(random)];
            FFd = open(FName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, Mode);
            error = errno;
            if (FFd < 0 && error != EEXIST) break;
        }
        if (FFd < 0) throw EFileWriteError(Failure("create a temporary file beside", Shown, error));
        // Nothing else writes to a file of this name, so the lock cannot wait; it tells a
        // clean-up at another start that this save is still running.
        if (flock(FFd, LOCK_EX | LOCK_NB) != 0) {
            error = errno;
            Discard();
            close(std::exchange(FFd, -1));
            throw EFileWriteError(Failure("lock a temporary file beside", Shown, error));
        }
    }
    ~TTemporaryFile()
    {
        if (!FKept) Discard();
        if (FFd >= 0) close(FFd);
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    int Fd() const { return FFd; }

    void Write(const std::string& Text, const std::string& Shown)
    {
        if (const int error = WriteWhole(FFd, Text); error != 0)
            throw EFileWriteError(Failure("write a new copy of", Shown, error));
    }
    // Renames the temporary file to Target; with Fresh, only while nothing has that name (where
    // the file system can tell), so that a file made meanwhile by another program stays.
    void RenameTo(const std::string& Target, const std::string& Shown, bool Fresh)
    {
        int result = -1;
        if (Fresh) {
            result = renameat2(AT_FDCWD, FName.c_str(), AT_FDCWD, Target.c_str(), RENAME_NOREPLACE);
            if (result != 0 && errno == EEXIST)
                throw EFileWriteError("cannot replace " + Shown + ": another program created it since it was read");
        }
        if (result != 0 && (!Fresh || errno == EINVAL || errno == ENOSYS))
            result = std::rename(FName.c_str(), Target.c_str());
        if (result != 0) throw EFileWriteError(Failure("replace", Shown, errno));
        FKept = true;
    }

private:
    void Discard()
    {
        unlink(FName.c_str());
        FKept = true;
    }

    std::string FName;
    int FFd = -1;
    bool FKept = false;
};

std::string FolderOf(const std::string& Path)
{
    const fs::path folder = fs::path(Path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// The target's current stamp, through a descriptor that does not follow a link put in its place.
TFileStamp CurrentStamp(const std::string& Target, const std::string& Shown, struct stat& Status)
{
    const TDescriptor file(open(Target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.Fd() < 0) {
        if (errno == ENOENT) return {};
        throw EFileWriteError(Failure("replace", Shown, errno));
    }
    if (fstat(file.Fd(), &Status) != 0) throw EFileWriteError(Failure("replace", Shown, errno));
    if (!S_ISREG(Status.st_mode)) throw EFileWriteError("cannot replace " + Shown + ": it is not a regular file");
    try {
        return StampOpenFile(file.Fd(), Shown);
    } catch (const EFileReadError& e) {
        throw EFileWriteError(e.what());
    }
}

// Refuses a target that a new copy renamed over it would not truly replace.
void CheckReplaceable(const std::string& Target, const std::string& Shown, const struct stat& Status)
{
    // No write bit at all counts even for a user whom the permissions do not bind.
    if ((Status.st_mode & AnyWriteBit) == 0 || faccessat(AT_FDCWD, Target.c_str(), W_OK, AT_EACCESS) != 0)
        throw EFileWriteError("cannot replace " + Shown + ": it is read-only");
    if (Status.st_nlink > 1)
        throw EFileWriteError("cannot replace " + Shown + ": it has " + std::to_string(Status.st_nlink) +
                              " hard links, which a new copy would split");
}

// Gives the temporary file the target's owner, group and mode; chown comes first because it
// may clear the set-id bits.
void KeepOwnerAndMode(int Fd, const std::string& Shown, const struct stat& Status)
{
    if (Status.st_uid != geteuid() || Status.st_gid != getegid()) {
        if (fchown(Fd, Status.st_uid, Status.st_gid) != 0)
            throw EFileWriteError("cannot replace " + Shown + ": a new copy cannot keep its owner " +
                                  std::to_string(Status.st_uid) + " and group " + std::to_string(Status.st_gid) + " (" +
                                  std::strerror(errno) + ")");
    }
    if (fchmod(Fd, Status.st_mode & PermissionBits) != 0)
        throw EFileWriteError(Failure("keep the permissions of", Shown, errno));
}

void FlushFolder(const std::string& Folder, const std::string& Shown)
{
    const TDescriptor folder(open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Fd() < 0 || fsync(folder.Fd()) != 0)
        throw EFileWriteError(Failure("flush the folder of", Shown, errno) + " (the file was replaced)");
}

}  // namespace

std::string ResolveLinks(const std::string& Path)
{
    std::string path = Path;
    for (int followed = 0;; ++followed) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        if (followed == MaxLinksFollowed) throw EFileWriteError("cannot replace " + Path + ": " + std::strerror(ELOOP));
        std::error_code error;
        const fs::path link = fs::read_symlink(path, error);
        if (error) throw EFileWriteError("cannot replace " + Path + ": " + error.message());
        path = link.is_absolute() ? link.string() : (fs::path(FolderOf(path)) / link).string();
    }
}

TFileStamp ReplaceFile(const std::string& Path, const std::string& Text, const TFileStamp& AsRead)
{
    const TWriteSignalsIgnored quiet;
    const std::string target = ResolveLinks(Path);
    const std::string shown = target == Path ? Path : Path + " (" + target + ")";

    struct stat status {};
    const TFileStamp now = CurrentStamp(target, shown, status);
    const std::string change = ChangeSinceRead(AsRead, now);
    if (!change.empty()) throw EFileWriteError("cannot replace " + shown + ": " + change);
    if (now.Exists) CheckReplaceable(target, shown, status);

    TTemporaryFile temporary(target, shown, now.Exists ? PrivateMode : NewFileMode);
    if (now.Exists) KeepOwnerAndMode(temporary.Fd(), shown, status);
    temporary.Write(Text, shown);

    // Once more, as close to the rename as it gets: the file may have been written while the
    // copy was. A link put in its place counts as a change.
    struct stat before {};
    const TFileStamp last = lstat(target.c_str(), &before) == 0 ? MetadataStamp(before) : TFileStamp();
    if (!last.SameMetadata(now) || (last.Exists && S_ISLNK(before.st_mode)))
        throw EFileWriteError("cannot replace " + shown + ": another program changed it since it was read");

    struct stat written {};
    if (fstat(temporary.Fd(), &written) != 0) throw EFileWriteError(Failure("write a new copy of", shown, errno));
    temporary.RenameTo(target, shown, !now.Exists);
    FlushFolder(FolderOf(target), shown);

    TFileStamp stamp = MetadataStamp(written);
    TContentHash hash;
    hash.Add(Text);
    stamp.Hash = hash.Value();
    return stamp;
}

bool IsTemporaryName(const std::string& FileName, const std::string& Name)
{
    const std::string prefix = FileName + TemporaryInfix;
    if (Name.size() != prefix.size() + TemporarySuffixLength || Name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return Name.find_first_not_of(TemporaryLetters, prefix.size()) == std::string::npos;
}

std::vector<std::string> RemoveStaleTemporaries(const std::string& Path)
{
    std::vector<std::string> removed;
    std::string target;
    try {
        target = ResolveLinks(Path);
    } catch (const EFileWriteError&) {
        return removed;
    }
    const std::string folder = FolderOf(target);
    const std::string name = fs::path(target).filename().string();
    struct stat targetStatus {};
    const bool targetThere = stat(target.c_str(), &targetStatus) == 0;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!IsTemporaryName(name, entry->path().filename().string())) continue;
        // Named the way Path names its folder: "settings.ini.inspector-save-..." for a file here.
        const std::string candidate =
            fs::path(target).parent_path().empty() ? entry->path().filename().string() : entry->path().string();
        const TDescriptor file(open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        struct stat status {};
        if (file.Fd() < 0 || fstat(file.Fd(), &status) != 0) continue;
        const bool owned = status.st_uid == geteuid() || (targetThere && status.st_uid == targetStatus.st_uid);
        if (!S_ISREG(status.st_mode) || status.st_nlink != 1 || !owned) continue;
        // A save that is running holds its lock; only a save that died has let it go.
        if (flock(file.Fd(), LOCK_EX | LOCK_NB) != 0) continue;
        if (unlink(candidate.c_str()) == 0) removed.push_back(candidate);
    }
    return removed;
}

}  // namespace inspector
