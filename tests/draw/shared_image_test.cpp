// Shared images: the chunks requested from the supplier, the request record byte by byte, the
// delivered formats with their transparent pixels, and the ways an image ends early.
#include <heidi/contour_set.h>
#include <heidi/memory_image_supplier.h>
#include <heidi/renderer_engine.h>

#include <memory>

#include "../device/device_fixture.h"
#include "draw/rasterdraw.h"
#include "drawing_page.h"
#include "test_supplier.h"

namespace {

constexpr LONG Indexed = 0, True_Colour = 1, Bitonal = 2;

// Builds a delivered row from one pixel: the given bytes, `count` times in succession.
std::vector<BYTE> repeated(std::initializer_list<BYTE> pixel, std::size_t count) {
    std::vector<BYTE> bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes.insert(bytes.end(), pixel);
    return bytes;
}

// A clip region of one contour with four corners, in renderer coordinates with y upwards.
std::shared_ptr<const HT_Contour_Set_Data> clip_rectangle(float left, float bottom, float right,
                                                          float top) {
    return std::make_shared<HT_Contour_Set_Data>(std::vector<std::vector<HT_DC_Point>>{
        {{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}}});
}

// Adds the call under test to the drawing page. `lower_left` is where the bottom left pixel of the
// source rectangle goes, and the default puts it on page row H.
class Shared_Image : public Drawing_Page {
protected:
    void draw(Test_Supplier& supplier, HT_DCI_Point lower_left = {0, 0, 0}) {
        raster_plotter_draw_dci_ism_image(&device, rendition, lower_left, supplier.record);
    }
};

// 1000 x 3000 true-colour pixels: 524288 / 4000 = 131 rows per chunk.
TEST_F(Shared_Image, TrueColourIsRequestedInChunksFromTheTopDown) {
    make_page(True_Colour);
    device.m_back_color = 0xFF332211;
    device.m_image_stamp = 7;
    // The rectangle does not start at 0, so a row number counted from the wrong end or without the
    // offset would show in the requests.
    Test_Supplier supplier(5, 100, 1004, 3099);
    supplier.row = repeated({10, 20, 30, 0xFF}, 1000);
    supplier.record.pass_value = 0xA1B2C3D4;
    supplier.record.pass_value_16 = 0x5566;
    for (int i = 0; i < 9; ++i)
        supplier.record.transform[i] = i + 0.5;
    supplier.record.foreground[0] = 0x1FE;
    supplier.record.foreground[1] = 0x2FD;
    supplier.record.foreground[2] = 0x3FC;
    draw(supplier);

    // 3000 rows at 131 a chunk give 22 full chunks, 2882 rows, and a last one of 118.
    ASSERT_EQ(supplier.requests.size(), 23u);
    for (std::size_t k = 0; k < 23; ++k) {
        const Request_Bytes& r = supplier.requests[k];
        const LONG rows = k < 22 ? 131 : 118;
        // Chunk 0 covers source rows 2969 to 3099 and chunk 22 rows 100 to 217. Both rectangles of
        // the record must carry the same rows.
        const LONG last = 3099 - 131 * static_cast<LONG>(k);
        EXPECT_EQ(Test_Supplier::field<LONG>(r, 4), last - rows + 1) << "chunk " << k;
        EXPECT_EQ(Test_Supplier::field<LONG>(r, 12), last) << "chunk " << k;
        EXPECT_EQ(Test_Supplier::field<LONG>(r, 20), last - rows + 1) << "chunk " << k;
        EXPECT_EQ(Test_Supplier::field<LONG>(r, 28), last) << "chunk " << k;
        // The number of the chunk is stored once its request has been made.
        EXPECT_EQ(Test_Supplier::field<WORD>(r, 194), k) << "chunk " << k;
        // The count of outstanding blocks is raised before the supplier is asked and is back at 0
        // when the block is released.
        EXPECT_EQ(supplier.outstanding_at_request[k], 1);
    }
    EXPECT_EQ(supplier.outstanding_at_release, std::vector<BYTE>(23, 0));

    // The expected record starts as zeros, so every byte not filled in below is also checked to be
    // 0, the palette pointer at 64 and the clip pointer at 168 among them.
    Request_Bytes expected{};
    auto put = [&](std::size_t offset, const auto& value) {
        std::memcpy(expected.data() + offset, &value, sizeof value);
    };
    const LONG rectangle[4] = {5, 2969, 1004, 3099};
    put(0, rectangle);
    put(16, rectangle);
    put(32, DWORD{0xA1B2C3D4});
    put(36, LONG{3});
    put(44, WORD{0x5566});
    put(46, WORD{32});
    // The background is taken from the low byte of the back colour upwards: 0xFF332211 gives 0x11,
    // 0x22, 0x33, and the top byte is dropped.
    put(48, std::array<BYTE, 4>{0x11, 0x22, 0x33, 0});
    // The key colour, which marks a pixel as transparent. The same three bytes serve as the key in
    // the pixel tests below.
    put(52, std::array<BYTE, 4>{42, 78, 87, 0});
    // Only the low byte of each foreground component is kept: 0x1FE becomes 0xFE.
    put(56, std::array<BYTE, 4>{0xFE, 0xFD, 0xFC, 0});
    // The device counter stood at 7. The request carries the raised value, and the device keeps
    // it.
    put(60, DWORD{8});
    put(72, 1.0);
    put(80, supplier.record.transform);
    put(192, WORD{23});
    const Request_Bytes& first = supplier.requests[0];
    for (std::size_t offset = 0; offset < expected.size(); ++offset)
        EXPECT_EQ(first[offset], expected[offset]) << "offset " << offset;
    EXPECT_EQ(device.m_image_stamp, 8);

    // The image's bottom row is on page row H; the page is covered.
    EXPECT_EQ(written(), page_block(0, 0, W, H));
    EXPECT_EQ(pixel(0, H), 0xFF1E140Au);
}

// The inputs are the colour system, paper, transparency and clip; the rest is what the first
// request must hold. `stamp` follows from a device counter of 1: formats with one byte per pixel
// raise it by two, the raw bitonal one by one.
struct Request_Case {
    const char* name;
    LONG color_system;
    DWORD back_color;
    BYTE transparent;
    bool clip;
    LONG kind;
    WORD bits;
    WORD background;
    WORD key;
    WORD foreground;
    std::vector<BYTE> palette_start;
    WORD chunk_count;
    LONG first_chunk_rows;
    DWORD stamp;
};

// Colours of the bitonal palettes. Entry 1 is black and the others are white, which fits the pixel
// values: 1 sets the bit, 2 clears it.
const BYTE White3[] = {255, 255, 255}, Black3[] = {0, 0, 0};

std::vector<BYTE> colours(std::initializer_list<const BYTE*> list) {
    std::vector<BYTE> bytes;
    for (const BYTE* c : list)
        bytes.insert(bytes.end(), c, c + 3);
    return bytes;
}

// 1000 x 5000 pixels: byte rows of 1000 bytes give 524 rows a chunk, one-bit rows of 128 bytes
// 4096 rows.
const Request_Case Request_Cases[] = {
    {"Indexed",
     Indexed,
     0xFF563412,
     0,
     false,
     1,
     8,
     0,
     254,
     77,
     {0x11, 0x22, 0x33, 1, 2, 3},
     10,
     524,
     3},
    {"BitonalTwoBitOnLightPaper", Bitonal, 0xFFFFFFFF, 0, false, 1, 2, 2, 0, 1,
     colours({White3, Black3, White3, White3}), 10, 524, 3},
    {"BitonalTwoBitOnBlackPaper", Bitonal, 0xFF000000, 0, true, 1, 2, 1, 0, 2,
     colours({White3, Black3, White3, White3}), 10, 524, 3},
    {"BitonalTwoBitWhenTransparent", Bitonal, 0xFFFFFFFF, 1, true, 1, 2, 2, 0, 1,
     colours({White3, Black3, White3, White3}), 10, 524, 3},
    {"BitonalRawWhenClippedAndOpaque", Bitonal, 0xFFFFFFFF, 0, true, 0, 1, 0, 0, 1,
     colours({White3, Black3}), 2, 4096, 2},
};

class Request_By_System : public Shared_Image, public testing::WithParamInterface<Request_Case> {};

// 5000 rows at 524 a chunk need 10 chunks, and at 4096 a chunk 2. Of the bitonal cases only the
// one that is clipped, opaque and on white paper asks for raw one-bit rows; changing any one of
// these conditions leads to the two-bit format.
TEST_P(Request_By_System, AsksForTheFormatOfThePage) {
    const Request_Case& c = GetParam();
    make_page(c.color_system);
    device.m_back_color = c.back_color;
    // A palette entry is sent from its red byte down, so 0xFF112233 must arrive as 0x11, 0x22,
    // 0x33.
    device.m_palette.set_entry(0, 0xFF112233);
    device.m_palette.set_entry(1, 0xFF010203);
    device.m_image_stamp = 1;
    rendition.set_color_index(77);
    // The clip holds the whole image, so it affects the chosen format but cuts nothing off.
    if (c.clip)
        rendition.set_clip_region(clip_rectangle(0, 0, 5000, 5000));
    Test_Supplier supplier(0, 0, 999, 4999);
    supplier.record.transparent = c.transparent;
    supplier.record.foreground[0] = 0x91;
    supplier.record.foreground[1] = 0x92;
    supplier.record.foreground[2] = 0x93;
    supplier.row.assign(1000, 0);
    draw(supplier);
    ASSERT_EQ(supplier.requests.size(), c.chunk_count);
    const Request_Bytes& r = supplier.requests[0];
    EXPECT_EQ(Test_Supplier::field<LONG>(r, 36), c.kind);
    EXPECT_EQ(Test_Supplier::field<WORD>(r, 46), c.bits);
    // The index takes the first two bytes of each colour; the last two keep the colour's blue
    // byte and 0, as the true-colour values put them there first.
    const auto index_and_blue = [](WORD index, DWORD blue) { return index | blue << 16; };
    // For the indexed case this is 0 | 0x56 << 16 = 0x00560000. The key below is 254 | 87 << 16 =
    // 0x005700FE.
    EXPECT_EQ(Test_Supplier::field<DWORD>(r, 48),
              index_and_blue(c.background, (c.back_color >> 16) & 0xFF));
    EXPECT_EQ(Test_Supplier::field<DWORD>(r, 52), index_and_blue(c.key, 87));
    EXPECT_EQ(Test_Supplier::field<DWORD>(r, 56), index_and_blue(c.foreground, 0x93));
    EXPECT_EQ(Test_Supplier::field<DWORD>(r, 60), c.stamp);
    EXPECT_EQ(Test_Supplier::field<WORD>(r, 192), c.chunk_count);
    EXPECT_EQ(Test_Supplier::field<LONG>(r, 12) - Test_Supplier::field<LONG>(r, 4) + 1,
              c.first_chunk_rows);
    // True-colour requests leave this pointer null; the formats tested here need a palette.
    EXPECT_NE(Test_Supplier::field<const BYTE*>(r, 64), nullptr);
    const std::vector<BYTE>& palette = supplier.palettes[0];
    ASSERT_GE(palette.size(), c.palette_start.size());
    EXPECT_EQ(std::vector<BYTE>(palette.begin(), palette.begin() + c.palette_start.size()),
              c.palette_start);
}

INSTANTIATE_TEST_SUITE_P(Systems, Request_By_System, testing::ValuesIn(Request_Cases),
                         [](const testing::TestParamInfo<Request_Case>& info) {
                             return std::string(info.param.name);
                         });

// `expected` holds the page values of the four delivered pixels, with Before where a pixel must be
// left alone.
struct Key_Case {
    const char* name;
    BYTE transparent;
    bool clip;
    std::uint32_t expected[4];
};

constexpr std::uint32_t Before = 0x01010101;

// A clip region alone makes the key count, even for an opaque image, because the supplier marks
// clipped pixels with it. Without both, all four pixels are stored as delivered, fourth byte
// included: 42, 78, 87, 0x33 becomes 0x33574E2A.
class True_Colour_Key : public Shared_Image, public testing::WithParamInterface<Key_Case> {};

// Delivered: the key with any fourth byte, a colour with fourth byte 0, an opaque colour, black.
TEST_P(True_Colour_Key, TransparentPixelsLeaveThePage) {
    make_page(True_Colour);
    // The pixels start at a value that no delivered pixel produces, so a skipped pixel differs
    // from one written as white.
    for (int x = 0; x < 4; ++x)
        set_pixel(x, H, Before);
    // The clip contains all four pixels, so whatever is left out is left out by its value, not by
    // its place.
    if (GetParam().clip)
        rendition.set_clip_region(clip_rectangle(-100, -100, 100, 100));
    Test_Supplier supplier(0, 0, 3, 0);
    supplier.record.transparent = GetParam().transparent;
    supplier.row = {42, 78, 87, 0x33, 10, 20, 30, 0, 10, 20, 30, 0xFF, 0, 0, 0, 0xFF};
    draw(supplier);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(pixel(x, H), GetParam().expected[x]) << "pixel " << x;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, True_Colour_Key,
    testing::Values(Key_Case{"Transparent", 1, false, {Before, Before, 0xFF1E140A, 0xFFFFFFFF}},
                    Key_Case{"Clipped", 0, true, {Before, Before, 0xFF1E140A, 0xFFFFFFFF}},
                    Key_Case{"Opaque", 0, false, {0x33574E2A, 0x001E140A, 0xFF1E140A, 0xFFFFFFFF}}),
    [](const testing::TestParamInfo<Key_Case>& info) { return std::string(info.param.name); });

// Index 254 is the key, but in an opaque image it is an ordinary colour and must be stored.
TEST_F(Shared_Image, IndexedKeyIsLeftOnlyWhenTransparent) {
    for (BYTE transparent : {0, 1}) {
        make_page(Indexed);
        for (int x = 0; x < 4; ++x)
            set_pixel(x, H, 9);
        Test_Supplier supplier(0, 0, 3, 0);
        supplier.record.transparent = transparent;
        supplier.row = {254, 5, 254, 6};
        draw(supplier);
        EXPECT_EQ(pixel(0, H), transparent ? 9u : 254u);
        EXPECT_EQ(pixel(1, H), 5u);
        EXPECT_EQ(pixel(2, H), transparent ? 9u : 254u);
        EXPECT_EQ(pixel(3, H), 6u);
    }
}

TEST_F(Shared_Image, TwoBitValuesSetClearOrLeaveTheBit) {
    // Both starting values are needed: on an empty page, leaving a bit and clearing it look the
    // same.
    for (std::uint32_t before : {0u, 1u}) {
        make_page(Bitonal);
        for (int x = 0; x < 5; ++x)
            set_pixel(x, H, before);
        Test_Supplier supplier(0, 0, 4, 0);
        supplier.row = {0, 1, 2, 3, 0};
        draw(supplier);
        // Value 0 leaves the bit, 1 sets it, and both 2 and 3 clear it.
        const std::uint32_t expected[5] = {before, 1, 0, 0, before};
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixel(x, H), expected[x]) << "pixel " << x << " before " << before;
    }
}

TEST_F(Shared_Image, RawBitonalRowsAreCopied) {
    make_page(Bitonal);
    // An opaque image with a clip region is delivered as raw bits. The region holds the whole
    // image, so each set bit must reach the page.
    rendition.set_clip_region(clip_rectangle(-100, -100, 100, 100));
    Test_Supplier supplier(0, 0, 11, 1);
    // 0xA0 sets pixels 0 and 2, and 0x10 in the second byte sets pixel 11. Moved right by 3 they
    // become columns 3, 5 and 14, in both rows because the supplier repeats its row.
    supplier.row = {0xA0, 0x10, 0, 0};
    draw(supplier, {3, 0, 0});
    EXPECT_EQ(written(), (Pixel_Set{{3, H}, {5, H}, {14, H}, {3, H - 1}, {5, H - 1}, {14, H - 1}}));
}

TEST_F(Shared_Image, ClipRegionReachesTheSupplierAsWholePixels) {
    make_page(True_Colour);
    // Two contours of three and two points. The supplier receives one flat list of five x, y
    // pairs, in contour order.
    const auto clip = std::make_shared<HT_Contour_Set_Data>(std::vector<std::vector<HT_DC_Point>>{
        {{1.5f, -2.5f, 0}, {10.4f, 0.0f, 0}, {-3.5f, 7.49f, 0}}, {{20, 20, 0}, {21, 21, 0}}});
    rendition.set_clip_region(clip);
    Test_Supplier supplier(0, 0, 3, 0);
    supplier.row = repeated({1, 2, 3, 4}, 4);
    draw(supplier);
    ASSERT_EQ(supplier.requests.size(), 1u);
    const Request_Bytes& r = supplier.requests[0];
    EXPECT_NE(Test_Supplier::field<const LONG*>(r, 168), nullptr);
    // The count is in points, so it is 5 for the ten numbers in the list.
    EXPECT_EQ(Test_Supplier::field<LONG>(r, 172), 5);
    EXPECT_EQ(Test_Supplier::field<LONG>(r, 176), clip->get_clip_value_2());
    // Rounded as the printable area is: halves go up, and negative ones too.
    EXPECT_EQ(supplier.clip_points[0], (std::vector<LONG>{2, -2, 10, 0, -3, 7, 20, 20, 21, 21}));
}

// The host's memory supplier marks pixels outside the clip points with the key.
TEST_F(Shared_Image, ClippedPixelsAreNotWritten) {
    // The picture covers columns 5 to 14 and rows 20 down to 11, and the clip columns 7 to 12 and
    // rows 17 down to 12. That leaves 6 x 6 pixels.
    for (LONG system : {Indexed, True_Colour, Bitonal}) {
        make_page(system);
        HT_Pixel_Image picture;
        picture.width = 10;
        picture.height = 10;
        picture.pixels = repeated({0, 0, 0, 0xFF}, 100);
        HT_Memory_Image_Supplier host_supplier(
            std::make_shared<const HT_Pixel_Image>(std::move(picture)), {5, 20}, false);
        HT_Shared_Image image(host_supplier.get_record());
        rendition.set_color(0xFF000000);
        rendition.set_clip_region(clip_rectangle(7, 12, 12, 17));
        HT_Renderer_Engine engine(device);
        // The engine draws through the device's actions, so the image entry must be installed for
        // the raster code to be reached.
        device.set_action<HT_Action_Draw_DCI_Image>(&device, raster_plotter_draw_dci_image);
        engine.draw_shared_image(rendition, image, HT_DCI_Point{5, 20, 0});
        const Pixel_Set inside = page_block(7, H - 17, 12, H - 12);
        // written() does not see pixels of index 0, so the indexed page is only checked for pixels
        // outside the clip.
        if (system == Indexed) {
            for (const Page_Pixel& p : written())
                EXPECT_TRUE(inside.count(p)) << p.first << ", " << p.second;
            continue;
        }
        EXPECT_EQ(written(), inside) << "colour system " << system;
    }
}

TEST_F(Shared_Image, NoBlockOrABlockWithAStatusEndsTheImageQuietly) {
    make_page(True_Colour);
    Test_Supplier none(0, 0, 999, 199);
    none.row = repeated({1, 2, 3, 4}, 1000);
    // The second request gets no block. The image ends there: two requests, but only the one block
    // received is given back.
    none.blocks_left = 1;
    draw(none, {0, -100, 0});
    EXPECT_EQ(none.requests.size(), 2u);
    EXPECT_EQ(none.outstanding_at_release.size(), 1u);
    // The top 131 of 200 rows reach from renderer row 99 down to -31: all the page.
    EXPECT_EQ(written(), page_block(0, 0, W, H));

    make_page(True_Colour);
    Test_Supplier failing(0, 0, 999, 199);
    failing.row = repeated({1, 2, 3, 4}, 1000);
    // A block with a non-zero status is not drawn and no further chunk is asked for, yet the block
    // must still be released.
    failing.block_status[1] = 3;
    draw(failing);
    EXPECT_EQ(failing.requests.size(), 1u);
    EXPECT_EQ(failing.outstanding_at_release, std::vector<BYTE>{0});
    EXPECT_TRUE(written().empty());

    Test_Supplier silent(0, 0, 9, 9);
    // A record without a request function has nobody to ask, so the image is skipped before the
    // first chunk. The page is still empty from the case above.
    silent.record.request = nullptr;
    draw(silent);
    EXPECT_TRUE(written().empty());
}

TEST_F(Shared_Image, CancellationStopsTheRequestsAndLaterActionsReleaseThePage) {
    make_page(True_Colour);
    device.m_plot_status = &status;
    // The cancellation takes effect after the first chunk. That chunk stays on the page, and the
    // image itself is not released by this call.
    status.cancel_after(1);
    Test_Supplier supplier(0, 0, 999, 199);
    supplier.row = repeated({1, 2, 3, 4}, 1000);
    draw(supplier, {0, -131, 0});
    EXPECT_EQ(supplier.requests.size(), 1u);
    ASSERT_NE(device.m_raster.image(), nullptr);
    // The first chunk, source rows 69 to 199, covers renderer rows -62 to 68.
    EXPECT_EQ(written(), page_block(0, 0, W, H));

    // The status is still cancelled, so the next action of any kind drops the page.
    raster_plotter_draw_dci_dot(&device, rendition, {1, 1, 0}, nullptr);
    EXPECT_EQ(device.m_raster.image(), nullptr);
    Test_Supplier later(0, 0, 9, 9);
    later.row = repeated({1, 2, 3, 4}, 10);
    draw(later);
    // Once cancelled, a new image must not even ask its supplier.
    EXPECT_TRUE(later.requests.empty());
}

// 131072 pixels of 4 bytes fill a chunk with one row: 70000 chunks count as 70000 - 65536.
TEST_F(Shared_Image, ChunkCountOfAVeryTallImageIsKeptIn16Bits) {
    make_page(True_Colour);
    Test_Supplier supplier(0, 0, 131071, 69999);
    supplier.row = repeated({1, 2, 3, 4}, 131072);
    // Three blocks are enough to see the order of the rows. The fourth request returns nothing and
    // ends the loop long before 70000 chunks.
    supplier.blocks_left = 3;
    draw(supplier, {-1000, -69990, 0});
    ASSERT_EQ(supplier.requests.size(), 4u);
    // Only the chunk count wraps: 70000 - 65536 = 4464. The row numbers are 32 bits wide and still
    // start at 69999.
    EXPECT_EQ(Test_Supplier::field<WORD>(supplier.requests[0], 192), 4464);
    EXPECT_EQ(Test_Supplier::field<LONG>(supplier.requests[0], 4), 69999);
    // One row per chunk, so the fourth request is three rows below the first.
    EXPECT_EQ(Test_Supplier::field<LONG>(supplier.requests[3], 4), 69996);
    // Renderer rows 9 down to 7: page rows H - 9 to H - 7, columns from -1000 cut at 0.
    EXPECT_EQ(written(), page_block(0, H - 9, W, H - 7));
}

TEST_F(Shared_Image, UnhandledDeliveredBitsAreASevereErrorAfterTheBlockGoesBack) {
    make_page(True_Colour);
    Test_Supplier supplier(0, 0, 3, 3);
    supplier.row = repeated({1, 2, 3, 4}, 4);
    // The supplier delivers a block whose bit count differs from the requested one and fits no
    // conversion.
    supplier.rewrite_bits = 16;
    expect_report([&] { draw(supplier); }, {true, 102, u"raster_plotter_draw_dci_ism_image",
                                            Invalid_Color_System_Text, Rasterdraw_Stamp});
    // The release has to come before the report. Were it the other way round, the supplier would
    // keep an outstanding block.
    EXPECT_EQ(supplier.outstanding_at_release.size(), 1u);
    EXPECT_TRUE(written().empty());
}

TEST_F(Shared_Image, UnknownColourSystemIsASevereError) {
    make_page(True_Colour);
    // Set after make_page, so the page image is valid and only the colour system is unknown. The
    // error must come before any request.
    device.m_color_system = 5;
    Test_Supplier supplier(0, 0, 3, 3);
    expect_report([&] { draw(supplier); }, {true, 102, u"raster_plotter_draw_dci_ism_image",
                                            Invalid_Color_System_Text, Rasterdraw_Stamp});
    EXPECT_TRUE(supplier.requests.empty());
}

TEST_F(Shared_Image, EmptyRectangleRequestsNothing) {
    make_page(True_Colour);
    // The right edge, 4, is one less than the left, which makes a width of 0. The second rectangle
    // has its top below its bottom.
    Test_Supplier supplier(5, 5, 4, 9);
    draw(supplier);
    Test_Supplier upside_down(0, 9, 3, 0);
    draw(upside_down);
    EXPECT_TRUE(supplier.requests.empty());
    EXPECT_TRUE(upside_down.requests.empty());
}

// ---- the entries of actions 89 and 91

TEST_F(Shared_Image, EntriesPlaceTheImageByItsTopLeftPixel) {
    make_page(True_Colour);
    // Two columns and three rows. With the top left pixel at (6, 20) the image reaches down to y =
    // 18, page rows H - 20 to H - 18.
    Test_Supplier supplier(0, 0, 1, 2);
    supplier.row = repeated({1, 2, 3, 4}, 2);
    HT_Shared_Image image(supplier.record);
    raster_plotter_draw_dci_image(&device, rendition, {6, 20, 0}, image);
    EXPECT_EQ(written(), page_block(6, H - 20, 7, H - 18));
    device.m_raster.clear();
    // The fractions are cut off, not rounded: 6.9 and 20.99 must give the same place as 6 and 20,
    // where rounding would give 7 and 21.
    raster_plotter_draw_dc_image(&device, rendition, {6.9f, 20.99f, 0.5f}, image);
    EXPECT_EQ(written(), page_block(6, H - 20, 7, H - 18));
}

TEST_F(Shared_Image, ImagesTheHostHoldsGoToTheHost) {
    make_page(True_Colour);
    // The host draws a picture it holds through the device's RGB32 action, so that must be
    // installed for the page to receive it.
    device.set_action<HT_Action_Draw_DCI_RGB32_Image>(&device, raster_plotter_draw_rgb32_image);
    HT_Pixel_Image picture;
    picture.width = 2;
    picture.height = 3;
    // Held pixels are blue first. Red 10, green 20, blue 30 become 0xFF1E140A on the page, the
    // value that a supplier's red-first 10, 20, 30 gives.
    picture.pixels = repeated({30, 20, 10, 0xFF}, 6);
    HT_Shared_Image image(std::make_shared<const HT_Pixel_Image>(std::move(picture)));
    raster_plotter_draw_dci_image(&device, rendition, {6, 20, 0}, image);
    EXPECT_EQ(written(), page_block(6, H - 20, 7, H - 18));
    EXPECT_EQ(pixel(6, H - 20), 0xFF1E140Au);
}

} // namespace
