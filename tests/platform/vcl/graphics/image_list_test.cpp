// Image lists: images cut from strips with their masks, drawn by index, stored in form files.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics_fixture.h"
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/graphics/bitmap.h>
#include <vantrel/platform/vcl/graphics/canvas.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/graphics/graphics_errors.h>
#include <vantrel/platform/vcl/graphics/image_list.h>

namespace vantrel::vcl::testing {
namespace {

// Image i of a strip of 4x4 images is filled with Colours[i], its top-left pixel in clAqua; the
// mask strip makes each image's right column transparent.
constexpr TColor Colours[] = {clRed, clLime, clBlue};

std::unique_ptr<TBitmap> Strip(int Width)
{
    auto strip = std::make_unique<TBitmap>(Width, 4);
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < 4; ++y)
            strip->Canvas()->SetPixels(x, y, x % 4 == 0 && y == 0 ? clAqua : Colours[(x / 4) % 3]);
    return strip;
}

std::unique_ptr<TBitmap> MaskStrip(int Width)
{
    auto mask = std::make_unique<TBitmap>(Width, 4);
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < 4; ++y) mask->Canvas()->SetPixels(x, y, x % 4 == 3 ? clWhite : clBlack);
    return mask;
}

class ImageList : public TGdiLeakTest {
protected:
    void SetUp() override
    {
        TGdiLeakTest::SetUp();
        List = std::make_unique<TImageList>(nullptr);
        List->SetWidth(4);
        List->SetHeight(4);
        Target = std::make_unique<TBitmap>(8, 6);
        Target->Canvas()->Brush()->SetColor(clYellow);
        Target->Canvas()->FillRect(win::Rect(0, 0, 8, 6));
    }
    void ReleaseObjects() override
    {
        List.reset();
        Target.reset();
    }
    TColor At(int X, int Y) { return Target->Canvas()->Pixels(X, Y); }

    std::unique_ptr<TImageList> List;
    std::unique_ptr<TBitmap> Target;
};

TEST_F(ImageList, AddCutsTheStripAndDrawHonoursTheMask)
{
    auto strip = Strip(14);  // three whole images and a rest of two columns, dropped
    auto mask = MaskStrip(14);
    EXPECT_EQ(List->Add(strip.get(), mask.get()), 0);
    EXPECT_EQ(List->Count(), 3);
    auto narrow = Strip(3);
    EXPECT_EQ(List->Add(narrow.get(), nullptr), -1);
    EXPECT_EQ(List->Count(), 3);

    List->Draw(Target->Canvas(), 2, 1, 1);
    EXPECT_EQ(At(2, 1), clAqua);
    EXPECT_EQ(At(4, 3), clLime);
    EXPECT_EQ(At(5, 2), clYellow);  // the masked column
    EXPECT_EQ(At(1, 1), clYellow);
    EXPECT_EQ(At(2, 5), clYellow);

    List->Draw(Target->Canvas(), 2, 1, 2, false);
    EXPECT_EQ(At(3, 2), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(5, 2), clYellow);

    List->SetMasked(false);
    List->Draw(Target->Canvas(), 2, 1, 0);
    EXPECT_EQ(At(5, 2), clRed);

    List->Draw(Target->Canvas(), 0, 0, 3);  // out of range: nothing
    EXPECT_EQ(At(0, 0), clYellow);
}

TEST_F(ImageList, AddMaskedTakesTheColourOrTheBottomLeftPixel)
{
    const struct {
        TColor Mask;
        TColor SeenAt11;  // an image pixel of the first image's colour
        TColor SeenAt00;  // its top-left pixel, in clAqua
    } cases[] = {{clAqua, clRed, clYellow}, {clDefault, clYellow, clAqua}};
    for (const auto& c : cases) {
        List->Clear();
        auto strip = Strip(8);
        EXPECT_EQ(List->AddMasked(strip.get(), c.Mask), 0);
        Target->Canvas()->FillRect(win::Rect(0, 0, 8, 6));
        List->Draw(Target->Canvas(), 0, 0, 0);
        EXPECT_EQ(At(1, 1), c.SeenAt11) << c.Mask;
        EXPECT_EQ(At(0, 0), c.SeenAt00) << c.Mask;
    }
}

TEST_F(ImageList, SizeChangesEmptyTheListAndBadSizesAreRefused)
{
    auto strip = Strip(8);
    List->Add(strip.get(), nullptr);
    int changes = 0;
    List->OnChange = [&](TObject*) { ++changes; };
    List->SetWidth(4);
    EXPECT_EQ(List->Count(), 2);
    List->SetHeight(5);
    EXPECT_EQ(List->Count(), 0);
    EXPECT_EQ(changes, 1);
    for (int bad : {0, -1, TCustomImageList::MaxImageSize + 1}) {
        EXPECT_THROW(List->SetWidth(bad), EInvalidOperation) << bad;
        EXPECT_THROW(List->SetHeight(bad), EInvalidOperation) << bad;
    }
    EXPECT_EQ(List->Width(), 4);
    EXPECT_EQ(List->Height(), 5);
    EXPECT_THROW(List->Delete(0), EListError);
}

// The stored images read back pixel for pixel; data that is not such a strip is refused and the
// list keeps what it held.
TEST_F(ImageList, StoredImagesReadBackAndBadDataLeavesTheListAlone)
{
    auto strip = Strip(12);
    auto mask = MaskStrip(12);
    List->Add(strip.get(), mask.get());
    const TBytes data = List->ImagesToFormData();

    TImageList copy(nullptr);
    copy.SetWidth(4);
    copy.SetHeight(4);
    copy.ImagesFromFormData(data);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.ImagesToFormData(), data);
    copy.Draw(Target->Canvas(), 0, 0, 2);
    EXPECT_EQ(At(1, 1), clBlue);
    EXPECT_EQ(At(3, 1), clYellow);

    TBytes truncated(data.begin(), data.end() - 1);
    TBytes trailing = data;
    trailing.push_back(0);
    TImageList wrongSize(nullptr);
    wrongSize.SetWidth(5);
    wrongSize.SetHeight(4);
    for (const TBytes* bad : {&truncated, &trailing}) {
        EXPECT_THROW(copy.ImagesFromFormData(*bad), EInvalidGraphic);
        EXPECT_EQ(copy.Count(), 3);
    }
    EXPECT_THROW(wrongSize.ImagesFromFormData(data), EInvalidGraphic);
    EXPECT_EQ(wrongSize.Count(), 0);
}

// Stored image list data whose two bitmaps announce Width x Height pixels in their headers but
// hold none: only a reader that looks at the headers before decoding can tell more than that.
TBytes AnnouncedStrip(std::int32_t Width, std::int32_t Height)
{
    std::vector<std::uint8_t> bmp(62, 0);
    const auto put = [&](std::size_t At, std::uint32_t V, int Bytes) {
        for (int i = 0; i < Bytes; ++i) bmp[At + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(V >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, 62, 4);                                  // file size
    put(10, 62, 4);                                 // pixels start after the palette
    put(14, 40, 4);                                 // info header size
    put(18, static_cast<std::uint32_t>(Width), 4);  // width
    put(22, static_cast<std::uint32_t>(Height), 4);
    put(26, 1, 2);  // planes
    put(28, 1, 2);  // bits per pixel
    TBytes data;
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(bmp.size() >> (8 * i)));
        data.insert(data.end(), bmp.begin(), bmp.end());
    }
    return data;
}

TEST_F(ImageList, StoredDataForTooManyImagesIsRefusedBeforeDecoding)
{
    const struct {
        const char* Name;
        int Size;  // of the list's images, square
        std::int32_t StripWidth;
        std::int32_t StripHeight;
        const char* Message;  // nullptr: the size is allowed, the data then fails to decode
    } cases[] = {
        {"one image too many", 1, TImageList::MaxImageCount + 1, 1,
         "An image list holds at most 65536 images, not 65537"},
        {"the 2^26-pixel strip", 1, 1 << 26, 1, "An image list holds at most 65536 images, not 67108864"},
        {"pixels past the limit", 64, 4097 * 64, 64,
         "The images of an image list hold at most 16777216 pixels together, not 16781312"},
        {"as many images as allowed", 1, TImageList::MaxImageCount, 1, nullptr},
        {"as many pixels as allowed", 64, 4096 * 64, 64, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TImageList list(nullptr);
        list.SetWidth(c.Size);
        list.SetHeight(c.Size);
        auto strip = Strip(64);
        list.Add(strip.get(), nullptr);
        const int before = list.Count();
        try {
            list.ImagesFromFormData(AnnouncedStrip(c.StripWidth, c.StripHeight));
            ADD_FAILURE() << "the data was accepted";
        } catch (const EInvalidGraphic& e) {
            if (c.Message != nullptr)
                EXPECT_EQ(e.Message(), c.Message);
            else
                EXPECT_EQ(e.Message().find("at most"), String::npos) << e.Message();
        }
        // Refused data leaves the list as it was.
        EXPECT_EQ(list.Count(), before);
    }
}

TEST_F(ImageList, AddingPastTheLimitIsRefusedAndKeepsTheList)
{
    TImageList list(nullptr);
    list.SetWidth(1);
    list.SetHeight(1);
    TBitmap full(TImageList::MaxImageCount, 1);
    ASSERT_EQ(list.Add(&full, nullptr), 0);
    ASSERT_EQ(list.Count(), TImageList::MaxImageCount);
    TBitmap one(1, 1);
    EXPECT_THROW(list.Add(&one, nullptr), EInvalidGraphic);
    EXPECT_THROW(list.AddMasked(&one, clBlack), EInvalidGraphic);
    EXPECT_EQ(list.Count(), TImageList::MaxImageCount);
}

}  // namespace
}  // namespace vantrel::vcl::testing
