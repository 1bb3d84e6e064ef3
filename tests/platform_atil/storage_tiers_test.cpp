/*
 * Checks where an image keeps its tiles when they exceed its memory budget, and that their pixels
 * survive each move. Images are made under a chosen budget and drawn into, then storageUse tells
 * how many tiles are raw, compressed or in the temporary file, and the pixels are compared with a
 * reference page or a second image. Small budgets and the order in which tiles are touched decide
 * which tile has to leave memory.
 */
#include "budget_guard.h"
#include "reference_page.h"

#include <gtest/gtest.h>

using Atil::MemoryBudget;
using Atil::Size;

namespace {

// Tiles of several slots of the temporary file, so that freed slots are split and reused.
constexpr std::uint32_t Tile_Bytes = 4096; // kTiles4K
// The first number bounds the bytes of raw tiles, the second those of compressed ones; what fits
// neither goes to the temporary file.
constexpr MemoryBudget Unlimited{MemoryBudget::Unlimited, MemoryBudget::Unlimited};

// The guard ends with this function, but the image goes on using the budget it was made under.
std::unique_ptr<Atil::Image> imageWithBudget(const PixelCase& pixel, Size size,
                                             const MemoryBudget& budget) {
    BudgetGuard guard(budget);
    return makeImage(pixel, size, 0, Atil::kTiles4K);
}

class StorageTiers : public testing::TestWithParam<PixelCase> {};

TEST_P(StorageTiers, APageUnderATinyBudgetReadsBackAsUnderNoBudget) {
    const PixelCase& pixel = GetParam();
    Size tile = makeImage(pixel, Size(1, 1), 0, Atil::kTiles4K)->tileSize();
    // This makes 7 x 6 = 42 tiles, with cut ones at the right and bottom, against room for three
    // raw tiles.
    Size size(6 * tile.width + 3, 5 * tile.height + 1);
    auto tight = imageWithBudget(pixel, size, {3 * Tile_Bytes, 2 * Tile_Bytes});
    auto roomy = imageWithBudget(pixel, size, Unlimited);
    std::unique_ptr<Atil::ImageContext> tightContext(tight->createContext());
    std::unique_ptr<Atil::ImageContext> roomyContext(roomy->createContext());
    ReferencePage tightPage(size.width, size.height, pixel.bits, 0);
    ReferencePage roomyPage(size.width, size.height, pixel.bits, 0);
    // Two generators with the same seed give both images the same operations; a single shared one
    // would hand the second image different numbers.
    auto drawBoth = [&](unsigned seed, int operations) {
        std::mt19937 a(seed), b(seed);
        drawRandom(*tightContext, tightPage, pixel.bits, a, operations);
        drawRandom(*roomyContext, roomyPage, pixel.bits, b, operations);
    };

    drawBoth(21, 150);
    Atil::StorageUse use = tight->storageUse();
    EXPECT_LE(use.rawTiles, 3u);
    EXPECT_GT(use.compressedTiles, 0u);
    EXPECT_LE(use.compressedBytes, 2u * Tile_Bytes);
    EXPECT_GT(use.diskTiles, 0u);
    EXPECT_EQ(readAll(*tight), readAll(*roomy));

    // Tiles now come back from every tier and are changed again.
    drawBoth(22, 150);
    EXPECT_LE(tight->storageUse().rawTiles, 3u);
    EXPECT_EQ(readAll(*tight), readAll(*roomy));
    drawBoth(23, 150);
    EXPECT_LE(tight->storageUse().rawTiles, 3u);
    EXPECT_EQ(readAll(*tight), readAll(*roomy));
    // The tight image was just found equal to the roomy one, so this comparison vouches for both.
    EXPECT_EQ(readAll(*roomy), expectedRegion(roomyPage, {}, size));

    // A fill makes the stored pixels worthless, so no tier may keep a tile and the file must give
    // up its space.
    tight->fill();
    use = tight->storageUse();
    EXPECT_EQ(use.rawTiles + use.compressedTiles + use.diskTiles, 0u);
    EXPECT_EQ(use.diskBytes, 0u);
}

INSTANTIATE_TEST_SUITE_P(AllPixelSizes, StorageTiers, testing::ValuesIn(Pixel_Cases),
                         [](const auto& info) { return pixelCaseName(info.param); });

// Every tile goes to the file as soon as the next one is written. A tile that grows leaves a slot
// of more than three small tiles behind, which the three small tiles after it share.
TEST(StorageTiers, SlotsLeftByTilesThatGrewAreSharedWithoutOverlap) {
    const PixelCase& pixel = Pixel_Cases[2];
    Size tile = makeImage(pixel, Size(1, 1), 0, Atil::kTiles4K)->tileSize();
    Size size(6 * tile.width, tile.height);
    auto image = imageWithBudget(pixel, size, {Tile_Bytes, 0});
    std::unique_ptr<Atil::ImageContext> context(image->createContext());
    ReferencePage page(size.width, size.height, pixel.bits, 0);
    std::mt19937 random(9);
    // The random pixels at the left of each row set how large the tile is once compressed; the
    // rest of the row is one value that differs between columns and packs to very little.
    auto paintTile = [&](int column, int noisyPixelsPerRow) {
        for (int y = 0; y < tile.height; ++y) {
            for (int x = 0; x < tile.width; ++x) {
                std::uint32_t value = x < noisyPixelsPerRow ? static_cast<std::uint32_t>(random())
                                                            : 0x01010101u * column;
                context->put32(column * tile.width + x, y, value);
                page.put(column * tile.width + x, y, value);
            }
        }
    };
    // Painting tile 1 sends the half noisy tile 0 to the file. Painting tile 0 again brings it
    // back and sends tile 1 out. When tile 2 is painted, tile 0 is noise throughout, no longer
    // fits its old slot, and leaves that slot free.
    paintTile(0, tile.width / 2);
    paintTile(1, 1);
    paintTile(0, tile.width);
    paintTile(2, 1); // tile 0 moves to a bigger slot
    // Taken after tile 0 has moved, so the file already has its bigger slot and must not grow from
    // here on.
    std::uint64_t fileBytes = image->storageUse().diskBytes;
    for (int column = 3; column < 6; ++column)
        paintTile(column, 1);
    // Painting columns 3, 4 and 5 pushes out tiles 2, 3 and 4, which go into the freed slot. With
    // tiles 0 and 1 that makes five in the file, while tile 5 is still raw.
    EXPECT_EQ(image->storageUse().diskTiles, 5u);
    EXPECT_EQ(image->storageUse().diskBytes, fileBytes) << "the freed slot was not reused";
    EXPECT_EQ(readAll(*image), expectedRegion(page, {}, size));
}

TEST(StorageTiers, TheTilesOfALineDrawingCompressToAlmostNothing) {
    const PixelCase& pixel = Pixel_Cases[2];
    Size tile = makeImage(pixel, Size(1, 1), 0, Atil::kTiles4K)->tileSize();
    auto image = imageWithBudget(pixel, Size(16 * tile.width, tile.height),
                                 {Tile_Bytes, MemoryBudget::Unlimited});
    std::unique_ptr<Atil::ImageContext> context(image->createContext());
    for (int x = 0; x < 16 * tile.width; ++x)
        context->put32(x, tile.height - 1, 0xFF00FF00u);
    Atil::StorageUse use = image->storageUse();
    // The line runs from left to right, so the last tile is the one still raw and the 15 before it
    // have been compressed, to less than 512 bytes each on average.
    EXPECT_EQ(use.rawTiles, 1u);
    EXPECT_EQ(use.compressedTiles, 15u);
    EXPECT_LT(use.compressedBytes, 15u * Tile_Bytes / 8);
}

TEST(StorageTiers, AnImageKeepsTheBudgetInForceWhenItWasMade) {
    const PixelCase& pixel = Pixel_Cases[1];
    auto before = imageWithBudget(pixel, Size(4096, 4), Unlimited);
    // This guard stays in force while both images are drawn into, so the first can keep 16 raw
    // tiles only if it ignores the budget of the moment.
    BudgetGuard guard({Tile_Bytes, MemoryBudget::Unlimited});
    auto after = makeImage(pixel, Size(4096, 4), 0, Atil::kTiles4K);
    for (Atil::Image* image : {before.get(), after.get()}) {
        std::unique_ptr<Atil::ImageContext> context(image->createContext());
        // The 16 writes are 256 pixels apart and each must reach a tile of its own, or the count
        // of 16 below would not come out.
        for (int x = 0; x < 4096; x += 256)
            context->put8(x, 0, 1);
    }
    EXPECT_EQ(before->storageUse().rawTiles, 16u);
    EXPECT_EQ(after->storageUse().rawTiles, 1u);
}

} // namespace
