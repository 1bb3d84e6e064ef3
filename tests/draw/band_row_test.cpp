// raster_read_band_row: the three page formats read back as red, green, blue, 0 pixels between
// white margins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "device/module_state.h"
#include "page_rows.h"

namespace {

// Packs a pixel as the 32-bit page stores it, with red in the lowest byte. The fourth byte is not
// 0 by default, so a reader that copied it instead of writing 0 would fail the comparison.
std::uint32_t stored(int r, int g, int b, int fourth = 0x7F) {
    return static_cast<std::uint32_t>(r | g << 8 | b << 16 | fourth << 24);
}

struct True_Colour_Case {
    const char* name;
    int r, g, b;
    bool grey;
    Out_Pixel expected;
};

// Only pure black and pure white are exchanged; other colours pass through. The grey values fit
// weights of 30, 59 and 11 percent, cut to whole numbers: 255 * 0.30 = 76.5 gives 76, and 3 + 118
// + 3.3 = 124.3 gives 124.
const True_Colour_Case True_Colour_Cases[] = {
    {"StoredBlackIsWhitePaper", 0, 0, 0, false, Out_White},
    {"StoredWhiteIsBlack", 255, 255, 255, false, Out_Black},
    {"DarkGreyIsUnchanged", 10, 10, 10, false, {10, 10, 10, 0}},
    {"ColourIsUnchanged", 255, 0, 0, false, {255, 0, 0, 0}},
    {"GreyFlagWeighsTheChannels", 255, 0, 0, true, {76, 76, 76, 0}},
    {"GreyFlagRoundsDown", 10, 200, 30, true, {124, 124, 124, 0}},
    {"GreyFlagLeavesGreys", 200, 200, 200, true, {200, 200, 200, 0}},
    {"GreyFlagStillSwapsWhite", 255, 255, 255, true, Out_Black},
};

class True_Colour_Row : public testing::TestWithParam<True_Colour_Case> {};

// One pixel is written in the middle of a small page. Its left neighbour is never written and must
// read as white, so a conversion that spills over or lands one column off shows up.
TEST_P(True_Colour_Row, UndoesTheStoredSwap) {
    const True_Colour_Case& c = GetParam();
    Raster_Buffer page;
    page.create_image(5, 3, Raster_Buffer::Kind_32_Bit, 3);
    page.context()->put32(2, 1, stored(c.r, c.g, c.b));
    const Read_Row row = read_page_row(*page.image(), 1, 24, c.grey, 5, 0);
    ASSERT_TRUE(row.read);
    EXPECT_EQ(row.pixels[2], c.expected);
    EXPECT_EQ(row.pixels[1], Out_White);
    EXPECT_FALSE(row.overrun);
}

INSTANTIATE_TEST_SUITE_P(Pixels, True_Colour_Row, testing::ValuesIn(True_Colour_Cases),
                         [](const testing::TestParamInfo<True_Colour_Case>& info) {
                             // GoogleTest adds this to the test's name, so the case names are
                             // limited to letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(Band_Row, FreshTrueColourPageIsWhiteEverywhere) {
    Raster_Buffer page;
    page.create_image(300, 70, Raster_Buffer::Kind_32_Bit, 3);
    // The first and last rows are read, and the two on either side of row 64. The grey flag is on,
    // and it must not tint the paper.
    for (int y : {0, 63, 64, 69}) {
        const Read_Row row = read_page_row(*page.image(), y, 24, true, 300, 0);
        ASSERT_TRUE(row.read);
        for (const Out_Pixel& pixel : row.pixels)
            ASSERT_EQ(pixel, Out_White) << "row " << y;
    }
}

TEST(Band_Row, IndexedPixelsTakeTheBandColours) {
    // Entry 0 must be white because pixels that were never written hold index 0. The table is
    // global and keeps its values after a test, so the tests set the entries they read.
    Band_Color_Table[0][0] = Band_Color_Table[0][1] = Band_Color_Table[0][2] = 255;
    Band_Color_Table[217][0] = 0;
    Band_Color_Table[217][1] = 0;
    Band_Color_Table[217][2] = 0;
    Band_Color_Table[42][0] = 1;
    Band_Color_Table[42][1] = 2;
    Band_Color_Table[42][2] = 3;
    // The image's own palette is all zeros, so the expected colours can only come from
    // Band_Color_Table.
    std::uint32_t colours[256] = {};
    Raster_Buffer page;
    page.create_indexed_image(4, 2, colours);
    page.context()->put8(1, 1, 217);
    page.context()->put8(3, 1, 42);
    const Read_Row row = read_page_row(*page.image(), 1, 8, false, 4, 0);
    ASSERT_TRUE(row.read);
    EXPECT_EQ(row.pixels, (std::vector<Out_Pixel>{Out_White, Out_Black, Out_White, {1, 2, 3, 0}}));
}

TEST(Band_Row, BitonalBitsFromTheMostSignificant) {
    Raster_Buffer page;
    page.create_image(64, 1, Raster_Buffer::Kind_1_Bit, 3);
    // Only the top bit of the first byte is set, so black must appear at column 0; with the bits
    // taken in the opposite order it would be at column 7.
    const std::uint8_t bits[8] = {0x80, 0, 0, 0, 0, 0, 0, 0};
    page.context()->putRow(0, 0, 64, bits);
    const Read_Row row = read_page_row(*page.image(), 0, 1, false, 64, 0);
    ASSERT_TRUE(row.read);
    EXPECT_EQ(row.pixels[0], Out_Black);
    for (int i = 1; i < 64; ++i)
        ASSERT_EQ(row.pixels[i], Out_White) << i;
}

// Thirteen pixels end five bits into the second byte. With a margin of 1, column 7, the last bit
// of the first byte, lands at 8, and column 12, the last of the page, lands at 13; the output is
// 13 + 2 = 15 pixels long.
TEST(Band_Row, BitonalRowEndingInsideAByte) {
    Raster_Buffer page;
    page.create_image(13, 1, Raster_Buffer::Kind_1_Bit, 3);
    page.context()->put1(12, 0, 1);
    page.context()->put1(7, 0, 1);
    const Read_Row row = read_page_row(*page.image(), 0, 1, false, 13, 1);
    ASSERT_TRUE(row.read);
    ASSERT_EQ(row.pixels.size(), 15u);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(row.pixels[i], (i == 8 || i == 13) ? Out_Black : Out_White) << i;
    EXPECT_FALSE(row.overrun);
}

// Pairs the depth passed to the reader with the kind of image created for it; the 24-bit reader
// works on a 32-bit image.
struct Margin_Case {
    int bits;
    Raster_Buffer::Kind kind;
};

class Margins : public testing::TestWithParam<Margin_Case> {};

// The page holds black at its first and last column, so a margin that shifted the pixels or
// swallowed one would show.
TEST_P(Margins, SurroundTheRowWithWhite) {
    const Margin_Case& c = GetParam();
    const int n = 20;
    Raster_Buffer page;
    if (c.kind == Raster_Buffer::Kind_8_Bit) {
        std::uint32_t colours[256] = {};
        page.create_indexed_image(n, 1, colours);
        // For the indexed format, index 0 stands for paper and index 9 for black. The other two
        // formats need no table.
        Band_Color_Table[0][0] = Band_Color_Table[0][1] = Band_Color_Table[0][2] = 255;
        Band_Color_Table[9][0] = Band_Color_Table[9][1] = Band_Color_Table[9][2] = 0;
    } else {
        page.create_image(n, 1, c.kind, 3);
    }
    for (int x : {0, n - 1}) {
        if (c.bits == 1)
            page.context()->put1(x, 0, 1);
        else if (c.bits == 8)
            page.context()->put8(x, 0, 9);
        else
            page.context()->put32(x, 0, stored(255, 255, 255));
    }
    const Read_Row row = read_page_row(*page.image(), 0, c.bits, false, n, 2);
    ASSERT_TRUE(row.read);
    ASSERT_EQ(row.pixels.size(), static_cast<std::size_t>(n + 4));
    for (int i = 0; i < n + 4; ++i) {
        // With a margin of 2 the first column lands at 2 and the last one, 19, at 21, which is n +
        // 1, in an output of 24 pixels.
        const bool black = i == 2 || i == n + 1;
        EXPECT_EQ(row.pixels[i], black ? Out_Black : Out_White) << "pixel " << i;
    }
    EXPECT_FALSE(row.overrun);
}

INSTANTIATE_TEST_SUITE_P(Formats, Margins,
                         testing::Values(Margin_Case{24, Raster_Buffer::Kind_32_Bit},
                                         Margin_Case{8, Raster_Buffer::Kind_8_Bit},
                                         Margin_Case{1, Raster_Buffer::Kind_1_Bit}),
                         [](const testing::TestParamInfo<Margin_Case>& info) {
                             return std::to_string(info.param.bits) + "Bits";
                         });

// A row crosses several tiles, and a region may start inside a byte of a bitonal row: black
// pixels on both sides of each tile edge and at the region's ends must land where they are.
TEST_P(Margins, ARegionAcrossTilesKeepsEveryPixelInPlace) {
    const Margin_Case& c = GetParam();
    Raster_Buffer page;
    std::uint32_t colours[256] = {};
    if (c.kind == Raster_Buffer::Kind_8_Bit) {
        // This 1 x 1 image serves only to ask for the tile width of the format; the real page,
        // whose width depends on it, replaces it below.
        page.create_indexed_image(1, 1, colours);
        Band_Color_Table[0][0] = Band_Color_Table[0][1] = Band_Color_Table[0][2] = 255;
        Band_Color_Table[9][0] = Band_Color_Table[9][1] = Band_Color_Table[9][2] = 0;
    } else {
        page.create_image(1, 1, c.kind, 3);
    }
    const int tile = page.image()->tileSize().width;
    // Two full tiles and five columns of a third, so the row crosses two tile edges and ends
    // inside a tile.
    const int width = 2 * tile + 5;
    if (c.kind == Raster_Buffer::Kind_8_Bit)
        page.create_indexed_image(width, 2, colours);
    else
        page.create_image(width, 2, c.kind, 3);
    // Column 3 lies inside the first byte of a bitonal row, so the reader must start in the middle
    // of a byte.
    const int origin = 3;
    // The region's first and last columns, a near neighbour of the first, and the pair of columns
    // at each of the two tile edges.
    const std::vector<int> black = {origin,       origin + 2, tile - 1, tile,
                                    2 * tile - 1, 2 * tile,   width - 1};
    for (int x : black) {
        if (c.bits == 1)
            page.context()->put1(x, 1, 1);
        else if (c.bits == 8)
            page.context()->put8(x, 1, 9);
        else
            page.context()->put32(x, 1, stored(255, 255, 255));
    }
    std::unique_ptr<Atil::RegionReader> reader(
        page.image()->createRegionReader(Atil::Offset(origin, 0), Atil::Size(width - origin, 2)));
    std::vector<Out_Pixel> pixels(static_cast<std::size_t>(width - origin));
    // Rows come from the reader in order, and both are read into the same buffer, so what remains
    // is row 1, the one that holds the black pixels.
    for (int y = 0; y < 2; ++y)
        ASSERT_TRUE(
            raster_read_band_row(*reader, c.bits, false, width - origin, pixels[0].data(), 0));
    for (int i = 0; i < width - origin; ++i) {
        // The output starts at the region's origin, so output pixel i is page column origin + i.
        const bool is_black = std::count(black.begin(), black.end(), origin + i) != 0;
        ASSERT_EQ(pixels[i], is_black ? Out_Black : Out_White) << "column " << origin + i;
    }
}

// One fill value for a page and what it must read as. The fill is a packed pixel for 24 bits and a
// palette index for 8 bits.
struct Blank_Tile_Case {
    const char* name;
    int bits;
    std::uint32_t fill; // the stored pixel of every tile never written
    bool grey;
    Out_Pixel expected;
};

// The same conversions must apply to a fill as to a written pixel: black and white exchanged, grey
// weighed on request, and an index looked up in the band table.
const Blank_Tile_Case Blank_Tile_Cases[] = {
    {"TrueColourWhiteIsBlack", 24, stored(255, 255, 255), false, Out_Black},
    {"TrueColourBlackIsWhite", 24, stored(0, 0, 0), false, Out_White},
    {"TrueColourIsKept", 24, stored(10, 200, 30), false, {10, 200, 30, 0}},
    {"TrueColourTurnsGrey", 24, stored(255, 0, 0), true, {76, 76, 76, 0}},
    {"IndexTakesItsBandColour", 8, 42, false, {1, 2, 3, 0}},
};

class Blank_Tiles : public testing::TestWithParam<Blank_Tile_Case> {};

// Tiles never written are read as one stored pixel standing for all of theirs: that pixel must
// be converted like any other and fill exactly the blank tiles' part of the row, on both sides of
// a written tile and in a last tile that the page ends inside.
TEST_P(Blank_Tiles, ReadAsTheirConvertedBackgroundAroundAWrittenTile) {
    const Blank_Tile_Case& c = GetParam();
    Band_Color_Table[42][0] = 1;
    Band_Color_Table[42][1] = 2;
    Band_Color_Table[42][2] = 3;
    Band_Color_Table[9][0] = Band_Color_Table[9][1] = Band_Color_Table[9][2] = 0;
    Raster_Buffer page;
    std::uint32_t colours[256] = {};
    const bool indexed = c.bits == 8;
    if (indexed)
        page.create_indexed_image(1, 1, colours);
    else
        page.create_image(1, 1, Raster_Buffer::Kind_32_Bit, 3);
    const int tile = page.image()->tileSize().width;
    // Two and a half tiles: the middle one gets a written pixel, the first stays blank, and the
    // last is blank and cut off by the page's end.
    const int width = 2 * tile + tile / 2;
    if (indexed)
        page.create_indexed_image(width, 1, colours);
    else
        page.create_image(width, 1, Raster_Buffer::Kind_32_Bit, 3);
    Atil::ImagePixel fill(indexed ? Atil::PixelType::k8Bit : Atil::PixelType::k32Bit);
    fill.setValue(c.fill);
    // The value is set first and then applied to the page. The single pixel is written only after
    // this, or the fill would cover it.
    page.image()->setFillValue(fill);
    page.image()->fill();
    // The second column of the middle tile. The rest of that tile must still show the fill,
    // although the tile is no longer blank.
    const int written = tile + 1;
    if (indexed)
        page.context()->put8(written, 0, 9);
    else
        page.context()->put32(written, 0, stored(10, 10, 10));
    // Equal channels keep their value when turned grey, so 10, 10, 10 is expected whether the case
    // asks for grey or not.
    const Out_Pixel written_pixel = indexed ? Out_Black : Out_Pixel{10, 10, 10, 0};
    const Read_Row row = read_page_row(*page.image(), 0, c.bits, c.grey, width, 1);
    ASSERT_TRUE(row.read);
    ASSERT_EQ(row.pixels.size(), static_cast<std::size_t>(width + 2));
    EXPECT_EQ(row.pixels.front(), Out_White);
    EXPECT_EQ(row.pixels.back(), Out_White);
    for (int x = 0; x < width; ++x) {
        // The margin of 1 moves page column x to output pixel x + 1.
        ASSERT_EQ(row.pixels[x + 1], x == written ? written_pixel : c.expected) << "column " << x;
    }
    EXPECT_FALSE(row.overrun);
}

INSTANTIATE_TEST_SUITE_P(Fills, Blank_Tiles, testing::ValuesIn(Blank_Tile_Cases),
                         [](const testing::TestParamInfo<Blank_Tile_Case>& info) {
                             return std::string(info.param.name);
                         });

// Asking for more pixels than the page row has reads white paper beyond its end, never past
// the row.
TEST(Band_Row, CountBeyondTheRowIsWhite) {
    Raster_Buffer page;
    page.create_image(3, 1, Raster_Buffer::Kind_32_Bit, 3);
    // Black goes into the last real column, so the result shows both that this column is read and
    // that white starts right after it: one margin pixel, two white, one black, three beyond the
    // page and one margin pixel make eight.
    page.context()->put32(2, 0, stored(255, 255, 255));
    const Read_Row row = read_page_row(*page.image(), 0, 24, false, 6, 1);
    ASSERT_TRUE(row.read);
    EXPECT_EQ(row.pixels, (std::vector<Out_Pixel>{Out_White, Out_White, Out_White, Out_Black,
                                                  Out_White, Out_White, Out_White, Out_White}));
    EXPECT_FALSE(row.overrun);
}

// The call still reports a row for a depth it has no conversion for. The margins turn white, but
// the pixels between them keep the 0xA5 pattern that marks output never written.
TEST(Band_Row, UnknownDepthWritesOnlyTheMargins) {
    Raster_Buffer page;
    page.create_image(4, 1, Raster_Buffer::Kind_32_Bit, 3);
    const Read_Row row = read_page_row(*page.image(), 0, 16, false, 4, 1);
    ASSERT_TRUE(row.read);
    EXPECT_EQ(row.pixels[0], Out_White);
    EXPECT_EQ(row.pixels[5], Out_White);
    const Out_Pixel untouched{0xA5, 0xA5, 0xA5, 0xA5};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(row.pixels[i], untouched) << i;
}

// Row 1 is the last of a two-row page, so asking for row 2 must report failure rather than repeat
// a row or yield white.
TEST(Band_Row, NoRowsLeftAfterTheLast) {
    Raster_Buffer page;
    page.create_image(4, 2, Raster_Buffer::Kind_32_Bit, 3);
    EXPECT_TRUE(read_page_row(*page.image(), 1, 24, false, 4, 0).read);
    EXPECT_FALSE(read_page_row(*page.image(), 2, 24, false, 4, 0).read);
}

TEST(Band_Row, ReleasedImageYieldsNoRows) {
    Raster_Buffer page;
    page.create_image(4, 2, Raster_Buffer::Kind_32_Bit, 3);
    // The reader is created while the image still exists and is used after the page has released
    // it.
    std::unique_ptr<Atil::RegionReader> reader(page.image()->createRegionReader());
    page.release();
    std::uint8_t output[4 * 4];
    std::memset(output, 0xA5, sizeof output);
    // The failing call must leave the output as it was, so the buffer is checked byte by byte for
    // its pattern.
    EXPECT_FALSE(raster_read_band_row(*reader, 24, false, 4, output, 0));
    for (std::uint8_t byte : output)
        ASSERT_EQ(byte, 0xA5);
}

} // namespace
