/*
 * Checks that HT_Line_Pixels gives the pixels of a line in order from its first end to its last,
 * cut to a rectangle whose edges belong to it. Short lines are compared with lists written out by
 * hand. Longer ones are compared with their own uncut result or, where that would be far too long,
 * with the ideal line computed in long double.
 */
#include <heidi/line_pixels.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "test_case_name.h"

namespace {

using Points = std::vector<std::pair<LONG, LONG>>;

// As pairs in a vector the pixels compare by order and number too, so a pixel given twice fails
// the test.
Points pairs(const std::vector<HT_Int_Point>& pixels) {
    Points out;
    for (const HT_Int_Point& p : pixels)
        out.emplace_back(p.x, p.y);
    return out;
}

const HT_Int_Rectangle Wide_Open{-1000, -1000, 1000, 1000};

struct Line_Case {
    HT_Int_Point from;
    HT_Int_Point to;
    Points expected;
};

class Line_Pixels_Test : public ::testing::TestWithParam<Line_Case> {};

TEST_P(Line_Pixels_Test, OnePixelPerStepOfTheLongerAxis) {
    const Line_Case& c = GetParam();
    EXPECT_EQ(pairs(HT_Line_Pixels(c.from, c.to, Wide_Open)), c.expected);
}

// On the line from 0,0 to 4,2 the ideal y is 0.5 at x = 1 and 1.5 at x = 3; both halves go to the
// larger y, 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Lines, Line_Pixels_Test,
    ::testing::Values(Line_Case{{2, 3}, {2, 3}, {{2, 3}}},
                      Line_Case{{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
                      Line_Case{{0, 2}, {0, -1}, {{0, 2}, {0, 1}, {0, 0}, {0, -1}}},
                      Line_Case{{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
                      Line_Case{{0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
                      Line_Case{{0, 0}, {-3, -3}, {{0, 0}, {-1, -1}, {-2, -2}, {-3, -3}}}),
    [](const ::testing::TestParamInfo<Line_Case>& info) {
        const Line_Case& c = info.param;
        return test_case_name("from " + std::to_string(c.from.x) + " " + std::to_string(c.from.y) +
                              " to " + std::to_string(c.to.x) + " " + std::to_string(c.to.y));
    });

// Cutting to the bounds keeps exactly the pixels of the whole line that lie inside them.
TEST(Line_Pixels, BoundsKeepThePixelsOfTheWholeLine) {
    const HT_Int_Rectangle bounds{0, 0, 40, 30};
    const HT_Int_Point ends[][2] = {{{-200, -77}, {150, 90}},
                                    {{60, -300}, {-20, 211}},
                                    {{45, 10}, {-91, 13}},
                                    {{-5, 35}, {300, -3}}};
    // Each line starts outside the bounds, so a cut that began the stepping afresh at the edge
    // could round differently from the whole line.
    for (const auto& line : ends) {
        Points expected;
        for (const HT_Int_Point& p : HT_Line_Pixels(line[0], line[1], Wide_Open))
            if (p.x >= 0 && p.x <= 40 && p.y >= 0 && p.y <= 30)
                expected.emplace_back(p.x, p.y);
        EXPECT_EQ(pairs(HT_Line_Pixels(line[0], line[1], bounds)), expected);
    }
}

// A line across the whole 32-bit range costs only its part inside the bounds, and every pixel
// is still the nearest to the ideal line.
TEST(Line_Pixels, AnEnormousLineStaysExactInsideTheBounds) {
    // The width is 4294967294, more than 32 bits with a sign can hold, and the slope is exactly
    // one half. At x = 0 the ideal y is 0.5, so even columns are ties and the limit below has to
    // admit 0.5 itself.
    const HT_Int_Point from{-2147483647, -1073741823};
    const HT_Int_Point to{2147483647, 1073741824};
    const HT_Int_Rectangle bounds{-50, -50, 50, 50};
    const std::vector<HT_Int_Point> pixels = HT_Line_Pixels(from, to, bounds);
    ASSERT_FALSE(pixels.empty());
    // One pixel for each column from -50 to 50, both included.
    EXPECT_LE(pixels.size(), 101u);
    for (const HT_Int_Point& p : pixels) {
        const long double ideal = from.y + static_cast<long double>(p.x - std::int64_t{from.x}) *
                                               (std::int64_t{to.y} - from.y) /
                                               (std::int64_t{to.x} - from.x);
        EXPECT_LE(std::fabs(static_cast<double>(p.y - ideal)), 0.5) << p.x;
    }
}

// The line does pass over the columns 0 to 40; only its height, 50 and more against a top of 30,
// keeps it out.
TEST(Line_Pixels, ALineOutsideTheBoundsHasNoPixels) {
    EXPECT_TRUE(HT_Line_Pixels({-10, 50}, {100, 60}, HT_Int_Rectangle{0, 0, 40, 30}).empty());
}

} // namespace
