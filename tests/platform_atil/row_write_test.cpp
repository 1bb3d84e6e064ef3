/*
 * Writes runs of random pixels into a tiled image and a reference page and expects both to read
 * the same. Each test sends its runs through writeBoth, which gives both sides the same data, and
 * compares the whole image once at the end, so a pixel written in the wrong place shows as well as
 * a missing one.
 */
#include "reference_page.h"

#include <gtest/gtest.h>

#include <climits>

using Atil::Size;

namespace {

class RowWrite : public testing::TestWithParam<PixelCase> {
protected:
    void SetUp() override {
        tile = makeImage(GetParam(), Size(1, 1))->tileSize();
        // Two tiles and a remainder each way, so the last tile column and the last tile row are
        // only partly covered by the image.
        size = Size(2 * tile.width + 11, 2 * tile.height + 3);
        image = makeImage(GetParam(), size);
        context.reset(image->createContext());
        page = std::make_unique<ReferencePage>(size.width, size.height, GetParam().bits, 0);
    }

    // A count of zero or less still gets a row of one pixel, so the data pointer is valid, but the
    // count itself is passed on unchanged.
    void writeBoth(int y, int x, int count) {
        std::vector<std::uint8_t> row = randomRow(random, GetParam().bits, std::max(count, 1));
        context->putRow(y, x, count, row.data());
        page->putRow(y, x, count, row.data());
    }

    Size tile;
    Size size;
    std::unique_ptr<Atil::Image> image;
    std::unique_ptr<Atil::ImageContext> context;
    std::unique_ptr<ReferencePage> page;
    std::mt19937 random{7};
};

TEST_P(RowWrite, RunsAcrossTileEdgesLandWhereTheyShould) {
    struct Run {
        int x;
        int count;
    };
    // The second run puts 3 pixels before a tile edge and 4 after it; the run of two tile widths
    // from x = 3 crosses two edges.
    const Run runs[] = {{0, size.width},          {tile.width - 3, 7}, {tile.width - 1, 2},
                        {tile.width, tile.width}, {3, 2 * tile.width}, {size.width - 5, 5}};
    const int rows[] = {0, tile.height - 1, tile.height, size.height - 1};
    for (int y : rows) {
        for (const Run& run : runs)
            writeBoth(y, run.x, run.count);
    }
    EXPECT_EQ(readAll(*image), expectedRegion(*page, {}, size));
}

TEST_P(RowWrite, RunsReachingOutsideAreCutToTheImage) {
    struct Run {
        int y;
        int x;
        int count;
    };
    // A run cut on the left must skip its own first pixels: 10 pixels from x = -3 fill x = 0 to 6,
    // beginning with the fourth. In the last run x + count does not fit an int, so the cut cannot
    // be worked out from that plain sum.
    const Run runs[] = {{1, -3, 10},
                        {2, size.width - 4, 10},
                        {3, -5, size.width + 10},
                        {4, size.width, 3},
                        {5, -10, 5},
                        {6, 0, 0},
                        {7, 4, -2},
                        {-1, 0, 20},
                        {size.height, 0, 20},
                        {8, INT_MIN, 20},
                        {9, INT_MAX - 5, 20}};
    for (const Run& run : runs)
        writeBoth(run.y, run.x, run.count);
    EXPECT_EQ(readAll(*image), expectedRegion(*page, {}, size));
}

TEST_P(RowWrite, LaterRunsOverwriteEarlierOnesOnlyWhereTheyOverlap) {
    writeBoth(5, 0, size.width);
    writeBoth(5, tile.width - 9, 13);
    writeBoth(5, 1, 1);
    EXPECT_EQ(readAll(*image), expectedRegion(*page, {}, size));
}

INSTANTIATE_TEST_SUITE_P(AllPixelSizes, RowWrite, testing::ValuesIn(Pixel_Cases),
                         [](const auto& info) { return pixelCaseName(info.param); });

} // namespace
