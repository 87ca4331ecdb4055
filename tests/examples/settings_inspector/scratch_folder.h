#pragma once
// A fixture with a folder of its own per test, removed afterwards whatever the test did to its
// permissions, and the file helpers the file-handling tests share.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/temp_directory.h"
#include "support/text_file.h"

namespace inspector {

class TScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FTemp = std::make_unique<vantrel::testing::TTempDirectory>(
            std::string("settings-inspector-") +
            ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
            vantrel::testing::CurrentTestName());
        FFolder = FTemp->Path();
        FPath = FFolder / "settings.ini";
    }
    void TearDown() override { FTemp.reset(); }

    // The file's bytes, or an empty text when it cannot be read.
    static std::string Read(const std::filesystem::path& Path)
    {
        return vantrel::testing::ReadTextFile(Path).value_or(std::string());
    }
    static void Write(const std::filesystem::path& Path, const std::string& Text)
    {
        std::ofstream(Path, std::ios::binary) << Text;
    }

    std::unique_ptr<vantrel::testing::TTempDirectory> FTemp;
    std::filesystem::path FFolder;
    std::filesystem::path FPath;
};

}  // namespace inspector
