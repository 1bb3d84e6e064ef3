/*
 * Covers the small types an image is built from: the data model with its palette, the pixel value
 * and the row buffer. The model tests hand a model to an image and then question the image's own
 * model, not the one passed in. The pixel and buffer tests need no image and call the types
 * directly.
 */
#include "reference_page.h"

#include <atil/data_buffer.h>
#include <atil/rgb_palette_model.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(RgbPaletteModel, TheImageKeepsItsOwnCopyOfTheModel) {
    // These are more entries than an 8-bit pixel can index, and the 0xFF top byte keeps each one
    // nonzero. colours[256] is 0xFF020300, so a zero from colour(256) means the entry was dropped.
    std::vector<std::uint32_t> colours(300);
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010203u);
    auto model = std::make_unique<Atil::RgbPaletteModel>(colours);
    Atil::ImagePixel zero(model->pixelType());
    Atil::Image image(Atil::Size(8, 8), model.get(), zero, Atil::kTiles64K);
    // The caller's model is gone before the image is asked for it, so a merely stored pointer
    // would dangle here.
    model.reset();

    auto palette = dynamic_cast<const Atil::RgbPaletteModel*>(image.dataModel());
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->bitsPerPixel(), 8);
    EXPECT_EQ(palette->colour(0), colours[0]);
    EXPECT_EQ(palette->colour(255), colours[255]);
    EXPECT_EQ(palette->colour(256), 0u);
    EXPECT_EQ(palette->colour(-1), 0u);
}

TEST(RgbPaletteModel, EntriesPastAShortListAreZero) {
    const std::uint32_t colours[] = {0xFF0000FFu, 0xFF00FF00u};
    Atil::RgbPaletteModel model(colours);
    EXPECT_EQ(model.colour(1), 0xFF00FF00u);
    EXPECT_EQ(model.colour(2), 0u);
}

TEST(DataModel, TheImageCarriesTheDataTypeAndPixelType) {
    Atil::DataModel model(Atil::PixelType::k1Bit, 3);
    Atil::Image image(Atil::Size(8, 8), &model, Atil::ImagePixel(model.pixelType()),
                      Atil::kTiles64K);
    ASSERT_NE(image.dataModel(), nullptr);
    EXPECT_EQ(image.dataModel()->dataType(), 3);
    EXPECT_EQ(image.dataModel()->bitsPerPixel(), 1);
}

TEST(ImagePixel, AValueKeepsOnlyTheBitsOfItsPixelType) {
    // Paired by index with Pixel_Cases, so the order must stay 1, 8 and 32 bits: 0xDEADBEA5 keeps
    // its low bit 1, its low byte 0xA5, or all of itself.
    const std::uint32_t kept[] = {1u, 0xA5u, 0xDEADBEA5u};
    for (std::size_t i = 0; i < 3; ++i) {
        Atil::ImagePixel pixel(Pixel_Cases[i].type);
        pixel.setValue(0xDEADBEA5u);
        EXPECT_EQ(pixel.value(), kept[i]) << Pixel_Cases[i].name;
        pixel.setToZero();
        EXPECT_EQ(pixel.value(), 0u) << Pixel_Cases[i].name;
    }
}

TEST(DataBuffer, ShrinkingKeepsTheMemoryForTheNextRow) {
    Atil::DataBuffer buffer;
    ASSERT_TRUE(buffer.setSize(4096));
    // Remembered so that growing back to 4096 bytes can be seen to give the same block.
    const std::uint8_t* memory = buffer.data();
    ASSERT_TRUE(buffer.setSize(100));
    EXPECT_EQ(buffer.size(), 100u);
    ASSERT_TRUE(buffer.setSize(4096));
    EXPECT_EQ(buffer.data(), memory);
}

TEST(DataBuffer, ASizeThatCannotBeHadLeavesTheBufferAsItWas) {
    Atil::DataBuffer buffer;
    ASSERT_TRUE(buffer.setSize(64));
    EXPECT_FALSE(buffer.setSize(SIZE_MAX));
    EXPECT_EQ(buffer.size(), 64u);
    EXPECT_NE(buffer.data(), nullptr);
}

} // namespace
