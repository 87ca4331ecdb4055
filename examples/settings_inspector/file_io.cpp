/*
 * Holds descriptors and two signal dispositions for the length of a scope, and writes a whole text
 * through a descriptor, giving back an errno value that Failure can word.
 */
#include "file_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace inspector {

TDescriptor::~TDescriptor()
{
    if (FFd >= 0) close(FFd);
}

TWriteSignalsIgnored::TWriteSignalsIgnored()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &FFileSize);
    sigaction(SIGPIPE, &ignore, &FPipe);
}

TWriteSignalsIgnored::~TWriteSignalsIgnored()
{
    sigaction(SIGPIPE, &FPipe, nullptr);
    sigaction(SIGXFSZ, &FFileSize, nullptr);
}

std::string Failure(const std::string& What, const std::string& Path, int Error)
{
    return "cannot " + What + " " + Path + ": " + std::strerror(Error);
}

int WriteWhole(int Fd, const std::string& Text)
{
    // One write may take less than asked: if 4 of 10 bytes go out, the next call offers the last
    // 6.
    for (std::size_t done = 0; done < Text.size();) {
        const ssize_t written = write(Fd, Text.data() + done, Text.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(written);
    }
    return fsync(Fd) == 0 ? 0 : errno;
}

}  // namespace inspector
