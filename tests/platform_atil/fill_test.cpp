/*
 * Tests the value that pixels have before anything is drawn on them, both from construction and
 * after a fill. Each test compares the image with a ReferencePage given the same operations, and
 * uses the raw tile count to tell whether pixels are stored or implied. The suite runs once for
 * each pixel size.
 */
#include "reference_page.h"

#include <gtest/gtest.h>

using Atil::Size;

namespace {

class Fill : public testing::TestWithParam<PixelCase> {};

TEST_P(Fill, AFreshImageReadsAsItsInitialPixelWithoutAllocatingTiles) {
    const PixelCase& pixel = GetParam();
    Size size(300, 200);
    auto image = makeImage(pixel, size, 0x5A3C0F81u, Atil::kTiles1K);
    EXPECT_EQ(readAll(*image),
              expectedRegion(ReferencePage(300, 200, pixel.bits, 0x5A3C0F81u), {}, size));
    std::unique_ptr<Atil::ImageContext> context(image->createContext());
    EXPECT_EQ(getPixel(*context, pixel.bits, 299, 199), 0x5A3C0F81u & pixelMask(pixel.bits));
    // Both the full read and the single-pixel read came first, so this also shows that reading
    // allocates nothing.
    EXPECT_EQ(image->storageUse().rawTiles, 0u);
}

TEST_P(Fill, FillingDropsEveryTileAndPaintsTheNewValue) {
    const PixelCase& pixel = GetParam();
    Size size(300, 200);
    auto image = makeImage(pixel, size, 0, Atil::kTiles1K);
    std::unique_ptr<Atil::ImageContext> context(image->createContext());
    ReferencePage page(size.width, size.height, pixel.bits, 0);
    std::mt19937 random(11);
    drawRandom(*context, page, pixel.bits, random, 40);
    // Without raw tiles at this point, the later count of zero would prove nothing about fill().
    ASSERT_GT(image->storageUse().rawTiles, 0u);

    Atil::ImagePixel value(pixel.type);
    value.setValue(0xFFFFFFFFu);
    image->setFillValue(value);
    // The reference page is still unfilled here, so setting the value must leave the picture as
    // drawn until fill() is called.
    EXPECT_EQ(readAll(*image), expectedRegion(page, {}, size)) << "the setter alone paints";

    image->fill();
    page.fill(0xFFFFFFFFu);
    EXPECT_EQ(image->storageUse().rawTiles, 0u);
    EXPECT_EQ(readAll(*image), expectedRegion(page, {}, size));

    // Drawing again allocates tiles anew, and their untouched pixels must hold the fill value, not
    // the initial 0.
    drawRandom(*context, page, pixel.bits, random, 20);
    EXPECT_EQ(readAll(*image), expectedRegion(page, {}, size)) << "new tiles start filled";
}

INSTANTIATE_TEST_SUITE_P(AllPixelSizes, Fill, testing::ValuesIn(Pixel_Cases),
                         [](const auto& info) { return pixelCaseName(info.param); });

} // namespace
