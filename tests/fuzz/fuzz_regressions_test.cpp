// Every input a fuzz target once failed on, fed again through the target's entry function: the
// entry must come back without a fault and without an exception.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/entries/fuzz_entries.h"
#include "support/text_file.h"

namespace {

namespace fs = std::filesystem;
using vantrel::fuzz::TFuzzInput;

const fs::path kFolder = VANTREL_FUZZ_REGRESSIONS;

struct TTarget {
    const char* Name;  // the folder of its inputs, as the target is named fuzz_<Name>
    void (*Entry)(TFuzzInput);
};

const TTarget kTargets[] = {
    {"form_text", vantrel::fuzz::FuzzFormText},
    {"bmp", vantrel::fuzz::FuzzBmp},
    {"scenario", vantrel::fuzz::FuzzScenario},
    {"comma_text", vantrel::fuzz::FuzzCommaText},
};

struct TRegression {
    // Points into kTargets, whose static storage keeps it valid in every copy of the parameter.
    const TTarget* Target;
    fs::path File;
};

// Goes through the targets in table order and lists each folder's own regular files, without
// descending into subfolders.
std::vector<TRegression> Regressions()
{
    std::vector<TRegression> found;
    for (const TTarget& target : kTargets) {
        const fs::path folder = kFolder / target.Name;
        // A target without a folder adds no cases; directory_iterator would throw on the missing
        // path.
        if (!fs::is_directory(folder)) continue;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory iteration order is unspecified, so sorting keeps the case order stable.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) found.push_back({&target, file});
    }
    return found;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in TRegression's namespace.
void PrintTo(const TRegression& R, std::ostream* Out) { *Out << R.Target->Name << "/" << R.File.filename().string(); }

class FuzzRegression : public testing::TestWithParam<TRegression> {};

TEST_P(FuzzRegression, GoesThroughItsEntryCleanly)
{
    const TRegression& regression = GetParam();
    const auto text = vantrel::testing::ReadTextFile(regression.File);
    ASSERT_TRUE(text.has_value()) << regression.File;
    // Points into text, which must outlive the entry call.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->data());
    try {
        regression.Target->Entry(TFuzzInput(bytes, text->size()));
    } catch (const std::exception& e) {
        FAIL() << regression.File.filename() << ": " << e.what();
    }
}

// File "a-1.bin" of target "bmp" becomes "bmp_a_1". Names must be unique, so one target's files
// must differ in more than extension or punctuation.
std::string TestName(const testing::TestParamInfo<TRegression>& Info)
{
    std::string name = std::string(Info.param.Target->Name) + "_" + Info.param.File.stem().string();
    // The cast matters because isalnum is undefined for negative char values other than EOF.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzRegression, testing::ValuesIn(Regressions()), TestName);
// Without this, an empty list of inputs would be reported as a failing test.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzRegression);

}  // namespace
