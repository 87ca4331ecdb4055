// The recovery file: a new file beside the settings file, never one that is there already,
// readable by its owner only.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "recovery_file.h"
#include "replace_file.h"

namespace inspector {
namespace {

namespace fs = std::filesystem;

class RecoveryFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FFolder = fs::temp_directory_path() / ("recovery_file_test_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(FFolder);
        fs::create_directories(FFolder);
        FPath = (FFolder / "settings.ini").string();
    }
    void TearDown() override { fs::remove_all(FFolder); }

    static std::string Read(const fs::path& Path)
    {
        std::ifstream in(Path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path FFolder;
    std::string FPath;
};

TEST_F(RecoveryFileTest, EachRecoveryGoesToANewFileAndNoneIsOverwritten)
{
    EXPECT_EQ(WriteRecoveryFile(FPath, "first\n"), FPath + ".recovered");
    EXPECT_EQ(WriteRecoveryFile(FPath, "second\n"), FPath + ".recovered-2");
    EXPECT_EQ(WriteRecoveryFile(FPath, "third\n"), FPath + ".recovered-3");
    EXPECT_EQ(Read(FPath + ".recovered"), "first\n");
    EXPECT_EQ(Read(FPath + ".recovered-2"), "second\n");
    EXPECT_EQ(Read(FPath + ".recovered-3"), "third\n");
    struct stat status {};
    ASSERT_EQ(::stat((FPath + ".recovered").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600U);
}

TEST_F(RecoveryFileTest, ALinkInTheRecoveryFilesPlaceIsNotFollowed)
{
    std::ofstream(FFolder / "elsewhere.txt") << "keep\n";
    fs::create_symlink("elsewhere.txt", FPath + ".recovered");
    EXPECT_EQ(WriteRecoveryFile(FPath, "edits\n"), FPath + ".recovered-2");
    EXPECT_EQ(Read(FFolder / "elsewhere.txt"), "keep\n");
    EXPECT_EQ(Read(FPath + ".recovered-2"), "edits\n");
}

TEST_F(RecoveryFileTest, AFolderThatIsNotThereGivesTheReason)
{
    const std::string missing = (FFolder / "missing" / "settings.ini").string();
    try {
        WriteRecoveryFile(missing, "edits\n");
        ADD_FAILURE() << "written";
    } catch (const EFileWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot create " + missing + ".recovered: No such file or directory");
    }
}

}  // namespace
}  // namespace inspector
