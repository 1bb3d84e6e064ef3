// The pixel rectangle actions: placement from the first corner, rows from the top, the stride,
// the true-colour exchange of white and black, and the bitonal format.
#include <heidi/pixel_image.h>

#include <cstring>
#include <vector>

#include "draw/rasterdraw.h"
#include "drawing_page.h"

namespace {

// The values that make_page takes as the colour system.
constexpr LONG Indexed = 0, True_Colour = 1, Bitonal = 2;

// Host colours of a source row, blue first in memory.
std::vector<BYTE> rgb32_row(const std::vector<DWORD>& colours) {
    // Copies the colours as they lie in memory. On a little-endian machine 0x7F102030 becomes the
    // bytes 30, 20, 10, 7F in hexadecimal.
    std::vector<BYTE> bytes(colours.size() * 4);
    std::memcpy(bytes.data(), colours.data(), bytes.size());
    return bytes;
}

using Pixel_Image = Drawing_Page;

// Renderer rows count upwards and page rows downwards, so y = 10 lands on page row H - 10 = 20.
// The colour 0x7F102030 is stored as 0x7F302010: red and blue change places and the top byte
// stays.
TEST_F(Pixel_Image, TrueColourPixelsAreStoredRedFirstWithWhiteAndBlackExchanged) {
    make_page(True_Colour);
    const std::vector<BYTE> row = rgb32_row({0xFF000000, 0xFFFFFFFF, 0x7F102030, 0x00000000});
    raster_plotter_draw_rgb32_image(&device, rendition, {3, 10}, {6, 10}, 16, row.data());
    EXPECT_EQ(pixel(3, H - 10), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(4, H - 10), 0xFF000000u);
    EXPECT_EQ(pixel(5, H - 10), 0x7F302010u);
    // Black with a top byte of 0 is still black.
    EXPECT_EQ(pixel(6, H - 10), 0x00FFFFFFu);
    // All four stored values are non-zero, white too because of its top byte, so written() sees
    // each of them and would also show a stray pixel.
    EXPECT_EQ(written().size(), 4u);
}

// `pixels_per_row` is the number of pixels that must appear on the page, after the cut at its
// right edge.
struct Stride_Case {
    const char* name;
    LONG stride;
    std::size_t pixels_per_row;
};

// Stride 160 gives 160 / 4 = 40 pixels from column 2, which would end at column 41. The last page
// column is 40, so 39 remain. Stride 0 falls back to the width of the rectangle, 30.
class Rgb32_Stride : public Drawing_Page, public testing::WithParamInterface<Stride_Case> {};

// Rows of 30 pixels from (2, 20) down to (31, 19); the source holds 40 pixels per row.
TEST_P(Rgb32_Stride, WritesStrideOverFourPixelsPerRowOrTheWidth) {
    // Source pixel i holds i + 1 in its blue byte, so a page pixel tells which source pixel it
    // came from, and none of them is black or white, which would be exchanged.
    make_page(True_Colour);
    std::vector<DWORD> source(80);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = 0xFF000000u | static_cast<DWORD>(i + 1);
    const std::vector<BYTE> bytes = rgb32_row(source);
    raster_plotter_draw_rgb32_image(&device, rendition, {2, 20}, {31, 19}, GetParam().stride,
                                    bytes.data());
    const std::size_t n = GetParam().pixels_per_row;
    EXPECT_EQ(written(), page_block(2, H - 20, 2 + static_cast<LONG>(n) - 1, H - 19));
    // The second row starts at source pixel 30, 0 or 40 for the strides 120, 0 and 160. With
    // stride 0 both rows therefore read the same pixels. Blue sits in bits 16 to 23 of the page
    // value, hence the shift.
    const std::size_t second_row = GetParam().stride > 0 ? GetParam().stride / 4 : 0;
    EXPECT_EQ(pixel(2, H - 20), 0xFF010000u);
    EXPECT_EQ(pixel(2, H - 19), 0xFF000000u | static_cast<DWORD>(second_row + 1) << 16);
}

INSTANTIATE_TEST_SUITE_P(Strides, Rgb32_Stride,
                         testing::Values(Stride_Case{"OneHundredAndTwenty", 120, 30},
                                         Stride_Case{"Zero", 0, 30},
                                         Stride_Case{"LongerThanTheWidth", 160, 39}),
                         [](const testing::TestParamInfo<Stride_Case>& info) {
                             return std::string(info.param.name);
                         });

// The page is set up by hand because it needs a window of 200 x 10; the image is again one pixel
// larger each way. The two rows, y = 5 and 4, land on page rows 5 and 6 with 100 pixels each.
TEST_F(Pixel_Image, HundredPixelsWideWithStride400Or0WriteAHundredPerRow) {
    device.m_color_system = True_Colour;
    device.m_window_width = 200;
    device.m_window_height = 10;
    device.m_raster.create_image(201, 11, Raster_Buffer::Kind_32_Bit, 3);
    const std::vector<BYTE> bytes = rgb32_row(std::vector<DWORD>(200, 0xFF0000FF));
    for (LONG stride : {400, 0}) {
        // Without this the pixels of the first stride would still be there and hide missing ones
        // of the second.
        device.m_raster.clear();
        raster_plotter_draw_rgb32_image(&device, rendition, {50, 5}, {149, 4}, stride,
                                        bytes.data());
        int count = 0;
        for (int row = 0; row <= 10; ++row)
            for (int column = 0; column <= 200; ++column)
                count += device.m_raster.context()->get32(column, row) != 0;
        EXPECT_EQ(count, 200) << "stride " << stride;
        EXPECT_EQ(device.m_raster.context()->get32(149, 6), 0xFFFF0000u);
        // Column 149 is the last of the rectangle, so column 150 must stay empty.
        EXPECT_EQ(device.m_raster.context()->get32(150, 6), 0u);
    }
}

// The corners span columns 7 to 9 and rows 11 and 10. The first three bytes go to the upper row, y
// = 11, which is page row H - 11 = 19.
TEST_F(Pixel_Image, IndexedRowsAreCopiedFromTheTopRowDown) {
    make_page(Indexed);
    const BYTE rows[] = {1, 2, 3, 4, 5, 6};
    // The corners come in any order.
    raster_plotter_draw_index8_image(&device, rendition, {9, 10}, {7, 11}, 3, rows);
    EXPECT_EQ(pixel(7, H - 11), 1u);
    EXPECT_EQ(pixel(9, H - 11), 3u);
    EXPECT_EQ(pixel(7, H - 10), 4u);
    EXPECT_EQ(pixel(9, H - 10), 6u);
    EXPECT_EQ(written().size(), 6u);
}

// `p1` lies one pixel off the page and `p2` on it. The page has columns 0 to W and rows 0 to H, so
// W + 1 and H + 1 are the first values outside.
struct Corner_Case {
    const char* name;
    HT_Int_Point p1;
    HT_Int_Point p2;
};

class First_Corner_Outside : public Drawing_Page,
                             public testing::WithParamInterface<Corner_Case> {};

TEST_P(First_Corner_Outside, DrawsNothingEvenWithTheSecondInside) {
    // The bytes 0x55 give a non-zero value in each of the three formats, so any pixel drawn would
    // show in written().
    const std::vector<BYTE> rows(8 * 8 * 4, 0x55);
    // Each action runs on each page format, so the corner must be refused whatever the colour
    // system is.
    for (LONG system : {Indexed, True_Colour, Bitonal}) {
        make_page(system);
        raster_plotter_draw_index8_image(&device, rendition, GetParam().p1, GetParam().p2, 8,
                                         rows.data());
        raster_plotter_draw_rgb32_image(&device, rendition, GetParam().p1, GetParam().p2, 32,
                                        rows.data());
        raster_plotter_draw_bitonal_image(&device, rendition, GetParam().p1, GetParam().p2, 1,
                                          rows.data(), 0);
        EXPECT_TRUE(written().empty()) << "colour system " << system;
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, First_Corner_Outside,
                         testing::Values(Corner_Case{"Left", {-1, 5}, {4, 1}},
                                         Corner_Case{"Right", {W + 1, 5}, {W, 1}},
                                         Corner_Case{"Below", {3, -1}, {5, 3}},
                                         Corner_Case{"Above", {3, H + 1}, {5, H}}),
                         [](const testing::TestParamInfo<Corner_Case>& info) {
                             return std::string(info.param.name);
                         });

// The source holds exactly the rectangle; only the part on the page is read and written.
TEST_F(Pixel_Image, SecondCornerOutsideThePageIsCutAtItsEdges) {
    // The first two rectangles are 20 x 20 pixels, from column 38 to 57 and from row 1 down to
    // -18. Columns 38 to 40 and rows 1 and 0 lie on the page: page rows 29 and 30.
    const LONG width = W + 20, rows = H + 20;
    const std::vector<BYTE> indices(static_cast<std::size_t>(width * rows), 9);
    make_page(Indexed);
    raster_plotter_draw_index8_image(&device, rendition, {W - 2, 1}, {W + 17, -18}, width,
                                     indices.data());
    EXPECT_EQ(written(), page_block(W - 2, H - 1, W, H));

    make_page(True_Colour);
    const std::vector<BYTE> colours(static_cast<std::size_t>(width * rows) * 4, 0x40);
    raster_plotter_draw_rgb32_image(&device, rendition, {W - 2, 1}, {W + 17, -18}, width * 4,
                                    colours.data());
    EXPECT_EQ(written(), page_block(W - 2, H - 1, W, H));
    // Upwards past the top and leftwards past column 0 from the first corner: a row holds
    // stride / 4 pixels from the left edge of the rectangle.
    device.m_raster.clear();
    // The rectangle starts at column -18 and its top row is y = 48. A row of 240 / 4 = 60 pixels
    // reaches column 41, past the corner at 1, so the whole width of the page is filled. Of the 20
    // rows only y = 30 and 29 are on the page.
    raster_plotter_draw_rgb32_image(&device, rendition, {1, H - 1}, {-18, H + 18}, width * 4,
                                    colours.data());
    EXPECT_EQ(written(), page_block(0, 0, W, 1));
}

// Ten pixels need two bytes a row. 0xA0 sets bits 0 and 2 from the left, columns 5 and 7; 0x80 in
// the second byte is bit 8, column 13. In the second row 0x40 is bit 9, column 14.
TEST_F(Pixel_Image, BitonalRowsInTheDeviceFormatAreCopiedUnchanged) {
    make_page(Bitonal);
    device.get_current_renderer_options().set_bitonal_format(HT_Bitonal_Dark_On_Light);
    device.set_action<HT_Action_Draw_DCI_Dot>(&device, raster_plotter_draw_dci_dot);
    const BYTE bits[] = {0xA0, 0x80, 0x00, 0x40};
    raster_plotter_draw_bitonal_image(&device, rendition, {5, 20}, {14, 19}, 2, bits,
                                      HT_Bitonal_Dark_On_Light);
    EXPECT_EQ(written(), (Pixel_Set{{5, H - 20}, {7, H - 20}, {13, H - 20}, {14, H - 19}}));
}

TEST_F(Pixel_Image, BitonalRowsInAnotherFormatGoToTheHost) {
    make_page(Bitonal);
    device.get_current_renderer_options().set_bitonal_format(HT_Bitonal_Dark_On_Light);
    // The host draws the converted picture through the dot action, so the page stays empty unless
    // one is installed.
    device.set_action<HT_Action_Draw_DCI_Dot>(&device, raster_plotter_draw_dci_dot);
    const BYTE bits[] = {0xA0, 0x80, 0x00, 0x40};
    // Light on dark: the clear bits are the black pixels.
    raster_plotter_draw_bitonal_image(&device, rendition, {5, 20}, {14, 19}, 2, bits,
                                      HT_Bitonal_Light_On_Dark);
    Pixel_Set expected = page_block(5, H - 20, 14, H - 19);
    for (const Page_Pixel& set : {Page_Pixel{5, H - 20}, Page_Pixel{7, H - 20},
                                  Page_Pixel{13, H - 20}, Page_Pixel{14, H - 19}})
        expected.erase(set);
    // The rectangle has 20 pixels and 4 set bits, so 16 must be black: the complement of the
    // copied case.
    EXPECT_EQ(written(), expected);
}

// Each of the three actions has to notice the cancellation by itself.
TEST_F(Pixel_Image, CancellationReleasesThePageImage) {
    const BYTE bytes[16] = {1, 2, 3, 4};
    for (LONG system : {Indexed, True_Colour, Bitonal}) {
        make_page(system);
        device.get_current_renderer_options().set_bitonal_format(HT_Bitonal_Dark_On_Light);
        device.m_plot_status = &status;
        status.cancel();
        raster_plotter_draw_index8_image(&device, rendition, {1, 1}, {2, 2}, 2, bytes);
        EXPECT_EQ(device.m_raster.image(), nullptr);
        // The action before has released the image, so the next one needs a new page. Otherwise
        // its check for a null image would hold without the action doing anything.
        make_page(system);
        raster_plotter_draw_rgb32_image(&device, rendition, {1, 1}, {2, 2}, 8, bytes);
        EXPECT_EQ(device.m_raster.image(), nullptr);
        make_page(system);
        raster_plotter_draw_bitonal_image(&device, rendition, {1, 1}, {2, 2}, 1, bytes,
                                          HT_Bitonal_Dark_On_Light);
        EXPECT_EQ(device.m_raster.image(), nullptr);
        // Detaches the cancelled status before the next colour system is set up.
        device.m_plot_status = nullptr;
    }
}

} // namespace
