/*
 * Checks the fallbacks that turn polygons, triangle strips and images into single dots or a
 * simpler image call. Each test hands a Recording_Device to a fallback and compares what it
 * recorded with an expectation worked out another way: pixel by pixel through covered() or
 * in_triangle(), or from numbers worked out by hand. dot_pixels() gives the distinct positions and
 * dots the single calls, so comparing their sizes shows whether a pixel was drawn twice.
 */
#include "recording_device.h"

#include <heidi/contour_set.h>
#include <heidi/standard_fallbacks.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "test_case_name.h"

namespace {

using Pixels = std::set<std::pair<LONG, LONG>>;

// Every pixel of the window whose centre lies inside the polygon or on its outline.
Pixels covered(const std::vector<HT_DCI_Point>& polygon, LONG width, LONG height) {
    std::vector<HT_DC_Point> outline;
    for (const HT_DCI_Point& p : polygon)
        outline.push_back(HT_DC_Point{static_cast<float>(p.x), static_cast<float>(p.y), 0});
    // The region counts a point as inside when an odd number of contours enclose it, so this
    // expectation fits the even-odd rule and not the nonzero one.
    const HT_Contour_Set_Data region({outline});
    Pixels pixels;
    // Both limits belong to the window: a width of 40 means the 41 columns 0 to 40. Pixel centres
    // lie at whole coordinates.
    for (LONG x = 0; x <= width; ++x)
        for (LONG y = 0; y <= height; ++y)
            if (region.point_inside(static_cast<float>(x), static_cast<float>(y), 0))
                pixels.emplace(x, y);
    return pixels;
}

class Polygon_Fill_Test : public ::testing::TestWithParam<std::vector<HT_DCI_Point>> {};

TEST_P(Polygon_Fill_Test, RowsAndColumnsCoverTheSamePixelsOnce) {
    const std::vector<HT_DCI_Point>& polygon = GetParam();
    // Scanning by rows or by columns is a choice of method and must not change the result, so both
    // are held against the same expectation.
    for (bool along_rows : {true, false}) {
        Recording_Device device(1, 40, 30);
        HD_Fill_2DI_Polygon(&device, HT_Rendition(), static_cast<int>(polygon.size()),
                            polygon.data(), HT_Fill_Even_Odd, 1, along_rows, false);
        EXPECT_EQ(device.dot_pixels(), covered(polygon, 40, 30)) << along_rows;
        // A pixel drawn twice leaves the set of positions unchanged but raises the number of dots,
        // so this line is what proves "once".
        EXPECT_EQ(device.dots.size(), device.dot_pixels().size()) << along_rows;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, Polygon_Fill_Test,
    ::testing::Values(
        std::vector<HT_DCI_Point>{{2, 3, 0}, {17, 5, 0}, {6, 21, 0}},
        std::vector<HT_DCI_Point>{{0, 0, 0}, {3, 1, 0}, {5, 9, 0}},
        std::vector<HT_DCI_Point>{{5, 5, 0}, {25, 5, 0}, {25, 6, 0}},
        // Concave, and reaching past the window on three sides.
        std::vector<HT_DCI_Point>{{-10, -4, 0}, {50, 2, 0}, {20, 12, 0}, {45, 40, 0}, {3, 25, 0}},
        // Edges along the scan lines both ways, and a vertex on another edge.
        std::vector<HT_DCI_Point>{{4, 4, 0}, {30, 4, 0}, {30, 20, 0}, {17, 4, 0}, {4, 20, 0}},
        // Slivers thinner than a pixel, steep and shallow.
        std::vector<HT_DCI_Point>{{1, 0, 0}, {2, 29, 0}, {1, 28, 0}},
        std::vector<HT_DCI_Point>{{0, 7, 0}, {40, 8, 0}, {39, 8, 0}},
        // Degenerate: all on one line, and one point.
        std::vector<HT_DCI_Point>{{3, 3, 0}, {9, 6, 0}, {15, 9, 0}},
        std::vector<HT_DCI_Point>{{12, 13, 0}, {12, 13, 0}, {12, 13, 0}},
        // Wholly outside the window.
        std::vector<HT_DCI_Point>{{-9, 3, 0}, {-1, 3, 0}, {-5, 29, 0}}),
    [](const ::testing::TestParamInfo<std::vector<HT_DCI_Point>>& info) {
        // The name is built from the number of corners and the first corner. Two polygons that
        // agree in both would get the same name, which GoogleTest rejects, so a new one has to
        // differ in one of them.
        return test_case_name(std::to_string(info.param.size()) + " points from " +
                              std::to_string(info.param[0].x) + " " +
                              std::to_string(info.param[0].y));
    });

// Polygons of three to six corners anywhere around the window, self-crossing ones included, each
// with its edges at slopes whose crossings fall between pixel centres.
TEST(Polygon_Fill, ManyPolygonsCoverExactlyThePixelsInsideThem) {
    // A fixed seed and a generator written out here give the same 300 polygons on every run, so
    // the number in a failure message is enough to find the polygon again. The unsigned arithmetic
    // wraps at 32 bits by definition.
    std::uint32_t seed = 12345;
    const auto next = [&seed](LONG low, LONG high) {
        seed = seed * 1103515245u + 12345u;
        // The low eight bits of such a generator repeat after short periods, so they are shifted
        // out. The + 1 makes both ends reachable: next(3, 6) adds 0 to 3 to 3.
        return low + static_cast<LONG>((seed >> 8) % static_cast<std::uint32_t>(high - low + 1));
    };
    for (int n = 0; n < 300; ++n) {
        std::vector<HT_DCI_Point> polygon(static_cast<std::size_t>(next(3, 6)));
        // Values in braces are evaluated from left to right, so x is drawn before y with any
        // compiler. Function arguments in parentheses would not promise that order.
        for (HT_DCI_Point& p : polygon)
            p = HT_DCI_Point{next(-12, 52), next(-12, 42), 0};
        const Pixels expected = covered(polygon, 40, 30);
        for (bool along_rows : {true, false}) {
            Recording_Device device(1, 40, 30);
            HD_Fill_2DI_Polygon(&device, HT_Rendition(), static_cast<int>(polygon.size()),
                                polygon.data(), HT_Fill_Even_Odd, 1, along_rows, false);
            ASSERT_EQ(device.dot_pixels(), expected) << "polygon " << n << " rows " << along_rows;
            ASSERT_EQ(device.dots.size(), expected.size()) << "polygon " << n;
        }
    }
}

// Inside or on the outline of a triangle of any orientation. Differences of 32-bit coordinates
// multiply exactly in long double, so the signs are exact even where 64-bit integers overflow.
bool in_triangle(const HT_DCI_Point* t, LONG x, LONG y) {
    // The sign of the cross product tells on which side of the edge from a to b the point lies.
    // Inside, the signs never mix, whichever way the corners run, and a zero on an edge counts for
    // neither side. For the corners (0,0), (10,0), (0,10), the point (5,5) gives 50, 0, 50 and is
    // in; (6,5) gives -10 at the second edge and is out.
    int positive = 0, negative = 0;
    for (int i = 0; i < 3; ++i) {
        const HT_DCI_Point& a = t[i];
        const HT_DCI_Point& b = t[(i + 1) % 3];
        // The coordinates are widened before they are subtracted: from -2147483648 to 2147483647
        // the difference is 4294967295, more than a 32-bit LONG can hold.
        const long double cross =
            static_cast<long double>(std::int64_t{b.x} - a.x) * (std::int64_t{y} - a.y) -
            static_cast<long double>(std::int64_t{b.y} - a.y) * (std::int64_t{x} - a.x);
        positive += cross > 0;
        negative += cross < 0;
    }
    return positive == 0 || negative == 0;
}

// Edges from one end of the 32-bit range to the other, crossing the window at fractional places.
TEST(Polygon_Fill, HugeTrianglesStayExactInsideTheWindow) {
    const HT_DCI_Point triangles[][3] = {
        {{-2147483647, -2147483000, 0}, {2147483600, 15, 0}, {3, 2147483647, 0}},
        {{-2147483648, 2147483647, 0}, {2147483647, -2147483648, 0}, {2147483647, 2147483647, 0}},
        {{20, -2147483648, 0}, {21, 2147483647, 0}, {-2147483001, 5, 0}},
        {{-1000000007, 17, 0}, {1000000009, 16, 0}, {5, 29, 0}},
    };
    for (const auto& t : triangles) {
        // covered() will not do here, because it converts corners to float, whose 24 significant
        // bits would turn 2147483600 into 2147483648 and shift the edges.
        Pixels expected;
        for (LONG x = 0; x <= 40; ++x)
            for (LONG y = 0; y <= 30; ++y)
                if (in_triangle(t, x, y))
                    expected.emplace(x, y);
        for (bool along_rows : {true, false}) {
            Recording_Device device(1, 40, 30);
            // A triangle winds around its inside once, so the nonzero rule used here and the
            // even-odd rule would select the same pixels.
            HD_Fill_2DI_Polygon(&device, HT_Rendition(), 3, t, HT_Fill_Nonzero, 1, along_rows,
                                false);
            EXPECT_EQ(device.dot_pixels(), expected) << t[0].x << " rows " << along_rows;
            EXPECT_EQ(device.dots.size(), expected.size());
        }
    }
}

TEST(Polygon_Fill, TheFillRuleDecidesAboutTwiceWoundAreas) {
    // A pentagram: its centre is enclosed twice.
    const std::vector<HT_DCI_Point> star{
        {20, 38, 0}, {31, 4, 0}, {2, 25, 0}, {38, 25, 0}, {9, 4, 0}};
    Recording_Device even_odd(1, 40, 40);
    HD_Fill_2DI_Polygon(&even_odd, HT_Rendition(), 5, star.data(), HT_Fill_Even_Odd, 1, true,
                        false);
    Recording_Device nonzero(1, 40, 40);
    HD_Fill_2DI_Polygon(&nonzero, HT_Rendition(), 5, star.data(), HT_Fill_Nonzero, 1, true, false);
    // The outline goes around (20,20) twice: two is even, so the even-odd rule leaves it out, but
    // it is not zero, so the nonzero rule fills it. The point (20,32) lies in the upper tip, which
    // is enclosed once, and is filled.
    EXPECT_FALSE(even_odd.dot_pixels().count({20, 20}));
    EXPECT_TRUE(nonzero.dot_pixels().count({20, 20}));
    EXPECT_TRUE(even_odd.dot_pixels().count({20, 32}));
}

TEST(Polygon_Fill, AnOutlineDrawsOnlyTheEdgesWithThePen) {
    const std::vector<HT_DCI_Point> box{{5, 5, 0}, {15, 5, 0}, {15, 12, 0}, {5, 12, 0}};
    Recording_Device thin(1, 40, 30);
    HD_Fill_2DI_Polygon(&thin, HT_Rendition(), 4, box.data(), HT_Fill_Nonzero, 1, true, true);
    // The top and bottom edges have the 11 pixels from x 5 to 15. The sides add the 6 rows from 6
    // to 11, since the corners are already counted, which makes 34 in all.
    EXPECT_EQ(thin.dot_pixels().size(), 2u * 11 + 2u * 6);
    EXPECT_FALSE(thin.dot_pixels().count({10, 8}));
    Recording_Device thick(1, 40, 30);
    HD_Fill_2DI_Polygon(&thick, HT_Rendition(), 4, box.data(), HT_Fill_Nonzero, 3, false, true);
    // A pen of 3 reaches one pixel to either side of the edge. Around the corner at (5,5) that
    // includes (4,4); from the left side it reaches x 6 but not 7.
    EXPECT_TRUE(thick.dot_pixels().count({4, 4}));
    EXPECT_TRUE(thick.dot_pixels().count({6, 8}));
    EXPECT_FALSE(thick.dot_pixels().count({7, 8}));
}

// The pen's work is bounded by the window, however wide the pen.
TEST(Polygon_Fill, APenWiderThanTheWindowCoversItOnce) {
    const std::vector<HT_DCI_Point> box{{5, 5, 0}, {15, 5, 0}, {15, 12, 0}, {5, 12, 0}};
    Recording_Device device(1, 40, 30);
    HD_Fill_2DI_Polygon(&device, HT_Rendition(), 4, box.data(), HT_Fill_Nonzero, 2147483647, true,
                        true);
    EXPECT_EQ(device.dot_pixels().size(), 41u * 31u);
    // The strokes of all four edges overlap over the whole window, yet each of its 41 x 31 = 1271
    // pixels may be drawn a single time.
    EXPECT_EQ(device.dots.size(), 41u * 31u);
}

TEST(Polygon_Fill, DotsCarryTheRenditionAndNoColourOfTheirOwn) {
    Recording_Device device(0, 10, 10);
    HT_Rendition rendition;
    rendition.set_color(0xFF123456);
    rendition.set_color_index(7);
    const HT_DCI_Point triangle[] = {{1, 1, 4}, {3, 1, 4}, {1, 3, 4}};
    HD_Fill_2DI_Polygon(&device, rendition, 3, triangle, HT_Fill_Nonzero, 1, true, false);
    // Without this check the loop below would pass on a device that recorded nothing.
    ASSERT_FALSE(device.dots.empty());
    for (const auto& dot : device.dots) {
        // The colour has to reach the dot through the rendition, here as index 7, and not as a
        // separate colour argument. The depth 4 of the corners is carried along as well.
        EXPECT_FALSE(dot.color_given);
        EXPECT_EQ(dot.index, 7);
        EXPECT_EQ(dot.point.z, 4);
    }
}

TEST(Polytriangle, EveryTriangleOfTheStripIsFilled) {
    const std::vector<HT_DCI_Point> strip{
        {2, 2, 0}, {2, 12, 0}, {10, 2, 0}, {10, 12, 0}, {20, 4, 0}};
    Recording_Device device(1, 40, 30);
    HD_Standard_Draw_DCI_Polytriangle(&device, HT_Rendition(), 5, strip.data());
    Pixels expected;
    // Each point after the second closes a triangle with the two before it, so five points make 5
    // - 2 = 3 triangles. Neighbours share an edge, so their pixels are merged in a set, and the
    // number of dots is not compared here.
    for (int k = 0; k < 3; ++k) {
        const Pixels one = covered({strip[k], strip[k + 1], strip[k + 2]}, 40, 30);
        expected.insert(one.begin(), one.end());
    }
    EXPECT_EQ(device.dot_pixels(), expected);

    Recording_Device short_strip(1, 40, 30);
    // Two points do not close a triangle, so nothing may be drawn.
    HD_Standard_Draw_DCI_Polytriangle(&short_strip, HT_Rendition(), 2, strip.data());
    EXPECT_TRUE(short_strip.dots.empty());
}

// set_color is what a 1 bit must become and clear_color what a 0 bit must become in the given
// format.
struct Bitonal_Case {
    int format;
    DWORD set_color;
    DWORD clear_color;
};

class Bitonal_Fallback_Test : public ::testing::TestWithParam<Bitonal_Case> {};

TEST_P(Bitonal_Fallback_Test, BitsBecomeBlackAndWhiteDots) {
    const Bitonal_Case c = GetParam();
    // Three pixels a row, two rows: 1 0 1 / 0 1 1.
    const BYTE bits[] = {0xA0, 0x60};
    // The two corners may come in either order; the picture must not be mirrored when they are
    // swapped.
    for (bool swapped : {false, true}) {
        Recording_Device device(2, 20, 20);
        const HT_Int_Point top_left{4, 9}, bottom_right{6, 8};
        HD_Standard_Draw_DCI_Bitonal_Image(&device, HT_Rendition(),
                                           swapped ? bottom_right : top_left,
                                           swapped ? top_left : bottom_right, 0, bits, c.format);
        ASSERT_EQ(device.dots.size(), 6u);
        const bool expected_set[2][3] = {{true, false, true}, {false, true, true}};
        for (const auto& dot : device.dots) {
            // The first row of bits belongs to the upper edge, and y grows upwards, so row 0 is at
            // y 9 and row 1 at y 8. The highest bit of a byte is the leftmost pixel: 0xA0 starts
            // with 1 0 1.
            const int row = 9 - dot.point.y, column = dot.point.x - 4;
            // Has to stop the test, because row and column index expected_set next.
            ASSERT_TRUE(row >= 0 && row < 2 && column >= 0 && column < 3);
            EXPECT_TRUE(dot.color_given);
            EXPECT_EQ(dot.color, expected_set[row][column] ? c.set_color : c.clear_color);
        }
    }
}

// Formats 3 and 0 draw the 1 bits black, while format 1 draws them white.
INSTANTIATE_TEST_SUITE_P(Formats, Bitonal_Fallback_Test,
                         ::testing::Values(Bitonal_Case{3, 0xFF000000, 0xFFFFFFFF},
                                           Bitonal_Case{1, 0xFFFFFFFF, 0xFF000000},
                                           Bitonal_Case{0, 0xFF000000, 0xFFFFFFFF}),
                         [](const ::testing::TestParamInfo<Bitonal_Case>& info) {
                             return "format_" + std::to_string(info.param.format);
                         });

TEST(Bitonal_Fallback, RowsOutsideTheWindowAreLeftOut) {
    // The corners span 32 columns, which take 4 bytes, and the 100 rows from y 50 down to -49. Of
    // these 3200 pixels, those with x and y from 0 to 10 are in the window, so 121 dots remain.
    std::vector<BYTE> bits(4 * 100, 0xFF);
    Recording_Device device(2, 10, 10);
    HD_Standard_Draw_DCI_Bitonal_Image(&device, HT_Rendition(), {-5, 50}, {26, -49}, 4, bits.data(),
                                       3);
    EXPECT_EQ(device.dots.size(), 11u * 11u);
}

TEST(Image_Fallback, AnImageOfPixelsGoesToTheImageActionOfThePage) {
    auto pixels = std::make_shared<HT_Pixel_Image>();
    pixels->kind = HT_Pixel_Image::Kind::rgb32;
    pixels->width = 2;
    pixels->height = 1;
    // Two pixels of four bytes each. The page is expected to receive one index byte per pixel
    // instead, 2 for the first and 1 for the second.
    pixels->pixels = {0x00, 0x00, 0xF0, 0xFF, 0x10, 0x10, 0x10, 0xFF};
    HT_Shared_Image image(pixels);
    Recording_Device device(0, 20, 20);
    HD_Standard_Draw_DCI_Image(&device, HT_Rendition(), HT_DCI_Point{3, 4, 0}, image);
    ASSERT_EQ(device.images.size(), 1u);
    EXPECT_EQ(device.images[0].action, HT_Action_Draw_DCI_Index8_Image);
    EXPECT_EQ(device.images[0].bytes, (std::vector<BYTE>{2, 1}));

    HT_Image_Supplier supplier;
    HT_Shared_Image supplied(supplier);
    HD_Standard_Draw_DCI_Image(&device, HT_Rendition(), HT_DCI_Point{3, 4, 0}, supplied);
    // An image that comes from a supplier and not from pixels adds no image call, so the count
    // stays at the one from before.
    EXPECT_EQ(device.images.size(), 1u);
}

} // namespace
