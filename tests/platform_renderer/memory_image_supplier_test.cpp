/*
 * Checks a supplier that serves blocks of rows from a picture held in memory. The tests reach it
 * as a renderer would, through the request and release functions of its record, and compare the
 * bytes of the block returned. Picture rows count from the top and source rows from the bottom, so
 * source row r is picture row 3 - r. Only one good block can be out at a time, so a test that
 * needs a second one gives the first back before asking again.
 */
#include <heidi/contour_set.h>
#include <heidi/memory_image_supplier.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// A picture of 3 × 4 pixels whose colour tells its place: red = column, green = row (0 top).
std::shared_ptr<HT_Pixel_Image> numbered_picture() {
    auto picture = std::make_shared<HT_Pixel_Image>();
    picture->width = 3;
    picture->height = 4;
    // Bytes go in as blue, green, red, alpha, row by row from the top. The pixel in row 1, column
    // 2 becomes 0, 1, 2, 255, so a swapped row, column or channel shows in the values.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            for (BYTE byte :
                 {BYTE{0}, static_cast<BYTE>(row), static_cast<BYTE>(column), BYTE{0xFF}})
                picture->pixels.push_back(byte);
    return picture;
}

// Builds a request for columns x0 to x1 and source rows first to last, both ends included.
// Everything else starts as zero, so a request has no palette and no clip unless the test adds
// them.
HT_Image_Request request_for(LONG x0, LONG first, LONG x1, LONG last, WORD bits) {
    HT_Image_Request request{};
    const LONG rectangle[4] = {x0, first, x1, last};
    std::memcpy(request.rectangle, rectangle, sizeof rectangle);
    request.bits_per_pixel = bits;
    request.transform[0] = request.transform[4] = request.transform[8] = 1.0;
    return request;
}

class Supplier_Test : public ::testing::Test {
protected:
    // Takes the request by value, because the supplier's own transform replaces the one inside it
    // before the call. The block returned has to go to give_back before another request can
    // succeed.
    HT_Image_Block* ask(HT_Image_Request request) {
        HT_Image_Supplier& record = supplier.get_record();
        std::memcpy(request.transform, record.transform, sizeof request.transform);
        return record.request(&request, record.user_data, &record.extra);
    }
    void give_back(HT_Image_Block* block) {
        supplier.get_record().release(block, supplier.get_record().user_data, nullptr);
    }

    HT_Memory_Image_Supplier supplier{numbered_picture(), HT_Int_Point{10, 20}, false};
};

TEST_F(Supplier_Test, TheRectangleIsThePictureWithRowZeroAtTheBottom) {
    const HT_Image_Supplier& record = supplier.get_record();
    EXPECT_EQ(record.x1, 2);
    EXPECT_EQ(record.y1, 3);
    // The picture's top left pixel is at device (10, 20). Its lowest row lies three rows further
    // down, at 20 - 3 = 17, and that is where source row 0 goes.
    EXPECT_EQ(record.transform[2], 10.0);
    EXPECT_EQ(record.transform[5], 17.0);
}

TEST_F(Supplier_Test, TrueColourRowsComeFromTheTopOfTheRequest) {
    // Asks for two columns and two rows out of the middle, so an error in the start of a row or in
    // the stride cannot hide. Two pixels of 4 bytes give the stride of 8.
    HT_Image_Block* block = ask(request_for(1, 1, 2, 2, 32));
    ASSERT_EQ(block->status[0], 0);
    ASSERT_EQ(block->status[1], 0);
    EXPECT_EQ(block->stride, 8);
    // Block row 0 is source row 2, picture row 1; bytes red, green, blue, alpha.
    const BYTE expected[] = {1, 1, 0, 0xFF, 2, 1, 0, 0xFF, 1, 2, 0, 0xFF, 2, 2, 0, 0xFF};
    EXPECT_EQ(std::memcmp(block->rows, expected, sizeof expected), 0);
    EXPECT_TRUE(supplier.has_block_out());
    give_back(block);
    EXPECT_FALSE(supplier.has_block_out());
}

TEST_F(Supplier_Test, PixelsOutsideTheClipCarryTheKey) {
    // Device columns 10 .. 11 are inside; column 12 (picture column 2) is not.
    const LONG clip[] = {0, 0, 11, 0, 11, 100, 0, 100};
    HT_Image_Request request = request_for(0, 0, 2, 0, 32);
    request.clip_points = clip;
    request.clip_value_1 = 4;
    HT_Image_Block* block = ask(request);
    ASSERT_EQ(block->status[0], 0);
    // Column 1 lands on device column 11, on the border of the clip, and still shows its red value
    // 1.
    EXPECT_EQ(block->rows[4 * 1 + 0], 1);
    const BYTE key[] = {42, 78, 87, 0};
    EXPECT_EQ(std::memcmp(block->rows + 8, key, 4), 0);
}

TEST_F(Supplier_Test, IndexedRowsTakeTheNearestEntryButNeverTheKey) {
    BYTE palette[256 * 3] = {};
    palette[3 * 5 + 0] = 2;   // entry 5: red 2, green 0
    palette[3 * 254 + 0] = 2; // the key entry has the same colour
    // Source row 3 is the top picture row, with red 0, 1, 2 and no green. Column 2 matches entries
    // 5 and 254 equally well, and 254 is ruled out as the key.
    HT_Image_Request request = request_for(0, 3, 2, 3, 8);
    request.palette = palette;
    request.transparent_key.index = 254;
    HT_Image_Block* block = ask(request);
    ASSERT_EQ(block->status[0], 0);
    // Three pixels of one byte are padded to a multiple of 4.
    EXPECT_EQ(block->stride, 4);
    EXPECT_EQ(block->rows[0], 0);
    EXPECT_EQ(block->rows[2], 5);
}

TEST_F(Supplier_Test, BitonalRowsChooseBetweenBackgroundAndForeground) {
    // White, black, white, white; background white (2), foreground black (1).
    const BYTE palette[] = {255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255};
    // Source row 0 is picture row 3, whose colours have no channel above 3. All three pixels are
    // therefore nearer to black and take the foreground.
    HT_Image_Request two_bits = request_for(0, 0, 2, 0, 2);
    two_bits.palette = palette;
    two_bits.background.index = 2;
    two_bits.foreground.index = 1;
    HT_Image_Block* block = ask(two_bits);
    ASSERT_EQ(block->status[0], 0);
    EXPECT_EQ(block->rows[0], 1);
    give_back(block);

    HT_Image_Request packed = request_for(0, 0, 2, 0, 1);
    packed.palette = palette;
    packed.background.index = 0;
    packed.foreground.index = 1;
    block = ask(packed);
    ASSERT_EQ(block->status[0], 0);
    EXPECT_EQ(block->stride, 4);
    // Three foreground pixels set the three highest bits: 1110 0000.
    EXPECT_EQ(block->rows[0], 0xE0);
}

TEST_F(Supplier_Test, RequestsItCannotServeGetABlockWithAStatus) {
    BYTE palette[256 * 3] = {};
    // In turn: column 3 where the last is 2, a first row above the last, a depth of 24 bits, and 8
    // bits without a palette. The refused blocks are not given back, yet the next good request
    // succeeds, so a refusal does not count as a block out.
    HT_Image_Request beyond = request_for(0, 2, 3, 3, 32);
    HT_Image_Request upside_down = request_for(0, 3, 2, 2, 32);
    HT_Image_Request odd_bits = request_for(0, 0, 1, 1, 24);
    HT_Image_Request no_palette = request_for(0, 0, 1, 1, 8);
    for (const HT_Image_Request& bad : {beyond, upside_down, odd_bits, no_palette})
        EXPECT_EQ(ask(bad)->status[0], 1);
    HT_Image_Request fine = request_for(0, 0, 1, 1, 8);
    fine.palette = palette;
    HT_Image_Block* first = ask(fine);
    ASSERT_EQ(first->status[0], 0);
    EXPECT_EQ(ask(fine)->status[0], 1) << "a second block while one is out";
    // Refused requests are logged too: four bad ones, the good one and the one made while it was
    // out.
    EXPECT_EQ(supplier.get_requests().size(), 6u);
}

} // namespace
