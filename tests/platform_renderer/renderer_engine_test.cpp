/*
 * Draws through HT_Renderer_Engine onto a Recording_Device and checks which action the device
 * received and with what data. The device is built first, with a colour system (0 indexed, 1 true
 * colour, 2 bitonal) and a window size, and the engine then works on it by reference. Tests of
 * areas set decompose_strips before drawing, so that the strips also arrive as dots and
 * dot_pixels() gives the set of pixels covered. That set hides repeats, so tests that care about
 * them count the dots as well.
 */
#include "recording_device.h"

#include <heidi/renderer_engine.h>

#include <gtest/gtest.h>

#include <memory>

#include "test_case_name.h"

namespace {

using Pixels = std::set<std::pair<LONG, LONG>>;

// The colour is alpha, red, green, blue from the highest byte down: 0xFFE01010 is an opaque red.
HT_Rendition in_color(DWORD color) {
    HT_Rendition rendition;
    rendition.set_color(color);
    return rendition;
}

TEST(Renderer_Engine, AClearIsActionOneHundredFourteen) {
    Recording_Device device(1, 20, 20);
    HT_Renderer_Engine(device).clear();
    EXPECT_EQ(device.clears, 1);
}

TEST(Renderer_Engine, AHairlineIsOneDotPerPixelWithJointsOnce) {
    Recording_Device device(1, 20, 20);
    HT_Renderer_Engine(device).draw_polyline(in_color(0xFF336699),
                                             {{1, 1, 0}, {5, 1, 0}, {5, 4, 0}}, 0.0);
    // Five pixels along the first segment and four along the second, less the joint at 5,1 that
    // they share. The set below could not show a joint drawn twice; this count does.
    ASSERT_EQ(device.dots.size(), 8u);
    EXPECT_EQ(device.dot_pixels(),
              (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}));
    for (const auto& dot : device.dots) {
        EXPECT_FALSE(dot.color_given);
        EXPECT_EQ(dot.color, 0xFF336699u);
    }
    EXPECT_TRUE(device.strips.empty());
}

// Both edges of the window count as inside, so a width of 20 gives the columns 0 to 20, which is
// 21 dots. A weight of 1.0 still takes the hairline path, as 0.0 does.
TEST(Renderer_Engine, AHairlineLeavingTheWindowStopsAtItsEdge) {
    Recording_Device device(1, 20, 20);
    HT_Renderer_Engine(device).draw_polyline(HT_Rendition(), {{-1000000, 5, 0}, {1000000, 5, 0}},
                                             1.0);
    EXPECT_EQ(device.dots.size(), 21u);
}

TEST(Renderer_Engine, AWideLineIsAStripReachingHalfItsWeightPastTheEnds) {
    Recording_Device device(1, 40, 40);
    device.decompose_strips = true;
    HT_Renderer_Engine(device).draw_polyline(HT_Rendition(), {{10, 10, 0}, {20, 10, 0}}, 4.0);
    ASSERT_EQ(device.strips.size(), 1u);
    ASSERT_EQ(device.strips[0].size(), 4u);
    // Half the weight of 4 is 2, which widens the line on all four sides: x from 10 - 2 to 20 + 2
    // and y from 10 - 2 to 10 + 2.
    Pixels expected;
    for (LONG x = 8; x <= 22; ++x)
        for (LONG y = 8; y <= 12; ++y)
            expected.emplace(x, y);
    EXPECT_EQ(device.dot_pixels(), expected);
    // The two triangles of a strip share an edge, whose pixels may be drawn twice, so the number
    // of dots has only a lower limit.
    EXPECT_TRUE(device.dots.size() >= expected.size());
}

TEST(Renderer_Engine, ADiagonalWideLineJoinsItsNextSegmentWithoutAGap) {
    Recording_Device device(1, 60, 60);
    device.decompose_strips = true;
    HT_Renderer_Engine(device).draw_polyline(HT_Rendition(),
                                             {{10, 10, 0}, {30, 30, 0}, {50, 10, 0}}, 6.0);
    EXPECT_EQ(device.strips.size(), 2u);
    const Pixels pixels = device.dot_pixels();
    // Strips that stopped at the joint would both end at y = 30 in this column and leave rows 31
    // and 32 empty. Reaching 3 past the joint, they meet there at about 30 + 3 × 1.414 = 34.2,
    // while their lower edges cross the column at about 25.8.
    for (LONG y = 27; y <= 32; ++y)
        EXPECT_TRUE(pixels.count({30, y})) << y;
}

TEST(Renderer_Engine, APolygonBecomesTrianglesCoveringIt) {
    Recording_Device device(1, 40, 40);
    device.decompose_strips = true;
    // An L of 20 × 20 with a 15 × 15 bite.
    HT_Renderer_Engine(device).draw_polygon(
        HT_Rendition(), {{0, 0, 0}, {20, 0, 0}, {20, 5, 0}, {5, 5, 0}, {5, 20, 0}, {0, 20, 0}});
    // A simple polygon of n corners splits into n - 2 triangles, here 6 - 2.
    EXPECT_EQ(device.strips.size(), 4u);
    for (const auto& strip : device.strips)
        EXPECT_EQ(strip.size(), 3u);
    Pixels expected;
    for (LONG x = 0; x <= 20; ++x)
        for (LONG y = 0; y <= 20; ++y)
            if (x <= 5 || y <= 5)
                expected.emplace(x, y);
    EXPECT_EQ(device.dot_pixels(), expected);
}

TEST(Renderer_Engine, TrueColoursTakeTheNearestIndexOnIndexedPages) {
    Recording_Device indexed(0, 20, 20);
    HT_Renderer_Engine engine(indexed);
    engine.draw_dot(in_color(0xFFE01010), {3, 3, 0});
    engine.draw_dot(in_color(0xFFF0F0F0), {3, 4, 0});
    // A blue of 0xA0 is 160, which is 95 short of full blue but 160 away from black, so this dark
    // blue takes entry 4 and not entry 1.
    engine.draw_dot(in_color(0xFF1010A0), {3, 5, 0});
    ASSERT_EQ(indexed.dots.size(), 3u);
    EXPECT_EQ(indexed.dots[0].index, 2);
    EXPECT_EQ(indexed.dots[1].index, 0);
    EXPECT_EQ(indexed.dots[2].index, 4);
    // The index is added to the true colour and does not replace it.
    EXPECT_EQ(indexed.dots[0].color, 0xFFE01010u);
}

// One colour system with the action that an image must reach on it, the bytes in a row and the
// converted pixels, top row first.
struct Image_Case {
    int color_system;
    int action;
    LONG stride;
    std::vector<BYTE> bytes;
};

class Image_Action_Test : public ::testing::TestWithParam<Image_Case> {};

// Two rows of two pixels, top row red and white, bottom row black and blue.
TEST_P(Image_Action_Test, AnImageGoesToTheActionOfTheColourSystem) {
    const Image_Case& c = GetParam();
    HT_Pixel_Image image;
    image.width = 2;
    image.height = 2;
    // Each pixel is blue, green, red, alpha, so 0, 0, 255, 255 is red.
    image.pixels = {0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 0, 0, 255};
    Recording_Device device(c.color_system, 20, 20);
    HT_Renderer_Engine(device).draw_image(HT_Rendition(), image, HT_Int_Point{5, 9});
    ASSERT_EQ(device.images.size(), 1u);
    const auto& call = device.images[0];
    EXPECT_EQ(call.action, c.action);
    // The first point is the top left pixel and the second the bottom right one, both included,
    // with y growing upwards: 5 + 2 - 1 = 6 and 9 - 2 + 1 = 8.
    EXPECT_EQ(call.p1.x, 5);
    EXPECT_EQ(call.p1.y, 9);
    EXPECT_EQ(call.p2.x, 6);
    EXPECT_EQ(call.p2.y, 8);
    EXPECT_EQ(call.stride, c.stride);
    EXPECT_EQ(call.bytes, c.bytes);
}

// The indexed bytes are the palette entries of red, white, black and blue. In the bitonal bytes a
// set bit is a dark pixel and the highest bit is the leftmost one: red and white give 10, so 0x80,
// and black and blue give 11, so 0xC0.
INSTANTIATE_TEST_SUITE_P(
    ColourSystems, Image_Action_Test,
    ::testing::Values(Image_Case{0, HT_Action_Draw_DCI_Index8_Image, 2, {2, 0, 1, 4}},
                      Image_Case{
                          1,
                          HT_Action_Draw_DCI_RGB32_Image,
                          8,
                          {0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 0, 0, 255}},
                      // Only white is light in the luminance the page uses.
                      Image_Case{2, HT_Action_Draw_DCI_Bitonal_Image, 1, {0x80, 0xC0}}),
    [](const ::testing::TestParamInfo<Image_Case>& info) {
        return "colour_system_" + std::to_string(info.param.color_system);
    });

TEST(Renderer_Engine, AnImageIsCutToTheWindowWithATightStride) {
    HT_Pixel_Image image;
    image.kind = HT_Pixel_Image::Kind::index8;
    image.width = 4;
    image.height = 3;
    image.pixels = {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33};
    // Each entry has its own number as its blue byte, so a converted pixel still shows which index
    // it came from. The largest index used is 33, within the 40 entries.
    for (DWORD color = 0; color < 40; ++color)
        image.colors.push_back(0xFF000000 | color);
    Recording_Device device(1, 10, 10);
    HT_Renderer_Engine(device).draw_image(HT_Rendition(), image, HT_Int_Point{-1, 1});
    ASSERT_EQ(device.images.size(), 1u);
    const auto& call = device.images[0];
    // Column 0 would land at x = -1 and the third row at y = -1. Three columns and two rows
    // remain, and the stride is 3 × 4 = 12 bytes instead of the 16 of a whole row.
    EXPECT_EQ(call.p1.x, 0);
    EXPECT_EQ(call.p1.y, 1);
    EXPECT_EQ(call.p2.x, 2);
    EXPECT_EQ(call.p2.y, 0);
    EXPECT_EQ(call.stride, 12);
    ASSERT_EQ(call.bytes.size(), 24u);
    // The blue byte comes first in a pixel, so these are the indices 11 and 21, the first kept
    // pixel of each kept row.
    EXPECT_EQ(call.bytes[0], 11);
    EXPECT_EQ(call.bytes[12], 21);

    // The last column of the window is 10, so an image starting at 11 misses it and must cause no
    // call at all, not even an empty one.
    Recording_Device missed(1, 10, 10);
    HT_Renderer_Engine(missed).draw_image(HT_Rendition(), image, HT_Int_Point{11, 5});
    EXPECT_TRUE(missed.images.empty());
}

TEST(Renderer_Engine, ABitonalImageKeepsItsFormatOnABitonalPage) {
    HT_Pixel_Image image;
    image.kind = HT_Pixel_Image::Kind::bitonal;
    image.width = 10;
    image.height = 1;
    image.pixels = {0xA5, 0x80};
    image.bitonal_format = 1;
    // The page has format 3 and the image format 1. The image's own format must arrive, with the
    // bytes untouched; ten pixels fill one byte and two bits of the next.
    Recording_Device device(2, 20, 20, 3);
    HT_Renderer_Engine(device).draw_image(HT_Rendition(), image, HT_Int_Point{0, 0});
    ASSERT_EQ(device.images.size(), 1u);
    EXPECT_EQ(device.images[0].format, 1);
    EXPECT_EQ(device.images[0].bytes, (std::vector<BYTE>{0xA5, 0x80}));
}

TEST(Renderer_Engine, SharedImagesGoToTheActionOfTheirPoint) {
    HT_Image_Supplier supplier;
    HT_Shared_Image image(supplier);
    Recording_Device device(1, 20, 20);
    HT_Renderer_Engine engine(device);
    // The type of the point picks the overload: whole device units go to the DCI action, floating
    // ones to the DC action.
    engine.draw_shared_image(HT_Rendition(), image, HT_DCI_Point{3, 4, 0});
    engine.draw_shared_image(HT_Rendition(), image, HT_DC_Point{3.5f, 4.25f, 0});
    ASSERT_EQ(device.shared.size(), 2u);
    EXPECT_EQ(device.shared[0].action, HT_Action_Draw_DCI_Image);
    EXPECT_EQ(device.shared[1].action, HT_Action_Draw_DC_Image);
    // 4.25 has an exact float value, so comparing with == is sound here.
    EXPECT_EQ(device.shared[1].point.y, 4.25f);
    EXPECT_EQ(device.shared[1].image, &image);
}

TEST(Renderer_Engine, ADeviceWithoutActionsReceivesNothing) {
    Recording_Device device(0, 20, 20);
    // Nulls overwrite every slot below HT_Action_Count before the engine is built, so each call
    // below meets a device with nothing to run. The two polylines cover both the dot path and the
    // strip path.
    for (int index = 0; index < HT_Action_Count; ++index)
        device.set_action(index, &device, nullptr, nullptr);
    HT_Renderer_Engine engine(device);
    HT_Image_Supplier supplier;
    HT_Shared_Image image(supplier);
    engine.clear();
    engine.draw_dot(HT_Rendition(), {1, 1, 0});
    engine.draw_polyline(HT_Rendition(), {{1, 1, 0}, {9, 9, 0}}, 0.0);
    engine.draw_polyline(HT_Rendition(), {{1, 1, 0}, {9, 9, 0}}, 5.0);
    engine.draw_polygon(HT_Rendition(), {{1, 1, 0}, {9, 1, 0}, {5, 9, 0}});
    engine.draw_shared_image(HT_Rendition(), image, HT_DCI_Point{});
    EXPECT_EQ(device.clears + device.dots.size() + device.strips.size() + device.shared.size(), 0u);
}

} // namespace
