// The recovery file: a new file beside the settings file, never one that is there already,
// readable by its owner only.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "recovery_file.h"
#include "replace_file.h"
#include "scratch_folder.h"

namespace inspector {
namespace {

namespace fs = std::filesystem;

class RecoveryFileTest : public TScratchFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as FName is taken from the FPath it leaves.
        TScratchFolderTest::SetUp();
        FName = FPath.string();
    }

    std::string FName;
};

TEST_F(RecoveryFileTest, EachRecoveryGoesToANewFileAndNoneIsOverwritten)
{
    // The first name has no number; counting starts at 2 once that name is taken.
    EXPECT_EQ(WriteRecoveryFile(FName, "first\n"), FName + ".recovered");
    EXPECT_EQ(WriteRecoveryFile(FName, "second\n"), FName + ".recovered-2");
    EXPECT_EQ(WriteRecoveryFile(FName, "third\n"), FName + ".recovered-3");
    EXPECT_EQ(Read(FName + ".recovered"), "first\n");
    EXPECT_EQ(Read(FName + ".recovered-2"), "second\n");
    EXPECT_EQ(Read(FName + ".recovered-3"), "third\n");
    struct stat status {};
    ASSERT_EQ(::stat((FName + ".recovered").c_str(), &status), 0);
    // The mask 07777 drops the file type bits, so set-id and sticky bits would fail the comparison
    // too.
    EXPECT_EQ(status.st_mode & 07777, 0600U);
}

TEST_F(RecoveryFileTest, ALinkInTheRecoveryFilesPlaceIsNotFollowed)
{
    // Following the link would replace "keep" with "edits" here. The link itself counts as a taken
    // name, so the text goes to "-2".
    std::ofstream(FFolder / "elsewhere.txt") << "keep\n";
    fs::create_symlink("elsewhere.txt", FName + ".recovered");
    EXPECT_EQ(WriteRecoveryFile(FName, "edits\n"), FName + ".recovered-2");
    EXPECT_EQ(Read(FFolder / "elsewhere.txt"), "keep\n");
    EXPECT_EQ(Read(FName + ".recovered-2"), "edits\n");
}

TEST_F(RecoveryFileTest, AFolderThatIsNotThereGivesTheReason)
{
    const std::string missing = (FFolder / "missing" / "settings.ini").string();
    try {
        WriteRecoveryFile(missing, "edits\n");
        // Reached only if nothing was thrown; without it a silent return would pass.
        ADD_FAILURE() << "written";
    } catch (const EFileWriteError& e) {
        // The message names the unnumbered file, so a missing folder ends the attempt instead of
        // moving on to "-2".
        EXPECT_EQ(std::string(e.what()), "cannot create " + missing + ".recovered: No such file or directory");
    }
}

}  // namespace
}  // namespace inspector
