#include <heidi/contour_set.h>

#include <gtest/gtest.h>

#include <cstdint>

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
                      Inside_Case{-0.01f, 10, false, false}, Inside_Case{5, 11, false, false}));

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

} // namespace
