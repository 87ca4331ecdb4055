/*
 * Writes a scenario's output to disk and turns failures into EScenarioError. Folders are created
 * by a separate call that must come before the write, since neither writer creates them. Both
 * writers report through CannotWrite, which takes its reason from errno where a system call
 * failed.
 */
#include "tools/player/output_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "tools/player/player_text.h"
#include "tools/player/scenario_reader.h"
#include <vantrel/platform/gdi/png_writer.h>
#include <vantrel/platform/gdi/screen.h>

namespace vantrel::player {

void CannotWrite(const std::string& Path, const std::string& Reason)
{
    throw EScenarioError(0, "cannot write " + Quote(Path) + ": " + Reason);
}

namespace {

std::string ErrnoText(int Error) { return Error != 0 ? std::strerror(Error) : "unknown failure"; }

}  // namespace

void CreateParentFolders(const std::string& Path)
{
    const std::filesystem::path folder = std::filesystem::path(Path).parent_path();
    // A bare file name has no parent folder, so there is nothing to create.
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw EScenarioError(0, "cannot create the folder " + Quote(folder.string()) + ": " + error.message());
}

void WriteTextFile(const std::string& Path, const std::string& Text)
{
    // Cleared so that an error left by an earlier call is not reported as this one's.
    errno = 0;
    std::FILE* file = std::fopen(Path.c_str(), "wb");
    if (file == nullptr) CannotWrite(Path, ErrnoText(errno));
    // A full disk often shows only when the buffer is flushed: every step is checked, the close
    // included.
    const bool written = std::fwrite(Text.data(), 1, Text.size(), file) == Text.size() && std::fflush(file) == 0;
    // Saved before fclose, which may change errno; the file is closed even when the write failed.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written) CannotWrite(Path, ErrnoText(writeError));
    if (!closed) CannotWrite(Path, ErrnoText(errno));
}

void WriteScreenPng(const std::string& Path, const win::TRect& Area)
{
    const gdi::TSurface& screen = gdi::ScreenSurface();
    // The intersection serves the emptiness test alone; the PNG writer gets the whole Area, even
    // where it reaches past the screen.
    const win::TRect visible = win::IntersectRects(Area, screen.Bounds());
    if (visible.Right <= visible.Left || visible.Bottom <= visible.Top)
        CannotWrite(Path, "the window has no pixels on the screen (" + std::to_string(Area.Width()) + "x" +
                              std::to_string(Area.Height()) + ")");
    errno = 0;
    if (!gdi::WriteSurfacePng(screen, Path, Area)) CannotWrite(Path, ErrnoText(errno));
}

}  // namespace vantrel::player
