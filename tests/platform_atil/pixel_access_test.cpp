/*
 * Tests single-pixel reads and writes: at tile edges, outside the image, and through calls meant
 * for another pixel size. Most tests draw the same pixels into an image and a ReferencePage, or
 * leave both blank, and compare complete reads so that a stray write shows wherever it lands. Two
 * further tests fix the bit order of bitonal rows and the tile dimensions for given tile codes.
 */
#include "reference_page.h"

#include <gtest/gtest.h>

#include <climits>

using Atil::Size;

namespace {

class PixelAccess : public testing::TestWithParam<PixelCase> {};

TEST_P(PixelAccess, PixelsAtTileEdgesReadBackAndLeaveTheirNeighboursAlone) {
    const PixelCase& pixel = GetParam();
    // Tile dimensions depend on the pixel size, so a throwaway one-pixel image is asked for them.
    Size tile = makeImage(pixel, Size(1, 1))->tileSize();
    // The extra 3 columns and 5 rows put the last column and row in tiles that the image only
    // partly covers.
    Size size(2 * tile.width + 3, 2 * tile.height + 5);
    auto image = makeImage(pixel, size);
    std::unique_ptr<Atil::ImageContext> context(image->createContext());
    ReferencePage page(size.width, size.height, pixel.bits, 0);
    const int xs[] = {0, tile.width - 1, tile.width, size.width - 1};
    const int ys[] = {0, tile.height - 1, tile.height, size.height - 1};
    std::uint32_t serial = 1;
    for (int y : ys) {
        for (int x : xs) {
            // The low bit is forced to 1 so that each write shows in a bitonal image. For serials
            // 1 to 16 the low bytes run 7, 15, 21 up to 113 without repeating, so swapped pixels
            // show at 8 bits too.
            std::uint32_t value = (serial++ * 0x01030507u) | 1;
            putPixel(*context, pixel.bits, x, y, value);
            page.put(x, y, value);
            EXPECT_EQ(getPixel(*context, pixel.bits, x, y), value & pixelMask(pixel.bits))
                << "at " << x << ", " << y;
        }
    }
    EXPECT_EQ(readAll(*image), expectedRegion(page, {}, size));
}

TEST_P(PixelAccess, WritesOutsideTheImageTouchNoTile) {
    const PixelCase& pixel = GetParam();
    Size size(40, 30);
    auto image = makeImage(pixel, size, 0, Atil::kTiles256B);
    std::unique_ptr<Atil::ImageContext> context(image->createContext());
    // One step past each edge, then both extremes of int, where careless tile arithmetic would
    // overflow.
    const int outside[][2] = {{-1, 0},          {size.width, 0},    {0, -1},
                              {0, size.height}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
    for (const auto& at : outside) {
        putPixel(*context, pixel.bits, at[0], at[1], 0xFFFFFFFFu);
        EXPECT_EQ(getPixel(*context, pixel.bits, at[0], at[1]), 0u);
    }
    EXPECT_EQ(image->storageUse().rawTiles, 0u);
    EXPECT_EQ(readAll(*image), expectedRegion(ReferencePage(40, 30, pixel.bits, 0), {}, size));
}

TEST_P(PixelAccess, WritersOfAnotherPixelSizeAreIgnored) {
    const PixelCase& pixel = GetParam();
    auto image = makeImage(pixel, Size(16, 16));
    std::unique_ptr<Atil::ImageContext> context(image->createContext());
    // For a bitonal image this calls put8 and put32, for an indexed one put1 and put32; none may
    // write or allocate.
    for (const PixelCase& other : Pixel_Cases) {
        if (other.bits != pixel.bits)
            putPixel(*context, other.bits, 3, 3, 0xFFFFFFFFu);
    }
    EXPECT_EQ(getPixel(*context, pixel.bits, 3, 3), 0u);
    EXPECT_EQ(image->storageUse().rawTiles, 0u);
}

INSTANTIATE_TEST_SUITE_P(AllPixelSizes, PixelAccess, testing::ValuesIn(Pixel_Cases),
                         [](const auto& info) { return pixelCaseName(info.param); });

TEST(BitonalPixels, SettingAndClearingChangesOnlyThatBit) {
    auto image = makeImage(Pixel_Cases[0], Size(16, 1));
    std::unique_ptr<Atil::ImageContext> context(image->createContext());
    for (int x = 0; x < 8; ++x)
        context->put1(x, 0, 1);
    context->put1(2, 0, 0);
    context->put1(9, 0, 7);
    // The leftmost pixel is the highest bit. Eight set pixels less pixel 2 give 11011111, or 0xDF,
    // and pixel 9 gives 0x40 in the second byte, where the value 7 counts as set.
    EXPECT_EQ(readAll(*image), (std::vector<std::vector<std::uint8_t>>{{0xDF, 0x40}}));
}

struct GeometryCase {
    Atil::TileSize code;
    int bits;
    Size tile;
};

TEST(TileGeometry, TilesHoldTheSameBytesWhateverThePixelSize) {
    // Width times bytes per pixel times height gives the tile's bytes: 8192 / 8 * 64 and 256 * 4 *
    // 64 are both 65536.
    const GeometryCase cases[] = {
        {Atil::kTiles64K, 1, {8192, 64}},  {Atil::kTiles64K, 8, {1024, 64}},
        {Atil::kTiles64K, 32, {256, 64}},  {Atil::kTiles256B, 1, {512, 4}},
        {Atil::kTiles256B, 8, {64, 4}},    {Atil::kTiles256B, 32, {16, 4}},
        {Atil::kTiles4M, 32, {2048, 512}},
    };
    for (const GeometryCase& c : cases) {
        // Maps 1, 8 and 32 bits to indices 0, 1 and 2, which relies on the order of Pixel_Cases.
        const PixelCase& pixel = c.bits == 1 ? Pixel_Cases[0] : Pixel_Cases[c.bits == 8 ? 1 : 2];
        EXPECT_EQ(makeImage(pixel, Size(10, 10), 0, c.code)->tileSize(), c.tile)
            << "code " << c.code << ", " << c.bits << " bits";
    }
}

} // namespace
