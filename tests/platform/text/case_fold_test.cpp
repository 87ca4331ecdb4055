// Case folding in every script, bytes that are not UTF-8 kept.

#include <gtest/gtest.h>

#include <string>

#include <vantrel/platform/text/case_fold.h>

namespace {

using namespace vantrel::text;

TEST(CaseFold, FoldsEveryScript)
{
    // The literal around \xFF is split because B is a hex digit and would be read as part of the
    // escape.
    const struct {
        std::string Text, Folded;
    } cases[] = {
        {"Hello", "hello"},
        {"GRÖSSE", "grösse"},
        {"Straße", "strasse"},
        {"ΕΛΛΗΝΙΚΆ", "ελληνικά"},
        {"ὈΔΥΣΣΕΎΣ", "ὀδυσσεύσ"},  // final sigma folds as sigma
        {"РУССКИЙ", "русский"},
        {"日本語", "日本語"},
        {"A\xFF"
         "B",
         "a\xFF"
         "b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FoldCase(c.Text), c.Folded) << c.Text;
}

TEST(CaseFold, ComparisonsIgnoreCase)
{
    EXPECT_TRUE(StartsWithFolded("Äpfel und Birnen", "äPF"));
    // ß folds to two letters, so "straß" becomes "strass", a prefix of "strasse".
    EXPECT_TRUE(StartsWithFolded("STRASSE", "straß"));
    // Folding removes case but not accents: ä is not a.
    EXPECT_FALSE(StartsWithFolded("Äpfel", "Apf"));
    // A prefix longer than the text cannot match.
    EXPECT_FALSE(StartsWithFolded("ab", "abc"));
    EXPECT_TRUE(EqualFolded("Ωμέγα", "ΩΜΈΓΑ"));
    EXPECT_FALSE(EqualFolded("Ωμέγα", "Ωμεγα"));
}

}  // namespace
