#pragma once
// The repository's own files, for the tests that check its documentation against it: the root
// of the source tree, and a file of it read whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/text_file.h"

#ifndef VANTREL_SOURCE_ROOT
#error "VANTREL_SOURCE_ROOT must name the repository"
#endif

namespace vantrel::testing {

inline const std::filesystem::path& SourceRoot()
{
    static const std::filesystem::path root = VANTREL_SOURCE_ROOT;
    return root;
}

// The file's text; a failed check and an empty text when it cannot be read.
inline std::string ReadRepositoryText(const std::filesystem::path& Path)
{
    const std::optional<std::string> text = ReadTextFile(Path);
    EXPECT_TRUE(text) << "cannot open " << Path;
    return text.value_or("");
}

}  // namespace vantrel::testing
