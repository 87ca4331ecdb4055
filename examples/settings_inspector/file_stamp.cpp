/*
 * Takes fingerprints of regular files and puts the difference between two of them into words.
 * Reading by path and stamping an open descriptor both run through Stamp, which fills the metadata
 * from fstat and then hashes the bytes chunk by chunk. ChangeSinceRead compares an earlier stamp
 * with a later one and returns the first difference it meets as text.
 */
#include "file_stamp.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "file_io.h"

namespace inspector {

namespace {

constexpr std::uint64_t FnvPrime = 1099511628211ULL;
constexpr std::size_t ChunkSize = 1 << 16;

std::string ReadFailure(const std::string& Path, int Error) { return Failure("read", Path, Error); }

// The stamp of Fd, read from its start; the bytes go to Text as well unless it is null.
TFileStamp Stamp(int Fd, const std::string& Name, std::string* Text)
{
    // The status comes from the descriptor, not the path, so it describes the same file as the
    // bytes even if the path is replaced meanwhile.
    struct stat status {};
    if (fstat(Fd, &status) != 0) throw EFileReadError(ReadFailure(Name, errno));
    if (!S_ISREG(status.st_mode)) throw EFileReadError("cannot read " + Name + ": it is not a regular file");
    TFileStamp stamp = MetadataStamp(status);
    TContentHash hash;
    std::vector<char> chunk(ChunkSize);
    // pread takes its own offset, so the descriptor's current position neither matters nor moves.
    for (off_t at = 0;;) {
        const ssize_t got = pread(Fd, chunk.data(), chunk.size(), at);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw EFileReadError(ReadFailure(Name, errno));
        }
        if (got == 0) break;
        const std::string_view bytes(chunk.data(), static_cast<std::size_t>(got));
        hash.Add(bytes);
        if (Text != nullptr) Text->append(bytes);
        at += got;
    }
    stamp.Hash = hash.Value();
    return stamp;
}

}  // namespace

TFileStamp MetadataStamp(const struct stat& Status)
{
    TFileStamp stamp;
    stamp.Exists = true;
    stamp.Device = static_cast<std::uint64_t>(Status.st_dev);
    stamp.Inode = static_cast<std::uint64_t>(Status.st_ino);
    stamp.Size = static_cast<std::uint64_t>(Status.st_size);
    stamp.ModifiedSeconds = static_cast<std::int64_t>(Status.st_mtim.tv_sec);
    stamp.ModifiedNanoseconds = static_cast<std::int64_t>(Status.st_mtim.tv_nsec);
    return stamp;
}

bool TFileStamp::SameMetadata(const TFileStamp& Other) const
{
    return Exists == Other.Exists && Device == Other.Device && Inode == Other.Inode && Size == Other.Size &&
           ModifiedSeconds == Other.ModifiedSeconds && ModifiedNanoseconds == Other.ModifiedNanoseconds;
}

void TContentHash::Add(std::string_view Bytes)
{
    // The state carries over in FValue, so where the chunks are cut does not alter the hash.
    for (const char c : Bytes) {
        // Where char is signed, byte 0xE9 would widen to a negative number and flip the upper bits
        // too; the cast keeps it at 233.
        FValue ^= static_cast<unsigned char>(c);
        FValue *= FnvPrime;
    }
}

TFileStamp ReadFileStamped(const std::string& Path, std::string& Text)
{
    const TDescriptor file(open(Path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Fd() < 0) throw EFileReadError(ReadFailure(Path, errno));
    // Stamp appends, so old text must go first; a read that fails midway leaves the part already
    // read.
    Text.clear();
    return Stamp(file.Fd(), Path, &Text);
}

TFileStamp StampOpenFile(int Fd, const std::string& Name) { return Stamp(Fd, Name, nullptr); }

std::string ChangeSinceRead(const TFileStamp& AsRead, const TFileStamp& Now)
{
    if (AsRead.Exists && !Now.Exists) return "it was deleted or moved away since it was read";
    if (!AsRead.Exists && Now.Exists) return "another program created it since it was read";
    // Past the two tests above both stamps agree on Exists, so this means the file was absent both
    // times.
    if (!AsRead.Exists) return {};
    if (AsRead.Device != Now.Device || AsRead.Inode != Now.Inode)
        return "another program replaced it since it was read";
    if (AsRead.Size != Now.Size || AsRead.ModifiedSeconds != Now.ModifiedSeconds ||
        AsRead.ModifiedNanoseconds != Now.ModifiedNanoseconds || AsRead.Hash != Now.Hash)
        return "another program changed it since it was read";
    return {};
}

}  // namespace inspector
