#pragma once
// A fixture with a folder of its own per test, removed afterwards whatever the test did to its
// permissions, and the file helpers the file-handling tests share.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/text_file.h"

namespace inspector {

class TScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FFolder = std::filesystem::temp_directory_path() /
                  ("settings_inspector_test_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(FFolder);
        std::filesystem::create_directories(FFolder);
        FPath = FFolder / "settings.ini";
    }
    void TearDown() override
    {
        std::filesystem::permissions(FFolder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(FFolder);
    }

    // The file's bytes, or an empty text when it cannot be read.
    static std::string Read(const std::filesystem::path& Path)
    {
        return vantrel::testing::ReadTextFile(Path).value_or(std::string());
    }
    static void Write(const std::filesystem::path& Path, const std::string& Text)
    {
        std::ofstream(Path, std::ios::binary) << Text;
    }

    std::filesystem::path FFolder;
    std::filesystem::path FPath;
};

}  // namespace inspector
