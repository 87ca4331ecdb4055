// docs/using.md shows files of the repository verbatim: a block that follows a line
// "<!-- file: PATH -->" must be that file as it is, so the page cannot drift from the program CI
// builds and runs. Its links, and the README's link to it, must lead somewhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "docs/repository_files.h"
#include "support/text_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path& kRoot = vantrel::testing::SourceRoot();

std::string ReadText(const fs::path& Path) { return vantrel::testing::ReadRepositoryText(Path); }

using vantrel::testing::Lines;

struct TShownFile {
    std::string Path;
    std::string Block;  // the fenced block's lines, each ended by a newline
    int Line = 0;       // of the marker, 1-based
};

// Every marked block of a page; a marker not followed by a fenced block gives an empty one.
std::vector<TShownFile> ShownFiles(const std::string& Page)
{
    const std::string open = "<!-- file: ";
    const std::string close = " -->";
    const std::vector<std::string> lines = Lines(Page);
    std::vector<TShownFile> shown;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind(open, 0) != 0 || line.size() < open.size() + close.size() ||
            line.compare(line.size() - close.size(), close.size(), close) != 0)
            continue;
        TShownFile file{line.substr(open.size(), line.size() - open.size() - close.size()), "",
                        static_cast<int>(i) + 1};
        if (i + 1 < lines.size() && lines[i + 1].rfind("```", 0) == 0)
            for (std::size_t j = i + 2; j < lines.size() && lines[j] != "```"; ++j) file.Block += lines[j] + "\n";
        shown.push_back(file);
    }
    return shown;
}

// The targets of the page's relative links: "](target)", without an anchor.
std::vector<std::string> RelativeLinks(const std::string& Page)
{
    std::vector<std::string> links;
    for (std::size_t at = Page.find("]("); at != std::string::npos; at = Page.find("](", at + 2)) {
        const std::size_t end = Page.find(')', at + 2);
        if (end == std::string::npos) break;
        std::string target = Page.substr(at + 2, end - at - 2);
        target = target.substr(0, target.find('#'));
        if (target.empty() || target.find("://") != std::string::npos) continue;
        links.push_back(target);
    }
    return links;
}

TEST(UsingPage, ShowsTheConsumerProgramAndItsProjectVerbatim)
{
    const std::vector<TShownFile> shown = ShownFiles(ReadText(kRoot / "docs/using.md"));
    std::vector<std::string> paths;
    for (const TShownFile& file : shown) {
        SCOPED_TRACE("docs/using.md:" + std::to_string(file.Line) + " " + file.Path);
        paths.push_back(file.Path);
        ASSERT_TRUE(fs::is_regular_file(kRoot / file.Path));
        EXPECT_EQ(file.Block, ReadText(kRoot / file.Path)) << "the page's copy differs from the file";
    }
    for (const char* required : {"examples/consumer/main.cpp", "examples/consumer/CMakeLists.txt"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), required), paths.end()) << required << " is not shown";
}

TEST(UsingPage, LinksLeadToFilesAndTheReadmeLinksThePage)
{
    for (const std::string& link : RelativeLinks(ReadText(kRoot / "docs/using.md")))
        EXPECT_TRUE(fs::exists(kRoot / "docs" / link)) << "docs/using.md links to missing " << link;
    const std::vector<std::string> readmeLinks = RelativeLinks(ReadText(kRoot / "README.md"));
    EXPECT_NE(std::find(readmeLinks.begin(), readmeLinks.end(), "docs/using.md"), readmeLinks.end());
}

}  // namespace
