// Saving a settings file: the new text whole or the old file untouched, through links, with the
// file's owner and mode kept, never over a file that is read-only, has other hard links or changed
// since it was read, and no temporary file left behind, not even by a save that was killed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "replace_file.h"
#include "scratch_folder.h"

namespace inspector {
namespace {

namespace fs = std::filesystem;

// What a forked child reported: how it ended and the text it sent back.
struct TChildResult {
    bool Exited = false;
    int Code = -1;
    int Signal = 0;
    std::string Message;
};

class ReplaceFileTest : public TScratchFolderTest {
protected:
    static TFileStamp StampOf(const fs::path& Path)
    {
        std::string text;
        return ReadFileStamped(Path.string(), text);
    }
    static struct stat StatusOf(const fs::path& Path)
    {
        struct stat status {};
        EXPECT_EQ(::lstat(Path.c_str(), &status), 0) << Path;
        return status;
    }
    // Every name in the folder: a temporary file left behind shows here.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(FFolder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The reason ReplaceFile gives for refusing, or "saved".
    static std::string Refusal(const fs::path& Path, const std::string& Text, const TFileStamp& Stamp)
    {
        try {
            ReplaceFile(Path.string(), Text, Stamp);
        } catch (const EFileWriteError& e) {
            return e.what();
        }
        return "saved";
    }
    // Runs Body in a forked child, which sends back the text Body returns.
    static TChildResult InChild(const std::function<std::string()>& Body)
    {
        int channel[2];
        if (::pipe(channel) != 0) return {};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            std::string message;
            int code = 0;
            try {
                message = Body();
            } catch (const std::exception& e) {
                message = std::string("threw: ") + e.what();
                code = 3;
            }
            const ssize_t sent = ::write(channel[1], message.data(), message.size());
            ::_exit(sent == static_cast<ssize_t>(message.size()) ? code : 4);
        }
        ::close(channel[1]);
        TChildResult result;
        char buffer[512];
        for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            result.Message.append(buffer, static_cast<std::size_t>(got));
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        result.Exited = WIFEXITED(status);
        result.Code = result.Exited ? WEXITSTATUS(status) : -1;
        result.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return result;
    }
};

TEST_F(ReplaceFileTest, ReplacesTheFileAndReturnsTheStampOfWhatItWrote)
{
    Write(FPath, "old\n");
    fs::permissions(FPath, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const TFileStamp written = ReplaceFile(FPath.string(), "new\r\ntext", StampOf(FPath));
    EXPECT_EQ(Read(FPath), "new\r\ntext");
    EXPECT_EQ(fs::status(FPath).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(), std::vector<std::string>{"settings.ini"});
    // The stamp is the file as a new read sees it, so the next save goes through.
    EXPECT_EQ(written, StampOf(FPath));
    ReplaceFile(FPath.string(), "newer", written);
    EXPECT_EQ(Read(FPath), "newer");
}

TEST_F(ReplaceFileTest, CreatesAFileThatIsNotThereYetWithTheModeTheUmaskGives)
{
    const mode_t old = ::umask(022);
    ReplaceFile((FFolder / "new.ini").string(), "text", TFileStamp());
    ::umask(old);
    EXPECT_EQ(Read(FFolder / "new.ini"), "text");
    EXPECT_EQ(StatusOf(FFolder / "new.ini").st_mode & 07777, 0644U);
    EXPECT_EQ(Names(), std::vector<std::string>{"new.ini"});
}

TEST_F(ReplaceFileTest, AFolderInTheFilesPlaceIsRefusedAndLeavesNoTemporaryFile)
{
    fs::create_directories(FPath / "inside");
    const std::string reason = Refusal(FPath, "new", TFileStamp());
    EXPECT_NE(reason.find("cannot replace " + FPath.string() + ": "), std::string::npos) << reason;
    EXPECT_TRUE(fs::is_directory(FPath / "inside"));
    EXPECT_EQ(Names(), std::vector<std::string>{"settings.ini"});
}

TEST_F(ReplaceFileTest, AFolderThatCannotBeWrittenLeavesTheOriginal)
{
    const fs::path missing = FFolder / "missing" / "settings.ini";
    EXPECT_THROW(ReplaceFile(missing.string(), "new", TFileStamp()), EFileWriteError);
    EXPECT_FALSE(fs::exists(missing));
}

// Each case changes the file after it was read, or is a file that a rename must not replace:
// the save is refused with the reason, the file stays as the case left it and no temporary file
// is left.
TEST_F(ReplaceFileTest, RefusesAFileThatARenameWouldNotTrulyReplace)
{
    const struct {
        const char* Name;
        std::function<void(const fs::path&)> Change;
        const char* Reason;
    } cases[] = {
        {"written since read", [](const fs::path& P) { Write(P, "changed by another program\n"); },
         "another program changed it since it was read"},
        {"same size and time, other bytes",
         [](const fs::path& P) {
             const struct stat before = StatusOf(P);
             Write(P, "OLD\n");
             const struct timespec times[2] = {before.st_atim, before.st_mtim};
             ::utimensat(AT_FDCWD, P.c_str(), times, 0);
         },
         "another program changed it since it was read"},
        {"replaced since read",
         [](const fs::path& P) {
             Write(P.string() + ".other", "old\n");
             fs::rename(P.string() + ".other", P);
         },
         "another program replaced it since it was read"},
        {"deleted since read", [](const fs::path& P) { fs::remove(P); },
         "it was deleted or moved away since it was read"},
        {"read-only",
         [](const fs::path& P) {
             fs::permissions(P, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "it is read-only"},
        {"hard link", [](const fs::path& P) { fs::create_hard_link(P, P.string() + ".link"); },
         "it has 2 hard links, which a new copy would split"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(FFolder);
        fs::create_directories(FFolder);
        Write(FPath, "old\n");
        const TFileStamp stamp = StampOf(FPath);
        c.Change(FPath);
        const bool there = fs::exists(FPath);
        const std::string before = there ? Read(FPath) : std::string();
        const std::vector<std::string> names = Names();
        struct stat status {};
        if (there) status = StatusOf(FPath);

        const std::string reason = Refusal(FPath, "new\n", stamp);
        EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
        EXPECT_EQ(fs::exists(FPath), there);
        if (there) {
            EXPECT_EQ(Read(FPath), before);
            EXPECT_EQ(StatusOf(FPath).st_ino, status.st_ino);
            EXPECT_EQ(StatusOf(FPath).st_mode, status.st_mode);
        }
        EXPECT_EQ(Names(), names);
    }
}

TEST_F(ReplaceFileTest, AFileThatAppearedSinceItWasFoundMissingIsNotOverwritten)
{
    Write(FPath, "made by another program\n");
    EXPECT_NE(Refusal(FPath, "new\n", TFileStamp()).find("another program created it since it was read"),
              std::string::npos);
    EXPECT_EQ(Read(FPath), "made by another program\n");
}

// A save through a link writes the file at the end of the links, and the links stay links.
TEST_F(ReplaceFileTest, WritesTheFileALinkPointsTo)
{
    const struct {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links;  // name, what it points to
        const char* Opened;
    } cases[] = {
        {"relative", {{"settings.ini", "real/settings.ini"}}, "settings.ini"},
        {"absolute", {{"settings.ini", "ABSOLUTE/real/settings.ini"}}, "settings.ini"},
        {"a chain", {{"first.ini", "second.ini"}, {"second.ini", "real/settings.ini"}}, "first.ini"},
        {"a link inside the folder of a link",
         {{"settings.ini", "real/hop.ini"}, {"real/hop.ini", "settings.ini"}},
         "settings.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(FFolder);
        fs::create_directories(FFolder / "real");
        const fs::path real = FFolder / "real" / "settings.ini";
        Write(real, "old\n");
        fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        for (const auto& [name, to] : c.Links) {
            std::string target = to;
            if (target.rfind("ABSOLUTE/", 0) == 0) target = (FFolder / target.substr(9)).string();
            fs::create_symlink(target, FFolder / name);
        }
        const fs::path opened = FFolder / c.Opened;
        EXPECT_EQ(ResolveLinks(opened.string()), real.string());

        ReplaceFile(opened.string(), "new\n", StampOf(opened));
        EXPECT_EQ(Read(real), "new\n");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real)));
        EXPECT_EQ(fs::status(real).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        for (const auto& [name, to] : c.Links) EXPECT_TRUE(fs::is_symlink(FFolder / name)) << name;
        for (const auto& entry : fs::directory_iterator(FFolder / "real"))
            EXPECT_EQ(entry.path().string().find(".inspector-save-"), std::string::npos) << entry.path();
    }
}

TEST_F(ReplaceFileTest, ALoopOfLinksIsRefused)
{
    fs::create_symlink("b.ini", FFolder / "a.ini");
    fs::create_symlink("a.ini", FFolder / "b.ini");
    EXPECT_THROW(ReplaceFile((FFolder / "a.ini").string(), "new", TFileStamp()), EFileWriteError);
    EXPECT_TRUE(fs::is_symlink(FFolder / "a.ini"));
    EXPECT_TRUE(fs::is_symlink(FFolder / "b.ini"));
}

TEST_F(ReplaceFileTest, KeepsTheModeOfTheFile)
{
    for (const mode_t mode : {0600U, 0640U, 0664U, 0604U, 02660U}) {
        SCOPED_TRACE(mode);
        Write(FPath, "old\n");
        ASSERT_EQ(::chmod(FPath.c_str(), mode), 0);
        ReplaceFile(FPath.string(), "new\n", StampOf(FPath));
        EXPECT_EQ(StatusOf(FPath).st_mode & 07777, mode);
        EXPECT_EQ(Read(FPath), "new\n");
    }
}

TEST_F(ReplaceFileTest, KeepsTheOwnerAndGroupOfAnotherUsersFile)
{
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
    Write(FPath, "old\n");
    ASSERT_EQ(::chown(FPath.c_str(), 12345, 23456), 0);
    ASSERT_EQ(::chmod(FPath.c_str(), 0664), 0);
    ReplaceFile(FPath.string(), "new\n", StampOf(FPath));
    const struct stat status = StatusOf(FPath);
    EXPECT_EQ(status.st_uid, 12345U);
    EXPECT_EQ(status.st_gid, 23456U);
    EXPECT_EQ(status.st_mode & 07777, 0664U);
    EXPECT_EQ(Read(FPath), "new\n");
}

// Another user's file, seen by a user who may not give files away: one it may not write is
// read-only to it; one it may write is still refused, since a new copy would become its own.
TEST_F(ReplaceFileTest, RefusesAnotherUsersFileThatANewCopyWouldNotKeep)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another user, writable by this one, takes root to set up";
    const struct {
        mode_t Mode;
        const char* Reason;
    } cases[] = {
        {0666, "cannot keep its owner 12345 and group 12345"},
        {0644, "it is read-only"},
    };
    ASSERT_EQ(::chmod(FFolder.c_str(), 0777), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reason);
        Write(FPath, "old\n");
        ASSERT_EQ(::chown(FPath.c_str(), 12345, 12345), 0);
        ASSERT_EQ(::chmod(FPath.c_str(), c.Mode), 0);
        const TFileStamp stamp = StampOf(FPath);
        const TChildResult child = InChild([&] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) return std::string("could not become another user");
            return Refusal(FPath, "new\n", stamp);
        });
        ASSERT_TRUE(child.Exited) << child.Signal;
        EXPECT_NE(child.Message.find(c.Reason), std::string::npos) << child.Message;
        EXPECT_EQ(Read(FPath), "old\n");
        EXPECT_EQ(StatusOf(FPath).st_uid, 12345U);
        EXPECT_EQ(Names(), std::vector<std::string>{"settings.ini"});
    }
}

// Under a file size limit the write fails with EFBIG instead of the process dying of SIGXFSZ;
// the save says so, the original stays and the temporary file goes.
TEST_F(ReplaceFileTest, AFileSizeLimitFailsTheSaveWithItsReason)
{
    Write(FPath, "old\n");
    const TFileStamp stamp = StampOf(FPath);
    const TChildResult child = InChild([&] {
        const struct rlimit limit = {64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit");
        std::string reason = Refusal(FPath, std::string(1024 * 1024, 'x'), stamp);
        // The signals are the caller's again afterwards.
        struct sigaction now {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        if (now.sa_handler != SIG_DFL) reason += " (SIGXFSZ left ignored)";
        return reason;
    });
    ASSERT_TRUE(child.Exited) << "killed by signal " << child.Signal;
    EXPECT_EQ(child.Code, 0) << child.Message;
    EXPECT_EQ(child.Message, "cannot write a new copy of " + FPath.string() + ": " + std::strerror(EFBIG));
    EXPECT_EQ(Read(FPath), "old\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"settings.ini"});
}

// Saves killed at different points of a large write: the file is the old text or the new one,
// whole, and the next start's clean-up leaves nothing but the file.
TEST_F(ReplaceFileTest, AKilledSaveLeavesTheOldOrTheNewFileAndNoTemporaryAfterTheNextStart)
{
    const std::size_t size = 3 * 1024 * 1024;
    const std::string oldText(size, 'o');
    const std::string newText(size + 4096, 'n');
    std::mt19937 random(20270105);
    std::uniform_int_distribution<int> delay(0, 4000);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(FFolder);
        fs::create_directories(FFolder);
        Write(FPath, oldText);
        const TFileStamp stamp = StampOf(FPath);
        const pid_t child = ::fork();
        if (child == 0) {
            try {
                ReplaceFile(FPath.string(), newText, stamp);
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        ASSERT_GT(child, 0);
        // The first round is killed as soon as its temporary file shows; the others a little
        // later, at random.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (Names().size() < 2 && std::chrono::steady_clock::now() < deadline &&
               ::waitpid(child, nullptr, WNOHANG) == 0)
            std::this_thread::yield();
        if (round > 0) std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const std::string now = Read(FPath);
        EXPECT_TRUE(now == oldText || now == newText) << "a file of " << now.size() << " bytes";
        const std::vector<std::string> removed = RemoveStaleTemporaries(FPath.string());
        if (round == 0) {
            EXPECT_EQ(removed.size(), 1U) << "the kill came after the save";
        }
        EXPECT_EQ(Names(), std::vector<std::string>{"settings.ini"});
        EXPECT_EQ(Read(FPath), now);
    }
}

TEST_F(ReplaceFileTest, TheCleanUpRemovesOnlyTheTemporariesOfThatFileThatNoSaveHolds)
{
    Write(FPath, "settings\n");
    const std::vector<std::string> kept = {
        "settings.ini",
        "settings.ini.inspector-save-AbC12",    // one letter short
        "settings.ini.inspector-save-AbC1234",  // one too many
        "settings.ini.inspector-save-AbC-12",   // not a letter or digit
        "other.ini.inspector-save-AbC123",      // another file's
        "settings.ini.inspector-save-Folder",   // a folder
        "settings.ini.inspector-save-Linked",   // a link
        "settings.ini.inspector-save-Busy01",   // a save running now holds it
        "settings.ini.inspector-save-Second",   // a second name of another file
        "xsettings.ini.inspector-save-AbC123",
    };
    for (const std::string& name : kept) Write(FFolder / name, "other\n");
    fs::remove(FFolder / "settings.ini.inspector-save-Folder");
    fs::create_directory(FFolder / "settings.ini.inspector-save-Folder");
    fs::remove(FFolder / "settings.ini.inspector-save-Linked");
    fs::create_symlink("other.ini.inspector-save-AbC123", FFolder / "settings.ini.inspector-save-Linked");
    fs::remove(FFolder / "settings.ini.inspector-save-Second");
    fs::create_hard_link(FFolder / "other.ini.inspector-save-AbC123", FFolder / "settings.ini.inspector-save-Second");
    const int busy = ::open((FFolder / "settings.ini.inspector-save-Busy01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    Write(FFolder / "settings.ini.inspector-save-Stale1", "stale\n");
    Write(FFolder / "settings.ini.inspector-save-zZ9aA0", "stale\n");

    const std::vector<std::string> removed = RemoveStaleTemporaries(FPath.string());
    ::close(busy);
    std::vector<std::string> names;
    for (const std::string& path : removed) names.push_back(fs::path(path).filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"settings.ini.inspector-save-Stale1", "settings.ini.inspector-save-zZ9aA0"}));
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
}

TEST_F(ReplaceFileTest, TheCleanUpLooksBesideTheFileALinkPointsTo)
{
    fs::create_directories(FFolder / "real");
    Write(FFolder / "real" / "settings.ini", "settings\n");
    fs::create_symlink("real/settings.ini", FPath);
    Write(FFolder / "real" / "settings.ini.inspector-save-Stale1", "stale\n");
    Write(FFolder / "settings.ini.inspector-save-Beside", "not beside the target\n");
    EXPECT_EQ(RemoveStaleTemporaries(FPath.string()),
              std::vector<std::string>{(FFolder / "real" / "settings.ini.inspector-save-Stale1").string()});
    EXPECT_TRUE(fs::exists(FFolder / "settings.ini.inspector-save-Beside"));
}

}  // namespace
}  // namespace inspector
