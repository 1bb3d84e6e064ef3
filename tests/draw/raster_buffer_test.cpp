// Raster_Buffer: creation in the three pixel formats, writing rows of palette indices, release.
#include <gtest/gtest.h>

#include <atil/rgb_palette_model.h>

#include <memory>

#include "draw/raster_buffer.h"

namespace {

// `kind` is the number given to create_image and `bits` the pixel size it must produce.
struct Kind_Case {
    int kind;
    int bits;
};

class Plain_Image : public testing::TestWithParam<Kind_Case> {};

TEST_P(Plain_Image, HasTheKindsPixelSizeAndStartsAtZero) {
    const Kind_Case& c = GetParam();
    Raster_Buffer page;
    page.create_image(300, 70, c.kind, 3);
    ASSERT_NE(page.image(), nullptr);
    ASSERT_TRUE(page.image()->isValid());
    ASSERT_NE(page.context(), nullptr);
    EXPECT_EQ(page.width(), 300);
    EXPECT_EQ(page.height(), 70);
    EXPECT_EQ(page.image()->size(), Atil::Size(300, 70));
    EXPECT_EQ(page.image()->dataModel()->bitsPerPixel(), c.bits);
    EXPECT_EQ(page.image()->dataModel()->dataType(), 3);
    Atil::ImageContext& context = *page.context();
    // Looks at the four corners. The context is read at all three widths, so the same check serves
    // each kind.
    for (int y : {0, 69})
        for (int x : {0, 299}) {
            EXPECT_EQ(context.get1(x, y) + context.get8(x, y) + context.get32(x, y), 0u);
        }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Plain_Image,
                         testing::Values(Kind_Case{0, 1}, Kind_Case{1, 8}, Kind_Case{3, 32}),
                         [](const testing::TestParamInfo<Kind_Case>& info) {
                             return std::to_string(info.param.bits) + "Bits";
                         });

// Kind 2 is not among the accepted 0, 1 and 3. An image object is still made, so a non-null
// image() does not prove that there is something to draw on; the null context does.
TEST(Raster_Buffer, UnknownKindMakesAnInvalidImageWithoutContext) {
    Raster_Buffer page;
    page.create_image(10, 10, 2, 3);
    ASSERT_NE(page.image(), nullptr);
    EXPECT_FALSE(page.image()->isValid());
    EXPECT_EQ(page.context(), nullptr);
}

TEST(Raster_Buffer, IndexedImageCarriesTheColours) {
    std::uint32_t colours[256];
    // Gives each index its own colour: 1 is 0xFF010203. At 255 the product exceeds 24 bits, but
    // the extra bit falls into the top byte, which is 0xFF already.
    for (int i = 0; i < 256; ++i)
        colours[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010203);
    Raster_Buffer page;
    page.create_indexed_image(16, 4, colours);
    ASSERT_NE(page.context(), nullptr);
    // The colours are reachable only through the palette model, so the cast also checks which
    // model the image was made with.
    const auto* model = dynamic_cast<const Atil::RgbPaletteModel*>(page.image()->dataModel());
    ASSERT_NE(model, nullptr);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(model->colour(i), colours[i]) << i;
    EXPECT_EQ(page.image()->dataModel()->bitsPerPixel(), 8);
}

TEST(Raster_Buffer, WriteBytesFillsARunOfTheRowWithinThePage) {
    std::uint32_t colours[256] = {};
    Raster_Buffer page;
    page.create_indexed_image(8, 3, colours);
    const std::uint8_t run[5] = {1, 2, 3, 4, 5};
    // Columns 5 to 7 are the last of the 8, so only 1, 2 and 3 of the five bytes are stored. The
    // others must not spill into row 2.
    page.write_bytes(5, 1, 5, run);
    Atil::ImageContext& context = *page.context();
    EXPECT_EQ(context.get8(4, 1), 0);
    EXPECT_EQ(context.get8(5, 1), 1);
    EXPECT_EQ(context.get8(7, 1), 3);
    EXPECT_EQ(context.get8(5, 0), 0);
    EXPECT_EQ(context.get8(5, 2), 0);
    // The bytes for columns -2 and -1 are skipped, not shifted, so column 0 receives the third
    // byte.
    page.write_bytes(-2, 2, 3, run);
    EXPECT_EQ(context.get8(0, 2), 3);
}

TEST(Raster_Buffer, NewImageReplacesTheOld) {
    Raster_Buffer page;
    page.create_image(8, 8, Raster_Buffer::Kind_32_Bit, 3);
    // This reader outlives the image it came from. After the replacement it must report no rows
    // instead of reading the old pixels.
    std::unique_ptr<Atil::RegionReader> old_reader(page.image()->createRegionReader());
    page.create_image(4, 2, Raster_Buffer::Kind_1_Bit, 3);
    EXPECT_FALSE(old_reader->rowsLeft());
    EXPECT_EQ(page.image()->size(), Atil::Size(4, 2));
}

TEST(Raster_Buffer, ReleasedImageTakesNoWrites) {
    Raster_Buffer page;
    // Releasing a buffer that has no image yet must be harmless.
    page.release();
    std::uint32_t colours[256] = {};
    page.create_indexed_image(8, 3, colours);
    page.release();
    EXPECT_EQ(page.image(), nullptr);
    EXPECT_EQ(page.context(), nullptr);
    const std::uint8_t run[2] = {1, 2};
    // With neither image nor context left, writing, clearing and a second release must all do
    // nothing.
    page.write_bytes(0, 0, 2, run);
    page.clear();
    page.release();
    EXPECT_EQ(page.image(), nullptr);
}

} // namespace
