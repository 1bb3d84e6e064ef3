// A reader has the tile rows below it unpacked on worker threads. Whatever else uses the image
// while they are (writes, single-pixel reads, another reader, a fill, deleting the image) must
// see and leave every pixel as if the tiles had been loaded when it looked, and the tiles being
// unpacked must stay within the raw budget.
#include "budget_guard.h"
#include "reference_page.h"

#include <atil/region_reader.h>

#include <gtest/gtest.h>

using Atil::MemoryBudget;
using Atil::Size;

namespace {

constexpr std::uint32_t Tile_Bytes = 16384; // kTiles16K
constexpr std::uint32_t Columns = 4;
constexpr std::uint32_t Raw_Tiles = 2 * Columns;

class UnpackAhead : public testing::TestWithParam<PixelCase> {
public:
    // Every tile is written, and those of the first four tile rows are compressed, most of them
    // into the file; the reader's first tile rows are then unpacked as soon as it starts.
    void draw() {
        BudgetGuard guard({Raw_Tiles * Tile_Bytes, 3 * Tile_Bytes});
        tile = makeImage(GetParam(), Size(1, 1), 0, Atil::kTiles16K)->tileSize();
        size = Size(Columns * tile.width, 6 * tile.height);
        image = makeImage(GetParam(), size, 0, Atil::kTiles16K);
        context.reset(image->createContext());
        page = std::make_unique<ReferencePage>(size.width, size.height, GetParam().bits, 0);
        std::mt19937 random(13);
        drawRandom(*context, *page, GetParam().bits, random, 200);
        for (int y = 4 * tile.height; y < size.height; y += tile.height) {
            for (int x = 0; x < size.width; x += tile.width)
                put(x, y, 1);
        }
        ASSERT_GT(image->storageUse().diskTiles, 0u);
    }

    void put(int x, int y, std::uint32_t value) {
        putPixel(*context, GetParam().bits, x, y, value);
        page->put(x, y, value);
    }

    // A pixel in every tile of the two tile rows after the one of row y.
    template <class Visit> void eachTileBelow(int y, Visit visit) {
        for (int below = 1; below <= 2; ++below) {
            for (int x = 1; x < size.width; x += tile.width)
                visit(x + below, (y / tile.height + below) * tile.height + below);
        }
    }

    // What else may happen to the image after row y was read.
    void write(int y) {
        eachTileBelow(y, [&](int x, int row) { put(x, row, 0xC3A55A3Cu); });
    }
    void readPixels(int y) {
        eachTileBelow(y, [&](int x, int row) {
            EXPECT_EQ(getPixel(*context, GetParam().bits, x, row), page->get(x, row))
                << "pixel " << x << ", " << row;
        });
    }
    void readWithAnotherReader(int) { EXPECT_EQ(readAll(*image), expectedRegion(*page, {}, size)); }
    void fill(int) {
        Atil::ImagePixel value(GetParam().type);
        value.setValue(0x5A5A5A5Au);
        image->setFillValue(value);
        image->fill();
        page->fill(value.value());
    }
    void deleteTheImage(int) {
        context.reset();
        image.reset();
    }

    Size tile;
    Size size;
    std::unique_ptr<Atil::Image> image;
    std::unique_ptr<Atil::ImageContext> context;
    std::unique_ptr<ReferencePage> page;
};

struct Interruption {
    const char* name;
    void (UnpackAhead::*act)(int y);
};

const Interruption Interruptions[] = {
    {"writes", &UnpackAhead::write},
    {"single-pixel reads", &UnpackAhead::readPixels},
    {"another reader", &UnpackAhead::readWithAnotherReader},
    {"a fill", &UnpackAhead::fill},
    {"deleting the image", &UnpackAhead::deleteTheImage},
};

TEST_P(UnpackAhead, OtherUsesOfTheImageSeeAndKeepEveryPixel) {
    for (const Interruption& interruption : Interruptions) {
        // On the first row, and on the first row of a tile row.
        for (int at : {0, 1}) {
            draw();
            const int interruptAfter = at * tile.height;
            std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader());
            int y = 0, count = 0;
            while (const Atil::RowSegment* runs = reader->readNextRowSegments(count)) {
                EXPECT_EQ(packRuns(runs, count, GetParam().bits, size.width),
                          page->packedRow(0, y, size.width))
                    << interruption.name << " after row " << interruptAfter << ": row " << y;
                EXPECT_LE(image->storageUse().rawTiles, Raw_Tiles);
                if (y == interruptAfter)
                    (this->*interruption.act)(y);
                if (!image)
                    break;
                ++y;
            }
            if (image)
                EXPECT_EQ(y, size.height) << interruption.name;
            else
                EXPECT_EQ(reader->readNextRowSegments(count), nullptr) << interruption.name;
        }
    }
}

// A reader that stops half way leaves the image whole for the next one.
TEST_P(UnpackAhead, AReaderThatStopsEarlyLeavesTheImageWhole) {
    draw();
    {
        std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader());
        int count = 0;
        for (int y = 0; y <= tile.height; ++y)
            ASSERT_NE(reader->readNextRowSegments(count), nullptr);
    }
    EXPECT_LE(image->storageUse().rawTiles, Raw_Tiles);
    EXPECT_EQ(readAll(*image), expectedRegion(*page, {}, size));
}

INSTANTIATE_TEST_SUITE_P(AllPixelSizes, UnpackAhead, testing::ValuesIn(Pixel_Cases),
                         [](const auto& info) { return pixelCaseName(info.param); });

} // namespace
