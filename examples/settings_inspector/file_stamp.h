#pragma once
// What a file was like when it was read: which file it was, its size, its modification time and
// a hash of its bytes, so that a save can tell whether another program has changed, replaced or
// removed it since.

#include <sys/stat.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace inspector {

// A read that failed; the message names the path and the reason.
class EFileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TFileStamp {
    // False for a file that was not there: a save may create it, but not replace one that has
    // appeared since.
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    std::int64_t ModifiedSeconds = 0;
    std::int64_t ModifiedNanoseconds = 0;
    std::uint64_t Hash = 0;

    // The same file, size and modification time; the hash is not compared.
    bool SameMetadata(const TFileStamp& Other) const;
    bool operator==(const TFileStamp& Other) const = default;
};

// A 64-bit FNV-1a hash: enough to notice a change, not meant to withstand an adversary.
class TContentHash {
public:
    void Add(std::string_view Bytes);
    std::uint64_t Value() const { return FValue; }

private:
    std::uint64_t FValue = 14695981039346656037ULL;
};

// The stamp of a file with this status, its hash not taken.
TFileStamp MetadataStamp(const struct stat& Status);

// Reads the whole regular file that Path names (through symbolic links) into Text and returns
// its stamp; EFileReadError ("cannot read PATH: reason") when it cannot.
TFileStamp ReadFileStamped(const std::string& Path, std::string& Text);

// The stamp of the open file Fd, its bytes hashed from the start; Name is for messages.
TFileStamp StampOpenFile(int Fd, const std::string& Name);

// Why Now is not the file stamped AsRead ("another program changed it since it was read", ...),
// or an empty text when it is.
std::string ChangeSinceRead(const TFileStamp& AsRead, const TFileStamp& Now);

}  // namespace inspector
