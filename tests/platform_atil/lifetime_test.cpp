/*
 * Tests what remains usable when an image or one of its contexts is destroyed before the objects
 * made from it. Contexts and readers are held by the caller in their own pointers, so either side
 * can go first. Survivors must then answer with zeros or false.
 */
#include "reference_page.h"

#include <atil/region_reader.h>

#include <gtest/gtest.h>

using Atil::Size;

namespace {

class Lifetime : public testing::TestWithParam<PixelCase> {};

TEST_P(Lifetime, AContextOutlivingItsImageTakesNoWritesAndReadsZero) {
    const PixelCase& pixel = GetParam();
    auto image = makeImage(pixel, Size(64, 64), 0xFFFFFFFFu);
    std::unique_ptr<Atil::ImageContext> context(image->createContext());
    // Written while the image lives, on an all-ones background, so a zero read later cannot be a
    // pixel value left over from the image.
    putPixel(*context, pixel.bits, 5, 5, 0xFFFFFFFFu);
    image.reset();
    putPixel(*context, pixel.bits, 6, 6, 0xFFFFFFFFu);
    // Large enough for 64 pixels at the widest size, 4 bytes each.
    std::uint8_t row[256] = {};
    context->putRow(7, 0, 64, row);
    EXPECT_EQ(getPixel(*context, pixel.bits, 5, 5), 0u);
    EXPECT_EQ(getPixel(*context, pixel.bits, 40, 40), 0u);
}

TEST_P(Lifetime, AReaderOutlivingItsImageHasNoRowsLeft) {
    auto image = makeImage(GetParam(), Size(64, 64));
    std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader());
    Atil::DataBuffer row;
    row.setSize(reader->rowBytes());
    // One of 64 rows is consumed, so the reader still had rows to give when the image went away.
    ASSERT_TRUE(reader->readNextRow(row));
    image.reset();
    EXPECT_FALSE(reader->rowsLeft());
    EXPECT_FALSE(reader->readNextRow(row));
}

TEST_P(Lifetime, DeletingOneContextLeavesTheImageAndOtherContextsAsTheyWere) {
    const PixelCase& pixel = GetParam();
    auto image = makeImage(pixel, Size(64, 64));
    std::unique_ptr<Atil::ImageContext> first(image->createContext());
    std::unique_ptr<Atil::ImageContext> second(image->createContext());
    putPixel(*first, pixel.bits, 9, 9, 0xFFFFFFFFu);
    first.reset();
    // The image fits in a single tile at each pixel size, so both contexts write to the same tile
    // and the second must see what the first left there.
    putPixel(*second, pixel.bits, 10, 9, 0xFFFFFFFFu);
    EXPECT_EQ(getPixel(*second, pixel.bits, 9, 9), pixelMask(pixel.bits));
    EXPECT_EQ(getPixel(*second, pixel.bits, 10, 9), pixelMask(pixel.bits));
}

INSTANTIATE_TEST_SUITE_P(AllPixelSizes, Lifetime, testing::ValuesIn(Pixel_Cases),
                         [](const auto& info) { return pixelCaseName(info.param); });

} // namespace
