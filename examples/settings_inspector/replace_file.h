#pragma once
// Saving a settings file the way a careful editor does: the file a link points to is the one
// written; its owner, group and mode stay; a read-only file, a file with more than one hard link
// and a file that changed or vanished since it was read are refused, not overwritten; the new
// text goes to a temporary file beside the target, which is flushed to the disk and renamed over
// it, and the folder is flushed after. A save either replaces the file whole or leaves it as it
// was.
//
// The temporary file is named "NAME.inspector-save-XXXXXX" (six letters or digits) beside the
// target and is locked while the save runs. A save that was killed leaves it behind;
// RemoveStaleTemporaries removes such files at the next start.

#include <stdexcept>
#include <string>
#include <vector>

#include "file_stamp.h"

namespace inspector {

// A write that failed or was refused; the message names the path and the reason.
class EFileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes Text to the file Path names, which must still be the file stamped AsRead (an absent
// stamp: no file there, and a new one is made with the mode the umask gives). Returns the stamp
// of the file written. On any error, a full disk or a file size limit included (SIGXFSZ and
// SIGPIPE are ignored while it runs), the temporary file is removed, the target is left as it
// was and EFileWriteError is raised.
TFileStamp ReplaceFile(const std::string& Path, const std::string& Text, const TFileStamp& AsRead);

// Path with its symbolic links followed to the file they end at (which need not exist);
// EFileWriteError for a loop of links.
std::string ResolveLinks(const std::string& Path);

// Whether Name is a temporary file that a save of the file named FileName makes.
bool IsTemporaryName(const std::string& FileName, const std::string& Name);

// Removes the temporary files that killed saves of Path left beside its target: regular files
// with a temporary's name, owned by this user or the target's owner, that no running save holds.
// Returns their paths.
std::vector<std::string> RemoveStaleTemporaries(const std::string& Path);

}  // namespace inspector
