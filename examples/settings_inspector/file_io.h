#pragma once
// The small pieces that reading and writing files through descriptors share.

#include <signal.h>

#include <string>

namespace inspector {

// A descriptor, closed when it goes out of scope; negative for none.
class TDescriptor {
public:
    explicit TDescriptor(int Fd = -1) : FFd(Fd) {}
    ~TDescriptor();
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Fd() const { return FFd; }

private:
    int FFd;
};

// While it lives, a write past the file size limit or into a closed pipe fails with an error
// instead of killing the process, so that whoever wrote can clean up and say why.
class TWriteSignalsIgnored {
public:
    TWriteSignalsIgnored();
    ~TWriteSignalsIgnored();
    TWriteSignalsIgnored(const TWriteSignalsIgnored&) = delete;
    TWriteSignalsIgnored& operator=(const TWriteSignalsIgnored&) = delete;

private:
    struct sigaction FFileSize {};
    struct sigaction FPipe {};
};

// "cannot WHAT PATH: the reason for Error".
std::string Failure(const std::string& What, const std::string& Path, int Error);

// Writes all of Text to Fd and flushes it to the disk; the errno of the first failure, or 0.
int WriteWhole(int Fd, const std::string& Text);

}  // namespace inspector
