#pragma once
// Test helpers for files of text: a file read whole, and a text split into its lines.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::testing {

// The file's bytes as they are; nothing when it cannot be opened.
inline std::optional<std::string> ReadTextFile(const std::filesystem::path& File)
{
    std::ifstream in(File, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of Text without their line ends; a last line without one counts.
inline std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::istringstream in(Text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace vantrel::testing
