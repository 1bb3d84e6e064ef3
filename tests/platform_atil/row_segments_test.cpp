// Rows handed out as runs in the tiles must read as the rows the copying reader makes, under any
// budget, and each row's runs must stay usable until the next call even when it ends a band of
// tiles.
#include "drawn_page.h"

#include <atil/region_reader.h>

#include <gtest/gtest.h>

#include <cstring>

using Atil::MemoryBudget;
using Atil::Offset;
using Atil::Size;

namespace {

// Each row is packed into bytes of its own before the next call, because the runs may be used only
// until then. A null return ends the loop, so the number of rows collected is checked too when the
// result is compared with the expected region.
std::vector<std::vector<std::uint8_t>> readRegionInRuns(Atil::Image& image, int bits, Offset origin,
                                                        Size size) {
    std::unique_ptr<Atil::RegionReader> reader(image.createRegionReader(origin, size));
    std::vector<std::vector<std::uint8_t>> rows;
    int count = 0;
    while (const Atil::RowSegment* runs = reader->readNextRowSegments(count))
        rows.push_back(packRuns(runs, count, bits, size.width));
    // The call that returns null must also set the count back to zero, so that a caller looping
    // over the count alone touches nothing.
    EXPECT_EQ(count, 0);
    return rows;
}

class RowSegments : public testing::TestWithParam<PixelCase>, protected DrawnPage {
protected:
    void draw(const MemoryBudget& budget, std::uint32_t background) {
        DrawnPage::draw(GetParam(), budget, background, 4, 11, 120);
    }
};

TEST_P(RowSegments, RunsReadAsTheDrawnPixelsUnderEveryBudget) {
    for (const BudgetCase& b : Small_Tile_Budgets) {
        draw(b.budget, 0x5A3C7E01u);
        struct Region {
            Offset origin;
            Size size;
        };
        // The regions cut tiles in different ways. The second starts inside a tile and takes
        // tile.width - 3, then tile.width, then 4 pixels of three tile columns. The third has a
        // single row in the first tile row and two in the next, so its runs change bands after one
        // row. The last is the bottom right pixel alone.
        const Region regions[] = {
            {{0, 0}, size},
            {{3, 5}, {2 * tile.width + 1, 2 * tile.height}},
            {{tile.width - 3, tile.height - 1}, {tile.width + 6, 3}},
            {{size.width - 1, size.height - 1}, {1, 1}},
        };
        for (const Region& r : regions) {
            EXPECT_EQ(readRegionInRuns(*image, GetParam().bits, r.origin, r.size),
                      expectedRegion(*page, r.origin, r.size))
                << b.name << ", region at " << r.origin.x << ", " << r.origin.y << " of "
                << r.size.width << " x " << r.size.height;
        }
        // The two ways of reading are also compared with each other on the same image, without the
        // reference page between them.
        EXPECT_EQ(readRegionInRuns(*image, GetParam().bits, {}, size), readAll(*image)) << b.name;
    }
}

TEST_P(RowSegments, TilesNeverWrittenAfterAFillReadAsTheFillValue) {
    draw(Small_Tile_Budgets[0].budget, 0);
    Atil::ImagePixel value(GetParam().type);
    value.setValue(0xC3A55A3Cu);
    image->setFillValue(value);
    image->fill();
    // The page takes the value back from the pixel object, so both sides use the fill value as
    // that pixel type holds it.
    page->fill(value.value());
    // One pixel written after the fill gives its tile pixels of its own, while its neighbours
    // still have nothing but the fill value. The region read below covers rows 0 to 3 and so
    // includes this pixel in row 2.
    putPixel(*context, GetParam().bits, tile.width + 1, 2, 0);
    page->put(tile.width + 1, 2, 0);
    EXPECT_EQ(readRegionInRuns(*image, GetParam().bits, {1, 0}, Size(size.width - 1, 4)),
              expectedRegion(*page, {1, 0}, Size(size.width - 1, 4)));
}

// A tile never written is one pixel of the background standing for all of the run's pixels,
// however the region cuts it; a single bit cannot stand for a run and is handed out as bits.
TEST_P(RowSegments, ATileNeverWrittenIsItsBackgroundPixelRepeated) {
    const int bits = GetParam().bits;
    // Masked to the pixel size, so that it can be compared below with a pixel copied out of a run.
    const std::uint32_t background = 0x5A3C7E01u & pixelMask(bits);
    // The guard has to stand before the image is made, since an image keeps the budget in force at
    // that moment.
    BudgetGuard guard(Small_Tile_Budgets[0].budget);
    // The tile size depends on the pixel type, so a throwaway image of one pixel is made just to
    // ask for it.
    tile = makeImage(GetParam(), Size(1, 1), 0, Atil::kTiles4K)->tileSize();
    image = makeImage(GetParam(), Size(3 * tile.width, 1), background, Atil::kTiles4K);
    context.reset(image->createContext());
    // This write turns the middle tile into a stored one; the tiles on both sides of it stay
    // unwritten.
    putPixel(*context, bits, tile.width, 0, ~background);
    const Offset origin(3, 0);
    // With tiles 64 pixels wide the region is 128 + 32 - 3 = 157 pixels from x = 3, which gives
    // runs of 61, 64 and 32 pixels.
    const Size region(2 * tile.width + tile.width / 2 - 3, 1);
    std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader(origin, region));
    int count = 0;
    const Atil::RowSegment* runs = reader->readNextRowSegments(count);
    ASSERT_EQ(count, 3);
    const int expectedPixels[] = {tile.width - 3, tile.width, tile.width / 2};
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(runs[i].pixels, expectedPixels[i]) << "run " << i;
        // Run 1 comes from the written tile and must bring its real pixels, although all but one
        // of them equal the background.
        EXPECT_EQ(runs[i].repeated, i != 1 && bits != 1) << "run " << i;
    }
    if (bits != 1) {
        for (int i : {0, 2}) {
            std::uint32_t pixel = 0;
            // A repeated run has just one pixel behind its pointer, so no more than bits / 8 bytes
            // may be read here, whatever its pixel count says.
            std::memcpy(&pixel, runs[i].bytes, static_cast<std::size_t>(bits) / 8);
            EXPECT_EQ(pixel, background) << "run " << i;
        }
    }
}

TEST_P(RowSegments, RunsAndCopiedRowsShareOneRowOrder) {
    draw(Small_Tile_Budgets[1].budget, 0);
    std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader());
    Atil::DataBuffer row;
    row.setSize(reader->rowBytes());
    int count = 0;
    for (int y = 0; y < size.height; ++y) {
        std::vector<std::uint8_t> got;
        if (y % 3 == 0) {
            ASSERT_TRUE(reader->readNextRow(row));
            got.assign(row.data(), row.data() + reader->rowBytes());
        } else {
            const Atil::RowSegment* runs = reader->readNextRowSegments(count);
            ASSERT_NE(runs, nullptr);
            got = packRuns(runs, count, GetParam().bits, size.width);
        }
        EXPECT_EQ(got, page->packedRow(0, y, size.width)) << "row " << y;
    }
    EXPECT_EQ(reader->readNextRowSegments(count), nullptr);
    EXPECT_FALSE(reader->readNextRow(row));
}

// One whole tile row is read first, so the next call would have to fetch new tiles from an image
// that no longer exists. It must report the end instead, and the reader must also outlive its
// image without harm when it is destroyed.
TEST_P(RowSegments, AReaderWhoseImageIsGoneHasNoRunsLeft) {
    draw(Small_Tile_Budgets[1].budget, 0);
    std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader());
    int count = 0;
    for (int y = 0; y < tile.height; ++y)
        ASSERT_NE(reader->readNextRowSegments(count), nullptr);
    // The context goes before the image it was created from.
    context.reset();
    image.reset();
    EXPECT_EQ(reader->readNextRowSegments(count), nullptr);
    EXPECT_EQ(count, 0);
}

INSTANTIATE_TEST_SUITE_P(AllPixelSizes, RowSegments, testing::ValuesIn(Pixel_Cases),
                         [](const auto& info) { return pixelCaseName(info.param); });

} // namespace
