#include <heidi/contour_set.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "test_case_name.h"

namespace {

std::vector<HT_DC_Point> square(float low, float high) {
    return {{low, low, 0}, {high, low, 0}, {high, high, 0}, {low, high, 0}};
}

struct Inside_Case {
    float x;
    float y;
    bool in_square;
    bool in_square_with_hole;
};

class Contour_Set_Test : public ::testing::TestWithParam<Inside_Case> {};

TEST_P(Contour_Set_Test, AnOddNumberOfEnclosingContoursWithEdgesInside) {
    const Inside_Case c = GetParam();
    const HT_Contour_Set_Data plain({square(0, 10)});
    const HT_Contour_Set_Data holed({square(0, 10), square(3, 7)});
    EXPECT_EQ(plain.point_inside(c.x, c.y, 99.0f), c.in_square);
    EXPECT_EQ(holed.point_inside(c.x, c.y, -5.0f), c.in_square_with_hole);
}

INSTANTIATE_TEST_SUITE_P(
    Points, Contour_Set_Test,
    ::testing::Values(Inside_Case{5, 5, true, false}, Inside_Case{1, 5, true, true},
                      Inside_Case{10, 5, true, true}, Inside_Case{0, 0, true, true},
                      Inside_Case{3, 5, true, true}, Inside_Case{10.01f, 5, false, false},
                      Inside_Case{-0.01f, 10, false, false}, Inside_Case{5, 11, false, false}),
    [](const ::testing::TestParamInfo<Inside_Case>& info) {
        std::ostringstream name;
        name << "x " << info.param.x << " y " << info.param.y;
        return test_case_name(name.str());
    });

TEST(Contour_Set, ATriangleHasSlantedEdges) {
    const HT_Contour_Set_Data triangle({{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}});
    EXPECT_TRUE(triangle.point_inside(5, 5, 0));
    EXPECT_TRUE(triangle.point_inside(4, 5, 0));
    EXPECT_FALSE(triangle.point_inside(5.5f, 5, 0));
}

TEST(Contour_Set, ARegionWithoutPointsHoldsNothing) {
    const HT_Contour_Set_Data empty({{}, {}});
    EXPECT_TRUE(empty.is_empty());
    EXPECT_FALSE(empty.point_inside(0, 0, 0));
    EXPECT_EQ(empty.get_clip_value_1(), 0);
}

TEST(Contour_Set, TheClipValuesLetASupplierSplitThePoints) {
    const HT_Contour_Set_Data holed({square(0, 10), {}, {{1, 1, 0}, {2, 1, 0}, {1, 2, 0}}});
    EXPECT_EQ(holed.get_clip_value_1(), 7);
    const LONG* lengths =
        reinterpret_cast<const LONG*>(static_cast<std::uintptr_t>(holed.get_clip_value_2()));
    EXPECT_EQ(lengths[0], 4);
    EXPECT_EQ(lengths[1], 3);
    EXPECT_EQ(holed.get_points()[4].x, 1.0f);
}

// A comb of `teeth` teeth one unit wide, a unit apart, on a base one unit high: each row
// through the teeth crosses two edges per tooth that reaches it. The teeth have one of 37
// heights from 1 to 10, so that no two rows of the grid below meet the same teeth.
float tooth_height(int k) {
    return 1.0f + static_cast<float>(k % 37) * 0.25f;
}

std::vector<HT_DC_Point> comb(int teeth) {
    std::vector<HT_DC_Point> outline{{0, -1, 0}};
    for (int k = 0; k < teeth; ++k) {
        const float left = 2.0f * k;
        outline.push_back({left, tooth_height(k), 0});
        outline.push_back({left + 1, tooth_height(k), 0});
        outline.push_back({left + 1, 0, 0});
        if (k + 1 < teeth)
            outline.push_back({left + 2, 0, 0});
    }
    outline.push_back({2.0f * teeth - 1, -1, 0});
    return outline;
}

// What a point of the comb is, worked out from its shape: inside a tooth or the base, on an
// edge, or in a gap between teeth.
bool in_comb(float x, float y, int teeth) {
    if (x < 0 || x > 2.0f * teeth - 1 || y < -1)
        return false;
    if (y <= 0)
        return true;
    const int k = static_cast<int>(std::floor(x / 2));
    return x - 2.0f * k <= 1 && y <= tooth_height(k);
}

// Rows asked about in turn (the renderer filling a wide shape), columns asked about in turn (a
// tall one, each question on another row) and points in no order get the same answers, also
// once the region has had to forget rows it held, and in a copy of a region that has answered
// before.
TEST(Contour_Set, ManyEdgesAnswerAlikeAlongRowsAndColumns) {
    constexpr int Teeth = 1500;
    const HT_Contour_Set_Data region({comb(Teeth)});
    std::vector<std::pair<float, float>> points;
    for (float y = -1.5f; y <= 10.5f; y += 0.25f)
        for (float x = -0.5f; x <= 2.0f * Teeth; x += 0.25f)
            points.emplace_back(x, y);
    for (const auto& [x, y] : points)
        ASSERT_EQ(region.point_inside(x, y, 0), in_comb(x, y, Teeth)) << x << "," << y;
    const HT_Contour_Set_Data copy = region;
    std::sort(points.begin(), points.end());
    for (const auto& [x, y] : points)
        ASSERT_EQ(copy.point_inside(x, y, 0), in_comb(x, y, Teeth)) << x << "," << y;
    std::shuffle(points.begin(), points.end(), std::mt19937(16));
    for (const auto& [x, y] : points)
        ASSERT_EQ(copy.point_inside(x, y, 0), in_comb(x, y, Teeth)) << x << "," << y;
}

TEST(Contour_Set, APointWithoutAPlaceIsOutside) {
    const HT_Contour_Set_Data plain({square(0, 10)});
    EXPECT_FALSE(plain.point_inside(5, std::nanf(""), 0));
    EXPECT_FALSE(plain.point_inside(std::nanf(""), 5, 0));
    EXPECT_TRUE(plain.point_inside(5, 5, 0));
}

} // namespace
