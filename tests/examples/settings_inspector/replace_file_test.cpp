// Replacing a file through a temporary one: the new text whole, or the old file untouched.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "replace_file.h"
#include "support/temp_directory.h"

namespace inspector {
namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
protected:
    static std::string Read(const fs::path& Path)
    {
        std::ifstream in(Path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const fs::path& Path, const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }
    // Every name in the folder: a temporary file left behind shows here.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(FFolder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const vantrel::testing::TTempDirectory FTemp{"replace-file-" + vantrel::testing::CurrentTestName()};
    const fs::path FFolder = FTemp.Path();
};

TEST_F(ReplaceFileTest, ReplacesTheFileAndKeepsItsPermissions)
{
    const fs::path path = FFolder / "settings.ini";
    Write(path, "old\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ReplaceFile(path.string(), "new\r\ntext");
    EXPECT_EQ(Read(path), "new\r\ntext");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(), std::vector<std::string>{"settings.ini"});
}

TEST_F(ReplaceFileTest, CreatesAFileThatIsNotThereYet)
{
    ReplaceFile((FFolder / "new.ini").string(), "text");
    EXPECT_EQ(Read(FFolder / "new.ini"), "text");
    EXPECT_EQ(Names(), std::vector<std::string>{"new.ini"});
}

TEST_F(ReplaceFileTest, AFailedRenameLeavesTheTargetAndNoTemporaryFile)
{
    // A folder in the file's place cannot be renamed over.
    const fs::path path = FFolder / "settings.ini";
    fs::create_directories(path / "inside");
    try {
        ReplaceFile(path.string(), "new");
        ADD_FAILURE() << "replaced";
    } catch (const EFileWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot replace " + path.string() + ": "), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_directory(path / "inside"));
    EXPECT_EQ(Names(), std::vector<std::string>{"settings.ini"});
}

TEST_F(ReplaceFileTest, AFolderThatCannotBeWrittenLeavesTheOriginal)
{
    const fs::path missing = FFolder / "missing" / "settings.ini";
    EXPECT_THROW(ReplaceFile(missing.string(), "new"), EFileWriteError);
    EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace inspector
