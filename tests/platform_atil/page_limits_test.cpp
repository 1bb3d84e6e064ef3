/*
 * Tests the two ends of what an image accepts as its size and format. A large sheet is written at
 * its four corners and read back pixel by pixel and by region, which works without storing the
 * whole page. Impossible sizes, tile codes, pixel types and a null model must give an image that
 * reports itself invalid and hands out neither a context nor, where that is tried, a reader.
 */
#include "reference_page.h"

#include <atil/region_reader.h>

#include <gtest/gtest.h>

#include <climits>

using Atil::Offset;
using Atil::Size;

namespace {

class LargePage : public testing::TestWithParam<PixelCase> {};

// 26400 x 33000 is a large sheet at 600 dpi: 3.5 GB of true colour, more than a 32-bit process
// can address.
TEST_P(LargePage, ALargeSheetAt600DpiIsWrittenAtItsCornersAndReadBack) {
    const PixelCase& pixel = GetParam();
    const Size size(26400, 33000);
    auto image = makeImage(pixel, size);
    ASSERT_TRUE(image->isValid());
    std::unique_ptr<Atil::ImageContext> context(image->createContext());
    ASSERT_NE(context, nullptr);
    const Offset corners[] = {
        {0, 0}, {size.width - 1, 0}, {0, size.height - 1}, {size.width - 1, size.height - 1}};
    // Only the two rows that hold corners are mirrored, since a full reference page spends 4 bytes
    // on each pixel whatever the pixel size.
    ReferencePage firstRow(size.width, 1, pixel.bits, 0), lastRow(size.width, 1, pixel.bits, 0);
    std::uint32_t value = 0x11223345u;
    for (const Offset& corner : corners) {
        putPixel(*context, pixel.bits, corner.x, corner.y, value);
        (corner.y == 0 ? firstRow : lastRow).put(corner.x, 0, value);
        // An even step keeps the low bit at 1, so the corners stay visible in a bitonal image. The
        // low bytes run 0x45, 0x47, 0x49, 0x4B, which tells the corners apart at 8 bits.
        value += 0x02020202u;
    }
    // The corners are read in a second pass, after all four writes, so that a later write landing
    // on an earlier corner would show.
    value = 0x11223345u;
    for (const Offset& corner : corners) {
        EXPECT_EQ(getPixel(*context, pixel.bits, corner.x, corner.y),
                  value & pixelMask(pixel.bits));
        value += 0x02020202u;
    }
    EXPECT_EQ(readRegion(*image, {0, 0}, {size.width, 1}),
              expectedRegion(firstRow, {0, 0}, {size.width, 1}));
    EXPECT_EQ(readRegion(*image, {0, size.height - 1}, {size.width, 1}),
              expectedRegion(lastRow, {0, 0}, {size.width, 1}));
    // One tile for each corner; reading the two full rows has added none for the blank stretches
    // between.
    EXPECT_EQ(image->storageUse().rawTiles, 4u);
}

INSTANTIATE_TEST_SUITE_P(AllPixelSizes, LargePage, testing::ValuesIn(Pixel_Cases),
                         [](const auto& info) { return pixelCaseName(info.param); });

struct InvalidCase {
    const char* what;
    Size size;
    Atil::PixelType type;
    // Kept as an int so that the table can hold codes outside the enumeration's range; the cast
    // happens when the image is made.
    int tileCode;
};

TEST(InvalidImage, AnImageThatCannotBeStoredIsInvalidAndOpensNothing) {
    const InvalidCase cases[] = {
        {"more tiles than the table takes", {1 << 30, 1 << 30}, Atil::PixelType::k32Bit, 5},
        {"widest and tallest", {INT_MAX, INT_MAX}, Atil::PixelType::k1Bit, 8},
        {"a row too long for one buffer", {INT_MAX, 1}, Atil::PixelType::k32Bit, 8},
        {"no width", {0, 10}, Atil::PixelType::k8Bit, 5},
        {"negative height", {10, -1}, Atil::PixelType::k8Bit, 5},
        {"tile code below the range", {10, 10}, Atil::PixelType::k8Bit, 0},
        {"tile code above the range", {10, 10}, Atil::PixelType::k8Bit, 9},
        {"unknown pixel type", {10, 10}, static_cast<Atil::PixelType>(2), 5},
    };
    for (const InvalidCase& c : cases) {
        Atil::DataModel model(c.type, 3);
        Atil::Image image(c.size, &model, Atil::ImagePixel(c.type), Atil::TileSize(c.tileCode));
        EXPECT_FALSE(image.isValid()) << c.what;
        // The owning pointer frees the result should a context be returned after all.
        EXPECT_EQ(std::unique_ptr<Atil::ImageContext>(image.createContext()), nullptr) << c.what;
        EXPECT_EQ(std::unique_ptr<Atil::RegionReader>(image.createRegionReader()), nullptr)
            << c.what;
        // Filling must be harmless on an invalid image, and nothing may be allocated by it.
        image.fill();
        EXPECT_EQ(image.storageUse().rawTiles, 0u) << c.what;
    }
}

TEST(InvalidImage, AnImageMadeWithoutAModelIsInvalid) {
    Atil::Image image(Size(10, 10), nullptr, Atil::ImagePixel(), Atil::kTiles64K);
    EXPECT_FALSE(image.isValid());
    EXPECT_EQ(image.dataModel(), nullptr);
    EXPECT_EQ(std::unique_ptr<Atil::ImageContext>(image.createContext()), nullptr);
}

} // namespace
