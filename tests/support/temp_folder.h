#pragma once
// A folder of a test's own under the system's temporary folder, named for the test and the
// process, made empty when the guard is made and removed with everything in it when it goes.

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace vantrel::testing {

class TTempFolder {
public:
    explicit TTempFolder(const std::string& Name)
        : FPath(std::filesystem::temp_directory_path() / ("vantrel-" + Name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
    }
    ~TTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

}  // namespace vantrel::testing
