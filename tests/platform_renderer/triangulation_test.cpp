/*
 * Checks HT_Triangulate, which turns a polygon of integer points into triangles. For each sample
 * outline the areas of the triangles must add up to the area of the polygon, and the centre of
 * each triangle must lie inside the outline according to HT_Contour_Set_Data. Outlines without
 * area and one that crosses itself are tested apart, since those two checks do not suit them.
 */
#include <heidi/contour_set.h>
#include <heidi/triangulation.h>

#include <gtest/gtest.h>

#include <cmath>

#include "test_case_name.h"

namespace {

// The cross product of two sides, positive when a, b, c run counter-clockwise with y upwards. The
// conversion to double comes before the subtraction so that distant points cannot overflow an
// integer.
double twice_area(const HT_DCI_Point& a, const HT_DCI_Point& b, const HT_DCI_Point& c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Sums the cross products of successive corners, with the remainder joining the last corner to the
// first; a 10 × 10 square gives 200, halved to 100. The absolute value makes the direction of the
// outline irrelevant, and a repeated point adds nothing.
double polygon_area(const std::vector<HT_DCI_Point>& points) {
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const HT_DCI_Point& a = points[i];
        const HT_DCI_Point& b = points[(i + 1) % points.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

class Triangulation_Test : public ::testing::TestWithParam<std::vector<HT_DCI_Point>> {};

// The triangles cover the polygon exactly: their areas add up to its area, and each lies inside
// it.
TEST_P(Triangulation_Test, TrianglesTileThePolygon) {
    const std::vector<HT_DCI_Point>& polygon = GetParam();
    std::vector<HT_DC_Point> outline;
    for (const HT_DCI_Point& p : polygon)
        outline.push_back(HT_DC_Point{static_cast<float>(p.x), static_cast<float>(p.y), 0});
    const HT_Contour_Set_Data region({outline});
    double area = 0;
    for (const HT_Triangle& t : HT_Triangulate(polygon)) {
        const double twice = twice_area(t[0], t[1], t[2]);
        // Holds for clockwise outlines too, so the triangles come out counter-clockwise whatever
        // the input, and none is flat.
        EXPECT_GT(twice, 0);
        area += twice / 2;
        // The sum of areas alone would pass a triangle laid over a notch if as much were missing
        // elsewhere; its centre lying outside reveals it. The centre is never on the triangle's
        // own border, so no edge rule matters.
        const float cx = (t[0].x + t[1].x + t[2].x) / 3.0f;
        const float cy = (t[0].y + t[1].y + t[2].y) / 3.0f;
        EXPECT_TRUE(region.point_inside(cx, cy, 0)) << cx << "," << cy;
    }
    // Every area is a whole number of halves, which a double holds exactly, so the order of adding
    // cannot disturb the equality.
    EXPECT_DOUBLE_EQ(area, polygon_area(polygon));
}

// The areas are 100, 175, 72 and 220; the comb, for example, is 30 × 10 less two gaps of 5 × 8.
INSTANTIATE_TEST_SUITE_P(
    Polygons, Triangulation_Test,
    ::testing::Values(
        std::vector<HT_DCI_Point>{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
        // An L, clockwise.
        std::vector<HT_DCI_Point>{
            {0, 0, 0}, {0, 20, 0}, {5, 20, 0}, {5, 5, 0}, {20, 5, 0}, {20, 0, 0}},
        // An arrow head with a deep notch, repeated and straight-run points.
        std::vector<HT_DCI_Point>{
            {0, 0, 0}, {0, 0, 0}, {10, 4, 0}, {20, 8, 0}, {2, 12, 0}, {8, 8, 0}, {0, 0, 0}},
        // A comb.
        std::vector<HT_DCI_Point>{{0, 0, 0},
                                  {30, 0, 0},
                                  {30, 10, 0},
                                  {25, 10, 0},
                                  {25, 2, 0},
                                  {20, 2, 0},
                                  {20, 10, 0},
                                  {15, 10, 0},
                                  {15, 2, 0},
                                  {10, 2, 0},
                                  {10, 10, 0},
                                  {0, 10, 0}}),
    [](const ::testing::TestParamInfo<std::vector<HT_DCI_Point>>& info) {
        // The number of points, now 4, 6, 7 and 12, is the whole name, and gtest refuses duplicate
        // names, so a new outline needs another count or another naming.
        return std::to_string(info.param.size()) + "_points";
    });

// No points, too few points, points on one line and one point repeated: each gives an empty
// result.
TEST(Triangulation, PolygonsWithoutAreaGiveNoTriangles) {
    EXPECT_TRUE(HT_Triangulate({}).empty());
    EXPECT_TRUE(HT_Triangulate({{1, 1, 0}, {5, 5, 0}}).empty());
    EXPECT_TRUE(HT_Triangulate({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}).empty());
    EXPECT_TRUE(HT_Triangulate({{4, 4, 0}, {4, 4, 0}, {4, 4, 0}}).empty());
}

// The two halves of the bow run in opposite directions, so its signed area is 0, just like that of
// the flat outlines above. Deciding by that sum alone would wrongly drop it.
TEST(Triangulation, ACrossedOutlineStillGivesTriangles) {
    const std::vector<HT_Triangle> bow =
        HT_Triangulate({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}});
    EXPECT_FALSE(bow.empty());
}

} // namespace
