// Tiles pushed out of the raw budget are compressed on worker threads while drawing goes on. The
// page must read back as drawn however soon the drawing comes back to a tile whose compression is
// posted, running or done, its memory must stay within the budget, and neither a fill nor the
// image going may leave a worker holding bytes of the image.
#include "budget_guard.h"
#include "reference_page.h"

#include <gtest/gtest.h>

#include <thread>

using Atil::MemoryBudget;
using Atil::Size;

namespace {

// A budget of 64 tiles lets four compressions be in flight at once.
constexpr std::uint32_t Tile_Bytes = 4096; // kTiles4K
constexpr std::uint32_t Raw_Tiles = 64;
constexpr int Tiles_Across = 16;
constexpr int Tiles_Down = 12;
constexpr MemoryBudget Tight{Raw_Tiles * Tile_Bytes, MemoryBudget::Unlimited};

class CompressionOnWorkers : public testing::TestWithParam<PixelCase> {
protected:
    void SetUp() override {
        if (std::thread::hardware_concurrency() < 2)
            GTEST_SKIP() << "compressing on workers takes two processors";
        const PixelCase& pixel = GetParam();
        tile = makeImage(pixel, Size(1, 1), 0, Atil::kTiles4K)->tileSize();
        size = Size(Tiles_Across * tile.width, Tiles_Down * tile.height);
        {
            BudgetGuard guard(Tight);
            image = makeImage(pixel, size, 0, Atil::kTiles4K);
        }
        context.reset(image->createContext());
        page = std::make_unique<ReferencePage>(size.width, size.height, pixel.bits, 0);
    }

    void put(int tileIndex, int step, std::uint32_t value) {
        int x = (tileIndex % Tiles_Across) * tile.width + (step * 7) % tile.width;
        int y = (tileIndex / Tiles_Across) * tile.height + (step * 3) % tile.height;
        putPixel(*context, GetParam().bits, x, y, value);
        page->put(x, y, value);
    }

    // Every tile in turn, and after each the tiles pushed out just before it, which the workers
    // may not have started, may be compressing or may have finished.
    void sweep(int round) {
        const int tiles = Tiles_Across * Tiles_Down;
        for (int t = 0; t < tiles; ++t) {
            put(t, round, 0x9E3779B9u * static_cast<std::uint32_t>(t + round));
            for (int back = 0; back < 4; ++back) {
                int evicted = t - static_cast<int>(Raw_Tiles) - back * 3;
                if (evicted >= 0 && (t + back) % 5 == 0)
                    put(evicted, round + back + 1, static_cast<std::uint32_t>(evicted * 31 + t));
            }
        }
    }

    Size tile;
    Size size;
    std::unique_ptr<Atil::Image> image;
    std::unique_ptr<Atil::ImageContext> context;
    std::unique_ptr<ReferencePage> page;
};

TEST_P(CompressionOnWorkers, TilesWrittenAgainWhileBeingCompressedKeepEveryPixel) {
    std::mt19937 random(41);
    for (int round = 0; round < 4; ++round) {
        sweep(round);
        drawRandom(*context, *page, GetParam().bits, random, 60);
        Atil::StorageUse use = image->storageUse();
        EXPECT_LE(use.rawTiles, Raw_Tiles);
        EXPECT_GT(use.compressedTiles, 0u);
        EXPECT_EQ(readAll(*image), expectedRegion(*page, {}, size)) << "round " << round;
    }
}

TEST_P(CompressionOnWorkers, AFillOrTheImageGoingWhileCompressionsRunLeavesNothingBehind) {
    sweep(0);
    image->fill();
    Atil::StorageUse use = image->storageUse();
    EXPECT_EQ(use.rawTiles + use.compressedTiles + use.diskTiles, 0u);
    page->fill(0);
    EXPECT_EQ(readAll(*image), expectedRegion(*page, {}, size));
    sweep(1);
    EXPECT_EQ(readAll(*image), expectedRegion(*page, {}, size));
    sweep(2);
    // Under AddressSanitizer, a worker still reading the tiles of the image would be caught here.
    context.reset();
    image.reset();
}

INSTANTIATE_TEST_SUITE_P(Sizes, CompressionOnWorkers, testing::ValuesIn(Pixel_Cases),
                         [](const auto& info) { return pixelCaseName(info.param); });

} // namespace
