#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <vantrel/platform/gdi/png_writer.h>

namespace vantrel::gdi::test {
namespace {

TEST(PngWriter, WritesAFileWithThePngSignatureAndSize)
{
    TSurface s(5, 3, 0x336699);
    const auto path = std::filesystem::temp_directory_path() / "vantrel_png_writer_test.png";
    ASSERT_TRUE(WriteSurfacePng(s, path.string(), win::TRect{1, 1, 4, 3}));
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> head(24);
    f.read(reinterpret_cast<char*>(head.data()), 24);
    ASSERT_TRUE(f);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, head.begin()));
    // IHDR: width and height, big-endian, after the chunk length and name.
    EXPECT_EQ(head[19], 3);
    EXPECT_EQ(head[23], 2);
    f.close();
    std::filesystem::remove(path);
    EXPECT_FALSE(WriteSurfacePng(s, path.string(), win::TRect{10, 10, 20, 20})) << "nothing to write";
}

// A file that cannot be opened, and a device that takes no byte (a full disk): both fail, and
// errno says why.
TEST(PngWriter, FailedWritesReturnFalseWithTheReasonInErrno)
{
    TSurface s(5, 3, 0x336699);
    const struct {
        const char* Path;
        int Error;
    } cases[] = {{"/nonexistent-folder/x.png", ENOENT}, {"/dev/full", ENOSPC}};
    for (const auto& c : cases) {
        if (c.Error == ENOSPC && !std::filesystem::exists(c.Path)) continue;  // no full device here
        errno = 0;
        EXPECT_FALSE(WriteSurfacePng(s, c.Path)) << c.Path;
        EXPECT_EQ(errno, c.Error) << c.Path;
    }
}

}  // namespace
}  // namespace vantrel::gdi::test
