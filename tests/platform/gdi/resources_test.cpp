/*
 * Looks up embedded resources through the Win32 calls and checks what comes back. The tests go
 * from a module handle to a resource handle to locked bytes, or straight to a bitmap whose pixels
 * are read through a device context. Both register functions run before each test, so they must
 * bear repeated calls in one process.
 */
#include <gtest/gtest.h>

#include <string>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/resources.h>

void RegisterGdiTestResources();
void RegisterGdiTestPlugin();

namespace vantrel::gdi::test {
namespace {

class ResourceTest : public TGdiTest {
protected:
    void SetUp() override
    {
        TGdiTest::SetUp();
        RegisterGdiTestResources();
        RegisterGdiTestPlugin();
    }
};

TEST_F(ResourceTest, FindsResourcesByNameAndType)
{
    HINSTANCE self = GetModuleHandleA(nullptr);
    ASSERT_NE(self, nullptr);
    HRSRC text = FindResourceA(self, "greeting", RT_RCDATA);
    ASSERT_NE(text, nullptr) << "names match without regard to case";
    EXPECT_EQ(SizeofResource(self, text), 5u);
    // The resource is five bytes long and its size counts no terminator, so the string is built
    // with an explicit length.
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(self, text)));
    EXPECT_EQ(std::string(bytes, 5), "hello");
    EXPECT_EQ(FindResourceA(self, "GREETING", RT_BITMAP), nullptr) << "the type is part of the key";
    EXPECT_EQ(FindResourceA(self, "MISSING", RT_RCDATA), nullptr);
    // Bitmap resources are stored without the file header.
    HRSRC quad = FindResourceA(nullptr, "QUAD", RT_BITMAP);
    ASSERT_NE(quad, nullptr);
    const auto* dib = static_cast<const unsigned char*>(LockResource(LoadResource(self, quad)));
    // 40 is the low byte of the BITMAPINFOHEADER size; a BMP file header would start with 'B'
    // instead.
    EXPECT_EQ(dib[0], 40);
}

TEST_F(ResourceTest, ModulesKeepTheirOwnResources)
{
    HINSTANCE plugin = GetModuleHandleA("PLUGIN");
    ASSERT_NE(plugin, nullptr);
    EXPECT_NE(plugin, GetModuleHandleA(nullptr));
    EXPECT_NE(FindResourceA(plugin, "QUAD", RT_RCDATA), nullptr);
    // The main module does hold a QUAD bitmap, so null here shows that a lookup does not fall back
    // to another module.
    EXPECT_EQ(FindResourceA(plugin, "QUAD", RT_BITMAP), nullptr);
    EXPECT_EQ(GetModuleHandleA("nowhere"), nullptr);
}

TEST_F(ResourceTest, LoadBitmapReadsEmbeddedBmp)
{
    HBITMAP bmp = LoadBitmapA(GetModuleHandleA(nullptr), "Quad");
    ASSERT_NE(bmp, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_EQ(GetPixel(dc, 0, 0), win::RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), win::RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 0, 1), win::RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 1, 1), win::RGB(255, 255, 255));
    // GDI does not delete a bitmap that is still selected into a device context.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
    EXPECT_EQ(LoadBitmapA(GetModuleHandleA(nullptr), "GREETING"), nullptr);
}

}  // namespace
}  // namespace vantrel::gdi::test
