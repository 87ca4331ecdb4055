#pragma once
// A folder of its own for one test or one run, under the system's temporary folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace vantrel::testing {

// Named for Name and this process, empty at the start, and removed with everything in it at the
// end; its permissions are given back first, should a test have taken them away.
class TTempDirectory {
public:
    explicit TTempDirectory(const std::string& Name)
        : FPath(std::filesystem::temp_directory_path() / ("vantrel-" + Name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
    }
    ~TTempDirectory()
    {
        std::error_code ignored;
        std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempDirectory(const TTempDirectory&) = delete;
    TTempDirectory& operator=(const TTempDirectory&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

// The name of the test running now, to tell its folder from another test's.
inline std::string CurrentTestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

}  // namespace vantrel::testing
