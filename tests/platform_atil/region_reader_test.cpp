/*
 * Tests reading rectangles of an image row by row. The fixture draws the same random operations
 * into an image of very small tiles and a ReferencePage, so that even small regions cross tile
 * borders. Tests then open readers over parts or all of the image and compare the packed rows with
 * the page's. They also cover refused rectangles, buffers that are too short, and writes made
 * between two rows.
 */
#include "reference_page.h"

#include <atil/region_reader.h>

#include <gtest/gtest.h>

#include <climits>

using Atil::Offset;
using Atil::Size;

namespace {

class RegionRead : public testing::TestWithParam<PixelCase> {
protected:
    // The order matters: the tile size sets the page size, and the context and reference page must
    // exist before drawing. Three tiles and a bit each way make a grid of 4 x 4 tiles; a bitonal
    // page is 3 * 512 + 5 = 1541 pixels wide and 14 high.
    void SetUp() override {
        tile = makeImage(GetParam(), Size(1, 1), 0, Atil::kTiles256B)->tileSize();
        size = Size(3 * tile.width + 5, 3 * tile.height + 2);
        image = makeImage(GetParam(), size, 0, Atil::kTiles256B);
        context.reset(image->createContext());
        page = std::make_unique<ReferencePage>(size.width, size.height, GetParam().bits, 0);
        std::mt19937 random(3);
        drawRandom(*context, *page, GetParam().bits, random, 60);
    }

    Size tile;
    Size size;
    std::unique_ptr<Atil::Image> image;
    std::unique_ptr<Atil::ImageContext> context;
    std::unique_ptr<ReferencePage> page;
};

TEST_P(RegionRead, ARectangleReadsBackAsTheSamePixelsPackedFromItsLeftEdge) {
    struct Region {
        Offset origin;
        Size size;
    };
    // The second region starts at column 3, so bitonal rows must be shifted to begin at the top
    // bit of a byte. The third starts 3 pixels before a tile edge, covers the next tile's width
    // and ends 3 pixels into the one after, while its rows cross from one band of tiles to the
    // next.
    const Region regions[] = {
        {{0, 0}, size},
        {{3, 5}, {17, 9}},
        {{tile.width - 3, tile.height - 1}, {tile.width + 6, 3}},
        {{size.width - 1, size.height - 1}, {1, 1}},
        {{tile.width, 0}, {size.width - tile.width, size.height}},
        {{1, 2}, {size.width - 1, 1}},
    };
    for (const Region& r : regions) {
        EXPECT_EQ(readRegion(*image, r.origin, r.size), expectedRegion(*page, r.origin, r.size))
            << "region at " << r.origin.x << ", " << r.origin.y << " of " << r.size.width << " x "
            << r.size.height;
    }
}

TEST_P(RegionRead, ARectangleNotInsideTheImageGetsNoReader) {
    struct Region {
        Offset origin;
        Size size;
    };
    // The fifth and sixth entries pass the edge by a single pixel. In the seventh, INT_MAX - 1 + 5
    // does not fit an int, and a wrapped negative sum would look as if it were inside.
    const Region regions[] = {
        {{-1, 0}, {4, 4}},
        {{0, -1}, {4, 4}},
        {{0, 0}, {0, 4}},
        {{0, 0}, {4, 0}},
        {{size.width - 3, 0}, {4, 4}},
        {{0, size.height - 3}, {4, 4}},
        {{INT_MAX - 1, 0}, {5, 1}},
        {{0, 0}, {INT_MAX, 1}},
    };
    for (const Region& r : regions) {
        std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader(r.origin, r.size));
        EXPECT_EQ(reader, nullptr) << "region at " << r.origin.x << ", " << r.origin.y << " of "
                                   << r.size.width << " x " << r.size.height;
    }
}

TEST_P(RegionRead, AShortBufferIsNotWrittenAndTheRowIsNotConsumed) {
    std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader());
    Atil::DataBuffer row;
    row.setSize(reader->rowBytes() - 1);
    // A known pattern in the buffer makes a partial write visible.
    std::fill(row.data(), row.data() + row.size(), 0xAA);
    EXPECT_FALSE(reader->readNextRow(row));
    EXPECT_TRUE(
        std::all_of(row.data(), row.data() + row.size(), [](std::uint8_t b) { return b == 0xAA; }));
    // Longer than a row is accepted, and only the first rowBytes() are compared. Getting row 0
    // here shows that the refused call did not advance the reader.
    row.setSize(reader->rowBytes() + 16);
    ASSERT_TRUE(reader->readNextRow(row));
    EXPECT_EQ(std::vector<std::uint8_t>(row.data(), row.data() + reader->rowBytes()),
              page->packedRow(0, 0, size.width));
}

TEST_P(RegionRead, TheReaderSeesWritesMadeAfterItWasOpened) {
    std::unique_ptr<Atil::RegionReader> reader(image->createRegionReader());
    Atil::DataBuffer row;
    row.setSize(reader->rowBytes());
    ASSERT_TRUE(reader->readNextRow(row));
    // Row 1 lies in the same band of tiles as row 0, which has just been read, so a reader that
    // had copied the band's pixels ahead would return the old ones.
    putPixel(*context, GetParam().bits, 2, 1, 0xFFFFFFFFu);
    page->put(2, 1, 0xFFFFFFFFu);
    ASSERT_TRUE(reader->readNextRow(row));
    EXPECT_EQ(std::vector<std::uint8_t>(row.data(), row.data() + reader->rowBytes()),
              page->packedRow(0, 1, size.width));
}

INSTANTIATE_TEST_SUITE_P(AllPixelSizes, RegionRead, testing::ValuesIn(Pixel_Cases),
                         [](const auto& info) { return pixelCaseName(info.param); });

} // namespace
