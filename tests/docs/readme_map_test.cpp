// The README's map (the table under "## Map") must have a row for every folder of the library,
// sub-folders included, whose first cell names it as `vantrel/path/`; and every row must name a
// folder that exists, so the map can neither miss a folder nor keep one that has gone.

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

std::string Trimmed(const std::string& Text)
{
    const std::size_t first = Text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return Text.substr(first, Text.find_last_not_of(" \t") - first + 1);
}

// The first cells of the map's rows below its header row, without their backticks. The map ends
// at the next "## " heading.
std::vector<std::string> MapFolders(const std::string& Readme)
{
    std::vector<std::string> folders;
    bool inMap = false;
    bool pastHeader = false;
    for (const std::string& line : vantrel::testing::Lines(Readme)) {
        if (line.rfind("## ", 0) == 0) {
            inMap = line == "## Map";
            pastHeader = false;
            continue;
        }
        if (!inMap || line.rfind('|', 0) != 0) continue;
        std::string cell = Trimmed(line.substr(1, line.find('|', 1) - 1));
        if (!pastHeader) {
            // The separator row ends the header.
            pastHeader = !cell.empty() && cell.find_first_not_of("-:") == std::string::npos;
            continue;
        }
        cell.erase(std::remove(cell.begin(), cell.end(), '`'), cell.end());
        folders.push_back(cell);
    }
    return folders;
}

// Every folder under Root/vantrel, at any depth, as the map writes it: "vantrel/a/b/".
std::vector<std::string> LibraryFolders(const fs::path& Root)
{
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Root / "vantrel"))
        if (entry.is_directory()) folders.push_back(entry.path().lexically_relative(Root).generic_string() + "/");
    std::sort(folders.begin(), folders.end());
    return folders;
}

// What is wrong with a map of the tree under Root, one message per fault.
std::vector<std::string> MapProblems(const std::vector<std::string>& Rows, const fs::path& Root)
{
    std::vector<std::string> problems;
    for (const std::string& folder : LibraryFolders(Root))
        if (std::find(Rows.begin(), Rows.end(), folder) == Rows.end()) problems.push_back(folder + " has no row");
    for (const std::string& row : Rows)
        if (row.empty() || row.back() != '/' || !fs::is_directory(Root / row))
            problems.push_back("the row " + row + " names no folder");
    return problems;
}

std::string Readme() { return vantrel::testing::ReadRepositoryText(kRoot / "README.md"); }

// The README with the line that starts with From replaced by To (removed when To is empty).
std::string Edited(const std::string& Text, const std::string& From, const std::string& To)
{
    std::string out;
    bool found = false;
    for (const std::string& line : vantrel::testing::Lines(Text)) {
        if (!found && line.rfind(From, 0) == 0) {
            found = true;
            if (!To.empty()) out += To + "\n";
            continue;
        }
        out += line + "\n";
    }
    EXPECT_TRUE(found) << "the README has no line starting with " << From;
    return out;
}

TEST(ReadmeMap, HasARowForEveryLibraryFolderAndNamesOnlyFoldersThatExist)
{
    const std::vector<std::string> rows = MapFolders(Readme());
    ASSERT_FALSE(rows.empty()) << "the README has no map";
    EXPECT_EQ(MapProblems(rows, kRoot), std::vector<std::string>{});
}

// The check itself, on maps that are wrong in one way each.
TEST(ReadmeMap, ReportsAMissingFolderAndAFolderThatDoesNotExist)
{
    const std::string readme = Readme();
    const std::string editingRow = "| `vantrel/editing/` |";
    struct TCase {
        const char* Name;
        std::string Text;
        std::vector<std::string> Problems;
    } cases[] = {
        {"a folder without a row", Edited(readme, editingRow, ""), {"vantrel/editing/ has no row"}},
        {"a sub-folder without a row",
         Edited(readme, "| `vantrel/platform/vcl/tree/` |", ""),
         {"vantrel/platform/vcl/tree/ has no row"}},
        {"a row for a folder that is not there",
         Edited(readme, editingRow, editingRow + " x |\n| `vantrel/ghost/` | x |"),
         {"the row vantrel/ghost/ names no folder"}},
        {"a row naming a file",
         Edited(readme, editingRow, editingRow + " x |\n| `README.md` | x |"),
         {"the row README.md names no folder"}},
        {"a row outside the map does not count",
         Edited(readme, editingRow, "") + "\n## Later\n\n| folder | holds |\n|---|---|\n| `vantrel/editing/` | x |\n",
         {"vantrel/editing/ has no row"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MapProblems(MapFolders(c.Text), kRoot), c.Problems);
    }
}

}  // namespace
